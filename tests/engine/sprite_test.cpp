// Sprites: sharing by name, reference counts, reload, blank sprites, alpha
// files, the key-pixel flag and strips.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/log.h"

#include "engine/gr/load_sprite.h"
#include "tests/engine/sprite_test_util.h"

using namespace spritetest;

namespace {
// Components run red, green, blue, alpha. In the 16-bit pixels of a loaded sprite kRed becomes
// 0xF800, and kBlack becomes 0, the value that counts as the key.
const Px kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kGrey{128, 128, 128, 255};

// Returns the whole log, or an empty string when the file can't be opened. A search in it then
// gives npos and the caller's check fails in the normal way. Callers run logClose() first, so the
// log is no longer being written when it is read.
std::string readLog() {
    std::string text;
    if (FILE* f = std::fopen("gerr.log", "rb")) {
        char buf[4096];
        // The last block is usually shorter than the buffer, so n bytes are appended and not
        // sizeof(buf). A count of 0, at the end or on an error, ends the loop.
        for (size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}
}

using SpriteTable = SpriteTest;

// Case and slash direction don't make a new name: "Data/A.tga" and "data\a.tga" both find the file
// written as data/a.tga. Each load adds a reference, and the table entry goes away with the last
// release.
TEST_F(SpriteTable, SameNameSharesOneSpriteUntilTheLastRelease) {
    writeFile("data/a.tga", tgaFile(2, 2, 24, solid(4, kRed)));
    CSprite* a = grLoadSprite("Data/A.tga", nullptr, 0);
    CSprite* b = grLoadSprite("data\\a.tga", nullptr, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refCount, 2u);
    // The slot is noted while the sprite is alive. After the last release the pointer can't be
    // looked up any more, but the slot can still be checked for null.
    const int slot = g_spriteTable.IndexOf(grSpriteExt(a));
    grReleaseSprite(a);
    EXPECT_EQ(grFindSprite("data/a.tga"), grSpriteExt(a));
    grReleaseSprite(b);
    EXPECT_EQ(grFindSprite("data/a.tga"), nullptr);
    EXPECT_EQ(g_spriteTable.Get(slot), nullptr);
    CSprite* c = grCreateSprite(4, 4, "");
    EXPECT_EQ(g_spriteTable.IndexOf(grSpriteExt(c)), slot);  // the freed slot is reused
    grReleaseSprite(c);
    // Without a name there is nothing to load or share, so the result is null. This differs from a
    // name whose file is missing, which gives a valid but empty sprite.
    EXPECT_EQ(grLoadSprite("", nullptr, 0), nullptr);
    EXPECT_EQ(grLoadSprite(nullptr, nullptr, 0), nullptr);
}

// A reload changes the sprite in place, so pointers held elsewhere show the new picture and the
// new size. It also counts as a load: the three calls leave refCount at 3.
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
    // 128 in the 5-6-5 format: 128 >> 3 is 16 for red and blue, 128 >> 2 is 32 for green.
    EXPECT_EQ(s->pixels[0], (uint16_t)((16 << 11) | (32 << 5) | 16));
    EXPECT_EQ(s->refCount, 3u);
}

// The empty name must not act as a sharing key, or two callers would draw into the same pixels. It
// must not be looked up as a file either, hence the check for no message box.
TEST_F(SpriteTable, BlankSpritesAreNeverShared) {
    CSprite* a = grCreateSprite(16, 8, "");
    CSprite* b = grCreateSprite(16, 8, "");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width, 16);
    EXPECT_EQ(a->height, 8);
    // Pitch is in bytes: 16 pixels of 2 bytes each. Rows have no padding here, so 16 * 8 - 1 is
    // the index of the last pixel, which shows that the buffer is cleared to its end.
    EXPECT_EQ(a->pitch, 32);
    ASSERT_NE(a->pixels, nullptr);
    EXPECT_EQ(a->pixels[16 * 8 - 1], 0);
    EXPECT_EQ(a->clipX1, 16);
    EXPECT_EQ(a->clipY1, 8);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
    grReleaseSprite(a);
    grReleaseSprite(b);
}

