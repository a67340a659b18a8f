// The map between levels on the sample game's data and on profile
// fixtures: the typed texts and the sky, the marker states after a won and
// a lost day, a bonus game still to play, the new animal named after the
// map's baby section and not shown when owned, the popup through OK and
// the saved purchase, a bonus level's animal on the second visit, bonus
// numbers that name no spot, overlong names refused, the replay keys, and
// the menu path that removes the level and the screen.
#include <string>
#include <vector>

#include "engine/gr/font.h"
#include "engine/util/str.h"
#include "frontend/clouds_panel.h"
#include "frontend/front_game_screens.h"
#include "frontend/letter_text.h"
#include "frontend/main_menu.h"
#include "frontend/map_between_level.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

// ---------------------------------------------------------------- typed text

int Nodes(const CLetterText& t, int* breaks) {
    int n = 0;
    *breaks = 0;
    for (const LetterGlyph* g = t.glyphs; g; g = g->next, ++n)
        if (g->ch[0] == LETTER_BREAK) ++*breaks;
    return n;
}

class LetterTextTest : public FrontTest {
protected:
    CGraphFont* font = nullptr;
    void SetUp() override {
        FrontTest::SetUp();
        font = grLoadFont("data/fonts/menu.tga", nullptr);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        grReleaseFont(font);
        FrontTest::TearDown();
    }
};

TEST_F(LetterTextTest, BuildsLettersAndBreaksAndTypesToTheEnd) {
    const struct {
        const char16_t* text;
        int nodes, breaks;
        int updatesToDone;  // the front moves a letter per update once the first is half in
    } cases[] = {
        {u"ab", 2, 0, 6},
        {u"a<>b", 3, 1, 7},  // the break takes its own turns
        {u"ab<>", 2, 0, 6},  // a break at the end adds nothing
        {u"", 0, 0, 0},      // done as soon as it starts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).c_str());
        CLetterText t(font);
        t.SetText(c.text, 400, 100);
        int breaks = 0;
        EXPECT_EQ(Nodes(t, &breaks), c.nodes);
        EXPECT_EQ(breaks, c.breaks);
        t.Finish();  // before Start: nothing
        EXPECT_EQ(t.done, 0);
        t.Update(25);
        EXPECT_EQ(t.elapsedMs, 0);
        t.Start();
        int n = 0;
        while (!t.done && n < 100) {
            t.Update(25);
            ++n;
        }
        EXPECT_EQ(n, c.updatesToDone);
        for (const LetterGlyph* g = t.glyphs; g; g = g->next) EXPECT_EQ(g->alpha, 255.0f);
    }
}

TEST_F(LetterTextTest, AKeyFinishesAStartedText) {
    CLetterText t(font);
    t.SetText(u"hello", 0, 0);
    t.Start();
    t.Update(25);
    EXPECT_EQ(t.done, 0);
    t.Finish();
    EXPECT_EQ(t.done, 1);
    for (const LetterGlyph* g = t.glyphs; g; g = g->next) EXPECT_EQ(g->alpha, 255.0f);
}

TEST_F(FrontTest, CloudsWrapAndTheSunStopsAfterThreeSeconds) {
    UI_CloudsPanel p;
    ASSERT_EQ(p.clouds.count, 8);
    p.clouds[2]->x = 799.0f;  // 33 px/s: over 800 within the next 100 ms
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Update(25), 0);
    EXPECT_NEAR(p.clouds[2]->x, 799.0f + 3.3f - 1000.0f, 0.01f);
    EXPECT_EQ(p.sunX, 584);  // 580 + 110 * 0.0333 to the nearest pixel
    for (int i = 0; i < 120; ++i) p.Update(25);
    EXPECT_EQ(p.sunX, 690);
    EXPECT_EQ(p.sunY, -10);
    p.Update(1000);
    EXPECT_EQ(p.sunX, 690);
    EXPECT_EQ(p.sunY, -10);
}

// ---------------------------------------------------------------- the screen

class MapTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        StartPlayer("Ann");
    }

    // The profile as a finished day leaves it: results of the earlier
    // levels, the current level and the result of its day.
    static void Profile(int level, int dayResult, const std::vector<int>& results) {
        for (size_t i = 0; i < results.size(); ++i) ProgressWriteLevelInt((int)i + 1, "stageWin", results[i]);
        profileSetInt("CUR", "LEVEL", level);
        ProgressWriteLevelInt(level, "stageWin", dayResult);
        g_progress.level = level;
        g_progress.stageWin = dayResult;
    }

    CMapBetweenLevel* Open() {
        auto* m = new CMapBetweenLevel();
        ctl->AddChild(m);
        return m;
    }
    static void ClickMarker(UIMenu_Controller* c, int x, int y) {
        c->OnKeyDown(UIKEY_LBUTTON, uiPackPos(x + 5, y + 5));
        c->OnKeyUp(UIKEY_LBUTTON, uiPackPos(x + 5, y + 5));
    }
    static sReplayChoice Keys() { return ProgressReadReplay(); }
};

