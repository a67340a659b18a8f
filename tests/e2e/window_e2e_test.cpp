// The real program in a real window under a virtual X server, its input
// scripted on the real clock: care mini-games opened through the driver
// reach their result, and a player between two days goes from the map
// through the market's PLAY to the next loading screen.  Skipped when no
// virtual X server can be had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/e2e/level_run_fixture.h"
#include "tests/e2e/run_program.h"

namespace {

namespace fs = std::filesystem;
using levelrun::Click;
using levelrun::MeanDiff;
using levelrun::PlayerBefore;
using levelrun::ProfileKeys;
using levelrun::ReadPng;

constexpr int kSkipped = 77;

class WindowRun : public levelrun::OwnGameFolder {
protected:
    fs::path Script(const std::string& name, const std::string& text) const {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
        return p;
    }
};

// In a window the level loads on the real clock, so the game may open a
// little later than headless: each script repeats its round until the game
// ends itself (a cut nail, a scrubbed spot take no second press).
std::string Rounds(const std::vector<std::pair<int, int>>& points, bool pointFirst) {
    std::ostringstream s;
    for (int round = 0; round < 10; ++round)
        for (size_t i = 0; i < points.size(); ++i) {
            const int ms = 1500 + round * 1000 + (int)i * 200;
            const auto [x, y] = points[i];
            if (pointFirst) s << "at " << ms << " move " << x << " " << y << "\n";
            s << "at " << ms + 50 << " down " << x << " " << y << "\nat " << ms + 100 << " up " << x << " " << y << "\n";
        }
    return s.str();
}

TEST_F(WindowRun, CareGamesReachTheirResultInAWindow) {
    struct Case {
        const char* what;
        const char* args;
        std::string script;
        const char* says;
    };
    // The lion's four nails, and its mud spots (the wash's hover follows
    // the cursor, a move behind: each scrub points first).
    const Case cases[] = {
        {"every nail", "51,8,1", Rounds({{330, 240}, {375, 240}, {420, 240}, {465, 240}}, false),
         "minigame 51 result 1 value 100\n"},
        {"every mud spot", "1,8,1", Rounds({{455, 220}, {414, 272}, {353, 248}, {361, 183}}, true),
         "minigame 1 result 1 value 100\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = Script("input.txt", c.script);
        std::string out;
        const int rc = RunWindowedGame({"--dir", game.string(), "--input", input.string(), "--minigame", c.args,
                                        "--screenshot", (dir / "last.png").string()},
                                       &out);
        if (rc == kSkipped) GTEST_SKIP() << "no virtual X server";
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_FALSE(ReadPng(dir / "last.png").empty()) << "no 800 x 600 frame";
    }
}

// Kim is about to play day 5 with coins: the map's "Go on", BUY on the
// sign (the one item that must be bought), PLAY, and the loading screen of
// day 5 waits for a key.  The same road headless gives the frame to match.
TEST_F(WindowRun, TheRoadBetweenTwoDaysRunsInAWindow) {
    const std::string profile =
        PlayerBefore(5, "Kim_ModeGame=0\r\nLEVEL04_PassHiddenPictureGames=1\r\nLEVEL04_PassPowerUp=1\r\n"
                        "LEVEL05_stageWin=0\r\nLEVEL05_TOTAL_GOLD=3\r\nLEVEL05_TOTAL_SILVER=12\r\n"
                        "LEVEL05_TOTAL_SCORES=900\r\nLEVEL05_UPGRADE07=Animal00 6 3 0 0 0 0\r\n"
                        "LEVEL05_UPGRADE08=flowers 1 0 0 0 0 0\r\n");
    const fs::path profileFile = user / "Animal Park" / "profile.ini";
    const auto road = [](int start) {
        return Click(start, 684, 205) + Click(start + 3500, 705, 567) + Click(start + 7000, 685, 474) +
               Click(start + 8000, 685, 542);
    };
    // Headless the preloading screen waits for its bar; Start at 43.5 s.
    std::error_code ec;
    levelrun::WritePreparedPlayer(user, profile);
    const fs::path headless = Script("headless.txt", road(43500));
    ASSERT_EQ(RunHeadlessGame({"--dir", game.string(), "--input", headless.string(), "--frames",
                               std::to_string(61500 / 25), "--screenshot", (dir / "headless.png").string()}),
              0);

    // In a window the preloading screen is over in a few seconds and a key
    // cuts its wait short (Shift: no widget of the menu after it takes
    // that one); then the same road, and the window closed at the full
    // loading bar.
    fs::remove_all(user, ec);
    levelrun::WritePreparedPlayer(user, profile);
    std::string keys;
    for (int ms = 6000; ms <= 10000; ms += 500)
        keys += "at " + std::to_string(ms) + " key 16\nat " + std::to_string(ms + 50) + " keyup 16\n";
    const fs::path window = Script("window.txt", keys + road(12000) + "at 25500 quit\n");
    std::string out;
    const int rc = RunWindowedGame(
        {"--dir", game.string(), "--input", window.string(), "--screenshot", (dir / "window.png").string()}, &out);
    if (rc == kSkipped) GTEST_SKIP() << "no virtual X server";
    ASSERT_EQ(rc, 0) << out;

    // Bought as new after the earlier purchases, paid from both levels.
    std::map<std::string, std::string> k = ProfileKeys(profileFile);
    EXPECT_EQ(k["LEVEL05_UPGRADE08"], "flowers 1 0 0 0 0 0");
    EXPECT_EQ(k["LEVEL05_UPGRADE09"], "sign 2 0 0 0 1 0");
    EXPECT_EQ(k.count("LEVEL05_UPGRADE10"), 0u);
    EXPECT_EQ(k["CUR_LEVEL"], "5");
    EXPECT_EQ(k["LEVEL04_TOTAL_SILVER"], "10");
    EXPECT_EQ(k["LEVEL05_TOTAL_SILVER"], "10");
    // The loading board of day 5 (day, goal, difficulty) over a full bar,
    // as headless shows it; the tip below may differ.
    const std::vector<uint8_t> shown = ReadPng(dir / "window.png"), want = ReadPng(dir / "headless.png");
    ASSERT_FALSE(shown.empty() || want.empty());
    EXPECT_LT(MeanDiff(shown, want, 160, 140, 640, 250, true), 3.0) << "not day 5's loading board";
    EXPECT_LT(MeanDiff(shown, want, 150, 460, 650, 540, true), 3.0) << "the loading bar is not full";
}

}  // namespace