// Each pair of pixels differs in whether black occurs, and the depth or format decides whether
// that black counts.
TEST_F(SpriteTable, KeyPixelFlagTellsWhetherBlackOccurs) {
    writeFile("nokey.tga", tgaFile(2, 1, 24, {kRed, kGrey}));
    writeFile("key.tga", tgaFile(2, 1, 24, {kRed, kBlack}));
    writeFile("key8.tga", tgaFile(2, 1, 8, {kGrey, kBlack}));
    writeFile("alpha32.tga", tgaFile(2, 1, 32, {kRed, kBlack}));
    writeFile("black.jpg", jpegFile(8, 8, kBlack));
    struct Case {
        const char* file;
        unsigned key;
        bool alpha;
    } cases[] = {{"nokey.tga", 0, false},
                 {"key.tga", 1, false},
                 {"key8.tga", 1, false},
                 {"alpha32.tga", 0, true},  // its alpha map decides, never the key
                 {"black.jpg", 0, false}};  // JPEG noise makes no key
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CSprite* s = grLoadSprite(c.file, nullptr, 0);
        ASSERT_NE(s, nullptr);
        ASSERT_GT(s->width, 0);
        EXPECT_EQ(s->alpha != nullptr, c.alpha);
        EXPECT_EQ(s->hasKeyPixels, c.key);
        grReleaseSprite(s);
    }
    // A reload tests the new picture.
    CSprite* s = grLoadSprite("nokey.tga", nullptr, 0);
    // The file is replaced while the sprite is still loaded. The flag was 0 for red and grey, and
    // must turn to 1 on the same sprite once the single black pixel is read.
    writeFile("nokey.tga", tgaFile(1, 1, 24, {kBlack}));
    grLoadSprite("nokey.tga", nullptr, 1);
    EXPECT_EQ(s->hasKeyPixels, 1u);
    // Two releases, because the reload took a second reference although its result was ignored.
    grReleaseSprite(s);
    grReleaseSprite(s);
}

// The default alpha name puts an underscore before the base name, keeps the directory and always
// ends in .tga, also for a JPEG. alphaFile holds that name even when no such file exists or its
// image is ignored.
TEST_F(SpriteTable, AlphaImageBesideTheColourImage) {
    writeFile("data/pic.tga", tgaFile(2, 1, 24, {kRed, kGrey}));
    // For an 8-bit file the first component is the stored byte, so {200, 0, 0, 0} comes back as
    // alpha 200.
    writeFile("data/_pic.tga", tgaFile(2, 1, 8, {{200, 0, 0, 0}, {7, 0, 0, 0}}));
    writeFile("solo.tga", tgaFile(1, 1, 24, {kRed}));
    writeFile("_solo.tga", tgaFile(1, 1, 8, {{99, 0, 0, 0}}));
    writeFile("lonely.tga", tgaFile(1, 1, 24, {kRed}));
    writeFile("wide.tga", tgaFile(2, 1, 24, {kRed, kRed}));
    writeFile("_wide.tga", tgaFile(1, 3, 8, solid(3, kGrey)));
    writeFile("col.tga", tgaFile(1, 1, 24, {kRed}));
    writeFile("_col.tga", tgaFile(1, 1, 24, {{50, 60, 70, 0}}));
    writeFile("data/menu/pho.jpg", jpegFile(2, 1, kRed));
    writeFile("data/menu/_pho.tga", tgaFile(2, 1, 8, {{0, 0, 0, 0}, {255, 0, 0, 0}}));
    writeFile("data/bs.tga", tgaFile(1, 1, 24, {kRed}));
    writeFile("data/_bs.tga", tgaFile(1, 1, 8, {{33, 0, 0, 0}}));
    writeFile("_zero.tga", tgaFile(1, 1, 8, {{1, 0, 0, 0}}));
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
        {"data/menu/pho.jpg", "data/menu/_pho.tga", 0, 0, 2, 1},  // a JPEG's shape
        {"data\\bs.tga", "data/_bs.tga", 33, 0, 1, 1},  // the directory joins with "/"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so the counts below belong to this file alone.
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
        // The total must equal the count of this one caption, which shows that no other box came
        // up, for instance for the missing _lonely.tga.
        EXPECT_EQ(boxCount("Error : alpha format must be gray scale"), c.grayBoxes);
        EXPECT_EQ(platHeadlessMessageBoxCount(), c.grayBoxes);
        grReleaseSprite(s);
    }
    logClose();
    EXPECT_NE(readLog().find("_wide.tga is 1x3"), std::string::npos) << readLog();
    // An alpha file named by the caller wins over the default name.
    CSprite* s = grLoadSprite("lonely.tga", "_solo.tga", 0);
    // No _lonely.tga exists, so 99 can only have come from the file named in the call.
    ASSERT_NE(s->alpha, nullptr);
    EXPECT_EQ(s->alpha[0], 99);
    grReleaseSprite(s);
}

