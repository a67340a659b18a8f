// Level 1 of the sample game: one CGame::Draw of the running park (to be
// read against the 25 ms step), one frame of its day with the bars' burst,
// a banner and 100 pop-ups, and the ten loading steps without the minimum
// wait.  Episode 3's busiest park (every adult bought, each in its
// cage asking, smiles flying, the keepers walking): one CGame::Update and
// one CGame::Draw, with the particles they move and draw per second.  The
// park with the wash open over it and half-way through its opening zoom,
// to be read against the park's own draw.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench/bench_park.h"
#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "frontend/front_game_screens.h"
#include "game/game_progress.h"
#include "game/hud/flying_popup.h"
#include "game/hud/hud_bar.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/level/level_balance.h"
#include "minigames/mini_game_window.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

struct sWorld {
    UIWnd* controller = nullptr;
    bool ok = false;
};

// The sample game's folder as the program sees it, a player on level 1.
sWorld& World() {
    static sWorld w;
    if (w.controller || w.ok) return w;
    const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT);
    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / "parkgame_level_bench";
    fs::remove_all(work, ec);
    fs::create_directories(work);
    fs::create_symlink(sample / "data", work / "data", ec);
    fs::copy_file(sample / "game.ini", work / "game.ini", ec);
    fs::current_path(work);
    setenv(PLAT_USER_DIR_ENV, (work / "userdata").c_str(), 1);
    if (!platInit(PLAT_BACKEND_HEADLESS) || !platCreateWindow(u"bench", 0, 0, 800, 600, false)) return w;
    g_appWindow = 1;
    grInit(800, 600, 16, 0, 0);
    profileInit();
    profileGameIniWriteString("main", "cur_player", "Kim");
    profileSelectPlayer("Kim");
    InitGameProgress();
    FrontRegisterGameScreens();
    MiniGamesRegister();
    w.controller = new UIWnd();
    w.ok = true;
    return w;
}

CGame* LoadLevel1(sWorld& w, bool advanceOnly) {
    profileSetInt("CUR", "LEVEL", 1);
    // Straight to the loading: the comic is seen, the map and the market
    // would wait for a player.
    ProgressWriteLevelInt(1, "ViewCommics", 1);
    g_progress.comicsSeen = 1;
    g_gameScreens.newMapScreen = nullptr;
    g_gameScreens.newMarketScreen = nullptr;
    CGame* g = new CGame();
    w.controller->AddChild(g);
    g->lastStep = FRAME_STEP_MS;
    if (advanceOnly) return g;
    for (int i = 0; i < 400 && !g->levelRunning; ++i) {
        if (g->loadStep == 9 && g->minTimeCountdown == -1) platHeadlessAdvance(GAME_MIN_LOADING_MS);
        g->Update(FRAME_STEP_MS);
    }
    return g;
}

// Level 1 loaded, the player's key pressed and the day run until it has
// faded in; null (and the benchmark skipped) when that fails.
CGame* RunningLevel1(sWorld& w, benchmark::State& state) {
    if (!w.ok) {
        state.SkipWithError("no headless world");
        return nullptr;
    }
    CGame* g = LoadLevel1(w, false);
    if (!g->levelRunning || !g->loadingScreen) {
        state.SkipWithError("level 1 did not load");
        return nullptr;
    }
    for (int i = 0; i < 400 && g->loadingScreen; ++i) {
        g->loadingScreen->OnKeyDown(32, 0);
        g->loadingScreen->OnKeyUp(32, 0);
        g->Update(FRAME_STEP_MS);
    }
    for (int i = 0; i < 200; ++i) g->Update(FRAME_STEP_MS);
    if (g->loadingScreen || g->IsPaused()) {
        state.SkipWithError("the day did not start");
        return nullptr;
    }
    return g;
}

void BM_DrawLevel1(benchmark::State& state) {
    sWorld& w = World();
    CGame* g = RunningLevel1(w, state);
    if (!g) return;
    for (auto _ : state) benchmark::DoNotOptimize(g->Draw());
    w.controller->RemoveChild(g);
}
BENCHMARK(BM_DrawLevel1)->Unit(benchmark::kMillisecond);

