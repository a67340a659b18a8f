// The road between levels over test windows whose done flags the test
// sets: the transitions, the replays chosen on the map, the ending comic,
// the way taken for every screen that does not exist, and one presented
// frame per loading step.
#include <string>
#include <vector>

#include "engine/gr/display.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace leveltest;

// What the road's test windows report and what was asked of them.
struct RoadWorld {
    // The test sets these and the windows report them when asked. marketDoneAtOnce is separate
    // from marketDone because Walk drops the latter after each step, while this one has to last
    // for a whole walk.
    int comicDone = 0, mapDone = 0, hiddenState = 0, powerUpDone = 0, marketDone = 0, marketDoneAtOnce = 0;
    // The Made counts only grow, so they tell how often a screen was opened; the last and hidden
    // values keep the arguments of the latest call.
    int comicsMade = 0, lastComic = 0, mapsMade = 0, hiddenMade = 0, hiddenGame = 0, hiddenLevel = 0;
    // lastCloseAtOnce starts at -1 so that a market never made differs from one made with 0 or 1.
    // alive goes up and down with the windows.
    int powerUpsMade = 0, marketsMade = 0, lastCloseAtOnce = -1, mainMenus = 0, slidIn = 0, alive = 0;
};
// Windows, factories and tests meet only in this one global, so each test and each table case has
// to start it afresh.
RoadWorld g_road;

// Wraps a screen class so that its lifetime is counted, which lets a test see that a removed
// window was really deleted. If g_road is replaced while such a window lives, its destructor later
// takes 1 from the new count.
template <class Base>
class Counted : public Base {
public:
    Counted() { ++g_road.alive; }
    ~Counted() override { --g_road.alive; }
};

class TestComics : public Counted<CComicsScreen> {
public:
    int IsDone() override { return g_road.comicDone; }
};
class TestMap : public Counted<CMapScreen> {
public:
    int IsDone() override { return g_road.mapDone; }
};
class TestHidden : public Counted<CHiddenPictureScreen> {
public:
    // Only records what the road asked for; the game itself never runs, and its end comes from
    // hiddenState.
    void Start(int n, int level) override {
        g_road.hiddenGame = n;
        g_road.hiddenLevel = level;
    }
    int State() override { return g_road.hiddenState; }
};
class TestPowerUp : public Counted<CPowerUpScreen> {
public:
    int IsFinished() override { return g_road.powerUpDone; }
};
class TestMarket : public Counted<CMarketScreen> {
public:
    // With marketDoneAtOnce the window is done the first time it is asked, as a market with
    // nothing to offer would be.
    int IsDone() override { return g_road.marketDone || g_road.marketDoneAtOnce; }
};
class TestMainMenu : public Counted<CMainMenuScreen> {
public:
    // Counted apart from the making, so a test can tell that the menu was both made and brought in
    // once.
    void SlideIn() override { ++g_road.slidIn; }
};

// One bit per screen, so ALL & ~MAP is everything but the map. ALL is the sum of the six bits, 32
// + 16 + 8 + 4 + 2 + 1 = 63, and must grow with a new screen.
enum Screens { COMIC = 1, MAP = 2, HIDDEN = 4, POWER_UP = 8, MARKET = 16, MAIN_MENU = 32, ALL = 63 };

// A new window of that kind, counted.
template <class T>
T* Made(int* count) {
    ++*count;
    return new T();
}

// Only the screens of `which` exist.
void RegisterScreens(int which) {
    // The table is global and keeps the entries of the last call, so all six are cleared before
    // the wanted ones are set.
    g_gameScreens.newComicsScreen = nullptr;
    g_gameScreens.newMapScreen = nullptr;
    g_gameScreens.newHiddenPictureGame = nullptr;
    g_gameScreens.newPowerUpScreen = nullptr;
    g_gameScreens.newMarketScreen = nullptr;
    g_gameScreens.newMainMenu = nullptr;
    sGameScreens& s = g_gameScreens;
    if (which & COMIC)
        s.newComicsScreen = [](int n) -> CComicsScreen* {
            // The number is stored before the window is made, so a test can check which comic the
            // road picked.
            g_road.lastComic = n;
            return Made<TestComics>(&g_road.comicsMade);
        };
    if (which & MAP) s.newMapScreen = []() -> CMapScreen* { return Made<TestMap>(&g_road.mapsMade); };
    if (which & HIDDEN)
        s.newHiddenPictureGame = []() -> CHiddenPictureScreen* { return Made<TestHidden>(&g_road.hiddenMade); };
    if (which & POWER_UP) s.newPowerUpScreen = []() -> CPowerUpScreen* { return Made<TestPowerUp>(&g_road.powerUpsMade); };
    if (which & MARKET)
        s.newMarketScreen = [](int closeAtOnce) -> CMarketScreen* {
            g_road.lastCloseAtOnce = closeAtOnce;
            return Made<TestMarket>(&g_road.marketsMade);
        };
    if (which & MAIN_MENU) s.newMainMenu = []() -> CMainMenuScreen* { return Made<TestMainMenu>(&g_road.mainMenus); };
}

