// The exercise tutorial paged through the real exercise game: a player who
// has met every tip but this one, with the exercise building bought after
// the first level, plays level 2 until an animal in its cage wants a run.
// Each page comes at its step, the game's own arrows and OK play it, the
// window shuts, the tutorial ends and the day goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ini/ini.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/tips/tips.h"
#include "minigames/mini_game_window.h"
#include "tests/e2e/level_run_fixture.h"
#include "tests/frontend/golden_png.h"

namespace {

using levelrun::EveryLevel;

constexpr int kHouseRunHint = 7;

// Where the player clicks an object: the middle of its status picture.
sPoint Middle(CGameObject* o) {
    const ObjectStatus& s = o->StatusAt(o->status);
    return sPoint(o->x + s.offset_x + s.x + s.xs / 2, o->y + s.offset_y + s.y + s.ys / 2);
}

// Where the tutorial points at an object: its position plus half its picture.
sPoint Centre(CGameObject* o) {
    const sPoint size = o->GetSpriteSize();
    return sPoint(o->x + size.x / 2, o->y + size.y / 2);
}

sPoint Centre(UIWnd* w) { return sPoint(w->x + w->xs / 2, w->y + w->ys / 2); }

class HouseRunTutorial : public EveryLevel {
protected:
    CGame* g = nullptr;
    cTips* tips = nullptr;
    CGameObject* gym = nullptr;
    CAnimal* runner = nullptr;
    CMiniGameWindow* window = nullptr;
    UIWnd* ok = nullptr;
    UIWnd* right = nullptr;

    void SetUp() override {
        EveryLevel::SetUp();
        MiniGamesRegister();
    }
    void TearDown() override {
        MiniGameSetFactory(nullptr);
        EveryLevel::TearDown();
    }

