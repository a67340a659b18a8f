// The display: starting, mode switches, presenting and shutdown.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/app.h"
#include "engine/app/log.h"
#include "tests/engine/sprite_test_util.h"

using namespace spritetest;

namespace {

// Reads the whole file as bytes. A file that can't be opened gives an empty string, so a count of
// 0 in it does not tell whether the log exists.
std::string readText(const char* path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Goes on one character after each hit, so overlapping hits count: "aa" is found twice in "aaa".
size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A headless window the display presents into, as the shell makes it.
class Display : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        ASSERT_TRUE(platCreateWindow(u"display test", 10, 20, 64, 48, false));
        // The window is made directly through the platform, so the engine's flag for it is set by
        // hand.
        g_appWindow = 1;
    }
    void TearDown() override {
        SpriteTest::TearDown();
        // The hook and the two flags are globals and would otherwise reach into the next test.
        grSetPresentHook(nullptr);
        // WithoutAWindowTheBoxThenGoOn has destroyed its window already.
        if (platWindowExists()) platDestroyWindow();
        g_appWindow = 0;
        g_appLog = 0;
    }
};

struct Mode {
    int w, h, bpp, fs;
};

// Starts from -1 so that a value grGetMode leaves unwritten can't pass for a real 0.
Mode mode() {
    Mode m{-1, -1, -1, -1};
    grGetMode(&m.w, &m.h, &m.bpp, &m.fs);
    return m;
}

// What the last present passed to the hook. These outlive a test, so a test that counts calls sets
// s_hookCalls to 0 first. The pointer is kept for comparing only; no pixels are copied.
const uint16_t* s_hookPixels = nullptr;
int s_hookW = 0, s_hookH = 0, s_hookCalls = 0;
void hook(const uint16_t* pixels, int w, int h, int) {
    s_hookPixels = pixels;
    s_hookW = w, s_hookH = h;
    ++s_hookCalls;
}

}  // namespace

TEST_F(Display, BeforeTheFirstInitEverythingIsZero) {
    const Mode m = mode();
    EXPECT_EQ(m.w, 0);
    EXPECT_EQ(m.h, 0);
    EXPECT_EQ(m.bpp, 0);
    EXPECT_EQ(m.fs, 0);
    EXPECT_EQ(grIsInited(), 0);
    EXPECT_EQ(grGetTarget(), nullptr);
    grPresent();  // nothing to show, nothing happens
    int w = -1, h = -1;
    EXPECT_EQ(platHeadlessFrame(&w, &h), nullptr);
}

