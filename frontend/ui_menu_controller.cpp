// Screen controller: the overlay stack, its walk and the command table.
#include "frontend/ui_menu_controller.h"

#include <algorithm>
#include <cstring>

#include "engine/app/app.h"
#include "frontend/confirm_dialogs.h"
#include "frontend/front_game_screens.h"
#include "frontend/front_hooks.h"
#include "frontend/front_screens.h"
#include "frontend/front_ui.h"
#include "frontend/help_screen.h"
#include "frontend/level_up_screen.h"
#include "frontend/pause_menu.h"
#include "frontend/player_menus.h"
#include "frontend/setup_dialogs.h"
#include "game/game_progress.h"

namespace {

enum { NAME_BUFFER = 256 };

// The screens the table knows by widget name, looked up once per command;
// a screen that is removed is forgotten for the rest of the call.
struct sScreens {
    UIWnd* splash;
    UIWnd* preloading;
    UIWnd* mainMenu;
    UIMenuGame* pauseMenu;
    UIWnd* endGame;
    UIMenuPlayer* playerList;
    UIMenuPlayerCreate* playerCreate;
    UIMenuDialog* playerDelete;
    UIMenuDialog* options;
    UIMenuDialog* scores;
    UIMenuDialog* abortConfirm;
    UIMenuDialog* restartConfirm;
    UIMenuLevelUp* levelUp;
    UIMenuDialog* exitConfirm;
    UIMenuDialog* difficulty;
};

// What one command works with: the controller and the screens found before its action starts. Add
// does not enter a new screen in s, so an action that needs one must keep the pointer Add returns.
struct sCall {
    UIMenu_Controller* ctl;
    sScreens s;

