// The application shell: the fixed-step accumulator, the frame clock, the
// root window's Alt+Enter, and whole runs of appMain on small game folders
// (window position rules, an empty name, a second copy).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/timer.h"
#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "platform/platform.h"

namespace {

// The root's only child in these tests: counts steps and keys.
class ProbeWnd : public UIWnd {
public:
    static inline int updates = 0;
    static inline int keys = 0;
    static inline std::vector<uint32_t> seen;  // key-downs, and key-ups as -key
    int Update(int dtMs) override {
        ++updates;
        return UIWnd::Update(dtMs);
    }
    int OnKeyDown(uint32_t key, intptr_t) override {
        ++keys;
        seen.push_back(key);
        return 0;
    }
    int OnKeyUp(uint32_t key, intptr_t) override {
        seen.push_back((uint32_t)-(int32_t)key);
        return 0;
    }
};

UIWnd* makeProbe() { return new ProbeWnd; }

void writeText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::string readText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// The value of key in [main] of an ini file as it is on disk; "<none>"
// when the file or the key is missing.
std::string diskValue(const std::string& path, const std::string& key) {
    std::istringstream in(readText(path));
    std::string line;
    bool inMain = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inMain = sameNoCase(line, "[main]");
            continue;
        }
        const size_t eq = line.find('=');
        if (inMain && eq != std::string::npos && sameNoCase(line.substr(0, eq), key)) return line.substr(eq + 1);
    }
    return "<none>";
}

std::string userGameIni() {
    char path[1024];
    profileGameIniPath(path, sizeof(path));
    return path;
}

// Everything a fresh process would start with.
void resetShell() {
    g_appWindowName[0] = 0;
    g_appWindowRect = {0, 0, 0, 0};
    g_appFullScreen = 0;
    g_appActive = 1;
    g_appStarted = 0;
    g_inputEnabled = 0;
    g_quitRequested = 0;
    g_appQuitPosted = 0;
    g_frameAccumulator = 0;
    g_frameDelta = 0.0f;
    ProbeWnd::updates = ProbeWnd::keys = 0;
    ProbeWnd::seen.clear();
    // The tests rewrite game.ini between runs.
    iniFreeAll();
    appSetControllerFactory(makeProbe);
    appSetTurnHook(nullptr);
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
        resetShell();
    }
    void TearDown() override {
        delete g_appRoot;
        g_appRoot = nullptr;
        if (grIsInited()) grDone();
        if (platWindowExists()) platDestroyWindow();
        iniFreeAll();
        appSetTurnHook(nullptr);
        appSetControllerFactory(nullptr);
        platReleaseSingleInstance();
        platShutdown();
    }
};

// ---------------------------------------------------------------- accumulator

TEST_F(AppTest, AccumulatorRunsWholeStepsAndCapsStalls) {
    struct Frame {
        uint32_t deltaMs;
        int steps;
        int16_t after;
    };
    struct Case {
        const char* what;
        int16_t start;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"10 ms frames after start", 0, {{10, 1, -15}, {10, 0, -5}, {10, 1, -20}}},
        {"a 2 s stall counts as 300 ms", -1, {{2000, 12, -1}}},
        {"a 2 s stall from the lowest rest", -25, {{2000, 12, -25}}},
        {"first frame after 300 ms runs 13 steps", 0, {{300, 13, -25}}},
        {"the cap is 300 exactly", 0, {{301, 13, -25}, {299, 11, -1}}},
        {"one step per 25 ms in the steady state", -25, {{25, 1, -25}, {25, 1, -25}, {24, 0, -1}, {1, 1, -25}}},
        {"a frame of 0 ms runs nothing", -1, {{0, 0, -1}}},
    };
    timerInit();
    g_appRoot = new UIAppRoot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_frameAccumulator = c.start;
        timerGetDelta();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            const Frame& f = c.frames[i];
            ProbeWnd::updates = 0;
            platHeadlessAdvance(f.deltaMs);
            EXPECT_EQ(appFrame(), 0);
            EXPECT_EQ(g_frameDelta, (float)f.deltaMs);
            EXPECT_EQ(ProbeWnd::updates, f.steps);
            EXPECT_EQ(g_frameAccumulator, f.after);
        }
    }
    // Each step is one 25 ms update of the whole tree.
    EXPECT_EQ(g_appRoot->clock % FRAME_STEP_MS, 0u);
}

