// The screen controller reaches the level controller and the pause menu
// through these hooks; a null hook means "not there" and its step is
// skipped.
#pragma once

class UIWnd;

struct sFrontGameHooks {
    UIWnd* (*createGame)();                 // a new level controller; it becomes the running game
    UIWnd* (*runningGame)();                // the running level controller, null when none
    void (*forgetGame)();                   // the running game was removed (and deleted)
    void (*setFreshStart)(UIWnd* game, int value);
    void (*abortLevel)();                   // restart the running level
    int (*pauseMenuOpen)();                 // the running game's pause menu is open
    void (*menuMusicStart)();               // the menu track, unless it already plays
    void (*menuMusicTick)();                // once per main-menu update
};

extern sFrontGameHooks g_frontGameHooks;

// Points the hooks at the level controller (tests fill their own).
void FrontRegisterGameHooks();
