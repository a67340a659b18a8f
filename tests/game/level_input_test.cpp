// The level's input: where presses, releases and moves go, the pause and
// its menu, the typed words; and the money bar, the banners and the
// pop-ups as the running day drives them.
#include <string>
#include <vector>

#include "engine/app/input.h"
#include "game/hud/flying_popup.h"
#include "game/hud/hud_bar.h"
#include "game/level/mini_game.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace leveltest;
using objtest::WritePicture;

// A park object that writes down what reaches it.
class Recorder : public CGameObject {
public:
    std::vector<std::string>* log;
    Recorder(CGameObject* head, CGame* owner, std::vector<std::string>* out)
        : CGameObject("none.ini", head, owner, "Recorder", 0, 0, 0), log(out) {}
    void OnMouseDown(int button, intptr_t, int direct) override {
        log->push_back("down" + std::to_string(button) + (direct ? " hint" : ""));
    }
    void OnMouseUp(int button, intptr_t, int direct) override {
        log->push_back("up" + std::to_string(button) + (direct ? " hint" : ""));
    }
    void OnMouseMove(uint32_t, intptr_t, int) override { log->push_back("move"); }
};

// A mini-game window that writes down its input.
class RecordingMiniGame : public CMiniGame {
public:
    std::vector<std::string>* log;
    RecordingMiniGame(CGame* g, std::vector<std::string>* out) : CMiniGame(g, ""), log(out) {}
    int OnKeyDown(uint32_t key, intptr_t) override {
        log->push_back("game down" + std::to_string(key));
        return 1;
    }
    int OnKeyUp(uint32_t key, intptr_t) override {
        log->push_back("game up" + std::to_string(key));
        return 1;
    }
    int OnMouseMove(uint32_t, intptr_t) override {
        log->push_back("game move");
        return 1;
    }
};

class TestPauseMenu : public CPauseMenuScreen {
public:
    static inline int s_made = 0;
    TestPauseMenu() {
        SetName("PAUSE_TEST");
        ++s_made;
    }
};

class InputTest : public LevelTest {
protected:
    std::vector<std::string> log;
    Recorder* recorder = nullptr;

    // The money bar with its three fill pictures, a mark and stars, on an
    // arc at the screen's top right.
    void WriteMoneyBar() {
        for (const char* n : {"min", "med", "max", "mark", "star"})
            WritePicture(std::string("data/bar/") + n + ".tga", 20, 20, SdRgba{200, 100, 50, 255});
        std::string menu = kMenuGame;
        menu.replace(menu.find("[bar_money]\r\n"), 13,
                     "[bar_money]\r\npos=600 10\r\nsprFullmin=data/bar/min.tga\r\nsprFullmedium=data/bar/med.tga\r\n"
                     "sprFullmax=data/bar/max.tga\r\nsprMark=data/bar/mark.tga\r\nposCenter=700 60\r\nradius=50\r\n"
                     "deltaCorner=0 3.14\r\nBarMin=0.3\r\nBarMedium=0.7\r\nsprStar1=data/bar/star.tga\r\n"
                     "sprStar2=data/bar/star.tga\r\nsprStar3=data/bar/star.tga\r\nsprStar4=data/bar/star.tga\r\n");
        WriteText("data/menu/menu_game.ini", menu);
    }

    void RunningDay() {
        WriteMoneyBar();
        RunSmallParkDay(200, 400, 1000);
        game->moneyBar->SetThresholds(200, 400);
        recorder = new Recorder(game->objects, game, &log);
        game->objects = recorder;
    }

};