TEST_F(AppTest, FrameAfterQuitRequestRunsNothing) {
    timerInit();
    g_appRoot = new UIAppRoot;
    platHeadlessAdvance(100);
    appRequestQuit();
    EXPECT_EQ(appFrame(), 1);
    EXPECT_EQ(ProbeWnd::updates, 0);
    EXPECT_EQ(appFrame(), 1);
}

TEST_F(AppTest, TimerDeltasLoseNoTimeAtHighFrameRates) {
    timerInit();
    // A thousand frames of 1 ms each must add up to the whole second; and
    // a frame in which the clock did not move gives 0.
    float sum = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        platHeadlessAdvance(1);
        sum += timerGetDelta();
    }
    EXPECT_EQ(sum, 1000.0f);
    EXPECT_EQ(timerGetDelta(), 0.0f);
    EXPECT_EQ(timerGetTime(), 1000.0f);

    g_timerScale = 0.5f;
    platHeadlessAdvance(40);
    EXPECT_EQ(timerGetDelta(), 20.0f);
    EXPECT_EQ(timerGetTime(), 520.0f);
    g_timerScale = 1.0f;
}

// ---------------------------------------------------------------- Alt+Enter

// A 64 x 48 window with its display and a new root window.
void openRoot() {
    if (!platWindowExists()) {
        ASSERT_TRUE(platCreateWindow(u"alt enter", 0, 0, 64, 48, false));
    }
    g_appWindow = 1;
    profileInit();
    grInit(64, 48, 16, 0, 0);
    delete g_appRoot;
    g_appRoot = new UIAppRoot;
}

TEST_F(AppTest, AltEnterTogglesOncePerPressPairAndSavesAtOnce) {
    openRoot();
    const std::string ini = userGameIni();

    // Keys before the first step set the flags but reach no screen.
    EXPECT_EQ(g_appRoot->OnKeyDown(18, 1), 1);
    EXPECT_EQ(g_appRoot->OnKeyDown(13, 1), 1);
    EXPECT_EQ(ProbeWnd::keys, 0);

    struct Step {
        const char* what;
        std::vector<uint32_t> ups, downs;  // before the update step
        int full;                          // mode after it
    };
    const Step steps[] = {
        {"both down: toggles in the next step", {}, {}, 1},
        {"still held: no second toggle", {}, {}, 1},
        {"Enter repeating: no toggle", {}, {13, 13}, 1},
        {"Alt released and pressed again: toggles back", {18}, {18}, 0},
        {"Enter released only", {13}, {}, 0},
        {"Alt repeating alone: nothing", {}, {18}, 0},
        {"Enter pressed again: toggles", {}, {13}, 1},
        {"both released, then pressed again", {13, 18}, {13, 18}, 0},
        {"Enter alone after release of both", {13, 18}, {13}, 0},
    };
    int w = 0, h = 0, bpp = 0, full = -1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (uint32_t k : s.ups) g_appRoot->OnKeyUp(k, (intptr_t)0xC0000001u);
        for (uint32_t k : s.downs) g_appRoot->OnKeyDown(k, 1);
        g_appRoot->Update(FRAME_STEP_MS);
        grGetMode(&w, &h, &bpp, &full);
        EXPECT_EQ(full, s.full);
        EXPECT_EQ(platIsFullScreen(), s.full != 0);
        EXPECT_EQ(g_appFullScreen, s.full);
        // Saved the moment it happened, not at shutdown.
        EXPECT_EQ(diskValue(ini, "fullscreen"), std::to_string(s.full));
    }
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(bpp, 16);
    // Once a step has run, keys reach the screens.
    g_appRoot->OnKeyDown('A', 1);
    EXPECT_GT(ProbeWnd::keys, 0);
}

