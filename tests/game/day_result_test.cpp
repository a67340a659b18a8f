// The end of a day: the result against the goals on fixture profiles, the
// saving per result and with a replay pending, the high-score merge from a
// narrow default file, the early end when every animal is home, and a day
// that ends once whatever is typed or timed out during its darkening.
#include <string>

#include "engine/app/input.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/str.h"
#include "game/objects/animal.h"
#include "game/progress/high_scores.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace leveltest;

class DayResultTest : public LevelTest {
protected:
    static int32_t Key(int level, const char* sub, int32_t def = -7) { return ProgressReadLevelInt(level, sub, def); }


    static std::string ScoreName(int row) {
        char16_t w[HIGH_SCORE_NAME];
        char key[16], out[HIGH_SCORE_NAME];
        std::snprintf(key, sizeof(key), "name_%d", row);
        profileScoresGetWString("default", key, w, HIGH_SCORE_NAME);
        strToNarrow(w, out, sizeof(out));
        return out;
    }
    static int32_t ScoreOf(int row) {
        char key[16];
        std::snprintf(key, sizeof(key), "scores_%d", row);
        return profileScoresGetInt("default", key, nullptr);
    }
};

TEST_F(DayResultTest, TheDaysCashMeetsTheGoalsAndCarriesThePreviousTotals) {
    struct Case {
        int level, cash, defeat;
        int scores, gold, silver, stageWin;
    };
    // Goal 1000, expert 1500.  Level 2 carries level 1's totals; 14 and 27
    // start their coins afresh; level 1 counts its cash alone and keeps the
    // coins it has.
    const Case cases[] = {
        {1, 1200, 0, 1200, 3, 4, STAGE_GOAL},      {2, 999, 0, 2999, 7, 9, STAGE_LOST},
        {2, 1000, 0, 3000, 7, 9, STAGE_GOAL},      {2, 1499, 0, 3499, 7, 9, STAGE_GOAL},
        {2, 1500, 0, 3500, 7, 9, STAGE_EXPERT},    {14, 1500, 0, 6500, 0, 0, STAGE_EXPERT},
        {27, 9000, 1, 17000, 0, 0, STAGE_LOST},    {2, 5000, 1, 7000, 7, 9, STAGE_LOST},
    };
    ProgressWriteLevelInt(1, "SCORES", 2000);
    ProgressWriteLevelInt(1, "TOTAL_SCORES", 2000);
    ProgressWriteLevelInt(1, "TOTAL_GOLD", 7);
    ProgressWriteLevelInt(1, "TOTAL_SILVER", 9);
    for (int prev : {13, 26}) {
        ProgressWriteLevelInt(prev, "SCORES", prev == 13 ? 5000 : 8000);
        ProgressWriteLevelInt(prev, "TOTAL_SCORES", prev == 13 ? 5000 : 8000);
        ProgressWriteLevelInt(prev, "TOTAL_GOLD", 40);
        ProgressWriteLevelInt(prev, "TOTAL_SILVER", 50);
    }
    NewGame();
    const std::string before = ReadText(profileIniPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " cash " << c.cash << " defeat " << c.defeat);
        g_progress.level = c.level;
        g_progress.cash = c.cash;
        g_progress.totalGold = 3;
        g_progress.totalSilver = 4;
        game->goal = 1000;
        game->expertGoal = 1500;
        game->defeat = c.defeat;
        game->dayResultDone = 0;
        game->ComputeDayResult();
        EXPECT_EQ(g_progress.scores, c.scores);
        EXPECT_EQ(g_progress.totalScores, c.scores);
        EXPECT_EQ(g_progress.totalGold, c.gold);
        EXPECT_EQ(g_progress.totalSilver, c.silver);
        EXPECT_EQ(g_progress.stageWin, c.stageWin);
        EXPECT_EQ(game->fadeState, FADE_DARKEN);
        EXPECT_EQ(game->fadeValue, 1);
        EXPECT_EQ(game->outroPending, 1);
    }
    EXPECT_EQ(ReadText(profileIniPath()), before) << "the result is written only when it is shown";
}

