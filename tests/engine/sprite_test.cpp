// Sprites: sharing by name, reference counts, reload, blank sprites, alpha
// files, the key-pixel flag and strips.
#include <cstring>

#include "engine/gr/load_sprite.h"
#include "tests/engine/sprite_test_util.h"

using namespace spritetest;

namespace {
const Px kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kGrey{128, 128, 128, 255};
}

using SpriteTable = SpriteTest;

TEST_F(SpriteTable, SameNameSharesOneSpriteUntilTheLastRelease) {
    writeFile("data/a.tga", tgaFile(2, 2, 24, solid(4, kRed)));
    CSprite* a = grLoadSprite("Data/A.tga", nullptr, 0);
    CSprite* b = grLoadSprite("data\\a.tga", nullptr, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2u);
    const int slot = g_spriteTable.IndexOf(grSpriteExt(a));
    grReleaseSprite(a);
    EXPECT_EQ(grFindSprite("data/a.tga"), grSpriteExt(a));
    grReleaseSprite(b);
    EXPECT_EQ(grFindSprite("data/a.tga"), nullptr);
    EXPECT_EQ(g_spriteTable.Get(slot), nullptr);
    CSprite* c = grCreateSprite(4, 4, "");
    EXPECT_EQ(g_spriteTable.IndexOf(grSpriteExt(c)), slot);  // the freed slot is reused
    grReleaseSprite(c);
    EXPECT_EQ(grLoadSprite("", nullptr, 0), nullptr);
    EXPECT_EQ(grLoadSprite(nullptr, nullptr, 0), nullptr);
}

TEST_F(SpriteTable, ReloadReadsTheFileAgain) {
    writeFile("re.tga", tgaFile(1, 1, 24, {kRed}));
    CSprite* s = grLoadSprite("re.tga", nullptr, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixels[0], 0xF800);
    writeFile("re.tga", tgaFile(2, 1, 24, {kGrey, kGrey}));
    EXPECT_EQ(grLoadSprite("re.tga", nullptr, 0), s);
    EXPECT_EQ(s->pixels[0], 0xF800);  // no reload: the old picture
    EXPECT_EQ(grLoadSprite("re.tga", nullptr, 1), s);
    EXPECT_EQ(s->width, 2);
    EXPECT_EQ(s->pixels[0], (uint16_t)((16 << 11) | (32 << 5) | 16));
    EXPECT_EQ(s->refCount, 3u);
}

TEST_F(SpriteTable, BlankSpritesAreNeverShared) {
    CSprite* a = grCreateSprite(16, 8, "");
    CSprite* b = grCreateSprite(16, 8, "");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width, 16);
    EXPECT_EQ(a->height, 8);
    EXPECT_EQ(a->pitch, 32);
    ASSERT_NE(a->pixels, nullptr);
    EXPECT_EQ(a->pixels[16 * 8 - 1], 0);
    EXPECT_EQ(a->clipX1, 16);
    EXPECT_EQ(a->clipY1, 8);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
    grReleaseSprite(a);
    grReleaseSprite(b);
}

