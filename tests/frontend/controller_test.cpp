// The screen controller: the overlay stack, the command table and the
// player checks at start-up.
#include <cstring>
#include <string>
#include <vector>

#include "frontend/confirm_dialogs.h"
#include "frontend/front_screens.h"
#include "frontend/help_screen.h"
#include "frontend/main_menu.h"
#include "frontend/player_menus.h"
#include "frontend/setup_dialogs.h"
#include "game/game_progress.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

// Shared by all probes and filled in call order, so one comparison checks both which screens were
// reached and in what sequence. It is global and outlives a test, so each test clears it just
// before the calls it wants to compare.
std::vector<std::string> g_log;

// A screen that records what reaches it.
class Probe : public UIWnd {
public:
    explicit Probe(const char* n) { SetName(n); }
    // The handlers return 1 on purpose: the controller's own Update and Draw are expected to
    // return 0, so a result passed on from a screen would show.
    int Update(int) override {
        g_log.push_back(std::string("update ") + name);
        return 1;
    }
    int Draw() override {
        g_log.push_back(std::string("draw ") + name);
        return 1;
    }
    // The key code goes into the entry, so a test also sees that the key arrives unchanged: key 13
    // on screen C gives "key C 13".
    int OnKeyDown(uint32_t key, intptr_t) override {
        g_log.push_back(std::string("key ") + name + " " + std::to_string(key));
        return 1;
    }
    int OnChar(uint32_t, intptr_t) override {
        g_log.push_back(std::string("char ") + name);
        return 1;
    }
};

// A screen that has itself removed from inside its own handlers and then
// still reads its own fields, as old screens did; the controller must keep
// it alive until the handler has returned.
class SelfRemover : public UIWnd {
public:
    // Written after the screen has been removed, so the object's memory has to be valid still at
    // that moment.
    int seen = 0;
    explicit SelfRemover(const char* n) { SetName(n); }
    // The command only removes this object if it was given the name MENU_MAIN. The result is 1 on
    // the first key, and the test expects that same 1 back from the controller, which proves that
    // the handler ran to its end.
    int OnKeyDown(uint32_t, intptr_t) override {
        uiSendCommand(parent, "mm_help");  // removes the main menu: this screen
        return ++seen;                     // reads and writes itself afterwards
    }
    int Update(int) override {
        // The post-increment lets the first update pass (0) and removes the screen during the
        // second (1), while the controller is in the middle of walking its children.
        if (clock++ == 1) {
            parent->RemoveChild(this);
            seen += 2;
        }
        return 1;
    }
};

class Controller : public FrontTest {};

