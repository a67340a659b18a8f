// The sample game's levels run end to end: the real program, headless, on
// a game folder that links the sample's data, with every run a first run.
#pragma once

#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/profile/profile.h"
#include "engine/ui/uiwnd.h"
#include "frontend/front_game_screens.h"
#include "frontend/headless_world.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/objects/game_object.h"
#include "platform/platform.h"
#include "tests/e2e/run_program.h"

namespace levelrun {

namespace fs = std::filesystem;

inline std::vector<uint8_t> ReadPng(const fs::path& p) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, p.c_str())) return {};
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr) || img.width != 800 || img.height != 600)
        return {};
    return px;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A move to (x, y) at ms and a click there 50 ms later, as script lines.
inline std::string Click(int ms, int x, int y) {
    std::ostringstream s;
    s << "at " << ms << " move " << x << " " << y << "\nat " << ms + 50 << " click " << x << " " << y << "\n";
    return s.str();
}

// A key's press at ms and its release 50 ms later, as script lines.
inline std::string Key(int ms, int vk) {
    return "at " + std::to_string(ms) + " key " + std::to_string(vk) + "\nat " + std::to_string(ms + 50) + " keyup " +
           std::to_string(vk) + "\n";
}

// The key=value lines of a profile file, by key.
inline std::map<std::string, std::string> ProfileKeys(const fs::path& p) {
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadFile(p));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Mean channel distance of two 800x600 frames inside (or outside) a box.
inline double MeanDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1,
                bool inside) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (in != inside) continue;
            for (int c = 0; c < 3; ++c) sum += std::abs((int)a[((size_t)y * 800 + x) * 3 + c] - (int)b[((size_t)y * 800 + x) * 3 + c]);
            n += 3;
        }
    return n ? sum / n : 0;
}

// The way into level 1 for a player who comes back with tips off (the day
// is played without the tutorial): Start, OK, Escape for the first comic;
// the map's resume; a key at 59 s starts the day (it runs from about 61 s on).
constexpr const char* kIntoLevelOne =
    "at 43500 move 684 205\nat 43550 click 684 205\n"
    "at 45500 move 400 422\nat 45550 click 400 422\n"
    "at 48000 key 27\nat 48050 keyup 27\n"  // Escape skips the first comic
    "at 51000 move 705 567\nat 51050 click 705 567\n"  // the map's resume
    "at 59000 key 32\nat 59050 keyup 32\n";

inline sPoint BoxCentre(CGameObject* o) {
    const ObjectStatus& s = o->StatusAt(o->status);
    return sPoint(o->x + s.offset_x + s.x + s.xs / 2, o->y + s.offset_y + s.y + s.ys / 2);
}

// A move to p, then a click there 50 ms later.
inline std::string Click(int ms, sPoint p) { return Click(ms, p.x, p.y); }

// The state file: its lines keyed by their first word(s).
inline std::map<std::string, std::string> ReadState(const fs::path& p) {
    std::map<std::string, std::string> out;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, name;
        words >> key;
        if (key == "animal" || key == "keeper") {
            words >> name;
            key += " " + name;
        }
        std::string rest;
        std::getline(words, rest);
        out[key] = rest.empty() ? rest : rest.substr(1);
    }
    return out;
}

// What a player who finished the days before has in the profile: results,
// and at the level to play the episode's starting purchases (two stores,
// three requests, the lion and the zebra).
inline std::string PlayerBefore(int level, const std::string& more) {
    std::ostringstream s;
    s << "[Kim]\r\nCUR_LEVEL=" << level << "\r\nKim_Tips=0\r\nKim_MusicVolume=1.000000\r\nKim_SoundVolume=1.000000\r\n"
      << "main_name=Kim\r\n";
    char key[16];
    for (int l = 1; l < level; ++l) {
        std::snprintf(key, sizeof(key), "LEVEL%02d", l);
        s << key << "_stageWin=" << (l == 1 ? 2 : 1) << "\r\n";
    }
    std::snprintf(key, sizeof(key), "LEVEL%02d", level);
    const char* start[] = {"Building14 0", "Building15 0", "water 5", "meat 5", "hay 5", "Animal06 6", "Animal07 6"};
    int n = 0;
    for (const char* p : start) s << key << "_UPGRADE0" << n++ << "=" << p << " 0 0 0 0 0\r\n";
    return s.str() + more;
}

