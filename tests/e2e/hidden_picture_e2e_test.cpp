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
#include <string>
#include <vector>

#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::LevelRun;
using levelrun::ReadFile;
using levelrun::MeanDiff;
using levelrun::ReadPng;

class HiddenPictureRun : public LevelRun {
protected:
    void SetUp() override {
        LevelRun::SetUp();
        returningPlayerWithoutTips = true;
        returningPlayerLevel = 4;
        returningPlayerKeys = levelrun::BonusDayKeys();
    }
    fs::path Folder() const { return user / "Animal Park"; }

    std::map<std::string, std::string> Profile() const { return levelrun::ProfileKeys(Folder() / "profile.ini"); }
};

TEST_F(HiddenPictureRun, ABonusLevelRunsThroughTheGameAndThePowerUpsToTheNextDay) {
    const std::vector<std::pair<int, int>> objects = levelrun::HiddenObjects();
    ASSERT_GE(objects.size(), 6u);
    const std::string script = levelrun::BonusRoadHeadless(objects) + levelrun::Key(108000, 32);
    const fs::path dir = fs::current_path();
    ASSERT_EQ(Run(script, 50500 / 25, dir / "map.png"), 0);
    ASSERT_EQ(Run(script, 62000 / 25, dir / "play.png"), 0);
    ASSERT_EQ(Run(script, 91000 / 25, dir / "result.png"), 0);
    std::map<std::string, std::string> keys = Profile();
    ASSERT_TRUE(keys.count("LEVEL04_TOTAL_SCORES")) << "saved when the game ended";
    const int total = std::stoi(keys["LEVEL04_TOTAL_SCORES"]);
    levelrun::ExpectBonusTotal(total, (int)objects.size());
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
