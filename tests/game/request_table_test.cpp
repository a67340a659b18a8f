// The request table: loading, look-ups, the level gate and the counts.
#include <gtest/gtest.h>

#include <string>

#include "game/level/request_table.h"
#include "tests/game/object_fixture.h"

using namespace objtest;

namespace {

// Writes one small request file with five records and drives CRequestTable through it, so nearly
// every expected value below can be traced back to SetUp. The records are chosen to clash: 0 and 3
// differ only in the case of their names, 1 has six sprites where 0 has three, and 4 is the
// request treated specially. Each test builds its own table, because enabling, blocking and
// counting change the records in place. Counts move in two stages: pending ones are collected
// first and become visible only when published.
class RequestTableTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The pictures have to exist before a table loads, since the tests compare loaded sprites
        // with null.
        for (const char* p : {"pics/a.tga", "pics/b.tga", "pics/c.tga", "pics/anim.tga"})
            WritePicture(p, 2, 2, SdRgba{200, 100, 50, 255});
        // Banana jumps from sprite02 to sprite04 on purpose, and Hungry gets sub-type 7 so that a
        // fixed answer of 1 can be told from the file's value.
        WriteText("req.ini", RequestSection(0, "Banana", 20, 1,
                                    "NumberUse=3\r\nSpriteAnim=pics/anim.tga\r\nsprite00=pics/a.tga\r\n"
                                    "sprite01=pics/b.tga\r\nsprite02=pics/c.tga\r\nsprite04=pics/a.tga\r\n") +
                                 RequestSection(1, "water", 6, 2,
                                        "sprite00=pics/b.tga\r\nsprite01=pics/b.tga\r\nsprite02=pics/b.tga\r\n"
                                        "sprite03=pics/b.tga\r\nsprite04=pics/b.tga\r\nsprite05=pics/b.tga\r\n") +
                                 RequestSection(2, "shower", 1, 3) + RequestSection(3, "banana", 21, 1) +
                                 RequestSection(4, "Hungry", 2, 7));
    }
};

}  // namespace