    // One turn of the program: the step, then the frame (the game's
    // widgets and the request bubbles take their places as they draw).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            g->Update(FRAME_STEP_MS);
            g->Draw();
        }
    }
    // A press and release through the level's input, between two steps.
    void Press(sPoint p) {
        g->OnMouseMove(0, uiPackPos(p.x, p.y));
        g->OnKeyDown(1, uiPackPos(p.x, p.y));
        g->OnKeyUp(1, uiPackPos(p.x, p.y));
    }
    void Click(sPoint p) {
        Press(p);
        Step(4);
    }
    // A press on a list arrow, held for a step: the game takes the real release.
    void PressArrow(UIWnd* arrow) {
        const sPoint p = Centre(arrow);
        g->OnMouseMove(0, uiPackPos(p.x, p.y));
        g->OnKeyDown(1, uiPackPos(p.x, p.y));
        Step();
        g->OnKeyUp(1, uiPackPos(p.x, p.y));
    }
    sPoint TipTarget() const {
        return sPoint(g->tips->targetX + g->tips->targetW / 2, g->tips->targetY + g->tips->targetH / 2);
    }
    // The first line of the page as the balloon shows it.
    std::u16string ShownLine() const {
        return g->tips->lines.count > 0 ? std::u16string(g->tips->lines[0].text) : std::u16string(u"<none>");
    }
    static std::u16string PageLine(int page) {
        const std::string key = "#TIP_HOUSE_RUN_" + std::to_string(page);
        const std::u16string text = iniGetWText("data/translation.ini", key.c_str());
        return text.substr(0, text.find(u"<>"));
    }
    // How much the balloon darkens the left third of the widget (the arrow
    // points at its right part): the mean channel distance, 0..255, of the
    // frame drawn with and without the balloon.
    double BalloonDimming(UIWnd* w) {
        g->Draw();
        const std::vector<uint8_t> with = goldentest::ToRgb(goldentest::BackBuffer());
        tips->shown = 0;
        g->Draw();
        const std::vector<uint8_t> without = goldentest::ToRgb(goldentest::BackBuffer());
        tips->shown = 1;
        return levelrun::MeanDiff(with, without, w->x, w->y, w->x + w->xs / 3, w->y + w->ys, true);
    }
    // Steps until the condition holds; false after max steps.
    template <class F>
    bool StepUntil(F done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Level 1 starts the episode; the player then buys the exercise
    // building and has met every tip but the exercise one.
    void StartLevel2WithTheExerciseBuilding() {
        g_progress.SetTipsEnabled(1);
        controller->RemoveChild(LoadInProcess(1, 0));
        PurchaseRecord p;
        strCopyN(p.name, "house_run", sizeof p.name);
        const char* map = "data/Episodes/e1/map-mode0.ini";
        for (int n = 0; n < 100 && !p.x; ++n) {
            char section[16];
            std::snprintf(section, sizeof section, "Building%02d", n);
            if (strICmp(iniGetString(map, section, "type", ""), "house_run") == 0) {
                p.x = iniGetInt(map, section, "x", 0);
                p.y = iniGetInt(map, section, "y", 0);
            }
        }
        ASSERT_NE(p.x, 0) << "the map has no exercise building";
        ASSERT_TRUE(g_progress.AddPurchase(p));
        for (int k = 0; k < PROGRESS_TUTORIAL_FLAGS; ++k) g_progress.tutorialShown[k] = k != kHouseRunHint;
        g_progress.level = 2;
        g_progress.Save(1);
        g = LoadInProcess(2, 0);
        ASSERT_EQ(g->levelRunning, 1);
        for (int i = 0; i < 2000 && g->dayPhase != DAY_RUNS; ++i) {
            if (g->loadingScreen) g->loadingScreen->OnKeyDown(32, 0);
            Step();
        }
        ASSERT_EQ(g->dayPhase, DAY_RUNS);
    }

    // Plays the day as a player who carries every animal that wants out to
    // its cage, until a tip opens.
    void PlayUntilATip(int max) {
        for (int s = 0; s < max && !g->tipShown && g->dayPhase == DAY_RUNS; ++s) {
            Step();
            for (int i = 0; i < g->animalCount && !g->tipShown; ++i) {
                CAnimal* a = g->animals[i];
                if (!a || a->currentRequest != (int)ObjectKind::Cage || !a->CanBeDragged()) continue;
                Click(Middle(a));
                if (CGameObject* cage = g->objects->FindByName(a->cageName)) Click(Middle(cage));
            }
        }
    }

    // The day up to the exercise tip, then the player's presses on the
    // balloon up to the page over the open game (step 3).
    void OpenTheGameUnderTheTutorial() {
        StartLevel2WithTheExerciseBuilding();
        if (HasFatalFailure()) return;
        gym = g->objects->FindByKind((int)ObjectKind::HouseRun);
        ASSERT_NE(gym, nullptr);
        ASSERT_NE(gym->mouseState, OBJ_MOUSE_INACTIVE);
        PlayUntilATip(20000);
        ASSERT_TRUE(g->tipShown) << "no animal asked for a run in the day";
        ASSERT_EQ(g->hintKind, kHouseRunHint);
        tips = g->tips;
        runner = static_cast<CAnimal*>(g->hintObject);
        ASSERT_NE(runner, nullptr);
        EXPECT_STREQ(tips->tipName, "HOUSE_RUN");
        EXPECT_EQ(g->hintStep, 0);
        EXPECT_EQ(ShownLine(), PageLine(0));

        // The balloon's target picks the animal up and points at the building.
        Click(TipTarget());
        EXPECT_EQ(g->hintStep, 1);
        EXPECT_EQ(ShownLine(), PageLine(1));
        EXPECT_EQ(TipTarget().x, Centre(gym).x);
        EXPECT_EQ(TipTarget().y, Centre(gym).y);
        EXPECT_TRUE(runner->dragged);

        // The building takes the animal: the real game opens, the balloon waits.
        Click(TipTarget());
        window = static_cast<CMiniGameWindow*>(g->miniGame);
        EXPECT_EQ(g->hintStep, 2);
        ASSERT_EQ(window->type, MG_HOUSE_RUN);
        EXPECT_EQ(window->client, runner);
        EXPECT_TRUE(g->StepBlocksInput(1));  // no balloon over the opening

        // The fade-in after the opening shows the page that asks for a turn.
        ASSERT_TRUE(StepUntil([&] { return g->hintStep != 2; }, 200));
        EXPECT_EQ(g->hintStep, 3);
        EXPECT_EQ(ShownLine(), PageLine(2));
        EXPECT_EQ(tips->noContinue, 1);
        ok = window->FindChild("HOUSE_RUN_OK");
        right = window->FindChild("RIGHT_LIST");
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_TRUE(IsChildEnabled(window, "RIGHT_LIST"));
        EXPECT_NE(ok->state, UI_STATE_NORMAL);  // OK waits for the right object
    }
};

