// The start of a level for the player's progress: the episode's starting
// items, what survives into a new episode, grown-up animals, the market's
// positions and the purchase line reader.
#include "game/progress/episode_start.h"

#include <climits>
#include <string>
#include <vector>

#include "game/game_progress.h"
#include "tests/game/game_files_fixture.h"

using namespace gametest;

namespace {

// Stands in for the game behind the start's callbacks. Input passes a pointer to this record as
// the opaque host, and each callback casts it back and notes its call here, so a test can check
// how often something was called and with which values.
struct Calls {
    int abort = 0;
    std::vector<int> cash;
    std::vector<std::string> common;
};

struct Names {
    std::vector<std::string> names;
    std::vector<int> kinds, xs, posCounts;
};

// Splits the purchase list into parallel vectors, so that one comparison covers the number of
// purchases, their order and a field of each. The kind is the record's add_draw.
Names Purchases(const GameProgress& g) {
    Names n;
    for (const PurchaseRecord& p : g.purchases) {
        n.names.push_back(p.name);
        n.kinds.push_back(p.add_draw);
        n.xs.push_back(p.x);
        n.posCounts.push_back(p.posCount);
    }
    return n;
}

class EpisodeStartTest : public GameFilesTest {
   protected:
    Calls calls;
    int32_t closeMarket = 0;
    // Starts at 1 so that a test can see the start clear it to 0.
    int32_t defeat = 1;

    void SetUp() override {
        GameFilesTest::SetUp();
        MakePlayer("Ann");
        WritePicture("data/p.tga", 1, {0, 200, 0, 255});
    }

    // The input keeps raw pointers. The map path is therefore built in a member that outlives the
    // call, and the next Input call overwrites it, so use only the newest input. The folder must
    // stay alive too; the tests pass literals. The lambdas capture nothing, because all they need
    // comes through the host pointer.
    sEpisodeStart Input(const char* folder) {
        sEpisodeStart in;
        in.episodeFolder = folder;
        mapFile = std::string(folder) + "/map-mode0.ini";
        in.mapFile = mapFile.c_str();
        in.closeMarketAtOnce = &closeMarket;
        in.defeat = &defeat;
        in.host = &calls;
        in.abortLevel = [](void* h) { static_cast<Calls*>(h)->abort++; };
        in.showCash = [](void* h, int32_t cash) { static_cast<Calls*>(h)->cash.push_back(cash); };
        in.loadMiniGameCommon = [](void* h, const char* f) { static_cast<Calls*>(h)->common.push_back(f); };
        return in;
    }

    void Start(GameProgress* g, int level, const char* folder) {
        g->level = level;
        EpisodeStart(g, Input(folder));
    }

    // Reads a saved purchase line back from the profile: the level's section, then a two-digit
    // slot key, so slot 3 is UPGRADE03. The tests expect an empty string for a slot that holds
    // nothing.
    static std::string Upgrade(int level, int mm) {
        char key[24], sub[24];
        ProgressLevelKey(key, level);
        std::snprintf(sub, sizeof(sub), "UPGRADE%02d", mm);
        return ProfileString(key, sub);
    }
    // Writes a slot under the same keys that Upgrade reads. Call it before Start, which builds the
    // purchase list from these lines.
    static void SetUpgrade(int level, int mm, const char* value) {
        char key[24], sub[24];
        ProgressLevelKey(key, level);
        std::snprintf(sub, sizeof(sub), "UPGRADE%02d", mm);
        profileSetString(key, sub, value);
    }