    // The pointer is taken by reference so that the entry in s becomes null too; a later step of
    // the same action then skips the screen instead of using one that is about to be deleted.
    template <class T>
    void Remove(T*& screen) {
        if (!screen) return;
        ctl->RemoveChild(screen);
        screen = nullptr;
    }
    UIWnd* Add(UIWnd* screen) { return screen ? ctl->AddChild(screen) : nullptr; }
    static void FadeOut(UIMenuDialog* d) {
        if (d) d->FadeOut();
    }
    // The running game is reached through a hook, not by widget name. It leaves the stack only if
    // this controller is its parent, but the hook is told to forget it in either case.
    void RemoveGame() {
        const sFrontGameHooks& h = g_frontGameHooks;
        UIWnd* game = h.runningGame ? h.runningGame() : nullptr;
        if (!game) return;
        if (game->parent == ctl) ctl->RemoveChild(game);
        if (h.forgetGame) h.forgetGame();
    }
    void PauseShow() {
        if (s.pauseMenu) s.pauseMenu->Show();
    }
    void PauseHide() {
        if (s.pauseMenu) s.pauseMenu->Hide();
    }
    void PauseWelcome() {
        if (s.pauseMenu) s.pauseMenu->UpdateWelcomeText();
    }
    // Back from a setup dialog: the main menu slides in, the pause menu shows.
    void BackToMenus() {
        FrontMainSlideIn(s.mainMenu);
        PauseShow();
    }
};

template <class T>
T* FindAs(UIWnd* ctl, const char* name) {
    // A widget of the right name but another type gives null, just as a missing one does, so one
    // null test covers both.
    return dynamic_cast<T*>(ctl->FindChild(name));
}

// The buffer behind out must hold NAME_BUFFER bytes, since that size is passed on whatever the
// caller has.
void CurrentPlayer(char* out) { profileGameIniGetString("main", "cur_player", out, NAME_BUFFER); }

void ApplyVolumes(float s, float m) {
    sndSetTypeVolume(s, SND_TYPE_SOUND);
    sndSetTypeVolume(m, SND_TYPE_MUSIC);
}

void GameIniVolumes(float* s, float* m) {
    *s = 0.0f;
    *m = 0.0f;
    profileGameIniGetFloat("main", "SoundVolume", s);
    profileGameIniGetFloat("main", "MusicVolume", m);
}

// ------------------------------------------------------------ the rows

void SplashDone(sCall& c) {
    c.Remove(c.s.splash);
    c.Add(FrontNewPreloading());
}

void PreloadingDone(sCall& c) {
    c.Remove(c.s.preloading);
    UIWnd* menu = c.Add(FrontNewMainMenu(false));
    c.ctl->CheckPlayers(menu);
}

// The dialog leaves the stack before the start command is sent, so that command no longer finds it
// there.
void DifficultyDone(sCall& c) {
    c.Remove(c.s.difficulty);
    uiSendCommand(c.ctl, "mm_STARTGAME");
}

// The previous game is removed and forgotten before createGame makes the next one. The fresh-start
// mark is set before the new game joins the stack, where it can be updated and drawn.
void StartGameNow(sCall& c) {
    c.Remove(c.s.mainMenu);
    c.RemoveGame();
    const sFrontGameHooks& h = g_frontGameHooks;
    UIWnd* game = h.createGame ? h.createGame() : nullptr;
    if (!game) return;
    if (h.setFreshStart) h.setFreshStart(game, 1);
    c.Add(game);
}

void MainStart(sCall& c) {
    char name[NAME_BUFFER];
    CurrentPlayer(name);
    // -1 means that no difficulty has been chosen. It opens the difficulty dialog, whose end
    // reaches mm_STARTGAME through DifficultyDone; 0 or 1 lets the main menu start the game itself
    // and slide out.
    int32_t mode = -1;
    profileGetInt(name, "ModeGame", &mode, 0, 1, -1);
    if (mode >= 0) {
        FrontMainStartGame(c.s.mainMenu);
        FrontMainSlideOut(c.s.mainMenu);
    } else {
        c.Add(new UIMenuSelectDifficultyDlg());
    }
}

void MainPlayer(sCall& c) {
    c.Add(new UIMenuPlayer());
    FrontMainSlideOut(c.s.mainMenu);
}

void MainOptions(sCall& c) {
    c.Add(new UIMenuOptions());
    FrontMainSlideOut(c.s.mainMenu);
}

void MainScores(sCall& c) {
    c.Add(new UIMenuScores());
    FrontMainSlideOut(c.s.mainMenu);
}

// Unlike the player, options and scores commands, help removes the main menu instead of sliding it
// out, so there is no menu left here to slide back in.
void MainHelp(sCall& c) {
    c.Remove(c.s.mainMenu);
    c.Add(new UIMenuHelp());
}

void MainExit(sCall& c) { c.Add(new UIMenuExitConfirm()); }

void PauseGone(sCall& c) { c.Remove(c.s.pauseMenu); }

// The pause menu is hidden, not removed, so that AbortCancel can show the same object again.
// Options and scores do likewise and return through BackToMenus.
void PauseAbort(sCall& c) {
    c.Add(new UIMenuGameAbortConfirm());
    c.PauseHide();
}

void PauseOptions(sCall& c) {
    c.Add(new UIMenuOptions());
    c.PauseHide();
}

void PauseScores(sCall& c) {
    c.Add(new UIMenuScores());
    c.PauseHide();
}

void PauseHelp(sCall& c) {
    c.Remove(c.s.pauseMenu);
    c.Add(new UIMenuHelp());
}

void AbortGone(sCall& c) { c.Remove(c.s.abortConfirm); }

// The game and the pause menu go at once, while the dialog only starts its fade and is removed
// later by mga_SUICIDE. The new main menu is passed on directly because c.s.mainMenu still holds
// the result of the earlier lookup.
void AbortOk(sCall& c) {
    c.RemoveGame();
    c.Remove(c.s.pauseMenu);
    UIWnd* menu = c.Add(FrontNewMainMenu(false));
    FrontMainSlideIn(menu);
    sCall::FadeOut(c.s.abortConfirm);
}

void AbortCancel(sCall& c) {
    sCall::FadeOut(c.s.abortConfirm);
    c.PauseShow();
}

void RestartGone(sCall& c) { c.Remove(c.s.restartConfirm); }

// The dialog and the level-up screen are both off the stack before the level is aborted.
// RestartCancel keeps the level-up screen and fades it back in instead.
void RestartOk(sCall& c) {
    c.Remove(c.s.restartConfirm);
    c.Remove(c.s.levelUp);
    if (g_frontGameHooks.abortLevel) g_frontGameHooks.abortLevel();
}

void RestartCancel(sCall& c) {
    sCall::FadeOut(c.s.restartConfirm);
    if (c.s.levelUp) c.s.levelUp->FadeBackIn();
}

void ExitGone(sCall& c) { c.Remove(c.s.exitConfirm); }

// Clears the stack of menus and game, then leaves the closing picture to finish the run: its
// megs_SUICIDE leads to EndGameGone, which asks the application to quit.
void ExitOk(sCall& c) {
    c.Remove(c.s.exitConfirm);
    c.Remove(c.s.mainMenu);
    c.Remove(c.s.pauseMenu);
    c.RemoveGame();
    c.Add(FrontNewEndGame());
}

void ExitCancel(sCall& c) { sCall::FadeOut(c.s.exitConfirm); }

// The list can stand over the main menu or the pause menu. Both are handled here, and the one that
// is absent is passed over.
void PlayerOk(sCall& c) {
    sCall::FadeOut(c.s.playerList);
    if (c.s.mainMenu) {
        FrontMainSlideIn(c.s.mainMenu);
        FrontMainWelcome(c.s.mainMenu);
    }
    c.PauseShow();
    c.PauseWelcome();
}

void PlayerGone(sCall& c) { c.Remove(c.s.playerList); }

// The timer restarts together with the state, so the new state begins at 0 ms. CreatePlayer,
// DeletePlayer and DeleteCancel bring the list back by setting state 0 in the same way.
void DimPlayerList(UIMenuPlayer* list) {
    if (!list) return;
    list->timerMs = 0;
    list->state = 3;
}

void PlayerCreateOpen(sCall& c) {
    DimPlayerList(c.s.playerList);
    c.Add(new UIMenuPlayerCreate());
}

void PlayerDeleteOpen(sCall& c) {
    DimPlayerList(c.s.playerList);
    c.Add(new UIMenuPlayerConfirm());
}

void OptionsOk(sCall& c) {
    sCall::FadeOut(c.s.options);
    c.BackToMenus();
}

void OptionsGone(sCall& c) { c.Remove(c.s.options); }

// The slider's value goes both to the current player's profile, where it is kept, and to the sound
// system, where it takes effect at once. Without the dialog or the named slider neither is
// changed.
void OptionsVolume(sCall& c, const char* child, const char* key, int type) {
    char name[NAME_BUFFER];
    CurrentPlayer(name);
    profileSelectPlayer(name);
    UIWnd* slider = c.s.options ? c.s.options->FindChild(child) : nullptr;
    if (!slider) return;
    const float v = slider->GetValue();
    profileSetFloat(name, key, v);
    sndSetTypeVolume(v, type);
}

void OptionsSound(sCall& c) { OptionsVolume(c, "mo_sound", "SoundVolume", SND_TYPE_SOUND); }
void OptionsMusic(sCall& c) { OptionsVolume(c, "mo_music", "MusicVolume", SND_TYPE_MUSIC); }

// Size and depth are read from the running mode and handed back as they are; only the fullscreen
// flag is turned over, 0 becoming 1 and any other value 0.
void OptionsScreenMode(sCall&) {
    int w = 0, h = 0, depth = 0, fullscreen = 0;
    grGetMode(&w, &h, &depth, &fullscreen);
    grInit(w, h, depth, fullscreen ? 0 : 1, 0);
}

void OptionsTips(sCall&) { g_progress.SetTipsEnabled(!g_progress.TipsEnabled()); }

void ScoresGone(sCall& c) { c.Remove(c.s.scores); }

void ScoresOk(sCall& c) {
    sCall::FadeOut(c.s.scores);
    c.BackToMenus();
}

// If the player list is still on the stack, the dialog was opened over it and the user returns
// there. Otherwise, as after CheckPlayers, the menus themselves must come back.
void CreateGone(sCall& c) {
    c.Remove(c.s.playerCreate);
    if (!c.s.playerList) c.BackToMenus();
}

void CreatePlayer(sCall& c) {
    UIMenuPlayerCreate* dlg = c.s.playerCreate;
    UIWnd* edit = dlg ? dlg->FindChild("mpc_newname") : nullptr;
    if (!edit || strLenW(edit->text) == 0) return;
    char name[NAME_BUFFER];
    strToNarrow(edit->text, name, sizeof(name));
    // The dialog hides its button for a taken name, but a key that types
    // nothing could leave it shown: never overwrite an existing player.
    // '%' too: the name becomes a section name and a key prefix.
    if (profilePlayerExists(name) || !profileIsValidName(name) || std::strchr(name, '%')) return;
    profileSelectPlayer(name);
    float s = 0.0f, m = 0.0f;
    // A new player starts with the volumes of game.ini, which are copied into the profile and
    // applied at once, so the previous player's settings do not carry over.
    GameIniVolumes(&s, &m);
    profileSetFloat(name, "SoundVolume", s);
    profileSetFloat(name, "MusicVolume", m);
    profileSetInt(name, "Tips", 1);
    ApplyVolumes(s, m);
    // This must come before the greetings are renewed below, because FrontUpdateWelcomeText reads
    // the name back from cur_player.
    profileGameIniWriteString("main", "cur_player", name);
    g_progress.Reset();
    profileSetInt("CUR", "LEVEL", 0);
    dlg->FadeOut();
    // The list is absent when the dialog came from CheckPlayers. When present it is rebuilt to
    // include the new name before it returns to state 0.
    if (UIMenuPlayer* list = c.s.playerList) {
        list->BuildList();
        list->timerMs = 0;
        list->state = 0;
    }
    FrontMainWelcome(c.s.mainMenu);
    c.PauseWelcome();
}

void DeleteGone(sCall& c) { c.Remove(c.s.playerDelete); }

void DeletePlayer(sCall& c) {
    sCall::FadeOut(c.s.playerDelete);
    char name[NAME_BUFFER];
    CurrentPlayer(name);
    profileDeletePlayer(name);
    // With nobody left there is no player to switch to, so the creation dialog opens and the steps
    // below, which need a name, are skipped.
    if (profileCountPlayers() == 0) {
        c.Add(new UIMenuPlayerCreate());
        return;
    }
    char first[NAME_BUFFER] = {};
    // The player now at index 0 takes the place of the deleted one and is stored as current before
    // the list and the greeting are renewed.
    profileGetPlayerName(0, first, sizeof(first));
    profileGameIniWriteString("main", "cur_player", first);
    profileSelectPlayer(first);
    FrontApplyPlayerVolumes(first, sndGetTypeVolume(SND_TYPE_SOUND), sndGetTypeVolume(SND_TYPE_MUSIC));
    if (UIMenuPlayer* list = c.s.playerList) {
        list->BuildList();
        list->timerMs = 0;
        list->state = 0;
    }
    FrontMainWelcome(c.s.mainMenu);
}

void DeleteCancel(sCall& c) {
    sCall::FadeOut(c.s.playerDelete);
    if (UIMenuPlayer* list = c.s.playerList) {
        list->timerMs = 0;
        list->state = 0;
    }
}

void EndGameGone(sCall& c) {
    // The quit request depends on the closing screen being on the stack, so a repeated
    // megs_SUICIDE does nothing.
    if (!c.s.endGame) return;
    c.Remove(c.s.endGame);
    appRequestQuit();
}

// One command and its action. With exactCase the name must match letter for letter: mpd_OK does
// not match mpd_ok, while mp_OK does match mp_ok. The ends flag decides whether OnCommand returns
// 1 or 0 after the action.
struct sCommandRow {
    const char* command;
    bool exactCase;
    bool ends;
    void (*action)(sCall&);
};

// In this order; the first row that matches acts.
const sCommandRow kCommands[] = {
    {"mss_SUICIDE", false, true, SplashDone},
    {"mgp_SUICIDE", false, false, PreloadingDone},
    {"msd_SUICIDE", false, true, DifficultyDone},  // only with the difficulty dialog on the stack
    {"mm_STARTGAME", false, false, StartGameNow},
    {"mm_start", false, true, MainStart},
    {"mm_player", false, true, MainPlayer},
    {"mm_options", false, true, MainOptions},
    {"mm_scores", false, true, MainScores},
    {"mm_help", false, true, MainHelp},
    {"mm_exit", false, true, MainExit},
    {"gm_SUICIDE", false, true, PauseGone},
    {"gm_abort", false, true, PauseAbort},
    {"gm_options", false, true, PauseOptions},
    {"gm_scores", false, true, PauseScores},
    {"gm_help", false, false, PauseHelp},
    {"mga_SUICIDE", false, true, AbortGone},
    {"mga_ok", false, true, AbortOk},
    {"mga_cancel", false, true, AbortCancel},
    {"mlr_SUICIDE", false, true, RestartGone},
    {"mlr_ok", false, true, RestartOk},
    {"mlr_cancel", false, true, RestartCancel},
    {"mec_SUICIDE", false, true, ExitGone},
    {"mec_ok", false, true, ExitOk},
    {"mec_cancel", false, true, ExitCancel},
    {"mp_ok", false, true, PlayerOk},
    {"mp_SUICIDE", false, false, PlayerGone},
    {"mp_create", false, false, PlayerCreateOpen},
    {"mp_delete", false, false, PlayerDeleteOpen},
    {"mo_ok", false, true, OptionsOk},
    {"mo_SUICIDE", false, false, OptionsGone},
    {"mo_sound", false, true, OptionsSound},
    {"mo_music", false, true, OptionsMusic},
    {"mo_screenmode", false, true, OptionsScreenMode},
    {"mo_tips", false, true, OptionsTips},
    {"ms_SUICIDE", false, false, ScoresGone},
    {"ms_ok", false, true, ScoresOk},
    {"mpc_SUICIDE", false, false, CreateGone},
    {"mpc_create", false, false, CreatePlayer},
    {"mpd_SUICIDE", false, false, DeleteGone},
    {"mpd_ok", true, true, DeletePlayer},
    {"mpd_cancel", true, true, DeleteCancel},
    {"megs_SUICIDE", false, false, EndGameGone},
};

}  // namespace