// However short the tap, an Enter pressed while Alt is held switches the
// mode and never reaches the screens.
TEST_F(AppTest, AltEnterTapWithinOneStepSwitchesAndReachesNoScreen) {
    constexpr intptr_t kUp = (intptr_t)0xC0000001u, kAltBit = (intptr_t)PLATKEY_ALT_BIT;
    constexpr intptr_t kAltRepeat = (intptr_t)(PLATKEY_ALT_BIT | PLATKEY_REPEAT_BIT);
    struct Ev {
        bool down;
        uint32_t key;
        intptr_t lParam;
    };
    struct Case {
        const char* what;
        std::vector<Ev> before, within;  // the step between them runs first
        int full;                        // mode after the second step
        std::vector<uint32_t> seen;      // what the screen got
    } cases[] = {
        {"Alt held, Enter tapped in one step", {{true, 18, 1}}, {{true, 13, kAltBit}, {false, 13, kUp}}, 1, {18}},
        {"the whole chord in one step", {}, {{true, 18, 1}, {true, 13, kAltBit}, {false, 13, kUp}, {false, 18, kUp}},
         1, {18, (uint32_t)-18}},
        {"only the Alt bit tells (Alt went down elsewhere)", {}, {{true, 13, kAltBit}, {false, 13, kUp}}, 1, {}},
        {"an auto-repeated Enter with Alt does not switch", {}, {{true, 13, kAltRepeat}, {false, 13, kUp}}, 0, {}},
        {"Enter without Alt goes to the screen", {}, {{true, 13, 1}, {false, 13, kUp}}, 0, {13, (uint32_t)-13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openRoot();
        g_appRoot->Update(FRAME_STEP_MS);  // keys reach the screens from here on
        ProbeWnd::seen.clear();
        auto send = [](const Ev& e) {
            if (e.down)
                g_appRoot->OnKeyDown(e.key, e.lParam);
            else
                g_appRoot->OnKeyUp(e.key, e.lParam);
        };
        for (const Ev& e : c.before) send(e);
        g_appRoot->Update(FRAME_STEP_MS);
        for (const Ev& e : c.within) send(e);
        g_appRoot->Update(FRAME_STEP_MS);
        int w, h, bpp, full = -1;
        grGetMode(&w, &h, &bpp, &full);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(ProbeWnd::seen, c.seen);
    }
}

// ---------------------------------------------------------------- whole runs

struct RunResult {
    int rc = -1;
    int turns = 0;
    int winX = -99999, winY = -99999;
    bool fullscreen = false;
    int w = 0, h = 0;  // the back buffer at the first turn
    std::vector<std::pair<std::string, std::string>> boxes;
};

int s_turnLimit = 0;
bool s_turnAdvances = true;
RunResult* s_run = nullptr;

void countTurn() {
    if (++s_run->turns == 1) {
        platGetWindowPos(&s_run->winX, &s_run->winY);
        s_run->fullscreen = platIsFullScreen();
        int bpp = 0, full = 0;
        grGetMode(&s_run->w, &s_run->h, &bpp, &full);
    }
    if (s_run->turns >= s_turnLimit) appRequestQuit();
    if (s_turnAdvances) platHeadlessAdvance(FRAME_STEP_MS);
}

// appMain on the game.ini in the working folder, quitting after `turns`
// loop turns.
RunResult runGame(int turns) {
    RunResult r;
    s_run = &r;
    s_turnLimit = turns;
    appSetTurnHook(countTurn);
    r.rc = appMain();
    for (int i = 0; i < platHeadlessMessageBoxCount(); ++i) {
        const char *text = nullptr, *caption = nullptr;
        platHeadlessMessageBox(i, &text, &caption);
        r.boxes.emplace_back(text ? text : "", caption ? caption : "");
    }
    s_run = nullptr;
    return r;
}

void writeUserGameIni(const std::string& text) {
    const std::string path = userGameIni();
    const size_t slash = path.find_last_of('/');
    ASSERT_TRUE(platMakeDir(path.substr(0, slash).c_str()));
    writeText(path, text);
}

// appMain after writing the program's game.ini and the per-user one (none
// when user is null).
RunResult runWithGameInis(const std::string& program, const char* user, int turns) {
    resetShell();
    writeText("game.ini", program);
    std::remove(userGameIni().c_str());
    if (user) writeUserGameIni(std::string("[main]\n") + user);
    return runGame(turns);
}

TEST_F(AppTest, WindowPositionRules) {
    struct Case {
        const char* what;
        const char* program;   // extra [main] lines of the program's game.ini
        const char* user;      // the per-user game.ini, null for none
        int x, y;              // client top-left of the window
        const char* xs;        // written back as read
    };
    // The headless screen is 1024 x 768; the scene 800 x 600.
    const Case cases[] = {
        {"no keys: top-left corner", "", nullptr, 0, 0, "800"},
        {"x = -1 centres horizontally", "", "x=-1\n", 112, 0, "800"},
        {"x at the screen width centres", "", "x=1024\ny=5\n", 112, 5, "800"},
        {"x just inside stays", "", "x=1023\ny=767\n", 1023, 767, "800"},
        {"y outside centres vertically", "", "x=7\ny=768\n", 7, 84, "800"},
        {"negative y centres", "", "y=-7\n", 0, 84, "800"},
        {"the program's position", "x=50\ny=60\n", nullptr, 50, 60, "800"},
        {"the per-user file wins", "x=50\ny=60\n", "x=10\n", 10, 60, "800"},
        {"wider than the screen: centring truncates toward zero", "", "x=-1\nxs=1101\n", -38, 0, "1101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r =
            runWithGameInis(std::string("[main]\nname=Position Test\nxs=800\nys=600\n") + c.program, c.user, 2);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.turns, 2);
        EXPECT_EQ(r.winX, c.x);
        EXPECT_EQ(r.winY, c.y);
        EXPECT_TRUE(r.boxes.empty());
        // Shutdown writes where the window's client area was, and the rest
        // as it was read.
        const std::string ini = userGameIni();
        EXPECT_EQ(diskValue(ini, "x"), std::to_string(c.x));
        EXPECT_EQ(diskValue(ini, "y"), std::to_string(c.y));
        EXPECT_EQ(diskValue(ini, "xs"), c.xs);
        EXPECT_EQ(diskValue(ini, "ys"), "600");
        EXPECT_EQ(diskValue(ini, "FullScreen"), "0");
        EXPECT_FALSE(platWindowExists());
        EXPECT_FALSE(grIsInited());
        platHeadlessClearMessageBoxes();
    }
}

TEST_F(AppTest, ABadWindowSizeFallsBackAndIsHealed) {
    struct Case {
        const char* what;
        const char* program;  // xs and ys lines of the program's game.ini
        const char* user;     // the per-user game.ini's
        int w, h;             // the window made, and written back
    };
    const Case cases[] = {
        {"a good user size is used", "xs=640\nys=480\n", "xs=320\nys=200\n", 320, 200},
        {"zero width", "xs=640\nys=480\n", "xs=0\n", 640, 480},
        {"negative height", "xs=640\nys=480\n", "ys=-5\n", 640, 480},
        {"beyond any display", "xs=640\nys=480\n", "xs=999999\n", 640, 480},
        {"the int limits", "xs=640\nys=480\n", "xs=-2147483648\nys=2147483647\n", 640, 480},
        {"the program's size is bad too", "xs=0\nys=99999\n", "xs=-1\n", 800, 600},
        {"no size anywhere", "", nullptr, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = runWithGameInis(std::string("[main]\nname=Size Test\n") + c.program, c.user, 2);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.turns, 2);
        EXPECT_EQ(r.w, c.w);
        EXPECT_EQ(r.h, c.h);
        EXPECT_TRUE(r.boxes.empty());
        // The next start finds a size that works.
        EXPECT_EQ(diskValue(userGameIni(), "xs"), std::to_string(c.w));
        EXPECT_EQ(diskValue(userGameIni(), "ys"), std::to_string(c.h));
        platHeadlessClearMessageBoxes();
    }
}

TEST_F(AppTest, AWindowThatCannotBeMadeSaysSoAndWritesNothing) {
    writeText("game.ini", "[main]\nname=Refused Test\nxs=640\nys=480\n");
    const std::string before = "[main]\nx=5\nxs=320\n";
    writeUserGameIni(before);
    platHeadlessRefuseWindow(true);
    testing::internal::CaptureStderr();
    const RunResult r = runGame(5);
    const std::string err = testing::internal::GetCapturedStderr();
    platHeadlessRefuseWindow(false);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.turns, 0);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].first, "Window did't create!");
    EXPECT_NE(err.find("parkgame: the window could not be made (320x480)"), std::string::npos) << err;
    EXPECT_EQ(readText(userGameIni()), before);
}