TEST_F(MapTest, MarkersAfterAWonAndALostDay) {
    const struct {
        int dayResult;
        int current;
        std::vector<int> states;  // levels 1..6
    } cases[] = {
        {STAGE_EXPERT, 4, {1, 4, 2, 3, 4, 4}},  // won: the next level is current
        {STAGE_LOST, 3, {1, 4, 3, 4, 4, 4}},    // lost: the level stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dayResult);
        Profile(3, c.dayResult, {1, 4});
        CMapBetweenLevel* m = Open();
        EXPECT_EQ(m->curLevel, c.current);
        EXPECT_EQ(g_progress.level, c.current);
        ASSERT_EQ(m->levels.count, 39);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(m->levels[i].state, c.states[i]) << "level " << i + 1;
        EXPECT_EQ(m->levels[38].state, MAP_STATE_NOT_REACHED);
        Step(1);
        ctl->RemoveChild(m);
    }
}

// Level 4 has the first hidden-picture game: its spot is the thing to play,
// the level's own marker chooses nothing, the spot chooses the game and
// resume clears the keys (the game comes next anyway).
TEST_F(MapTest, ABonusGameStillToPlay) {
    Profile(4, STAGE_LOST, {1, 1, 1});
    CMapBetweenLevel* m = Open();
    EXPECT_EQ(m->bonusPending, 1);
    EXPECT_EQ(m->bonusSpot, 1);
    EXPECT_EQ(m->spotLevel[1], 4);
    EXPECT_EQ(m->newAnimal, -1);
    StepMs(1100);
    ClickMarker(ctl, m->levels[3].x, m->levels[3].y);
    EXPECT_EQ(Keys().level, 0);
    ClickMarker(ctl, m->spotPos[1][0], m->spotPos[1][1]);
    const sReplayChoice k = Keys();
    EXPECT_EQ(k.level, 4);
    EXPECT_EQ(k.from, 4);
    EXPECT_EQ(k.hiddenGame, 1);
    uiSendCommand(m, "resume");
    EXPECT_EQ(Keys().level, 0);
    EXPECT_EQ(Keys().hiddenGame, 0);
    StepMs(1100);
    EXPECT_EQ(m->IsDone(), 1);
}

// The sample's elephant comes at level 12, which has a hidden-picture
// game: the first visit shows the game's spot and no popup; once the game
// and the power-up screen are passed, the second visit presents the cub
// under the episode map's section of it.
TEST_F(MapTest, ABonusLevelsAnimalComesOnTheSecondVisit) {
    const struct {
        int game, powerUp;
        bool presented;
    } visits[] = {{0, 0, false}, {1, 0, false}, {1, 1, true}};
    for (const auto& v : visits) {
        SCOPED_TRACE(v.game + v.powerUp);
        Profile(12, STAGE_LOST, std::vector<int>(11, 1));
        ProgressWriteLevelInt(12, "PassHiddenPictureGames", v.game);
        ProgressWriteLevelInt(12, "PassPowerUp", v.powerUp);
        CMapBetweenLevel* m = Open();
        EXPECT_EQ(m->levelBonusGame, 3);
        EXPECT_EQ(m->bonusPending, v.game ? 0 : 1);
        if (v.presented) {
            ASSERT_GE(m->newAnimal, 0);
            EXPECT_STREQ(m->animals[m->newAnimal].type, "Animal04");  // elephant_baby in the episode map
        } else {
            EXPECT_EQ(m->newAnimal, -1);
        }
        ctl->RemoveChild(m);
    }
}

