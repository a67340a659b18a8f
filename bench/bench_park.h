// Episode 3's busiest park for the benchmarks: level 39 with every adult
// of its map bought, each in its cage with a running request and a burst
// of smiles, both keepers walking across the park, the day running.
#pragma once

#include <cstdio>
#include <cstring>

#include "engine/app/app.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/hero.h"
#include "game/objects/path_graph.h"
#include "platform/platform.h"

namespace benchpark {

// Every animal in its cage asking, with a fresh burst of smiles; both
// keepers on their way across the park.
inline void LivenPark(CGame* g) {
    for (int i = 0; i < g->animalCount; ++i) {
        CAnimal* a = g->animals[i];
        CGameObject* o = g->objects->FindByName(a->cageName);
        if (!o || o->classCode != OBJ_CLASS_BUILDING) continue;
        CBuilding* cage = static_cast<CBuilding*>(o);
        if (cage->animal != a) {
            for (CGameObject* b = g->objects; b; b = b->next)
                if (b->classCode == OBJ_CLASS_BUILDING && static_cast<CBuilding*>(b)->animal == a)
                    static_cast<CBuilding*>(b)->ReleaseAnimal();
            cage->MoveAnimalTo(cage, a);
        }
        if (a->currentRequest == 0) {
            a->PushRequest((int)ObjectKind::Hungry);
            a->StartNextRequest();
        }
        if (!a->smiles.AnyAlive()) a->EmitBurst(ANIMAL_BURST_SERVED);
    }
    for (int k = 0; k < 2; ++k) {
        CHero* h = g->heroes[k];
        if (!h || h->IsBusy() || !g->graph || g->graph->nodeCount < 2) continue;
        g->route.Resize(0);
        g->graph->FindPath(g->route, h->node, h->node == 0 ? g->graph->nodeCount - 1 : 0);
        h->WalkRoute(g->route, h->speed);
    }
}

// The park loaded by the ten steps without the minimum wait, a child of
// controller; the caller checks dayPhase and animalCount.
inline CGame* LoadBusiestPark(UIWnd* controller) {
    profileSetInt("CUR", "LEVEL", 39);
    CGame* g = new CGame();
    controller->AddChild(g);
    g->lastStep = FRAME_STEP_MS;
    g->loadStep = 0;
    g->LoadLevelStep();
    for (int n = 0; n < 100; ++n) {
        char section[16];
        std::snprintf(section, sizeof(section), "Animal%02d", n);
        const char* type = iniGetString(g->mapPath, section, "type", "");
        if (!type[0]) break;
        if (std::strstr(type, "_baby")) continue;  // a baby shares its adult's cage
        PurchaseRecord r;
        strCopyN(r.name, section, sizeof(r.name));
        r.add_draw = 6;
        g_progress.AddPurchase(r);
    }
    for (int step = 1; step < GAME_LOAD_STEPS; ++step) {
        g->loadStep = step;
        if (step == 9) platHeadlessAdvance(GAME_MIN_LOADING_MS);
        g->LoadLevelStep();
    }
    g->levelRunning = 1;
    if (g->loadingScreen) {
        controller->RemoveChild(g->loadingScreen);
        g->loadingScreen = nullptr;
    }
    g->StartDay();
    for (int i = 0; i < 400 && g->dayPhase != DAY_RUNS; ++i) g->Update(FRAME_STEP_MS);
    LivenPark(g);
    for (int i = 0; i < 10; ++i) g->Update(FRAME_STEP_MS);
    return g;
}

}  // namespace benchpark