TEST_F(DayResultTest, SavingPaysTheResultOrKeepsOnlyTheResultOfAReplay) {
    struct Case {
        int level, stageWin, replay;
        int gold, silver;  // the totals written
        bool totalsWritten;
    };
    // Payments: 30 gold for the expert result, 20 silver for any win.
    const Case cases[] = {
        {5, STAGE_EXPERT, 0, 130, 70, true}, {5, STAGE_GOAL, 0, 100, 70, true}, {5, STAGE_LOST, 0, 100, 50, true},
        {5, STAGE_EXPERT, 3, -7, -7, false}, {39, STAGE_EXPERT, 0, 130, 70, true},
    };
    NewGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " result " << c.stageWin << " replay " << c.replay);
        WriteText(profileIniPath(), "");
        g_currentPlayer[0] = 0;
        profileSelectPlayer("Ann");
        profileSetInt("ToPlayAgain", "Lvl", c.replay);
        GameProgress& p = g_progress;
        p.level = c.level;
        p.stageWin = c.stageWin;
        p.scores = p.totalScores = 4000;
        p.totalGold = 100;
        p.totalSilver = 50;
        p.paymentGold = 30;
        p.paymentSilver = 20;
        game->SaveLevelResult();
        EXPECT_EQ(Key(c.level, "stageWin"), c.stageWin);
        int32_t cur = 0;
        profileGetInt("CUR", "LEVEL", &cur, -100, 100, 0);
        EXPECT_EQ(cur, c.level);
        EXPECT_EQ(Key(c.level, "TOTAL_GOLD"), c.gold);
        EXPECT_EQ(Key(c.level, "TOTAL_SILVER"), c.silver);
        EXPECT_EQ(Key(c.level, "SCORES"), c.totalsWritten ? 4000 : -7);
        // After the campaign's last win Save keeps to CUR_LEVEL: no comic
        // mark and no purchases, the totals come from the result itself.
        EXPECT_EQ(Key(c.level, "ViewCommics"), c.totalsWritten && c.level != 39 ? 0 : -7);
    }
}

TEST_F(DayResultTest, HighScoresMergeByNamePrefixAndKeepTheBestRows) {
    struct Case {
        const char* what;
        const char* player;
        int32_t score;
        const char* stored;  // scores.ini [default] before, narrow
        std::vector<std::pair<std::string, int32_t>> rows;
        int32_t row9;  // written only when ten rows are left
    };
    // The default rows are Anna 400 and Bob 300 (and eight empty ones); an
    // empty name is the beginning of every name, so of the empty rows only
    // the last one stays.
    const Case cases[] = {
        {"Ann swallows the default Anna", "Ann", 500, "[default]\r\nscores_9=1\r\n",
         {{"Ann", 500}, {"Bob", 300}, {"", 1}}, 1},
        {"Anna is not Ann", "Anna", 500, "[default]\r\nname_1=Ann\r\nscores_1=450\r\n",
         {{"Anna", 500}, {"Ann", 450}, {"Bob", 300}, {"", 0}}, 0},
        {"a tie keeps the stored row", "Ann", 900, "[default]\r\nname_1=Annie\r\nscores_1=900\r\n",
         {{"Annie", 900}, {"Bob", 300}, {"", 0}}, 0},
        {"a better stored Anna takes Ann's place", "Ann", 500, "[default]\r\nname_1=Anna\r\nscores_1=900\r\n",
         {{"Anna", 900}, {"Bob", 300}, {"", 0}}, 0},
    };
    WriteText("data/menu/scores.ini", "[dflt_scores]\r\nname_1=Anna\r\nscores_1=400\r\nname_2=Bob\r\nscores_2=300\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(profileScoresPath(), c.stored);
        HighScoresUpdate(c.player, c.score);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(ScoreName((int)i + 1), c.rows[i].first) << "row " << i + 1;
            EXPECT_EQ(ScoreOf((int)i + 1), c.rows[i].second) << "row " << i + 1;
        }
        EXPECT_EQ(ScoreOf(9), c.row9) << "rows past the merged ones keep what they held";
        const std::string bytes = ReadText(profileScoresPath());
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ((uint8_t)bytes[0], 0xFF);
        EXPECT_EQ((uint8_t)bytes[1], 0xFE);  // the names made the file UTF-16
    }
}

TEST_F(DayResultTest, HighScoresMergeOrdersByFallingScore) {
    CDynArray<sHighScore> rows;
    const std::pair<const char16_t*, int32_t> in[] = {{u"b", 10}, {u"c", 30}, {u"d", 20}, {u"e", 30}};
    for (const auto& r : in) {
        sHighScore h{};
        strCopyW(h.name, r.first, HIGH_SCORE_NAME);
        h.score = r.second;
        rows.PushBackDoubling(h);
    }
    HighScoresMerge(rows);
    std::u16string order;
    for (const sHighScore& r : rows) order += r.name;
    EXPECT_EQ(order, u"cedb");  // the exchange sort puts the later 30 second
}