// Progress and the game screens are set up before the first screen exists. The splash then starts
// a chain: mss_SUICIDE brings the preloading screen, and its mgp_SUICIDE brings the main menu and
// CheckPlayers.
UIMenu_Controller::UIMenu_Controller() {
    SetName("CONTROLLER");
    InitGameProgress();
    FrontRegisterGameScreens();
    if (UIWnd* splash = FrontNewSplash()) AddChild(splash);
}

UIMenu_Controller::~UIMenu_Controller() {
    // Queued screens are no longer among the children, so this list is the last place that still
    // knows them.
    for (UIWnd* w : pending) delete w;
    pending.clear();
}

void UIMenu_Controller::Leave() {
    // Only the outermost Leave deletes. A command sent from a key handler raises depth from 1 to 2
    // and returns it to 1, so a screen it removes lives until the key event itself brings depth to
    // 0.
    if (--depth > 0) return;
    depth = 0;
    // A delete may remove more screens (a destructor that sends a command):
    // those join the list and go too.
    while (!pending.empty()) {
        UIWnd* w = pending.back();
        // The entry is taken off before the delete, because a destructor that sends a command can
        // enter this loop again through OnCommand and must not find the same screen a second time.
        pending.pop_back();
        delete w;
    }
}

void UIMenu_Controller::RemoveChild(UIWnd* child) {
    if (!child) return;
    // Kept as a pointer, not an index, because the shift below can move the focused screen to
    // another position.
    UIWnd* before = Focused();
    int n = GetChildCount();
    bool found = false;
    for (int i = 0; i < n; ++i) {
        if (children[i] != child) continue;
        // Closing the gap keeps the order of the rest and leaves a null after the last one, where
        // Update and Draw stop: A, B, C without A becomes B, C, null.
        for (int j = i; j < n - 1; ++j) children[j] = children[j + 1];
        children[--n] = nullptr;
        found = true;
        break;
    }
    if (!found) return;
    // n is already the new count. With three screens and focus 2, removing one gives focus 1;
    // removing the only screen gives -1.
    if (focus >= n) focus = (int8_t)(n - 1);
    child->parent = nullptr;  // whatever it still sends goes nowhere
    // Removing a screen below the top changes the index but not the focused window, and then no
    // change is reported.
    if (Focused() != before) OnFocusChanged();
    if (depth > 0)
        pending.push_back(child);
    else
        delete child;
}

