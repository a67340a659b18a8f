// The background and static pictures: loading from the map, the pictures a
// purchase hides, and the drawing passes.
#include <climits>
#include <string>
#include <vector>

#include "engine/gr/sprite.h"
#include "game/game_progress.h"
#include "game/level/static_images.h"
#include "tests/engine/draw_test_util.h"
#include "tests/game/game_files_fixture.h"

using namespace gametest;

namespace {

// Checks the global list g_staticImages from loading to drawing. Loading rebuilds the list from
// the map, with the background at element 0 and section static_img0N at element N, so a purchase
// can name the picture it hides by that number. Hiding keeps the element and only sets its layer
// to -1, which no drawing pass draws. The last test fills the list by hand, to place pictures
// exactly.
constexpr const char* kMap = "data/map.ini";

std::vector<int> Layers() {
    std::vector<int> v;
    for (const StaticImage& s : g_staticImages) v.push_back(s.layer);
    return v;
}

class StaticImages : public GameFilesTest {
protected:
    // The list outlives each test, so it is freed here, before the base class clears up.
    void TearDown() override {
        FreeStaticImages();
        GameFilesTest::TearDown();
    }
};

TEST_F(StaticImages, MapSectionsInOrderAndPurchasesHideTheirPicture) {
    WritePicture("data/bg.tga", 4, {10, 20, 30, 255});
    WritePicture("data/a.tga", 2, {200, 0, 0, 255});
    std::string map = "[main]\r\nbackground=data/bg.tga\r\n";
    const int layers[] = {1, 2, 3, 0, 4};
    // Position follows from the number, x = 10n and y = n, so section 3 can be recognised later by
    // 30 and 3.
    for (int n = 1; n <= 5; ++n)
        map += "[static_img0" + std::to_string(n) + "]\r\nspr=data/a.tga\r\nx=" + std::to_string(n * 10) +
               "\r\ny=" + std::to_string(n) + "\r\nadd_draw=" + std::to_string(layers[n - 1]) + "\r\n";
    WriteFile(kMap, map);

    struct Case {
        std::vector<int> hide;  // NoDrawStaticSpr of the owned purchases
        std::vector<int> layers;
    };
    // Hiding 3 turns the layer of the third section from 3 into -1 and moves nothing. Six is the
    // first number past the end, as the elements run from 0 to 5.
    const Case cases[] = {
        {{}, {1, 1, 2, 3, 0, 4}},
        {{3}, {1, 1, 2, -1, 0, 4}},
        {{0, -1, INT_MIN, 6, 1048575}, {1, 1, 2, 3, 0, 4}},  // the background and beyond the list stay
        {{1, 5}, {1, -1, 2, 3, 0, -1}},
    };
    for (const Case& c : cases) {
        GameProgress progress;
        for (size_t i = 0; i < c.hide.size(); ++i) {
            PurchaseRecord r;
            std::snprintf(r.name, sizeof(r.name), "item%d", (int)i);
            r.NoDrawStaticSpr = c.hide[i];
            progress.AddPurchase(r);
        }
        StaticImagesLoad(kMap, progress);
        EXPECT_EQ(Layers(), c.layers);
    }
    // Four loads have run by now; six elements mean each one started again from an empty list.
    ASSERT_EQ(g_staticImages.count, 6);
    EXPECT_NE(g_staticImages[0].sprite, nullptr);
    EXPECT_EQ(g_staticImages[0].x + g_staticImages[0].y, 0);
    EXPECT_EQ(g_staticImages[3].x, 30);
    EXPECT_EQ(g_staticImages[3].y, 3);
    EXPECT_EQ(g_staticImages[3].sprite, g_staticImages[1].sprite);  // shared by name
    // Called directly, without a purchase, the same limits hold: the background cannot be hidden
    // and a negative number is ignored.
    StaticImagesHide(0);
    StaticImagesHide(-3);
    EXPECT_EQ(g_staticImages[0].layer, 1);
}

TEST_F(StaticImages, TheBackgroundIsAlwaysElementZero) {
    WritePicture("data/a.tga", 2, {200, 0, 0, 255});
    struct Case {
        const char* map;
        int count;
    };
    // The list ends at the first section that is missing or has no spr, so static_img02 is not
    // reached in the second and third case. Element 0 is there even without a background picture,
    // which keeps the numbers of the others right.
    const Case cases[] = {
        {"[static_img01]\r\nspr=data/a.tga\r\nadd_draw=2\r\n", 2},                      // no background
        {"[main]\r\nbackground=\r\n[static_img02]\r\nspr=data/a.tga\r\n", 1},            // 01 missing
        {"[static_img01]\r\nx=5\r\n[static_img02]\r\nspr=data/a.tga\r\n", 1},            // 01 without spr
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        WriteFile(kMap, c.map);
        StaticImagesLoad(kMap, GameProgress());
        ASSERT_EQ(g_staticImages.count, c.count);
        EXPECT_EQ(g_staticImages[0].sprite, nullptr);
        EXPECT_EQ(g_staticImages[0].layer, 1);
    }
    // A map file that does not exist gives the same result as an empty one.
    StaticImagesLoad("data/no_such_map.ini", GameProgress());
    EXPECT_EQ(g_staticImages.count, 1);
}

// Each picture is two pixels of its own colour; the 10x1 target records
// which picture was drawn last on every pixel.
TEST_F(StaticImages, LayersDrawInIndexOrderAndOnlyTheirOwn) {
    // Owns the pictures while the list holds plain pointers to them, so it must live as long as
    // they are drawn.
    std::vector<SpritePtr> pics;
    auto pic = [&](uint16_t c) {
        // The second pixel is one higher than the first, so a mirrored picture shows as 0x41,
        // 0x40.
        pics.push_back(makePic(2, 1, {c, (uint16_t)(c + 1)}));
        return (CSprite*)pics.back().get();
    };
    SpritePtr target = makeTarget(10, 1, 0);
    TargetScope scope(target.get());
    g_staticImages.count = 0;
    const StaticImage images[] = {
        {pic(0x10), 0, 0, 2, 0, 0},   // background: drawn whatever its layer
        {pic(0x20), 1, 0, 1, 0, 0},
        {pic(0x30), 2, 0, 1, 0, 0},   // over the right half of the one before
        {pic(0x40), 4, 0, 2, 1, 0},   // mirrored
        {pic(0x50), 6, 0, -1, 0, 0},  // hidden
        {pic(0x60), 6, 0, 4, 0, 0},   // no such pass
        {pic(0x70), 8, 0, 3, 0, 0},
        {nullptr, 0, 0, 1, 0, 0},
    };
    for (const StaticImage& s : images) g_staticImages.PushBack(s);

    struct Case {
        int layer;  // 0: the background
        std::vector<uint16_t> pixels;
    };
    // In pass 1 the picture at x 1 covers pixels 1 and 2, then the next covers 2 and 3, so 0x21 is
    // lost under 0x30. Pass 2 leaves pixels 0 and 1 empty although the background carries layer 2.
    const Case cases[] = {
        {0, {0x10, 0x11, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {0, 0x20, 0x30, 0x31, 0, 0, 0, 0, 0, 0}},
        {2, {0, 0, 0, 0, 0x41, 0x40, 0, 0, 0, 0}},
        {3, {0, 0, 0, 0, 0, 0, 0, 0, 0x70, 0x71}},
        {-1, std::vector<uint16_t>(10, 0)},
        {4, std::vector<uint16_t>(10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Each pass starts on a black target, otherwise pixels of the pass before would remain.
        for (int x = 0; x < 10; ++x) target->pixels[x] = 0;
        if (c.layer == 0)
            StaticImagesDrawBackground(0);
        else
            StaticImagesDrawLayer(c.layer, 0);
        EXPECT_EQ(pixelsOf(target.get()), c.pixels);
    }
    // This also drops the plain pointers before pics frees the pictures at the end of the test.
    g_staticImages.count = 0;
    StaticImagesDrawBackground(0);  // an empty list draws nothing
}

}  // namespace