// What the test does before a step.
enum Act {
    NOTHING,
    COMIC_DONE,
    MAP_DONE,
    MAP_DONE_REPLAY_2,         // the map chose level 2 for a replay
    MAP_DONE_HIDDEN_REPLAY_2,  // the map chose hidden-picture game 2 of level 3
    HIDDEN_OVER,
    POWER_UP_DONE,
    MARKET_DONE,
};

// One row of a walk: the act comes first, then a single step of the game, then the state is
// compared.
struct RoadStep {
    Act act;
    int state;  // the road's state after the step
};

class RoadTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Comes after the base SetUp and gives each test counts at zero and all flags down.
        g_road = RoadWorld();
    }

    // The small park on every episode, with the road's map keys.
    void WriteRoadMaps(const std::string& keys) {
        for (const char* e : {"data/Episodes/e1", "data/Episodes/e2", "data/Episodes/e3"}) {
            WriteSmallPark(e);
            // The park's map is read back and the keys go at its end, so its own sections stay as
            // they were written.
            std::string map = ReadText(std::string(e) + "/map-mode0.ini");
            WriteText(std::string(e) + "/map-mode0.ini", map + keys);
        }
    }

    void Do(Act a) {
        switch (a) {
            case COMIC_DONE: g_road.comicDone = 1; break;
            case MAP_DONE: g_road.mapDone = 1; break;
            case MAP_DONE_REPLAY_2:
                // A replay is passed through the profile: the level to play, its stage, and the
                // level the player came from, which is where the road returns. With the player on
                // level 5 this writes 2, 1 and 5.
                profileSetInt("ToPlayAgain", "Lvl", 2);
                profileSetInt("StageToPlayAgain", "Lvl", 1);
                profileSetInt("FromToPlayAgain", "lvl", g_progress.level);
                // Done is raised together with the choice, so the road finds both in the same
                // step.
                g_road.mapDone = 1;
                break;
            case MAP_DONE_HIDDEN_REPLAY_2:
                profileSetInt("ToPlayAgain", "Lvl", 3);
                profileSetInt("StageToPlayAgain", "Lvl", 1);
                profileSetInt("FromToPlayAgain", "lvl", g_progress.level);
                // This number is what makes the choice a hidden-picture game instead of a level
                // replay: game 2, belonging to level 3.
                profileSetInt("HPGamePlayAgain", "number", 2);
                g_road.mapDone = 1;
                break;
            // The road takes state 10 as the end of the hidden-picture game; 0, set after each
            // step, means it still runs.
            case HIDDEN_OVER: g_road.hiddenState = 10; break;
            case POWER_UP_DONE: g_road.powerUpDone = 1; break;
            case MARKET_DONE: g_road.marketDone = 1; break;
            default: break;
        }
    }

    // The game on level `level`, then the steps; every flag drops again
    // after its step (a new window of the same kind is not done yet).
    void Walk(int level, const std::vector<RoadStep>& steps) {
        SetLevel(level);
        NewGame();
        // The campaign's end is reached by continuing after level 39; a
        // game made there would put the player back on level 39.
        profileSetInt("CUR", "LEVEL", level);
        game->closeMarketAtOnce = level <= 39 ? 1 : 0;  // as the screen controller makes it
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            Do(steps[i].act);
            Step();
            EXPECT_EQ(game->betweenState, steps[i].state);
            // marketDoneAtOnce is left out here on purpose. Without this reset the next window of
            // a kind would be done as soon as it opened, and the steps that expect the road to
            // wait would fail.
            g_road.comicDone = g_road.mapDone = g_road.powerUpDone = g_road.marketDone = 0;
            g_road.hiddenState = 0;
        }
    }

    // The default of -1 keeps a mark that was never written apart from one written as 0.
    static int Key(int level, const char* sub) { return ProgressReadLevelInt(level, sub, -1); }
};

