// A bonus level's hidden-picture game end to end on the sample game: the
// real program, headless, from a prepared profile (Kim on day 4, whose
// map names game 1).  Start, the map's "Go on", a key on the loading
// window, a click on each object, "continue" on the result: the game is
// marked passed, its score is added to the running total, and the road
// goes on to the next step (the next day's loading).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::LevelRun;
using levelrun::MeanDiff;
using levelrun::ReadPng;

constexpr int kBefore = 1000;  // the running total after day 3

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Click(int ms, int x, int y) {
    std::ostringstream s;
    s << "at " << ms << " move " << x << " " << y << "\nat " << ms + 50 << " click " << x << " " << y << "\n";
    return s.str();
}

class HiddenPictureRun : public LevelRun {
protected:
    fs::path Folder() const { return user / "Animal Park"; }

    void WriteProfile() {
        std::error_code ec;
        fs::remove_all(user, ec);
        fs::create_directories(Folder());
        std::ofstream(Folder() / "profile.ini", std::ios::binary | std::ios::trunc)
            << "[Kim]\r\nCUR_LEVEL=4\r\nKim_Tips=0\r\nKim_ModeGame=0\r\nKim_MusicVolume=1.000000\r\n"
               "Kim_SoundVolume=1.000000\r\nLEVEL03_stageWin=1\r\nLEVEL03_TOTAL_SCORES="
            << kBefore << "\r\nLEVEL03_TOTAL_SILVER=5\r\n"
            // Day 3's result carried into day 4 when the level advanced.
            << "LEVEL04_TOTAL_SCORES=" << kBefore << "\r\nLEVEL04_TOTAL_SILVER=5\r\nmain_name=Kim\r\n";
        std::ofstream(Folder() / "game.ini", std::ios::binary | std::ios::trunc)
            << "[main]\r\nys=600\r\nxs=800\r\ny=0\r\nx=0\r\nFullScreen=0\r\ncur_player=Kim\r\n";
    }

    int RunFromProfile(const std::string& script, long ms, const fs::path& screenshot) {
        WriteProfile();
        const fs::path input = fs::current_path() / "input.txt";
        std::ofstream(input, std::ios::binary | std::ios::trunc) << script;
        return RunHeadlessGame({"--dir", game.string(), "--input", input.string(), "--frames",
                                std::to_string(ms / 25), "--screenshot", screenshot.string()});
    }

    std::map<std::string, std::string> Profile() const { return levelrun::ReadProfileKeys(Folder() / "profile.ini"); }

    // The sample's game 1: the top-left corners of its objects.
    std::vector<std::pair<int, int>> Objects() const {
        std::vector<std::pair<int, int>> out;
        std::istringstream in(ReadFile(sample / "data/interface/hidden_picture/game_1/config.ini"));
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
};

TEST_F(HiddenPictureRun, ABonusGamePlayedThroughIsPassedAndScored) {
    const std::vector<std::pair<int, int>> objects = Objects();
    ASSERT_GE(objects.size(), 6u);
    // Start (Kim has a difficulty), the map's "Go on"; the game's loading
    // window asks for a key at about 53 s; play begins about 5 s later.
    std::string script = Click(43500, 684, 205) + Click(51000, 705, 567) + "at 56000 key 32\nat 56050 keyup 32\n";
    int t = 63000;
    for (const auto& [x, y] : objects) {
        script += Click(t, x + 8, y + 8);
        t += 400;
    }
    // The bar fills for ten seconds, the win banner, the panel's slide and
    // tally; then "continue".
    script += Click(92000, 400, 452);
    const fs::path dir = fs::current_path();
    ASSERT_EQ(RunFromProfile(script, 62000, dir / "play.png"), 0);
    ASSERT_EQ(RunFromProfile(script, 91000, dir / "result.png"), 0);
    std::map<std::string, std::string> keys = Profile();
    ASSERT_TRUE(keys.count("LEVEL04_TOTAL_SCORES")) << "saved when the game ended";
    const int total = std::stoi(keys["LEVEL04_TOTAL_SCORES"]);
    // 100 a find, 10 a second left of 90 (about 30 s were used).
    const int objectScore = 100 * (int)objects.size();
    EXPECT_GT(total, kBefore + objectScore + 500);
    EXPECT_LE(total, kBefore + objectScore + 900);
    EXPECT_EQ((total - kBefore - objectScore) % 10, 0);
    EXPECT_NE(keys["LEVEL04_PassHiddenPictureGames"], "1") << "not passed before continue";

    ASSERT_EQ(RunFromProfile(script, 97000, dir / "after.png"), 0);
    keys = Profile();
    EXPECT_EQ(keys["LEVEL04_PassHiddenPictureGames"], "1");
    EXPECT_EQ(std::stoi(keys["LEVEL04_TOTAL_SCORES"]), total);
    EXPECT_EQ(keys["CUR_LEVEL"], "4");
    // In play the scene is up; the result panel covers its middle; after
    // the game the next screen has replaced the scene.
    const std::vector<uint8_t> play = ReadPng(dir / "play.png"), result = ReadPng(dir / "result.png"),
                               after = ReadPng(dir / "after.png");
    ASSERT_FALSE(play.empty());
    ASSERT_FALSE(result.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_GT(MeanDiff(play, result, 150, 150, 650, 450, true), 20.0);
    EXPECT_GT(MeanDiff(play, after, 0, 0, 0, 0, false), 20.0);
}

}  // namespace