// Kim coming back at level with tips off, and more "key=value" lines of
// the section.
inline std::string ReturningPlayer(int level, const std::string& more) {
    return "[Kim]\r\nCUR_LEVEL=" + std::to_string(level) +
           "\r\nKim_Tips=0\r\nKim_MusicVolume=1.000000\r\nKim_SoundVolume=1.000000\r\nmain_name=Kim\r\n" + more;
}

// Kim's lines on day 4, whose map names the sample's hidden-picture game
// 1: day 3's result carried into day 4 when the level advanced.
constexpr int kBonusScoreBefore = 1000;
inline std::string BonusDayKeys() {
    const std::string before = std::to_string(kBonusScoreBefore);
    return "Kim_ModeGame=0\r\nLEVEL03_stageWin=1\r\nLEVEL03_TOTAL_SCORES=" + before +
           "\r\nLEVEL03_TOTAL_SILVER=5\r\nLEVEL04_TOTAL_SCORES=" + before + "\r\nLEVEL04_TOTAL_SILVER=5\r\n";
}

// The sample's hidden-picture game 1: the top-left corners of its objects.
inline std::vector<std::pair<int, int>> HiddenObjects() {
    std::vector<std::pair<int, int>> out;
    std::istringstream in(ReadFile(fs::path(PARKGAME_SAMPLE_OUT) / "data/interface/hidden_picture/game_1/config.ini"));
    std::string line;
    int x = 0;
    bool inObject = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("[obj_", 0) == 0) inObject = true;
        if (inObject && line.rfind("x=", 0) == 0) x = std::stoi(line.substr(2));
        if (inObject && line.rfind("y=", 0) == 0) out.push_back({x, std::stoi(line.substr(2))});
    }
    return out;
}

// The bonus road headless, from the start: Start (Kim has a difficulty),
// the map's "Go on"; the game's loading window asks for a key at about
// 53 s and play begins about 5 s later.  A click on each object; the bar
// fills for ten seconds, the win banner, the result panel's slide and
// tally, then "continue".  The power-up board shows with its manual at
// once: OK, the first charisma upgrade, "Take it", Continue; the map's
// "Go on": day 4's loading bar is full at 108 s.
inline std::string BonusRoadHeadless(const std::vector<std::pair<int, int>>& objects) {
    std::string script = Click(43500, 684, 205) + Click(51000, 705, 567) + Key(56000, 32);
    int t = 63000;
    for (const auto& [x, y] : objects) {
        script += Click(t, x + 8, y + 8);
        t += 400;
    }
    script += Click(92000, 400, 452);
    return script + Click(95000, 400, 438) + "at 96000 move 481 174\nat 96300 click 481 174\n" +
           Click(97500, 297, 458) + Click(99000, 400, 568) + Click(102500, 705, 567);
}

// The bonus game's total over the one before: 100 a find and 10 a second
// left of 90, at most 80 of them, as the bar takes ten seconds to fill.
inline void ExpectBonusTotal(int total, int objects) {
    const int timeScore = total - kBonusScoreBefore - 100 * objects;
    EXPECT_GT(timeScore, 500);
    EXPECT_LE(timeScore, 800);
    EXPECT_EQ(timeScore % 10, 0);
}

// A prepared player in the per-user base folder user: profile.ini as
// given, and game.ini naming Kim the current player.
inline void WritePreparedPlayer(const fs::path& user, const std::string& profile) {
    const fs::path folder = user / "Animal Park";
    fs::create_directories(folder);
    std::ofstream(folder / "profile.ini", std::ios::binary | std::ios::trunc) << profile;
    std::ofstream(folder / "game.ini", std::ios::binary | std::ios::trunc)
        << "[main]\r\nys=600\r\nxs=800\r\ny=0\r\nx=0\r\nFullScreen=0\r\ncur_player=Kim\r\n";
}

// A test's own folder named after it: a game folder that links the
// sample's data (the game writes its log next to game.ini) and the
// per-user base beside it.
class OwnGameFolder : public ::testing::Test {
protected:
    fs::path dir = fs::current_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::path game = dir / "game";
    fs::path user = dir / "userdata";