// None of these files is needed, as the name is worked out from the string. The extension is
// sought after the last separator: in "data/a.b/noext" the dot belongs to the directory, so
// "_noext.tga" results. The base name keeps its case, as "_Y.tga" shows.
TEST_F(SpriteTable, DefaultAlphaFileNames) {
    struct Case {
        const char* file;
        const char* alpha;
    } cases[] = {
        {"data/menu/back.jpg", "data/menu/_back.tga"},
        {"x.jpg", "_x.tga"},                  // beside it, not at the root
        {"/x.tga", "/_x.tga"},                // the root only when the file is there
        {"data/a.b/noext", "data/a.b/_noext.tga"},
        {"dir\\Y.TGA", "dir/_Y.tga"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CSprite* s = grLoadSprite(c.file, nullptr, 0);  // none exists: an empty sprite
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->alphaFile, c.alpha);
        grReleaseSprite(s);
    }
    CSprite* s = grLoadSprite("a/b.tga", "", 0);  // empty means the default
    EXPECT_STREQ(s->alphaFile, "a/_b.tga");
    grReleaseSprite(s);
}

TEST_F(SpriteTable, BadFilesGiveTheBoxAndAnEmptySprite) {
    writeFile("pic.png", {1, 2, 3});
    writeFile("bad.jpg", std::vector<uint8_t>(64, 0x33));
    // Three bytes can't hold the 18-byte TGA header. The result is the same caption as for a
    // missing file.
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

TEST_F(SpriteTable, ATruncatedJpegKeepsWhatWasDecoded) {
    std::vector<uint8_t> jpg = jpegFile(64, 64, kRed);  // many blocks: the first ones are whole
    // The FF DA marker starts the scan. Inside scan data a byte FF is followed by a stuffed 00 or
    // a restart marker, so the search doesn't match there. A value of 0 means not found, since a
    // JPEG begins with FF D8.
    size_t sos = 0;  // cut inside the scan data: the tables stay whole
    for (size_t i = 0; i + 1 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xDA) sos = i;
    ASSERT_GT(sos, 0u);
    // Keeps half of what follows the marker: with 1000 bytes and the marker at 600, 800 remain.
    jpg.resize(sos + (jpg.size() - sos) / 2);
    writeFile("cut.jpg", jpg);
    CSprite* s = grLoadSprite("cut.jpg", nullptr, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 64);
    EXPECT_EQ(s->height, 64);
    ASSERT_NE(s->pixels, nullptr);
    // Red fills the top five bits, with 31 as the maximum. The margin down to 28 allows for JPEG
    // loss.
    EXPECT_GE(s->pixels[0] >> 11, 28);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
    grReleaseSprite(s);
}

TEST_F(SpriteTable, LogListsEveryLoadedSprite) {
    writeFile("data/l.tga", tgaFile(3, 2, 24, solid(6, kRed)));
    CSprite* blank = grCreateSprite(5, 4, "");
    CSprite* l = grLoadSprite("data/l.tga", nullptr, 0);
    const int li = g_spriteTable.IndexOf(grSpriteExt(l)), bi = g_spriteTable.IndexOf(grSpriteExt(blank));
    grLogSprites();
    logClose();
    const std::string log = readLog();
    const size_t start = log.find("\n---------------------- vexplank : START ----------------------\n");
    const size_t finish = log.find("---------------------- vexplank : FINISH ----------------------\n");
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(finish, std::string::npos) << log;
    // Cut to the part between the two banners, so a line logged elsewhere, such as at load time,
    // can't satisfy the checks below.
    const std::string list = log.substr(start, finish - start);
    // The blank sprite has an empty name, which leaves the space before the line end.
    EXPECT_NE(list.find("Sprite[" + std::to_string(bi) + "]: 5x4 \n"), std::string::npos) << list;
    EXPECT_NE(list.find("Sprite[" + std::to_string(li) + "]: 3x2 data/l.tga\n"), std::string::npos) << list;
    grReleaseSprite(l);
    grReleaseSprite(blank);
}

TEST_F(SpriteTable, FramesOfAStrip) {
    writeFile("strip.tga", tgaFile(1, 600, 8, solid(600, kGrey)));
    CSprite* s = grLoadSprite("strip.tga", "none.tga", 0);
    ASSERT_EQ(s->height, 600);
    grSetClip(s, 0, 0, 1, 50);  // a lowered clip must not shrink the images
    // 300 frames spread over 6 images: each image is 600 / 6 = 100 rows high and lasts 300 / 6 =
    // 50 frames. Frame 149 thus shows image 149 / 50 = 2. Frame numbers wrap both ways, so 300
    // shows image 0 and -1 the last image.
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
        // Image 2 starts at row 2 * 100. The pitch is in bytes and the pixels are 16 bits wide, so
        // it is halved before it is added to the pointer.
        EXPECT_EQ(g_blitSrc, s->pixels + 200 * (s->pitch / 2));
        EXPECT_EQ(g_blitAlpha, nullptr);
        grReleaseSprite(t);
    }
    // Zero counts are raised to 1, and the height returns to the full 600 instead of staying at
    // 100.
    grSetFrames(s, 0, 0);  // never a division by zero
    EXPECT_EQ(grGetFrameCount(s), 1);
    EXPECT_EQ(grGetImageCount(s), 1);
    EXPECT_EQ(s->height, 600);
    EXPECT_EQ(grGetFrameCount(nullptr), 0);
    grReleaseSprite(s);
}