TEST_F(InputTest, PressesReleasesAndMovesFindTheirWay) {
    RunningDay();
    const intptr_t at = uiPackPos(300, 200);
    struct Case {
        const char* what;
        int dragged, tip, miniGameType, finished;
        std::vector<std::string> afterPress, afterRelease;
    };
    const Case cases[] = {
        {"a press is a whole click", 0, 0, -1, 0, {"down1", "up1"}, {}},
        {"a dragged animal waits for the release", 1, 0, -1, 0, {"down1"}, {"up1"}},
        {"a tip takes the park's input", 0, 1, -1, 0, {}, {}},
        {"an open game takes the press as a click", 0, 0, 4, 0, {"game down1", "game up1"}, {}},
        {"the dryer gets the real release", 0, 0, 50, 0, {"game down1"}, {"game up1"}},
        {"a closing game lets the park have it", 0, 0, 4, 1, {"game down1", "game up1", "down1", "up1"}, {}},
    };
    auto* mini = new RecordingMiniGame(game, &log);
    delete game->miniGame;
    game->miniGame = mini;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->dragged = c.dragged;
        game->tipShown = c.tip;
        mini->type = c.miniGameType;
        mini->closing = c.finished;
        mini->endCountdown = -1;
        log.clear();
        game->OnKeyDown(1, at);
        EXPECT_EQ(log, c.afterPress);
        log.clear();
        game->OnKeyUp(1, at);
        EXPECT_EQ(log, c.afterRelease);
        EXPECT_EQ(game->busy, 0);
    }
    // A right press clears the keeper orders at the next step; a move
    // reaches the objects unless a game is open.
    mini->type = -1;
    mini->closing = 0;
    game->tipShown = 0;
    recorder->dragged = 0;
    game->OnKeyDown(2, at);
    EXPECT_EQ(game->deselectPending, 1);
    log.clear();
    game->OnMouseMove(0, uiPackPos(310, 220));
    EXPECT_EQ(log, (std::vector<std::string>{"move"}));
    EXPECT_EQ(game->mouseX, 310);
    EXPECT_EQ(game->mouseY, 220);
    mini->type = 44;
    log.clear();
    game->OnMouseMove(0, at);
    EXPECT_EQ(log, (std::vector<std::string>{"game move"}));
    mini->type = -1;
    // Once the day is over nothing gets through.
    game->dayOver = 1;
    log.clear();
    EXPECT_EQ(game->OnKeyDown(1, at), 0);
    game->OnMouseMove(0, at);
    EXPECT_TRUE(log.empty());
    game->dayOver = 0;
    recorder->dragged = 0;
}

TEST_F(InputTest, EscapeDarkensTheParkAndTheMenuComesAfterThirteenSteps) {
    RunningDay();
    g_gameScreens.newPauseMenu = []() -> CPauseMenuScreen* { return new TestPauseMenu(); };
    TestPauseMenu::s_made = 0;
    // Blocked while a tip shows.
    game->tipShown = 1;
    game->OnKeyUp(27, 0);
    EXPECT_EQ(game->pauseFadeState, 0);
    game->tipShown = 0;
    game->OnKeyUp(27, 0);
    EXPECT_EQ(game->pauseFadeState, 1);
    EXPECT_EQ(game->pauseFadeAlpha, 1);
    const uint32_t dayClock = game->clock;
    const int seconds = game->elapsedSeconds;
    std::vector<int> alphas;
    for (int i = 0; i < 13; ++i) {
        Step();
        alphas.push_back(game->pauseFadeAlpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{21, 41, 61, 81, 101, 121, 141, 161, 181, 201, 221, 241, 255}));
    EXPECT_EQ(TestPauseMenu::s_made, 1);
    EXPECT_NE(controller->FindChild("PAUSE_TEST"), nullptr);
    EXPECT_EQ(game->pauseMenuOpen, 1);
    EXPECT_TRUE(game->IsPaused());
    // The fade's steps moved the window's clock, not the level's work; with
    // the menu up nothing moves at all.
    EXPECT_EQ(game->clock, dayClock + 13u * FRAME_STEP_MS);
    Step(40);
    EXPECT_EQ(game->clock, dayClock + 13u * FRAME_STEP_MS);
    EXPECT_EQ(game->elapsedSeconds, seconds);
    log.clear();
    game->OnKeyDown(1, uiPackPos(300, 200));
    EXPECT_TRUE(log.empty()) << "the park gets nothing while the menu is up";
    // Resume: the park brightens again in 13 steps and runs on.
    game->OnPauseMenuClosed();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->pauseFadeState, 3);
    Step(12);
    EXPECT_EQ(game->pauseFadeState, 3);
    EXPECT_EQ(game->pauseFadeAlpha, 15);
    Step();
    EXPECT_EQ(game->pauseFadeState, 0);
    EXPECT_EQ(game->pauseFadeAlpha, 1);
    const uint32_t resumed = game->clock;
    Step();
    EXPECT_EQ(game->clock, resumed + FRAME_STEP_MS);
}

