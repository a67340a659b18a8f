// The screens between two levels end to end: the real program, headless,
// on the sample game from a prepared profile of the player Kim.  A player
// about to play day 3 meets the panda cub on the map, takes it with OK and
// finds it in the park of day 3; a player about to play day 5 buys the
// park's sign in the market, and the profile keeps it as a new purchase
// after the earlier ones.  (The two screens' golden frames are in
// tests/frontend/between_golden_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "tests/e2e/level_run_fixture.h"
#include "tests/e2e/run_program.h"

namespace {

namespace fs = std::filesystem;
using levelrun::Click;
using levelrun::PlayerBefore;
using levelrun::ProfileKeys;
using levelrun::ReadFile;

// Start, then OK in the difficulty dialog: the map opens at about 46.5 s.
const std::string kStart = "at 43500 move 684 205\nat 43550 click 684 205\nat 45500 move 400 422\nat 45550 click 400 422\n";

class BetweenLevels : public levelrun::OwnGameFolder {
protected:
    // A run from the prepared profile up to ms on the script; the last
    // frame goes to <name>.png and the level's state to <name>.txt.
    int Run(const std::string& profile, const std::string& script, int ms, const std::string& name) {
        std::error_code ec;
        fs::remove_all(user, ec);
        levelrun::WritePreparedPlayer(user, profile);
        const fs::path input = dir / "input.txt";
        std::ofstream(input, std::ios::binary | std::ios::trunc) << script;
        return RunHeadlessGame({"--dir", game.string(), "--input", input.string(), "--frames", std::to_string(ms / 25),
                                "--screenshot", (dir / (name + ".png")).string(), "--state",
                                (dir / (name + ".txt")).string()});
    }

    std::map<std::string, std::string> Profile() const { return ProfileKeys(user / "Animal Park" / "profile.ini"); }
};

TEST_F(BetweenLevels, ANewAnimalIsPresentedOnTheMapBoughtAndInThePark) {
    // OK on the popup, resume once the plate has gone, PLAY in the market
    // and a key at the full loading bar.
    const std::string profile = PlayerBefore(3, "LEVEL03_stageWin=0\r\n");
    const std::string script = kStart + Click(54000, 400, 413) + Click(56000, 705, 567) + Click(59000, 685, 542) +
                               "at 67000 key 32\nat 67050 keyup 32\n";
    // The popup has typed its texts and waits for OK: nothing bought yet.
    ASSERT_EQ(Run(profile, script, 53500, "popup"), 0);
    EXPECT_EQ(Profile().count("LEVEL03_UPGRADE07"), 0u);
    // Bought under the episode map's section of the panda cub, and in the
    // park when day 3 runs.
    ASSERT_EQ(Run(profile, script, 72000, "day3"), 0);
    const std::map<std::string, std::string> keys = Profile();
    EXPECT_EQ(keys.count("LEVEL03_UPGRADE07") ? keys.at("LEVEL03_UPGRADE07") : "", "Animal00 6 3 0 0 0 0");
    EXPECT_EQ(keys.count("LEVEL03_UPGRADE06") ? keys.at("LEVEL03_UPGRADE06") : "", "Animal07 6 0 0 0 0 0");
    const std::string state = ReadFile(dir / "day3.txt");
    EXPECT_EQ(state.rfind("day_phase ", 0), 0u) << "day 3 runs: " << state;
    EXPECT_NE(state.find("animal Animal00 "), std::string::npos) << state;
}

TEST_F(BetweenLevels, AMarketPurchaseIsSavedAsNewAfterTheEarlierOnes) {
    // Day 5 after the first hidden-picture game, with coins and the flower
    // beds bought before: resume, BUY the sign (the one item that must be
    // bought), PLAY.
    const std::string profile =
        PlayerBefore(5, "LEVEL04_PassHiddenPictureGames=1\r\nLEVEL04_PassPowerUp=1\r\nLEVEL05_stageWin=0\r\n"
                        "LEVEL05_TOTAL_GOLD=3\r\nLEVEL05_TOTAL_SILVER=12\r\nLEVEL05_TOTAL_SCORES=900\r\n"
                        "LEVEL05_UPGRADE07=Animal00 6 3 0 0 0 0\r\nLEVEL05_UPGRADE08=flowers 1 0 0 0 0 0\r\n");
    const std::string script = kStart + Click(49000, 705, 567) + Click(52500, 685, 474) + Click(53500, 685, 542);
    ASSERT_EQ(Run(profile, script, 52000, "market"), 0);
    EXPECT_EQ(Profile().count("LEVEL05_UPGRADE09"), 0u);
    // Saved once the market has faded out: the earlier purchases as they
    // were, the sign as new, the coins it cost gone from both levels.
    ASSERT_EQ(Run(profile, script, 56000, "left"), 0);
    std::map<std::string, std::string> keys = Profile();
    EXPECT_EQ(keys["LEVEL05_UPGRADE08"], "flowers 1 0 0 0 0 0");
    EXPECT_EQ(keys["LEVEL05_UPGRADE09"], "sign 2 0 0 0 1 0");
    EXPECT_EQ(keys.count("LEVEL05_UPGRADE10"), 0u);
    EXPECT_EQ(keys["CUR_LEVEL"], "5");
    for (const char* lv : {"LEVEL04", "LEVEL05"}) {
        SCOPED_TRACE(lv);
        EXPECT_EQ(keys[std::string(lv) + "_TOTAL_SILVER"], "10");
        EXPECT_EQ(keys[std::string(lv) + "_TOTAL_GOLD"], "3");
        EXPECT_EQ(keys[std::string(lv) + "_TOTAL_SCORES"], "900");
    }
}

}  // namespace
