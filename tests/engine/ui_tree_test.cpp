// The window tree: child order, focus, commands, removal, mouse routing,
// loading and the text of UIWnd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_test_util.h"
#include "tools/sampledata/sd_image.h"

using namespace uitest;

namespace {

// Shared log of the visiting order. A Probe adds "u:" or "d:" plus its name before it does
// anything else, so comparing the list with a literal one checks both who was visited and in what
// order. It is a global and survives from test to test, hence the clearing in SetUp.
std::vector<std::string> g_visits;
// Counts destroyed probes. A deleted child can't be asked anything, so the ownership tests read
// this number instead.
int g_deleted = 0;

struct Probe : UIWnd {
    int updateResult = 0, drawResult = 0, focusChanges = 0;
    // The state is written directly, not through SetState, so building a probe plays no sound and
    // leaves the parent's focus alone. The default 1 is the state SelectChild searches for.
    explicit Probe(const char* n, int st = 1) {
        SetName(n);
        state = (uint8_t)st;
    }
    ~Probe() override { ++g_deleted; }
    // The base call advances the clock, but its result is dropped: the probe returns updateResult,
    // so a test can choose which child ends the parent's walk.
    int Update(int dt) override {
        g_visits.push_back(std::string("u:") + name);
        UIWnd::Update(dt);
        return updateResult;
    }
    // The base Draw is not called, so a tree of probes can be drawn without a render target.
    int Draw() override {
        g_visits.push_back(std::string("d:") + name);
        return drawResult;
    }
    void OnFocusChanged() override {
        ++focusChanges;
        UIWnd::OnFocusChanged();
    }
};

// The scope member is built before SetUp runs and destroyed after the test body, so the sound hook
// is still in place while the windows local to a test are destroyed.
struct TreeTest : ::testing::Test {
    UiScope scope;
    void SetUp() override {
        g_visits.clear();
        g_deleted = 0;
    }
};

TEST_F(TreeTest, LastAddedIsFocusedAndVisitedFirstUntilOneStops) {
    UIWnd screen;
    Probe* a = static_cast<Probe*>(screen.AddChild(new Probe("a")));
    Probe* b = static_cast<Probe*>(screen.AddChild(new Probe("b")));
    screen.AddChild(new Probe("c"));
    EXPECT_EQ(screen.focus, 2);
    EXPECT_EQ(screen.GetChildCount(), 3);
    EXPECT_EQ(screen.Update(25), 0);
    EXPECT_EQ(g_visits, (std::vector<std::string>{"u:c", "u:b", "u:a"}));
    EXPECT_EQ(screen.clock, 25u);
    EXPECT_EQ(a->clock, 25u);

    // The first update has already logged three visits. Now c returns 0 and the walk goes on to b,
    // whose 1 ends it and becomes the screen's own result; Draw follows the same order and the
    // same rule.
    g_visits.clear();
    b->updateResult = 1;
    b->drawResult = 1;
    EXPECT_EQ(screen.Update(25), 1);
    EXPECT_EQ(screen.Draw(), 1);
    EXPECT_EQ(g_visits, (std::vector<std::string>{"u:c", "u:b", "d:c", "d:b"}));
    EXPECT_EQ(a->clock, 25u);  // stopped by b
}

TEST_F(TreeTest, CommandsBubbleToTheFirstHandlerOrGiveZeroAtTheRoot) {
    UIWnd root;
    UIWnd* mid = root.AddChild(new UIWnd);
    UIWnd* button = mid->AddChild(new UIWnd);
    button->SetName("ok");
    // None of the three plain windows handles the command, so it climbs from button over mid to
    // root and comes back as 0.
    EXPECT_EQ(button->OnCommand(button), 0);

    CommandSink sink;
    UIWnd* inner = sink.AddChild(new UIWnd);
    UIWnd* deep = inner->AddChild(new UIWnd);
    deep->SetName("deep");
    // The plain window between them passes the command on with the sender unchanged, which is why
    // the sink logs "deep" and not the name of the window that forwarded it. The 7 is the sink's
    // result handed back down.
    EXPECT_EQ(deep->OnCommand(deep), 7);
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"deep"}));
    EXPECT_EQ(uiSendCommand(&sink, "by_name"), 7);
    EXPECT_EQ(sink.commands.back(), "by_name");
}

