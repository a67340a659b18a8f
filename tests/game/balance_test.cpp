// The level balance: rounding and goals, the line parsers, upgrades, and
// what a level keeps of the previous one.
#include <climits>
#include <string>
#include <vector>

#include "game/game_progress.h"
#include "game/level/level_balance.h"
#include "tests/game/game_files_fixture.h"

using namespace gametest;

namespace {

// One path for all the files of the Balance tests; a test that needs another content writes it
// again.
constexpr const char* kFile = "data/balance.ini";

// Turns the engine's array into standard types, which EXPECT_EQ can compare and print as a whole.
std::vector<std::pair<int, int>> Pairs(const CDynArray<sRange>& r) {
    std::vector<std::pair<int, int>> v;
    for (const sRange& x : r) v.emplace_back(x.min, x.max);
    return v;
}

// Checks on the way that no entry has been started, since a freshly loaded timetable must not have
// run yet.
std::vector<int> Delays(const CDynArray<TimetableEntry>& t) {
    std::vector<int> v;
    for (const TimetableEntry& e : t) {
        EXPECT_EQ(e.start, TIMETABLE_NOT_STARTED);
        v.push_back(e.delay);
    }
    return v;
}

// Builds the record from a name such as "upgrade_boots3", whose final digit is the level of the
// upgrade.
PurchaseRecord Owned(const char* name) {
    PurchaseRecord r;
    ProgressParsePurchase(name, &r);
    return r;
}

// For the tests that write files. The arithmetic and the line parsers need none and are plain
// TESTs.
class Balance : public GameFilesTest {};

// Rounding goes up from a remainder of 60, not 50. Adding 40 and cutting off the last two digits
// gives each row: 1259 + 40 = 1299 becomes 1200, 1260 + 40 = 1300 stays. As the cut is towards
// zero, -60 becomes -20 and then 0. Near INT_MAX the added 40 must not overflow.
TEST(BalanceMath, Round100AndGoals) {
    struct Case {
        int v, rounded;
    };
    const Case rounding[] = {{1259, 1200}, {1260, 1300}, {40, 0},         {60, 100},         {100, 100},
                             {0, 0},       {-60, 0},     {-1260, -1200},  {-99, 0},          {INT_MAX, 2147483600},
                             {INT_MIN, -2147483600}};
    for (const Case& c : rounding) EXPECT_EQ(Round100(c.v), c.rounded) << c.v;

    // The raw goal is s * n * percent / 100. The product s * n is kept in 32 bits and wraps:
    // 100000 * 30000 is 3000000000, less 4294967296 is -1294967296. The step with the percentage
    // does not wrap but stops at INT_MAX.
    struct Goal {
        int32_t s, n, percent, raw;
    };
    const Goal goals[] = {
        {50, 27, 80, 1080},
        {50, 27, 95, 1282},                 // 1282.5 truncated
        {50, 0, 80, 0},                     // no animal: no goal
        {65536, 65536, 100, 0},             // the product wraps to 0
        {100000, 30000, 100, -1294967296},  // and to a negative number
        {-50, 27, 95, -1282},               // truncated towards zero
        {100000, 20000, 1000000, INT_MAX},  // saturates
    };
    for (const Goal& g : goals) EXPECT_EQ(BalanceRawGoal(g.s, g.n, g.percent), g.raw) << g.s << " " << g.n;
    // The two steps together: 50 * 27 * 80 / 100 = 1080 rounds to 1100, and 1282 to 1300.
    EXPECT_EQ(Round100(BalanceRawGoal(50, 27, 80)), 1100);
    EXPECT_EQ(Round100(BalanceRawGoal(50, 27, 95)), 1300);

    // The speed is multiplied before it is divided: 3 * 150 / 100 = 4.
    EXPECT_EQ(BalanceBoostSpeed(3, 50), 4);
    EXPECT_EQ(BalanceBoostSpeed(3, 0), 3);
    // The time is divided by 100 first, so only full hundreds count: 250 holds two of them, each
    // adds 10, which makes 270. 99 holds none and stays as it is, whatever the percentage.
    EXPECT_EQ(BalanceBoostTime(250, 10), 270);
    EXPECT_EQ(BalanceBoostTime(99, 50), 99);
    // The sum is held between 0 and INT_MAX, so a negative extra cannot leave a negative count.
    EXPECT_EQ(BalanceRequestsLeft(2, -3), 0);
    EXPECT_EQ(BalanceRequestsLeft(2, 3), 5);
    EXPECT_EQ(BalanceRequestsLeft(INT_MAX, 5), INT_MAX);

    // The levels are taken at the ends of the ranges, where a wrong comparison would show. 0 and
    // 40 lie outside and give an empty name.
    const char* names[] = {"", "level_1_3", "level_1_3", "level_4_7", "level_8_13", "level_14_20",
                           "level_21_26", "level_27_33", "level_34_39", ""};
    const int levels[] = {0, 1, 3, 4, 13, 14, 26, 27, 39, 40};
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(BalanceRangeName(levels[i]), names[i]) << levels[i];
}

// The parsers must rely on the text and not on the count it states. The targets start with
// leftover values, so the test also shows which of them a parser clears, which it sets and which
// it leaves alone.
TEST(BalanceParsers, LinesStopAtTheirText) {
    struct Weather {
        const char* text;
        float factor;
        int intensity;
        std::vector<std::pair<int, int>> ranges;
    };
    // A line is factor, intensity and count, then a range behind each '|'. Counts that are too
    // large or negative add no ranges beyond those in the text. Each number of a range has at most
    // two digits, so 10-2099 gives 10 to 20.
    const Weather weather[] = {
        {"1.5 3 2|10-20|40-50", 1.5f, 3, {{10, 20}, {40, 50}}},
        {"", 0.0f, 0, {}},
        {"1.5 3 2", 1.5f, 3, {}},                      // no '|': no times
        {"2 1 9|10-20|40-5", 2.0f, 1, {{10, 20}, {40, 5}}},  // the count runs past the text
        {"1 1 99999|", 1.0f, 1, {}},
        {"1 1 -4|10-20", 1.0f, 1, {}},
        {"1 1 1|10-2099", 1.0f, 1, {{10, 20}}},        // cut after the range
    };
    for (const Weather& w : weather) {
        SCOPED_TRACE(w.text);
        float factor = 9.0f;
        int32_t intensity = 9;
        CDynArray<sRange> ranges;
        // This old entry must be gone afterwards, even when the line has no ranges.
        ranges.PushBack(sRange{7, 7});
        BalanceParseWeatherLine(w.text, &factor, &intensity, &ranges);
        EXPECT_EQ(factor, w.factor);
        EXPECT_EQ(intensity, w.intensity);
        EXPECT_EQ(Pairs(ranges), w.ranges);
    }

    struct Schedule {
        const char* text;
        std::vector<std::pair<int, int>> ranges;
        std::pair<int, int> height;  // starts at {1, 2}
    };
    // A count, that many ranges, then an optional pair for the height. The ranges are replaced,
    // but a height that is not given stays: "1 05-10 80" sets only the first number and keeps the
    // 2.
    const Schedule schedules[] = {
        {"2 05-10 60-70", {{5, 10}, {60, 70}}, {1, 2}},
        {"2 05-10 60-70 100 200", {{5, 10}, {60, 70}}, {100, 200}},
        {"7 05-10 60-70", {{5, 10}, {60, 70}}, {1, 2}},  // the count runs past the text
        {"", {}, {1, 2}},
        {"3", {}, {1, 2}},                               // no blank: nowhere to start
        {"0 300 400", {}, {300, 400}},
        {"1 05-10 80", {{5, 10}}, {80, 2}},
    };
    for (const Schedule& s : schedules) {
        SCOPED_TRACE(s.text);
        CDynArray<sRange> ranges;
        ranges.PushBack(sRange{7, 7});
        sRange height = {1, 2};
        BalanceParseScheduleLine(s.text, &ranges, &height);
        EXPECT_EQ(Pairs(ranges), s.ranges);
        EXPECT_EQ(std::make_pair((int)height.min, (int)height.max), s.height);
    }

    struct Nodes {
        const char* text;
        int nodeCount;
        std::vector<int> nodes;
    };
    // An empty part counts as node 0, so an empty text gives one node and "3,7," ends with a 0.
    // With a nodeCount of 0 or more, nodes outside 0 to nodeCount - 1 are dropped, which removes
    // that 0 in the last case; -1 means no limit.
    const Nodes nodes[] = {
        {"3,7,12", -1, {3, 7, 12}}, {"", -1, {0}}, {"3,,4", -1, {3, 0, 4}},
        {"3,7,", -1, {3, 7, 0}},    {"3,99,-1,7", 10, {3, 7}}, {"", 0, {}},
    };
    for (const Nodes& n : nodes) {
        SCOPED_TRACE(n.text);
        CDynArray<int32_t> out;
        out.PushBack(42);
        BalanceParseNodes(n.text, &out, n.nodeCount);
        EXPECT_EQ(std::vector<int>(out.begin(), out.end()), n.nodes);
    }

    // The result is the number of values read, and a value not read keeps its target. The checks
    // build on each other: 8 and 9 survive two failures, "5" replaces only the first, giving 59,
    // and the last text replaces both.
    int32_t a = 8, b = 9;
    EXPECT_EQ(BalanceParsePair("", &a, &b), 0);
    EXPECT_EQ(BalanceParsePair("x 4", &a, &b), 0);
    EXPECT_EQ(a * 10 + b, 89);
    EXPECT_EQ(BalanceParsePair("5", &a, &b), 1);
    EXPECT_EQ(a * 10 + b, 59);
    EXPECT_EQ(BalanceParsePair(" 6  7", &a, &b), 2);
    EXPECT_EQ(a * 10 + b, 67);
    const sRange dash = BalanceParseDashRange("2-4");
    EXPECT_EQ(dash.min * 10 + dash.max, 24);
    const sRange none = BalanceParseDashRange("");
    EXPECT_EQ(none.min * 10 + none.max, 0);
}

// A line takes its percentage from the highest level owned: boots 1 and 3 are owned, so 50
// applies. For the minigame only level 1 is owned, so the 10 of level 2 is not used.
TEST_F(Balance, UpgradesTakeTheHighestOwnedLevel) {
    WriteFile("data/powerup.ini",
              "[upgrade]\r\nminigame1=5\r\nminigame2=10\r\nharisma2=20\r\nboots1=30\r\nboots3=50\r\nstuff1=60\r\n");
    GameProgress progress;
    for (const char* name : {"upgrade_boots1", "upgrade_boots3", "upgrade_harisma2", "upgrade_minigame1"})
        progress.AddPurchase(Owned(name));
    int32_t percent[UPGRADE_LINES] = {1, 2, 3, 7};  // stuff: nothing owned, the old value stays
    BalanceLoadUpgrades(percent, "data/powerup.ini", progress);
    EXPECT_EQ(percent[UPGRADE_MINIGAME], 5);
    EXPECT_EQ(percent[UPGRADE_HARISMA], 20);
    EXPECT_EQ(percent[UPGRADE_BOOTS], 50);
    EXPECT_EQ(percent[UPGRADE_STUFF], 7);
    // An owned level without a key reads 0.
    progress.AddPurchase(Owned("upgrade_stuff3"));
    BalanceLoadUpgrades(percent, "data/powerup.ini", progress);
    EXPECT_EQ(percent[UPGRADE_STUFF], 0);
}

// Loads level 5 from a full file and then level 6 from a nearly empty one into the same balance.
// Values that come as a pair keep what the previous level left, while single values and lists are
// set anew. Many checks pack two or three values into one number, such as 3 * 100 + 40 = 340 for
// gold and silver.
TEST_F(Balance, ALevelWithoutPairsKeepsThePreviousLevels) {
    WriteFile(kFile,
              "[PAYMENT]\r\nGOLD=3\r\nSILVER=40\r\n"
              "[rain]\r\nlevel05=1.5 3 2|10-10|40-40\r\ntornado=1\r\nsnow=1\r\nrangeCountSpade=2 4\r\n"
              "RangeTimeAppearance=1000 3000\r\nPuddle05_00=100 200\r\nPuddle05_01=300 400\r\nPuddle06_00=1 1\r\n"
              "[tornado]\r\nrangeNumberHammer=1 3\r\n"
              "[main]\r\nscore=50\r\nbonus=7\r\nlevel_4_7=80 95\r\nPenalty_level_4_7=10 20\r\n"
              "CrowPenalty_level_4_7=15\r\ntime_level_05=300\r\n"
              "[timeAfterWait_Identical]\r\ntype1_1=100 200\r\ntype3_2=5 6\r\n"
              "[timeAfterWait_NoIdentical]\r\ntype2_3=7 8\r\n"
              "[k_number_request]\r\nZeroRequest=0.5\r\nThreeRequest=2.25\r\nlevel_05=-3\r\n"
              "[time_GO_STREET]\r\nAnimal01=30\r\nAnimal10=90\r\nAnimal11=99\r\n"
              "[monkey_number_quest]\r\nlevel05=1-3\r\n"
              "[bonus]\r\nscore=25\r\nTimeFreezing=4000\r\nTimeLife=9000\r\nnodes=3,7,12\r\nlevel05=2 05-05 60-60\r\n"
              "[MiniGame]\r\nHappy=100\r\nMedium=60\r\nAngry=20\r\n"
              "[crow]\r\nlevel05=1 10-10 50 80\r\n"
              "[crow_s]\r\ntime01=1\r\ntime02=2\r\ntime03=3\r\nlevel05=1 20-20 60 90\r\n");
    sLevelBalance b;
    GameProgress progress;
    CDynArray<TimetableEntry> weather;
    // The order matters: the crow's times are percentages of the day, so the day must be loaded
    // before them. The weather comes first and therefore keeps plain percentages.
    BalanceLoadWeather(&b, kFile, 5, &progress, &weather);
    BalanceLoadPay(&b, kFile);
    BalanceLoadPacing(&b, kFile, 5);
    BalanceLoadDay(&b, kFile, 5, 20);
    BalanceComputeDay(&b, 27);
    BalanceLoadCrow(&b, kFile, 5);

    EXPECT_EQ(progress.paymentGold * 100 + progress.paymentSilver, 340);
    EXPECT_EQ(b.rainFactor, 1.5f);
    EXPECT_EQ(b.rainIntensity, 3);
    EXPECT_EQ(Delays(weather), (std::vector<int>{10, 40}));  // percentages of the day
    // The tornado's damage is read because [rain] has tornado=1; the second file turns it off.
    EXPECT_EQ(b.tornadoDamage.min * 10 + b.tornadoDamage.max, 13);
    EXPECT_EQ(b.snowCount.min * 10 + b.snowCount.max, 24);
    EXPECT_EQ(b.puddleTime.max, 3000);
    // Only the two puddles numbered for level 05 count; Puddle06_00 belongs to the next level.
    ASSERT_EQ(b.puddles.count, 2);
    EXPECT_EQ(b.puddles[1].x * 1000 + b.puddles[1].y, 300400);
    EXPECT_EQ(b.score * 100 + b.quickBonus, 5007);
    // The types in the keys count from 1 and the array from 0, so type3_2 is found at [2][1].
    EXPECT_EQ(b.waitIdentical[0][0].min, 100);
    EXPECT_EQ(b.waitIdentical[2][1].max, 6);
    EXPECT_EQ(b.waitNoIdentical[1][2].min, 7);
    EXPECT_EQ(b.lossPenalty * 100 + b.overduePenalty, 1020);
    EXPECT_EQ(b.crowPenalty, 15);
    EXPECT_EQ(b.requestFactor[0], 0.5f);
    EXPECT_EQ(b.requestFactor[3], 2.25f);
    // Animal01 is entry 0 and Animal10 entry 9.
    EXPECT_EQ(b.goStreet[0], 30);
    EXPECT_EQ(b.goStreet[9], 90);
    EXPECT_EQ(b.extraRequests, -3);
    EXPECT_EQ(b.monkeyPauses.min * 10 + b.monkeyPauses.max, 13);
    EXPECT_EQ(b.dayLength, 300);
    // The goals use 27 animals at a score of 50: 1080 and 1282 before rounding.
    EXPECT_EQ(b.goal, 1100);
    EXPECT_EQ(b.expertGoal, 1300);
    EXPECT_EQ(b.bonusScore + b.bonusFreezeMs + b.bonusLifeMs, 13025);
    EXPECT_EQ(std::vector<int>(b.bonusNodes.begin(), b.bonusNodes.end()), (std::vector<int>{3, 7, 12}));
    // Percentages of the 300 seconds in milliseconds: 5 per cent is 15 seconds, 60 per cent is
    // 180.
    EXPECT_EQ(Delays(b.bonusTimetable), (std::vector<int>{15000, 180000}));
    EXPECT_EQ(b.miniGameHappy * 10000 + b.miniGameMedium * 100 + b.miniGameAngry, 1006020);
    EXPECT_EQ(b.crowTime[0] * 100 + b.crowTime[1] * 10 + b.crowTime[2], 123);
    EXPECT_EQ(Delays(b.crowFlights), (std::vector<int>{30000}));
    EXPECT_EQ(Delays(b.crowRaids), (std::vector<int>{60000}));
    EXPECT_EQ(b.flightHeight.min * 100 + b.flightHeight.max, 5080);
    EXPECT_EQ(b.raidHeight.min * 100 + b.raidHeight.max, 6090);

    // Level 6 of a file without most keys: pairs stay, the rest defaults.
    WriteFile(kFile, "[rain]\r\ntornado=0\r\nPuddle06_00=1 1\r\n[main]\r\nscore=10\r\n");
    // Emptied by hand, so an entry found after the load could only come from the second file.
    weather.count = 0;
    BalanceLoadWeather(&b, kFile, 6, &progress, &weather);
    BalanceLoadPay(&b, kFile);
    BalanceLoadPacing(&b, kFile, 6);
    BalanceLoadDay(&b, kFile, 6, 20);
    BalanceComputeDay(&b, 30);
    BalanceLoadCrow(&b, kFile, 6);
    EXPECT_EQ(progress.paymentGold + progress.paymentSilver, 0);
    EXPECT_EQ(weather.count, 0);
    EXPECT_EQ(b.rainIntensity, 0);
    EXPECT_EQ(b.tornadoDamage.min + b.tornadoDamage.max, 0);  // no tornado: no damage
    // The second file has no such key, so the pair is still 2 and 4 from level 5.
    EXPECT_EQ(b.snowCount.min * 10 + b.snowCount.max, 24);
    EXPECT_EQ(b.puddleTime.max, 3000);
    // Lists do not carry over: the two puddles of level 5 are replaced by the one of level 6.
    EXPECT_EQ(b.puddles.count, 1);
    EXPECT_EQ(b.waitIdentical[0][0].min, 100);
    EXPECT_EQ(b.waitNoIdentical[1][2].max, 8);
    // The file has no percentages for this level, so 80 and 95 stay and feed the goal computed
    // below.
    EXPECT_EQ(b.goalPercent * 100 + b.expertPercent, 8095);
    EXPECT_EQ(b.lossPenalty * 100 + b.overduePenalty, 1020);
    // Unlike the pair of penalties above, this is a single value and falls back to 0.
    EXPECT_EQ(b.crowPenalty, 0);
    EXPECT_EQ(b.requestFactor[0], 0.0f);
    EXPECT_EQ(b.goStreet[0], 0);
    EXPECT_EQ(b.dayLength, 0);
    EXPECT_EQ(b.goal, 200);  // trunc(10 * 30 * 80 / 100) = 240 with the kept percentages
    EXPECT_EQ(b.bonusNodes.count, 1);  // empty: the single node 0
    EXPECT_EQ(b.bonusTimetable.count + b.crowFlights.count + b.crowRaids.count, 0);
    EXPECT_EQ(b.flightHeight.min * 100 + b.flightHeight.max, 5080);
    EXPECT_EQ(b.miniGameHappy, 0);
}

// The draws share one random sequence, so the order of loading decides which range gets which
// number: weather, bonus, crow flights, crow raids. Changing that order changes a level's times.
// The comparison holds only if the seed is RANDOM_SEED_INITIAL when loading begins.
TEST_F(Balance, DrawsFollowTheLoadingOrder) {
    WriteFile(kFile,
              "[rain]\r\nlevel07=1 1 2|10-20|40-50\r\n[main]\r\ntime_level_07=300\r\n"
              "[bonus]\r\nlevel07=2 05-10 60-70\r\n[crow]\r\nlevel07=1 30-40 1 2\r\n"
              "[crow_s]\r\nlevel07=1 70-80 1 2\r\n");
    sLevelBalance b;
    GameProgress progress;
    CDynArray<TimetableEntry> weather;
    BalanceLoadWeather(&b, kFile, 7, &progress, &weather);
    // The -1 puts no limit on the bonus nodes, which this test does not look at.
    BalanceLoadDay(&b, kFile, 7, -1);
    BalanceComputeDay(&b, 0);
    BalanceLoadCrow(&b, kFile, 7);

    RandomSeed = RANDOM_SEED_INITIAL;
    // The expected values are drawn in the same order. Initialisers in one declaration run from
    // left to right, so w0 is certain to come before w1.
    const int w0 = RandomRangeInclusive(10, 20), w1 = RandomRangeInclusive(40, 50);
    const int b0 = RandomRangeInclusive(5, 10), b1 = RandomRangeInclusive(60, 70);
    const int f0 = RandomRangeInclusive(30, 40), r0 = RandomRangeInclusive(70, 80);
    EXPECT_EQ(Delays(weather), (std::vector<int>{w0, w1}));
    // One per cent of a 300 second day is 3 seconds, hence the factor of 3 * 1000.
    EXPECT_EQ(Delays(b.bonusTimetable), (std::vector<int>{b0 * 3 * 1000, b1 * 3 * 1000}));
    EXPECT_EQ(Delays(b.crowFlights), (std::vector<int>{f0 * 3 * 1000}));
    EXPECT_EQ(Delays(b.crowRaids), (std::vector<int>{r0 * 3 * 1000}));
    for (int d : Delays(b.bonusTimetable)) EXPECT_EQ(d % 1000, 0);
    // 33 per cent of 301 seconds is 99.33; the fraction is cut before the change to milliseconds,
    // so the delay is 99000 and not 99330.
    EXPECT_EQ(BalanceDayEntry(33, 301).delay, 99000);  // whole seconds
}

}  // namespace
