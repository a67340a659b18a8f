// parkgame: picks the backend, reads the few switches, runs the game.
//
//   --dir PATH          change into the game folder first
//   --headless          no window or sound card: virtual clock, scripted input
//   --frames N          quit after N loop turns (headless: 25 ms each)
//   --input FILE        scripted input, one event a line (see readInput)
//   --screenshot F.png  write the last presented frame at exit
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

#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "frontend/ui_menu_controller.h"
#include "platform/platform.h"

namespace {

struct sOptions {
    std::string dir;
    bool dirGiven = false;
    bool headless = false;
    long frames = -1;
    std::string input;
    std::string screenshot;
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
               "  --input FILE           scripted input, one event a line (with --headless)\n"
               "  --screenshot FILE.png  write the last presented frame at exit\n"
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
    else
        std::fprintf(stderr, "parkgame: cannot open the window: %s\n", platLastError());
}

bool parseLong(const char* text, long* out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || *end || v < 0) return false;
    *out = v;
    return true;
}

// --------------------------------------------------------------- input script

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD.
std::u16string utf8To16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6) n = 2, cp = c & 0x1F;
        else if ((c >> 4) == 14) n = 3, cp = c & 0x0F;
        else if ((c >> 3) == 30) n = 4, cp = c & 0x07;
        else n = 0;
        if (n == 0 || i + n > s.size()) {
            cp = 0xFFFD;
            n = 1;
        } else {
            for (size_t k = 1; k < n; ++k) {
                const unsigned char d = (unsigned char)s[i + k];
                if ((d >> 6) != 2) {
                    cp = 0xFFFD;
                    n = 1;
                    break;
                }
                cp = (cp << 6) | (d & 0x3F);
            }
        }
        i += n;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back((char16_t)(0xD800 + (cp >> 10)));
            out.push_back((char16_t)(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back((char16_t)(cp > 0x10FFFF ? 0xFFFD : cp));
        }
    }
    return out;
}

// Whitespace-separated words of a line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool parseUnsigned(const std::string& word, uint64_t* out) {
    if (word.empty() || word.size() > 15) return false;
    uint64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (uint64_t)(c - '0');
    }
    *out = v;
    return true;
}

bool parseInt16(const std::string& word, int* out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || errno || *end || v < -32768 || v > 32767) return false;
    *out = (int)v;
    return true;
}

// A virtual-key code: a number (decimal or 0x hex, 1 to 255) or a single
// letter, which stands for its capital's code.
bool parseKey(const std::string& word, uint32_t* vk) {
    if (word.size() == 1 && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'))) {
        *vk = (uint32_t)(word[0] & ~0x20);
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 0);
    if (word.empty() || errno || *end || v <= 0 || v > 255) return false;
    *vk = (uint32_t)v;
    return true;
}

void schedule(uint64_t at, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    platHeadlessScheduleEvent(at, PlatEvent{message, wParam, lParam});
}

