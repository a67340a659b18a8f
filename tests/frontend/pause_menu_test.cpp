// The pause menu: its slide and veil, Hide and Show under a dialog,
// "gm_exit", commands during a slide, the greeting, the way back to the
// level and help opened from it.
#include <cstring>
#include <string>

#include "frontend/help_screen.h"
#include "frontend/pause_menu.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

class PauseMenu : public FrontTest {
protected:
    CGame* game = nullptr;  // outside the tree: it never loads a level here

    void SetUp() override {
        FrontTest::SetUp();
        MakePlayer("Ann");
        EmptyController();
        g_progress.Reset();  // the current player's name
        game = new CGame();  // g_game
        game->pauseMenuOpen = 1;
    }
    void TearDown() override {
        delete ctl;  // the screens first: they may look at g_game
        ctl = nullptr;
        delete game;
        FrontTest::TearDown();
    }
    UIMenuGame* Open() {
        auto* m = new UIMenuGame();
        ctl->AddChild(m);
        return m;
    }
    void Shown(UIMenuGame* m) {
        Step(29);
        ASSERT_EQ(m->state, UIMenuGame::STATE_SHOWN);
    }
};

// Steps of 25 ms from opening: the buttons (all on gm_resume's column),
// the board and logo, the heroine's alpha and the veil.
TEST_F(PauseMenu, SlidesInFromTheRightWhileTheVeilClears) {
    UIMenuGame* m = Open();
    ASSERT_EQ(m->buttonsTargetX, 596);
    struct Row {
        int steps;
        int buttonX, tileX, alpha, veil, state;
    } rows[] = {
        {1, 810, 810, 0, 189, 0},   // the first update still sees time 0
        {15, 703, 693, 127, 91, 0}, // half way: p = 0.5
        {29, 596, 576, 255, 0, 1},  // in place and shown
        {40, 596, 576, 255, 0, 1},
    };
    int done = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.steps);
        Step(r.steps - done);
        done = r.steps;
        EXPECT_EQ(m->state, r.state);
        for (const char* b : {"gm_resume", "gm_abort", "gm_options", "gm_scores", "gm_help", "gm_exit"})
            EXPECT_EQ(m->FindChild(b)->x, r.buttonX) << b;
        EXPECT_EQ(m->FindChild("tile_back")->x, r.tileX);
        EXPECT_EQ(m->FindChild("quil")->colour.a, r.alpha);
        EXPECT_EQ(m->VeilAlpha(), r.veil);
    }
    EXPECT_STREQ(m->Focused()->name, "gm_resume");
}

// Esc resumes: out under a veil that reaches black, then the level takes
// over and the menu is gone.
TEST_F(PauseMenu, EscSlidesOutToBlackAndHandsTheLevelBack) {
    game->SetPaused(true);
    UIMenuGame* m = Open();
    Shown(m);
    Key(27);
    EXPECT_EQ(m->state, UIMenuGame::STATE_SLIDE_OUT);
    EXPECT_EQ(m->resumeRequested, 1);
    Step();
    EXPECT_EQ(m->VeilAlpha(), 9);  // 25 / 700 of 255
    Step(27);
    EXPECT_EQ(m->VeilAlpha(), 255);
    EXPECT_EQ(ctl->FindChild("MENU_GAME"), m);
    EXPECT_EQ(game->pauseMenuOpen, 1);
    Step();
    EXPECT_EQ(ctl->FindChild("MENU_GAME"), nullptr);
    EXPECT_EQ(ctl->PendingDeletes(), 0);
    EXPECT_EQ(game->pauseMenuOpen, 0);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->pauseFadeState, 3);  // the level fades back from black
    EXPECT_EQ(game->pauseFadeAlpha, 255);
}

// Under the options dialog the menu waits slid out under a lighter veil;
// the dialog's OK slides it in again.
TEST_F(PauseMenu, HiddenUnderADialogAndShownAgain) {
    UIMenuGame* m = Open();
    Shown(m);
    EXPECT_EQ(uiSendCommand(ctl, "gm_options"), 1);
    EXPECT_EQ(TopName(), "MENU_OPTIONS");
    EXPECT_EQ(m->state, UIMenuGame::STATE_SLIDE_OUT);
    EXPECT_EQ(m->resumeRequested, 0);
    Step(60);
    EXPECT_EQ(ctl->FindChild("MENU_GAME"), m);  // waits: no resume asked
    EXPECT_EQ(m->VeilAlpha(), 196);
    EXPECT_EQ(m->FindChild("gm_resume")->x, 810);
    EXPECT_EQ(game->pauseMenuOpen, 1);
    uiSendCommand(ctl, "mo_ok");
    EXPECT_EQ(m->state, UIMenuGame::STATE_SLIDE_IN);
    EXPECT_EQ(m->timerMs, 0);
    Step(29);
    EXPECT_EQ(m->state, UIMenuGame::STATE_SHOWN);
    EXPECT_EQ(m->FindChild("gm_resume")->x, 596);
}