TEST_F(Controller, UpdatesAndDrawsEveryScreenInOrderAndInputGoesToTheTop) {
    EmptyController();
    ctl->AddChild(new Probe("A"));
    ctl->AddChild(new Probe("B"));
    ctl->AddChild(new Probe("C"));
    // Entries left by an earlier test would otherwise come before the expected ones.
    g_log.clear();
    ctl->Update(25);
    ctl->Draw();
    ctl->OnKeyDown(13, 1);
    ctl->OnChar('x', 1);
    const std::vector<std::string> want = {"update A", "update B", "update C", "draw A", "draw B",
                                           "draw C",   "key C 13", "char C"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(ctl->Update(25), 0);  // the results of the screens are ignored
    EXPECT_EQ(ctl->Draw(), 0);
}

// Covers removal from two places, a key handler and the update loop. In both the screen must be
// off the stack at once, while its deletion waits until the handler has returned; PendingDeletes
// back at 0 shows that the deletion was then carried out and not left for later.
TEST_F(Controller, ScreenRemovedFromItsOwnHandlerIsDeletedAfterwards) {
    EmptyController();
    ctl->AddChild(new Probe("BOTTOM"));
    ctl->AddChild(new SelfRemover("MENU_MAIN"));
    EXPECT_EQ(ctl->OnKeyDown(13, 1), 1);  // under the sanitizer a delete too early shows here
    EXPECT_EQ(ctl->FindChild("MENU_MAIN"), nullptr);
    EXPECT_EQ(TopName(), "MENU_HELP");
    EXPECT_EQ(ctl->PendingDeletes(), 0);

    // The help screen opened by the first half is still on the stack between BOTTOM and SELF. It
    // writes nothing to the log, so it does not appear in the expected list.
    ctl->AddChild(new SelfRemover("SELF"));
    ctl->AddChild(new Probe("LAST"));
    g_log.clear();
    ctl->Update(25);
    ctl->Update(25);  // SELF removes itself: LAST slips into its place and waits a step
    EXPECT_EQ(ctl->FindChild("SELF"), nullptr);
    // The first update logs BOTTOM and LAST. In the second BOTTOM is logged, then SELF goes, LAST
    // moves down to the index just handled and the loop steps past it, which is why the list ends
    // with BOTTOM.
    EXPECT_EQ(g_log, (std::vector<std::string>{"update BOTTOM", "update LAST", "update BOTTOM"}));
    EXPECT_EQ(ctl->PendingDeletes(), 0);
    EXPECT_EQ(TopName(), "LAST");
}

// Follows a dialog through its states: 1 when it is open and takes keys, 2 while it fades out
// after Esc. The fade lasts 500 ms, so after 475 ms the dialog must still be there and the next
// step of 25 ms must remove it.
TEST_F(Controller, SuicideRemovesTheDialogAtTheFirstOne) {
    EmptyController();
    auto* d = new UIMenuExitConfirm();
    ctl->AddChild(d);
    StepMs(500);
    ASSERT_EQ(d->state, 1);
    Key(27);
    ASSERT_EQ(d->state, 2);
    StepMs(475);
    EXPECT_NE(ctl->FindChild("MENU_EXIT"), nullptr);
    Step();
    EXPECT_EQ(ctl->FindChild("MENU_EXIT"), nullptr);
    EXPECT_EQ(ctl->GetChildCount(), 0);
}

// The table on an empty stack: what each command returns and which screen
// it leaves on top.
TEST_F(Controller, CommandTableOnAnEmptyStack) {
    struct Row {
        const char* command;
        // A result of 0 does not mean that nothing happened: gm_help, mp_create and mp_delete
        // return 0 and still open their screens.
        int result;
        const char* top;  // "" for an empty stack
    };
    // The rows that differ only in case pin how names are matched, which is not the same for all
    // commands: MM_OPTIONS and Mo_Ok work like their lower-case forms, but MPD_OK and mpd_Cancel
    // do nothing and return 0. A change to the string comparison in the command code has to keep
    // both kinds.
    const Row rows[] = {
        {"mm_player", 1, "MENU_PLAYER"},
        {"mm_options", 1, "MENU_OPTIONS"},
        {"MM_OPTIONS", 1, "MENU_OPTIONS"},
        {"mm_scores", 1, "MENU_SCORES"},
        {"mm_help", 1, "MENU_HELP"},
        {"mm_exit", 1, "MENU_EXIT"},
        {"mm_start", 1, "MENU_SEL_DFCLTY"},  // no difficulty stored yet
        {"gm_abort", 1, "MENU_ABORTCONF"},
        {"gm_options", 1, "MENU_OPTIONS"},
        {"gm_scores", 1, "MENU_SCORES"},
        {"gm_help", 0, "MENU_HELP"},
        {"mp_create", 0, "MENU_PLAYER_CR"},
        {"mp_delete", 0, "MENU_PLAYER_DEL"},
        {"mpd_ok", 1, "MENU_PLAYER_CR"},  // no player left: creation
        {"MPD_OK", 0, ""},
        {"mpd_Cancel", 0, ""},
        {"mpd_cancel", 1, ""},
        {"msd_SUICIDE", 0, ""},
        {"megs_SUICIDE", 0, ""},
        {"mec_ok", 1, "MENU_ENDGAME"},
        {"mo_ok", 1, ""},
        {"Mo_Ok", 1, ""},
        {"mo_tips", 1, ""},
        {"mp_SUICIDE", 0, ""},
        {"mpc_create", 0, ""},
        {"mm_STARTGAME", 0, ""},
        {"no_such_command", 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        // A new empty stack for each row, so that a screen opened by one command cannot influence
        // the next.
        EmptyController();
        EXPECT_EQ(uiSendCommand(ctl, r.command), r.result);
        EXPECT_EQ(TopName(), r.top);
        // Holds for megs_SUICIDE too: with no end-game screen on the stack it must not ask the
        // program to quit.
        EXPECT_EQ(g_quitRequested, 0);
    }
}

// Commands that re-state or remove a screen on the stack.
TEST_F(Controller, CommandTableOnTheScreensItDrives) {
    // FADES_OUT means that the same object stays on the stack in state 2 with its timer at 0;
    // REMOVED means that it is off the stack by the time the command returns.
    enum Effect { FADES_OUT, REMOVED };
    struct Row {
        const char* command;
        // A plain function pointer, so the lambdas in the table can have no captures. Their return
        // type must match exactly, which is why each one casts its new dialog to UIMenuDialog*.
        UIMenuDialog* (*make)();
        const char* screen;
        Effect effect;
    };
    const Row rows[] = {
        {"mec_cancel", [] { return (UIMenuDialog*)new UIMenuExitConfirm(); }, "MENU_EXIT", FADES_OUT},
        {"mec_SUICIDE", [] { return (UIMenuDialog*)new UIMenuExitConfirm(); }, "MENU_EXIT", REMOVED},
        {"mec_ok", [] { return (UIMenuDialog*)new UIMenuExitConfirm(); }, "MENU_EXIT", REMOVED},
        {"mga_cancel", [] { return (UIMenuDialog*)new UIMenuGameAbortConfirm(); }, "MENU_ABORTCONF", FADES_OUT},
        {"mga_ok", [] { return (UIMenuDialog*)new UIMenuGameAbortConfirm(); }, "MENU_ABORTCONF", FADES_OUT},
        {"mga_SUICIDE", [] { return (UIMenuDialog*)new UIMenuGameAbortConfirm(); }, "MENU_ABORTCONF", REMOVED},
        {"mlr_cancel", [] { return (UIMenuDialog*)new UIMenuLevelRestartConfirm(); }, "MENU_LVLRSTRT", FADES_OUT},
        {"mlr_ok", [] { return (UIMenuDialog*)new UIMenuLevelRestartConfirm(); }, "MENU_LVLRSTRT", REMOVED},
        {"mlr_SUICIDE", [] { return (UIMenuDialog*)new UIMenuLevelRestartConfirm(); }, "MENU_LVLRSTRT", REMOVED},
        {"mo_ok", [] { return (UIMenuDialog*)new UIMenuOptions(); }, "MENU_OPTIONS", FADES_OUT},
        {"mo_SUICIDE", [] { return (UIMenuDialog*)new UIMenuOptions(); }, "MENU_OPTIONS", REMOVED},
        {"ms_ok", [] { return (UIMenuDialog*)new UIMenuScores(); }, "MENU_SCORES", FADES_OUT},
        {"ms_SUICIDE", [] { return (UIMenuDialog*)new UIMenuScores(); }, "MENU_SCORES", REMOVED},
        {"mp_ok", [] { return (UIMenuDialog*)new UIMenuPlayer(); }, "MENU_PLAYER", FADES_OUT},
        {"mp_SUICIDE", [] { return (UIMenuDialog*)new UIMenuPlayer(); }, "MENU_PLAYER", REMOVED},
        {"mpd_cancel", [] { return (UIMenuDialog*)new UIMenuPlayerConfirm(); }, "MENU_PLAYER_DEL", FADES_OUT},
        {"mpd_SUICIDE", [] { return (UIMenuDialog*)new UIMenuPlayerConfirm(); }, "MENU_PLAYER_DEL", REMOVED},
        {"mpc_SUICIDE", [] { return (UIMenuDialog*)new UIMenuPlayerCreate(); }, "MENU_PLAYER_CR", REMOVED},
        {"msd_SUICIDE", [] { return (UIMenuDialog*)new UIMenuSelectDifficultyDlg(); }, "MENU_SEL_DFCLTY", REMOVED},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        EmptyController();
        UIMenuDialog* d = r.make();
        ctl->AddChild(d);
        // Sets the open state by hand instead of playing the fade-in, so a state of 2 afterwards
        // can only come from the command.
        d->state = 1;
        uiSendCommand(ctl, r.command);
        // Once the screen is removed d may point to a deleted object, so this branch looks it up
        // by name only. The other branch first asserts that d is still on the stack and only then
        // reads its fields.
        if (r.effect == REMOVED) {
            EXPECT_EQ(ctl->FindChild(r.screen), nullptr);
        } else {
            ASSERT_EQ(ctl->FindChild(r.screen), d);
            EXPECT_EQ(d->state, 2);
            EXPECT_EQ(d->timerMs, 0);
        }
    }
}

// The list is not closed while a sub-dialog is open: it goes to state 3, fades to alpha 0 within
// 100 ms and stays on the stack below the dialog. Cancelling puts it back to state 0, the fade-in,
// and 200 ms later it is open again and the dialog has gone.
TEST_F(Controller, PlayerListDimsBehindItsSubDialogsAndComesBack) {
    MakePlayer("Ann");
    EmptyController();
    auto* list = new UIMenuPlayer();
    ctl->AddChild(list);
    StepMs(200);
    ASSERT_EQ(list->state, 1);
    uiSendCommand(ctl, "mp_delete");
    EXPECT_EQ(list->state, 3);
    EXPECT_EQ(TopName(), "MENU_PLAYER_DEL");
    StepMs(100);
    EXPECT_EQ(list->colour.a, 0);  // invisible behind the dialog
    uiSendCommand(ctl, "mpd_cancel");
    EXPECT_EQ(list->state, 0);
    StepMs(200);
    EXPECT_EQ(list->state, 1);
    EXPECT_EQ(ctl->FindChild("MENU_PLAYER_DEL"), nullptr);
}

TEST_F(Controller, ScreenModeTwiceReturnsToTheMode) {
    EmptyController();
    // Only the full-screen flags are compared; w, h and d are there because grGetMode fills them
    // in as well.
    int w, h, d, fs0, fs1, fs2;
    grGetMode(&w, &h, &d, &fs0);
    EXPECT_EQ(uiSendCommand(ctl, "mo_screenmode"), 1);
    grGetMode(&w, &h, &d, &fs1);
    uiSendCommand(ctl, "mo_screenmode");
    grGetMode(&w, &h, &d, &fs2);
    EXPECT_NE(fs0, fs1);
    EXPECT_EQ(fs0, fs2);
}

// Quitting takes two stages: mec_ok only swaps the confirmation for the end-game screen, and the
// quit request is raised when that screen's own closing command arrives. The test sends that
// command itself instead of playing the screen to its end.
TEST_F(Controller, ExitOkReplacesTheScreensByTheEndGameScreenWhichQuits) {
    EmptyController();
    ctl->AddChild(new UIMenuExitConfirm());
    EXPECT_EQ(uiSendCommand(ctl, "mec_ok"), 1);
    EXPECT_EQ(ctl->FindChild("MENU_EXIT"), nullptr);
    ASSERT_EQ(TopName(), "MENU_ENDGAME");
    uiSendCommand(ctl, "megs_SUICIDE");
    EXPECT_EQ(ctl->GetChildCount(), 0);
    EXPECT_EQ(g_quitRequested, 1);
}

// ------------------------------------------------------------ start-up

TEST_F(Controller, NoProfilePutsTheCreationDialogOnTop) {
    EmptyController();
    // The argument is the main menu, as in the call with m further down; null here because the
    // stack has none.
    ctl->CheckPlayers(nullptr);
    EXPECT_EQ(TopName(), "MENU_PLAYER_CR");
}

TEST_F(Controller, StoredCurrentPlayerIsSelectedWithItsVolumes) {
    MakePlayer("Ann", 0.25f, 0.5f);
    // Made last, which makes Bob the stored current player. Ann's volumes differ from his, so
    // picking the wrong profile would show in the checks.
    MakePlayer("Bob", 0.75f);  // no music stored: the game.ini default
    StartProgram();
    // 0.9 is neither player's volume nor the default, so the values checked below must have been
    // set by CheckPlayers.
    sndSetTypeVolume(0.9f, SND_TYPE_SOUND);
    sndSetTypeVolume(0.9f, SND_TYPE_MUSIC);
    EmptyController();
    ctl->CheckPlayers(nullptr);
    EXPECT_EQ(ctl->GetChildCount(), 0);
    EXPECT_STREQ(g_currentPlayer, "Bob");
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_SOUND), 0.75f);
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_MUSIC), 1.0f);
}

