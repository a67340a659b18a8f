// The application shell: start-up, the message loop with the fixed 25 ms
// logic step, the root window with Alt+Enter, and the two halves of
// shutdown.
#include "engine/app/app.h"

#include <cstdio>

#include "engine/app/input.h"
#include "engine/app/log.h"
#include "engine/app/timer.h"
#include "engine/app/wndproc.h"
#include "engine/file/file.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/snd/snd.h"
#include "engine/ui/game_cursor.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "platform/platform.h"

constinit char16_t g_appWindowName[256] = {};
constinit sAppRect g_appWindowRect = {0, 0, 0, 0};
constinit int32_t g_appFullScreen = 0;
constinit int32_t g_appAlwaysActive = 0;
constinit int32_t g_appMinimize = 0;
constinit int32_t g_appLog = 0;
constinit int32_t g_appActive = 1;
constinit uint8_t g_appStarted = 0;
constinit uint8_t g_inputEnabled = 0;
constinit uint8_t g_quitRequested = 0;
constinit uint8_t g_appQuitPosted = 0;
constinit int16_t g_frameAccumulator = 0;
constinit float g_frameDelta = 0.0f;
constinit GrWindow g_appWindow = 0;
constinit UIAppRoot* g_appRoot = nullptr;

namespace {
constinit bool s_windowMade = false;  // stays set after the window is closed
constinit AppControllerFactory s_controllerFactory = nullptr;
constinit AppTurnHook s_turnHook = nullptr;
}  // namespace

void appSetControllerFactory(AppControllerFactory factory) { s_controllerFactory = factory; }
void appSetTurnHook(AppTurnHook hook) { s_turnHook = hook; }

// ---------------------------------------------------------------- root window

UIAppRoot::UIAppRoot() {
    if (s_controllerFactory) AddChild(s_controllerFactory());
}

UIAppRoot::~UIAppRoot() = default;

int UIAppRoot::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (key == 13) enterHeld = 1;
    if (key == 18) altHeld = altDown = 1;
    // The Alt bit alone counts too (Alt went down while another window had
    // the keyboard); an auto-repeated Enter does not switch again.
    const uint32_t bits = (uint32_t)lParam;
    if ((altHeld && enterHeld) || (key == 13 && (bits & PLATKEY_ALT_BIT) && !(bits & PLATKEY_REPEAT_BIT)))
        togglePending = 1;
    // Alt+Enter is the mode switch's alone: the focused button must not
    // see the Enter, however short the tap.
    if (key == 13 && (altDown || (bits & PLATKEY_ALT_BIT))) {
        enterSwallowed = 1;
        return 1;
    }
    // Before the first step the base menu keeps start-up keys out of the screens.
    return UIBaseMenu::OnKeyDown(key, lParam);
}

int UIAppRoot::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (key == 13) {
        enterHeld = 0;
        if (enterSwallowed) {
            enterSwallowed = 0;
            return 1;
        }
    }
    if (key == 18) altHeld = altDown = 0;
    return UIBaseMenu::OnKeyUp(key, lParam);
}

int UIAppRoot::Update(int dtMs) {
    if (togglePending) {
        altHeld = enterHeld = togglePending = 0;
        int w = 0, h = 0, bpp = 0, fullscreen = 0;
        grGetMode(&w, &h, &bpp, &fullscreen);
        const int next = fullscreen == 0 ? 1 : 0;
        grInit(w, h, bpp, next, 0);
        profileGameIniWriteInt("main", "fullscreen", next);
    }
    return UIWnd::Update(dtMs);
}

int UIAppRoot::Draw() { return UIWnd::Draw(); }

// ---------------------------------------------------------------- start-up

void appSetIcon(const void*, int) {}

// One copy per window name and per-user folder: copies with folders of
// their own share no files, so they may run side by side (the test runs
// do, many at once).
int appClaimSingleInstance() {
    char16_t key[256 + 1 + 1024];
    strCopyW(key, g_appWindowName, sizeof(key) / sizeof(key[0]));
    char base[1024];
    if (platUserDataBase(base, sizeof(base))) {
        char16_t wide[1024];
        strToWide(base, wide, sizeof(wide) / sizeof(wide[0]));
        strCatW(key, u"\n", sizeof(key) / sizeof(key[0]));
        strCatW(key, wide, sizeof(key) / sizeof(key[0]));
    }
    // Without a runtime folder the socket lives in the per-user base folder.
    return platClaimSingleInstance(key);
}