// The right and bottom edges are exclusive: a full clip of a 10x6 sprite ends at 10 and 6. Values
// outside are pulled in on each side, values inside stay as given, and a null sprite must be
// tolerated.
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

// The sample game's pictures, one of each kind, copied out of the built
// sample folder so the test reads them by their game names.
TEST_F(SpriteTable, SamplePicturesLoadWithTheirAlpha) {
    namespace fs = std::filesystem;
    const fs::path sample = PARKGAME_SAMPLE_OUT;
    if (!fs::exists(sample / "data/menu/button.tga")) GTEST_SKIP() << "sample game not built";
    for (const char* dir : {"data/menu", "data/logo"}) {
        fs::create_directories(dir);
        // Without an overwrite option copy_file fails on an existing target, so these folders must
        // not hold the same files already.
        for (const fs::directory_entry& e : fs::directory_iterator(sample / dir))
            if (e.is_regular_file()) fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
    }
    // The pictures were copied straight through std::filesystem, so the resolver is flushed before
    // the first load looks for them.
    platResolverFlush();
    // w and h are the size of one image, not of the whole strip. memory expects a sprite without a
    // surface.
    struct Case {
        const char* name;
        int w, h, images;
        bool alpha, memory;
        unsigned key;
    } cases[] = {
        {"data/logo/logo.tga", 256, 128, 1, true, false, 0},  // 24 bits, "_logo.tga" beside it
        {"data/menu/button.tga", 160, 48, 1, true, true, 0},  // 32 bits
        {"data/menu/star.tga", 64, 64, 1, false, false, 1},   // palette, black is the key
        {"data/menu/badge.jpg", 128, 128, 1, true, false, 0}, // JPEG, "_badge.tga" beside it
        {"data/menu/back.jpg", 800, 600, 1, false, false, 0},
        // A 24-bit image is tested for black before its alpha file is read.
        {"data/menu/sparkle.tga|600|6", 48, 48, 6, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name may carry the frame and image counts: "|600|6" cuts the sparkle strip into 6
        // images of 48x48.
        CSprite* s = LoadSprite(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, c.w);
        EXPECT_EQ(s->height, c.h);
        EXPECT_EQ(grGetImageCount(s), c.images);
        EXPECT_EQ(s->alpha != nullptr, c.alpha);
        EXPECT_EQ(grSpriteExt(s)->surface == nullptr, c.memory);
        EXPECT_EQ(s->hasKeyPixels, c.key);
        if (s->alpha) {
            // Corners are clear, the middle of the first picture is solid.
            EXPECT_EQ(s->alpha[0], 0);
            // The alpha map has one byte per pixel, row by row. For the 160x48 button the middle
            // is 24 * 160 + 80 = 3920; for a strip this lies in its first image.
            EXPECT_GT(s->alpha[(size_t)(c.h / 2) * c.w + c.w / 2], 200);
        }
        grReleaseSprite(s);
    }
    // Pictures that end up without an alpha map, such as back.jpg, must not raise a box either.
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}