TEST_F(RoadTest, ComicMapAndMarketLeadToTheLoading) {
    WriteRoadMaps("[comics]\r\nlevel02=3\r\n");
    RegisterScreens(ALL);
    // The NOTHING step in the market shows that the road waits there until the window reports
    // done.
    Walk(2, {{NOTHING, BETWEEN_COMIC}, {COMIC_DONE, BETWEEN_MAP}, {MAP_DONE, BETWEEN_MARKET},
             {NOTHING, BETWEEN_MARKET}, {MARKET_DONE, BETWEEN_LOADING}});
    EXPECT_EQ(g_road.lastComic, 3);
    // The comic is marked as seen once it has run, which is what keeps it from showing again for
    // this level.
    EXPECT_EQ(Key(2, "ViewCommics"), 1);
    // The market received the game's closeMarketAtOnce of 1, and the game then cleared its own
    // flag, so the request counts for one market only.
    EXPECT_EQ(g_road.lastCloseAtOnce, 1);
    EXPECT_EQ(game->closeMarketAtOnce, 0);
    EXPECT_EQ(g_road.alive, 0);  // every screen removed, and so deleted
    EXPECT_GE(game->loadStep, 1);
}

TEST_F(RoadTest, TheTransitionsFollowTheLevelAndWhatWasPassed) {
    struct Case {
        const char* what;
        int level;
        const char* mapKeys;
        // Written to the player's progress before the walk, so each case starts as if these parts
        // had or had not been played.
        int hiddenPassed, powerUpPassed, comicSeen;
        std::vector<RoadStep> steps;
        int hiddenMade, powerUpsMade, marketsMade, mapsMade;
    };
    // Gives level 3 a hidden-picture entry; the cases then differ only in what has been passed
    // already.
    const char* hidden3 = "[HiddenPictureGame]\r\nlevel03=4\r\n";
    // The long case makes two maps, since the map opens again after the power-up, and no market.
    // With both parts passed level 3 still skips the market, so that depends on the level's entry
    // and not on having just played.
    const Case cases[] = {
        {"a comic already seen", 2, "[comics]\r\nlevel02=3\r\n", 0, 0, 1,
         {{NOTHING, BETWEEN_MAP}, {MAP_DONE, BETWEEN_MARKET}}, 0, 0, 1, 1},
        {"map, game, power-up, map again, no market", 3, hidden3, 0, 0, 0,
         {{NOTHING, BETWEEN_MAP}, {MAP_DONE, BETWEEN_HIDDEN_PICTURE}, {HIDDEN_OVER, BETWEEN_POWER_UP},
          {POWER_UP_DONE, BETWEEN_MAP_AGAIN}, {NOTHING, BETWEEN_MAP_AGAIN}, {MAP_DONE, BETWEEN_LOADING}},
         1, 1, 0, 2},
        {"both passed", 3, hidden3, 1, 1, 0, {{NOTHING, BETWEEN_MAP}, {MAP_DONE, BETWEEN_LOADING}}, 0, 0, 0, 1},
        {"the game passed, not the power-up", 3, hidden3, 1, 0, 0,
         {{NOTHING, BETWEEN_MAP}, {MAP_DONE, BETWEEN_POWER_UP}, {POWER_UP_DONE, BETWEEN_MAP_AGAIN}}, 0, 1, 0, 2},
        {"a level replay loads at once", 5, "", 0, 0, 0, {{NOTHING, BETWEEN_MAP}, {MAP_DONE_REPLAY_2, BETWEEN_LOADING}},
         0, 0, 0, 1},
        {"a hidden-picture replay comes back to the map", 5, "", 0, 0, 0,
         {{NOTHING, BETWEEN_MAP}, {MAP_DONE_HIDDEN_REPLAY_2, BETWEEN_HIDDEN_PICTURE}, {HIDDEN_OVER, BETWEEN_MAP}},
         1, 0, 0, 2},
    };
    RegisterScreens(ALL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old game goes before g_road is replaced, so that windows deleted with it are counted
        // against the old case.
        if (game) controller->RemoveChild(game);
        g_road = RoadWorld();
        // An emptied profile with no current player, followed by choosing Ann again, removes the
        // marks and replay choices of the case before.
        WriteText(profileIniPath(), "");
        g_currentPlayer[0] = 0;
        profileSelectPlayer("Ann");
        WriteRoadMaps(c.mapKeys);
        ProgressWriteLevelInt(c.level, "PassHiddenPictureGames", c.hiddenPassed);
        ProgressWriteLevelInt(c.level, "PassPowerUp", c.powerUpPassed);
        ProgressWriteLevelInt(c.level, "ViewCommics", c.comicSeen);
        Walk(c.level, c.steps);
        EXPECT_EQ(g_road.hiddenMade, c.hiddenMade);
        EXPECT_EQ(g_road.powerUpsMade, c.powerUpsMade);
        EXPECT_EQ(g_road.marketsMade, c.marketsMade);
        EXPECT_EQ(g_road.mapsMade, c.mapsMade);
    }
}

