// Sprites by extended name ("file|period|count") and strip timing.
#include <cstring>

#include "engine/gr/load_sprite.h"
#include "tests/engine/sprite_test_util.h"

using namespace spritetest;

namespace {

// A grey strip one pixel wide: rows are the pictures stacked vertically.
void writeStrip(const char* name, int rows) {
    writeFile(name, tgaFile(1, rows, 8, solid(rows, {90, 90, 90, 255})));
}

class LoadSpriteTest : public SpriteTest {};

}  // namespace

TEST_F(LoadSpriteTest, NameFormsAndTheirFrames) {
    writeStrip("a.tga", 100);
    struct Case {
        const char* name;
        int frames, images, height;
    } cases[] = {
        {"a.tga", 1, 1, 100},
        {"a.tga|1000|10", 1000, 10, 10},
        {"a.tga|500", 1, 1, 100},      // one bar: only the file part
        {"a.tga|0|5", 1, 1, 100},      // a zero number: no strip
        {"a.tga|800|0", 1, 1, 100},
        {"a.tga|600|4|x", 600, 4, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSprite* s = LoadSprite(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(grFindSprite("a.tga"), grSpriteExt(s));  // keyed by the file part
        EXPECT_EQ(s->refCount, 1u);
        EXPECT_EQ(grGetFrameCount(s), c.frames);
        EXPECT_EQ(grGetImageCount(s), c.images);
        EXPECT_EQ(s->height, c.height);
        EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
        grReleaseSprite(s);
        EXPECT_EQ(grFindSprite("a.tga"), nullptr);
    }
    EXPECT_EQ(LoadSprite(""), nullptr);
    EXPECT_EQ(LoadSprite(nullptr), nullptr);
}

TEST_F(LoadSpriteTest, TheCallersTextIsNeverCut) {
    writeStrip("data/s.tga", 60);
    char name[] = "data/s.tga|600|6";
    CSprite* s = LoadSprite(name);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(name, "data/s.tga|600|6");
    // The same name again shares the sprite.
    EXPECT_EQ(LoadSprite(name), s);
    EXPECT_EQ(s->refCount, 2u);
    EXPECT_EQ(s->height, 10);
    grReleaseSprite(s);
    grReleaseSprite(s);
}

TEST_F(LoadSpriteTest, FrameAtTime) {
    writeStrip("t.tga", 100);
    CSprite* s = LoadSprite("t.tga|1000|10");
    ASSERT_NE(s, nullptr);
    struct Case {
        int t, image;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {1350, 3}, {999, 9}, {1000, 0}, {123456, 4}};
    for (const Case& c : cases) EXPECT_EQ(SpriteFrameAt(s, c.t), c.image) << c.t;
    EXPECT_EQ(SpriteFrameAt(nullptr, 1350), 0);
    grReleaseSprite(s);
}

TEST_F(LoadSpriteTest, CycleEndAndStart) {
    writeStrip("c.tga", 100);
    CSprite* s = LoadSprite("c.tga|1000|10");  // each picture shows 100 ms
    ASSERT_NE(s, nullptr);
    struct Ended {
        int t, phase, startT, ended;
    } ended[] = {
        {1000, 0, 0, 1},    // back at the first picture, a whole cycle later
        {1099, 0, 0, 1},    // still the first picture
        {1100, 0, 0, 0},    // second picture
        {1050, 0, 1000, 0}, // first picture, but less than one picture's time since the start
        {1100, 0, 1000, 0},
        {1100, 900, 1000, 1},  // the phase moves the cycle: 2000 is the first picture
        {900, 100, 800, 1},
        {900, 100, 801, 0},
    };
    for (const Ended& e : ended)
        EXPECT_EQ(AnimCycleEnded(s, e.t, e.phase, e.startT), e.ended) << e.t << " " << e.phase << " " << e.startT;
    EXPECT_EQ(AnimCycleEnded(nullptr, 1000, 0, 0), 0);

    struct Start {
        int t, wait;
    } starts[] = {{1350, 650}, {2000, 0}, {2099, 0}, {2100, 900}, {999, 1}};
    for (const Start& st : starts) {
        sPoint p(-1, -1);
        EXPECT_EQ(AnimCycleStart(&p, s, st.t), &p);
        EXPECT_EQ(p.x, st.wait) << st.t;
        EXPECT_EQ(p.y, st.t);
    }
    sPoint none(5, 5);
    AnimCycleStart(&none, nullptr, 1234);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
    grReleaseSprite(s);
}

TEST_F(LoadSpriteTest, AStillPictureIsAlwaysAtItsFirstImage) {
    writeStrip("still.tga", 4);
    CSprite* s = LoadSprite("still.tga");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SpriteFrameAt(s, 777), 0);
    sPoint p(-1, -1);
    AnimCycleStart(&p, s, 777);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(AnimCycleEnded(s, 777, 0, 776), 1);  // one frame of one image: 1 ms
    grReleaseSprite(s);
}
