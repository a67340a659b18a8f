// The end of a day end to end on the sample game, the real program run
// headless from an input script: a player on no level yet wins day 1 with
// the typed win word, the result screen counts (compared with a golden picture) and
// "Continue" loads day 2; a player who pauses, turns the tips off in the
// options, resumes and then leaves through the pause menu keeps the level
// as it was; a player who loses with the defeat word plays the day again.
//
// To write a new golden picture after an intended change of the result
// screen or its data:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/e2e/golden ctest -R DayEnd
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::LevelRun;
using levelrun::Click;
using levelrun::ProfileKeys;
using levelrun::ReadFile;
using levelrun::ReadPng;

// Start, OK; Escape skips the first comic, the map's resume; a key at 59 s
// starts the day, which runs from about 64 s on, after its two banners.
constexpr const char* kStartDayOne =
    "at 43500 move 684 205\nat 43550 click 684 205\n"
    "at 45500 move 400 422\nat 45550 click 400 422\n"
    "at 48000 key 27\nat 48050 keyup 27\n"  // Escape skips the first comic
    "at 51000 move 705 567\nat 51050 click 705 567\n"  // the map's resume
    "at 51100 move 400 422\n"
    "at 59000 key 32\nat 59050 keyup 32\n";
// A new player first gives a name (and has the tips on).
const std::string kNewPlayerDayOne =
    std::string("at 40000 char Kim\nat 40500 move 400 372\nat 40550 click 400 372\n") + kStartDayOne;

std::string Key(int ms, int key) {
    std::ostringstream s;
    s << "at " << ms << " key " << key << "\nat " << ms + 50 << " keyup " << key << "\n";
    return s.str();
}


class DayEnd : public LevelRun {
protected:
    fs::path UserFile(const char* name) const {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(user, ec))
            if (e.path().filename() == name) return e.path();
        return {};
    }

    // The profile's lines of the player's section, by key.
    std::map<std::string, std::string> Profile() const { return ProfileKeys(UserFile("profile.ini")); }

    // The keys of level 1 and the current level.
    std::map<std::string, std::string> LevelKeys() const {
        std::map<std::string, std::string> out;
        for (const auto& [k, v] : Profile())
            if (k.rfind("LEVEL01_", 0) == 0 || k == "CUR_LEVEL") out[k] = v;
        return out;
    }

    static std::map<std::string, std::string> State(const fs::path& p) {
        std::map<std::string, std::string> out;
        std::istringstream in(ReadFile(p));
        std::string key, rest;
        while (in >> key && std::getline(in, rest)) out[key] = rest.empty() ? rest : rest.substr(1);
        return out;
    }
};

TEST_F(DayEnd, AWonDayCountsItsResultAndContinueLoadsTheNextDay) {
    // A player on no level yet, the tips off so no tutorial page covers the
    // result.  Continue leads through the map (resume) and the market (PLAY)
    // to day 2's loading.
    returningPlayerWithoutTips = true;
    const std::string script = std::string(kStartDayOne) + "at 66000 char hopscarve\n" + Click(79000, 505, 460) +
                               Click(82000, 705, 567) + Click(85500, 685, 542) + Key(93000, 32);
    const fs::path dir = fs::current_path();
    // The result screen has slid in and counted.
    ASSERT_EQ(Run(script, 78000 / 25, dir / "result.png"), 0);
    const std::vector<uint8_t> shown = ReadPng(dir / "result.png");
    ASSERT_FALSE(shown.empty());
    const fs::path golden = fs::path(PARKGAME_SOURCE_DIR) / "tests/e2e/golden/day_won.png";
    if (const char* to = std::getenv("PARKGAME_UPDATE_GOLDEN")) {
        fs::copy_file(dir / "result.png", fs::path(to) / "day_won.png", fs::copy_options::overwrite_existing);
    } else {
        const std::vector<uint8_t> want = ReadPng(golden);
        ASSERT_FALSE(want.empty()) << "no golden picture at " << golden;
        EXPECT_TRUE(shown == want) << "the result screen differs from " << golden << "; see " << dir / "result.png";
    }
    // Saved with the result: the level's result and totals, the next level,
    // and the high scores (their names make the file UTF-16).
    std::map<std::string, std::string> keys = Profile();
    EXPECT_EQ(keys["LEVEL01_stageWin"], "1");
    EXPECT_EQ(keys["LEVEL01_SCORES"], "0");
    EXPECT_EQ(keys["LEVEL01_TOTAL_SCORES"], "0");
    EXPECT_EQ(keys["LEVEL01_TOTAL_SILVER"], "5");  // the level's silver for a win
    EXPECT_EQ(keys["LEVEL01_TOTAL_GOLD"], "0");
    const std::string scores = ReadFile(UserFile("scores.ini"));
    ASSERT_GE(scores.size(), 2u);
    EXPECT_EQ((uint8_t)scores[0], 0xFF);
    EXPECT_EQ((uint8_t)scores[1], 0xFE);

    // "Continue", then the market's PLAY: the road loads day 2, whose day
    // runs after a key.
    ASSERT_EQ(Run(script, 101000 / 25, dir / "day2.png", dir / "day2.txt"), 0);
    EXPECT_EQ(State(dir / "day2.txt")["day_phase"], "2");
    keys = Profile();
    EXPECT_EQ(keys["CUR_LEVEL"], "2");
    EXPECT_EQ(keys["LEVEL01_stageWin"], "1");
    EXPECT_EQ(keys["LEVEL02_TOTAL_SILVER"], "5");  // carried into the new level
}