TEST_F(RoadTest, ReplaysChosenOnTheMapPlayAndComeBack) {
    RegisterScreens(ALL);
    WriteRoadMaps("[HiddenPictureGame]\r\nlevel03=4\r\n");
    // A hidden-picture replay: game 2 for level 3, then back to level 5's map.
    Walk(5, {{NOTHING, BETWEEN_MAP}, {MAP_DONE_HIDDEN_REPLAY_2, BETWEEN_HIDDEN_PICTURE}});
    EXPECT_EQ(g_road.hiddenGame, 2);
    EXPECT_EQ(g_road.hiddenLevel, 3);
    // The mark is still 0 while the game is open; it is set only after the game reports its end.
    EXPECT_EQ(Key(3, "PassHiddenPictureGames"), 0);
    // Done by hand because another Walk would make a new game and lose the one in progress.
    Do(HIDDEN_OVER);
    Step();
    EXPECT_EQ(game->betweenState, BETWEEN_MAP);
    EXPECT_EQ(Key(3, "PassHiddenPictureGames"), 1);
    EXPECT_EQ(g_progress.level, 5);
    // Starts away from 0, so the 0 below has to come from the profile call. It shows the replay
    // choice was used up and will not start again from the next map.
    int32_t v = -1;
    profileGetInt("HPGamePlayAgain", "number", &v, -9, 9, -1);
    EXPECT_EQ(v, 0);
    // Level 3 was only replayed, so the power-up that follows a first play is left out.
    EXPECT_EQ(g_road.powerUpsMade, 0);

    // A level replay: level 2 loads at once.
    controller->RemoveChild(game);
    g_road = RoadWorld();
    Walk(5, {{NOTHING, BETWEEN_MAP}, {MAP_DONE_REPLAY_2, BETWEEN_LOADING}});
    // The limit of 400 steps turns a loading that never ends into a failed check below instead of
    // a hanging test.
    for (int i = 0; i < 400 && !game->levelRunning; ++i) {
        platHeadlessAdvance(25);
        Step();
    }
    EXPECT_EQ(game->levelRunning, 1);
    // The current level is now the replayed one, not the 5 the player came from.
    EXPECT_EQ(g_progress.level, 2);
    EXPECT_EQ(Key(2, "stageWin"), STAGE_LOST);  // a replayed level is loaded as lost
}

TEST_F(RoadTest, TheEndingComicLeavesToTheMainMenuAndPollsNothing) {
    WriteRoadMaps("");
    RegisterScreens(ALL);
    // Level 40 lies past the last campaign level, and the comic comes without any map key. The
    // state stays BETWEEN_COMIC after the comic is done, because the game is left and no next
    // screen follows.
    Walk(40, {{NOTHING, BETWEEN_COMIC}, {COMIC_DONE, BETWEEN_COMIC}, {NOTHING, BETWEEN_COMIC}});
    EXPECT_EQ(g_road.lastComic, 4);
    EXPECT_EQ(g_road.mainMenus, 1);
    EXPECT_EQ(g_road.slidIn, 1);
    // The pointer must be cleared with the window, or the further steps would ask a deleted comic
    // whether it is done.
    EXPECT_EQ(game->comicsWindow, nullptr);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(g_road.alive, 1);  // the menu
    // Five more steps must not make a second menu, although the state still says comic.
    Step(5);
    EXPECT_EQ(g_road.mainMenus, 1);
}

