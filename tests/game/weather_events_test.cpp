// The level's weather events: the timetable's moment on the level clock,
// the rain's start and its two ends, the tornado on its level, and the
// puddles' alpha and scale as they appear and dry (from a log of the
// stretched draws the puddles make).
#include <vector>

#include "engine/gr/sprite.h"
#include "game/fx/rain.h"
#include "game/fx/tornado.h"
#include "game/level/level_balance.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "tests/game/level_fixture.h"

extern "C" {
void __real__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(sMaterial, int, int, int, int, CSprite*, int,
                                                                     int, int, int, sColor, int);

struct StretchCall {
    int x, y, w, h, alpha;
    CSprite* sprite;
};
static std::vector<StretchCall> g_stretches;

void __wrap__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(sMaterial m, int x, int y, int w, int h,
                                                                      CSprite* s, int sx, int sy, int sw, int sh,
                                                                      sColor c, int frame) {
    g_stretches.push_back(StretchCall{x, y, w, h, c.a, s});
    __real__Z16grDrawMatStretch9sMaterialiiiiP7CSpriteiiii6sColori(m, x, y, w, h, s, sx, sy, sw, sh, c, frame);
}
}

namespace {

using namespace leveltest;

class WeatherTest : public LevelTest {
protected:
    // A 300 s day of level 1 with one weather entry at 50 % and two puddles.
    void LoadRainyPark(const std::string& extra = "") {
        WriteSmallPark();
        WritePicture("pics/puddle.tga", 20, 10, SdRgba{0, 0, 200, 255});
        WriteText("data/Episodes/e1/balance-levels-mode0.ini",
                  "[main]\r\ntime_level_01=300\r\n"
                  "[rain]\r\nlevel01=1.0 5 1|50-50\r\nRangeTimeAppearance=1000 1000\r\n"
                  "Puddle01_00=100 100\r\nPuddle01_01=200 150\r\nsprPuddle00=pics/puddle.tga\r\n" +
                      extra);
        SetLevel(1);
        NewGame();
        LoadLevel();
        StartDay();
        RunToDay();
    }

    // n animals, each with its own house and cage; two hammer and two spade
    // trash definitions apiece, and room for them in its buildings.
    std::vector<CAnimal*> AddAnimals(int n) {
        WritePicture("pics/dirt.tga", 4, 4, SdRgba{120, 80, 0, 255});
        WriteText("data/zoo/animal.ini",
                  "[main]\r\nnTypeObject=12\r\n[trash]\r\ntrastHammer00=pics/dirt.tga board\r\n"
                  "trastHammer01=pics/dirt.tga board\r\ntrastSpade00=pics/dirt.tga dung\r\n"
                  "trastSpade01=pics/dirt.tga dung\r\n");
        std::vector<CAnimal*> made;
        for (int i = 0; i < n; ++i) {
            const std::string house = "House" + std::to_string(i), cage = "Cage" + std::to_string(i);
            for (const std::string& name : {house, cage}) {
                auto* b = new CBuilding("data/GameObject/Building/cage.ini", game->objects, game, name.c_str(), 0, 0, 0);
                for (int kind : {TRASH_HAMMER, TRASH_HAMMER, TRASH_SPADE, TRASH_SPADE}) {
                    TrashCell cell;
                    cell.cellKind = kind;
                    b->trashCells.PushBack(cell);
                }
                game->objects = b;
            }
            auto* a = new CAnimal("data/zoo/animal.ini", game->objects, game, ("Animal" + std::to_string(i)).c_str(),
                                  0, 0, 0);
            a->SetPlaceNames(house.c_str(), cage.c_str());
            game->objects = a;
            game->animals[i] = a;
            made.push_back(a);
        }
        game->animalCount = n;
        return made;
    }

    int TrashIn(const char* building, int kind) {
        CGameObject* o = game->objects->FindByName(building);
        int n = 0;
        for (const TrashCell& c : static_cast<CBuilding*>(o)->trashCells) n += c.inUse && c.cellKind == kind;
        return n;
    }

