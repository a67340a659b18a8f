// The level controller over many steps: the day's fade and banners, the
// day clock and its time-out, the cash counter and the goal display, the
// blink of new purchases, construction and destruction against the
// profile, the drawing layers, and the events' acceptance and drain.
#include <algorithm>

#include "engine/file/file.h"
#include "engine/gr/sprite.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/str.h"
#include "game/hud/hud_bar.h"
#include "game/level/mini_game.h"
#include "game/objects/building.h"
#include "game/level/static_images.h"
#include "tests/engine/draw_test_util.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace leveltest;

std::string Text(UIWnd* w) {
    char out[128];
    w->GetTextA(out, sizeof(out));
    return out;
}

class DayTest : public LevelTest {
protected:
    void LoadSmallPark() {
        WriteSmallPark();
        SetLevel(1);
        NewGame();
        LoadLevel();
    }
};

TEST_F(DayTest, TheDayFadesInAndTheBannersLeadToTheRunningDay) {
    LoadSmallPark();
    StartDay();  // step 1: the day starts and its first fade step runs
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->fadeState, FADE_IN);
    EXPECT_EQ(game->fadeValue, 252);
    EXPECT_EQ(game->banner.kind, BANNER_DAY);  // shown, not running yet
    EXPECT_EQ(game->banner.state, BANNER_IDLE);
    Step(14);
    EXPECT_EQ(game->fadeValue, 210);
    EXPECT_EQ(game->fadeState, FADE_IN);
    Step();  // the 16th step: below 210, the banner starts
    EXPECT_EQ(game->fadeValue, 207);
    EXPECT_EQ(game->fadeState, FADE_IN_BANNER);
    EXPECT_EQ(game->banner.state, BANNER_RUNNING);
    int steps = 16, fadedInAt = -1;
    while (game->dayPhase != DAY_RUNS && steps < 400) {
        Step();
        ++steps;
        if (fadedInAt < 0 && game->fadeState == FADE_DONE) fadedInAt = steps;
    }
    // The step in which "go" ends counts the first second.
    EXPECT_EQ(game->elapsedSeconds, 1);
    EXPECT_EQ(game->clock, (uint32_t)FRAME_STEP_MS);
    // The letters take their time: the park has faded in long before.
    EXPECT_EQ(fadedInAt, 85);
    EXPECT_EQ(game->fadeValue, 1);
}

TEST_F(DayTest, AnUnreachableGoalTimesTheDayOutAtAHundredAndFivePercent) {
    struct Case {
        int dayLength, timeOutAt;
    };
    for (const Case c : {Case{100, 105}, Case{120, 126}, Case{200, 210}, Case{300, 315}}) {
        SCOPED_TRACE(c.dayLength);
        if (game) controller->RemoveChild(game);
        LoadSmallPark();
        game->dayLength = c.dayLength;
        game->goal = 100;  // no animal: never reachable
        StartDay();
        RunToDay();
        int fullAt = -1;
        while (game->banner.kind != BANNER_TIME_IS_OUT && game->elapsedSeconds < 2 * c.dayLength) {
            Step();
            if (fullAt < 0 && game->timeBar->target >= 1.0f) fullAt = game->elapsedSeconds;
        }
        EXPECT_EQ(game->elapsedSeconds, c.timeOutAt);
        EXPECT_EQ(fullAt, c.dayLength);  // the time bar is full at the nominal length
        EXPECT_EQ(game->miniGame->endCountdown, 255);
        // The banner's letters fall and go; then the day is over and the
        // next step computes its result: lost, the park darkening.
        for (int i = 0; i < 400 && !game->dayOver; ++i) Step();
        EXPECT_EQ(game->dayOver, 1);
        EXPECT_EQ(game->Notify((int)GameEvent::AddCash, nullptr, 5), 0);
        Step();
        EXPECT_EQ(game->dayOver, 0);
        EXPECT_EQ(game->dayResultDone, 1);
        EXPECT_EQ(g_progress.stageWin, STAGE_LOST);
        EXPECT_EQ(game->fadeState, FADE_DARKEN);
    }
}