// Only games 1..9 have a spot: any other number the level map gives names
// none, so nothing pulses at a spot past the table's end.
TEST_F(MapTest, ABonusNumberOutsideTheSpotsNamesNoSpot) {
    OwnDataFolder("Episodes");
    const struct {
        int game, spot, pending;
    } cases[] = {{1, 1, 1}, {9, 9, 1}, {0, 0, 0}, {10, 0, 0}, {-1, 0, 0}, {1000, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        WriteText("data/Episodes/e1/map-mode0.ini", "[HiddenPictureGame]\nlevel05=" + std::to_string(c.game) + "\n");
        iniFreeAll();
        Profile(5, STAGE_LOST, {1, 1, 1, 1});
        CMapBetweenLevel* m = Open();
        EXPECT_EQ(m->bonusSpot, c.spot);
        EXPECT_EQ(m->bonusPending, c.pending);
        Step(50);  // the pulse at the spot is drawn only for a named spot
        ctl->RemoveChild(m);
    }
}

TEST_F(MapTest, ReplayKeys) {
    Profile(7, STAGE_LOST, {1, 2, 1, 4, 1, 1});
    ProgressWriteLevelInt(4, "PassHiddenPictureGames", 1);
    CMapBetweenLevel* m = Open();
    Step(1);
    ASSERT_EQ(m->choiceOpen, 1);
    struct Case {
        const char* what;
        int x, y;
        sReplayChoice keys;
        int chosen;  // the level whose marker is the one to play, 0 none
    };
    const MapLevelRecord* lv = m->levels.data;
    const Case cases[] = {
        {"an earlier level", lv[1].x, lv[1].y, {2, 2, 7, 0}, 2},
        {"a later level chooses nothing", lv[8].x, lv[8].y, {2, 2, 7, 0}, 2},
        {"a passed game's spot", m->spotPos[1][0], m->spotPos[1][1], {4, 4, 7, 1}, 0},
        {"a later level's spot", m->spotPos[2][0], m->spotPos[2][1], {4, 4, 7, 1}, 0},
        {"the current level", lv[6].x, lv[6].y, {4, 7, 7, 0}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickMarker(ctl, c.x, c.y);
        const sReplayChoice k = Keys();
        EXPECT_EQ(k.stageBefore, c.keys.stageBefore);
        EXPECT_EQ(k.level, c.keys.level);
        EXPECT_EQ(k.from, c.keys.from);
        EXPECT_EQ(k.hiddenGame, c.keys.hiddenGame);
        int chosen = 0;
        for (const MapLevelRecord& r : m->levels)
            if (r.state == MAP_STATE_TO_PLAY) chosen = chosen ? -1 : r.level;
        EXPECT_EQ(chosen, c.chosen);
    }
    // The current level chosen: resume leaves no replay behind.
    StepMs(1100);
    EXPECT_EQ(uiSendCommand(m, "resume"), 1);
    EXPECT_EQ(Keys().level, 0);
    EXPECT_EQ(Keys().stageBefore, 0);
}

// A lion enabled at the level is bought under the level map's section of
// the lion cub; owning that already means no popup.
TEST_F(MapTest, TheNewAnimalTakesTheMapsBabySection) {
    OwnDataFolder("Episodes");
    WriteText("data/Episodes/e2/map-mode0.ini",
              "[Animal00]\ntype=skunk\n[Animal01]\ntype=seal\n[Animal02]\ntype=lion\n[Animal03]\ntype=Lion_Baby\n"
              "[HiddenPictureGame]\nlevel23=0\n");
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        g_progress.purchases.Free();
        if (owned) {
            PurchaseRecord r;
            strCopyN(r.name, "Animal03", sizeof(r.name));
            g_progress.AddPurchase(r);
        }
        Profile(23, STAGE_LOST, {});
        CMapBetweenLevel* m = Open();
        if (owned) {
            EXPECT_EQ(m->newAnimal, -1);
        } else {
            ASSERT_GE(m->newAnimal, 0);
            EXPECT_STREQ(m->animals[m->newAnimal].type, "Animal03");
            EXPECT_EQ(m->animals[m->newAnimal].levelEnabled, 23);
        }
        ctl->RemoveChild(m);
    }
}

// Names from the layout that do not fit their fields are refused, never
// cut into another name: an animal whose pictures do not fit is left out,
// one whose cub's name would not fit is not presented, and a decoration
// whose picture does not fit takes no slot.
TEST_F(MapTest, OverlongNamesInTheLayoutAreRefused) {
    // The sample's layout folder with a layout of the test's own.
    const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT) / "data/interface";
    std::error_code ec;
    fs::remove("data/interface", ec);
    fs::create_directories("data/interface/mapbetweenlevel");
    for (const auto& e : fs::directory_iterator(sample))
        if (e.path().filename() != "mapbetweenlevel") fs::create_symlink(e.path(), "data/interface" / e.path().filename(), ec);
    for (const auto& e : fs::directory_iterator(sample / "mapbetweenlevel"))
        if (e.path().filename() != "mapbetweenlevel.ini")
            fs::create_symlink(e.path(), "data/interface/mapbetweenlevel" / e.path().filename(), ec);
    const std::string d = "data/interface/mapbetweenlevel/";
    const std::string longName(300, 'a'), longType(252, 't');
    WriteText(d + "mapbetweenlevel.ini",
              "[level05]\nposStage=100 100\nObject00=" + longName + " " + d + "flag.tga 1 2\nObject01=" + d +
                  "tree_later.tga " + d + "tree.tga 3 4\n"
                  "[Animal00]\nDataMap=10 20 " + longName + " " + d + "animal_lion.tga\nLevelEnabled=5\ntype=lion\n"
                  "[Animal01]\nDataMap=30 40 " + d + "animal_zebra_later.tga " + d + "animal_zebra.tga\n"
                  "LevelEnabled=5\ntype=" + longType + "\n"
                  "[Animal02]\nDataMap=50 60 " + d + "animal_panda_later.tga " + d + "animal_panda.tga\nLevelEnabled=6\n"
                  "type=panda\n");
    platResolverFlush();
    iniFreeAll();
    Profile(5, STAGE_LOST, {1, 1, 1, 1});
    CMapBetweenLevel* m = Open();
    ASSERT_EQ(m->animals.count, 2);
    EXPECT_EQ(m->animals[0].x, 30);
    EXPECT_EQ(m->animals[1].x, 50);
    EXPECT_EQ(m->newAnimal, -1);  // the zebra's cub would not fit a purchase name
    const MapLevelRecord& r = m->levels[4];
    EXPECT_EQ(r.objects[0].x, 3);
    EXPECT_NE(r.objects[0].reached, nullptr);
    EXPECT_EQ(r.objects[1].reached, nullptr);
    Step(2);
    ctl->RemoveChild(m);
}

