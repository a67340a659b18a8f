// The real program in a real window under a virtual X server, its input
// scripted on the real clock: care mini-games opened through the driver
// reach their result, a player between two days goes from the map through
// the market's PLAY to the next loading screen, and one before a bonus
// level through the hidden-picture game and the power-up board to it.
// Skipped when no virtual X server can be had.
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
using levelrun::Key;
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

    // A road from the same prepared profile twice: headless for ms (its
    // last frame to headless.png), then in a window (to window.png), whose
    // status goes to *rc and what it printed to *out.
    void HeadlessThenInAWindow(const std::string& profile, const std::string& headlessRoad, int ms,
                               const std::string& windowRoad, int* rc, std::string* out) {
        std::error_code ec;
        levelrun::WritePreparedPlayer(user, profile);
        const fs::path headless = Script("headless.txt", headlessRoad);
        ASSERT_EQ(RunHeadlessGame({"--dir", game.string(), "--input", headless.string(), "--frames",
                                   std::to_string(ms / 25), "--screenshot", (dir / "headless.png").string()}),
                  0);
        fs::remove_all(user, ec);
        levelrun::WritePreparedPlayer(user, profile);
        const fs::path window = Script("window.txt", windowRoad);
        *rc = RunWindowedGame(
            {"--dir", game.string(), "--input", window.string(), "--screenshot", (dir / "window.png").string()}, out);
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

// In a window the preloading screen is over in a few seconds and a key
// cuts its wait short (Shift: no widget of the menu after it takes that
// one); the menu's Start is up by 12 s.
std::string ThroughThePreloading() {
    std::string keys;
    for (int ms = 6000; ms <= 10000; ms += 500) keys += Key(ms, 16);
    return keys;
}

// The frame of day's loading board (day, goal, difficulty) over a full
// bar matches the headless one; the tip below may differ.
void ExpectFullLoadingBoard(const fs::path& shownFile, const fs::path& wantFile, const char* day) {
    const std::vector<uint8_t> shown = ReadPng(shownFile), want = ReadPng(wantFile);
    ASSERT_FALSE(shown.empty() || want.empty());
    EXPECT_LT(MeanDiff(shown, want, 160, 140, 640, 250, true), 3.0) << "not " << day << "'s loading board";
    EXPECT_LT(MeanDiff(shown, want, 150, 460, 650, 540, true), 3.0) << "the loading bar is not full";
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
    // In a window the same road once the preloading is over, and the
    // window closed at the full loading bar.
    int rc = 0;
    std::string out;
    ASSERT_NO_FATAL_FAILURE(HeadlessThenInAWindow(profile, road(43500), 61500,
                                                  ThroughThePreloading() + road(12000) + "at 25500 quit\n", &rc, &out));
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
    ExpectFullLoadingBoard(dir / "window.png", dir / "headless.png", "day 5");
}

// The bonus road on the real clock.  A screen may come a little early or
// late, so its inputs repeat in rounds, each harmless wherever it lands.
std::string BonusRoadInAWindow(const std::vector<std::pair<int, int>>& objects) {
    // Start; "Go on" again should the map still be fading in (on the
    // game's loading window a click counts as a key, as it does later).
    std::string s = ThroughThePreloading() + Click(12000, 684, 205);
    for (int ms = 15500; ms <= 17500; ms += 1000) s += Click(ms, 705, 567);
    // A key until the loading window takes one; in the game keys do nothing.
    for (int ms = 18000; ms <= 26000; ms += 500) s += Key(ms, 32);
    // The objects in turn: before play a click does nothing, and once play
    // begins the next round finds the ones missed before it clicks a found
    // one, so no miss counts towards the penalty; once all are found a
    // click does nothing.  The result is still ten seconds off (the bar).
    for (int t = 21000, i = 0; t < 34000; t += 300, ++i) {
        const auto [x, y] = objects[(size_t)i % objects.size()];
        s += Click(t, x + 8, y + 8);
    }
    // The result's "continue" (a click in the tally ends it) and the
    // manual's OK under the same point; the upgrade pointed at first (the
    // board's hover waits for the pointer to rest), "Take it", Continue.
    // None of these points holds anything on the other screens or the map.
    for (int t = 35000; t < 48000; t += 1500)
        s += Click(t, 400, 452) + "at " + std::to_string(t + 300) + " move 481 174\nat " + std::to_string(t + 600) +
             " click 481 174\n" + Click(t + 900, 297, 458) + Click(t + 1200, 400, 568);
    // The map waits for "Go on"; clicked for four seconds, less than the
    // day's loading takes to fill its bar, so no click starts the day.
    for (int t = 48000; t < 52000; t += 500) s += Click(t, 705, 567);
    return s + "at 60000 quit\n";
}

// Kim before day 4's bonus level: the map's "Go on", the hidden-picture
// game played to its result, an upgrade taken on the power-up board, the
// map again and day 4's loading screen, in a window as headless.
TEST_F(WindowRun, TheBonusRoadRunsInAWindow) {
    const std::vector<std::pair<int, int>> objects = levelrun::HiddenObjects();
    ASSERT_GE(objects.size(), 6u);
    const std::string profile = levelrun::ReturningPlayer(4, levelrun::BonusDayKeys());
    const fs::path profileFile = user / "Animal Park" / "profile.ini";
    // Headless the frame of the full bar, no key pressed.
    int rc = 0;
    std::string out;
    ASSERT_NO_FATAL_FAILURE(HeadlessThenInAWindow(profile, levelrun::BonusRoadHeadless(objects), 110000,
                                                  BonusRoadInAWindow(objects), &rc, &out));
    if (rc == kSkipped) GTEST_SKIP() << "no virtual X server";
    ASSERT_EQ(rc, 0) << out;

    std::map<std::string, std::string> k = ProfileKeys(profileFile);
    EXPECT_EQ(k["LEVEL04_PassHiddenPictureGames"], "1");
    EXPECT_EQ(k["LEVEL04_PassPowerUp"], "1");
    EXPECT_EQ(k["LEVEL04_UPGRADE00"], "upgrade_harisma1 7 0 0 0 0 0");
    EXPECT_EQ(k.count("LEVEL04_UPGRADE01"), 0u);
    EXPECT_EQ(k["CUR_LEVEL"], "4");
    ASSERT_TRUE(k.count("LEVEL04_TOTAL_SCORES"));
    levelrun::ExpectBonusTotal(std::stoi(k["LEVEL04_TOTAL_SCORES"]), (int)objects.size());
    ExpectFullLoadingBoard(dir / "window.png", dir / "headless.png", "day 4");
}

}  // namespace