TEST_F(DayTest, TheCashCounterStepsTowardsTheCash) {
    struct Case {
        int amount;
        std::vector<std::string> shown;  // the counter after each step
        int cash;
    };
    const Case cases[] = {
        {100, {"$3", "$6", "$9"}, 100},
        {10, {"$1", "$2", "$3"}, 10},
        {-40, {"$0", "$0", "$0"}, 0},  // below 0 the cash stays 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        if (game) controller->RemoveChild(game);
        LoadSmallPark();
        StartDay();
        RunToDay();
        g_progress.cash = 0;
        game->shownCash = 0;
        game->cashNumber->SetText(u"$0");
        ASSERT_EQ(game->Notify((int)GameEvent::AddCash, nullptr, c.amount), 1);
        Step();  // drained: the cash is there, the counter moves from the next step
        EXPECT_EQ(g_progress.cash, c.cash);
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            Step();
            shown.push_back(Text(game->cashNumber));
        }
        EXPECT_EQ(shown, c.shown);
        Step(200);
        EXPECT_EQ(Text(game->cashNumber), "$" + std::to_string(c.cash));
        EXPECT_EQ(game->shownCash, c.cash);
    }
}

TEST_F(DayTest, CashPastTheGoalShowsTheExpertGoalThroughTheDataFormat) {
    LoadSmallPark();
    StartDay();
    RunToDay();
    game->goal = 200;
    game->expertGoal = 400;
    struct Case {
        int amount;
        bool goalShown;
        const char* number;
        int banner;
    };
    const Case cases[] = {
        {150, true, "of 200 %s%%", 0},  // the rest of the format is copied as it stands
        {50, true, "of 200 %s%%", BANNER_GOAL_COMPLETE},  // 200: reached (>=) but not passed (>)
        {50, false, "of 400 %s%%", BANNER_GOAL_COMPLETE},
        {-200, true, "of 200 %s%%", BANNER_GOAL_COMPLETE},
        {400, false, "of 400 %s%%", BANNER_EXPERT_COMPLETE},
    };
    g_progress.cash = 0;
    game->banner.kind = 0;
    CGame::ShowNumber(game->goalNumber, game->goalFormat, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        game->Notify((int)GameEvent::AddCash, nullptr, c.amount);
        Step();
        EXPECT_EQ(IsChildEnabled(game, "Goal") != 0, c.goalShown) << g_progress.cash;
        EXPECT_EQ(IsChildEnabled(game, "Expert") != 0, !c.goalShown);
        EXPECT_EQ(Text(game->goalNumber), c.number);
        EXPECT_EQ(game->banner.kind, c.banner);
    }
}

TEST_F(DayTest, NewPurchasesBlinkThreePulsesThenStop) {
    WriteSmallPark();
    SetLevel(1);
    profileSetInt("bInitEpisode", "01", 1);
    profileSetString("LEVEL01", "UPGRADE00", "store 0 500 50 0 1 0");
    NewGame();
    LoadLevel();
    ASSERT_EQ(g_progress.purchases.count, 1);
    EXPECT_EQ(g_progress.purchases[0].isNew, 1);
    StartDay();  // step 1
    EXPECT_EQ(game->blinkValue, 239);
    std::vector<int> turns;  // the steps at which the direction changes
    int direction = game->blinkDirection;
    for (int i = 2; i <= 60; ++i) {
        Step();
        if (game->blinkDirection != direction) {
            turns.push_back(i);
            direction = game->blinkDirection;
        }
    }
    // Down 7 steps, up 8, three times; then off.
    EXPECT_EQ(turns, (std::vector<int>{7, 15, 22, 30, 37, 45}));
    EXPECT_EQ(game->blinkDirection, -1);
    EXPECT_EQ(game->blinkPulses, 2);
    EXPECT_EQ(g_progress.purchases[0].isNew, 0);
}

