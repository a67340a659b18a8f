/*
 * Checks how C_Animation reads its binary keyframe format, on files built in memory. Most inputs
 * come from sdEncodeAnm; the malformed ones are written int by int, patched or cut short. Each
 * goes through LoadFromMemory, and the resulting object tree is compared with what went in, down
 * to strings, parent links and key values. The last test works on disk instead: Load reads the
 * tree by file name, then LoadResources fetches the pictures the objects refer to.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/gr/sprite.h"
#include "frontend/anim_file.h"
#include "platform/platform.h"
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_anm.h"
#include "tools/sampledata/sd_image.h"

namespace {

// The second position key carries distinct values, so a field read from the wrong place shows up:
// y is 5, the x filter has mode 1 and the sound is snd_pop.
SdAnmObject Leaf(const std::string& name) {
    SdAnmObject o;
    o.name = name;
    o.position.push_back({0, 0.0f, 1.0f, 2.0f, {}, {}, ""});
    o.position.push_back({2, 3.0f, 4.0f, 5.0f, {1, 1, 0, 1, 0}, {}, "snd_pop"});
    o.alpha.push_back({0, 0.0f, 1.0f, {}, ""});
    o.colour.push_back({0, 1.0f, 0x000000FFu, {}, {}, {}, ""});
    return o;
}

std::vector<uint8_t> TwoLevelFile() {
    SdAnmObject parent = Leaf("parent");
    parent.sprite = "\\\\pics\\a.tga";  // two backslashes: the second stays
    // One leading backslash is dropped on reading, so this comes back as mask.tga; later
    // backslashes, as in the font path, stay.
    parent.mask = "\\mask.tga";
    parent.font = "\\data\\font\\f.tga";
    parent.children = {Leaf("first"), Leaf("second")};
    // Only the parent gets rotation and frame keys. If the reader mixed up the keys of parent and
    // children, these counts of 1 would not come out.
    parent.rotation.push_back({0, 0.5f, 1.57f, {}, ""});
    parent.frame.push_back({0, 0.25f, 0.75f, {}, ""});
    return sdEncodeAnm({parent, Leaf("next")});
}

// The children lie in the stream between the parent's own fields and its keys. A reader that took
// the keys first would interpret child data as key counts, so the key checks below also prove the
// order.
TEST(AnimFile, ReadsTheTreeChildrenBeforeTheParentsKeys) {
    C_Animation a("");
    const std::vector<uint8_t> bytes = TwoLevelFile();
    a.LoadFromMemory(bytes.data(), (int64_t)bytes.size());
    ASSERT_EQ(a.objects.count, 2);
    const C_AnimationObject* p = a.objects[0];
    EXPECT_STREQ(p->name, "parent");
    EXPECT_STREQ(p->spriteFile, "\\pics\\a.tga");
    EXPECT_STREQ(p->maskFile, "mask.tga");
    EXPECT_STREQ(p->fontFile, "data\\font\\f.tga");
    EXPECT_EQ(p->textKey, nullptr);  // a length of 0 is an absent string
    ASSERT_EQ(p->children.count, 2);
    EXPECT_STREQ(p->children[1]->name, "second");
    EXPECT_EQ(p->children[0]->parent, p);
    ASSERT_EQ(p->positionKeys.count, 2);
    EXPECT_EQ(p->positionKeys[1]->event, ANIM_EVENT_WAIT);
    EXPECT_FLOAT_EQ(p->positionKeys[1]->y, 5.0f);
    EXPECT_EQ(p->positionKeys[1]->filterX.mode, 1);
    EXPECT_STREQ(p->positionKeys[1]->sound, "snd_pop");
    ASSERT_EQ(p->rotationKeys.count, 1);
    EXPECT_FLOAT_EQ(p->rotationKeys[0]->value, 1.57f);
    ASSERT_EQ(p->frameKeys.count, 1);
    EXPECT_FLOAT_EQ(p->frameKeys[0]->value, 0.75f);
    ASSERT_EQ(p->colorKeys.count, 1);
    EXPECT_EQ(p->colorKeys[0]->colour, 0x000000FFu);
    EXPECT_STREQ(a.objects[1]->name, "next");
}

// Builds the object by hand to place negative values exactly where lengths and counts are
// expected.
TEST(AnimFile, NegativeStringLengthsAndCountsReadAsNone) {
    std::vector<uint8_t> b;
    sdAnmPutInt(b, 1);
    for (int v : {1, 0, 0}) sdAnmPutInt(b, v);
    // A negative length has no characters after it. Were the reader to move by it, each later
    // field would be read from the wrong offset.
    sdAnmPutInt(b, -3);  // name: absent, 4 bytes
    sdAnmPutInt(b, 0);   // sprite
    sdAnmPutInt(b, 1);   // frame count
    sdAnmPutInt(b, -1);  // mask
    sdAnmPutString(b, "k");
    sdAnmPutInt(b, 0);
    sdAnmPutFloat(b, 50);
    sdAnmPutFloat(b, 20);
    sdAnmPutInt(b, 0);       // font
    sdAnmPutInt(b, -1);      // align x
    sdAnmPutInt(b, 1);       // align y
    sdAnmPutInt(b, -7);      // children
    // One count for each of the seven key tracks; they end the object, with no keys behind them.
    for (int i = 0; i < 7; ++i) sdAnmPutInt(b, -100);  // key counts
    C_Animation a("");
    a.LoadFromMemory(b.data(), (int64_t)b.size());
    ASSERT_EQ(a.objects.count, 1);
    const C_AnimationObject* o = a.objects[0];
    EXPECT_EQ(o->name, nullptr);
    EXPECT_EQ(o->maskFile, nullptr);
    // The text key lies behind two negative lengths, so reading "k" shows that the reader kept its
    // place. The alignment of -1 is an ordinary signed value and survives.
    EXPECT_STREQ(o->textKey, "k");
    EXPECT_EQ(o->textAlignX, -1);
    EXPECT_EQ(o->children.count, 0);
    EXPECT_EQ(o->positionKeys.count, 0);
}

// Every cut of a good file keeps only the top-level objects read whole.
TEST(AnimFile, ACutFileKeepsWholeObjectsOnly) {
    const std::vector<uint8_t> bytes = TwoLevelFile();
    size_t firstEnd = 0;
    {
        // Where the first object ends: the second one's size from the end.
        const std::vector<uint8_t> one = sdEncodeAnm({Leaf("next")});
        // A file starts with a 4-byte object count, which is not part of the object. Taking it off
        // leaves the size of "next", and the first object ends that far before the end.
        firstEnd = bytes.size() - (one.size() - 4);
    }
    // Runs from the empty input to the full length, both included.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        C_Animation a("");
        a.LoadFromMemory(bytes.data(), (int64_t)n);
        // One byte short of firstEnd gives 0 objects, firstEnd itself gives 1, and so does a file
        // lacking just its last byte. The count at the start says 2 throughout, so it cannot be
        // what decides.
        const int want = n == bytes.size() ? 2 : n >= firstEnd ? 1 : 0;
        ASSERT_EQ(a.objects.count, want) << "cut at " << n;
    }
}

TEST(AnimFile, HugeLengthsCountsAndDeepNestingAreRefused) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> b;
        sdAnmPutInt(b, 1);
        for (int v : {1, 0, 0}) sdAnmPutInt(b, v);
        // The largest int32 is positive, so the rule for negative lengths does not catch it; it
        // has to be compared with the bytes that are left.
        sdAnmPutInt(b, 0x7FFFFFFF);  // a name of 2 GB in a tiny file
        cases.push_back({"huge string", b});
    }
    {
        std::vector<uint8_t> b;
        sdAnmPutInt(b, 0x7FFFFFFF);  // objects the file cannot hold
        cases.push_back({"huge object count", b});
    }
    {
        // An object without keys ends with its seven key counts: the first
        // becomes one the file cannot hold.
        std::vector<uint8_t> b = sdEncodeAnm({SdAnmObject{}});
        const int32_t huge = 0x7FFFFFFF;
        // Seven counts of 4 bytes put the first one 28 bytes before the end. memcpy avoids writing
        // an int through a byte pointer.
        std::memcpy(&b[b.size() - 7 * 4], &huge, 4);
        cases.push_back({"huge key count", b});
    }
    {
        SdAnmObject deep = Leaf("leaf");
        // Each round wraps the tree in one more parent, giving 101 levels with the leaf.
        for (int i = 0; i < 100; ++i) {
            SdAnmObject up;
            up.name = "level";
            up.children.push_back(deep);
            deep = up;
        }
        cases.push_back({"nesting 100 deep", sdEncodeAnm({deep})});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C_Animation a("");
        a.LoadFromMemory(c.bytes.data(), (int64_t)c.bytes.size());
        // The top-level object goes as a whole, even where the damage sits deep inside it.
        EXPECT_EQ(a.objects.count, 0);
    }
    // 60 levels are fine.
    SdAnmObject deep = Leaf("leaf");
    // This makes 61 levels with the leaf, so the nesting limit must lie between here and the 101
    // refused above.
    for (int i = 0; i < 60; ++i) {
        SdAnmObject up;
        up.children.push_back(deep);
        deep = up;
    }
    const std::vector<uint8_t> ok = sdEncodeAnm({deep});
    C_Animation a("");
    a.LoadFromMemory(ok.data(), (int64_t)ok.size());
    EXPECT_EQ(a.objects.count, 1);
}

TEST(AnimFile, MissingFileAndStripResources) {
    // The platform is shared by the whole test process, so an earlier test may have started it
    // already.
    if (!platIsInited()) {
        ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    }
    C_Animation missing("data/comics/9.anm");
    missing.Load();
    EXPECT_EQ(missing.objects.count, 0);

    // A strip of 32 rows that the object's frameCount of 4 divides into images of 8 rows.
    SdPicture pic(8, 32, SdRgba{200, 100, 50, 255});
    const std::vector<uint8_t> tga = sdEncodeTga24(pic, true);
    ASSERT_TRUE(sdWriteFile("strip.tga", tga.data(), tga.size()));
    SdAnmObject o;
    o.sprite = "\\strip.tga";
    o.frameCount = 4;
    SdAnmObject one;
    one.sprite = "strip.tga";
    const std::vector<uint8_t> bytes = sdEncodeAnm({o, one});
    ASSERT_TRUE(sdWriteFile("c.anm", bytes.data(), bytes.size()));
    // Flushed after both files are written and before Load looks for them, so that the lookup
    // starts afresh.
    platResolverFlush();
    C_Animation a("c.anm");
    a.Load();
    ASSERT_EQ(a.objects.count, 2);
    // Load only builds the tree; the sprites need this separate call. The leading backslash was
    // dropped on reading, so both objects name the same file.
    a.LoadResources();
    ASSERT_NE(a.objects[0]->sprite, nullptr);
    EXPECT_EQ(a.objects[0]->sprite->imageCount, 4);
    EXPECT_EQ(a.objects[0]->sprite->height, 8);
}

}  // namespace
