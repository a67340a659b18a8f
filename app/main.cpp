// parkgame: picks the backend, reads the few switches, runs the game.
//
//   --dir PATH          change into the game folder first
//   --headless          no window or sound card: virtual clock, scripted input
//   --frames N          quit after N loop turns (headless: 25 ms each)
//   --input FILE        scripted input, one event a line (see input_script.h;
//                       in a window its times are real milliseconds)
//   --screenshot F.png  write the last presented frame at exit
//   --state FILE        with --frames: write the running level's state at the
//                       last turn (see game/level/game_state_report.h)
//   --minigame T,K,L    one care mini-game on its own (see minigame_driver.h)
//   -h, --help          the list of switches
#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/minigame_driver.h"
#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "frontend/ui_menu_controller.h"
#include "game/level/game_state_report.h"
#include "minigames/mini_game_window.h"
#include "platform/platform.h"

namespace {

struct sOptions {
    std::string dir;
    bool dirGiven = false;
    bool headless = false;
    long frames = -1;
    std::string input;
    std::string screenshot;
    std::string state;
    bool miniGame = false;
    sMiniGameRun miniGameRun;
};

sOptions s_options;
long s_turns = 0;
std::vector<uint16_t> s_lastFrame;
int s_lastW = 0, s_lastH = 0;

void fail(const char* what, const char* detail) { std::fprintf(stderr, "parkgame: %s%s\n", what, detail ? detail : ""); }

void usage(FILE* to) {
    std::fputs("usage: parkgame [switches]  (run in the game folder, the one that holds game.ini)\n"
               "  --dir PATH             change into the game folder first\n"
               "  --headless             no window or sound device: virtual clock, scripted input\n"
               "  --frames N             quit after N loop turns (headless: 25 ms each)\n"
               "  --input FILE           scripted input, one event a line (in a window: on the real clock)\n"
               "  --screenshot FILE.png  write the last presented frame at exit\n"
               "  --state FILE           with --frames: the running level's state at the last turn\n"
               "  --minigame T,K,L       play the mini-game of building kind T for an animal of kind K\n"
               "                         in level L (a throw-away player; prints its result)\n"
               "  -h, --help             this list\n",
               to);
}

// Why no window came up, on one line: the box alone says little.
void explainNoWindow() {
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    if (!platFileExists("game.ini"))
        std::fprintf(stderr, "parkgame: no game.ini in %s (start in the game folder or give --dir PATH)\n",
                     here.c_str());
    else if (!g_appWindowName[0])
        std::fprintf(stderr, "parkgame: game.ini in %s names no window ([main] name)\n", here.c_str());
    // A window that could not be made has been reported by appMain.
}


// A count for --frames: digits only, at most 2^31 - 1.
bool parseLong(const char* text, long* out) {
    if (!text || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || *end || v < 0 || v > INT32_MAX) return false;
    *out = v;
    return true;
}

// --------------------------------------------------------------- input script

// Far more than any script needs; a device or a runaway file is refused.
constexpr size_t kMaxInputBytes = (size_t)64 << 20;

// Reads the script file (a regular file of at most 64 MB) and schedules
// its events (see input_script.h).
bool readInput(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && !std::filesystem::is_regular_file(status)) {
        fail("input is not a regular file: ", path.c_str());
        return false;
    }
    if (!ec && std::filesystem::file_size(path, ec) > kMaxInputBytes && !ec) {
        fail("input file larger than 64 MB: ", path.c_str());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        fail("cannot read input file ", path.c_str());
        return false;
    }
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
        if (all.size() + n > kMaxInputBytes) {
            std::fclose(f);
            fail("input file larger than 64 MB: ", path.c_str());
            return false;
        }
        all.append(buf, n);
    }
    std::fclose(f);
    std::string error;
    if (!appScheduleInputScript(all, path, &error)) {
        std::fprintf(stderr, "parkgame: %s\n", error.c_str());
        return false;
    }
    return true;
}

// --------------------------------------------------------------- frames

void keepFrame(const uint16_t* pixels, int w, int h, int pitch) {
    if (!pixels || w <= 0 || h <= 0) return;
    s_lastW = w;
    s_lastH = h;
    s_lastFrame.resize((size_t)w * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&s_lastFrame[(size_t)y * w], reinterpret_cast<const uint8_t*>(pixels) + (size_t)y * pitch,
                    (size_t)w * 2);
}