// One event a line, MS in virtual milliseconds since the start:
//   at MS key VK | at MS keyup VK | at MS char TEXT | at MS move X Y |
//   at MS click X Y | at MS rclick X Y | at MS quit
// '#' starts a comment on every line.  The TEXT of char runs to the end of
// the line or to the comment (one blank after "char" is dropped, and the
// blanks before a comment), so blanks inside and at the end can be typed.
bool readInput(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        fail("cannot read input file ", path.c_str());
        return false;
    }
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) all.append(buf, n);
    std::fclose(f);
    int lineNo = 0;
    size_t pos = 0;
    bool altDown = false;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        }
        const std::string raw = line;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const std::string where = path + ":" + std::to_string(lineNo);
        uint64_t ms = 0;
        if (w.size() < 3 || w[0] != "at" || !parseUnsigned(w[1], &ms)) {
            fail(where.c_str(), ": a line reads \"at MS EVENT ...\"");
            return false;
        }
        const std::string& k = w[2];
        const size_t args = w.size() - 3;
        bool ok = true;
        if (k == "key" || k == "keyup") {
            uint32_t vk = 0;
            ok = args == 1 && parseKey(w[3], &vk);
            if (ok) {
                if (vk == PLATVK_MENU) altDown = k == "key";
                if (k == "key") {
                    schedule(ms, PLATMSG_KEYDOWN, vk, 1);
                    // As on a real keyboard, these keys also type their control
                    // character, unless Alt is held.
                    if (!altDown &&
                        (vk == PLATVK_BACK || vk == PLATVK_TAB || vk == PLATVK_RETURN || vk == PLATVK_ESCAPE))
                        schedule(ms, PLATMSG_CHAR, vk, 1);
                } else {
                    schedule(ms, PLATMSG_KEYUP, vk, (intptr_t)(uint32_t)0xC0000001u);
                }
            }
        } else if (k == "char") {
            // The kind word is the first "char" after "at MS".
            const size_t p = raw.find("char", raw.find(w[1]) + w[1].size());
            std::string text = raw.substr(p + 4);
            if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
            const std::u16string units = utf8To16(text);
            ok = !units.empty();
            for (char16_t u : units) schedule(ms, PLATMSG_CHAR, u, 1);
        } else if (k == "move" || k == "click" || k == "rclick") {
            int px = 0, py = 0;
            ok = args == 2 && parseInt16(w[3], &px) && parseInt16(w[4], &py);
            if (ok) {
                const intptr_t l = platPackXY(px, py);
                // A click points first, as a real one does.
                schedule(ms, PLATMSG_MOUSEMOVE, 0, l);
                if (k == "click") {
                    schedule(ms, PLATMSG_LBUTTONDOWN, PLATMK_LBUTTON, l);
                    schedule(ms, PLATMSG_LBUTTONUP, 0, l);
                } else if (k == "rclick") {
                    schedule(ms, PLATMSG_RBUTTONDOWN, PLATMK_RBUTTON, l);
                    schedule(ms, PLATMSG_RBUTTONUP, 0, l);
                }
            }
        } else if (k == "quit") {
            ok = args == 0;
            if (ok) schedule(ms, PLATMSG_CLOSE, 0, 0);
        } else {
            ok = false;
        }
        if (!ok) {
            fail(where.c_str(), ": unknown or malformed event");
            return false;
        }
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
        appRequestQuit();
        return;
    }
    if (s_options.headless) platHeadlessAdvance(FRAME_STEP_MS);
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
        } else if (a == "--dir" || a == "--input" || a == "--screenshot" || a == "--frames") {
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
            } else if (!parseLong(v, &o.frames)) {
                fail("--frames wants a whole number, not ", v);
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
    if (!o.input.empty() && !o.headless) {
        fail("--input needs --headless", nullptr);
        return 2;
    }
    if (!platInit(o.headless ? PLAT_BACKEND_HEADLESS : PLAT_BACKEND_SDL)) {
        if (o.headless) {
            fail("cannot start the headless backend: ", platLastError());
        } else {
            // The platform's reason may already give the advice.
            const char* why = platLastError() ? platLastError() : "";
            const bool advised = std::strstr(why, "--headless") != nullptr;
            std::fprintf(stderr, "parkgame: cannot open a window: %s%s\n", why, advised ? "" : "; use --headless");
        }
        return 1;
    }
    if (!o.input.empty() && !readInput(o.input)) {
        platShutdown();
        return 2;
    }
    if (!o.screenshot.empty()) grSetPresentHook(keepFrame);
    appSetControllerFactory(uiCreateMenuController);
    appSetTurnHook(onTurn);
    const int rc = appMain();
    if (rc != 0) explainNoWindow();
    grSetPresentHook(nullptr);
    platShutdown();
    if (!o.screenshot.empty() && !writePng(o.screenshot)) return 1;
    return rc;
}