TEST_F(DayResultTest, TheDayEndsEarlyOnlyWhenEveryAnimalIsHomeWithNothingLeft) {
    struct Case {
        const char* what;
        int requestsLeft, atHome, queued, dayOver, withAnimal;
        int canEnd;
    };
    const Case cases[] = {
        {"home, nothing left", 0, 1, 0, 0, 1, 1}, {"requests left", 2, 1, 0, 0, 1, 0},
        {"out of the house", 0, 0, 0, 0, 1, 0},   {"an event queued", 0, 1, 1, 0, 1, 0},
        {"day over", 0, 1, 0, 1, 1, 0},           {"no animal at all", 0, 1, 0, 0, 0, 0},
    };
    WriteSmallPark();
    SetLevel(1);
    NewGame();
    LoadLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAnimal* a = nullptr;
        if (c.withAnimal) {
            a = new CAnimal("none.ini", game->objects, game, "Animal00", 0, 0, 0);
            game->objects = a;
            a->requestsLeft = c.requestsLeft;
            a->placeKind = c.atHome ? (int)ObjectKind::House : (int)ObjectKind::Cage;
        }
        if (c.queued) game->events.PushBack(GameEventRecord{7, nullptr, 0});
        game->dayOver = c.dayOver;
        game->allHome = 0;
        EXPECT_EQ(game->CanEndDay(), c.canEnd);
        EXPECT_EQ(game->allHome, c.canEnd);
        EXPECT_EQ(game->busy, 0);
        game->events.Resize(0);
        game->dayOver = 0;
        if (a) {
            game->objects = a->next;
            game->objects->prev = nullptr;
            a->next = nullptr;
            delete a;
        }
    }
}

TEST_F(DayResultTest, ADayEndsOnceWhateverComesDuringItsDarkening) {
    RunSmallParkDay(100, 200, 1000);
    TypeWord(game, "hopscarve");
    for (int i = 0; i < 10 && !game->dayResultDone; ++i) Step();
    ASSERT_EQ(game->dayResultDone, 1);
    EXPECT_EQ(g_progress.stageWin, STAGE_GOAL);
    EXPECT_EQ(g_progress.cash, 100);
    // In the darkening: the defeat word, the win word again and an overdue
    // clock end nothing; once the closing banner runs, cash counts again.
    TypeWord(game, "plumbvex");
    EXPECT_EQ(game->dayOver, 0);
    EXPECT_EQ(game->defeat, 0);
    for (int i = 0; i < 100 && game->outroPending; ++i) Step();
    ASSERT_EQ(game->outroPending, 0);
    ASSERT_EQ(game->Notify((int)GameEvent::AddCash, nullptr, 50), 1);
    game->elapsedSeconds = 5000;
    TypeWord(game, "hopscarvy");
    int resultSteps = -1;
    for (int i = 0; i < 400 && !game->resultShown; ++i) {
        Step();
        EXPECT_NE(game->banner.kind, BANNER_TIME_IS_OUT);
        EXPECT_EQ(game->dayOver, 0);
        resultSteps = i;
    }
    ASSERT_EQ(game->resultShown, 1);
    EXPECT_GT(resultSteps, 60);
    EXPECT_EQ(g_progress.stageWin, STAGE_GOAL);
    EXPECT_EQ(g_progress.cash, 350);  // 100, then 50, then the expert goal's 200
    EXPECT_EQ(Key(1, "stageWin"), STAGE_GOAL);
    EXPECT_EQ(game->dayPhase, DAY_RESULT);
    EXPECT_EQ(game->banner.state, BANNER_IDLE);
    EXPECT_EQ(game->dimState, 1);
    EXPECT_FALSE(IsChildEnabled(game, "escape"));
    // Played again, the day has an end of its own.
    game->AbortLevel();
    LoadLevel();
    game->dayLength = 1000;
    StartDay();
    RunToDay();
    EXPECT_EQ(game->dayResultDone, 0);
    TypeWord(game, "plumbvex");
    Step();
    EXPECT_EQ(game->dayResultDone, 1);
    EXPECT_EQ(g_progress.stageWin, STAGE_LOST);
}

}  // namespace
