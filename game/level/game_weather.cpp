// CGame: the day's weather events (rain, sometimes with snow, or a
// tornado), their timetable, and the puddles that come with the rain and
// dry when it ends.  The rain and tornado effects are CRain and CTornado;
// what the animals do about the weather is theirs (they go home and come
// back out, each a little later than the one before).
#include "engine/gr/draw_scaled.h"
#include "engine/gr/sprite.h"
#include "engine/util/helpers.h"
#include "game/fx/rain.h"
#include "game/fx/tornado.h"
#include "game/level/game.h"
#include "game/level/level_balance.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/game_object.h"
#include "game/objects/trash_spec.h"

namespace {

constexpr int kRainMs = 90000;
constexpr int kRainFadeMs = 3000;
constexpr int kHammerTrashMs = 15000;
constexpr int kSnowTrashMs = 5000;

// Draws up to n distinct animals of the level in random order; a range
// larger than the level's animals takes each of them once.
template <typename Visit>
void DrawDistinctAnimals(CAnimal* const* animals, int count, int n, Visit visit) {
    CDynArray<CAnimal*> pool;
    for (int i = 0; i < count; ++i)
        if (animals[i]) pool.PushBack(animals[i]);
    for (int k = 0; k < n && pool.count > 0; ++k) {
        const int at = RandomRange(0, pool.count);
        CAnimal* a = pool[at];
        pool.RemoveAt(at);
        visit(a);
    }
}

CBuilding* BuildingNamed(CGameObject* objects, const char* name) {
    if (!objects || !name || !name[0]) return nullptr;
    CGameObject* o = objects->FindByName(name);
    return o && o->classCode == OBJ_CLASS_BUILDING ? static_cast<CBuilding*>(o) : nullptr;
}

}  // namespace

// ------------------------------------------------------------ the timetable

// The entries hold percentages of the day until the day runs; then each
// becomes its moment on the level clock.  One event at a time.
void CGame::UpdateWeatherTimetable() {
    if (!weatherStarted) {
        weatherStarted = 1;
        for (TimetableEntry& e : weatherTimetable) {
            e.start = (int32_t)clock;
            e.delay = (int32_t)((double)e.delay / 100.0 * (double)dayLength * 1000.0);
        }
        return;
    }
    if (weatherActive) return;
    for (int32_t i = 0; i < weatherTimetable.count; ++i) {
        const TimetableEntry e = weatherTimetable[i];
        if ((int64_t)e.start + e.delay > (int64_t)clock) continue;
        weatherTimetable.RemoveAt(i);
        WeatherStart();
        return;
    }
}

// ------------------------------------------------------------ start and end

void CGame::WeatherStart() {
    if ((tornado && tornado->active) || (rain && rain->active)) return;  // that entry is used up
    nextKind = 0;
    nextAnimal = -1;
    const sLevelBalance* b = balance;
    if (b && b->tornado) {
        if (tornado) tornado->Start();
        DrawDistinctAnimals(animals, animalCount, RandomRangeInclusive(b->tornadoDamage), [this](CAnimal* a) {
            // Without its house there is nowhere to put the damage: none is taken.
            CBuilding* house = BuildingNamed(objects, a->houseName);
            if (!house) return;
            TrashSpec trash;
            while (a->TakeFirstHammerTrash(&trash))
                if (!house->cleaning) house->PutTrash(trash, kHammerTrashMs);
        });
    } else {
        if (rain) {
            rain->Start(kRainMs, b ? b->rainIntensity : 0);
            rain->Begin();
        }
        if (b && b->snow) {
            DrawDistinctAnimals(animals, animalCount, RandomRangeInclusive(b->snowCount), [this](CAnimal* a) {
                CBuilding* cage = BuildingNamed(objects, a->cageName);
                if (!cage || cage->cleaning) return;
                TrashSpec trash;
                if (a->TakeRandomSpadeTrash(&trash)) cage->PutTrash(trash, kSnowTrashMs);
            });
        }
    }
    int32_t stagger = 0;  // each animal adds its own share
    if (objects) objects->Broadcast((int)ObjectMessage::WeatherStart, reinterpret_cast<intptr_t>(&stagger));
    weatherActive = 1;
    StartPuddles();
}