namespace {

// Sizes the platform can present (larger frames are dropped).
constexpr int kMaxWindowSide = 16384;

bool UsableSize(int xs, int ys) { return xs > 0 && ys > 0 && xs <= kMaxWindowSide && ys <= kMaxWindowSide; }

// The sizes to try in turn: the per-user file's (over the program's), the
// program's, then 800 x 600.  A bad value in the user's file must not keep
// the game from ever starting again.
void WindowSizes(int sizes[3][2]) {
    sizes[0][0] = g_appWindowRect.xs;
    sizes[0][1] = g_appWindowRect.ys;
    sizes[1][0] = iniGetInt("game.ini", "main", "xs", 0);
    sizes[1][1] = iniGetInt("game.ini", "main", "ys", 0);
    sizes[2][0] = 800;
    sizes[2][1] = 600;
}

bool CreateAppWindow(const int sizes[3][2]) {
    for (int i = 0; i < 3; ++i) {
        if (!UsableSize(sizes[i][0], sizes[i][1])) continue;
        if (platCreateWindow(g_appWindowName, g_appWindowRect.x, g_appWindowRect.y, sizes[i][0], sizes[i][1],
                             (g_appFullScreen & 1) != 0)) {
            g_appWindowRect.xs = sizes[i][0];
            g_appWindowRect.ys = sizes[i][1];
            return true;
        }
    }
    return false;
}

}  // namespace

int appCreateWindow() {
    s_windowMade = false;
    fileOpenGamePack();
    timerInit();
    appInitTrigTables();
    appInitCrashDump("dump", "", "0.0");

    const char* name = iniGetString("game.ini", "main", "name", "");
    strToWide(name ? name : "", g_appWindowName, sizeof(g_appWindowName) / sizeof(g_appWindowName[0]));
    if (!g_appWindowName[0]) return 0;

    g_appWindowRect.x = profileGameIniGetInt("main", "x", nullptr);
    g_appWindowRect.y = profileGameIniGetInt("main", "y", nullptr);
    g_appWindowRect.xs = profileGameIniGetInt("main", "xs", nullptr);
    g_appWindowRect.ys = profileGameIniGetInt("main", "ys", nullptr);
    g_appFullScreen = profileGameIniGetInt("main", "FullScreen", nullptr);

    g_appLog = iniGetInt("game.ini", "main", "log", 0);
    g_appAlwaysActive = iniGetInt("game.ini", "main", "AlwaysActive", 0);
    g_appMinimize = iniGetInt("game.ini", "main", "Minimize", 0);
    g_appDebug = iniGetInt("game.ini", "main", "debug", 0);

    // A size no window can have is replaced before the position is centred on it.
    int sizes[3][2];
    WindowSizes(sizes);
    for (const auto& size : sizes)
        if (UsableSize(size[0], size[1])) {
            g_appWindowRect.xs = size[0];
            g_appWindowRect.ys = size[1];
            break;
        }

    // The position is the window's top-left corner (as the platform hands
    // it back at closing); off the screen it is centred.
    int screenW = 0, screenH = 0;
    platGetScreenSize(&screenW, &screenH);
    if (g_appWindowRect.x < 0 || g_appWindowRect.x >= screenW) g_appWindowRect.x = (screenW - g_appWindowRect.xs) / 2;
    if (g_appWindowRect.y < 0 || g_appWindowRect.y >= screenH) g_appWindowRect.y = (screenH - g_appWindowRect.ys) / 2;

    // Another copy runs: it has been asked to come to the front.
    if (appClaimSingleInstance() == 1) return 1;

    s_windowMade = CreateAppWindow(sizes);
    if (s_windowMade) g_appWindow = 1;

    profileInit();
    g_joystick.Init(appWndProc);
    return 0;
}

