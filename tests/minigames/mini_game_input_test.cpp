// The window's input rules: what an event does while no game is open,
// during the opening, before the first press, and while the countdown runs;
// and the same games played through the level's routing, where a press is
// a whole click except for the games that want the real release.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/game_cursor.h"
#include "game/level/game.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

// Sends mouse, key and command events to the mini-game window and compares the few fields they may
// change. InputTest calls the window's handlers directly, while RoutingTest sends events through a
// CGame that owns the window and counts the releases that reach it. Both work from tables in which
// each case gets a new window, is brought to its state and is then checked. Order matters
// throughout: a game is started, updated past its opening, and the pointer is moved to the spot
// before the press.
class InputTest : public MiniGameTest {};

TEST_F(InputTest, EventScriptsAndWhatTheyDo) {
    struct Case {
        const char* name;
        std::function<void(CMiniGameWindow*, CAnimal*)> script;
        int pressedInside, endCountdown, cleaned;
    };
    // Aims 2 px inside the first chosen spot, which the 20 x 10 dirt picture covers. With no spot
    // chosen it falls back to (0, 0).
    auto spotPos = [](CMiniGameWindow* w) {
        for (const MiniGameSpot& s : w->spots)
            if (s.chosen) return uiPackPos(s.x + 2, s.y + 2);
        return uiPackPos(0, 0);
    };
    auto open = [](CMiniGameWindow* w, CAnimal* a) {
        w->Start(MG_WASH, a, kEpisode);
        for (int i = 0; i < 22; ++i) w->Update(25);
    };
    const Case cases[] = {
        {"a release before any press is the end of the drag",
         [&](CMiniGameWindow* w, CAnimal* a) {
             open(w, a);
             w->OnMouseMove(0, spotPos(w));
             w->OnKeyUp(1, spotPos(w));
         },
         0, -1, 0},
        {"a press during the opening reaches no game",
         [&](CMiniGameWindow* w, CAnimal* a) {
             // Only one opening step has run when the press arrives. The other 21 complete the
             // opening before the release, so the release meets a game that is ready but has seen
             // no press, and nothing is cleaned.
             w->Start(MG_WASH, a, kEpisode);
             w->Update(25);
             w->OnMouseMove(0, spotPos(w));
             w->OnKeyDown(1, spotPos(w));
             for (int i = 0; i < 21; ++i) w->Update(25);
             w->OnKeyUp(1, spotPos(w));
         },
         0, -1, 0},
        {"a click after the opening scrubs",
         [&](CMiniGameWindow* w, CAnimal* a) {
             open(w, a);
             w->OnMouseMove(0, spotPos(w));
             w->OnKeyDown(1, spotPos(w));
             w->OnKeyUp(1, spotPos(w));
         },
         1, -1, 1},
        {"any key counts as a press",
         [&](CMiniGameWindow* w, CAnimal* a) {
             open(w, a);
             w->OnMouseMove(0, spotPos(w));
             w->OnKeyDown(65, spotPos(w));
             w->OnKeyUp(65, spotPos(w));
         },
         1, -1, 1},
        {"OK is taken once",
         [&](CMiniGameWindow* w, CAnimal* a) {
             open(w, a);
             w->OnCommand(w->FindChild("WASH_OK"));
             // Lets the countdown run between the two commands, so that a second OK starting it
             // afresh would show in the value.
             w->Update(25);
             w->OnCommand(w->FindChild("WASH_OK"));
         },
         0, 245, 0},
        {"OK after the time-out is ignored",
         [&](CMiniGameWindow* w, CAnimal* a) {
             open(w, a);
             // Planted by hand; no update follows, so an ignored OK must leave exactly 100, where
             // an accepted one would overwrite it.
             w->endCountdown = 100;
             w->OnCommand(w->FindChild("WASH_OK"));
         },
         0, 100, 0},
        {"OK during the opening is ignored",
         [&](CMiniGameWindow* w, CAnimal* a) {
             w->Start(MG_WASH, a, kEpisode);
             w->Update(25);
             w->OnCommand(w->FindChild("WASH_OK"));
         },
         0, -1, 0},
        {"another sender is no OK",
         [&](CMiniGameWindow* w, CAnimal* a) {
             open(w, a);
             UIWnd other;
             // Begins like the button's name but for case and has one character more, so a
             // comparison of the beginning alone would wrongly match.
             other.SetName("wash_ok2");
             w->OnCommand(&other);
         },
         0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's window, so no press, countdown or cleaned spot carries over from
        // the case before. The lion is shared by all cases.
        window = std::make_unique<CMiniGameWindow>(nullptr, kEpisode);
        c.script(window.get(), lion.get());
        EXPECT_EQ(window->pressedInside, c.pressedInside);
        EXPECT_EQ(window->endCountdown, c.endCountdown);
        EXPECT_EQ(window->spotsCleaned, c.cleaned);
    }
}

TEST_F(InputTest, MouseMovesAreKeptWhileNoGameIsOpen) {
    // A negative x checks that the packed position keeps its sign when the window unpacks it.
    EXPECT_EQ(window->OnMouseMove(0, uiPackPos(-12, 345)), 1);
    EXPECT_EQ(window->cursorX, -12);
    EXPECT_EQ(window->cursorY, 345);
    EXPECT_EQ(window->OnKeyDown(1, uiPackPos(1, 1)), 1);
    EXPECT_EQ(window->OnKeyUp(1, uiPackPos(1, 1)), 1);
    EXPECT_EQ(window->OnCommand(window.get()), 1);
}

// A window that counts the releases the level hands it.
class CountingWindow : public CMiniGameWindow {
public:
    int keyUps = 0;
    using CMiniGameWindow::CMiniGameWindow;
    // Counts first and then passes the call on, so the game behaves as it would without the
    // counter.
    int OnKeyUp(uint32_t key, intptr_t lParam) override {
        ++keyUps;
        return CMiniGameWindow::OnKeyUp(key, lParam);
    }
};

class RoutingTest : public MiniGameTest {
protected:
    std::unique_ptr<CGame> level;
    CountingWindow* routed = nullptr;  // the level owns it

    void SetUp() override {
        MiniGameTest::SetUp();
        // The nails ini names this picture, and the common set-up does not write it.
        WritePicture("pics/tail.tga", 32, 16, kDirt);
        WriteText(std::string(kEpisode) + "/MiniGame/dryer.ini", DryerIni());
        WriteText(std::string(kEpisode) + "/MiniGame/cut_nail.ini", CutNailIni(2));
        iniFreeAll();
        level = std::make_unique<CGame>();
        level->SetPaused(false);
        level->dayPhase = DAY_RUNS;
        NewWindow();
    }
    void TearDown() override {
        // The level goes first because its window was started with the lion, which the base class
        // destroys.
        level.reset();
        MiniGameTest::TearDown();
    }
    // The old window is deleted and both pointers are set to the new one, so a pointer taken from
    // routed earlier is stale after this call. The happy value is set again because the fixture
    // set it on its own window only.
    void NewWindow() {
        delete level->miniGame;
        level->miniGame = routed = new CountingWindow(level.get(), kEpisode);
        routed->valueHappy = 100;
    }
    // A list button of the exercise game at (x, 500), 60 x 40.
    void AddList(const char* name, int x) {
        auto* w = new UIWnd();
        w->SetName(name);
        w->x = x;
        w->y = 500;
        w->xs = 60;
        w->ys = 40;
        routed->AddChild(w);
    }
};

// What the game has done after the press and after the release.
TEST_F(RoutingTest, APressIsAClickExceptWhereTheGameWantsTheRealRelease) {
    struct Effect {
        int keyUps, done;
    };
    struct Case {
        const char* what;
        std::function<sPoint()> open;  // the point pressed
        std::function<int(CMiniGameWindow*)> done;
        // Both key-up figures are totals since the press. {1, 1} twice means the level sent the
        // release along with the press and did not send it again at the real one.
        Effect afterPress, afterRelease;
    };
    auto play = [this](int type) {
        routed->Start(type, lion.get(), kEpisode);
        // 22 steps of opening and 7 of fade-in, as in the fixture's OpenPlaying.
        for (int i = 0; i < 29; ++i) routed->Update(25);  // the opening and its fade-in
    };
    auto firstChosen = [](CMiniGameWindow* w) {
        for (const MiniGameSpot& s : w->spots)
            if (s.chosen) return sPoint(s.x + 2, s.y + 2);
        return sPoint(0, 0);
    };
    auto exercise = [this](bool lists) {
        // Sets the type directly instead of calling Start, so this case needs no ini for the
        // exercise game; pressedInside is set by hand for the same reason.
        routed->type = MG_HOUSE_RUN;
        routed->pressedInside = 1;
        if (lists) {
            AddList("LEFT_LIST", 100);
            AddList("RIGHT_LIST", 600);
        }
    };
    const Case cases[] = {
        {"the wash scrubs at the press",
         [&]() {
             play(MG_WASH);
             return firstChosen(routed);
         },
         [](CMiniGameWindow* w) { return w->spotsCleaned; }, {1, 1}, {1, 1}},
        {"the dryer blows from the press to the release",
         [&]() {
             play(MG_DRYER);
             // Inside the wet patch, which spans 300 to 320 by 220 to 230. Blowing must be on
             // after the press and off after the release.
             return sPoint(305, 225);
         },
         [](CMiniGameWindow* w) { return w->blowing; }, {0, 1}, {1, 0}},
        {"the nail is cut at the release",
         [&]() {
             play(MG_CUT_NAIL);
             return sPoint(routed->spots[0].x + 5, routed->spots[0].y + 5);
         },
         [](CMiniGameWindow* w) { return w->cutCount; }, {0, 0}, {1, 1}},
        {"an exercise arrow gets the real release",
         [&]() {
             exercise(true);
             // Inside RIGHT_LIST, which covers x 600 to 660 and y 500 to 540, so no release may
             // arrive until the button is let go.
             return sPoint(610, 510);
         },
         [](CMiniGameWindow*) { return 0; }, {0, 0}, {1, 0}},
        {"beside the arrows a press is a click",
         [&]() {
             exercise(true);
             // At the arrows' height but between them: the left one ends at 160 and the right one
             // begins at 600.
             return sPoint(400, 510);
         },
         [](CMiniGameWindow*) { return 0; }, {1, 0}, {1, 0}},
        {"an exercise game without arrows takes a click",
         [&]() {
             exercise(false);
             // The same point as in the arrow case; only the absent list buttons make the
             // difference.
             return sPoint(610, 510);
         },
         [](CMiniGameWindow*) { return 0; }, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before open(), which starts the game on whatever window routed points to.
        NewWindow();
        const sPoint at = c.open();
        const intptr_t xy = uiPackPos(at.x, at.y);
        level->OnMouseMove(0, xy);
        if (g_cursor) g_cursor->SetPos(0, xy);
        // Cleared after the moves, so that only releases caused by this press are counted.
        routed->keyUps = 0;
        level->OnKeyDown(1, xy);
        EXPECT_EQ(routed->keyUps, c.afterPress.keyUps);
        EXPECT_EQ(c.done(routed), c.afterPress.done);
        level->OnKeyUp(1, xy);
        EXPECT_EQ(routed->keyUps, c.afterRelease.keyUps);
        EXPECT_EQ(c.done(routed), c.afterRelease.done);
        // The level must not stay busy once the button is up, whichever way the release was
        // delivered.
        EXPECT_EQ(level->busy, 0);
    }
}

}  // namespace