// One CGame::Draw of level 1 with the wash opened for its first animal,
// after steps of the day (the window's and the dimming's).
void DrawMiniGame(benchmark::State& state, int steps) {
    sWorld& w = World();
    CGame* g = RunningLevel1(w, state);
    if (!g) return;
    if (!g->miniGame || g->animalCount == 0) {
        state.SkipWithError("level 1 has no mini-game window or animal");
        w.controller->RemoveChild(g);
        return;
    }
    g->dimState = 5;
    g->dimAlpha = 5;
    g->miniGame->Start(MG_WASH, g->animals[0], g->episodeFolder);
    for (int i = 0; i < steps; ++i) g->Update(FRAME_STEP_MS);
    if (g->miniGame->type != MG_WASH) {
        state.SkipWithError("the wash did not open");
        w.controller->RemoveChild(g);
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(g->Draw());
    w.controller->RemoveChild(g);
}
void BM_DrawWashOpen(benchmark::State& state) { DrawMiniGame(state, 40); }
void BM_DrawWashOpening(benchmark::State& state) { DrawMiniGame(state, 11); }
BENCHMARK(BM_DrawWashOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWashOpening)->Unit(benchmark::kMillisecond);

// The drop-target search a carried animal makes at every pointer move,
// held over the middle of its own cage.
void BM_DropTargetOverCage(benchmark::State& state) {
    sWorld& w = World();
    CGame* g = RunningLevel1(w, state);
    if (!g) return;
    CAnimal* a = g->animalCount > 0 ? g->animals[0] : nullptr;
    CGameObject* cage = a ? g->objects->FindByName(a->cageName) : nullptr;
    if (!a || !cage) {
        state.SkipWithError("level 1 has no animal with a cage");
        w.controller->RemoveChild(g);
        return;
    }
    const int32_t oldX = a->x, oldY = a->y, oldDragged = a->dragged, oldRequest = a->currentRequest;
    a->x = cage->x;
    a->y = cage->y;
    a->dragged = 1;
    a->currentRequest = (int)ObjectKind::Cage;
    const int px = cage->x + cage->xs / 2, py = cage->y + cage->ys / 2;
    for (auto _ : state) benchmark::DoNotOptimize(a->FindDropTarget(px, py, 0));
    a->x = oldX;
    a->y = oldY;
    a->dragged = oldDragged;
    a->currentRequest = oldRequest;
    w.controller->RemoveChild(g);
}
BENCHMARK(BM_DropTargetOverCage)->Unit(benchmark::kMicrosecond);

// One frame of level 1's day (an update and a draw) with everything the
// day's end shows at once: the money bar glowing past the expert goal with
// its star burst, a banner falling and 100 pop-ups in flight.  Pop-ups,
// bursts and banners that end are started again, so every frame carries
// the full load.
void BM_DayFrameWithBannersAndPopups(benchmark::State& state) {
    sWorld& w = World();
    CGame* g = RunningLevel1(w, state);
    if (!g) return;
    g->moneyBar->SetThresholds(100, 200);
    g->moneyBar->SetValue(250);
    g->banner.ShowKind(BANNER_EXPERT_COMPLETE);
    g->banner.state = BANNER_RUNNING;
    int64_t popups = 0;
    for (auto _ : state) {
        for (const FlyingPopup& p : g_popups) {
            if (p.active) continue;
            const int n = (int)(popups++ % 500);
            FlyingPopup::Spawn(100 + n, 400, g->moneyBar->markX, g->moneyBar->markY, POPUP_PLUS + n % 3);
        }
        if (g->moneyBar->stars.count == 0) g->moneyBar->burstState = 1;
        if (g->banner.state != BANNER_RUNNING) g->banner.Restart();
        g->Update(FRAME_STEP_MS);
        benchmark::DoNotOptimize(g->Draw());
    }
    state.counters["popups_started"] = benchmark::Counter((double)popups);
    w.controller->RemoveChild(g);
}
BENCHMARK(BM_DayFrameWithBannersAndPopups)->Unit(benchmark::kMillisecond);

// A frame of the running day under weather: one step and one draw, the
// event kept going (the animals going home would end it).
void WeatherFrame(benchmark::State& state, int tornadoDay) {
    sWorld& w = World();
    CGame* g = RunningLevel1(w, state);
    if (!g) return;
    if (!g->balance) {
        state.SkipWithError("the level has no balance");
        return;
    }
    g->balance->tornado = tornadoDay;
    g->WeatherStart();
    for (int i = 0; i < 60; ++i) g->Update(FRAME_STEP_MS);  // the drops thicken, the funnels come in
    for (auto _ : state) {
        if (!g->weatherActive) g->WeatherStart();
        g->Update(FRAME_STEP_MS);
        benchmark::DoNotOptimize(g->Draw());
    }
    w.controller->RemoveChild(g);
}
void BM_RainyFrame(benchmark::State& state) { WeatherFrame(state, 0); }
void BM_TornadoFrame(benchmark::State& state) { WeatherFrame(state, 1); }
BENCHMARK(BM_RainyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TornadoFrame)->Unit(benchmark::kMillisecond);

// Steps 0 to 9 of level 1, the loading screen always ready, no wait.
void BM_LoadLevel1Steps(benchmark::State& state) {
    sWorld& w = World();
    if (!w.ok) {
        state.SkipWithError("no headless world");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        CGame* g = LoadLevel1(w, true);
        state.ResumeTiming();
        for (int step = 0; step < GAME_LOAD_STEPS; ++step) {
            g->loadStep = step;
            if (step == 9) platHeadlessAdvance(GAME_MIN_LOADING_MS);
            g->LoadLevelStep();
        }
        state.PauseTiming();
        w.controller->RemoveChild(g);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel1Steps)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ episode 3's busiest park

int LiveParticles(CGame* g) {
    int n = 0;
    for (CGameObject* o = g->objects; o; o = o->next) {
        const CParticlePool* pool = o->classCode == OBJ_CLASS_ANIMAL    ? &static_cast<CAnimal*>(o)->smiles
                                    : o->classCode == OBJ_CLASS_BUILDING ? &static_cast<CBuilding*>(o)->particles
                                                                         : nullptr;
        if (!pool) continue;
        for (const CParticlePool::Particle& p : pool->particles) n += p.descriptor != nullptr;
    }
    return n;
}

template <class F>
void RunBusiestPark(benchmark::State& state, F work) {
    sWorld& w = World();
    if (!w.ok) {
        state.SkipWithError("no headless world");
        return;
    }
    CGame* g = benchpark::LoadBusiestPark(w.controller);
    if (g->dayPhase != DAY_RUNS || g->animalCount == 0) {
        state.SkipWithError("episode 3's park did not start its day");
        w.controller->RemoveChild(g);
        return;
    }
    int64_t particles = 0, n = 0;
    for (auto _ : state) {
        if (++n % 200 == 0) {
            state.PauseTiming();
            benchpark::LivenPark(g);
            state.ResumeTiming();
        }
        particles += LiveParticles(g);
        work(g);
    }
    state.counters["animals"] = g->animalCount;
    state.counters["particles/s"] = benchmark::Counter((double)particles, benchmark::Counter::kIsRate);
    state.counters["share_of_25ms"] =
        benchmark::Counter((double)state.iterations() / 40.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    w.controller->RemoveChild(g);
}

void BM_UpdateBusiestPark(benchmark::State& state) {
    RunBusiestPark(state, [](CGame* g) { benchmark::DoNotOptimize(g->Update(FRAME_STEP_MS)); });
}
BENCHMARK(BM_UpdateBusiestPark)->Unit(benchmark::kMillisecond);

void BM_DrawBusiestPark(benchmark::State& state) {
    RunBusiestPark(state, [](CGame* g) { benchmark::DoNotOptimize(g->Draw()); });
}
BENCHMARK(BM_DrawBusiestPark)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