bool writePng(const std::string& path) {
    if (s_lastFrame.empty()) {
        fail("no frame was presented; nothing to write to ", path.c_str());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        fail("cannot write ", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row((size_t)s_lastW * 3);
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        fail("cannot write ", path.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)s_lastW, (png_uint_32)s_lastH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s_lastH; ++y) {
        for (int x = 0; x < s_lastW; ++x) {
            const uint16_t v = s_lastFrame[(size_t)y * s_lastW + x];
            const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
            row[(size_t)x * 3 + 0] = (uint8_t)((r << 3) | (r >> 2));
            row[(size_t)x * 3 + 1] = (uint8_t)((g << 2) | (g >> 4));
            row[(size_t)x * 3 + 2] = (uint8_t)((b << 3) | (b >> 2));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(f) == 0;
    if (!closed) fail("cannot write ", path.c_str());
    return closed;
}

void onTurn() {
    ++s_turns;
    if (s_options.frames >= 0 && s_turns > s_options.frames) {
        // The level still stands here; by the exit it is gone.
        if (!s_options.state.empty() && !GameWriteStateReport(s_options.state.c_str()))
            fail("cannot write ", s_options.state.c_str());
        appRequestQuit();
        return;
    }
    if (s_options.headless) platHeadlessAdvance(FRAME_STEP_MS);
}

// The mini-game run plays for a player of its own in a folder of its own,
// so no real profile is touched; the folder goes at exit.
std::filesystem::path makeThrowAwayUserFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    for (int i = 0; i < 1000; ++i) {
        const std::filesystem::path p = base / ("parkgame-minigame-" + std::to_string(i));
        if (std::filesystem::create_directory(p, ec) && !ec) return p;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    sOptions& o = s_options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dir" || a == "--input" || a == "--screenshot" || a == "--frames" ||
                   a == "--state" || a == "--minigame") {
            if (!hasValue) {
                fail("missing value after ", a.c_str());
                return 2;
            }
            const char* v = argv[++i];
            if (a == "--dir") {
                o.dir = v;
                o.dirGiven = true;
            } else if (a == "--input") {
                o.input = v;
            } else if (a == "--screenshot") {
                o.screenshot = v;
            } else if (a == "--state") {
                o.state = v;
            } else if (a == "--minigame") {
                if (!appParseMiniGameRun(v, &o.miniGameRun)) {
                    fail("--minigame wants TYPE,KIND,LEVEL (TYPE 1, 4, 44, 50, 51, 57 or 58; LEVEL 1 to 39), not ", v);
                    return 2;
                }
                o.miniGame = true;
            } else if (!parseLong(v, &o.frames)) {
                fail("--frames wants a whole number from 0 to 2147483647, not ", v);
                return 2;
            }
        } else {
            fail("unknown switch ", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (o.dirGiven) {
        std::error_code ec;
        // Paths on the command line stay relative to where we were started.
        if (!o.input.empty()) o.input = std::filesystem::absolute(o.input, ec).string();
        if (!o.screenshot.empty()) o.screenshot = std::filesystem::absolute(o.screenshot, ec).string();
        if (!o.state.empty()) o.state = std::filesystem::absolute(o.state, ec).string();
        if (!std::filesystem::is_directory(o.dir, ec)) {
            fail("no game folder at ", o.dir.c_str());
            return 2;
        }
        std::filesystem::current_path(o.dir, ec);
        if (ec) {
            fail("cannot change into the game folder ", o.dir.c_str());
            return 2;
        }
    }
    if (!o.state.empty() && o.frames < 0) {
        fail("--state needs --frames", nullptr);
        return 2;
    }
    std::filesystem::path throwAway;
    if (o.miniGame) {
        throwAway = makeThrowAwayUserFolder();
        if (throwAway.empty()) {
            fail("cannot make a folder for the mini-game's player", nullptr);
            return 1;
        }
        setenv(PLAT_USER_DIR_ENV, throwAway.c_str(), 1);
    }
    const auto dropThrowAway = [&throwAway] {
        std::error_code ec;
        if (!throwAway.empty()) std::filesystem::remove_all(throwAway, ec);
    };
    if (!platInit(o.headless ? PLAT_BACKEND_HEADLESS : PLAT_BACKEND_SDL)) {
        if (o.headless) {
            fail("cannot start the headless backend: ", platLastError());
        } else {
            // The platform's reason may already give the advice.
            const char* why = platLastError() ? platLastError() : "";
            const bool advised = std::strstr(why, "--headless") != nullptr;
            std::fprintf(stderr, "parkgame: cannot open a window: %s%s\n", why, advised ? "" : "; use --headless");
        }
        dropThrowAway();
        return 1;
    }
    if (!o.input.empty() && !readInput(o.input)) {
        platShutdown();
        dropThrowAway();
        return 2;
    }
    if (!o.screenshot.empty()) grSetPresentHook(keepFrame);
    if (o.miniGame) {
        appSetMiniGameRun(o.miniGameRun);
        appSetControllerFactory(appCreateMiniGameController);
    } else {
        appSetControllerFactory(uiCreateMenuController);
    }
    MiniGamesRegister();
    appSetTurnHook(onTurn);
    const int rc = appMain();
    if (rc != 0) explainNoWindow();
    grSetPresentHook(nullptr);
    platShutdown();
    dropThrowAway();
    if (!o.screenshot.empty() && !writePng(o.screenshot)) return 1;
    return rc;
}