// "gm_exit" is the menu's own: the exit dialog opens over the shown menu,
// and cancelling it leaves the menu as it was.
TEST_F(PauseMenu, ExitOpensTheExitDialogOverTheShownMenu) {
    UIMenuGame* m = Open();
    Shown(m);
    EXPECT_EQ(m->OnCommand(m->FindChild("gm_exit")), 1);
    EXPECT_EQ(TopName(), "MENU_EXIT");
    EXPECT_EQ(m->state, UIMenuGame::STATE_SHOWN);
    Step(20);
    Key(27);  // the dialog's cancel
    Step(21);
    EXPECT_EQ(ctl->FindChild("MENU_EXIT"), nullptr);
    EXPECT_EQ(Top(), m);
    EXPECT_EQ(m->state, UIMenuGame::STATE_SHOWN);
    EXPECT_EQ(m->VeilAlpha(), 0);
}

// During a slide keys, clicks and commands are lost; a command given in
// the shown menu re-reads the player's sound volume (0 when the profile
// has none).
TEST_F(PauseMenu, CommandsActOnlyWhenShownAndReadTheSoundVolume) {
    UIMenuGame* m = Open();
    Step(5);
    Key(27);
    EXPECT_EQ(m->OnCommand(m->FindChild("gm_exit")), 0);
    EXPECT_EQ(ctl->FindChild("MENU_EXIT"), nullptr);
    EXPECT_EQ(m->state, UIMenuGame::STATE_SLIDE_IN);
    EXPECT_EQ(sndGetTypeVolume(SND_TYPE_SOUND), 1.0f);
    Shown(m);
    struct Row {
        float stored;  // < 0: no SoundVolume in the profile
        float applied;
    } rows[] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 0.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        sndSetTypeVolume(1.0f, SND_TYPE_SOUND);
        if (r.stored >= 0.0f) profileSetFloat("Ann", "SoundVolume", r.stored);
        uiSendCommand(m, "nothing_known");
        EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_SOUND), r.applied);
    }
}

// The greeting is the main menu's: the translated welcome and the name,
// both cut to the text buffer however long the translation is.
TEST_F(PauseMenu, GreetingIsTheWelcomeFollowedByTheName) {
    UIMenuGame* m = Open();
    EXPECT_EQ(std::u16string(m->FindChild("welcome_str")->text), u"Welcome back, Ann");
    std::error_code ec;
    fs::remove("data/translation.ini", ec);
    WriteText("data/translation.ini", "#MENU_WELCOME=" + std::string(1500, 'w') + "\r\n");
    iniFreeAll();
    m->UpdateWelcomeText();
    const std::u16string text = m->FindChild("welcome_str")->text;
    EXPECT_LE(text.size(), (size_t)UIWND_TEXT_SIZE - 1);
    EXPECT_GT(text.size(), (size_t)200);
    EXPECT_EQ(text.find_first_not_of(u'w'), std::u16string::npos);
}

// Help opened from the pause menu replaces it and, on "back", gives a new
// pause menu that slides in; abort then leaves the level for good.
TEST_F(PauseMenu, HelpReturnsToANewPauseMenuAndAbortDeletesTheLevel) {
    FrontRegisterGameHooks();
    UIMenuGame* m = Open();
    Shown(m);
    ClickChild(m, "gm_help");
    EXPECT_EQ(ctl->FindChild("MENU_GAME"), nullptr);
    auto* h = dynamic_cast<UIMenuHelp*>(Top());
    ASSERT_NE(h, nullptr);
    Step(26);
    Key(27);
    Step(27);
    auto* again = dynamic_cast<UIMenuGame*>(Top());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ctl->GetChildCount(), 1);
    EXPECT_EQ(again->state, UIMenuGame::STATE_SLIDE_IN);
    // The level controller goes into the tree only now, under the menu:
    // with its pause menu open its update does nothing.
    ctl->RemoveChild(again);
    ctl->AddChild(game);
    ctl->AddChild(again = new UIMenuGame());
    Shown(again);
    EXPECT_EQ(uiSendCommand(ctl, "gm_abort"), 1);
    Step(20);
    EXPECT_EQ(uiSendCommand(ctl, "mga_ok"), 1);
    EXPECT_EQ(g_game, nullptr);
    game = nullptr;  // the controller deleted it
    EXPECT_EQ(ctl->FindChild("MENU_GAME"), nullptr);
    EXPECT_NE(ctl->FindChild("MENU_MAIN"), nullptr);
}

}  // namespace
