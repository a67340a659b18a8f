// The power-up screen end to end on the sample game, the real program run
// headless from a prepared profile: Kim is on day 4, whose hidden-picture
// game is already played.  Start, the map's "Go on", then the power-up
// screen: OK on its manual, the pointer rests on the first charisma
// upgrade, a click opens its dialog, "Take it" buys it, Continue darkens
// the board and the map shows again; "Go on" there leads to day 4's
// loading (no market after a bonus level) and a key starts the day.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::Click;
using levelrun::LevelRun;
using levelrun::ReadFile;
using levelrun::MeanDiff;
using levelrun::ReadPng;

// "key value" lines, or "key=value" lines of an ini file.
std::map<std::string, std::string> Keys(const fs::path& p, char sep) {
    std::map<std::string, std::string> out;
    std::istringstream in(ReadFile(p));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t at = line.find(sep);
        if (at != std::string::npos) out[line.substr(0, at)] = line.substr(at + 1);
    }
    return out;
}

class PowerUpRun : public LevelRun {
protected:
    void SetUp() override {
        LevelRun::SetUp();
        returningPlayerWithoutTips = true;
        returningPlayerLevel = 4;
        returningPlayerKeys = "Kim_ModeGame=0\r\nLEVEL01_stageWin=1\r\nLEVEL02_stageWin=1\r\nLEVEL03_stageWin=1\r\n"
                              "LEVEL04_PassHiddenPictureGames=1\r\n";
    }
    fs::path Profile() const { return user / "Animal Park" / "profile.ini"; }
};

TEST_F(PowerUpRun, AnUpgradeIsBoughtAfterTheBonusGameAndTheMapLeadsOnToTheDay) {
    const std::string script = Click(43500, 684, 205) + Click(49000, 705, 567) + Click(51000, 400, 438) +
                               "at 52000 move 481 174\nat 52300 click 481 174\n" + Click(53500, 297, 458) +
                               Click(55000, 400, 568) + Click(58500, 705, 567) + "at 64000 key 32\nat 64050 keyup 32\n";
    const fs::path dir = fs::current_path();
    ASSERT_EQ(Run(script, 48500 / 25, dir / "map.png"), 0);
    // Before the board: nothing bought yet.
    EXPECT_EQ(Keys(Profile(), '=').count("LEVEL04_PassPowerUp"), 0u);

    ASSERT_EQ(Run(script, 54500 / 25, dir / "board.png"), 0);
    std::map<std::string, std::string> keys = Keys(Profile(), '=');
    EXPECT_EQ(keys["LEVEL04_PassPowerUp"], "1");
    EXPECT_EQ(keys["LEVEL04_UPGRADE00"], "upgrade_harisma1 7 0 0 0 0 0");
    EXPECT_EQ(keys.count("LEVEL04_UPGRADE01"), 0u);

    ASSERT_EQ(Run(script, 57500 / 25, dir / "map_again.png"), 0);
    const std::vector<uint8_t> map = ReadPng(dir / "map.png"), board = ReadPng(dir / "board.png"),
                               again = ReadPng(dir / "map_again.png");
    ASSERT_FALSE(map.empty() || board.empty() || again.empty());
    EXPECT_GT(MeanDiff(map, board, 0, 0, 800, 600, true), 30.0) << "the board is not the map";
    EXPECT_LT(MeanDiff(map, again, 0, 0, 800, 600, true), 3.0) << "the map shows again";

    ASSERT_EQ(Run(script, 70000 / 25, dir / "day.png", dir / "day.txt"), 0);
    EXPECT_EQ(Keys(dir / "day.txt", ' ')["day_phase"], "2");
    keys = Keys(Profile(), '=');
    EXPECT_EQ(keys["CUR_LEVEL"], "4");
    EXPECT_EQ(keys["LEVEL04_UPGRADE00"], "upgrade_harisma1 7 0 0 0 0 0");
}

}  // namespace