// The input handlers and Notify share this pattern: the base class does the dispatch between Enter
// and Leave, and the result is held in r because Leave may delete the screen that produced it.
int UIMenu_Controller::OnKeyDown(uint32_t key, intptr_t lParam) {
    Enter();
    const int r = UIWnd::OnKeyDown(key, lParam);
    Leave();
    return r;
}

int UIMenu_Controller::OnKeyUp(uint32_t key, intptr_t lParam) {
    Enter();
    const int r = UIWnd::OnKeyUp(key, lParam);
    Leave();
    return r;
}

int UIMenu_Controller::OnChar(uint32_t ch, intptr_t lParam) {
    Enter();
    const int r = UIWnd::OnChar(ch, lParam);
    Leave();
    return r;
}

int UIMenu_Controller::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    Enter();
    const int r = UIWnd::OnMouseMove(buttons, lParam);
    Leave();
    return r;
}

int UIMenu_Controller::Notify(int code, UIWnd* sender, intptr_t value) {
    Enter();
    const int r = UIWnd::Notify(code, sender, value);
    Leave();
    return r;
}

// The sender's name is the command. Screens are looked up only once a row matches, and a command
// without a row returns 0 and changes nothing.
int UIMenu_Controller::OnCommand(UIWnd* sender) {
    if (!sender) return 0;
    const char* cmd = sender->name;
    const sCommandRow* row = nullptr;
    for (const sCommandRow& r : kCommands) {
        if (r.exactCase ? std::strcmp(cmd, r.command) != 0 : strICmp(cmd, r.command) != 0) continue;
        row = &r;
        break;
    }
    if (!row) return 0;
    sCall c{this, {}};
    c.s.splash = FindChild("MENU_SPLASH");
    c.s.preloading = FindChild("GAME_PRELOADING");
    c.s.mainMenu = FindChild("MENU_MAIN");
    c.s.pauseMenu = FindAs<UIMenuGame>(this, "MENU_GAME");
    c.s.endGame = FindChild("MENU_ENDGAME");
    c.s.playerList = FindAs<UIMenuPlayer>(this, "MENU_PLAYER");
    c.s.playerCreate = FindAs<UIMenuPlayerCreate>(this, "MENU_PLAYER_CR");
    c.s.playerDelete = FindAs<UIMenuDialog>(this, "MENU_PLAYER_DEL");
    c.s.options = FindAs<UIMenuDialog>(this, "MENU_OPTIONS");
    c.s.scores = FindAs<UIMenuDialog>(this, "MENU_SCORES");
    c.s.abortConfirm = FindAs<UIMenuDialog>(this, "MENU_ABORTCONF");
    c.s.restartConfirm = FindAs<UIMenuDialog>(this, "MENU_LVLRSTRT");
    c.s.levelUp = FindAs<UIMenuLevelUp>(this, "MENU_LEVELUP");
    c.s.exitConfirm = FindAs<UIMenuDialog>(this, "MENU_EXIT");
    c.s.difficulty = FindAs<UIMenuDialog>(this, "MENU_SEL_DFCLTY");
    // Row 3 is the difficulty dialog's own: without it the name matches
    // nothing.
    if (row->action == DifficultyDone && !c.s.difficulty) return 0;
    const bool ends = row->ends;
    // The sender may be the very screen the action removes, so the action runs with depth above 0
    // and RemoveChild queues the screen instead of deleting it.
    Enter();
    row->action(c);
    Leave();
    return ends ? 1 : 0;
}

