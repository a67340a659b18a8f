// The application shell: start-up, the message loop, the fixed 25 ms step,
// the root window and shutdown.
#pragma once

#include <cstdint>

#include "engine/app/app_flags.h"
#include "engine/gr/display.h"
#include "engine/ui/base_menu.h"

enum : uint16_t { FRAME_STEP_MS = 25 };

struct sAppRect {
    int32_t x, y, xs, ys;
};

extern char16_t g_appWindowName[256];
extern sAppRect g_appWindowRect;
extern int32_t g_appFullScreen;
extern int32_t g_appAlwaysActive;
extern int32_t g_appMinimize;
extern int32_t g_appLog;
extern int32_t g_appActive;
extern uint8_t g_appStarted;
extern uint8_t g_inputEnabled;
extern uint8_t g_quitRequested;
extern uint8_t g_appQuitPosted;   // the window is gone: the loop ends
extern int16_t g_frameAccumulator;
extern float g_frameDelta;
extern GrWindow g_appWindow;      // nonzero while the window exists

class UIAppRoot;
extern UIAppRoot* g_appRoot;

// The root of the UI tree.  Alt+Enter switches full screen; the screen
// controller is its only child.
class UIAppRoot : public UIBaseMenu {
public:
    uint8_t altHeld = 0;
    uint8_t enterHeld = 0;
    // Both keys went down: the next step switches, even when Enter was
    // already let go within the same step (a quick tap).
    uint8_t togglePending = 0;
    // Alt is physically down (the flag above is cleared by the switch).
    uint8_t altDown = 0;
    // The Enter that went down with Alt held: its key-up is the switch's too.
    uint8_t enterSwallowed = 0;

    UIAppRoot();
    ~UIAppRoot() override;
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int Update(int dtMs) override;
    int Draw() override;
};

// The screen controller lives above the engine; the program hands its
// maker over before start-up.  Without one the root has no child.
typedef UIWnd* (*AppControllerFactory)();
void appSetControllerFactory(AppControllerFactory factory);

// Called once per loop turn right before the frame (the headless driver
// moves its clock here).  Null for none.
typedef void (*AppTurnHook)();
void appSetTurnHook(AppTurnHook hook);

// The whole program: start-up, loop, shutdown.  Returns 0, or 1 when no
// window came up (no name in game.ini, or the window could not be made):
// the box has been shown and nothing ran.
int appMain();
int appCreateWindow();
void appInit();
void appRunLoop();
int appFrame();
void appRequestQuit();
void appDone();
void appShutdown();
void appSetIcon(const void* icon, int big);
// 1 when another copy of the game runs for the same per-user folder (it
// has been asked to come to the front); 0 when this copy is the only one.
int appClaimSingleInstance();