    void StepUntil(bool (*done)(CGame*), int limit) {
        for (int i = 0; i < limit && !done(game); ++i) Step();
    }
};

TEST_F(WeatherTest, HalfOfAThreeHundredSecondDayStartsTheRainAHundredAndFiftySecondsAfterGo) {
    LoadRainyPark();
    ASSERT_EQ(game->weatherTimetable.count, 1);
    EXPECT_EQ(game->weatherTimetable[0].delay, 150000);  // turned into ms at the day's first step
    EXPECT_EQ(game->weatherActive, 0);
    StepUntil([](CGame* g) { return g->weatherActive != 0; }, 7000);
    EXPECT_EQ(game->weatherActive, 1);
    EXPECT_EQ(game->clock - FRAME_STEP_MS, 150000u);  // the step of level clock 150 000
    EXPECT_EQ(game->weatherTimetable.count, 0);
    ASSERT_TRUE(game->rain);
    EXPECT_EQ(game->rain->active, 1);
    EXPECT_EQ(game->puddleState, PUDDLES_APPEARING);
    EXPECT_EQ(game->nextAnimal, -1);
}

// No animal is out: the next step finds every animal home, the rain fades
// over 3000 ms and the puddles dry; the rain's own later end changes
// nothing more.
TEST_F(WeatherTest, WithEveryAnimalHomeTheRainFadesAndThePuddlesDryOnce) {
    LoadRainyPark();
    StepUntil([](CGame* g) { return g->weatherActive != 0; }, 7000);
    ASSERT_EQ(game->weatherActive, 1);
    Step();
    EXPECT_EQ(game->weatherActive, 0);
    EXPECT_EQ(game->puddleState, PUDDLES_DRYING);
    EXPECT_EQ(game->rain->soundFade, 2);
    EXPECT_EQ(game->rain->endTimer.period, 3000);
    // The puddles have dried after their 1000 ms; the rain stops 3000 ms
    // after its fade began and reports it.
    int steps = 0;
    while (game->rain->active && steps < 400) {
        Step();
        game->Draw();
        ++steps;
    }
    EXPECT_EQ(steps, 119);  // 3000 ms with the step that began the fade
    EXPECT_EQ(game->puddleState, PUDDLES_NONE);
    EXPECT_EQ(game->weatherActive, 0);
    Step();
    game->Draw();
    EXPECT_EQ(game->puddleState, PUDDLES_NONE);  // not drying again
}

// An animal that stays out keeps the event going until the rain's own
// fade-out: its first report ends the weather, its second changes nothing.
TEST_F(WeatherTest, ARainThatRunsItsCourseEndsTheWeatherWhenItsFadeBegins) {
    LoadRainyPark();
    game->WeatherStart();
    ASSERT_EQ(game->weatherActive, 1);
    int ms = 0;
    while (!game->rain->Update(FRAME_STEP_MS) && ms < 100000) ms += FRAME_STEP_MS;
    EXPECT_EQ(ms, 89100 - FRAME_STEP_MS);  // reported in the step that reaches 89 100 ms
    game->RainEnded();
    EXPECT_EQ(game->weatherActive, 0);
    EXPECT_EQ(game->puddleState, PUDDLES_DRYING);
    game->clock += 2000;
    game->DrawPuddles();
    ASSERT_EQ(game->puddleState, PUDDLES_NONE);
    while (!game->rain->Update(FRAME_STEP_MS) && ms < 100000) ms += FRAME_STEP_MS;
    game->RainEnded();  // the rain's end, 3000 ms later
    EXPECT_EQ(game->puddleState, PUDDLES_NONE);
    EXPECT_EQ(game->rain->active, 0);
}

TEST_F(WeatherTest, ATornadoLevelStartsItsFunnelsAndStopsThemAtTheEnd) {
    LoadRainyPark("[tornado]\r\nSpeedMin=1\r\nSpeedMax=3\r\nrangeNumberHammer=1 1\r\n");
    game->balance->tornado = 1;
    game->WeatherStart();
    ASSERT_TRUE(game->tornado);
    EXPECT_EQ(game->tornado->active, 1);
    EXPECT_GE(game->tornado->funnels.count, 5);
    EXPECT_LE(game->tornado->funnels.count, 9);
    EXPECT_EQ(game->tornado->graph, game->graph);  // it turns back on the level's own click map
    EXPECT_EQ(game->rain->active, 0);
    const int funnels = game->tornado->funnels.count;
    game->WeatherStart();  // still running: ignored
    EXPECT_EQ(game->tornado->funnels.count, funnels);
    Step();  // nobody is out: it ends
    EXPECT_EQ(game->weatherActive, 0);
    EXPECT_EQ(game->tornado->soundFade, 2);
    EXPECT_EQ(game->tornado->active, 0);  // faded out in that step: it had only begun
    EXPECT_EQ(game->puddleState, PUDDLES_APPEARING);  // a tornado leaves its puddles as they are
}

// A tornado breaks the houses of distinct animals (all of their free
// hammer trash); snow gives distinct cages one spade trash each.  A range
// above the animals' number takes each animal once.
TEST_F(WeatherTest, TornadoAndSnowPickDistinctAnimals) {
    struct Case {
        int tornado;
        int count;  // of the damage or snow range
        int hit;    // animals affected
    };
    const Case cases[] = {{1, 2, 2}, {1, 9, 3}, {0, 2, 2}, {0, 9, 3}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tornado * 100 + c.count);
        if (game) controller->RemoveChild(game);
        LoadRainyPark();
        AddAnimals(3);
        game->balance->tornado = c.tornado;
        game->balance->tornadoDamage = {c.count, c.count};
        game->balance->snow = !c.tornado;
        game->balance->snowCount = {c.count, c.count};
        game->WeatherStart();
        int hit = 0;
        for (int i = 0; i < 3; ++i) {
            const std::string house = "House" + std::to_string(i), cage = "Cage" + std::to_string(i);
            const int hammer = TrashIn(house.c_str(), TRASH_HAMMER), spade = TrashIn(cage.c_str(), TRASH_SPADE);
            if (c.tornado) {
                EXPECT_TRUE(hammer == 0 || hammer == 2) << hammer;
                EXPECT_EQ(spade, 0);
                hit += hammer == 2;
            } else {
                EXPECT_TRUE(spade == 0 || spade == 1) << spade;
                EXPECT_EQ(hammer, 0);
                hit += spade == 1;
            }
        }
        EXPECT_EQ(hit, c.hit);
    }
}