TEST_F(Controller, StoredVolumeOutOfRangeGivesTheGameIniDefault) {
    WriteText("game.ini", "[main]\r\nname=Front Test\r\nSoundVolume=0.5\r\nMusicVolume=0.4\r\n");
    StartProgram();
    MakePlayer("Ann");
    // The sound volume fails because it is out of range, the music volume because Ann has none
    // stored. The two defaults differ, so each check also shows that the right one was used.
    profileSetString("Ann", "SoundVolume", "7");
    EmptyController();
    ctl->CheckPlayers(nullptr);
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_SOUND), 0.5f);
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_MUSIC), 0.4f);
}

TEST_F(Controller, StartWithStoredDifficultySlidesTheMenuOutWithoutTheDialog) {
    MakePlayer("Ann");
    // The stored value is what makes the difference to the command table above, where the same
    // command without one opens the difficulty dialog.
    profileSetInt("Ann", "ModeGame", 1);
    EmptyController();
    EXPECT_EQ(uiSendCommand(ctl, "mm_start"), 1);
    EXPECT_EQ(ctl->FindChild("MENU_SEL_DFCLTY"), nullptr);
}

// ------------------------------------------------------------ with the main menu

class WithMainMenu : public FrontTest {
protected:
    // The controller owns the menu, so the returned pointer is good only until a command removes
    // the menu or the controller is deleted.
    UIMenuMain* AddMain() {
        auto* m = new UIMenuMain();
        ctl->AddChild(m);
        return m;
    }
    // Returns a copy, so a text fetched earlier does not change with the menu. The lookup is not
    // checked for null: m must have a child named welcome_str.
    static std::u16string Welcome(UIMenuMain* m) { return m->FindChild("welcome_str")->text; }
};