TEST_F(RoadTest, AScreenThatDoesNotExistIsPassedWithoutAMark) {
    struct Case {
        const char* what;
        int level;
        const char* mapKeys;
        // Bits from Screens; the ones missing here have no factory.
        int screens;
        std::vector<RoadStep> steps;
        int mainMenus;
    };
    const char* hidden3 = "[HiddenPictureGame]\r\nlevel03=4\r\n";
    // A missing screen is usually passed within the same step, as in the no-map case that is in
    // the market after one step. The market differs: its state is entered first and left on the
    // following step, so the last case needs two steps to reach the loading.
    const Case cases[] = {
        {"no comic: the map", 2, "[comics]\r\nlevel02=3\r\n", ALL & ~COMIC, {{NOTHING, BETWEEN_MAP}}, 0},
        {"no ending comic: the main menu", 40, "", ALL & ~COMIC, {{NOTHING, BETWEEN_COMIC}, {NOTHING, BETWEEN_COMIC}},
         1},
        {"no map: the market", 2, "", ALL & ~MAP, {{NOTHING, BETWEEN_MARKET}}, 0},
        {"no map, no game: loading without market", 3, hidden3, ALL & ~(MAP | HIDDEN), {{NOTHING, BETWEEN_LOADING}},
         0},
        {"no power-up screen: loading", 3, hidden3, ALL & ~POWER_UP,
         {{NOTHING, BETWEEN_MAP}, {MAP_DONE, BETWEEN_HIDDEN_PICTURE}, {HIDDEN_OVER, BETWEEN_LOADING}}, 0},
        {"no market: loading", 2, "", ALL & ~MARKET,
         {{NOTHING, BETWEEN_MAP}, {MAP_DONE, BETWEEN_MARKET}, {NOTHING, BETWEEN_LOADING}}, 0},
        {"nothing at all", 1, "", 0, {{NOTHING, BETWEEN_MARKET}, {NOTHING, BETWEEN_LOADING}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (game) controller->RemoveChild(game);
        g_road = RoadWorld();
        WriteText(profileIniPath(), "");
        g_currentPlayer[0] = 0;
        profileSelectPlayer("Ann");
        WriteRoadMaps(c.mapKeys);
        RegisterScreens(c.screens);
        Walk(c.level, c.steps);
        EXPECT_EQ(g_road.mainMenus, c.mainMenus);
        // No screen that did not run is marked seen or passed.
        EXPECT_NE(Key(c.level, "ViewCommics"), 1);
        // Checked only for screens missing from the case, since a screen that did run may have
        // written its mark. -1 means the key was never written at all.
        if (!(c.screens & HIDDEN)) {
            EXPECT_EQ(Key(c.level, "PassHiddenPictureGames"), -1);
        }
        if (!(c.screens & POWER_UP)) {
            EXPECT_EQ(Key(c.level, "PassPowerUp"), -1);
        }
    }
}

TEST_F(RoadTest, AMarketWithNothingToSellIsDeletedUnseen) {
    WriteRoadMaps("");
    RegisterScreens(ALL);
    // Set after SetUp has reset g_road and before the walk, which does not drop this flag.
    g_road.marketDoneAtOnce = 1;
    Walk(2, {{NOTHING, BETWEEN_MAP}, {MAP_DONE, BETWEEN_MARKET}, {NOTHING, BETWEEN_LOADING}});
    // The window was made once and is gone again one step later, when the loading has done its
    // first step.
    EXPECT_EQ(g_road.marketsMade, 1);
    EXPECT_EQ(g_road.alive, 0);
    EXPECT_EQ(game->loadStep, 1);
}

// Outside the test body so that the present hook, which captures nothing, can reach it.
int g_presents = 0;

TEST_F(RoadTest, EveryLoadingStepPresentsOneFrame) {
    WriteRoadMaps("");
    RegisterScreens(0);
    SetLevel(1);
    NewGame();
    // Decided, and no screens: straight to the loading, whose second step
    // makes the loading screen.
    for (int i = 0; i < 10 && !game->loadingScreen; ++i) Step();
    ASSERT_EQ(game->betweenState, BETWEEN_LOADING);
    ASSERT_NE(game->loadingScreen, nullptr);
    g_presents = 0;
    grSetPresentHook([](const uint16_t*, int, int, int) { ++g_presents; });
    // A screen not faded in holds the steps back and presents nothing.
    RecordingLoadingScreen::s_ready = 0;
    Step(3);
    EXPECT_EQ(g_presents, 0);
    RecordingLoadingScreen::s_ready = 1;
    int steps = 0;
    while (!game->levelRunning && steps < 1000) {
        platHeadlessAdvance(25);
        Step();
        ++steps;
    }
    // Taken out before the checks, so that frames presented later in the same program are not
    // counted.
    grSetPresentHook(nullptr);
    EXPECT_EQ(game->levelRunning, 1);
    EXPECT_EQ(g_presents, steps);
    // Guards the equality above: it would also hold for 0 steps and 0 frames if the level were
    // already running.
    EXPECT_GT(steps, 8);
}

}  // namespace
