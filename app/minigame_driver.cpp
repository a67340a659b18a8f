// minigame_driver.cpp - one care mini-game on its own, in a level that
// loads straight away (see minigame_driver.h).
#include "app/minigame_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/ui/uiwnd.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/mini_game.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/game_object.h"

namespace {

// Serves both as the selected player's name and as the profile section that receives ModeGame.
constexpr const char* kPlayer = "minigame";
// The building kinds accepted as TYPE; appParseMiniGameRun refuses others even when they are in
// numeric range.
constexpr int kServiceKinds[] = {1, 4, 44, 50, 51, 57, 58};
constexpr int kLastLevel = 39;

// Must be filled by appSetMiniGameRun before the controller is created: the constructor reads the
// level, and OpenGame reads kind and type later.
sMiniGameRun s_run;

bool parseWhole(const std::string& t, int lo, int hi, int* out) {
    // Nine digits fit a 32-bit long, so strtol cannot overflow and needs no errno test. Both
    // bounds are inclusive.
    if (t.empty() || t.size() > 9) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    const long v = std::strtol(t.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    *out = (int)v;
    return true;
}

// The object file of the first animal folder whose kind is the one asked.
std::string AnimalFileOfKind(int kind) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it("data/GameObject/Animal", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes the same folder win on each run when several
    // share a kind.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        const std::string file = "data/GameObject/Animal/" + n + "/" + n + ".ini";
        if (iniGetInt(file.c_str(), "main", "nTypeObject", 0) == kind) return file;
    }
    // Also the result when the animal folder cannot be read; OpenGame then goes on without an
    // animal.
    return {};
}

// The level, its day and the one game; input goes to the level.
class CMiniGameDriver : public UIWnd {
public:
    // Player, level and mode are written to the progress and the profile before CGame is
    // constructed, so the new level finds them in place.
    CMiniGameDriver() {
        SetName("CONTROLLER");
        InitGameProgress();
        profileSelectPlayer(kPlayer);
        profileGameIniWriteString("main", "cur_player", kPlayer);
        g_progress.SelectPlayer();
        profileSetInt("CUR", "LEVEL", s_run.level);
        profileSetInt(kPlayer, "ModeGame", 0);
        g_progress.mode = 0;
        g_progress.SetTipsEnabled(0);
        game = new CGame();
        AddChild(game);
    }
    ~CMiniGameDriver() override {
        // The level goes first (RemoveChild deletes it): its building may
        // still hold the animal.
        if (game) RemoveChild(game);
        game = nullptr;
        // The driver owns the animal it made; it is null if no game was opened or no file matched.
        delete animal;
        FreeGameProgress();
    }

    int Update(int dtMs) override {
        if (!game) return 1;
        // No minimum loading time: the last loading step runs at once.
        if (!game->levelRunning && game->loadStep == 9 && game->minTimeCountdown > 1) game->minTimeCountdown = 1;
        // Sampled before the update so that the change from loading to running is seen exactly on
        // the turn it happens, and the day is started once.
        const bool wasRunning = game->levelRunning != 0;
        game->Update(dtMs);
        if (!wasRunning && game->levelRunning) StartDayWithoutBanners();
        // StartDayWithoutBanners sets both values tested here, so the game opens on the same turn.
        // OpenGame calls Watch itself, hence the else; in phase 3 neither runs.
        if (phase == 1 && game->dayPhase == DAY_RUNS) OpenGame();
        else if (phase == 2) Watch();
        return 1;
    }
    int Draw() override {
        if (game) game->Draw();
        return 1;
    }
    int OnKeyDown(uint32_t key, intptr_t lParam) override { return game ? game->OnKeyDown(key, lParam) : 0; }
    int OnKeyUp(uint32_t key, intptr_t lParam) override { return game ? game->OnKeyUp(key, lParam) : 0; }
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override {
        return game ? game->OnMouseMove(buttons, lParam) : 0;
    }

private:
    CGame* game = nullptr;
    CAnimal* animal = nullptr;
    int phase = 0;  // 0 loading, 1 the day begins, 2 the game is open, 3 done
    // Keeps the result line to a single print while the closing takes further turns.
    bool reported = false;

