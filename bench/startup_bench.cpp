// Start-up of the sample game, headless, in a fresh process per run: real
// time to the first presented frame and to the main menu's first frame,
// and where the time went (the loaders' stages).  The virtual clock runs
// ahead and a key skips the preloading screen's wait, so waits cost a few
// frames, not their length.  A first run, not timed, makes the player.
//
//   startup_bench [RUNS]     (default 15; medians are printed)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_game.h"
#include "engine/app/app.h"
#include "engine/app/load_clock.h"
#include "engine/gr/display.h"
#include "frontend/ui_menu_controller.h"
#include "platform/platform.h"

namespace {

struct sStartup {
    double firstFrameMs = -1;
    double menuMs = -1;  // the main menu's first frame
    double stageMs[LOADSTAGE_COUNT] = {};
    int frames = 0;
};

using Clock = std::chrono::steady_clock;
Clock::time_point s_start;
sStartup s_result;
bool s_firstRun = false;
bool s_menuUp = false;
int s_turns = 0;
int s_dialogAt = -1;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

UIWnd* screen(const char* name) {
    UIWnd* controller = g_appRoot ? g_appRoot->FindChild("CONTROLLER") : nullptr;
    return controller ? controller->FindChild(name) : nullptr;
}

void onPresent(const uint16_t*, int, int, int) {
    ++s_result.frames;
    if (s_result.firstFrameMs < 0) s_result.firstFrameMs = msSince(s_start);
    if (s_menuUp && s_result.menuMs < 0) {
        s_result.menuMs = msSince(s_start);
        for (int i = 0; i < LOADSTAGE_COUNT; ++i) s_result.stageMs[i] = (double)loadClockNs(i) / 1e6;
        appRequestQuit();
    }
}

void onTurn() {
    ++s_turns;
    if (screen("MENU_MAIN") && !screen("MENU_PLAYER_CR")) s_menuUp = true;
    // The first run: the player types a name into the creation dialog.
    if (s_firstRun && s_dialogAt < 0 && screen("MENU_PLAYER_CR")) s_dialogAt = s_turns;
    if (s_firstRun && s_dialogAt >= 0 && s_turns == s_dialogAt + 40) {
        for (char16_t c : u"Kim\r")
            if (c) platHeadlessPushEvent(PlatEvent{PLATMSG_CHAR, (uintptr_t)c, 1});
    }
    if (screen("GAME_PRELOADING")) platHeadlessPushEvent(PlatEvent{PLATMSG_KEYDOWN, PLATVK_SPACE, 1});
    if (s_turns > 4000) appRequestQuit();  // never reached the menu
    // 300 ms a turn: the most one frame catches up.
    platHeadlessAdvance(s_firstRun ? FRAME_STEP_MS : 300);
}

// One start in this process, up to the main menu's first frame.
sStartup runOnce(bool firstRun) {
    s_firstRun = firstRun;
    s_start = Clock::now();
    loadClockReset();
    bool up;
    {
        const cLoadStage libraries(LOADSTAGE_LIBRARIES);
        up = platInit(PLAT_BACKEND_HEADLESS);
    }
    if (!up) return s_result;
    grSetPresentHook(onPresent);
    appSetControllerFactory(uiCreateMenuController);
    appSetTurnHook(onTurn);
    appMain();
    platReleaseSingleInstance();
    platShutdown();
    return s_result;
}

// Runs one start in a child process; false when it failed.
bool runChild(bool firstRun, sStartup* out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        const sStartup r = runOnce(firstRun);
        const ssize_t n = write(fds[1], &r, sizeof r);
        _exit(n == (ssize_t)sizeof r ? 0 : 1);
    }
    close(fds[1]);
    sStartup r;
    const ssize_t n = read(fds[0], &r, sizeof r);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n != (ssize_t)sizeof r || r.menuMs < 0) return false;
    *out = r;
    return true;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string folder = benchgame::enterGameFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "startup_bench: no sample game at %s\n", PARKGAME_SAMPLE_OUT);
        return 1;
    }
    sStartup r;
    if (!runChild(true, &r)) {
        std::fprintf(stderr, "startup_bench: the first run did not reach the main menu\n");
        benchgame::leaveGameFolder(folder);
        return 1;
    }
    std::vector<sStartup> all;
    for (int i = 0; i < runs; ++i)
        if (runChild(false, &r)) all.push_back(r);
    benchgame::leaveGameFolder(folder);
    if (all.empty()) {
        std::fprintf(stderr, "startup_bench: no run reached the main menu\n");
        return 1;
    }
    auto med = [&](auto field) {
        std::vector<double> v;
        for (const sStartup& s : all) v.push_back(field(s));
        return median(v);
    };
    const char* names[LOADSTAGE_COUNT] = {"other", "libraries", "layouts", "images (read, decode)",
                                          "pixel conversion", "sounds"};
    std::printf("start-up of the sample game, headless, median of %zu runs (ms):\n", all.size());
    std::printf("  to the first frame          %8.1f\n", med([](const sStartup& s) { return s.firstFrameMs; }));
    std::printf("  to the main menu's frame    %8.1f   (%d frames)\n", med([](const sStartup& s) { return s.menuMs; }),
                all[0].frames);
    for (int i = 1; i < LOADSTAGE_COUNT; ++i) {
        const double v = med([i](const sStartup& s) { return s.stageMs[i]; });
        std::printf("    %-26s%8.1f\n", names[i], v);
    }
    std::printf("    %-26s%8.1f\n", "the rest (frames, logic)",
                med([](const sStartup& s) {
                    double sum = 0;
                    for (int i = 1; i < LOADSTAGE_COUNT; ++i) sum += s.stageMs[i];
                    return s.menuMs - sum;
                }));
    return 0;
}
