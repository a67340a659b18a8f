// The hidden-picture game: its phases and their lengths, finds, combos,
// misses and penalties, the bar and the clock at the end, the score and
// what is saved (also for a replay), the background's part per game, an
// empty config, the sound's pan and a double release.
#include <string>
#include <utility>
#include <vector>

#include "engine/snd/snd.h"
#include "engine/snd/snd_sound.h"
#include "game/hud/big_text.h"
#include "platform/mixer.h"
#include "tests/minigames/hidden_picture_fixture.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_image.h"

using namespace hptest;

namespace {

// Three objects apart; the first two overlap in game 1's variant below.
const std::vector<sObj> kApart = {{100, 100, 40, 30}, {500, 100, 40, 30}, {300, 400, 40, 30}};
const std::vector<sObj> kOverlap = {{100, 100, 40, 30}, {120, 110, 40, 30}, {500, 400, 40, 30}};

class HiddenPictureGame : public HiddenPictureTest {};

TEST_F(HiddenPictureGame, PhasesRunForTheirTimes) {
    WriteGame(1, 90000, 10000, kApart);
    game = new cHiddenPictureGame();
    game->Start(1, kLevel);
    EXPECT_EQ(game->state, HP_STATE_LOADING);
    EXPECT_FALSE(game->loaded);
    // Faded in for 1000 ms, then loaded on the first step shown, once.
    EXPECT_EQ(StepUntil(HP_STATE_LOADING, 0), 0);
    int steps = 0;
    while (!game->loaded && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 41);
    EXPECT_EQ(game->ObjectCount(), 3);
    EXPECT_FLOAT_EQ(game->loadingWnd->FindChild("progress")->GetValue(), 1.0f);
    EXPECT_FALSE(game->loadingWnd->FindChild("press_any_key")->IsHidden());
    EXPECT_TRUE(game->loadingWnd->FindChild("loading")->IsHidden());
    Step(10);
    EXPECT_EQ(game->ObjectCount(), 3) << "loaded once";
    EXPECT_EQ(game->state, HP_STATE_LOADING) << "waits for a key";
    EXPECT_EQ(game->OnKeyDown(' ', 0), 0);
    // The loading window's fade-out, the fade-in, the start texts.
    const std::pair<int, int> phases[] = {{HP_STATE_FADE_IN, 28},
                                          {HP_STATE_START_TEXTS, 39},
                                          {HP_STATE_PLAY, 128}};
    for (const auto& [state, wanted] : phases) EXPECT_EQ(StepUntil(state), wanted) << state;
    EXPECT_EQ(game->elapsedMs, 25) << "the play step of the entering update";
    // Won: everything found, the bar filled, then the banner's 2800 ms.
    for (const sObj& o : kApart) Click(o.x + 5, o.y + 5);
    StepUntil(HP_STATE_WON);
    EXPECT_EQ(StepUntil(HP_STATE_RESULT), 112);
    Step(20);
    game->resultWnd->OnCommand(game->resultWnd->FindChild("continue"));
    EXPECT_EQ(game->state, HP_STATE_FADE_OUT);
    EXPECT_EQ(StepUntil(HP_STATE_FINISHED), 40);
    EXPECT_EQ(game->State(), 10);
}

TEST_F(HiddenPictureGame, ALayoutWithoutABarLoadsOnceAndAnyKeyLeaves) {
    WriteGame(1, 90000, 10000, kApart);
    WriteText(std::string(kDir) + "loading_wnd.ini", "[day_var]\r\ntype=text\r\n");
    iniFreeAll();
    game = new cHiddenPictureGame();
    game->Start(1, kLevel);
    Step(60);
    EXPECT_TRUE(game->loaded);
    EXPECT_EQ(game->ObjectCount(), 3);
    game->OnChar('a', 0);
    EXPECT_EQ(StepUntil(HP_STATE_FADE_IN), 28);
}

TEST_F(HiddenPictureGame, OneClickFindsOverlappingObjectsAndCountsTheCombo) {
    WriteGame(1, 90000, 10000, kOverlap);
    Playing();
    Click(130, 115);  // inside both boxes
    EXPECT_EQ(game->objects[0]->state, HP_OBJECT_POPPING);
    EXPECT_EQ(game->objects[1]->state, HP_OBJECT_POPPING);
    EXPECT_EQ(game->comboCount, 2);
    ASSERT_EQ(game->comboTexts.count, 1);
    // The text is data: its "%" stays a percent sign.
    EXPECT_EQ(std::u16string(game->comboTexts[0]->text), u"Combo 2! 100%");
    EXPECT_EQ(game->comboTexts[0]->state, 1);
    // Within the second the run goes on; edges count as inside.
    Step(40);
    Click(540, 430);
    EXPECT_EQ(game->comboCount, 3);
    EXPECT_EQ(game->comboTexts.count, 2);
    // Found objects pop 500 ms, fly 1500 ms and land in the bin.
    Step(19);
    EXPECT_EQ(game->objects[0]->state, HP_OBJECT_FLYING);
    Step(60);
    EXPECT_EQ(game->objects[0]->state, HP_OBJECT_IN_BIN);
    EXPECT_EQ(game->inBin, 2);
    EXPECT_EQ(game->found, 3);
}

TEST_F(HiddenPictureGame, ACombosRunEndsAfterASecond) {
    WriteGame(1, 90000, 10000, kApart);
    Playing();
    Click(110, 110);
    Step(41);  // 1025 ms
    Click(510, 110);
    EXPECT_EQ(game->comboCount, 1);
    EXPECT_EQ(game->comboTexts.count, 0);
}

struct MissCase {
    const char* what;
    std::vector<int> gapsMs;  // play time before each miss
    bool penalty;
};

TEST_F(HiddenPictureGame, QuickMissesCostTime) {
    const MissCase cases[] = {
        {"four misses 2000 ms apart", {0, 2000, 2000, 2000}, true},
        {"three misses", {0, 1000, 1000}, false},
        {"one gap of 2025 ms", {0, 2000, 2025, 2000}, false},
        {"a slow first gap opens the run again", {0, 2025, 100, 100, 100}, true},
    };
    for (const MissCase& c : cases) {
        WriteGame(1, 90000, 10000, kApart);
        Playing();
        int before = 0;
        for (int gap : c.gapsMs) {
            Step(gap / 25);
            before = game->elapsedMs;
            Click(700, 550);
        }
        EXPECT_EQ(game->state == HP_STATE_PENALTY, c.penalty) << c.what;
        if (c.penalty) {
            EXPECT_EQ(game->elapsedMs, before + 10000) << c.what;
            EXPECT_EQ(game->missCount, 0) << c.what;
            // Clicks in the penalty do nothing; the play time stands still.
            const int held = game->elapsedMs;
            Click(110, 110);
            EXPECT_EQ(game->objects[0]->state, HP_OBJECT_HIDDEN) << c.what;
            EXPECT_EQ(StepUntil(HP_STATE_PLAY), 88) << c.what;
            EXPECT_EQ(game->elapsedMs, held + 25) << c.what << ": only the step back in play counts";
        }
        delete game;
        game = nullptr;
    }
}

TEST_F(HiddenPictureGame, APenaltyNeverTakesMoreThanTheTimeLeftAndHitsAreNoMisses) {
    WriteGame(1, 12000, 10000, kApart);
    Playing();
    Step(200);  // 5 s played
    for (int i = 0; i < 4; ++i) Click(700, 550);
    ASSERT_EQ(game->state, HP_STATE_PENALTY);
    EXPECT_EQ(game->elapsedMs, 12000);
    char text[16];
    game->RemainingTimeText(text, sizeof text);
    EXPECT_STREQ(text, "00:00");
    StepUntil(HP_STATE_PLAY);
    // A hit between misses is no miss; with everything found misses are
    // not counted at all.
    delete game;
    WriteGame(1, 90000, 10000, kApart);
    Playing();
    Click(700, 550);
    Click(110, 110);
    Click(700, 550);
    Click(510, 110);
    Click(310, 410);
    Step();
    for (int i = 0; i < 5; ++i) Click(700, 550);
    EXPECT_EQ(game->state, HP_STATE_PLAY);
    EXPECT_EQ(game->missCount, 1);
}

TEST_F(HiddenPictureGame, AllInTheBinWaitsForTheBarAndTheClockMayRunOut) {
    // 3 s of play: the bar needs 10 s after the last landing.
    WriteGame(1, 5000, 0, kApart);
    Playing();
    for (const sObj& o : kApart) Click(o.x, o.y);  // the corners are inside
    Step(200);
    EXPECT_EQ(game->inBin, 3);
    EXPECT_EQ(game->state, HP_STATE_PLAY) << "the bar is still filling";
    EXPECT_LT(game->barFill, 0.999f);
    EXPECT_EQ(game->elapsedMs, 5025) << "out of time, held at the duration each step";
    // A tenth of the bar a second from the first landing (80 steps in).
    EXPECT_NEAR(200 + StepUntil(HP_STATE_WON), 80 + 400, 1);
    EXPECT_EQ(game->elapsedMs, 5025);
    EXPECT_GE(game->barFill, 0.999f);
    StepUntil(HP_STATE_RESULT);
    EXPECT_EQ(game->resultWnd->timeScore, 0);
    EXPECT_EQ(game->resultWnd->objectScore, 300);
    EXPECT_EQ(game->resultWnd->total, kBefore + 300);
}

TEST_F(HiddenPictureGame, TheTimeRunningOutWhileAnIconFliesWaitsForItsLanding) {
    WriteGame(1, 1000, 0, kApart);
    Playing();
    Step(30);
    Click(110, 110);  // lands 2000 ms later, long after the end
    Step(20);
    EXPECT_GT(game->elapsedMs, 1000);
    EXPECT_EQ(game->state, HP_STATE_PLAY);
    EXPECT_EQ(StepUntil(HP_STATE_LOST), 80 - 20);
    EXPECT_EQ(game->objects[0]->state, HP_OBJECT_IN_BIN);
    StepUntil(HP_STATE_RESULT);
    // A lost game still adds its objects' score and saves it.
    EXPECT_EQ(game->resultWnd->inBin, 1);
    EXPECT_EQ(game->resultWnd->total, kBefore + 100);
    EXPECT_EQ(ProgressReadLevelInt(kLevel, "TOTAL_SCORES", 0), kBefore + 100);
    EXPECT_LE(game->resultWnd->remainingMs, 0);
}

TEST_F(HiddenPictureGame, AWonGameAddsItsScoreAndSavesIt) {
    WriteGame(1, 90000, 0, kApart);
    Playing();
    for (const sObj& o : kApart) Click(o.x + 1, o.y + 1);
    StepUntil(HP_STATE_RESULT);
    const int left = 90000 - game->elapsedMs;
    ASSERT_GT(left, 0);
    const int total = kBefore + 300 + left / 1000 * 10;
    EXPECT_EQ(g_progress.totalScores, total);
    EXPECT_EQ(ProgressReadLevelInt(kLevel, "TOTAL_SCORES", 0), total);
    int32_t cur = 0;
    profileGetInt("CUR", "LEVEL", &cur, 0, 100, 0);
    EXPECT_EQ(cur, kLevel);
    const cHiddenPictureResultWnd* r = game->resultWnd;
    EXPECT_EQ(r->state, HPRESULT_SLIDING);
    EXPECT_EQ(r->inBin, 3);
    EXPECT_EQ(r->objectCount, 3);
    EXPECT_EQ(r->remainingMs, left);
    EXPECT_EQ(r->timeScore, left / 1000 * 10);
    EXPECT_EQ(r->total, total);
}

TEST_F(HiddenPictureGame, AReplayedGameCountsToTheLevelThePlayerCameFrom) {
    // Chosen on level 9's map: game 2 of level 4; the road has made level
    // 4 current.
    ProgressWriteReplay(sReplayChoice{STAGE_GOAL, 4, 9, 2});
    ProgressWriteLevelInt(4, "TOTAL_SCORES", 1234);
    profileSetInt("CUR", "LEVEL", 4);
    g_progress.level = 4;
    WriteGame(2, 90000, 0, kApart);
    Playing(2);
    for (const sObj& o : kApart) Click(o.x + 1, o.y + 1);
    StepUntil(HP_STATE_RESULT);
    const int total = game->resultWnd->total;
    EXPECT_GT(total, kBefore);
    EXPECT_EQ(ProgressReadLevelInt(9, "TOTAL_SCORES", 0), total);
    EXPECT_EQ(ProgressReadLevelInt(4, "TOTAL_SCORES", 0), 1234) << "the replayed level keeps its totals";
    int32_t cur = 0;
    profileGetInt("CUR", "LEVEL", &cur, 0, 100, 0);
    EXPECT_EQ(cur, 4) << "the road settles the replay itself";
    EXPECT_EQ(g_progress.level, 4);
}

TEST_F(HiddenPictureGame, EachGameShowsItsPartOfItsPicture) {
    // Three pictures of six 200-pixel bands; a band's colour names its
    // picture and its place.
    for (int b = 1; b <= 3; ++b) {
        SdPicture p(1200, 600, SdRgba{0, 0, 0, 255});
        for (int x = 0; x < 1200; ++x)
            for (int y = 0; y < 600; ++y) p.px[(size_t)y * 1200 + x] = SdRgba{(uint8_t)(x / 200 * 40), (uint8_t)(b * 60), 0, 255};
        ASSERT_TRUE(sdWriteFile(std::string(kDir) + "background_" + std::to_string(b) + ".jpg",
                                sdEncodeJpeg(p, 100).data(), sdEncodeJpeg(p, 100).size()));
    }
    platResolverFlush();
    struct Case {
        int game, picture, band;  // the band at the scene's left edge
    } cases[] = {{0, 1, 2}, {1, 1, 2}, {2, 1, 1}, {3, 1, 0}, {4, 2, 2}, {5, 2, 1},
                 {6, 2, 0}, {7, 3, 2}, {8, 3, 1}, {9, 3, 0}, {10, 1, 2}};
    for (const Case& c : cases) {
        game = new cHiddenPictureGame();
        game->gameNumber = c.game;
        game->LoadGame(c.game);
        ASSERT_NE(game->scene, nullptr) << c.game;
        const uint16_t px = pixelAt(game->scene, 100, 300);
        EXPECT_NEAR(px >> 11, c.band * 40 >> 3, 1) << c.game;
        EXPECT_NEAR((px >> 5) & 63, c.picture * 60 >> 2, 1) << c.game;
        delete game;
        game = nullptr;
    }
}

TEST_F(HiddenPictureGame, WithoutAConfigTheGameIsLostAtOnceAndTheClockStandsStill) {
    Playing(3);
    EXPECT_EQ(game->ObjectCount(), 0);
    EXPECT_EQ(game->durationMs, 0);
    EXPECT_EQ(game->ClockFrame(), 0);
    // Lost on the first play step; a click finds nothing and is no miss.
    EXPECT_EQ(game->state, HP_STATE_LOST);
    Click(100, 100);
    StepUntil(HP_STATE_RESULT);
    EXPECT_EQ(game->resultWnd->total, kBefore);
    EXPECT_EQ(game->ClockFrame(), 0);
}

TEST_F(HiddenPictureGame, APicturelessObjectIsHitAtItsCornerAndTheClockShowsTheTimeGone) {
    WriteGame(1, 10000, 0, {{200, 150, 0, 0}, {500, 100, 40, 30}});
    Playing();
    Click(201, 150);
    EXPECT_EQ(game->objects[0]->state, HP_OBJECT_HIDDEN);
    Click(200, 150);
    EXPECT_EQ(game->objects[0]->state, HP_OBJECT_POPPING);
    game->elapsedMs = 5000;
    EXPECT_EQ(game->ClockFrame(), 12) << "half the time gone";
    game->elapsedMs = 10000;
    EXPECT_EQ(game->ClockFrame(), 24) << "never past the last picture";
}

TEST_F(HiddenPictureGame, FlightsEndOverTheBinFromEveryQuarter) {
    const sPoint starts[] = {{100, 100}, {100, 400}, {600, 100}, {600, 400}};
    for (const sPoint& s : starts) {
        const sPoint a = HiddenObjectFlightPoint(s.x, s.y, 0.0f), b = HiddenObjectFlightPoint(s.x, s.y, 1.0f);
        EXPECT_EQ(a.x, s.x);
        EXPECT_EQ(a.y, s.y);
        EXPECT_EQ(b.x, 30);
        EXPECT_EQ(b.y, 580);
    }
    // Half way from the top-left quarter: (100 + 3*800 + 3*10 + 30)/8, ...
    const sPoint m = HiddenObjectFlightPoint(100, 100, 0.5f);
    EXPECT_EQ(m.x, (100 + 2400 + 30 + 30) / 8);
    EXPECT_EQ(m.y, (100 + 1500 + 1200 + 580) / 8);
}

TEST_F(HiddenPictureGame, SoundsArePannedByTheirPlaceOnTheScene) {
    StartSound("ho_found", "pan=1\r\n");
    struct Case {
        int x;
        int sign;
    } cases[] = {{3, -1}, {399, -1}, {400, 0}, {401, 1}, {797, 1}, {-500, -1}, {1500, 1}};
    for (const Case& c : cases) {
        CSound* s = PlaySoundAtX("ho_found", c.x, 0);
        ASSERT_NE(s, nullptr);
        const int32_t pan = mixGetPan(s->Current().buffer);
        EXPECT_EQ((pan > 0) - (pan < 0), c.sign) << c.x;
        sndStop(s);
    }
    StopSound();
}

TEST_F(HiddenPictureGame, ReleaseTwiceFreesEverythingOnce) {
    WriteGame(1, 90000, 0, kOverlap);
    Playing();
    Click(130, 115);
    game->Release();
    EXPECT_EQ(game->state, HP_STATE_NONE);
    EXPECT_EQ(game->resultWnd, nullptr);
    EXPECT_EQ(game->ObjectCount(), 0);
    game->Release();
    Step(3);
}

}  // namespace