TEST_F(AppTest, FullScreenRunKeepsTheWindowedPosition) {
    writeText("game.ini", "[main]\nname=Full Test\nxs=800\nys=600\n");
    writeUserGameIni("[main]\nx=-1\ny=30\nFullScreen=1\n");
    const RunResult r = runGame(3);
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.fullscreen);
    const std::string ini = userGameIni();
    EXPECT_EQ(diskValue(ini, "FullScreen"), "1");
    EXPECT_EQ(diskValue(ini, "x"), "112");
    EXPECT_EQ(diskValue(ini, "y"), "30");
}

TEST_F(AppTest, InactiveWithAlwaysActiveRunsAFrameEvery100Ms) {
    writeText("game.ini", "[main]\nname=Background Test\nxs=64\nys=48\nAlwaysActive=1\n");
    // The window loses activation before the first turn; only the loop's
    // own 100 ms sleep moves the clock.
    platHeadlessPushEvent(PlatEvent{PLATMSG_ACTIVATEAPP, 0, 0});
    s_turnAdvances = false;
    const RunResult r = runGame(4);
    s_turnAdvances = true;
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(g_appActive, 0);
    // Three frames of 100 ms (5, 4 and 4 steps); the fourth turn quits.
    EXPECT_EQ(r.turns, 4);
    EXPECT_EQ(ProbeWnd::updates, 13);
    EXPECT_EQ(platMilliseconds(), 400u);
}