TEST_F(InputTest, TypedWordsActOnceAndInTheirOrder) {
    struct Case {
        const char* word;
        int32_t cash;    // after the drain
        int stageWin;    // after the day's result, 0 when the day goes on
        int level;       // the progress's level afterwards
        int gold, silver;
    };
    const Case cases[] = {
        {"hopscarve", 200, STAGE_GOAL, 1, 0, 0},
        {"HOPSCARVY", 400, STAGE_EXPERT, 1, 0, 0},  // letters fold
        {"hopscarv", 0, 0, 1, 0, 0},                // not the whole word
        {"tidbrow", 0, 0, 1, 107, 109},             // level 1: the totals of level 1 itself
        {"wokfa2", 300, STAGE_GOAL, 13, 0, 0},
        {"wokfa3", 300, STAGE_GOAL, 26, 0, 0},
        {"plumbvex", 0, STAGE_LOST, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        if (game) controller->RemoveChild(game);
        appClearTypedChars();
        ProgressWriteLevelInt(1, "TOTAL_GOLD", 7);
        ProgressWriteLevelInt(1, "TOTAL_SILVER", 9);
        RunningDay();
        TypeWord(game, c.word);
        // A matched word clears the typing, so it acts once.
        EXPECT_EQ(appMatchTypedWord(c.word), c.stageWin || c.gold ? 0 : 1);
        Step();
        EXPECT_EQ(g_progress.cash, c.cash);
        EXPECT_EQ(g_progress.level, c.level);
        if (c.gold) {
            EXPECT_EQ(g_progress.totalGold, c.gold);
            EXPECT_EQ(ProgressReadLevelInt(1, "TOTAL_GOLD", 0), c.gold);
            EXPECT_EQ(ProgressReadLevelInt(1, "TOTAL_SILVER", 0), c.silver);
        }
        Step();
        EXPECT_EQ(game->dayResultDone, c.stageWin ? 1 : 0);
        if (c.stageWin) {
            EXPECT_EQ(g_progress.stageWin, c.stageWin);
        }
    }
}

TEST_F(InputTest, TheMoneyBarGlowsAndBurstsAtTheGoalsAndPopupsFlyToItsMark) {
    RunningDay();
    struct Case {
        int32_t add;
        int glowKind, banner;
        bool burst;
    };
    const Case cases[] = {
        {100, -1, 0, false},                                 // below the goal
        {100, 0, BANNER_GOAL_COMPLETE, true},                // the goal: one pulse, a burst
        {100, 0, BANNER_GOAL_COMPLETE, false},               // on between the goals
        {100, 1, BANNER_EXPERT_COMPLETE, true},              // the expert goal: the repeating glow
    };
    RandomSeed = 125423;
    game->banner.kind = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(g_progress.cash + c.add);
        const size_t starsBefore = (size_t)game->moneyBar->stars.count;
        const int burstBefore = game->moneyBar->burstState;
        game->moneyBar->glowTimer.duration = -1;
        ASSERT_EQ(game->Notify((int)GameEvent::AddCash, nullptr, c.add), 1);
        Step(2);  // drained in the first, the bar's update in the second
        if (c.glowKind < 0) {
            EXPECT_EQ(game->moneyBar->glowTimer.duration, -1);
        } else if (c.burst) {
            EXPECT_EQ(game->moneyBar->glowKind, c.glowKind);
            EXPECT_EQ(game->moneyBar->glowTimer.duration, 3000);
        }
        if (c.banner) {
            EXPECT_EQ(game->banner.kind, c.banner);
        }
        if (c.burst) {
            // 40 to 59 new stars, drawn from the seeded generator.
            const size_t added = (size_t)game->moneyBar->stars.count - starsBefore;
            EXPECT_GE(added, 40u);
            EXPECT_LE(added, 59u);
            EXPECT_EQ(game->moneyBar->burstState, 2);
        } else {
            EXPECT_EQ(game->moneyBar->burstState, burstBefore);
        }
    }
    // A served animal's plus flies from its packed point to the mark.
    game->Draw();  // places the mark
    FlyingPopup::ClearAll();
    const intptr_t from = (intptr_t)(((uint32_t)(uint16_t)(int16_t)-20 << 16) | (uint16_t)350);
    ASSERT_EQ(game->Notify((int)GameEvent::PopupPlus, nullptr, from), 1);
    ASSERT_EQ(game->Notify((int)GameEvent::PopupMinus, nullptr, uiPackPos(10, 10)), 1);
    Step();
    EXPECT_EQ(game->dayPhase, DAY_RUNS);
    EXPECT_EQ(g_popups[0].active, 1);
    EXPECT_EQ(g_popups[0].type, POPUP_PLUS);
    EXPECT_EQ(g_popups[0].startX, 350.0f);
    EXPECT_EQ(g_popups[0].startY, -20.0f);
    EXPECT_EQ(g_popups[0].endX, (float)game->moneyBar->markX);
    EXPECT_EQ(g_popups[0].endY, (float)game->moneyBar->markY);
    EXPECT_EQ(g_popups[1].type, POPUP_MINUS);
    Step(58);
    EXPECT_EQ(g_popups[0].active, 1);  // the last trail copy still flies
    Step(4);  // 1.5 s after the start both are free again
    EXPECT_EQ(g_popups[0].active, 0);
    EXPECT_EQ(g_popups[1].active, 0);
    // Clearing the level ends every pop-up at once.
    FlyingPopup::Spawn(0, 0, 10, 10, POPUP_MONEY);
    game->ClearLevel();
    EXPECT_EQ(g_popups[0].active, 0);
}

}  // namespace