TEST_F(DayTest, ConstructionMovesOnFromAWonLevelOrAFinishedCampaign) {
    struct Case {
        int level, stage;
        int wantLevel, wantStage;
    };
    for (const Case c : {Case{39, 1, 39, 4}, Case{39, 2, 39, 4}, Case{5, 1, 6, 4}, Case{5, 4, 5, 4}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.stage);
        profileSetInt("CUR", "LEVEL", c.level);
        char key[24];
        ProgressLevelKey(key, c.level);
        profileSetInt(key, "stageWin", c.stage);
        g_progress.level = c.level;
        g_progress.stageWin = c.stage;
        CGame* g = new CGame();
        EXPECT_EQ(g_game, g);
        EXPECT_TRUE(g->IsPaused());
        int32_t cur = 0, stage = 0;
        profileGetInt("CUR", "LEVEL", &cur, -100, 100, 0);
        ProgressLevelKey(key, c.wantLevel);
        profileGetInt(key, "stageWin", &stage, -100, 100, 0);
        EXPECT_EQ(g_progress.level, c.wantLevel);
        EXPECT_EQ(cur, c.wantLevel);
        EXPECT_EQ(g_progress.stageWin, c.wantStage);
        if (c.level == 39) {
            EXPECT_EQ(stage, 4);
        }
        delete g;
        EXPECT_EQ(g_game, nullptr);
    }
}

TEST_F(DayTest, LeavingARunningDayKeepsNothingOfIt) {
    WriteSmallPark();
    SetLevel(1);
    profileSetInt("LEVEL01", "TOTAL_SCORES", 77);
    profileSetInt("LEVEL01", "SCORES", 5);
    NewGame();
    LoadLevel();
    StartDay();
    RunToDay();
    g_progress.totalScores = 999;
    g_progress.scores = 600;
    controller->RemoveChild(game);
    game = nullptr;
    EXPECT_EQ(g_progress.level, 1);
    EXPECT_EQ(g_progress.totalScores, 77);
    EXPECT_EQ(g_progress.scores, 5);
}

TEST_F(DayTest, DrawingKeepsTheLayerOrderAndTheCovers) {
    WriteSmallPark();
    WritePicture("data/pics/back.tga", 800, 600, SdRgba{200, 0, 0, 255});
    WritePicture("data/pics/fence.tga", 20, 20, SdRgba{0, 200, 0, 255});
    WritePicture("data/pics/tree.tga", 20, 20, SdRgba{0, 0, 200, 255});
    std::string map = ReadText("data/Episodes/e1/map-mode0.ini");
    map += "[static_img01]\r\nspr=data/pics/fence.tga\r\nx=100\r\ny=100\r\nadd_draw=2\r\n"
           "[static_img02]\r\nspr=data/pics/tree.tga\r\nx=110\r\ny=110\r\nadd_draw=3\r\n"
           "[static_img03]\r\nspr=data/pics/tree.tga\r\nx=300\r\ny=300\r\nadd_draw=0\r\n";
    map.replace(map.find("[main]\r\n"), 8, "[main]\r\nbackground=data/pics/back.tga\r\n");
    WriteText("data/Episodes/e1/map-mode0.ini", map);
    SetLevel(1);
    NewGame();
    LoadLevel();
    CSprite* target = g_renderTarget;
    ASSERT_NE(target, nullptr);
    const uint16_t red = Rgb565({200, 0, 0, 255}), green = Rgb565({0, 200, 0, 255}), blue = Rgb565({0, 0, 200, 255});
    auto clear = [&] {
        for (int y = 0; y < target->height; ++y)
            for (int x = 0; x < target->width; ++x) target->pixels[(size_t)y * (target->pitch / 2) + x] = 0x1234;
    };
    // Paused before the day: nothing at all.
    clear();
    EXPECT_EQ(game->Draw(), 1);
    EXPECT_EQ(pixelAt(target, 400, 300), 0x1234);
    StartDay();
    // Fade value 255: the black cover is opaque.
    clear();
    game->Draw();
    EXPECT_EQ(pixelAt(target, 400, 300), 0);
    RunToDay();
    while (game->fadeState != FADE_DONE) Step();
    clear();
    game->Draw();
    EXPECT_EQ(pixelAt(target, 400, 300), red);   // the background
    EXPECT_EQ(pixelAt(target, 105, 105), green); // layer 2
    EXPECT_EQ(pixelAt(target, 115, 115), blue);  // layer 3 over layer 2
    EXPECT_EQ(pixelAt(target, 305, 305), red);   // add_draw 0 is never drawn
    // The dimming overlay darkens everything below it.
    game->dimState = 1;
    clear();
    game->Draw();
    const uint16_t dimmed = pixelAt(target, 400, 300);
    EXPECT_NE(dimmed, red);
    EXPECT_LT(dimmed >> 11, red >> 11);
    game->dimState = 0;
    game->dimAlpha = 5;
    // A hidden picture is no longer drawn.
    StaticImagesHide(2);
    clear();
    game->Draw();
    EXPECT_EQ(pixelAt(target, 115, 115), green);
}