   private:
    std::string mapFile;
};

TEST_F(EpisodeStartTest, ANewPlayerGetsTheEpisodesStartingItemsOnce) {
    // The animal list has no Animal01, so reading stops there and Animal02 is not bought. That
    // makes four items in all.
    WriteFile("data/Episodes/e1/StartGame.ini",
              "[PurchaseBuild]\r\nbuilding00=house\r\nbuilding01=store\r\n"
              "[PurchaseRequest]\r\nrequest00=meat\r\n"
              "[PurchaseAnimals]\r\nAnimal00=Animal00\r\nAnimal02=after_a_gap\r\n");
    // With positions=3 the line pos_4 must be ignored. The house has a positions line only to show
    // that a building does not use it.
    WriteFile("data/Episodes/e1/market.ini",
              "[meat]\r\npositions=3\r\npos_1=data/p.tga 10 20 1\r\npos_2=data/p.tga 30 40 0\r\n"
              "pos_3=data/p.tga 50 60 1\r\npos_4=data/p.tga 1 1 1\r\n[house]\r\npositions=2\r\n");
    // One character per tutorial flag: the 1 at index 2 sets tutorialShown[2], and the flags
    // around it stay 0.
    profileSetString("tutorial", "data", "00100");
    GameProgress g;
    Start(&g, 1, "data/Episodes/e1");

    // A saved line is the name, add_draw, x, y, flip, new and NoDrawStaticSpr. The section an item
    // comes from decides add_draw: 0 for a building, 5 for a request, 6 for an animal.
    const char* expected[] = {"house 0 0 0 0 0 0", "store 0 0 0 0 0 0", "meat 5 0 0 0 0 0", "Animal00 6 0 0 0 0 0", ""};
    for (int mm = 0; mm < 5; ++mm) EXPECT_EQ(Upgrade(1, mm), expected[mm]) << mm;
    EXPECT_EQ(ProfileInt("bInitEpisode", "01"), 1);
    EXPECT_EQ(ProfileInt("CUR", "LEVEL"), 1);
    const Names n = Purchases(g);
    EXPECT_EQ(n.names, (std::vector<std::string>{"house", "store", "meat", "Animal00"}));
    EXPECT_EQ(n.kinds, (std::vector<int>{0, 0, 5, 6}));
    EXPECT_EQ(n.posCounts, (std::vector<int>{0, 0, 3, 0}));  // a building takes no positions
    const PurchaseRecord& meat = g.purchases[2];
    // Packs two numbers into one check: x 50 and y 60 give 50 * 100 + 60 = 5060. The flips 1, 0, 1
    // below give 101 in the same way.
    EXPECT_EQ(meat.pos[2].x * 100 + meat.pos[2].y, 5060);
    EXPECT_EQ(meat.posFlip[0] * 100 + meat.posFlip[1] * 10 + meat.posFlip[2], 101);
    EXPECT_NE(meat.posSprite[0], nullptr);
    EXPECT_EQ(g.tutorialShown[2], 1);
    EXPECT_EQ(g.tutorialShown[0] + g.tutorialShown[1] + g.tutorialShown[3], 0);
    EXPECT_EQ(g.episodeInit[0], 1);
    EXPECT_EQ(closeMarket, 0);  // level 1 has no market before it
    EXPECT_EQ(defeat, 0);
    EXPECT_EQ(calls.cash, (std::vector<int>{0}));
    EXPECT_EQ(calls.common, (std::vector<std::string>{"data/Episodes/e1"}));

    // The loader runs the start twice: the second run changes nothing.
    const std::string before = ReadText(fronttest::HeadlessUserFile("profile.ini"));
    // The same progress object is used again, so the list has to be rebuilt and not appended to,
    // or each name would appear twice.
    Start(&g, 1, "data/Episodes/e1");
    EXPECT_EQ(ReadText(fronttest::HeadlessUserFile("profile.ini")), before);
    EXPECT_EQ(Purchases(g).names, n.names);
    EXPECT_EQ(calls.common.size(), 1u);
    EXPECT_EQ(calls.abort, 0);
}

TEST_F(EpisodeStartTest, ANewEpisodeKeepsOnlyThePowerUps) {
    WriteFile("data/Episodes/e2/StartGame.ini", "[PurchaseBuild]\r\nbuilding00=hut\r\n");
    // Marks the first episode as already begun; the flag of the second is left unset, which makes
    // level 14 a new episode.
    profileSetInt("bInitEpisode", "01", 1);
    SetUpgrade(14, 0, "house 0 0 0 0 0 0");
    SetUpgrade(14, 1, "upgrade_boots2 7 0 0 0 0 0");
    SetUpgrade(14, 2, "deco 1 5 5 0 1 2");
    SetUpgrade(20, 0, "upgrade_stuff1 7 0 0 0 0 0");
    SetUpgrade(26, 0, "later 7 0 0 0 0 0");  // the episode's last level is not swept
    GameProgress g;
    Start(&g, 14, "data/Episodes/e2");

    EXPECT_EQ(closeMarket, 1);
    // The two upgrade lines move to the front of level 14 in level and slot order, closing the gap
    // left by the house. The new episode's hut follows in slot 2, and the slot at level 20 is
    // emptied because its line has moved.
    const char* expected[] = {"upgrade_boots2 7 0 0 0 0 0", "upgrade_stuff1 7 0 0 0 0 0", "hut 0 0 0 0 0 0", ""};
    for (int mm = 0; mm < 4; ++mm) EXPECT_EQ(Upgrade(14, mm), expected[mm]) << mm;
    EXPECT_EQ(Upgrade(20, 0), "");
    EXPECT_EQ(Upgrade(26, 0), "later 7 0 0 0 0 0");
    EXPECT_EQ(ProfileInt("bInitEpisode", "02"), 1);
    EXPECT_EQ(Purchases(g).names, (std::vector<std::string>{"upgrade_boots2", "upgrade_stuff1", "hut"}));

    // Loading level 14 again (a restart) leaves the list as saved.
    closeMarket = 0;
    // The flag was reset just before because the first start had set it to 1; only then does the
    // check below show that a restart leaves it alone.
    Start(&g, 14, "data/Episodes/e2");
    EXPECT_EQ(Upgrade(14, 2), "hut 0 0 0 0 0 0");
    EXPECT_EQ(Purchases(g).names, (std::vector<std::string>{"upgrade_boots2", "upgrade_stuff1", "hut"}));
    EXPECT_EQ(closeMarket, 0);
}

TEST_F(EpisodeStartTest, BabiesFromEarlierLevelsGrowUp) {
    WriteFile("data/Episodes/e1/map-mode0.ini",
              "[Animal00]\r\ntype=lion\r\n[Animal01]\r\ntype=zebra\r\n[Animal02]\r\ntype=Panda\r\n"
              "[Animal03]\r\ntype=panda_baby\r\n[Animal04]\r\ntype=seal_baby\r\n[Animal05]\r\ntype=monkey_baby\r\n"
              "[Animal07]\r\ntype=seal\r\n");
    WriteFile("data/Episodes/e1/market.ini",
              "[Animal03]\r\npositions=1\r\npos_1=data/p.tga 1 2 0\r\n[Animal01]\r\npositions=2\r\n");
    // With the episode marked as begun, no starting items are added and the list stays as seeded
    // below.
    profileSetInt("bInitEpisode", "01", 1);
    struct Case {
        int level;
        Names expect;
    };
    // An animal's x is the level at which it joined. At level 6 the panda baby from level 5 turns
    // into Animal02 in its own slot, and the later Animal02 is dropped as a duplicate. An x from
    // an earlier level becomes 0 even where nothing grows, as with Animal04. An x that stays, such
    // as the 6 of Animal01, goes with market positions.
    const Case cases[] = {
        {6,
         {{"Animal02", "Animal04", "Animal05", "Animal01", "Animal00"},
          {6, 6, 6, 6, 6},
          {0, 0, 0, 6, 0},
          {0, 0, 0, 2, 0}}},
        {5,  // the panda baby joined at this very level: no growing, market positions
         {{"Animal03", "Animal04", "Animal05", "Animal01", "Animal00", "Animal02"},
          {6, 6, 6, 6, 6, 6},
          {5, 0, 0, 6, 0, 0},
          {1, 0, 0, 2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUpgrade(c.level, 0, "Animal03 6 5 0 0 0 0");
        SetUpgrade(c.level, 1, "Animal04 6 2 0 0 0 0");  // no adult seal before the gap in the map
        SetUpgrade(c.level, 2, "Animal05 6 3 0 0 0 0");  // not a baby the table knows
        SetUpgrade(c.level, 3, "Animal01 6 6 0 0 0 0");
        SetUpgrade(c.level, 4, "Animal00 6 0 0 0 0 0");
        SetUpgrade(c.level, 5, "Animal02 6 0 0 0 0 0");  // the grown panda already stands in the list
        GameProgress g;
        Start(&g, c.level, "data/Episodes/e1");
        const Names n = Purchases(g);
        EXPECT_EQ(n.names, c.expect.names);
        EXPECT_EQ(n.xs, c.expect.xs);
        EXPECT_EQ(n.posCounts, c.expect.posCounts);
    }
}

TEST_F(EpisodeStartTest, AFinishedCampaignStopsUnlessTheMarketMustClose) {
    struct Case {
        int level, stageWin, close;
        int abort, cashShown;
        size_t purchases;
    };
    // Past the last level, or at level 39 with stageWin 2, the start ends before the cash and the
    // purchases. With stageWin 4 it goes on. A market that must close calls abortLevel and still
    // loads the rest.
    const Case cases[] = {
        {40, 0, 0, 0, 0, 0},
        {39, 2, 0, 0, 0, 0},
        {39, 4, 0, 0, 1, 1},
        {40, 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 10 + c.close);
        profileSetInt("bInitEpisode", "03", 1);
        // One saved purchase is enough to tell a loaded list (1) from a start that stopped early
        // (0).
        SetUpgrade(c.level, 0, "hut 0 0 0 0 0 0");
        char key[24];
        ProgressLevelKey(key, c.level);
        profileSetInt(key, "stageWin", c.stageWin);
        calls = Calls();
        // Here the flag is an input as well: EpisodeStart reads it through the pointer that Input
        // hands over.
        closeMarket = c.close;
        GameProgress g;
        Start(&g, c.level, "data/Episodes/e3");
        EXPECT_EQ(calls.abort, c.abort);
        EXPECT_EQ((int)calls.cash.size(), c.cashShown);
        EXPECT_EQ((size_t)g.purchases.count, c.purchases);
        EXPECT_EQ(g.stageWin, c.stageWin);
    }
}

TEST(PurchaseLine, FieldsAreBoundedAndDecimal) {
    const std::string longName(300, 'n');
    struct Case {
        std::string text;
        int read;
        std::string name;
        std::vector<int> fields;  // add_draw, x, y, flip, new, NoDrawStaticSpr
    };
    // The count read includes the name, so a full line gives 7. Fields after the stopping point
    // stay 0: in "c\t1\t2 x 4" the x ends the line and the 4 is not read. Numbers too large for an
    // int are clamped. A name of 300 characters is cut to 255, but the rest of it is skipped, so 5
    // and 1 still land in their fields.
    const Case cases[] = {
        {"house 0 10 20 1 1 3", 7, "house", {0, 10, 20, 1, 1, 3}},
        {"house", 1, "house", {0, 0, 0, 0, 0, 0}},
        {"", 0, "", {0, 0, 0, 0, 0, 0}},
        {"   ", 0, "", {0, 0, 0, 0, 0, 0}},
        {"a 0x1F 2", 2, "a", {0, 0, 0, 0, 0, 0}},  // decimal only: the x stops the line
        {"b -3 +4 99999999999 -99999999999", 5, "b", {-3, 4, INT_MAX, INT_MIN, 0, 0}},
        {longName + " 5 1", 3, longName.substr(0, 255), {5, 1, 0, 0, 0, 0}},
        {"c\t1\t2 x 4", 3, "c", {1, 2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PurchaseRecord r;
        // A value other than 0 beforehand shows that the parser resets the count, even for an
        // empty line.
        r.posCount = 9;
        EXPECT_EQ(ProgressParsePurchase(c.text.c_str(), &r), c.read);
        EXPECT_EQ(std::string(r.name), c.name);
        EXPECT_EQ((std::vector<int>{r.add_draw, r.x, r.y, r.flip, r.isNew, r.NoDrawStaticSpr}), c.fields);
        EXPECT_EQ(r.posCount, 0);
    }
}

TEST_F(EpisodeStartTest, MarketPositionsStopAtTen) {
    std::string market = "[deco]\r\npositions=12\r\n";
    for (int i = 1; i <= 12; ++i)
        market += "pos_" + std::to_string(i) + "=data/p.tga " + std::to_string(i) + " 0x7 1\r\n";
    market += "[neg]\r\npositions=-2\r\npos_1=data/p.tga 1 1 1\r\n[empty]\r\npositions=2\r\npos_2=data/p.tga 4 5 1\r\n";
    WriteFile("data/Episodes/e1/market.ini", market);
    struct Case {
        const char* name;
        int count;
        int x1, y1, flip1;  // position 0 .. 1 as read
    };
    // The keys count from 1 and the array from 0, so index 1 holds pos_2. For deco that line is "2
    // 0x7 1": x is 2, y reads as 0, and the x in 0x7 stops the line before the flip. A negative
    // count or a missing section gives 0 positions.
    const Case cases[] = {{"deco", 10, 2, 0, 0}, {"neg", 0, 0, 0, 0}, {"empty", 2, 4, 5, 1}, {"none", 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseRecord r;
        // Parsing a bare name fills in the record's name, which picks the section of market.ini to
        // read.
        ProgressParsePurchase(c.name, &r);
        EpisodeLoadPositions(&r, "data/Episodes/e1/market.ini");
        EXPECT_EQ(r.posCount, c.count);
        EXPECT_EQ(r.pos[1].x, c.x1);
        EXPECT_EQ(r.pos[1].y, c.y1);  // "0x7" reads as 0
        EXPECT_EQ(r.posFlip[1], c.flip1);
    }
    // A missing pos_1 still takes up index 0, so the sprite of pos_2 stays at index 1 and does not
    // move down.
    PurchaseRecord r;
    ProgressParsePurchase("empty", &r);
    EpisodeLoadPositions(&r, "data/Episodes/e1/market.ini");
    EXPECT_EQ(r.posSprite[0], nullptr);  // pos_1 missing: no sprite
    EXPECT_NE(r.posSprite[1], nullptr);
}

}  // namespace