TEST_F(WithMainMenu, AfterPreloadingAStoredPlayerGetsTheMenuFadingFromBlack) {
    MakePlayer("Ann");
    EmptyController();
    uiSendCommand(ctl, "mgp_SUICIDE");
    // The cast also gives null when the top screen is of another type, so the assertion below
    // checks the type as well as the presence.
    auto* m = dynamic_cast<UIMenuMain*>(Top());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->state, UIMenuMain::STATE_FADE_IN);
    EXPECT_EQ(m->timerMs, 0);
}

TEST_F(WithMainMenu, FirstRunCreatesAPlayerAndTheMenuSlidesInGreetingIt) {
    EmptyController();
    uiSendCommand(ctl, "mgp_SUICIDE");
    auto* m = dynamic_cast<UIMenuMain*>(ctl->FindChild("MENU_MAIN"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(TopName(), "MENU_PLAYER_CR");
    // The menu is already on the stack but starts by sliding out, leaving the screen to the
    // creation dialog above it.
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_OUT);
    StepMs(500);
    // The carriage return confirms the name, so this one call both types it and closes the dialog.
    Type(u"Kim\r");
    EXPECT_NE(Welcome(m).find(u"Kim"), std::u16string::npos);
    // Long enough for the dialog to fade out and be removed, yet short enough to catch the menu
    // still sliding in.
    StepMs(400);
    EXPECT_EQ(ctl->FindChild("MENU_PLAYER_CR"), nullptr);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_IN);
    EXPECT_EQ(Top(), m);
}