    void StartDayWithoutBanners() {
        // StartDay comes first, so the fade, phase and clock set below replace whatever it left in
        // them.
        game->StartDay();
        game->fadeState = FADE_DONE;
        game->fadeValue = 1;
        game->dayPhase = DAY_RUNS;
        game->clock = 0;
        phase = 1;
    }

    CBuilding* BuildingOfKind(int kind) {
        // Takes the first match in list order; the class code is tested before the cast because
        // the list holds other objects too.
        for (CGameObject* o = game->objects; o; o = o->next)
            if (o->classCode == OBJ_CLASS_BUILDING && o->kind == kind) return static_cast<CBuilding*>(o);
        return nullptr;
    }

    void OpenGame() {
        // Set before Watch is called below, which may already move on to phase 3; set later, it
        // would undo that.
        phase = 2;
        const std::string file = AnimalFileOfKind(s_run.kind);
        if (!file.empty()) animal = new CAnimal(file.c_str(), nullptr, game, "minigame", 0, 0, 0);
        CBuilding* building = BuildingOfKind(s_run.type);
        if (building && !building->animal) {
            // The animal is put in the building before the notice goes out, as on a drop. A
            // building that already holds an animal is left alone and the other branch is taken.
            building->animal = animal;
            game->Notify((int)GameEvent::StartMiniGame, building, 0);
        } else {
            // No free building of the kind in this park: open it as one would.
            game->dimState = 5;
            game->dimAlpha = 5;
            if (game->miniGame) game->miniGame->Start(s_run.type, animal, game->episodeFolder);
        }
        Watch();
    }

    // Ends the run in two stages: the result is printed once the game is closing or gone, and the
    // quit waits until its type is MINIGAME_NONE. Without a game object it quits at once and
    // prints nothing.
    void Watch() {
        CMiniGame* m = game->miniGame;
        if (!m) return Done();
        if (!reported && (m->closing || m->type == MINIGAME_NONE)) {
            reported = true;
            std::printf("minigame %d result %d value %d\n", s_run.type, m->result, animal ? animal->miniGameValue : 0);
            // Standard output may be a pipe with a full buffer behind it; flushing delivers the
            // line before the program starts to quit.
            std::fflush(stdout);
        }
        if (reported && m->type == MINIGAME_NONE) Done();
    }

    void Done() {
        phase = 3;
        appRequestQuit();
    }
};

}  // namespace

bool appParseMiniGameRun(const char* text, sMiniGameRun* out) {
    if (!text || !out) return false;
    const std::string t = text;
    // For "44,12,3" a is 2 and b is 5, giving "44", "12" and "3". Without a first comma b takes
    // npos as well, so one test covers both.
    const size_t a = t.find(','), b = a == std::string::npos ? a : t.find(',', a + 1);
    if (b == std::string::npos || t.find(',', b + 1) != std::string::npos) return false;
    // Parsed into a local first, so *out stays untouched when a part is refused.
    sMiniGameRun r;
    if (!parseWhole(t.substr(0, a), 0, 999, &r.type) || !parseWhole(t.substr(a + 1, b - a - 1), 0, 999, &r.kind) ||
        !parseWhole(t.substr(b + 1), 1, kLastLevel, &r.level))
        return false;
    if (std::find(std::begin(kServiceKinds), std::end(kServiceKinds), r.type) == std::end(kServiceKinds)) return false;
    *out = r;
    return true;
}

void appSetMiniGameRun(const sMiniGameRun& run) { s_run = run; }

UIWnd* appCreateMiniGameController() { return new CMiniGameDriver(); }