void appInit() {
    appSetIcon(nullptr, 1);
    // The size the window was made with (a bad one in game.ini was replaced).
    const int fullscreen = profileGameIniGetInt("main", "fullscreen", nullptr);
    grInit(g_appWindowRect.xs, g_appWindowRect.ys, 16, fullscreen, 0);

    sndInit(0);
    sndLoadScript("data/snd/sound.ini");
    sndLoadScript("data/snd/music.ini");

    char player[32];
    profileGameIniGetString("main", "cur_player", player, sizeof(player));
    if (profileCountPlayers() > 0) profileSelectPlayer(player);
    float s = sndGetTypeVolume(SND_TYPE_SOUND), m = sndGetTypeVolume(SND_TYPE_MUSIC);
    profileGetFloat(player, "SoundVolume", &s, 0.0f, 1.0f, s);
    profileGetFloat(player, "MusicVolume", &m, 0.0f, 1.0f, m);
    sndSetTypeVolume(s, SND_TYPE_SOUND);
    sndSetTypeVolume(m, SND_TYPE_MUSIC);

    CreateGameCursor();
    GameCursorShow(0);

    g_appRoot = new UIAppRoot;
    g_appStarted = 1;
}

// ---------------------------------------------------------------- frame and loop

int appFrame() {
    if (g_quitRequested) return 1;
    g_frameDelta = timerGetDelta();
    const int owed = g_frameDelta <= 300.0f ? (int)g_frameDelta : 300;
    g_frameAccumulator = (int16_t)(g_frameAccumulator + owed);
    while (g_frameAccumulator >= 0) {
        if (g_appRoot) g_appRoot->Update(FRAME_STEP_MS);
        g_frameAccumulator = (int16_t)(g_frameAccumulator - FRAME_STEP_MS);
    }
    if (g_appRoot) g_appRoot->Draw();
    DrawGameCursor(25);
    grPresent();
    return 0;
}

void appRequestQuit() { g_quitRequested = 1; }

void appRunLoop() {
    while (!g_appQuitPosted) {
        PlatEvent ev;
        if (platPollEvent(&ev)) {
            appWndProc(ev.message, ev.wParam, ev.lParam);
            continue;
        }
        if (!g_appActive) {
            if (!g_appAlwaysActive) {
                platWaitEvent(-1);
                continue;
            }
            platSleep(100);
        }
        g_joystick.Poll();
        sndTick(0);
        if (s_turnHook) s_turnHook();
        if (appFrame()) appWndProc(PLATMSG_CLOSE, 0, 0);
    }
}

int appMain() {
    if (appCreateWindow()) return 0;
    appInit();
    g_inputEnabled = 1;
    // Without a window (no name, or the window could not be made) nothing
    // could ever close the loop: the box has been shown, end at once.
    const bool window = g_appWindowName[0] && s_windowMade;
    if (window) appRunLoop();
    appDone();
    appShutdown();
    if (window) return 0;
    // Without a name main() says which folder lacks it; here the window
    // itself failed.
    if (g_appWindowName[0])
        std::fprintf(stderr, "parkgame: the window could not be made (%dx%d): %s\n", (int)g_appWindowRect.xs,
                     (int)g_appWindowRect.ys, platLastError());
    return 1;
}

// ---------------------------------------------------------------- shutdown

void appDone() {
    delete g_appRoot;
    g_appRoot = nullptr;
    if (g_cursor) g_cursor->Destroy();
    sndFreeMusic();
    sndUnloadScript("data/snd/sound.ini");
    sndUnloadScript("data/snd/music.ini");
    sndDone();
    grDone();
}

void appShutdown() {
    if (sndIsInited())
        appMessageBox("Program inited sound with sndInit()", "Program must deinited sound with sndDone()", 0);
    if (grIsInited())
        appMessageBox("Program inited graphics with grInit()", "Program must deinited graphics with grDone()", 0);
    if (g_appWindowName[0]) {
        g_joystick.SetAbsent();
        // Only a window that was made has settings worth keeping.
        if (s_windowMade) {
            profileGameIniWriteInt("main", "FullScreen", g_appFullScreen);
            profileGameIniWriteInt("main", "x", g_appWindowRect.x);
            profileGameIniWriteInt("main", "y", g_appWindowRect.y);
            profileGameIniWriteInt("main", "xs", g_appWindowRect.xs);
            profileGameIniWriteInt("main", "ys", g_appWindowRect.ys);
        }
        if (platWindowExists()) platDestroyWindow();
        g_appWindow = 0;
        platReleaseSingleInstance();
    }
    timerDone();
    // The ini cache may hold texts that came from the pack: free it while
    // the file tables still know them.
    iniFreeAll();
    fileFreeTables();
}