TEST_F(WithMainMenu, SetupDialogsSlideTheMenuOutAndBackIn) {
    MakePlayer("Ann");
    const char* const opens[] = {"mm_player", "mm_options", "mm_scores"};
    // Matched to the opening commands by index: mp_ok closes what mm_player opened, and so on. A
    // new pair must go at the same place in both arrays, and the loop's count must grow with them.
    const char* const closes[] = {"mp_ok", "mo_ok", "ms_ok"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(opens[i]);
        EmptyController();
        UIMenuMain* m = AddMain();
        m->SlideIn();
        // Lets the slide finish, because the menu has to be at rest before the command for the
        // change to STATE_SLIDE_OUT to mean something.
        StepMs(1000);
        ASSERT_EQ(m->state, UIMenuMain::STATE_SHOWN);
        EXPECT_EQ(uiSendCommand(ctl, opens[i]), 1);
        EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_OUT);
        EXPECT_NE(Top(), m);
        StepMs(500);
        EXPECT_EQ(uiSendCommand(ctl, closes[i]), 1);
        EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_IN);
        StepMs(500);
        EXPECT_EQ(Top(), m);
    }
}

TEST_F(WithMainMenu, ChoosingAnotherPlayerChangesTheWelcomeText) {
    MakePlayer("Bob");
    // Made after Bob and therefore the current player, so the welcome text starts with Ann and has
    // to change.
    MakePlayer("Ann");
    EmptyController();
    UIMenuMain* m = AddMain();
    EXPECT_NE(Welcome(m).find(u"Ann"), std::u16string::npos);
    uiSendCommand(ctl, "mm_player");
    UIWnd* list = Top();
    // The list needs this time to fade in before it is clicked.
    StepMs(200);
    ClickChild(list, "Bob");
    ClickChild(list, "mp_ok");
    EXPECT_NE(Welcome(m).find(u"Bob"), std::u16string::npos);
}

