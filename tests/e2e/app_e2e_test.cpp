// The real program, started as a child process on the sample game: the
// headless run and its frame, the same game from a pack, scripted input,
// the error exits and a second copy.
#include <gtest/gtest.h>
#include <png.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app.h"
#include "platform/platform.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Proc {
    int rc = -1;
    std::string out, err;
};

std::string readText(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Runs a program with its output in files of the working folder; the
// environment is ours minus `unset`.  A run that does not end within a
// minute is killed and fails.
Proc run(const std::vector<std::string>& args, const std::vector<std::string>& unset = {}) {
    static int serial = 0;
    const std::string tag = std::to_string(++serial);
    const std::string outName = "proc" + tag + ".out", errName = "proc" + tag + ".err";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        bool drop = false;
        for (const std::string& u : unset) drop = drop || kv.compare(0, u.size() + 1, u + "=") == 0;
        if (!drop) env.push_back(kv);
    }
    std::vector<char*> envp, argv;
    for (std::string& kv : env) envp.push_back(kv.data());
    envp.push_back(nullptr);
    std::vector<std::string> argsCopy = args;
    for (std::string& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Proc p;
    const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) {
        p.err = "cannot start " + args[0];
        return p;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << args[0] << " did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    p.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    p.out = readText(outName);
    p.err = readText(errName);
    return p;
}

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    bool operator==(const Image& o) const { return w == o.w && h == o.h && rgb == o.rgb; }
};

bool readPng(const fs::path& path, Image* img) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const int w = (int)png_get_image_width(png, info), h = (int)png_get_image_height(png, info);
    const bool rgb8 = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    if (rgb8) {
        img->w = w;
        img->h = h;
        img->rgb.assign((size_t)w * h * 3, 0);
        for (int y = 0; y < h; ++y) png_read_row(png, img->rgb.data() + (size_t)y * w * 3, nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return rgb8;
}

const std::string kExe = PARKGAME_EXE;
const std::string kPacker = PARKGAME_PACKER;
const std::string kSample = PARKGAME_SAMPLE_OUT;

// The per-user game.ini a run wrote (below $PARKGAME_USER_DATA); empty
// path when there is none.
fs::path userGameIni() {
    std::error_code ec;
    const fs::path base = fs::current_path() / "userdata";
    if (!fs::exists(base, ec)) return {};
    for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->path().filename() == "game.ini") return it->path();
    return {};
}

std::string iniValue(const fs::path& path, const std::string& key) {
    std::istringstream in(readText(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq != key.size()) continue;
        bool same = true;
        for (size_t i = 0; i < eq; ++i) same = same && std::tolower((unsigned char)line[i]) == std::tolower((unsigned char)key[i]);
        if (same) return line.substr(eq + 1);
    }
    return "<none>";
}

int countLines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// A copy of the sample game's folder, or parts of it.
void copyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
}

TEST(AppE2E, HeadlessRunWritesTheFrame) {
    ASSERT_TRUE(fs::exists(fs::path(kSample) / "game.ini"));
    // The screenshot name is taken relative to where the program started,
    // not to the game folder it changes into.
    const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", "200", "--screenshot", "f.png"});
    EXPECT_EQ(p.rc, 0) << p.err;
    EXPECT_EQ(p.err, "");
    Image img;
    ASSERT_TRUE(readPng("f.png", &img));
    EXPECT_EQ(img.w, 800);
    EXPECT_EQ(img.h, 600);
    EXPECT_FALSE(fs::exists(fs::path(kSample) / "f.png"));
    // A normal quit writes the window settings.
    const fs::path ini = userGameIni();
    ASSERT_FALSE(ini.empty());
    EXPECT_EQ(iniValue(ini, "xs"), "800");
    EXPECT_EQ(iniValue(ini, "FullScreen"), "0");
}

