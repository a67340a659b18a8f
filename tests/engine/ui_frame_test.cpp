// The nine-slice frame and the helpers on named children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_test_util.h"

using namespace uitest;

namespace {

// Draws frames and widgets into a small 16-bit target and reads single pixels back. The corners,
// sides and centre have a colour each, and the top and bottom edges number their columns from 1,
// so a pixel tells which piece, or which column of it, landed there. A frame needs its pieces, the
// loaded mark and its box first, then Update to take over the window colour, then Draw. Later
// tests load a frame from an ini file and work on children found by name.
struct FrameTest : ::testing::Test {
    UiScope scope;
};

// Corners 10 x 10 in colours 0x100..0x400, edges 30 long, centre 0x0500.
void setPieces(cFrameDrawer& f, int edge = 30) {
    f.sprTopLeft = solid(10, 10, 0x0100);
    f.sprTopRight = solid(10, 10, 0x0200);
    f.sprBottomLeft = solid(10, 10, 0x0300);
    f.sprBottomRight = solid(10, 10, 0x0400);
    f.sprTop = columnsSprite(edge, 10);
    f.sprBottom = columnsSprite(edge, 10);
    f.sprLeft = solid(10, edge, 0x0600);
    f.sprRight = solid(10, edge, 0x0700);
    f.sprCenter = solid(4, 4, 0x0500);
    // Done by hand here because LoadFrame, which also sets it, is not called; at 0 Draw leaves the
    // target alone.
    f.loaded = 1;
}

TEST_F(FrameTest, StretchedPieces) {
    SpritePtr target = makeTarget(120, 80, 0x0001);
    // Declared after target, so it ends before the sprite it draws into is released.
    TargetScope ts(target.get());
    cFrameDrawer f;
    setPieces(f);
    // The box covers x 10 to 109 and y 5 to 64. Between corners 10 wide the top edge gets x 20 to
    // 99, so its 30 columns are stretched over 80 pixels.
    f.x = 10, f.y = 5, f.xs = 100, f.ys = 60;
    f.Update(25);  // takes the window colour
    EXPECT_EQ(f.frameColour.Value(), 0xFFFFFFFFu);
    EXPECT_EQ(f.Draw(), 0);
    const CSprite* t = target.get();
    EXPECT_EQ(pixelAt(t, 10, 5), 0x0100);
    EXPECT_EQ(pixelAt(t, 109, 5), 0x0200);
    EXPECT_EQ(pixelAt(t, 10, 64), 0x0300);
    EXPECT_EQ(pixelAt(t, 109, 64), 0x0400);
    EXPECT_EQ(pixelAt(t, 60, 30), 0x0500);
    EXPECT_EQ(pixelAt(t, 10, 30), 0x0600);
    EXPECT_EQ(pixelAt(t, 109, 30), 0x0700);
    EXPECT_EQ(pixelAt(t, 20, 5), 1);      // the top's first column at x + 10
    EXPECT_EQ(pixelAt(t, 99, 5), 30);     // its last at the right corner
    EXPECT_EQ(pixelAt(t, 9, 5), 0x0001);  // nothing outside
    EXPECT_EQ(pixelAt(t, 110, 5), 0x0001);
}

// 80 pixels lie between the corners, room for two whole pieces and 20 columns of a third. That one
// must be cut, not squeezed, so its numbers stop at 20.
TEST_F(FrameTest, TiledTopEdgeIsCutAtTheCorner) {
    SpritePtr target = makeTarget(120, 80, 0x0001);
    TargetScope ts(target.get());
    cFrameDrawer f;
    setPieces(f);
    f.isTiling = true;
    f.x = 10, f.y = 0, f.xs = 100, f.ys = 60;
    f.Update(0);
    f.Draw();
    // Pieces 30, 30 and 20 wide from x + 10.
    std::vector<int> row;
    for (int x = 20; x < 100; ++x) row.push_back(pixelAt(target.get(), x, 2));
    std::vector<int> want;
    for (int p : {30, 30, 20})
        for (int c = 1; c <= p; ++c) want.push_back(c);
    EXPECT_EQ(row, want);
    EXPECT_EQ(pixelAt(target.get(), 100, 2), 0x0200);
    EXPECT_EQ(pixelAt(target.get(), 10, 40), 0x0600);
}

TEST_F(FrameTest, NothingIsDrawnWithoutEveryPieceOrWithClearColour) {
    struct Case {
        const char* what;
        int missing;  // index of the piece taken away, -1 none
        uint32_t colour;
        bool hidden, loaded;
        bool drawn;
    } cases[] = {
        {"complete", -1, 0xFFFFFFFFu, false, true, true},
        {"no centre", 8, 0xFFFFFFFFu, false, true, false},
        {"no top", 0, 0xFFFFFFFFu, false, true, false},
        {"alpha 0", -1, 0x00FFFFFFu, false, true, false},
        {"hidden", -1, 0xFFFFFFFFu, true, true, false},
        {"not loaded", -1, 0xFFFFFFFFu, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpritePtr target = makeTarget(120, 80, 0x0001);
        TargetScope ts(target.get());
        cFrameDrawer f;
        setPieces(f);
        CSprite** pieces[9] = {&f.sprTop,    &f.sprBottom,     &f.sprLeft,        &f.sprRight, &f.sprTopLeft,
                               &f.sprTopRight, &f.sprBottomLeft, &f.sprBottomRight, &f.sprCenter};
        if (c.missing >= 0) {
            // The release has to come before the null, or the sprite could no longer be reached.
            grReleaseSprite(*pieces[c.missing]);
            *pieces[c.missing] = nullptr;
        }
        f.loaded = c.loaded ? 1 : 0;
        f.SetHidden(c.hidden);
        f.x = 0, f.y = 0, f.xs = 100, f.ys = 60;
        f.SetColor(sColor(c.colour));
        f.Update(0);
        f.Draw();
        // The top left corner is there in every case, so with only the centre or the top missing
        // even this pixel must stay untouched: the frame is drawn whole or not at all.
        EXPECT_EQ(pixelAt(target.get(), 0, 0) == 0x0100, c.drawn);
    }
}

TEST_F(FrameTest, HalfTransparentColourBlends) {
    SpritePtr target = makeTarget(120, 80, 0x0000);
    TargetScope ts(target.get());
    cFrameDrawer f;
    setPieces(f);
    f.sprTopLeft = (grReleaseSprite(f.sprTopLeft), solid(10, 10, 0xFFFF));
    f.xs = 100, f.ys = 60;
    f.SetColor(sColor(0x80FFFFFFu));
    f.Update(0);
    f.Draw();
    const uint16_t p = pixelAt(target.get(), 0, 0);
    // White over black at alpha 0x80 must lie strictly between the two. The exact value is left
    // open, as it depends on rounding.
    EXPECT_NE(p, 0x0000);
    EXPECT_NE(p, 0xFFFF);
}

TEST_F(FrameTest, ZeroSizedEdgesAndUnequalCornersDoNotHangOrMirror) {
    SpritePtr target = makeTarget(120, 80, 0x0001);
    TargetScope ts(target.get());
    cFrameDrawer f;
    setPieces(f);
    f.isTiling = true;
    // A missing picture still gives a 0 x 0 sprite.
    grReleaseSprite(f.sprTop);
    f.sprTop = makePic(0, 0, {}).release();
    grReleaseSprite(f.sprLeft);
    // This piece is still 0 x 0 when the frame is drawn. A loop stepping down the side by the
    // piece's height would never end.
    f.sprLeft = makePic(0, 0, {}).release();
    // A right corner wider than the left one: the last top piece would be
    // cut to a negative width.
    grReleaseSprite(f.sprBottomRight);
    // The corner takes x 55 to 99 of the box. A third piece 30 wide would start at 70, and cutting
    // it at 55 would give a width of 55 - 70 = -15.
    f.sprBottomRight = solid(45, 10, 0x0400);
    // The same on top, under a see-through corner: nothing of the edge
    // may show past the cut.
    grReleaseSprite(f.sprTop);
    f.sprTop = columnsSprite(30, 10);
    grReleaseSprite(f.sprTopRight);
    f.sprTopRight = makePic(45, 10, std::vector<uint16_t>(45 * 10, 0)).release();
    f.xs = 100, f.ys = 60;
    f.Update(0);
    f.Draw();
    EXPECT_EQ(pixelAt(target.get(), 0, 0), 0x0100);
    EXPECT_EQ(pixelAt(target.get(), 56, 55), 0x0400);  // the corner is not painted over
    // Top pieces 30 and 15 wide from x + 10, then nothing under the corner.
    EXPECT_EQ(pixelAt(target.get(), 40, 5), 1);
    EXPECT_EQ(pixelAt(target.get(), 54, 5), 15);
    for (int x = 55; x < 100; ++x) EXPECT_EQ(pixelAt(target.get(), x, 5), 0x0001) << x;
}

TEST_F(FrameTest, LoadFrameAndMouseRouting) {
    writeText("dlg.ini",
              "[table]\nis_tiling=1\npos=100,50\nsize=300,200\ncolor=300,20,30,40\n"
              "spr_top=\nspr_center=\n"
              "[ok]\nx=150\ny=200\nxs=50\nys=20\n");
    UIBaseMenu dialog;
    cFrameDrawer* f = new cFrameDrawer();
    dialog.AddChild(f);
    f->LoadFrame("dlg.ini", "table");
    EXPECT_STREQ(f->name, "table");
    EXPECT_TRUE(f->isTiling);
    EXPECT_EQ(f->x, 100);
    EXPECT_EQ(f->y, 50);
    EXPECT_EQ(f->xs, 300);
    EXPECT_EQ(f->ys, 200);
    EXPECT_EQ(f->state, 0);
    // The ini gives red, green, blue and alpha: 300 is held to 255 (FF), 20 is 14, 30 is 1E, and
    // alpha 40 is 28, stored in the top byte.
    EXPECT_EQ(f->frameColour.Value(), 0x28FF141Eu);
    EXPECT_EQ(f->loaded, 1);
    EXPECT_EQ(f->sprTop, nullptr);
    UIWnd* ok = dialog.AddChildFromIni(new UIWndSprite, "dlg.ini", "ok", 1, -1);
    // The point lies inside the frame's box as well, but the button gets the focus. The frame is
    // in state 0 and does not take it, so a move over the frame alone leaves the button focused.
    dialog.RouteMouseMove(0, at(160, 205));
    EXPECT_EQ(dialog.Focused(), ok);
    dialog.RouteMouseMove(0, at(120, 60));  // over the frame only
    EXPECT_EQ(dialog.Focused(), ok);
    EXPECT_EQ(ok->state, 2);
    f->ReleaseSprites();
    EXPECT_EQ(f->loaded, 0);
}

TEST_F(FrameTest, EnableAndDisableNamedChildren) {
    UIWnd screen;
    UIWnd* a = screen.AddChild(new UIWnd);
    a->SetName("a");
    // Names match without regard to case. The last argument becomes the child's state, while the
    // choice of function decides whether the child is hidden or shown.
    EXPECT_EQ(DisableChild(&screen, "A", 0), 1);
    EXPECT_TRUE(a->IsHidden());
    EXPECT_EQ(a->state, 0);
    EXPECT_EQ(IsChildEnabled(&screen, "a"), 0);
    EXPECT_EQ(EnableChild(&screen, "a", 1), 1);
    EXPECT_FALSE(a->IsHidden());
    EXPECT_EQ(a->state, 1);
    EXPECT_EQ(IsChildEnabled(&screen, "a"), 1);
    // A missing child: nothing happens.
    EXPECT_EQ(EnableChild(&screen, "b", 2), 0);
    EXPECT_EQ(DisableChild(&screen, "b", 2), 0);
    EXPECT_EQ(IsChildEnabled(&screen, "b"), 0);
    EXPECT_EQ(IsChildEnabled(nullptr, "a"), 0);
}

TEST_F(FrameTest, DrawChildScaled) {
    SpritePtr target = makeTarget(200, 60, 0x0001);
    TargetScope ts(target.get());
    UIWnd screen;
    UIWnd* b = screen.AddChild(new UIWnd);
    b->SetName("b");
    // The box covers x 20 to 119: the left cap takes 10 pixels, the right cap 20, and the middle,
    // 8 wide, is stretched over 30 to 99.
    b->x = 20, b->y = 10, b->xs = 100, b->ys = 10;
    b->state = 2;  // no sprite for state 2: the first that exists
    b->sprites[1] = solid(8, 10, 0x2222);
    b->sprites[UIWND_LEFT_CAP + 2] = solid(10, 10, 0x1111);
    b->sprites[UIWND_RIGHT_CAP + 2] = solid(20, 10, 0x3333);
    // Scale 1 about any point: drawn as the child draws itself.
    DrawChildScaled(&screen, "b", 0, 0, MAT_STANDARD, sColor(0xFFFFFFFFu), 1.0f, 1.0f);
    EXPECT_EQ(pixelAt(target.get(), 20, 15), 0x1111);
    EXPECT_EQ(pixelAt(target.get(), 30, 15), 0x2222);
    EXPECT_EQ(pixelAt(target.get(), 99, 15), 0x2222);
    EXPECT_EQ(pixelAt(target.get(), 100, 15), 0x3333);
    EXPECT_EQ(pixelAt(target.get(), 120, 15), 0x0001);

    // Half size about the box's left edge: everything moves halfway in.
    SpritePtr small = makeTarget(200, 60, 0x0001);
    TargetScope ts2(small.get());
    // A point at x goes to 20 + (x - 20) / 2. The box then covers 20 to 69, the caps shrink to 5
    // and 10 pixels, and the right one starts at 60, so 65 is inside it and 71 is past the end.
    DrawChildScaled(&screen, "b", 20, 10, MAT_STANDARD, sColor(0xFFFFFFFFu), 0.5f, 0.5f);
    EXPECT_EQ(pixelAt(small.get(), 21, 11), 0x1111);
    EXPECT_EQ(pixelAt(small.get(), 40, 11), 0x2222);
    EXPECT_EQ(pixelAt(small.get(), 65, 11), 0x3333);
    EXPECT_EQ(pixelAt(small.get(), 71, 11), 0x0001);
    DrawChildScaled(&screen, "none", 0, 0, MAT_STANDARD, sColor(0xFFFFFFFFu), 1.0f, 1.0f);
}

}  // namespace