TEST_F(WithMainMenu, StartWithAStoredDifficultySlidesOutToStartTheGame) {
    MakePlayer("Ann");
    // 0 is a valid stored difficulty and must not be taken for a missing one, which would open the
    // dialog.
    profileSetInt("Ann", "ModeGame", 0);
    EmptyController();
    UIMenuMain* m = AddMain();
    EXPECT_EQ(uiSendCommand(ctl, "mm_start"), 1);
    EXPECT_EQ(m->startGame, 1);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_OUT);
    EXPECT_EQ(ctl->FindChild("MENU_SEL_DFCLTY"), nullptr);
    // Sent by hand instead of waiting for the slide to end; this is the command that takes the
    // menu off the stack.
    uiSendCommand(ctl, "mm_STARTGAME");
    EXPECT_EQ(ctl->FindChild("MENU_MAIN"), nullptr);
}

TEST_F(WithMainMenu, HelpReplacesTheMenuAndGivesBackOneFadingFromBlack) {
    EmptyController();
    AddMain();
    EXPECT_EQ(uiSendCommand(ctl, "mm_help"), 1);
    EXPECT_EQ(ctl->FindChild("MENU_MAIN"), nullptr);
    auto* h = dynamic_cast<UIMenuHelp*>(Top());
    ASSERT_NE(h, nullptr);
    Step(26);
    Key(27);
    Step(27);
    auto* m = dynamic_cast<UIMenuMain*>(Top());
    ASSERT_NE(m, nullptr);
    // A count of 1 shows that the help screen has gone and that no second menu was left behind.
    EXPECT_EQ(ctl->GetChildCount(), 1);
    EXPECT_EQ(m->state, UIMenuMain::STATE_FADE_IN);
}