TEST_F(WeatherTest, PuddlesGrowInAndShrinkFromTheAlphaTheyReached) {
    LoadRainyPark();
    game->WeatherStart();
    ASSERT_EQ(game->puddles.count, 2);
    struct Case {
        int ms;     // since the puddles' start
        int state;  // appearing or drying
        int w, h, alpha;
    };
    const Case cases[] = {
        {0, PUDDLES_APPEARING, 0, 0, 0},
        {250, PUDDLES_APPEARING, 5, 2, 63},
        {500, PUDDLES_APPEARING, 10, 5, 127},
        // Drying begins at half the appearance: from alpha 127, full size.
        {0, PUDDLES_DRYING, 20, 10, 127},
        {500, PUDDLES_DRYING, 10, 5, 64},
        {1000, PUDDLES_DRYING, 0, 0, 0},
    };
    const uint32_t t0 = game->clock;
    uint32_t dryAt = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        if (c.state == PUDDLES_DRYING && game->puddleState == PUDDLES_APPEARING) {
            dryAt = game->clock;
            game->DryPuddles();
        }
        game->clock = (c.state == PUDDLES_APPEARING ? t0 : dryAt) + (uint32_t)c.ms;
        g_stretches.clear();
        game->DrawPuddles();
        ASSERT_EQ(g_stretches.size(), 2u);
        const StretchCall& s = g_stretches[0];
        EXPECT_EQ(s.w, c.w);
        EXPECT_EQ(s.h, c.h);
        EXPECT_EQ(s.alpha, c.alpha);
        EXPECT_EQ(s.x, 100 - c.w / 2);  // centred on its place
        EXPECT_EQ(g_stretches[1].y, 150 - c.h / 2);
    }
    EXPECT_EQ(game->puddleState, PUDDLES_NONE);  // every puddle dried
}

TEST_F(WeatherTest, PuddlesWithoutPicturesDrawNothing) {
    LoadRainyPark();
    game->balance->puddleSprites.Resize(0);
    game->WeatherStart();
    ASSERT_EQ(game->puddles.count, 2);
    g_stretches.clear();
    game->clock += 500;
    game->DrawPuddles();
    EXPECT_TRUE(g_stretches.empty());
    EXPECT_EQ(game->puddles[0].alpha, 127);  // the puddles still keep their time
}

}  // namespace