// Walks by position: a screen that removes itself during its own update
// lets the next one slip into its place, which then waits for the next
// step; a screen added meanwhile is updated in this step.
int UIMenu_Controller::Update(int dtMs) {
    Enter();
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->Update(dtMs);
    Leave();
    return 0;
}

int UIMenu_Controller::Draw() {
    Enter();
    // Runs from the oldest screen to the newest, so a dialog is painted over the menu beneath it.
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->Draw();
    Leave();
    return 0;
}

int UIMenu_Controller::RemoveScreen(const char* widgetName) {
    UIWnd* screen = FindChild(widgetName);
    if (!screen) return 0;
    RemoveChild(screen);
    return 1;
}

void UIMenu_Controller::CheckPlayers(UIWnd* mainMenu) {
    char name[NAME_BUFFER];
    CurrentPlayer(name);
    // Both are needed: a stored name with no players, or players with an empty cur_player, leads
    // to the creation dialog.
    if (profileCountPlayers() > 0 && name[0]) {
        FrontMainFadeFromBlack(mainMenu);  // state 0, timer 0
        profileSelectPlayer(name);
        float s = 0.0f, m = 0.0f;
        GameIniVolumes(&s, &m);
        FrontApplyPlayerVolumes(name, s, m);
        return;
    }
    Enter();
    AddChild(new UIMenuPlayerCreate());
    Leave();
}

// The hooks are registered before the controller exists, so they are in place for its first
// command.
UIWnd* uiCreateMenuController() {
    FrontRegisterGameHooks();
    return new UIMenu_Controller;
}