TEST(AppE2E, PackGivesTheSamePicture) {
    // The pack holds everything but the sounds, which are always files.
    copyTree(fs::path(kSample) / "data", "stage/data");
    std::error_code ec;
    fs::create_directories("packed/data", ec);
    const Proc pk = run({kPacker, "stage", "packed/game.pak"});
    ASSERT_EQ(pk.rc, 0) << pk.err;
    if (fs::exists(fs::path(kSample) / "data/snd")) copyTree(fs::path(kSample) / "data/snd", "packed/data/snd");
    std::string gameIni = readText(fs::path(kSample) / "game.ini");
    const size_t at = gameIni.find("\npack=");
    ASSERT_NE(at, std::string::npos);
    gameIni.replace(at, gameIni.find('\n', at + 1) - at, "\npack=game.pak");
    writeText("packed/game.ini", gameIni);

    const Proc a = run({kExe, "--dir", kSample, "--headless", "--frames", "200", "--screenshot", "files.png"});
    const Proc b = run({kExe, "--dir", "packed", "--headless", "--frames", "200", "--screenshot", "pack.png"});
    ASSERT_EQ(a.rc, 0) << a.err;
    ASSERT_EQ(b.rc, 0) << b.err;
    Image fromFiles, fromPack;
    ASSERT_TRUE(readPng("files.png", &fromFiles));
    ASSERT_TRUE(readPng("pack.png", &fromPack));
    EXPECT_TRUE(fromFiles == fromPack);

    // Once the start screens draw anything, the picture must come from the
    // data: a folder without any gives another one.
    bool uniform = true;
    for (size_t i = 3; i < fromFiles.rgb.size() && uniform; ++i) uniform = fromFiles.rgb[i] == fromFiles.rgb[i % 3];
    if (!uniform) {
        fs::create_directories("bare", ec);
        writeText("bare/game.ini", "[main]\nname=Bare\nxs=800\nys=600\n");
        const Proc c = run({kExe, "--dir", "bare", "--headless", "--frames", "200", "--screenshot", "bare.png"});
        Image bare;
        ASSERT_TRUE(readPng("bare.png", &bare)) << c.err;
        EXPECT_FALSE(bare == fromFiles);
    }
}

