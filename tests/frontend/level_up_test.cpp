// The level result screen: the count at the screen's times, the stamps and
// coins revealed while drawing, the buttons and focus per result, restart
// then cancel, a lost day's restart, continue, the main-menu button, and a
// screen deleted before it was ever shown.
#include <string>

#include "frontend/level_up_butterflies.h"
#include "frontend/level_up_screen.h"
#include "frontend/main_menu.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

constexpr int kGoal = 1000, kExpert = 2000, kBefore = 5000;  // the total before the day

class LevelUp : public FrontTest {
protected:
    CGame* game = nullptr;  // outside the tree unless a test adds it

    void SetUp() override {
        FrontTest::SetUp();
        sndInit(0);  // the count's tick plays on the virtual device
        sndLoadScript("data/snd/sound.ini");
        MakePlayer("Ann");
        g_progress.Reset();
        EmptyController();
        game = new CGame();
    }
    void TearDown() override {
        delete ctl;
        ctl = nullptr;
        delete game;  // null when the screen's main-menu button took it
        sndUnloadScript("data/snd/sound.ini");
        sndDone();
        FrontTest::TearDown();
    }
    // Set up with the day's cash and result, shown, and slid in: the count
    // starts at time 0.
    UIMenuLevelUp* Show(int earned, int result) {
        auto* s = new UIMenuLevelUp();
        s->Setup(earned, kBefore + earned, 7, 3, kGoal, kExpert, result);
        ctl->AddChild(s);
        Step(44);
        EXPECT_EQ(s->state, UIMenuLevelUp::STATE_COUNT);
        EXPECT_EQ(s->timerMs, 0);
        return s;
    }
    static std::u16string Text(UIWnd* s, const char* child) { return s->FindChild(child)->text; }
    static std::u16string Num(int v) {
        const std::string n = std::to_string(v);
        return std::u16string(n.begin(), n.end());
    }
};

// The count: earned climbs to the goal by 500 ms, beyond it between 1.0
// and 1.5 s when the day reached the goal, the total between 2.5 and 3 s;
// the tick plays only while a phase runs.
TEST_F(LevelUp, CountsAtTheScreensTimes) {
    struct Case {
        const char* name;
        int earned, result;
    } cases[] = {{"lost, E < G", 600, 4}, {"G <= E < X", 1500, 1}, {"E >= X", 2400, 2}};
    struct Row {
        int t;
        int earned[3];  // per case
        int total[3];   // minus the total before the day
        bool ticking[3];
    } rows[] = {
        {250, {300, 500, 500}, {0, 0, 0}, {true, true, true}},
        {500, {600, 1000, 1000}, {0, 0, 0}, {true, true, true}},
        {750, {600, 1000, 1000}, {0, 0, 0}, {false, false, false}},
        {1250, {600, 1250, 1700}, {0, 0, 0}, {false, true, true}},
        {1500, {600, 1500, 2400}, {0, 0, 0}, {false, true, true}},
        {2000, {600, 1500, 2400}, {0, 0, 0}, {false, false, false}},
        {2750, {600, 1500, 2400}, {300, 750, 1200}, {true, true, true}},
        {3000, {600, 1500, 2400}, {600, 1500, 2400}, {true, true, true}},
        {3200, {600, 1500, 2400}, {600, 1500, 2400}, {false, false, false}},
    };
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(cases[c].name);
        UIMenuLevelUp* s = Show(cases[c].earned, cases[c].result);
        EXPECT_EQ(Text(s, "earned_val"), u"0");
        EXPECT_EQ(Text(s, "t_earned_val"), Num(kBefore));
        EXPECT_EQ(Text(s, "goal_var"), Num(kGoal));
        EXPECT_EQ(Text(s, "expert_var"), Num(kExpert));
        for (const Row& r : rows) {
            SCOPED_TRACE(r.t);
            StepMs(r.t - s->timerMs);
            ASSERT_EQ(s->timerMs, r.t);
            EXPECT_EQ(Text(s, "earned_val"), Num(r.earned[c]));
            EXPECT_EQ(Text(s, "t_earned_val"), Num(kBefore + r.total[c]));
            EXPECT_EQ(sndIsPlaying(s->countSound) != 0, r.ticking[c]);
        }
        ctl->RemoveChild(s);
    }
}

