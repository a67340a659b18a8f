// The window's input rules: what an event does while no game is open,
// during the opening, before the first press, and while the countdown runs.
#include <gtest/gtest.h>

#include <functional>

#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

class InputTest : public MiniGameTest {};

TEST_F(InputTest, EventScriptsAndWhatTheyDo) {
    struct Case {
        const char* name;
        std::function<void(CMiniGameWindow*, CAnimal*)> script;
        int pressedInside, endCountdown, cleaned;
    };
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
             w->Update(25);
             w->OnCommand(w->FindChild("WASH_OK"));
         },
         0, 245, 0},
        {"OK after the time-out is ignored",
         [&](CMiniGameWindow* w, CAnimal* a) {
             open(w, a);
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
             other.SetName("wash_ok2");
             w->OnCommand(&other);
         },
         0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<CMiniGameWindow>(nullptr, kEpisode);
        c.script(window.get(), lion.get());
        EXPECT_EQ(window->pressedInside, c.pressedInside);
        EXPECT_EQ(window->endCountdown, c.endCountdown);
        EXPECT_EQ(window->spotsCleaned, c.cleaned);
    }
}

TEST_F(InputTest, MouseMovesAreKeptWhileNoGameIsOpen) {
    EXPECT_EQ(window->OnMouseMove(0, uiPackPos(-12, 345)), 1);
    EXPECT_EQ(window->cursorX, -12);
    EXPECT_EQ(window->cursorY, 345);
    EXPECT_EQ(window->OnKeyDown(1, uiPackPos(1, 1)), 1);
    EXPECT_EQ(window->OnKeyUp(1, uiPackPos(1, 1)), 1);
    EXPECT_EQ(window->OnCommand(window.get()), 1);
}

}  // namespace