TEST(AppE2E, ScriptedInputArrivesAtItsTime) {
    // Alt+Enter switches full screen and saves it at once; what comes
    // after the scripted quit never happens.
    struct Case {
        const char* what;
        const char* script;
        const char* frames;
        const char* fullscreen;  // in the per-user game.ini afterwards
    };
    const Case cases[] = {
        {"no input", "# nothing\n\n", "20", "0"},
        {"one Alt+Enter",
         "# Alt, then Enter\nat 100 key 18\nat 100 key 13\nat 150 keyup 13\nat 150 keyup 0x12\n", "20", "1"},
        {"two presses toggle back",
         "at 100 key 18\nat 100 key 13\nat 150 keyup 13\nat 150 keyup 18\n"
         "at 300 key 18\r\nat 300 key 13\r\nat 350 keyup 13\r\nat 350 keyup 18\r\n",
         "20", "0"},
        {"quit ends the run before the second press",
         "at 100 key 18\nat 100 key 13\nat 150 keyup 13\nat 150 keyup 18\nat 200 quit # bye\n"
         "at 300 key 18\nat 300 key 13\n",
         "100000", "1"},
        {"the other kinds are taken",
         "at 25 move 10 20\nat 50 click 400 300\nat 75 rclick 1 2\nat 80 char hi #1\nat 90 key A\n"
         "at 95 keyup a\nat 96 down 5 6\nat 97 up 7 8\nat 500 quit\n",
         "100000", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all("userdata", ec);
        writeText("input.txt", c.script);
        const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", c.frames, "--input", "input.txt"});
        EXPECT_EQ(p.rc, 0) << p.err;
        EXPECT_EQ(p.err, "");
        const fs::path ini = userGameIni();
        ASSERT_FALSE(ini.empty());
        EXPECT_EQ(iniValue(ini, "fullscreen"), c.fullscreen);
    }
}

TEST(AppE2E, EnterInAScriptTypesItsCharacterAsAKeyboardDoes) {
    // Enter passes the logos and preloading, then confirms the typed name in
    // the first-run dialog, which reads Enter as a character (a name ending in a
    // blank could not be confirmed: the comment's blanks are not typed).
    writeText("input.txt",
              "at 3000 key 13\nat 3050 keyup 13\nat 6000 key 13\nat 6050 keyup 13\n"
              "at 9000 key 13\nat 9050 keyup 13\nat 12000 char Anna  # a comment, and no blanks typed\n"
              "at 13000 key 13\nat 13050 keyup 13\n");
    const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", "700", "--input", "input.txt"});
    EXPECT_EQ(p.rc, 0) << p.err;
    const fs::path ini = userGameIni();
    ASSERT_FALSE(ini.empty());
    EXPECT_NE(readText(ini.parent_path() / "profile.ini").find("[Anna]"), std::string::npos);
}

TEST(AppE2E, ErrorExitsSayWhatIsWrongOnOneLine) {
    writeText("bad.txt", "at 10 key 13\nat 20 jump 1 2\n");
    writeText("nokey.txt", "at 10 key\n");
    writeText("noat.txt", "on 10 quit\n");
    const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool hideDisplay;
        const char* says;
    };
    const Case cases[] = {
        {"missing folder", {"--dir", "no/such/folder", "--headless"}, false, "no/such/folder"},
        {"a file is no folder", {"--dir", kExe, "--headless"}, false, kExe.c_str()},
        {"frames not a number", {"--headless", "--frames", "ten"}, false, "ten"},
        {"negative frames", {"--headless", "--frames", "-1"}, false, "-1"},
        {"switch without value", {"--headless", "--frames"}, false, "--frames"},
        {"missing input file", {"--dir", kSample, "--headless", "--input", "none.txt"}, false, "none.txt"},
        {"unknown event", {"--dir", kSample, "--headless", "--input", "bad.txt"}, false, "bad.txt:2"},
        {"event without its key", {"--dir", kSample, "--headless", "--input", "nokey.txt"}, false, "nokey.txt:1"},
        {"line without at", {"--dir", kSample, "--headless", "--input", "noat.txt"}, false, "noat.txt:1"},
        {"no display for a window", {"--dir", kSample, "--frames", "5"}, true, "--headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {kExe};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("--screenshot");
        args.push_back("never.png");
        const Proc p = run(args, c.hideDisplay ? noDisplay : std::vector<std::string>{});
        EXPECT_NE(p.rc, 0);
        EXPECT_EQ(countLines(p.err), 1) << p.err;
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
        EXPECT_FALSE(fs::exists("never.png"));
        // Nothing of the game ran, so nothing was saved.
        EXPECT_TRUE(userGameIni().empty());
    }
}

TEST(AppE2E, InputScriptsAndFrameCountsHaveLimits) {
    fs::create_directories("a-folder");
    mkfifo("a-fifo", 0600);
    {
        // Past the limit without writing it: a sparse file.
        FILE* f = std::fopen("huge.txt", "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(ftruncate(fileno(f), ((off_t)64 << 20) + 1), 0);
        std::fclose(f);
    }
    writeText("quit.txt", "at 0 quit\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int rc;
        const char* says;  // "" for a clean run
    };
    const Case cases[] = {
        {"a device", {"--input", "/dev/zero"}, 2, "/dev/zero"},
        {"a folder", {"--input", "a-folder"}, 2, "a-folder"},
        {"a pipe", {"--input", "a-fifo"}, 2, "a-fifo"},
        {"over 64 MB", {"--input", "huge.txt"}, 2, "huge.txt"},
        {"frames past 2^31 - 1", {"--frames", "2147483648"}, 2, "2147483648"},
        {"frames far past", {"--frames", "99999999999999999999"}, 2, "99999999999999999999"},
        {"frames with a leading blank", {"--frames", " 5"}, 2, " 5"},
        {"frames with a sign", {"--frames", "+5"}, 2, "+5"},
        {"the largest frame count", {"--frames", "2147483647", "--input", "quit.txt"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {kExe, "--dir", kSample, "--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Proc p = run(args);
        EXPECT_EQ(p.rc, c.rc) << p.err;
        if (c.says[0]) {
            EXPECT_EQ(countLines(p.err), 1) << p.err;
            EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
        }
    }
}

TEST(AppE2E, HeadlessRunsSayWhatDataIsBroken) {
    // A copy of the sample without its menu font, or without a logo.
    for (const char* missing : {"data/fonts/menu.tga", "data/logo/title.jpg"}) {
        SCOPED_TRACE(missing);
        std::error_code ec;
        fs::remove_all("broken", ec);
        fs::copy(kSample, "broken", fs::copy_options::recursive);
        ASSERT_TRUE(fs::remove(fs::path("broken") / missing));
        const Proc p = run({kExe, "--dir", "broken", "--headless", "--frames", "400"});
        EXPECT_EQ(p.rc, 0);
        EXPECT_NE(p.err.find(missing), std::string::npos) << "the boxes were never seen: " << p.err;
        // Each box once, however often the game raised it.
        std::istringstream lines(p.err);
        std::set<std::string> seen;
        std::string line;
        while (std::getline(lines, line)) EXPECT_TRUE(seen.insert(line).second) << line;
    }
}

// The switches explain themselves: --help on standard output with
// success, an unknown switch the same list on standard error.
TEST(AppE2E, HelpListsEverySwitch) {
    const Proc help = run({kExe, "--help"});
    const Proc h = run({kExe, "-h"});
    const Proc bogus = run({kExe, "--bogus", "--headless"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(h.out, help.out);
    EXPECT_NE(bogus.rc, 0);
    EXPECT_EQ(bogus.out, "");
    EXPECT_EQ(bogus.err.find("parkgame: unknown switch --bogus\n"), 0u) << bogus.err;
    EXPECT_NE(bogus.err.find(help.out), std::string::npos) << bogus.err;
    // One line for each.
    for (const char* sw : {"--dir", "--headless", "--frames", "--input", "--screenshot", "--help", "-h,"}) {
        std::istringstream lines(help.out);
        std::string line;
        int n = 0;
        while (std::getline(lines, line)) n += (line + " ").find(std::string(" ") + sw + " ") != std::string::npos;
        EXPECT_EQ(n, 1) << sw;
    }
    EXPECT_TRUE(userGameIni().empty());
}

// Started where there is no game: the box, one line on standard error
// naming the folder, and a failure, with a window or headless.
TEST(AppE2E, NoGameFolderSaysWhichFolderAndFails) {
    std::error_code ec;
    fs::create_directories("nogame", ec);
    const std::string where = fs::absolute("nogame").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int lines;  // on standard error
        bool window;
    } cases[] = {
        // Headless runs print each box once on standard error, then our line.
        {"headless", {kExe, "--dir", "nogame", "--headless", "--frames", "5"}, 2, false},
        // SDL's display-less driver: its box cannot show, so the box goes to
        // standard error too, then our line.
        {"in a window", {kExe, "--dir", "nogame", "--frames", "5"}, 2, true},
    };
    const std::string line = "parkgame: no game.ini in " + where + " ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.window) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        const Proc p = run(c.args, {"DISPLAY", "WAYLAND_DISPLAY"});
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        EXPECT_NE(p.rc, 0);
        EXPECT_EQ(countLines(p.err), c.lines) << p.err;
        EXPECT_NE(p.err.find(line), std::string::npos) << p.err;
    }
}

TEST(AppE2E, SecondCopyRaisesTheFirstAndExits) {
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    // This process plays the running game: it holds the sample's name for
    // our per-user folder, which the child shares through the environment.
    const char16_t name[] = u"Animal Park";
    std::memcpy(g_appWindowName, name, sizeof(name));
    ASSERT_EQ(appClaimSingleInstance(), 0);

    const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", "50"});
    EXPECT_EQ(p.rc, 0) << p.err;
    EXPECT_EQ(p.err, "");
    EXPECT_TRUE(userGameIni().empty());
    PlatEvent ev;
    while (platPollEvent(&ev)) {
    }
    EXPECT_EQ(platRaiseRequestCount(), 1);

    // Once the first copy is gone the next one runs normally.
    platReleaseSingleInstance();
    const Proc q = run({kExe, "--dir", kSample, "--headless", "--frames", "5"});
    EXPECT_EQ(q.rc, 0) << q.err;
    EXPECT_FALSE(userGameIni().empty());
    platShutdown();
}

// The sample's lion in level 1 at the nail trim: the paw's nails stand at
// x 320, 365, 410 and 455 (y 228, 24 x 30), the OK button at (560, 460);
// the game is open from 2000 ms.  Level 1 pays 100, 60 and 20 percent.
TEST(AppE2E, OneMiniGameRunsOnItsOwnToEachResult) {
    struct Case {
        const char* what;
        const char* args;
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"one cut and OK", "51,8,1", "at 2000 down 330 240\nat 2050 up 330 240\nat 2200 down 600 480\nat 2250 up 600 480\n",
         "minigame 51 result 3 value 20\n"},
        {"two cuts and OK", "51,8,1",
         "at 2000 down 330 240\nat 2050 up 330 240\nat 2100 down 375 240\nat 2150 up 375 240\n"
         "at 2200 down 600 480\nat 2250 up 600 480\n",
         "minigame 51 result 2 value 60\n"},
        {"every nail", "51,8,1",
         "at 2000 down 330 240\nat 2050 up 330 240\nat 2100 down 375 240\nat 2150 up 375 240\n"
         "at 2200 down 420 240\nat 2250 up 420 240\nat 2300 down 465 240\nat 2350 up 465 240\n",
         "minigame 51 result 1 value 100\n"},
        // The lion's mud spots: one of group 0 at (455, 220) or (361, 183),
        // group 1's at (414, 272), group 2's at (353, 248); OK at (620, 482).
        // The wash's hover follows the cursor, which takes a move after the
        // game has seen it: each scrub points first.
        {"the wash one scrub and OK", "1,8,1", "at 2000 move 414 272\nat 2050 click 414 272\nat 2200 click 620 482\n",
         "minigame 1 result 3 value 20\n"},
        {"the wash two scrubs and OK", "1,8,1",
         "at 2000 move 414 272\nat 2050 click 414 272\nat 2200 move 353 248\nat 2250 click 353 248\n"
         "at 2400 click 620 482\n",
         "minigame 1 result 2 value 60\n"},
        {"the wash every spot", "1,8,1",
         "at 2000 move 455 220\nat 2050 click 455 220\nat 2200 move 414 272\nat 2250 click 414 272\n"
         "at 2400 move 353 248\nat 2450 click 353 248\nat 2600 move 361 183\nat 2650 click 361 183\n",
         "minigame 1 result 1 value 100\n"},
        // The zebra's wet patches all cover the face's middle: held there for
        // two seconds, the one in play dries; let go after 950 ms it is half
        // dry.  A release on OK presses it.
        {"the dryer held", "50,12,1", "at 2000 down 400 220\nat 4000 up 400 220\n", "minigame 50 result 1 value 100\n"},
        {"the dryer held half way and OK", "50,12,1",
         "at 2000 down 400 220\nat 2950 up 400 220\nat 3200 down 620 482\nat 3250 up 620 482\n",
         "minigame 50 result 2 value 60\n"},
        {"the dryer's OK at once", "50,12,1", "at 2000 down 620 482\nat 2050 up 620 482\n",
         "minigame 50 result 3 value 20\n"},
        // The lion's exercise: the right arrow at (536, 400), the left at
        // (200, 400), both 64 x 64, OK at (560, 476); the first object to the
        // right is bad, the one to the left medium, two to the right good.
        {"the house run one right", "44,8,1",
         "at 2000 down 568 432\nat 2050 up 568 432\nat 2400 down 620 498\nat 2450 up 620 498\n",
         "minigame 44 result 3 value 20\n"},
        {"the house run one left", "44,8,1",
         "at 2000 down 232 432\nat 2050 up 232 432\nat 2400 down 620 498\nat 2450 up 620 498\n",
         "minigame 44 result 2 value 60\n"},
        {"the house run two right", "44,8,1",
         "at 2000 down 568 432\nat 2050 up 568 432\nat 2400 down 568 432\nat 2450 up 568 432\n"
         "at 2800 down 620 498\nat 2850 up 620 498\n",
         "minigame 44 result 1 value 100\n"},
        // Level 27's lion puzzle deals the lion's other piece left, the
        // right one in the middle and another animal's right; OK stands
        // right of the picture.  The level pays 100, 60 and 20 percent.
        {"the puzzle's right piece", "57,8,27", "at 2100 click 400 430\n", "minigame 57 result 1 value 100\n"},
        {"the lion's other piece and OK", "57,8,27", "at 2100 click 220 430\nat 3000 click 620 315\n",
         "minigame 57 result 2 value 60\n"},
        {"another animal's piece and OK", "57,8,27", "at 2100 click 580 430\nat 3000 click 620 315\n",
         "minigame 57 result 3 value 20\n"},
        // The lion's thermometer bar falls through the high band until 2500 ms,
        // the middle one until 2825 and the low one after that.
        {"the bar stopped high", "4,8,1", "at 2200 down 620 480\n", "minigame 4 result 3 value 20\n"},
        {"the bar stopped in the middle", "4,8,1", "at 2675 down 620 480\n", "minigame 4 result 1 value 100\n"},
        {"the bar stopped low", "4,8,1", "at 3100 down 620 480\n", "minigame 4 result 2 value 60\n"},
        // The piano's keys are 46 px wide from x 158, their lower halves at y
        // 470; the lion's targets come as keys 5, 7 and 6; OK at (634, 494).
        {"three right keys", "58,8,1", "at 2000 click 411 470\nat 2400 click 503 470\nat 2800 click 457 470\n",
         "minigame 58 result 1 value 100\n"},
        {"two right keys and OK", "58,8,1", "at 2000 click 411 470\nat 2400 click 503 470\nat 2800 click 634 494\n",
         "minigame 58 result 2 value 60\n"},
        {"five wrong keys", "58,8,1",
         "at 2000 click 181 470\nat 2100 click 227 470\nat 2200 click 273 470\nat 2300 click 319 470\n"
         "at 2400 click 365 470\n",
         "minigame 58 result 3 value 20\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText("input.txt", c.script);
        const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", "600", "--input", "input.txt", "--minigame", c.args});
        EXPECT_EQ(p.rc, 0) << p.err;
        EXPECT_NE(p.out.find(c.says), std::string::npos) << p.out;
    }
    const Proc bad = run({kExe, "--dir", kSample, "--headless", "--minigame", "2,8,1"});
    EXPECT_EQ(bad.rc, 2);
    EXPECT_NE(bad.err.find("--minigame wants TYPE,KIND,LEVEL"), std::string::npos) << bad.err;
}

// The run's frame against the golden picture of that name inside the box,
// the game's window (the park around it is not a mini-game test's
// business).  To write new golden pictures after an intended change:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/e2e/golden ctest -R <test>
void ExpectGoldenWindow(const std::string& shot, const char* name, int x0, int y0, int x1, int y1) {
    const fs::path golden = fs::path(PARKGAME_SOURCE_DIR) / "tests/e2e/golden" / name;
    if (const char* to = std::getenv("PARKGAME_UPDATE_GOLDEN")) {
        fs::copy_file(shot, fs::path(to) / name, fs::copy_options::overwrite_existing);
        return;
    }
    Image shown, want;
    ASSERT_TRUE(readPng(shot, &shown));
    ASSERT_TRUE(readPng(golden, &want)) << "no golden picture at " << golden;
    ASSERT_EQ(shown.w, want.w);
    ASSERT_EQ(shown.h, want.h);
    int differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = ((size_t)y * shown.w + x) * 3 + c;
                differ += shown.rgb[i] != want.rgb[i];
            }
    EXPECT_EQ(differ, 0) << shot << " differs from " << golden << "; see " << fs::absolute(shot);
}

// The hospital open with its bar half way up.
TEST(AppE2E, HospitalShowsItsBar) {
    const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", "106", "--screenshot", "hospital.png",
                        "--minigame", "4,8,1"});
    ASSERT_EQ(p.rc, 0) << p.err;
    ExpectGoldenWindow("hospital.png", "minigame_hospital.png", 110, 80, 690, 520);
}

// The wash, the dryer and the nail trim open for the lion: their painted
// scenes with the face or the paw, nothing yet done.
TEST(AppE2E, TheWashTheDryerAndTheNailsShowTheirScenes) {
    const struct {
        const char* args;
        const char* name;
    } games[] = {{"1,8,1", "minigame_wash"}, {"50,8,1", "minigame_dryer"}, {"51,8,1", "minigame_nails"}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.name);
        const std::string shot = std::string(g.name) + ".png";
        const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", "100", "--screenshot", shot, "--minigame",
                            g.args});
        ASSERT_EQ(p.rc, 0) << p.err;
        ExpectGoldenWindow(shot, shot.c_str(), 110, 80, 690, 520);
    }
}

// The music game open for the lion after its first right key, the pointer
// on a white key: the piano with its lit, played and hovered keys.
TEST(AppE2E, TheMusicGameShowsItsPiano) {
    writeText("music.txt", "at 2000 click 411 470\nat 2100 move 227 470\n");
    const Proc p = run({kExe, "--dir", kSample, "--headless", "--frames", "92", "--input", "music.txt", "--minigame",
                        "58,8,1", "--screenshot", "music.png"});
    ASSERT_EQ(p.rc, 0) << p.err;
    ExpectGoldenWindow("music.png", "minigame_music.png", 100, 70, 700, 530);
}

}  // namespace