TEST_F(Display, FirstInitMakesTheBackBufferEntryZero) {
    EXPECT_EQ(grInit(64, 48, 16, 0, 0), 0);
    EXPECT_EQ(grIsInited(), 1);
    ASSERT_NE(g_backBuffer, nullptr);
    EXPECT_EQ(g_spriteTable.Get(0), g_backBuffer);
    EXPECT_EQ(grGetTarget(), g_backBuffer);
    EXPECT_EQ(g_backBuffer->width, 64);
    EXPECT_EQ(g_backBuffer->height, 48);
    EXPECT_EQ(g_backBuffer->clipX1, 64);
    EXPECT_EQ(g_backBuffer->clipY1, 48);
    EXPECT_EQ(g_backBuffer->key[0], 0);
    EXPECT_EQ(g_backBuffer->file[0], 0);
    ASSERT_NE(g_backBuffer->pixels, nullptr);
    // The pitch is in bytes: 64 pixels of 2 bytes need at least 128, and a row may be longer.
    EXPECT_GE(g_backBuffer->pitch, 128);
    EXPECT_EQ(g_backBuffer->pixels[0], 0);
    const Mode m = mode();
    EXPECT_EQ(m.w, 64);
    EXPECT_EQ(m.h, 48);
    EXPECT_EQ(m.bpp, 16);
    EXPECT_EQ(m.fs, 0);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

TEST_F(Display, TheSameModeAgainChangesNothing) {
    grInit(64, 48, 16, 0, 0);
    CSpriteExt* back = g_backBuffer;
    g_grSync = 7;  // would be reread from game.ini by a real change
    grInit(64, 48, 16, 0, 0);
    EXPECT_EQ(g_grSync, 7);
    EXPECT_EQ(g_backBuffer, back);
    // Only the full-screen flag differs, which is enough to count as a change.
    grInit(64, 48, 16, 1, 0);
    EXPECT_EQ(g_grSync, 0);  // no game.ini here: the default
}

TEST_F(Display, FullScreenAndBackKeepTheBackBufferAndTheSprites) {
    writeFile("keep.tga", tgaFile(1, 1, 24, {{255, 0, 0, 255}}));
    grInit(64, 48, 16, 0, 0);
    CSpriteExt* back = g_backBuffer;
    CSprite* s = grLoadSprite("keep.tga", nullptr, 0);
    ASSERT_NE(s, nullptr);
    // A mark in the picture: it shows below that neither switch cleared or replaced the pixels.
    back->pixels[5] = 0x1234;

    grInit(64, 48, 16, 1, 0);
    EXPECT_EQ(g_fullscreen, 1);
    EXPECT_EQ(g_appFullScreen, 1);
    EXPECT_TRUE(platIsFullScreen());
    EXPECT_EQ(mode().fs, 1);

    grInit(64, 48, 16, 0, 0);
    EXPECT_EQ(g_fullscreen, 0);
    EXPECT_EQ(g_appFullScreen, 0);
    EXPECT_FALSE(platIsFullScreen());
    EXPECT_EQ(g_backBuffer, back);
    EXPECT_EQ(back->pixels[5], 0x1234);
    EXPECT_EQ(grFindSprite("keep.tga"), grSpriteExt(s));
    EXPECT_EQ(s->pixels[0], 0xF800);
    grReleaseSprite(s);
}

TEST_F(Display, AnotherSizeLaterChangesOnlyTheWindow) {
    grInit(64, 48, 16, 0, 0);
    // The first grInit fixes the size of the back buffer; the mode and the presented frame go on
    // reporting 64 x 48.
    grInit(32, 16, 16, 0, 0);
    EXPECT_EQ(g_backBuffer->width, 64);
    EXPECT_EQ(g_backBuffer->height, 48);
    const Mode m = mode();
    EXPECT_EQ(m.w, 64);
    EXPECT_EQ(m.h, 48);
    grPresent();
    int w = 0, h = 0;
    ASSERT_NE(platHeadlessFrame(&w, &h), nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
}

TEST_F(Display, PresentShowsTheBackBufferWhateverTheTarget) {
    grInit(64, 48, 16, 0, 0);
    grSetPresentHook(hook);
    s_hookCalls = 0;
    g_backBuffer->pixels[0] = 0xF800;
    // The last pixel of the last row. The pitch is in bytes and may exceed the width, so it is
    // halved to step in 16-bit words; the headless frame read below is packed at 64 words a row.
    g_backBuffer->pixels[(g_backBuffer->pitch / 2) * 47 + 63] = 0x07E0;
    CSprite* small = grCreateSprite(8, 4, "");
    CSprite* old = grGetTarget();
    EXPECT_EQ(grSetTarget(small), small);
    EXPECT_EQ(grGetTarget(), small);

    // A loading screen presents from inside its own drawing.
    const Mode m = mode();
    EXPECT_EQ(m.w, 64);
    EXPECT_EQ(m.h, 48);
    grPresent();
    int w = 0, h = 0;
    const uint16_t* frame = platHeadlessFrame(&w, &h);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(frame[0], 0xF800);
    EXPECT_EQ(frame[64 * 47 + 63], 0x07E0);
    EXPECT_EQ(s_hookCalls, 1);
    // The hook gets the back buffer's own memory, not a copy.
    EXPECT_EQ(s_hookPixels, g_backBuffer->pixels);
    EXPECT_EQ(s_hookW, 64);
    EXPECT_EQ(s_hookH, 48);

    // The old target goes back first so that the current target does not name a released sprite.
    grSetTarget(old);
    grReleaseSprite(small);
    // Presenting twice in a row is fine too.
    grPresent();
    EXPECT_EQ(s_hookCalls, 2);
}

TEST_F(Display, WithoutAWindowTheBoxThenGoOn) {
    platDestroyWindow();
    g_appWindow = 0;
    grInit(32, 32, 16, 0, 0);
    EXPECT_EQ(boxCount("You should put GAME.INI into the projects directory"), 1);
    const char* text = nullptr;
    const char* caption = nullptr;
    ASSERT_TRUE(platHeadlessMessageBox(0, &text, &caption));
    EXPECT_STREQ(text, "Window did't create!");
    ASSERT_NE(g_backBuffer, nullptr);
    // Init goes on without a window and still makes a back buffer of the asked size.
    EXPECT_EQ(g_backBuffer->width, 32);
    grPresent();  // no window: no crash, nothing shown
    int w = 0, h = 0;
    EXPECT_EQ(platHeadlessFrame(&w, &h), nullptr);
}

TEST_F(Display, DoneReleasesEverySpriteAndLogsTheLeftOvers) {
    writeFile("data/left.tga", tgaFile(1, 1, 24, {{1, 2, 3, 255}}));
    g_appLog = 1;
    grInit(64, 48, 16, 0, 0);
    CSprite* left = grLoadSprite("data/left.tga", nullptr, 0);
    grLoadSprite("data/left.tga", nullptr, 0);  // two references: still one line
    ASSERT_NE(left, nullptr);
    CSprite* target = grCreateSprite(4, 4, "");
    // Makes a sprite that grDone is about to free the current target, to show that the target is
    // cleared too.
    grSetTarget(target);
    grDone();
    EXPECT_EQ(grIsInited(), 0);
    EXPECT_EQ(grGetTarget(), nullptr);  // never left pointing at a freed sprite
    EXPECT_EQ(g_backBuffer, nullptr);
    EXPECT_EQ(g_spriteTable.count, 0);
    EXPECT_EQ(grFindSprite("data/left.tga"), nullptr);
    const Mode m = mode();
    EXPECT_EQ(m.w, 0);
    EXPECT_EQ(m.bpp, 0);
    grPresent();  // after shutdown: nothing

    // Closed first so that the lines are in the file when it is read.
    logClose();
    const std::string log = readText("gerr.log");
    EXPECT_EQ(countOf(log, "grDone() : data/left.tga"), 1u) << log;
    EXPECT_EQ(countOf(log, "grDone() : "), 2u) << log;  // the blank sprite (no name) and left.tga, not the back buffer

    // The display starts again cleanly.
    grInit(16, 16, 16, 0, 0);
    EXPECT_EQ(g_spriteTable.Get(0), g_backBuffer);
    EXPECT_EQ(grGetTarget(), g_backBuffer);
}

TEST_F(Display, DoneWithoutTheLogWritesNothing) {
    grInit(64, 48, 16, 0, 0);
    // A left-over sprite, so that there is something grDone would report with the log on.
    grCreateSprite(4, 4, "");
    grDone();
    logClose();
    EXPECT_EQ(countOf(readText("gerr.log"), "grDone()"), 0u);
}
