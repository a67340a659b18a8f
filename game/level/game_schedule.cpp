// CGame: request pacing.  Once per step of the running day the controller
// decides when the next animal asks and which one; the animal picks the
// kind.  The pause between two requests comes from the level's tables by
// the requests' sub-types, scaled by how many animals already wait.
#include "game/level/game.h"
#include "game/level/level_balance.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"

namespace {

constexpr int32_t kFirstWait = 1500;

bool AsksToday(CAnimal* a) { return a && a->requestsLeft > 0 && a->IsInCage(); }

int ClampIndex(int i) { return i < 0 ? 0 : (i > BALANCE_SUBTYPES - 1 ? BALANCE_SUBTYPES - 1 : i); }

}  // namespace

int CGame::CountAnimalsWithRequest() {
    int n = 0;
    for (int i = 0; i < animalCount; ++i)
        if (animals[i] && animals[i]->GetRequestKind(0, 0) != 0) ++n;
    return n;
}

int CGame::PickNextRequestAnimal() {
    const int n = animalCount;
    int eligible = 0;
    for (int i = 0; i < n; ++i)
        if (AsksToday(animals[i]) && animals[i]->IsReadyForRequest(0)) ++eligible;
    if (n <= 0) return -1;
    for (int tries = 0; tries < n; ++tries) {
        const int i = RandomRange(0, n);
        if (i < 0 || i >= n) continue;
        CAnimal* a = animals[i];
        if ((i != nextAnimal || eligible == 1) && a && a->IsReadyForRequest(0) && AsksToday(a)) return i;
    }
    return -1;
}

void CGame::ScheduleRequests() {
    if (resultShown) return;
    const int32_t now = (int32_t)clock;
    const bool waitOver = (int64_t)now >= (int64_t)requestWaitStart + requestWaitLength;
    if (nextAnimal >= animalCount) nextAnimal = -1;  // the array only ever loses its tail at a reload
    if (nextKind != 0 && !waitOver) return;
    if (nextKind == 0) {
        if (nextAnimal == -1) {
            // The day's first booking: its request starts 1500 ms later.
            nextAnimal = PickNextRequestAnimal();
            if (nextAnimal == -1) return;
            nextKind = animals[nextAnimal]->ChooseNextRequest();
            if (nextKind == 0) return;
            SetAnimalInService(animals[nextAnimal], 1);
            currentWait = kFirstWait;
            requestWaitStart = now;
            requestWaitLength = kFirstWait;
            return;
        }
    } else if (nextAnimal == -1) {
        nextAnimal = PickNextRequestAnimal();
        if (nextAnimal == -1) {
            // Nobody is ready: try again after a short wait.
            currentWait = kFirstWait;
            requestWaitStart = now;
            requestWaitLength = kFirstWait;
            return;
        }
        nextKind = animals[nextAnimal]->ChooseNextRequest();
        if (nextKind == 0) return;
    }
    if (nextKind == 0) {
        nextKind = animals[nextAnimal]->ChooseNextRequest();
        if (nextKind == 0) {
            nextAnimal = -1;  // given up; another one is picked next step
            return;
        }
    }
    // The booked request starts; the next one is booked at once.
    startedAnimal = nextAnimal;
    startedKind = nextKind;
    nextAnimal = PickNextRequestAnimal();
    if (nextAnimal != -1) {
        const int kind = animals[nextAnimal]->ChooseNextRequest();
        if (kind == 0) {
            nextAnimal = startedAnimal;  // asked again next step
            return;
        }
        nextKind = kind;
    } else {
        nextKind = -1;
    }
    CAnimal* started = animals[startedAnimal];
    started->PushRequest(startedKind);
    started->StartNextRequest();

    const sLevelBalance* b = balance;
    const int a = ClampIndex(requestTable ? requestTable->GetSubTypeByType(startedKind) - 1 : 0);
    const int c = ClampIndex(nextKind == -1 || !requestTable ? 0 : requestTable->GetSubTypeByType(nextKind) - 1);
    const sRange& range = startedKind == nextKind ? b->waitIdentical[a][c] : b->waitNoIdentical[a][c];
    const int32_t base = RandomRangeInclusive(range);
    int m = CountAnimalsWithRequest();
    m = m < 0 ? 0 : (m > BALANCE_REQUEST_FACTORS - 1 ? BALANCE_REQUEST_FACTORS - 1 : m);
    currentWait = (int32_t)((float)base * b->requestFactor[m]);
    requestWaitStart = now;
    requestWaitLength = currentWait;
}