TEST_F(SpriteTable, KeyPixelFlagTellsWhetherBlackOccurs) {
    writeFile("nokey.tga", tgaFile(2, 1, 24, {kRed, kGrey}));
    writeFile("key.tga", tgaFile(2, 1, 24, {kRed, kBlack}));
    writeFile("key8.tga", tgaFile(2, 1, 8, {kGrey, kBlack}));
    writeFile("alpha32.tga", tgaFile(2, 1, 32, {kRed, kBlack}));
    struct Case {
        const char* file;
        unsigned key;
        bool alpha;
    } cases[] = {{"nokey.tga", 0, false}, {"key.tga", 1, false}, {"key8.tga", 1, true /* grey: its own alpha file? */},
                 {"alpha32.tga", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CSprite* s = grLoadSprite(c.file, nullptr, 0);
        ASSERT_NE(s, nullptr);
        if (std::strcmp(c.file, "key8.tga") != 0) { EXPECT_EQ(s->alpha != nullptr, c.alpha); }
        EXPECT_EQ(s->hasKeyPixels, c.key);
        grReleaseSprite(s);
    }
}

TEST_F(SpriteTable, AlphaImageBesideTheColourImage) {
    writeFile("data/pic.tga", tgaFile(2, 1, 24, {kRed, kGrey}));
    writeFile("data/_pic.tga", tgaFile(2, 1, 8, {{200, 0, 0, 0}, {7, 0, 0, 0}}));
    writeFile("solo.tga", tgaFile(1, 1, 24, {kRed}));
    writeFile("_solo.tga", tgaFile(1, 1, 8, {{99, 0, 0, 0}}));
    writeFile("lonely.tga", tgaFile(1, 1, 24, {kRed}));
    writeFile("wide.tga", tgaFile(2, 1, 24, {kRed, kRed}));
    writeFile("_wide.tga", tgaFile(1, 3, 8, solid(3, kGrey)));
    writeFile("col.tga", tgaFile(1, 1, 24, {kRed}));
    writeFile("_col.tga", tgaFile(1, 1, 24, {{50, 60, 70, 0}}));
    struct Case {
        const char* file;
        const char* alphaName;
        int alpha0;  // -1: no alpha map
        int grayBoxes;
        int w, h;
    } cases[] = {
        {"data/pic.tga", "data/_pic.tga", 200, 0, 2, 1},
        {"solo.tga", "_solo.tga", 99, 0, 1, 1},      // no directory: beside it, not at the root
        {"lonely.tga", "_lonely.tga", -1, 0, 1, 1},  // a missing alpha file is no error
        {"wide.tga", "_wide.tga", -1, 0, 2, 1},      // another size: ignored, size kept
        {"col.tga", "_col.tga", 70, 1, 1, 1},        // not grey: the box, then its blue bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platHeadlessClearMessageBoxes();
        CSprite* s = grLoadSprite(c.file, nullptr, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->alphaFile, c.alphaName);
        EXPECT_EQ(s->width, c.w);
        EXPECT_EQ(s->height, c.h);
        EXPECT_GE(s->frameCount, 1);
        EXPECT_GE(s->imageCount, 1);
        if (c.alpha0 < 0) {
            EXPECT_EQ(s->alpha, nullptr);
        } else {
            ASSERT_NE(s->alpha, nullptr);
            EXPECT_EQ(s->alpha[0], c.alpha0);
        }
        EXPECT_EQ(boxCount("Error : alpha format must be gray scale"), c.grayBoxes);
        EXPECT_EQ(platHeadlessMessageBoxCount(), c.grayBoxes);
        grReleaseSprite(s);
    }
    // An alpha file named by the caller wins over the default name.
    CSprite* s = grLoadSprite("lonely.tga", "_solo.tga", 0);
    ASSERT_NE(s->alpha, nullptr);
    EXPECT_EQ(s->alpha[0], 99);
    grReleaseSprite(s);
}

TEST_F(SpriteTable, BadFilesGiveTheBoxAndAnEmptySprite) {
    writeFile("pic.png", {1, 2, 3});
    writeFile("bad.jpg", std::vector<uint8_t>(64, 0x33));
    writeFile("short.tga", {0, 0, 2});
    struct Case {
        const char* file;
        const char* caption;
    } cases[] = {{"missing.tga", "file not found"},
                 {"pic.png", "unknown file format"},
                 {"bad.jpg", "JPEG have progressive package"},
                 {"short.tga", "file not found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platHeadlessClearMessageBoxes();
        CSprite* s = grLoadSprite(c.file, nullptr, 0);
        ASSERT_NE(s, nullptr);  // the handle stays valid
        EXPECT_EQ(s->width, 0);
        EXPECT_EQ(s->height, 0);
        EXPECT_EQ(s->pixels, nullptr);
        EXPECT_EQ(boxCount(c.caption), 1);
        grReleaseSprite(s);
    }
}

TEST_F(SpriteTable, FramesOfAStrip) {
    writeFile("strip.tga", tgaFile(1, 600, 8, solid(600, kGrey)));
    CSprite* s = grLoadSprite("strip.tga", "none.tga", 0);
    ASSERT_EQ(s->height, 600);
    grSetClip(s, 0, 0, 1, 50);  // a lowered clip must not shrink the images
    grSetFrames(s, 300, 6);
    EXPECT_EQ(s->height, 100);
    struct Case {
        int frame, image;
    } cases[] = {{0, 0}, {49, 0}, {50, 1}, {149, 2}, {299, 5}, {300, 0}, {-1, 5}};
    for (const Case& c : cases) EXPECT_EQ(grImageIndex(s, c.frame), c.image) << c.frame;

    {  // frame pointers
        CSprite* t = grCreateSprite(4, 4, "");
        grSetBlitFrame(t, s, 149);
        EXPECT_EQ(g_blitDst, t->pixels);
        EXPECT_EQ(g_blitSrc, s->pixels + 200 * (s->pitch / 2));
        EXPECT_EQ(g_blitAlpha, nullptr);
        grReleaseSprite(t);
    }
    grSetFrames(s, 0, 0);  // never a division by zero
    EXPECT_EQ(grGetFrameCount(s), 1);
    EXPECT_EQ(grGetImageCount(s), 1);
    EXPECT_EQ(s->height, 600);
    EXPECT_EQ(grGetFrameCount(nullptr), 0);
    grReleaseSprite(s);
}

TEST_F(SpriteTable, ClipIsCutToTheSprite) {
    CSprite* s = grCreateSprite(10, 6, "");
    grSetClip(s, -5, -1, 40, 30);
    EXPECT_EQ(s->clipX0, 0);
    EXPECT_EQ(s->clipY0, 0);
    EXPECT_EQ(s->clipX1, 10);
    EXPECT_EQ(s->clipY1, 6);
    grSetClip(s, 2, 3, 4, 5);
    EXPECT_EQ(s->clipX0, 2);
    EXPECT_EQ(s->clipY1, 5);
    grSetClip(nullptr, 0, 0, 1, 1);
    grReleaseSprite(s);
}