// Stamps land inside Draw: the goal's at 750 ms reveals the silver coin,
// the expert's at 1750 ms the gold one, the star's sound from 2000 ms; an
// update alone reveals nothing.
TEST_F(LevelUp, StampsAndCoinsAreRevealedByDrawing) {
    UIMenuLevelUp* s = Show(2400, 2);
    auto shown = [&](const char* child) { return IsChildEnabled(s, child) != 0; };
    struct Row {
        int t;
        bool silver, gold, star;
    } rows[] = {{750, false, false, false}, {775, true, false, false}, {1750, true, false, false},
                {1775, true, true, false}, {2000, true, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t);
        while (s->timerMs < r.t) ctl->Update(25);  // no drawing yet
        EXPECT_EQ(shown("silvcoin_spr"), s->goalStampSoundDone != 0);
        ctl->Draw();
        EXPECT_EQ(shown("silvcoin_spr"), r.silver);
        EXPECT_EQ(shown("silver_val"), r.silver);
        EXPECT_EQ(shown("goldcoin_spr"), r.gold);
        EXPECT_EQ(shown("gold_val"), r.gold);
        EXPECT_EQ(s->expertSoundDone != 0, r.star);
    }
    EXPECT_EQ(Text(s, "silver_val"), u"3");
    EXPECT_EQ(Text(s, "gold_val"), u"7");
    EXPECT_FALSE(shown("goalpaw_spr"));  // the stamps draw from hidden widgets
    EXPECT_FALSE(shown("expertpaw_spr"));
}

// A won day offers continue and restart (at the main menu's place), a lost
// one the main menu and restart (at continue's place); Enter acts on the
// focused button; butterflies rise only on a won day.
TEST_F(LevelUp, ButtonsFocusAndButterfliesPerResult) {
    struct Case {
        int result;
        const char* focus;
        const char* hidden;
        const char* restartAt;
        bool butterflies, star;
    } cases[] = {{1, "lum_continue", "lum_menu", "lum_menu", true, false},
                 {2, "lum_continue", "lum_menu", "lum_menu", true, true},
                 {4, "lum_restart", "lum_continue", "lum_continue", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        auto* s = new UIMenuLevelUp();
        UIWnd* place = s->FindChild(c.restartAt);
        const int px = place->x, py = place->y;
        s->Setup(1500, 6500, 7, 3, kGoal, kExpert, c.result);
        ctl->AddChild(s);
        EXPECT_STREQ(s->Focused()->name, c.focus);
        EXPECT_FALSE(IsChildEnabled(s, c.hidden));
        EXPECT_EQ(s->FindChild("lum_restart")->x, px);
        EXPECT_EQ(s->FindChild("lum_restart")->y, py + 600);  // below the scene until it slides up
        EXPECT_EQ(s->butterflies != nullptr, c.butterflies);
        if (s->butterflies) {
            EXPECT_EQ(s->butterflies->items.count, LEVELUP_BUTTERFLIES);
        }
        EXPECT_EQ(s->FindChild("expert_star") != nullptr, c.star);
        EXPECT_NE(s->FindChild(c.result == 4 ? "youlose_spr" : "levelup_spr"), nullptr);
        EXPECT_NE(s->FindChild(c.result == 4 ? "hero_lose" : "hero_win"), nullptr);
        Step(44);
        EXPECT_EQ(s->FindChild("lum_restart")->y, py);
        ctl->RemoveChild(s);
    }
}

// Restart on a won day asks first; cancelling dims the screen back in with
// the count over and every stamp of the result landed.
TEST_F(LevelUp, RestartThenCancelComesBackWithTheFinalFigures) {
    static int aborted = 0;
    aborted = 0;
    g_frontGameHooks.abortLevel = [] { ++aborted; };
    UIMenuLevelUp* s = Show(2400, 2);
    StepMs(300);
    Key(39);  // nothing for the screen itself
    ClickChild(s, "lum_restart");
    EXPECT_EQ(s->state, UIMenuLevelUp::STATE_DIM_OUT);
    EXPECT_EQ(TopName(), "MENU_LVLRSTRT");
    EXPECT_FALSE(sndIsPlaying(s->countSound));
    Step(4);
    EXPECT_EQ(s->colour.a, 0);  // invisible within 100 ms
    EXPECT_EQ(s->state, UIMenuLevelUp::STATE_DIM_OUT);
    Step(20);
    Key(27);  // the confirmation's cancel
    EXPECT_EQ(s->state, UIMenuLevelUp::STATE_DIM_IN);
    Step(4);
    EXPECT_EQ(s->state, UIMenuLevelUp::STATE_COUNT);
    EXPECT_EQ(s->colour.a, 255);
    EXPECT_EQ(Text(s, "earned_val"), u"2400");
    EXPECT_EQ(Text(s, "t_earned_val"), u"7400");
    EXPECT_TRUE(IsChildEnabled(s, "silvcoin_spr"));
    EXPECT_TRUE(IsChildEnabled(s, "goldcoin_spr"));
    EXPECT_TRUE(s->expertSoundDone);
    Step(21);
    EXPECT_EQ(ctl->FindChild("MENU_LVLRSTRT"), nullptr);
    EXPECT_EQ(aborted, 0);
    EXPECT_EQ(Top(), s);
}

// A lost day restarts at once: the screen is removed from inside its own
// button's handler and the level reloads.
TEST_F(LevelUp, LostDayRestartsAtOnceFromItsOwnHandler) {
    static int aborted = 0;
    aborted = 0;
    g_frontGameHooks.abortLevel = [] { ++aborted; };
    Show(600, 4);
    Key(13);  // Enter on the focused restart
    EXPECT_EQ(ctl->FindChild("MENU_LEVELUP"), nullptr);
    EXPECT_EQ(ctl->FindChild("MENU_LVLRSTRT"), nullptr);
    EXPECT_EQ(ctl->PendingDeletes(), 0);
    EXPECT_EQ(aborted, 1);
    Step(3);
}

// Continue hands the level back to the road and advances only a won day;
// the screen fades out over 700 ms and removes itself.
TEST_F(LevelUp, ContinueAdvancesOnlyAWonLevel) {
    struct Case {
        int stageWin, levelAfter;
    } cases[] = {{STAGE_GOAL, 6}, {STAGE_EXPERT, 6}, {STAGE_LOST, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageWin);
        g_progress.level = 5;
        g_progress.stageWin = c.stageWin;
        game->levelRunning = 1;
        UIMenuLevelUp* s = Show(1500, c.stageWin);
        game->resultScreen = s;
        uiSendCommand(s, "lum_continue");
        EXPECT_EQ(s->state, UIMenuLevelUp::STATE_FADE_OUT);
        EXPECT_EQ(game->levelRunning, 0);
        EXPECT_EQ(game->resultScreen, nullptr);
        EXPECT_EQ(g_progress.level, c.levelAfter);
        uiSendCommand(s, "lum_continue");  // fading: ignored
        EXPECT_EQ(g_progress.level, c.levelAfter);
        Step(27);
        EXPECT_EQ(ctl->FindChild("MENU_LEVELUP"), s);
        Step(2);
        EXPECT_EQ(ctl->FindChild("MENU_LEVELUP"), nullptr);
    }
}

// The main-menu button of a lost day removes the level and slides a main
// menu in over the fading screen.
TEST_F(LevelUp, MainMenuLeavesTheLevel) {
    ctl->AddChild(game);
    game->pauseMenuOpen = 1;  // keeps its update still
    UIMenuLevelUp* s = Show(600, 4);
    uiSendCommand(s, "lum_menu");
    EXPECT_EQ(g_game, nullptr);
    game = nullptr;  // deleted by the controller
    auto* m = dynamic_cast<UIMenuMain*>(Top());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_IN);
    EXPECT_EQ(ctl->FindChild("MENU_LEVELUP"), s);
    Step(29);
    EXPECT_EQ(ctl->FindChild("MENU_LEVELUP"), nullptr);
}