TEST_F(AppTest, NoWindowShowsTheBoxAndFails) {
    struct Case {
        const char* what;
        const char* gameIni;  // null: no game.ini at all
        bool writesSettings;
    };
    const Case cases[] = {
        {"empty name", "[main]\nname=\nxs=800\nys=600\n", false},
        {"no name key", "[main]\nxs=800\nys=600\n", false},
        {"no game.ini", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("game.ini");
        if (c.gameIni) writeText("game.ini", c.gameIni);
        resetShell();
        std::remove(userGameIni().c_str());
        const RunResult r = runGame(5);
        // A loop without a window could never be closed: the run ends at
        // once and says so in its exit code.
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.turns, 0);
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].first, "Window did't create!");
        EXPECT_EQ(r.boxes[0].second, "You should put GAME.INI into the projects directory");
        EXPECT_FALSE(platWindowExists());
        EXPECT_FALSE(grIsInited());
        EXPECT_EQ(g_appRoot, nullptr);
        EXPECT_EQ(platFileExists(userGameIni().c_str()), c.writesSettings);
        platHeadlessClearMessageBoxes();
    }
}

TEST_F(AppTest, SecondCopyRaisesTheFirstAndExits) {
    writeText("game.ini", "[main]\nname=Twice Test\nxs=800\nys=600\n");
    // The first copy: this process claims the name as the shell would.
    const char16_t name[] = u"Twice Test";
    std::memcpy(g_appWindowName, name, sizeof(name));
    ASSERT_EQ(appClaimSingleInstance(), 0);
    g_appWindowName[0] = 0;

    const RunResult r = runGame(5);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.turns, 0);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_FALSE(platWindowExists());
    EXPECT_FALSE(grIsInited());
    EXPECT_EQ(g_appStarted, 0);
    // It touched no file.
    EXPECT_FALSE(platFileExists(userGameIni().c_str()));
    EXPECT_FALSE(platFileExists("gerr.log"));
    // The first copy is asked to come forward when it next looks at its
    // events.
    PlatEvent ev;
    while (platPollEvent(&ev)) {
    }
    EXPECT_EQ(platRaiseRequestCount(), 1);
}

}  // namespace