TEST_F(WithMainMenu, AbortLeavesTheLevelForANewMenuSlidingIn) {
    // Static so that the hooks' lambdas can use it without a capture, and so that it still exists
    // if they are called after the test body has ended.
    static UIWnd* game = nullptr;
    g_frontGameHooks.runningGame = [] { return game; };
    g_frontGameHooks.forgetGame = [] { game = nullptr; };
    EmptyController();
    game = new UIWnd();
    ctl->AddChild(game);
    auto* pause = new UIWnd();
    pause->SetName("MENU_GAME");
    ctl->AddChild(pause);
    ctl->AddChild(new UIMenuGameAbortConfirm());
    EXPECT_EQ(uiSendCommand(ctl, "mga_ok"), 1);
    // Null only because the command called forgetGame; the pointer would otherwise still refer to
    // the window taken off the stack.
    EXPECT_EQ(game, nullptr);
    EXPECT_EQ(ctl->FindChild("MENU_GAME"), nullptr);
    auto* m = dynamic_cast<UIMenuMain*>(ctl->FindChild("MENU_MAIN"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_IN);
    EXPECT_EQ(Top(), m);  // added last: the menu has the input
    auto* d = dynamic_cast<UIMenuDialog*>(ctl->FindChild("MENU_ABORTCONF"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->state, 2);
    // The new menu and the confirmation, which is still fading out below it. The game window and
    // the pause menu are gone.
    EXPECT_EQ(ctl->GetChildCount(), 2);
}

TEST_F(WithMainMenu, OverlongCurrentPlayerFromGameIniStaysInItsBuffers) {
    MakePlayer("Ann");
    // game.ini is the user's to edit: a name far beyond every buffer.
    const std::string huge(3000, 'q');
    // Written straight into game.ini, so the 3000 characters reach the code as a stored name
    // without passing through the creation dialog.
    profileGameIniWriteString("main", "cur_player", huge.c_str());
    EmptyController();
    UIMenuMain* m = AddMain();
    ctl->CheckPlayers(m);
    // Walks through the screens that deal with the current player, with two steps after each
    // command so that they are also updated while the long name is set.
    for (const char* c : {"mm_options", "mo_ok", "mm_player", "mp_ok", "mm_scores", "ms_ok", "mo_tips", "mm_start"}) {
        SCOPED_TRACE(c);
        uiSendCommand(ctl, c);
        Step(2);
    }
    // Strictly less, because the buffer must also hold the terminating zero.
    EXPECT_LT(std::strlen(g_progress.playerName), sizeof(g_progress.playerName));
}

TEST_F(WithMainMenu, TheRoadFromTheSplashToTheMenu) {
    // The controller is built directly here because its constructor puts up the splash screen,
    // which EmptyController leaves out. The fixture's own controller is deleted first, as ctl is
    // its only owner.
    delete ctl;
    ctl = new UIMenu_Controller();
    ASSERT_EQ(TopName(), "MENU_SPLASH");
    EXPECT_EQ(uiSendCommand(ctl, "mss_SUICIDE"), 1);
    EXPECT_EQ(TopName(), "GAME_PRELOADING");
    EXPECT_EQ(ctl->GetChildCount(), 1);
    EXPECT_EQ(uiSendCommand(ctl, "mgp_SUICIDE"), 0);
    EXPECT_NE(ctl->FindChild("MENU_MAIN"), nullptr);
    EXPECT_EQ(TopName(), "MENU_PLAYER_CR");
}

}  // namespace