TEST_F(DayTest, EventsAreAcceptedBelowFortyEightUntilTheDayIsOver) {
    LoadSmallPark();
    StartDay();
    RunToDay();
    const int immediate[] = {20, 21, 43, 44, 45};
    for (int id = 1; id <= 47; ++id) {
        SCOPED_TRACE(id);
        const int queued = game->events.count;
        EXPECT_EQ(game->Notify(id, nullptr, 0), 1);
        const bool now = std::find(std::begin(immediate), std::end(immediate), id) != std::end(immediate);
        EXPECT_EQ(game->events.count, queued + (now ? 0 : 1));
    }
    for (int id : {48, 256, 1000}) EXPECT_EQ(game->Notify(id, nullptr, 0), 0) << id;
    EXPECT_EQ(game->busy, 0);
    // The drain handles them all (the unnamed ones without effect) and the
    // level goes on; id 24 ends the day and the records after it are dropped.
    g_progress.cash = 0;
    game->events.Resize(0);
    game->Notify((int)GameEvent::AddCash, nullptr, 10);
    game->Notify((int)GameEvent::EndOfDay, nullptr, 0);
    game->Notify((int)GameEvent::AddCash, nullptr, 20);
    Step();
    EXPECT_EQ(g_progress.cash, 10);
    EXPECT_EQ(game->events.count, 0);
    EXPECT_EQ(game->dayOver, 1);
    for (int id : {1, 6, 20, 47}) EXPECT_EQ(game->Notify(id, nullptr, 0), 0) << id;
    // A refused item name is freed, not lost (the leak checker sees it).
    char* name = static_cast<char*>(memAlloc(8));
    strCopyN(name, "apple", 8);
    EXPECT_EQ(game->Notify((int)GameEvent::FreeItemName, nullptr, reinterpret_cast<intptr_t>(name)), 0);
}

TEST_F(DayTest, QueuedItemNamesAreFreedWhenTheLevelIsCleared) {
    LoadSmallPark();
    StartDay();
    RunToDay();
    for (int i = 0; i < 3; ++i) {
        char* name = static_cast<char*>(memAlloc(8));
        strCopyN(name, "apple", 8);
        EXPECT_EQ(game->Notify((int)GameEvent::FreeItemName, nullptr, reinterpret_cast<intptr_t>(name)), 1);
    }
    char* drained = static_cast<char*>(memAlloc(8));
    strCopyN(drained, "pear", 8);
    game->Notify((int)GameEvent::FreeItemName, nullptr, reinterpret_cast<intptr_t>(drained));
    Step();  // the drain frees these four
    EXPECT_EQ(game->events.count, 0);
    for (int i = 0; i < 2; ++i) {
        char* name = static_cast<char*>(memAlloc(8));
        game->Notify((int)GameEvent::FreeItemName, nullptr, reinterpret_cast<intptr_t>(name));
    }
    game->ClearLevel();  // and these two
    EXPECT_EQ(game->events.count, 0);
}

TEST_F(DayTest, AStartedMiniGameAnswersAtOnceAndTheOverlayFadesBack) {
    LoadSmallPark();
    StartDay();
    RunToDay();
    CGameObject* cage = game->objects->FindByName("Building00");
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(game->Notify((int)GameEvent::StartMiniGame, cage, 0), 1);
    // The stand-in closes at once: the overlay fades out from 100.
    EXPECT_EQ(game->miniGameBuilding, nullptr);
    EXPECT_EQ(static_cast<CBuilding*>(cage)->serviceState, SERVICE_START);
    EXPECT_EQ(game->dimState, 0);
    EXPECT_EQ(game->dimAlpha, 100);
    EXPECT_EQ(game->miniGame->type, MINIGAME_NONE);
    Step(20);
    EXPECT_EQ(game->dimAlpha, 5);
}

}  // namespace