TEST_F(RequestTableTest, WhereTheFileEnds) {
    struct Case {
        const char* what;
        std::string text;
        int count;
    } cases[] = {
        {"eight records", [] {
             std::string t;
             // Types run from 1 to 8, so type and record index differ in each record.
             for (int i = 0; i < 8; ++i) t += RequestSection(i, "r" + std::to_string(i), i + 1, 1);
             return t;
         }(), 8},
        {"an empty name ends it", RequestSection(0, "a", 1, 1) + RequestSection(1, "b", 2, 1) + RequestSection(2, "c", 3, 1) +
                                      RequestSection(3, "", 4, 1) + RequestSection(4, "e", 5, 1), 3},
        {"a gap ends it", RequestSection(0, "a", 1, 1) + RequestSection(2, "c", 3, 1), 1},
        {"no file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases write different text to the same list.ini, so ini data held from the case
        // before must go first.
        iniFreeAll();
        if (!c.text.empty()) WriteText("list.ini", c.text);
        // An empty text is never written to disk; the table is then given a name for which this
        // test makes no file.
        CRequestTable t(c.text.empty() ? "missing.ini" : "list.ini");
        EXPECT_EQ(t.Count(), c.count);
        t.Load("req.ini");  // loading again starts from an empty table
        EXPECT_EQ(t.Count(), 5);
    }
}

TEST_F(RequestTableTest, RecordsAsRead) {
    iniFreeAll();
    // 70 characters are more than the name field takes; the first 51 remain and the rest is cut
    // without failing the load.
    const std::string longName(70, 'n');
    WriteText("long.ini", RequestSection(0, longName, 5, 1));
    CRequestTable cut("long.ini");
    ASSERT_EQ(cut.Count(), 1);
    EXPECT_EQ(std::string(cut.records[0].name), longName.substr(0, 51));

    CRequestTable t("req.ini");
    ASSERT_EQ(t.Count(), 5);
    const RequestRecord& banana = t.records[0];
    EXPECT_EQ(banana.NumberUse, 3);
    EXPECT_EQ(t.records[1].NumberUse, 0);  // a missing key reads 0
    // A record that was never loaded holds -1, which keeps it apart from a loaded one whose key
    // was missing.
    EXPECT_EQ(RequestRecord().NumberUse, -1);
    EXPECT_NE(banana.SpriteAnim, nullptr);
    // The sprite list ends at the first empty name: sprite04 is not read.
    EXPECT_NE(banana.sprites[2], nullptr);
    EXPECT_EQ(banana.sprites[3], nullptr);
    EXPECT_EQ(banana.sprites[4], nullptr);
    // The sum is enough here as long as no field goes negative; a fresh load leaves both counts
    // and both flags at 0.
    EXPECT_EQ(banana.pending + banana.published + banana.enabled + banana.blocked, 0);
    // A record with three sprites has none at 5, whatever the one before had.
    EXPECT_NE(t.GetSpriteByName("water", 5), nullptr);
    EXPECT_EQ(t.GetSpriteByName("Banana", 5), nullptr);
}

TEST_F(RequestTableTest, LookUps) {
    CRequestTable t("req.ini");
    // Names match without regard to case, the first record first; sprites
    // by name need the exact name.
    EXPECT_EQ(t.IndexOfName("BANANA"), 0);
    // 20 and not 21 shows that record 0 wins over record 3, whose name is the same apart from
    // case.
    EXPECT_EQ(t.GetTypeByName("banana"), 20);
    EXPECT_EQ(t.GetSubTypeByName("SHOWER"), 3);
    // No record is spelled BANANA, so this exact look-up fails although IndexOfName finds the same
    // word.
    EXPECT_EQ(t.GetSpriteByName("BANANA", 0), nullptr);
    EXPECT_EQ(t.GetSpriteByName("Banana", 0), t.records[0].sprites[0]);
    EXPECT_EQ(t.GetSpriteByName("banana", 0), nullptr);  // record 3 has none
    // The animation look-up ignores case, unlike the one for numbered sprites.
    EXPECT_EQ(t.GetSpriteAnimByName("BaNaNa"), t.records[0].SpriteAnim);
    EXPECT_EQ(t.GetFirstSpriteByType(6), t.records[1].sprites[0]);
    // The second banana is hidden from look-ups that ignore case, but its own type still reaches
    // it.
    EXPECT_EQ(std::string(t.GetNameByType(21)), "banana");
    EXPECT_EQ(t.IndexOfType(1), 2);
    EXPECT_EQ(t.GetNumberUseByName("banana"), 3);
    EXPECT_EQ(t.GetNumberUseByType(20), 3);

    // Not found.
    EXPECT_EQ(t.IndexOfName("pear"), -1);
    EXPECT_EQ(t.IndexOfName(nullptr), -1);
    EXPECT_EQ(t.IndexOfType(99), -1);
    EXPECT_EQ(t.GetTypeByName("pear"), -1);
    EXPECT_EQ(t.GetSubTypeByName("pear"), -1);
    EXPECT_EQ(t.GetSubTypeByType(99), -1);
    EXPECT_EQ(t.GetNameByType(99), nullptr);
    EXPECT_EQ(t.GetSpriteByName("pear", 0), nullptr);
    EXPECT_EQ(t.GetFirstSpriteByType(99), nullptr);
    EXPECT_EQ(t.GetSpriteAnimByName("pear"), nullptr);
    // Unknown names give 0 for amounts, while types, sub-types and indexes give -1, so a caller
    // can add amounts without testing them.
    EXPECT_EQ(t.GetNumberUseByName("pear"), 0);
    EXPECT_EQ(t.GetNumberUseByType(99), 0);
    EXPECT_EQ(t.GetNeededByName("pear"), 0);
    EXPECT_FALSE(t.IsUsable(99));
    // Indexes below and beyond the sprite list must give null even though the name itself is
    // found.
    for (int i : {-1, 10, 1000}) EXPECT_EQ(t.GetSpriteByName("Banana", i), nullptr) << i;
    // These four calls return nothing to compare; the check is that an unknown name or type passes
    // through them without harm.
    t.EnableByName("pear");
    t.BlockByName("pear");
    t.AddPendingByType(99);
    t.DecNeededByType(99);

    // Hungry is a class-1 request and always usable, record or not.
    EXPECT_EQ(t.GetSubTypeByType(2), 1);
    // No call enabled Hungry on this table, so the answer cannot come from its flag.
    EXPECT_TRUE(t.IsUsable(2));
    CRequestTable empty;
    EXPECT_EQ(empty.GetSubTypeByType(2), 1);
    EXPECT_TRUE(empty.IsUsable(2));
}

TEST_F(RequestTableTest, UsableMeansEnabledAndNotBlocked) {
    CRequestTable t("req.ini");
    EXPECT_FALSE(t.IsUsable(6));
    t.EnableByType(6);
    EXPECT_TRUE(t.IsUsable(6));
    // Blocking does not clear the enabled flag, it only outweighs it, which is why unblocking
    // below is enough to make the request usable again.
    t.BlockByName("WATER");
    EXPECT_FALSE(t.IsUsable(6));
    t.UnblockByName("water");
    EXPECT_TRUE(t.IsUsable(6));
}

TEST_F(RequestTableTest, LevelGate) {
    // Names are separated by blanks, and level03 has one before and one after its only name, so
    // empty pieces at either end must be skipped too.
    WriteText("balance.ini",
              "[EnabledRequest]\r\nlevel01=Banana water  shower\r\nlevel02=pear\r\nlevel03= water \r\n"
              "level04=\r\nlevel05=banana\r\n");
    struct Case {
        int level;
        std::vector<int> enabled;  // record indices
    } cases[] = {
        {1, {0, 1, 2}},  // two blanks: the empty piece between them names nothing
        {2, {}},         // no such record
        {3, {1}},
        {4, {}},
        {5, {0}},        // the first matching record only
        {6, {}},         // no key
    };
    CRequestTable t("req.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Without this, levels 2, 4 and 6 would pass even if the gate did nothing, because the
        // flags would still be off.
        for (RequestRecord& r : t.records) r.enabled = 1;  // the gate clears what was on
        t.ApplyLevelGate("balance.ini", c.level);
        std::vector<int> enabled;
        for (int i = 0; i < t.Count(); ++i)
            if (t.records[i].enabled) enabled.push_back(i);
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST_F(RequestTableTest, CountingCycle) {
    CRequestTable t("req.ini");
    EXPECT_FALSE(t.PublishCounts());  // equal counts: nothing changes
    t.AddPendingByType(20);
    t.AddPendingByType(20);
    t.AddPendingByType(6);
    // The two requests just added are only pending; the needed count stays at its last published
    // value.
    EXPECT_EQ(t.GetNeededByType(20), 0);
    EXPECT_TRUE(t.PublishCounts());
    EXPECT_EQ(t.GetNeededByType(20), 2);
    EXPECT_EQ(t.GetNeededByName("WATER"), 1);
    // The second argument is added to the needed count and the sum must be above 0: water has 1,
    // so 1 + 0 is needed and 1 - 1 is not, while the unknown pear has 0 + 1.
    EXPECT_TRUE(t.IsNeeded("water", 0));
    EXPECT_FALSE(t.IsNeeded("water", -1));
    EXPECT_TRUE(t.IsNeeded("pear", 1));
    EXPECT_FALSE(t.PublishCounts());  // pending is kept until the next reset
    // This lowers the published count from 2 to 1 and is visible at once, without another publish.
    t.DecNeededByType(20);
    EXPECT_EQ(t.GetNeededByType(20), 1);
    t.ResetMarks();
    EXPECT_EQ(t.records[0].pending, 0);
    // Pending is now 0 while type 20 still shows 1 and type 6 shows 1, so there is a difference to
    // publish and both drop to 0.
    EXPECT_TRUE(t.PublishCounts());
    EXPECT_EQ(t.GetNeededByType(20), 0);
    EXPECT_EQ(t.GetNeededByType(6), 0);
}