TEST_F(HouseRunTutorial, PagesThroughTheRealExerciseGameAndTheDayGoesOn) {
    OpenTheGameUnderTheTutorial();
    if (HasFatalFailure()) return;

    // The player turns the carousel until the good object is in the middle.
    int turns = 0;
    while (g->hintStep == 3 && turns < 5) {
        PressArrow(right);
        ++turns;
        const auto turned = [&] {
            return window->houseMove == -1 && window->houseQueue.count == 0 && window->blink.duration == -1;
        };
        StepUntil(turned, 40);
        if (g->hintStep == 3) {
            EXPECT_NE(ok->state, UI_STATE_NORMAL);
        }
    }
    ASSERT_EQ(g->hintStep, 4);
    EXPECT_EQ(window->result, MG_GOOD);
    EXPECT_EQ(ShownLine(), PageLine(3));
    EXPECT_EQ(TipTarget().x, Centre(ok).x);
    EXPECT_EQ(TipTarget().y, Centre(ok).y);
    EXPECT_EQ(tips->targetW, ok->xs / 2);
    EXPECT_EQ(tips->pageShadowX, 205);
    EXPECT_EQ(tips->pageShadowY, 90);
    EXPECT_EQ(ok->state, UI_STATE_NORMAL);
    EXPECT_TRUE(IsChildEnabled(window, "HOUSE_RUN_OK"));

    // The page holds the level; a press on OK goes on and the tutorial
    // presses the game's OK.
    const int32_t clock = (int32_t)window->clock, seconds = g->elapsedSeconds;
    Step(40);
    EXPECT_EQ((int32_t)window->clock, clock);
    EXPECT_EQ(g->elapsedSeconds, seconds);
    // The lit hole takes in the button the page asks for.
    EXPECT_LT(BalloonDimming(ok), 6.0);
    EXPECT_GT(BalloonDimming(window->FindChild("LEFT_LIST")), 30.0);  // and not the whole window
    Press(Centre(ok));
    EXPECT_EQ(g->hintStep, 5);
    EXPECT_EQ(window->endCountdown, 255);

    // The countdown ends the game, the window shuts and the balloon dims
    // the park but the building while it serves.
    ASSERT_TRUE(StepUntil([&] { return window->type == MINIGAME_NONE; }, 200));
    EXPECT_EQ(runner->miniGameValue, window->valueHappy);
    EXPECT_EQ(g->hintStep, 6);
    EXPECT_EQ(tips->hideWindow, 1);
    EXPECT_EQ(tips->hold, 1);
    EXPECT_EQ(TipTarget().x, Centre(gym).x);
    EXPECT_EQ(gym->paused, 0);
    EXPECT_EQ(runner->paused, 0);

    // The run done, the animal asks for its next place: the page that
    // praises it.
    ASSERT_TRUE(StepUntil([&] { return g->hintStep != 6; }, 2000));
    EXPECT_EQ(g->hintStep, 7);
    EXPECT_EQ(ShownLine(), PageLine(4));
    EXPECT_EQ(tips->hold, 0);
    EXPECT_EQ(static_cast<CBuilding*>(gym)->serviceState, SERVICE_FINISHED);

    Click(TipTarget());
    EXPECT_EQ(g->hintStep, 8);
    EXPECT_TRUE(runner->dragged);
    const bool toCage = runner->GetRequestKind(0, 0) == (int)ObjectKind::Cage;
    EXPECT_EQ(ShownLine(), PageLine(toCage ? 5 : 6));
    CGameObject* home = g->objects->FindByName(toCage ? runner->cageName : runner->houseName);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(TipTarget().x, Centre(home).x);

    // The last press puts the animal home and ends the tutorial.
    Click(TipTarget());
    EXPECT_FALSE(g->tipShown);
    EXPECT_EQ(g->hintKind, 0);
    EXPECT_EQ(g_progress.tutorialShown[kHouseRunHint], 1);
    ASSERT_TRUE(StepUntil([&] { return !runner->dragged; }, 200));
    EXPECT_EQ(runner->placeKind, toCage ? (int)ObjectKind::Cage : (int)ObjectKind::House);
    const int32_t later = g->elapsedSeconds;
    Step(200);
    EXPECT_EQ(g->dayPhase, DAY_RUNS);
    EXPECT_GT(g->elapsedSeconds, later);
}

// Turns queued past the good object play on once the tutorial has pressed
// OK; coming back to it must not move the tutorial on a second time: the
// waiting page still comes with the window shut, and the praise only once
// the building has served.
TEST_F(HouseRunTutorial, TurnsQueuedPastTheGoodObjectSkipNoPage) {
    OpenTheGameUnderTheTutorial();
    if (HasFatalFailure()) return;
    int toGood = 1;
    while (toGood < 4 && window->HouseRunGrade(window->HouseRunIndex(window->houseFirst + 1 + toGood)) != MG_GOOD)
        ++toGood;
    ASSERT_LT(toGood, 4);
    // On to the good object, one further, and back: all before the first turn ends.
    for (int i = 0; i <= toGood; ++i) PressArrow(right);
    PressArrow(window->FindChild("LEFT_LIST"));
    ASSERT_TRUE(StepUntil([&] { return g->hintStep != 3; }, 200));
    EXPECT_EQ(g->hintStep, 4);
    EXPECT_EQ(window->houseQueue.count + (window->houseMove != -1), 2);

    Click(Centre(ok));
    EXPECT_EQ(g->hintStep, 5);
    ASSERT_TRUE(StepUntil([&] { return window->type == MINIGAME_NONE || g->hintStep != 5; }, 200));
    EXPECT_EQ(window->type, MINIGAME_NONE) << "the tutorial went on before the window shut";
    EXPECT_EQ(g->hintStep, 6);
    EXPECT_EQ(tips->hold, 1);
    EXPECT_EQ(gym->paused, 0);
    EXPECT_EQ(runner->miniGameValue, window->valueHappy);
    ASSERT_TRUE(StepUntil([&] { return g->hintStep != 6; }, 2000));
    EXPECT_EQ(g->hintStep, 7);
    EXPECT_EQ(ShownLine(), PageLine(4));
    EXPECT_EQ(static_cast<CBuilding*>(gym)->serviceState, SERVICE_FINISHED);
}

}  // namespace
