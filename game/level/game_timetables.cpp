// CGame: the timed events of the running day.  Level loading fills the
// weather, crow and bonus timetables; the day's first step starts them and
// every later step fires at most one entry of each: a weather event, a
// crow flight across the park or a raid on a caged animal, a bonus
// pick-up.  The crow's landing and leaving come back here as events.
#include "engine/util/helpers.h"
#include "game/level/game.h"
#include "game/level/level_balance.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"
#include "game/objects/game_object.h"

namespace {

constexpr int kCrowSpeed = 3;
constexpr int kCrowLeftX = -50;
constexpr int kCrowRightX = 850;

void StartEntries(CDynArray<TimetableEntry>& entries, int32_t now) {
    for (TimetableEntry& e : entries) e.start = now;
}

// The index of the first entry due at now, or -1.
int FirstDue(const CDynArray<TimetableEntry>& entries, int32_t now) {
    for (int32_t i = 0; i < entries.count; ++i)
        if ((int64_t)entries[i].start + entries[i].delay <= (int64_t)now) return i;
    return -1;
}

}  // namespace

// Step 26's timetables, in their order.
void CGame::UpdateTimetables() {
    UpdateWeatherTimetable();
    UpdateCrowTimetable();
    UpdateBonusTimetable();
}

// ------------------------------------------------------------ the crow

void CGame::UpdateCrowTimetable() {
    sLevelBalance* b = balance;
    if (!b) return;
    const int32_t now = (int32_t)clock;
    if (!crowStarted) {
        crowStarted = 1;
        StartEntries(b->crowFlights, now);
        StartEntries(b->crowRaids, now);
        return;
    }
    if (!crow) return;
    // A flight across the park, from a random side.
    const int flight = FirstDue(b->crowFlights, now);
    if (flight >= 0 && crow->IsIdle()) {
        const int r = RandomRange(0, 50);
        const int y1 = RandomRangeInclusive(b->flightHeight);
        const int y2 = RandomRangeInclusive(b->flightHeight);
        const bool fromRight = r < 26;
        crow->x = fromRight ? kCrowRightX : kCrowLeftX;
        crow->y = y1;
        crow->MoveTo(fromRight ? kCrowLeftX : kCrowRightX, y2, kCrowSpeed);
        crow->PickStops();
        crow->Activate();
        crow->attackStarted = 0;
        b->crowFlights.RemoveAt(flight);
    }
    // A raid waits for an animal in its cage.
    const int raid = FirstDue(b->crowRaids, now);
    if (raid < 0 || !crow->IsIdle()) return;
    CAnimal* candidates[GAME_MAX_ANIMALS + 1];
    CBuilding* houses[GAME_MAX_ANIMALS + 1];
    int n = 0;
    for (int i = 0; i < animalCount && n < GAME_MAX_ANIMALS; ++i) {
        CAnimal* a = animals[i];
        if (!a || !a->IsInCage() || a == crow->target) continue;
        // The crow lands at the house; an animal without one is left alone.
        CGameObject* house = objects ? objects->FindByName(a->houseName) : nullptr;
        if (!house || house->classCode != OBJ_CLASS_BUILDING) continue;
        candidates[n] = a;
        houses[n] = static_cast<CBuilding*>(house);
        ++n;
    }
    if (n == 0) return;
    const int pick = RandomRange(0, n);
    const int at = pick >= 0 && pick < n ? pick : 0;
    crow->Attack(houses[at], candidates[at], b->raidHeight.min, b->raidHeight.max);
    b->crowRaids.RemoveAt(raid);
}

// A crow that landed after crossing the park rests; one that landed for a
// raid brings its tip.
void CGame::OnCrowLanded() {
    if (!crow) return;
    if (!crow->attackStarted)
        crow->Deactivate();
    else
        ShowHint(6, crow);
}

// Kicked away: the animal calms down and the crow leaves by the nearer side.
void CGame::OnCrowLeaves() {
    if (!crow) return;
    if (crow->target) crow->target->CrowLeft();
    const int tx = crow->x >= 400 ? kCrowLeftX : kCrowRightX;
    const int ty = balance ? RandomRangeInclusive(balance->raidHeight) : crow->y;
    crow->MoveTo(tx, ty, kCrowSpeed);
    crow->attackStarted = 0;
}

// ------------------------------------------------------------ bonuses

void CGame::UpdateBonusTimetable() {
    sLevelBalance* b = balance;
    if (!b) return;
    const int32_t now = (int32_t)clock;
    if (!bonusStarted) {
        bonusStarted = 1;
        StartEntries(b->bonusTimetable, now);
        return;
    }
    const int due = FirstDue(b->bonusTimetable, now);
    if (due < 0) return;
    b->bonusTimetable.RemoveAt(due);
    PlaceBonus(RandomRange(0, 4));
}
