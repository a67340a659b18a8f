// A bonus level end to end on the sample game: the real program, headless,
// from a prepared profile (Kim on day 4, whose map names game 1).  Start,
// the map's "Go on", a key on the loading window, a click on each object,
// "continue" on the result: the game is marked passed and its score added
// to the running total.  The power-up board follows: OK on its manual, a
// click on the first charisma upgrade, "Take it", Continue; the map shows
// again and its "Go on" leads to day 4's loading (no market after a bonus
// level), where a key starts the day.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::Click;
using levelrun::LevelRun;
using levelrun::ReadFile;
using levelrun::MeanDiff;
using levelrun::ReadPng;

constexpr int kBefore = 1000;  // the running total after day 3

class HiddenPictureRun : public LevelRun {
protected:
    void SetUp() override {
        LevelRun::SetUp();
        returningPlayerWithoutTips = true;
        returningPlayerLevel = 4;
        // Day 3's result carried into day 4 when the level advanced.
        const std::string before = std::to_string(kBefore);
        returningPlayerKeys = "Kim_ModeGame=0\r\nLEVEL03_stageWin=1\r\nLEVEL03_TOTAL_SCORES=" + before +
                              "\r\nLEVEL03_TOTAL_SILVER=5\r\nLEVEL04_TOTAL_SCORES=" + before +
                              "\r\nLEVEL04_TOTAL_SILVER=5\r\n";
    }
    fs::path Folder() const { return user / "Animal Park"; }

    std::map<std::string, std::string> Profile() const { return levelrun::ProfileKeys(Folder() / "profile.ini"); }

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

TEST_F(HiddenPictureRun, ABonusLevelRunsThroughTheGameAndThePowerUpsToTheNextDay) {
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
    // tally; then "continue".  The board shows with its manual at once.
    script += Click(92000, 400, 452);
    script += Click(95000, 400, 438) + "at 96000 move 481 174\nat 96300 click 481 174\n" + Click(97500, 297, 458) +
              Click(99000, 400, 568) + Click(102500, 705, 567) + "at 108000 key 32\nat 108050 keyup 32\n";
    const fs::path dir = fs::current_path();
    ASSERT_EQ(Run(script, 50500 / 25, dir / "map.png"), 0);
    ASSERT_EQ(Run(script, 62000 / 25, dir / "play.png"), 0);
    ASSERT_EQ(Run(script, 91000 / 25, dir / "result.png"), 0);
    std::map<std::string, std::string> keys = Profile();
    ASSERT_TRUE(keys.count("LEVEL04_TOTAL_SCORES")) << "saved when the game ended";
    const int total = std::stoi(keys["LEVEL04_TOTAL_SCORES"]);
    // 100 a find, 10 a second left of 90 (about 30 s were used).
    const int objectScore = 100 * (int)objects.size();
    EXPECT_GT(total, kBefore + objectScore + 500);
    EXPECT_LE(total, kBefore + objectScore + 900);
    EXPECT_EQ((total - kBefore - objectScore) % 10, 0);
    EXPECT_NE(keys["LEVEL04_PassHiddenPictureGames"], "1") << "not passed before continue";

    // On the board, nothing bought yet.
    ASSERT_EQ(Run(script, 97000 / 25, dir / "after.png"), 0);
    keys = Profile();
    EXPECT_EQ(keys["LEVEL04_PassHiddenPictureGames"], "1");
    EXPECT_EQ(std::stoi(keys["LEVEL04_TOTAL_SCORES"]), total);
    EXPECT_EQ(keys["CUR_LEVEL"], "4");
    EXPECT_EQ(keys.count("LEVEL04_PassPowerUp"), 0u);

    ASSERT_EQ(Run(script, 98500 / 25, dir / "bought.png"), 0);
    keys = Profile();
    EXPECT_EQ(keys["LEVEL04_PassPowerUp"], "1");
    EXPECT_EQ(keys["LEVEL04_UPGRADE00"], "upgrade_harisma1 7 0 0 0 0 0");
    EXPECT_EQ(keys.count("LEVEL04_UPGRADE01"), 0u);

    ASSERT_EQ(Run(script, 101500 / 25, dir / "map_again.png"), 0);
    // In play the scene is up; the result panel covers its middle; after
    // the game the board has replaced the scene; then the map again.
    const std::vector<uint8_t> map = ReadPng(dir / "map.png"), play = ReadPng(dir / "play.png"),
                               result = ReadPng(dir / "result.png"), after = ReadPng(dir / "after.png"),
                               again = ReadPng(dir / "map_again.png");
    ASSERT_FALSE(map.empty() || play.empty() || result.empty() || after.empty() || again.empty());
    EXPECT_GT(MeanDiff(play, result, 150, 150, 650, 450, true), 20.0);
    EXPECT_GT(MeanDiff(play, after, 0, 0, 0, 0, false), 20.0);
    EXPECT_GT(MeanDiff(map, after, 0, 0, 0, 0, false), 30.0) << "the board is not the map";
    EXPECT_LT(MeanDiff(map, again, 0, 0, 0, 0, false), 3.0) << "the map shows again";

    ASSERT_EQ(Run(script, 114000 / 25, dir / "day.png", dir / "day.txt"), 0);
    EXPECT_NE(ReadFile(dir / "day.txt").find("day_phase 2\n"), std::string::npos) << "the day has started";
    keys = Profile();
    EXPECT_EQ(keys["CUR_LEVEL"], "4");
    EXPECT_EQ(keys["LEVEL04_PassHiddenPictureGames"], "1");
    EXPECT_EQ(keys["LEVEL04_PassPowerUp"], "1");
    EXPECT_EQ(keys["LEVEL04_UPGRADE00"], "upgrade_harisma1 7 0 0 0 0 0");
    EXPECT_EQ(std::stoi(keys["LEVEL04_TOTAL_SCORES"]), total);
}

}  // namespace