TEST_F(DayEnd, PausingTurningTipsOffAndLeavingKeepsTheLevelAsItWas) {
    // Escape, Options, the tips switch, OK, Resume; Escape again, Main menu,
    // Yes.
    // Escape before the first tip comes up (a tip takes Escape).
    const std::string script = kNewPlayerDayOne + Key(66000, 27) + Click(68500, 684, 325) +
                               Click(71000, 400, 384) + Click(72500, 400, 442) + Click(75000, 684, 205) +
                               Key(79000, 27) + Click(81500, 684, 265) + Click(84000, 315, 352);
    const fs::path dir = fs::current_path();
    ASSERT_EQ(Run(script, 65000 / 25, dir / "before.png"), 0);
    const std::map<std::string, std::string> before = LevelKeys();
    ASSERT_FALSE(before.empty());
    // Resumed: the day runs on.
    ASSERT_EQ(Run(script, 77000 / 25, dir / "resumed.png", dir / "resumed.txt"), 0);
    EXPECT_EQ(State(dir / "resumed.txt")["day_phase"], "2");
    EXPECT_EQ(Profile()["Kim_Tips"], "0");
    // Left: nothing of the day was saved.
    ASSERT_EQ(Run(script, 88000 / 25, dir / "left.png", dir / "left.txt"), 0);
    EXPECT_EQ(LevelKeys(), before);
    EXPECT_EQ(Profile()["Kim_Tips"], "0");
    EXPECT_EQ(State(dir / "left.txt").count("day_phase"), 0u) << "no level runs any more";
}

TEST_F(DayEnd, ALostDayIsPlayedAgain) {
    // The defeat word, then "Play again" (on the right after a lost day),
    // then a key at the full loading bar.
    returningPlayerWithoutTips = true;
    const std::string script =
        std::string(kStartDayOne) + "at 66000 char plumbvex\n" + Click(78000, 505, 460) + Key(88000, 32);
    const fs::path dir = fs::current_path();
    ASSERT_EQ(Run(script, 76000 / 25, dir / "lost.png", dir / "lost.txt"), 0);
    EXPECT_EQ(State(dir / "lost.txt")["day_phase"], "3");
    EXPECT_EQ(Profile()["LEVEL01_stageWin"], "4");
    ASSERT_EQ(Run(script, 96000 / 25, dir / "again.png", dir / "again.txt"), 0);
    const std::map<std::string, std::string> again = State(dir / "again.txt");
    EXPECT_EQ(again.at("day_phase"), "2");
    EXPECT_EQ(again.at("cash"), "0");
    const std::map<std::string, std::string> keys = Profile();
    EXPECT_EQ(keys.at("LEVEL01_stageWin"), "4");
    EXPECT_EQ(keys.at("CUR_LEVEL"), "1");
}

}  // namespace
