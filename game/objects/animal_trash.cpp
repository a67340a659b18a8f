// CAnimal: the trash definitions of the animal file, taking and freeing
// them, and the soiling of the cage and the house while a request waits.
#include <cstdio>

#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "game/game_progress.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"

namespace {

// A service definition applies when its purchase is owned, or with the "!"
// mark when it is not; an empty name counts as owned.
bool applies(const TrashSpec& t) { return (g_progress.IsPurchased(t.itemName) != 0) != (t.notOwned != 0); }

// Up to n draws; the first drawn free definition is taken.
int takeRandomFree(CDynArray<TrashSpec>& list, TrashSpec* out) {
    // A draw can hit the same entry twice, so 0 does not prove that the list is used up: with two
    // entries and one in use, both draws may land on the used one.
    for (int i = 0; i < list.count; ++i) {
        TrashSpec& t = list[RandomRange(0, list.count)];
        if (t.inUse) continue;
        t.inUse = 1;
        // A null out still leaves the definition marked as taken.
        if (out) out->Assign(t);
        return 1;
    }
    return 0;
}

void resetList(CDynArray<TrashSpec>& list) {
    for (TrashSpec& t : list) t.inUse = 0;
}

bool anyLying(const CDynArray<TrashSpec>& list) {
    for (const TrashSpec& t : list)
        if (t.inUse && t.sprite) return true;
    return false;
}

}  // namespace

void CAnimal::LoadTrash(const char* ini) {
    struct List {
        const char* prefix;
        int cellKind;
        CDynArray<TrashSpec>* list;
    } lists[] = {
        {"trastService", TRASH_SERVICE, &serviceTrash},
        {"trastClean", TRASH_CLEAN, &cleanTrash},
        {"trastHammer", TRASH_HAMMER, &hammerTrash},
        {"trastSpade", TRASH_SPADE, &spadeTrash},
    };
    for (const List& l : lists) {
        // Numbers run from 00 to 99, as in trastService00, and reading stops at the first missing
        // or empty key, so a gap hides all later numbers. Entries are appended, so loading twice
        // would double the lists.
        for (int n = 0; n < 100; ++n) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%02d", l.prefix, n);
            const char* value = iniGetString(ini, "trash", key, "");
            if (!value[0]) break;
            l.list->PushBack(TrashSpec(l.cellKind, value));
        }
    }
}

// The pick is not marked as in use, unlike in the other three lists, so the same service piece can
// come up again; what limits the choice is applies().
int CAnimal::TakeServiceTrash(TrashSpec* out) {
    for (int i = 0; i < serviceTrash.count; ++i) {
        const TrashSpec& t = serviceTrash[RandomRange(0, serviceTrash.count)];
        if (!applies(t)) continue;
        if (out) out->Assign(t);
        return 1;
    }
    return 0;
}

int CAnimal::TakeRandomCleanTrash(TrashSpec* out) { return takeRandomFree(cleanTrash, out); }
int CAnimal::TakeRandomSpadeTrash(TrashSpec* out) { return takeRandomFree(spadeTrash, out); }

// Takes definitions in list order, so the pieces appear in the order of their ini numbers; 0 means
// that all are taken.
int CAnimal::TakeFirstHammerTrash(TrashSpec* out) {
    for (TrashSpec& t : hammerTrash) {
        if (t.inUse) continue;
        t.inUse = 1;
        if (out) out->Assign(t);
        return 1;
    }
    return 0;
}

void CAnimal::ResetServiceTrash() { resetList(serviceTrash); }
void CAnimal::ResetCleanTrash() { resetList(cleanTrash); }
void CAnimal::ResetSpadeTrash() { resetList(spadeTrash); }
void CAnimal::ResetHammerTrash() { resetList(hammerTrash); }

// Frees the whole list behind the request, not a single piece; a request without a trash kind
// changes nothing.
void CAnimal::FreeTrashOf(int requestKind) {
    switch (TrashCellKindFor(requestKind)) {
        case TRASH_SERVICE: ResetServiceTrash(); break;
        case TRASH_CLEAN: ResetCleanTrash(); break;
        case TRASH_HAMMER: ResetHammerTrash(); break;
        case TRASH_SPADE: ResetSpadeTrash(); break;
        default: break;
    }
}

// The spade is asked for before the hammer when both lists have pieces lying.
int CAnimal::TrashToolRequest() const {
    if (anyLying(spadeTrash)) return (int)ObjectKind::Spade;
    if (anyLying(hammerTrash)) return (int)ObjectKind::Hammer;
    return 0;
}

void CAnimal::UpdateTrash() {
    const int request = currentRequest;
    const int cellKind = TrashCellKindFor(request);
    if (cellKind != TRASH_SERVICE && cellKind != TRASH_CLEAN && cellKind != TRASH_HAMMER) return;
    // A piece for every hundredth of the wait; the first as the wait begins.
    if (!((impatience - impatienceAtTrash > 0.01f && !keeperWorking) || impatience == 0.0f)) return;
    // Stored before the place is checked, so a missing or busy building uses up the step: after
    // 0.20 the next try comes once impatience passes about 0.21.
    impatienceAtTrash = impatience;
    // Hammer trash lands at the animal's house, wherever the animal is; the other kinds land where
    // it stays.
    CBuilding* place = cellKind == TRASH_HAMMER ? FindBuilding(houseName) : currentBuilding;
    if (!place || place->cleaning) return;
    TrashSpec trash;
    int taken = 0;
    switch (cellKind) {
        case TRASH_SERVICE: taken = TakeServiceTrash(&trash); break;
        case TRASH_CLEAN: taken = TakeRandomCleanTrash(&trash); break;
        default: taken = TakeFirstHammerTrash(&trash); break;
    }
    if (taken) place->PutTrash(trash, 1000);
}