void CGame::WeatherEnd(int fade) {
    const bool tornadoLevel = balance && balance->tornado;
    if (!tornadoLevel) {
        if (fade == 1 && rain) rain->FadeOut(kRainFadeMs);
        DryPuddles();
    } else if (tornado) {
        tornado->Stop();
    }
    int32_t stagger = 0;
    if (objects) objects->Broadcast((int)ObjectMessage::WeatherEnd, reinterpret_cast<intptr_t>(&stagger));
    weatherActive = 0;
}

// Every animal sitting in its house ends the event early (a level with no
// animal too).
void CGame::UpdateWeatherEnd() {
    if (!weatherActive) return;
    for (int i = 0; i < animalCount; ++i)
        if (animals[i] && !animals[i]->IsAtHome()) return;
    WeatherEnd(1);
}

// The rain reports twice: when its fade-out begins by itself and when it
// stops.  Only a running event ends; a second end would start the dried
// puddles drying again from full and send the animals out once more.
void CGame::RainEnded() {
    if (!weatherActive) return;
    DryPuddles();
    WeatherEnd(0);
}

// ------------------------------------------------------------ puddles

void CGame::StartPuddles() {
    const sLevelBalance* b = balance;
    if (!b) return;
    puddles.Resize(0);
    for (int32_t i = 0; i < b->puddles.count; ++i) {
        Puddle p = {};
        p.x = b->puddles[i].x;
        p.y = b->puddles[i].y;
        p.duration = RandomRangeInclusive(b->puddleTime);
        p.start = (int32_t)clock;
        p.done = 0;
        const int32_t sprites = b->puddleSprites.count;
        // The draw happens even with no picture to pick, as it always has.
        const int pick = RandomRange(0, sprites);
        p.sprite = sprites > 0 && pick >= 0 && pick < sprites ? b->puddleSprites[pick] : nullptr;
        p.width = p.sprite ? p.sprite->width : 0;
        p.height = p.sprite ? p.sprite->height : 0;
        puddles.PushBack(p);
    }
    puddleState = PUDDLES_APPEARING;
}

void CGame::DryPuddles() {
    const sRange range = balance ? balance->puddleTime : sRange{0, 0};
    for (Puddle& p : puddles) {
        p.duration = RandomRangeInclusive(range);
        p.start = (int32_t)clock;
        p.done = 0;
    }
    puddleState = PUDDLES_DRYING;
}

void CGame::ClearPuddles() {
    puddles.Resize(0);
    puddleState = PUDDLES_NONE;
}

// Appearing puddles grow and fade in; drying ones shrink from the alpha
// they reached.  The state moves on inside the drawing.
void CGame::DrawPuddles() {
    if (puddleState != PUDDLES_APPEARING && puddleState != PUDDLES_DRYING) return;
    const int64_t now = (int64_t)clock;
    bool allDone = true;
    for (Puddle& p : puddles) {
        float f = 1.0f;
        if (!p.done) {
            if (now < (int64_t)p.start + p.duration) {
                f = p.duration > 0 ? (float)(now - p.start) / (float)p.duration : 1.0f;
                if (f < 0.0f) f = 0.0f;
                if (f > 1.0f) f = 1.0f;
            } else {
                p.done = 1;
            }
        }
        if (!p.done) allDone = false;
        int alpha;
        float scale;
        if (puddleState == PUDDLES_APPEARING) {
            p.alpha = (int32_t)(f * 255.0f);
            alpha = p.alpha;
            scale = f;
        } else {
            alpha = p.alpha - (int32_t)((float)p.alpha * f);
            scale = 1.0f - f;
        }
        if (!p.sprite) continue;  // a level without puddle pictures shows none
        sColor white(0xFFFFFFFFu);
        white.a = (uint8_t)(alpha > 255 ? 255 : (alpha < 0 ? 0 : alpha));
        DrawSpriteScaledMat(MAT_TINTED, p.x, p.y, p.sprite, scale, white, (int)clock, 0, 0, 0, 0);
    }
    if (puddleState == PUDDLES_DRYING && allDone) puddleState = PUDDLES_NONE;
}