TEST_F(TreeTest, RemoveChildMovesFocusAndDeletes) {
    struct Case {
        const char* what;
        int count, focus, remove;
        int focusAfter;
        // Expected calls of the parent's OnFocusChanged: 1 when another child, or none, holds the
        // focus afterwards. In the second row child 2 slides to index 1 and the focus drops from 2
        // to 1 with it, so the same child keeps it and the count is 0. In the third row index 1
        // stays but now means the former child 2, so it is 1.
        int focusChanges;
    } cases[] = {
        {"the focused last child", 3, 2, 2, 1, 1},
        {"an older child under a focused last one", 3, 2, 0, 1, 0},
        {"an older child: the focus index stays, so another child has it", 3, 1, 0, 1, 1},
        {"the only child", 1, 0, 0, -1, 1},
        {"a child after the focus", 3, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round's parent is itself a Probe and was counted when it went out of scope,
        // so the count has to restart here.
        g_deleted = 0;
        Probe parent("p");
        std::vector<UIWnd*> kids;
        for (int i = 0; i < c.count; ++i) kids.push_back(parent.AddChild(new Probe(std::to_string(i).c_str())));
        // Set directly, because each AddChild moved the focus to the new child. focusChanges isn't
        // reset after the adding, so the rows with 0 also show that AddChild reports no focus
        // change.
        parent.focus = (int8_t)c.focus;
        parent.RemoveChild(kids[(size_t)c.remove]);
        EXPECT_EQ(parent.GetChildCount(), c.count - 1);
        EXPECT_EQ(parent.focus, c.focusAfter);
        EXPECT_EQ(parent.focusChanges, c.focusChanges);
        EXPECT_EQ(g_deleted, 1);
    }
}

TEST_F(TreeTest, RemoveChildDeletesAWindowOutsideItsList) {
    UIWnd parent;
    parent.AddChild(new Probe("kept"));
    parent.RemoveChild(new Probe("stranger"));  // a screen removing itself this way
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(parent.GetChildCount(), 1);
    EXPECT_EQ(parent.focus, 0);
    // Null is accepted and changes nothing.
    parent.RemoveChild(nullptr);
    EXPECT_EQ(parent.GetChildCount(), 1);
}

// Indices run from 0 to 126, and the slot after them stays null even after a refused add. A
// refused child gets no parent and still belongs to the caller of AddChild.
TEST_F(TreeTest, The128thChildIsRefused) {
    UIWnd parent;
    for (int i = 0; i < 127; ++i) ASSERT_NE(parent.AddChild(new Probe("k")), nullptr) << i;
    // The pointer is kept because the refusal returns null, and the test must still inspect and
    // delete the probe.
    Probe* extra = new Probe("extra");
    EXPECT_EQ(parent.AddChild(extra), nullptr);
    EXPECT_EQ(parent.GetChildCount(), 127);
    EXPECT_EQ(parent.children[127], nullptr);
    EXPECT_EQ(extra->parent, nullptr);
    delete extra;
    // AddChildFromIni owns what it is given: a refused child is deleted.
    g_deleted = 0;
    EXPECT_EQ(parent.AddChildFromIni(new Probe("late"), nullptr, "late", 1, -1), nullptr);
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(parent.AddChild(nullptr), nullptr);
}

// SelectChild starts at index and steps in the given direction, wrapping at both ends, until it
// finds a child in state 1, which becomes 2. Direction 0 is derived from where the index lies:
// with focus 2 and index 1 it goes backwards, skips child 1 in state 0 and lands on child 0. The
// old focus returns from 2 to 1 before the search, so in the last row child 2 is found again; with
// focus -1 the same states give no match and the focus stays -1.
TEST_F(TreeTest, SelectChild) {
    struct Case {
        const char* what;
        std::vector<int> states;
        int focusBefore, index, direction;
        int focusAfter;
        std::vector<int> statesAfter;
    } cases[] = {
        {"skips an ignored child", {1, 0, 1}, -1, 1, +1, 2, {1, 0, 2}},
        {"wraps past the end", {1, 1, 1}, -1, 3, +1, 0, {2, 1, 1}},
        {"backwards wraps to the end", {0, 1, 1}, -1, 0, -1, 2, {0, 1, 2}},
        {"the old focus returns to normal", {2, 1, 1}, 0, 1, +1, 1, {1, 2, 1}},
        {"direction 0 towards a smaller index", {1, 0, 2}, 2, 1, 0, 0, {2, 0, 1}},
        {"the focused child itself becomes active", {1, 1, 1}, 1, 1, +1, 1, {1, 2, 1}},
        {"the focused child in another state is left alone", {1, 3, 1}, 1, 1, +1, 1, {1, 3, 1}},
        {"nobody in state 1", {0, 0, 2}, -1, 0, +1, -1, {0, 0, 2}},
        {"the old focus may be found again", {0, 0, 2}, 2, 0, +1, 2, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIWnd parent;
        for (size_t i = 0; i < c.states.size(); ++i) parent.AddChild(new Probe("w", c.states[i]));
        // This must follow the adding, since AddChild focuses each new child.
        parent.focus = (int8_t)c.focusBefore;
        parent.SelectChild(c.index, c.direction);
        EXPECT_EQ(parent.focus, c.focusAfter);
        std::vector<int> after;
        for (int i = 0; i < parent.GetChildCount(); ++i) after.push_back(parent.children[i]->state);
        EXPECT_EQ(after, c.statesAfter);
    }
    // Without children a leftover focus index is reset to -1.
    UIWnd empty;
    empty.focus = 3;
    empty.SelectChild(0, 1);
    EXPECT_EQ(empty.focus, -1);
}

TEST_F(TreeTest, SelectChildPlaysTheHoverSoundAndTellsTheWindow) {
    Probe parent("p");
    UIWnd* b = parent.AddChild(new UIWnd);
    strCopyN(b->sndNormalActive, "hover", sizeof(b->sndNormalActive));
    strCopyN(b->sndActivePress, "press", sizeof(b->sndActivePress));
    // AddChild has already focused the child, so the focus is cleared to make the next call a real
    // change from nobody to child 0.
    parent.focus = -1;
    parent.SelectChild(0, +1);
    EXPECT_EQ(parent.focusChanges, 1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hover"}));
    // Only the step from 2 to 3 plays the press sound. Repeating state 3 is silent, and so are the
    // steps back to 2 and 1; the hover sound belongs to going from 1 to 2.
    b->SetState(3);
    b->SetState(3);
    b->SetState(2);
    b->SetState(1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hover", "press"}));
    // State 0 takes the focus away from the parent.
    b->SetState(0);
    EXPECT_EQ(parent.focus, -1);
}

TEST_F(TreeTest, MouseRouting) {
    UIWnd screen;
    UIWnd* a = screen.AddChild(new UIWnd);
    UIWnd* b = screen.AddChild(new UIWnd);
    UIWnd* hiddenBox = screen.AddChild(new UIWnd);
    a->x = 0, a->y = 0, a->xs = 50, a->ys = 20;
    b->x = 100, b->y = 0, b->xs = -40, b->ys = 20;  // covers 100..139
    hiddenBox->x = 0, hiddenBox->y = 100, hiddenBox->xs = 50, hiddenBox->ys = 20;
    hiddenBox->SetHidden(true);
    // The last added child, the hidden box, would otherwise start with the focus.
    screen.focus = -1;

    screen.RouteMouseMove(0, at(10, 10));
    EXPECT_EQ(screen.focus, 0);
    EXPECT_EQ(a->state, 2);
    // The last column and row still inside b: 100 + 40 - 1 and 0 + 20 - 1. The sign of xs doesn't
    // matter for the hit test.
    screen.RouteMouseMove(0, at(139, 19));
    EXPECT_EQ(screen.focus, 1);
    EXPECT_EQ(a->state, 1);
    EXPECT_EQ(b->state, 2);
    // Over nothing (nor over the hidden box): the last hovered stays active.
    screen.RouteMouseMove(0, at(140, 5));
    screen.RouteMouseMove(0, at(10, 110));
    EXPECT_EQ(screen.focus, 1);
    EXPECT_EQ(b->state, 2);
    // A pressed button the mouse leaves becomes active again, silently.
    strCopyN(b->sndNormalActive, "hover", sizeof(b->sndNormalActive));
    // Written directly so that no press sound is logged. The hover sound was set just before, so
    // the empty list below shows that going from 3 back to 2 does not play it.
    b->state = 3;
    screen.RouteMouseMove(1, at(-300, -200));
    EXPECT_EQ(b->state, 2);
    EXPECT_TRUE(sounds().empty());
    // Ignored children are not routed to.
    a->state = 0;
    // The point lies inside a, so only its state 0 keeps the focus on b.
    screen.RouteMouseMove(0, at(10, 10));
    EXPECT_EQ(screen.focus, 1);
}

TEST_F(TreeTest, HitTestBox) {
    UIWnd w;
    // The box includes its first column and row and excludes the end: x 100..139 and y 50..59. The
    // negative width counts as 40 to the right, not to the left.
    w.x = 100, w.y = 50, w.xs = -40, w.ys = 10;
    EXPECT_TRUE(w.HitTest(100, 50));
    EXPECT_TRUE(w.HitTest(139, 59));
    EXPECT_FALSE(w.HitTest(140, 50));
    EXPECT_FALSE(w.HitTest(99, 50));
    EXPECT_FALSE(w.HitTest(100, 60));
    w.SetHidden(true);
    // This point is inside the box, so the refusal comes from the hidden flag alone.
    EXPECT_FALSE(w.HitTest(110, 55));
}

TEST_F(TreeTest, KeysGoToTheFocusedChildOnly) {
    struct Keys : UIWnd {
        std::vector<uint32_t> got;
        int OnKeyDown(uint32_t k, intptr_t) override { got.push_back(k); return 1; }
        // The offset of 1000 lets keys and characters share one list and stay apart: 'x' is 120
        // and is logged as 1120.
        int OnChar(uint32_t c, intptr_t) override { got.push_back(1000 + c); return 1; }
    };
    UIWnd screen;
    Keys* a = static_cast<Keys*>(screen.AddChild(new Keys));
    Keys* b = static_cast<Keys*>(screen.AddChild(new Keys));
    EXPECT_EQ(screen.OnKeyDown(13, 0), 1);
    EXPECT_EQ(screen.OnChar('x', 0), 1);
    EXPECT_TRUE(a->got.empty());
    EXPECT_EQ(b->got, (std::vector<uint32_t>{13, 1000 + 'x'}));
    // With no focused child the input is not offered to any other child, and the result is 0.
    screen.focus = -1;
    EXPECT_EQ(screen.OnKeyDown(13, 0), 0);
    EXPECT_EQ(screen.OnChar('x', 0), 0);
    EXPECT_EQ(screen.Notify(1, nullptr, 0), 0);
}

TEST_F(TreeTest, ChildrenAndNames) {
    UIWnd screen;
    UIWnd* ok = screen.AddChild(new UIWnd);
    ok->SetName("mm_OK_button_with_a_long_name");
    EXPECT_STREQ(ok->name, "mm_OK_button_with_a_lon");  // 23 characters
    // The lookup ignores case and compares with the stored, shortened name.
    EXPECT_EQ(screen.FindChild("MM_ok_BUTTON_WITH_A_LON"), ok);
    EXPECT_EQ(screen.FindChildIndex("none"), -1);
    EXPECT_EQ(screen.FindChild(nullptr), nullptr);

    ok->AddChild(new UIWnd);
    // The colour reaches the whole subtree, grandchildren included.
    screen.SetColor(sColor(0x80FFFFFFu));
    EXPECT_EQ(ok->children[0]->colour.Value(), 0x80FFFFFFu);

    // Children hold screen positions, not offsets from their parent, so Move must add the distance
    // to every descendant.
    screen.Move(5, -3);
    EXPECT_EQ(ok->x, 5);
    EXPECT_EQ(ok->children[0]->y, -3);
}

TEST_F(TreeTest, GetTextAFitsTheBuffer) {
    UIWnd w;
    // U+0141 has the low byte 0x41, so it comes out as 'A'.
    w.SetText(u"Zebra\u0141!");
    char out[16];
    w.GetTextA(out, sizeof(out));
    EXPECT_STREQ(out, "Zebra\x41!");  // low bytes
    char small[4];
    // The size includes the terminator: four bytes hold three characters.
    w.GetTextA(small, sizeof(small));
    EXPECT_STREQ(small, "Zeb");
    std::u16string longText(2000, u'a');
    w.SetText(longText.c_str());
    // Longer text is cut, not refused: 1023 characters and the terminator are kept.
    EXPECT_EQ(strLenW(w.text), 1023);
}

TEST_F(TreeTest, AddChildFromIni) {
    writeText("screen.ini",
              "[title]\nx=10\ny=20\nxs=30\nys=40\nname=Hello\nselect=6\nxalign=1\nyalign=-1\n"
              "sndNormalActive=hover_sound_long_name\nsndActivePress=click\n");
    UIWnd screen;
    // An unknown type gives null: nothing is added.
    EXPECT_EQ(screen.AddChildFromIni(UICreateWidget("button"), "screen.ini", "title", 1, 0), nullptr);
    EXPECT_EQ(screen.GetChildCount(), 0);

    // The last two arguments are the starting state and the select value; -1 leaves the select to
    // the layout. Its 6 is binary 110, whose two low bits give 2.
    UIWnd* t = screen.AddChildFromIni(new UIWnd, "screen.ini", "title", 2, -1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 10);
    EXPECT_EQ(t->y, 20);
    EXPECT_EQ(t->xs, 30);
    EXPECT_EQ(t->ys, 40);
    // The "name" key supplies the displayed text, while the window's own name is the section's, as
    // checked below.
    EXPECT_EQ(std::u16string(t->text), u"Hello");
    EXPECT_EQ(t->GetSelect(), 2);  // the two low bits of 6
    EXPECT_EQ(t->xalign, 1);
    EXPECT_EQ(t->yalign, -1);
    // Cut to 15 characters.
    EXPECT_STREQ(t->sndNormalActive, "hover_sound_lon");
    EXPECT_STREQ(t->sndActivePress, "click");
    EXPECT_STREQ(t->iniFile, "screen.ini");
    EXPECT_STREQ(t->name, "title");
    EXPECT_EQ(t->state, 2);
    EXPECT_TRUE(sounds().empty());  // the state is set directly

    // Without a layout the section still names the window, and the select argument of 3 is used as
    // it is.
    UIWnd* bare = screen.AddChildFromIni(new UIWnd, nullptr, "only_a_name", 0, 3);
    EXPECT_STREQ(bare->name, "only_a_name");
    EXPECT_EQ(bare->GetSelect(), 3);
    EXPECT_EQ(bare->state, 0);
}

// The widget comes from the section's "type"; a type the factory does not
// know, a section without one, or no layout adds nothing.
TEST_F(TreeTest, CreateChildFromIniMakesTheSectionsType) {
    writeText("screen.ini",
              "[label]\ntype=text\nx=5\nname=Hi\n[odd]\ntype=button\nx=1\n[plain]\nx=2\n"
              "[pic]\ntype=SPRITE\nx=7\nselect=3\n");
    UIWnd screen;
    struct Row {
        const char* ini;
        const char* section;
        bool made;
    } rows[] = {{"screen.ini", "label", true}, {"screen.ini", "odd", false},   {"screen.ini", "plain", false},
                {"screen.ini", "missing", false}, {nullptr, "label", false}, {"screen.ini", "pic", true}};
    // Running total of widgets made, so a failed row must leave the child count where the row
    // before it left it.
    int children = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.section);
        UIWnd* w = screen.CreateChildFromIni(r.ini, r.section, 1, -1);
        EXPECT_EQ(w != nullptr, r.made);
        children += r.made ? 1 : 0;
        EXPECT_EQ(screen.GetChildCount(), children);
        if (w) {
            EXPECT_STREQ(w->name, r.section);
            EXPECT_EQ(w->parent, &screen);
            EXPECT_EQ(w->state, 1);
        }
    }
    // The cast succeeds only if the factory built the text class for "text".
    UITextStatic* label = dynamic_cast<UITextStatic*>(screen.FindChild("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 5);
    EXPECT_EQ(std::u16string(label->text), u"Hi");
    EXPECT_EQ(screen.FindChild("pic")->GetSelect(), 3);  // -1 keeps the layout's select
    // A select other than -1 overrides the layout's 3. The same section may be loaded twice and
    // makes a second child.
    EXPECT_EQ(screen.CreateChildFromIni("screen.ini", "pic", 0, 1)->GetSelect(), 1);
}

TEST_F(TreeTest, TheFirstStateSpriteSetsAMissingSize) {
    // A 24-bit 6 x 4 picture.
    ASSERT_TRUE(sdWriteTga24("press.tga", SdPicture(6, 4, {120, 80, 40, 255}), true));
    platResolverFlush();
    writeText("screen.ini", "[b]\npress=press.tga\npress_flip_x=1\nys=9\n");
    UIWnd screen;
    UIWnd* b = screen.AddChildFromIni(new UIWnd, "screen.ini", "b", 1, -1);
    // Sprite slots are indexed by state, so "press" fills slot 3 and leaves the normal slot 1
    // empty.
    ASSERT_NE(b->sprites[3], nullptr);
    EXPECT_EQ(b->sprites[1], nullptr);
    // The layout gives no xs, so it takes the picture's width of 6; ys=9 is given and is not
    // replaced by the picture's height of 4.
    EXPECT_EQ(b->xs, 6);
    EXPECT_EQ(b->ys, 9);
    // Each state has its own horizontal flip bit, here bit 3 for the pressed sprite.
    EXPECT_EQ(b->flips, 1u << 3);
}

TEST_F(TreeTest, DrawTextPutsLinesTwoLineHeightsApart) {
    SpritePtr target = makeTarget(100, 140, 0x0001);
    TargetScope ts(target.get());
    UIWnd w;
    w.font = font10();
    w.x = 0, w.y = 0, w.xs = 100, w.ys = 100;
    w.SetText(u"A<>B");
    // The step between lines is 2 x 20 = 40 rows, which leaves rows 60..79 empty. UITextStatic
    // spaces its lines by one line height instead, so the two must not be mixed up.
    w.DrawText();
    // A centred on the middle line (y 50, rows 40..59), B at 90 (80..99).
    EXPECT_NE(pixelAt(target.get(), 50, 50), 0x0001);
    EXPECT_EQ(pixelAt(target.get(), 50, 70), 0x0001);
    EXPECT_NE(pixelAt(target.get(), 50, 90), 0x0001);
    EXPECT_EQ(pixelAt(target.get(), 50, 110), 0x0001);
    // One 10-pixel glyph centred in 100 covers columns 45..54, so column 30 keeps the background.
    EXPECT_EQ(pixelAt(target.get(), 30, 50), 0x0001);
}

TEST_F(TreeTest, WidgetBoundsOutline) {
    SpritePtr target = makeTarget(64, 64, 0x0001);
    TargetScope ts(target.get());
    UIWnd w;
    w.x = 10, w.y = 10, w.xs = 20, w.ys = 20;
    w.Draw();
    EXPECT_EQ(pixelAt(target.get(), 10, 10), 0x0001);
    // The flag is global; UiScope switches it off again when the test ends.
    g_drawWidgetBounds = 1;
    w.Draw();
    EXPECT_EQ(pixelAt(target.get(), 10, 10), grColor565(sColor(0xFFFF00FFu)));
    w.flags |= UIWND_FLAG_CHOSEN;
    w.Draw();
    // A chosen window gets a white outline in place of the other colour; (15, 10) lies on its top
    // edge.
    EXPECT_EQ(pixelAt(target.get(), 15, 10), 0xFFFF);
}

}  // namespace