// Level 3 brings the panda cub: the popup runs its states, keys do nothing
// to the buttons, OK buys the cub and saves it, and the plate shrinks away.
TEST_F(MapTest, ThePopupThroughOk) {
    Profile(3, STAGE_LOST, {1, 1});
    CMapBetweenLevel* m = Open();
    ASSERT_GE(m->newAnimal, 0);
    const std::string name = m->animals[m->newAnimal].type;
    EXPECT_EQ(name, "Animal00");  // the episode map's panda_baby
    std::vector<int> seen;
    for (int i = 0; i < 2000 && m->revealState != 7; ++i) {
        Step(1);
        if (seen.empty() || seen.back() != m->revealState) seen.push_back(m->revealState);
        if (m->revealState == 2) Key(UIKEY_RETURN);  // a key shows the whole text at once
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(m->choiceOpen, 0);
    EXPECT_EQ(m->FindChild("menu")->state, 0);
    ClickChild(m, "OK");
    EXPECT_EQ(m->revealState, 0);
    EXPECT_EQ(m->closing, 1);
    ASSERT_EQ(g_progress.purchases.count, 1);
    EXPECT_STREQ(g_progress.purchases[0].name, "Animal00");
    EXPECT_EQ(g_progress.purchases[0].add_draw, 6);
    EXPECT_EQ(g_progress.purchases[0].x, 3);
    char saved[320] = {};
    profileGetString("LEVEL03", "UPGRADE00", saved, sizeof(saved));
    EXPECT_STREQ(saved, "Animal00 6 3 0 0 0 0");
    Step(30);
    EXPECT_EQ(m->closing, 0);
    EXPECT_EQ(m->choiceOpen, 1);
    EXPECT_NE(m->FindChild("resume")->state, 0);
}

// Menu: the main menu slides in, the level controller and the screen go,
// each deleted once, after the update that removed them.
TEST_F(MapTest, TheMenuPathRemovesTheLevelAndTheScreen) {
    Profile(5, STAGE_LOST, {1, 1, 1, 1});
    CGame* game = new CGame();
    ctl->AddChild(game);
    game->pauseMenuOpen = 1;  // keeps its update still
    g_game = game;
    CMapBetweenLevel* m = Open();
    StepMs(1100);
    uiSendCommand(m, "menu");
    EXPECT_EQ(m->toMenu, 1);
    StepMs(1100);
    EXPECT_EQ(g_game, nullptr);
    EXPECT_EQ(ctl->FindChild("MAP_BETWEEN_LEVEL"), nullptr);
    EXPECT_NE(dynamic_cast<UIMenuMain*>(Top()), nullptr);
    EXPECT_EQ(ctl->GetChildCount(), 1);
    EXPECT_EQ(ctl->PendingDeletes(), 0);
}

// Commands wait for the fade-in; the replay choice does not.
TEST_F(MapTest, CommandsWaitForTheFadeIn) {
    Profile(5, STAGE_LOST, {1, 1, 1, 1});
    CMapBetweenLevel* m = Open();
    Step(2);
    EXPECT_EQ(uiSendCommand(m, "menu"), 0);
    EXPECT_EQ(m->toMenu, 0);
    ClickMarker(ctl, m->levels[0].x, m->levels[0].y);
    EXPECT_EQ(Keys().level, 1);
}

TEST_F(MapTest, TheRoadMakesTheMap) {
    FrontRegisterGameScreens();
    ASSERT_NE(g_gameScreens.newMapScreen, nullptr);
    CMapScreen* s = g_gameScreens.newMapScreen();
    EXPECT_NE(dynamic_cast<CMapBetweenLevel*>(s), nullptr);
    EXPECT_EQ(s->IsDone(), 0);
    delete s;
}

}  // namespace