    void SetUp() override {
        const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT);
        ASSERT_TRUE(fs::is_directory(sample / "data")) << "the sample game is not built";
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(game);
        fs::create_symlink(sample / "data", game / "data", ec);
        fs::copy_file(sample / "game.ini", game / "game.ini", fs::copy_options::overwrite_existing, ec);
        setenv(PLAT_USER_DIR_ENV, user.c_str(), 1);
    }
};

class LevelRun : public ::testing::Test {
protected:
    fs::path sample = fs::path(PARKGAME_SAMPLE_OUT);
    fs::path game = fs::current_path() / "game";
    fs::path user = fs::current_path() / "userdata";

    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(sample / "data")) << "the sample game is not built";
        std::error_code ec;
        fs::create_directories(game);
        fs::create_symlink(sample / "data", game / "data", ec);
        fs::copy_file(sample / "game.ini", game / "game.ini", fs::copy_options::overwrite_existing, ec);
        setenv(PLAT_USER_DIR_ENV, user.c_str(), 1);
    }

    // Set before Run: the player Kim exists already, with tips off, so a
    // run plays its day without the guided tutorial.
    bool returningPlayerWithoutTips = false;
    // A prepared profile: Kim's current level and more "key=value" lines
    // of the section.
    int returningPlayerLevel = 0;
    std::string returningPlayerKeys;

    void WriteReturningPlayer() { WritePreparedPlayer(user, ReturningPlayer(returningPlayerLevel, returningPlayerKeys)); }

    // Runs the program on the script for frames turns; the last frame goes
    // to screenshot and, when one is named, the level's state to state.
    int Run(const std::string& script, long frames, const fs::path& screenshot, const fs::path& state = {}) {
        std::error_code ec;
        fs::remove_all(user, ec);  // every run is a first run
        if (returningPlayerWithoutTips) WriteReturningPlayer();
        const fs::path input = fs::current_path() / "input.txt";
        std::ofstream(input, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> args = {"--dir",    game.string(),          "--input",      input.string(),
                                         "--frames", std::to_string(frames), "--screenshot", screenshot.string()};
        if (!state.empty()) {
            args.push_back("--state");
            args.push_back(state.string());
        }
        return RunHeadlessGame(args);
    }
};

// The game in the test's own process, on the same folder and player.
class EveryLevel : public LevelRun {
protected:
    UIWnd* controller = nullptr;

    void SetUp() override {
        LevelRun::SetUp();
        fs::current_path(game);
        ASSERT_TRUE(fronttest::OpenHeadlessWorld(u"every level"));
        profileSelectPlayer("Kim");
        profileGameIniWriteString("main", "cur_player", "Kim");
        InitGameProgress();
        FrontRegisterGameScreens();
        // Straight to the loading: the screens between levels wait for a player.
        g_gameScreens.newMarketScreen = nullptr;
        g_gameScreens.newMapScreen = nullptr;
        controller = new UIWnd();
    }
    // A level loaded in this process by the ten steps, without the
    // minimum wait; the game is the controller's child.
    CGame* LoadInProcess(int level, int mode) {
        profileSetInt("CUR", "LEVEL", level);
        profileSetInt("Kim", "ModeGame", mode);
        g_progress.mode = mode;
        g_progress.stageWin = 0;
        // The episodes' first levels open with a comic: seen already.
        ProgressWriteLevelInt(level, "ViewCommics", 1);
        g_progress.comicsSeen = 1;
        CGame* g = new CGame();
        controller->AddChild(g);
        g->lastStep = FRAME_STEP_MS;
        for (int i = 0; i < 200 && !g->levelRunning; ++i) {
            if (g->loadStep == 9 && g->minTimeCountdown == -1) platHeadlessAdvance(GAME_MIN_LOADING_MS);
            g->Update(FRAME_STEP_MS);
        }
        return g;
    }

    void TearDown() override {
        delete controller;
        g_gameScreens = sGameScreens{};
        FreeGameProgress();
        fronttest::CloseHeadlessWorld();
        fs::current_path(game.parent_path());
    }
};

}  // namespace levelrun
