// The player's progress: its profile keys without regard to case, saving
// around the campaign's last level, the purchase list, and the settlement
// of a replay chosen on the map.
#include <cstring>

#include "game/game_progress.h"
#include "tests/game/game_files_fixture.h"

namespace {

using gametest::GameFilesTest;
using gametest::ReadText;

// The order of the set-up matters: the base class prepares the files, then a player is made, and
// only then is the progress created and tied to that player. TearDown goes the other way, freeing
// the progress before the base class clears up.
class ProgressTest : public GameFilesTest {
protected:
    void SetUp() override {
        GameFilesTest::SetUp();
        MakePlayer("Ann");
        InitGameProgress();
        g_progress.SelectPlayer();
    }
    void TearDown() override {
        FreeGameProgress();
        GameFilesTest::TearDown();
    }

    // The search is case-sensitive, so a caller has to add up the spellings it wants counted.
    static int Occurrences(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(ProgressTest, LevelKeysMatchWithoutRegardToCaseWhenReadAndWritten) {
    struct Case {
        const char* writeKey;
        const char* writeSub;
        int32_t value;
        int32_t read;  // LEVEL05_SCORES read back
    };
    // The cases share one profile, and each writes over the value of the one before. 1048575,
    // which is 2^20 - 1, still reads back; one more, or the same size below zero, gives the
    // caller's default.
    const Case cases[] = {
        {"level05", "SCORES", 300, 300},
        {"LEVEL05", "scores", 400, 400},
        {"Level05", "Scores", 1048575, 1048575},
        {"LEVEL05", "SCORES", 1048576, 0},  // out of range: the default
        {"LEVEL05", "SCORES", -1048576, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.writeKey << "_" << c.writeSub << " = " << c.value);
        profileSetInt(c.writeKey, c.writeSub, c.value);
        EXPECT_EQ(ProgressReadLevelInt(5, "SCORES", 0), c.read);
        // The other case replaced the key instead of adding one.
        const std::string text = ReadText(profileIniPath());
        // The spellings used in the cases are summed. A total of 2 would mean that a write had
        // added a second key beside the old one.
        EXPECT_EQ(Occurrences(text, "LEVEL05_SCORES") + Occurrences(text, "level05_SCORES") +
                      Occurrences(text, "LEVEL05_scores") + Occurrences(text, "Level05_Scores"),
                  1)
            << text;
    }
}

TEST_F(ProgressTest, AdvancingPastTheLastLevelSavesOnlyTheLevel) {
    struct Case {
        int level, stageWin;
        int next, more;
        bool totalsSaved;
    };
    // The order counts: the first case stores 700 for level 39, and the check after the loop
    // relies on it.
    const Case cases[] = {
        {38, STAGE_GOAL, 39, 1, true},
        {39, STAGE_LOST, 40, 0, false},  // the level result code 4 is set for the new level
        {13, STAGE_EXPERT, 14, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameProgress& p = g_progress;
        p.level = c.level;
        p.stageWin = c.stageWin;
        // 700 can be told from the default of -1, which shows that a key was never written for
        // that level.
        p.scores = p.totalScores = 700;
        EXPECT_EQ(p.AdvanceLevel(), c.more != 0);
        EXPECT_EQ(p.level, c.next);
        EXPECT_EQ(p.stageWin, STAGE_LOST);
        EXPECT_EQ(ProfileInt("CUR", "LEVEL"), c.next);
        EXPECT_EQ(ProgressReadLevelInt(c.next, "SCORES", -1), c.totalsSaved ? 700 : -1);
        EXPECT_EQ(ProgressReadLevelInt(c.next, "ViewCommics", -1), c.totalsSaved ? 0 : -1);
    }
    // Level 39 won: no level left, and Save keeps to CUR_LEVEL.
    g_progress.level = 39;
    // The first case reached 39 with STAGE_LOST and still had a level to play; the same level with
    // an expert result has none.
    g_progress.stageWin = STAGE_EXPERT;
    profileSetInt("CUR", "LEVEL", 39);
    EXPECT_EQ(g_progress.HasMoreLevels(), 0);
    // A value that differs from the stored 700, so a write by Save would show.
    g_progress.scores = 999;
    g_progress.Save(1);
    EXPECT_EQ(ProgressReadLevelInt(39, "SCORES", -1), 700);  // as the first case left it
}

TEST_F(ProgressTest, PurchasesAreKeptByExactName) {
    struct Case {
        const char* name;
        bool added;
    };
    // Names differing in case are separate purchases, so the count goes 1, 2, 2, 3 and stays at 2
    // for the exact repeat.
    const Case cases[] = {{"fountain", true}, {"Fountain", true}, {"fountain", false}, {"bench", true}};
    int32_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseRecord r;
        // There is no length check here, so a name added to the cases must fit the record's array
        // with its terminating zero.
        std::strcpy(r.name, c.name);
        EXPECT_EQ(g_progress.AddPurchase(r), c.added);
        count += c.added ? 1 : 0;
        EXPECT_EQ(g_progress.purchases.count, count);
    }
    EXPECT_EQ(g_progress.IsPurchased(""), 1);
    EXPECT_EQ(g_progress.IsPurchased("FOUNTAIN"), 0);
    EXPECT_EQ(g_progress.IsPurchased("Fountain"), 1);
}

TEST_F(ProgressTest, AReplayIsSettledWhenTheRoadComesBack) {
    // Here before is the level's result ahead of the replay, result is what the replay left, and
    // from is the level to go back to. A result of 4 or 0 is replaced by the old one; a 2 stays.
    struct Case {
        const char* what;
        int replayed, before, result, from, hiddenGame;
        int stageAfter;          // the replayed level's stageWin afterwards
        // A payment goes to both totals: with from 9, levels 9 and 8 each rise from 100 to 130.
        int goldFrom, goldPrev;  // TOTAL_GOLD of the restored level and the one before
    };
    // Every level holds 100 gold; the replayed level's expert gold is 30.
    const Case cases[] = {
        {"a lost replay gets its old result back", 5, 1, 4, 9, 0, 1, 100, 100},
        {"a replay never finished gets it back too", 5, 2, 0, 9, 0, 2, 100, 100},
        {"a first expert result pays twice", 5, 1, 2, 9, 0, 2, 130, 130},
        {"an expert result already held pays nothing", 5, 2, 2, 9, 0, 2, 100, 100},
        {"another episode's level pays nothing", 12, 1, 2, 14, 0, 2, 100, 100},
        {"a hidden-picture replay pays nothing", 5, 1, 2, 9, 3, 2, 100, 100},
        {"level 1 restored: only its own total", 1, 1, 2, 1, 0, 2, 130, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores all totals, since an earlier case may have paid into some of them.
        for (int l = 0; l <= 20; ++l) ProgressWriteLevelInt(l, "TOTAL_GOLD", 100);
        ProgressWriteLevelInt(c.replayed, "stageWin", c.result);
        // These four profile entries are the whole record of a pending replay; SettleReplay takes
        // its input from them.
        profileSetInt("ToPlayAgain", "Lvl", c.replayed);
        profileSetInt("StageToPlayAgain", "Lvl", c.before);
        profileSetInt("FromToPlayAgain", "lvl", c.from);
        profileSetInt("HPGamePlayAgain", "number", c.hiddenGame);
        // The progress stands at the replayed level when the settlement starts and has to end at
        // from.
        g_progress.level = c.replayed;
        g_progress.paymentGold = 30;
        g_progress.SettleReplay();
        EXPECT_EQ(g_progress.level, c.from);
        EXPECT_EQ(ProfileInt("CUR", "LEVEL"), c.from);
        EXPECT_EQ(ProgressReadLevelInt(c.replayed, "stageWin", -1), c.stageAfter);
        EXPECT_EQ(ProgressReadLevelInt(c.from, "TOTAL_GOLD", -1), c.goldFrom);
        // With from 1 the level before would be 0, which has no payment coming; its total is
        // checked below in every case.
        if (c.from > 1) {
            EXPECT_EQ(ProgressReadLevelInt(c.from - 1, "TOTAL_GOLD", -1), c.goldPrev);
        }
        EXPECT_EQ(ProgressReadLevelInt(0, "TOTAL_GOLD", -1), 100);
        // All four entries must be cleared, or the next call would settle the same replay again.
        EXPECT_EQ(ProfileInt("ToPlayAgain", "Lvl"), 0);
        EXPECT_EQ(ProfileInt("StageToPlayAgain", "Lvl"), 0);
        EXPECT_EQ(ProfileInt("FromToPlayAgain", "lvl"), 0);
        EXPECT_EQ(ProfileInt("HPGamePlayAgain", "number"), 0);
    }
    // Nothing pending: nothing changes.
    g_progress.level = 7;
    g_progress.SettleReplay();
    EXPECT_EQ(g_progress.level, 7);
}

}  // namespace