// Built for the day but never shown: the level deletes it, or it goes
// first and the level forgets it; a shown one outlives the level.
TEST_F(LevelUp, AScreenNeverShownIsDeletedWithoutATree) {
    game->resultScreen = new UIMenuLevelUp();
    delete game;  // holds it outside the tree: deletes it
    game = new CGame();
    auto* s = new UIMenuLevelUp();
    game->resultScreen = s;
    delete s;
    EXPECT_EQ(game->resultScreen, nullptr);
    s = Show(1500, 1);
    game->resultScreen = s;
    delete game;
    game = nullptr;
    EXPECT_EQ(ctl->FindChild("MENU_LEVELUP"), s);
    Step(2);
}

}  // namespace

namespace {

// The restart the controller calls: the day is lost, the previous level's
// totals carry over (coins start afresh on an episode's first level) and
// the level loads again.
TEST_F(LevelUp, RestartRecordsTheDayLostWithThePreviousLevelsTotals) {
    struct Case {
        int level;
        int scores, total, gold, silver;
    } cases[] = {{1, 0, 0, 0, 0}, {5, 40, 400, 4, 40}, {14, 130, 1300, 0, 0}, {27, 260, 2600, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const char* subs[4] = {"SCORES", "TOTAL_SCORES", "TOTAL_GOLD", "TOTAL_SILVER"};
        const int perLevel[4] = {10, 100, 1, 10};  // what each level before holds, per level number
        for (int i = 0; i < 4 && c.level > 1; ++i) ProgressWriteLevelInt(c.level - 1, subs[i], (c.level - 1) * perLevel[i]);
        g_progress.level = c.level;
        g_progress.stageWin = STAGE_GOAL;
        g_progress.cash = 999;
        game->levelRunning = 1;
        game->betweenState = BETWEEN_DECIDE;
        game->AbortLevel();
        EXPECT_EQ(g_progress.stageWin, STAGE_LOST);
        EXPECT_EQ(ProgressReadLevelInt(c.level, "stageWin", 0), STAGE_LOST);
        EXPECT_EQ(g_progress.cash, 0);
        EXPECT_EQ(game->levelRunning, 0);
        EXPECT_EQ(game->betweenState, BETWEEN_LOADING);
        const int expect[4] = {c.scores, c.total, c.gold, c.silver};
        const int32_t held[4] = {g_progress.scores, g_progress.totalScores, g_progress.totalGold, g_progress.totalSilver};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(held[i], expect[i]) << subs[i];
            EXPECT_EQ(ProgressReadLevelInt(c.level, subs[i], -1), expect[i]) << subs[i];
        }
    }
}

}  // namespace
