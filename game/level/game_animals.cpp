// CGame: the animals of the level.  The map's animals that the player owns
// (load step 5), the adult a baby grows into (step 6), each animal's share
// of the level balance (step 7); in the day the baby's growing up, the
// praise chain, the arrow and the published request counts.
#include <cstdio>
#include <cstring>

#include "engine/app/log.h"
#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/hud/btn_menu.h"
#include "game/hud/interface_panel.h"
#include "game/level/game.h"
#include "game/level/level_balance.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"

namespace {

// Where a mini-game status of an adult is drawn, by the building kind that
// brings that mini-game into the park.
struct MiniGameOffset {
    // Building kind that MakeAnimal looks up with FindByKind; a row has an effect only when such a
    // building is found.
    int kind;
    const char* key;
    int status;
};
// Rows are independent, since each kind has its own key and its own status, so their order doesn't
// matter. The seven kinds are also the ones MiniGameTime lists, so a new mini-game kind concerns
// both places.
constexpr MiniGameOffset kMiniGameOffsets[] = {
    {57, "offset_puzzle", 15}, {58, "offset_music", 16},     {1, "offset_shower", 3},    {4, "offset_hospital", 4},
    {44, "offset_house_run", 11}, {50, "offset_dryer", 13}, {51, "offset_CutNail", 14},
};

// The service times each upgrade line lengthens.
bool MiniGameTime(int kind) {
    return kind == 4 || kind == 1 || kind == 44 || kind == 50 || kind == 51 || kind == 58 || kind == 57;
}
// Shares no kind with MiniGameTime, so a request is lengthened by one upgrade line at most.
bool StuffTime(int kind) { return kind == 16 || kind == 19 || kind == 18 || kind == 39 || kind == 40; }

// The adult species of a baby kind; "" for a kind that is no baby.
const char* AdultSpecies(int babyKind) {
    // The returned word does double duty: AnimalFile builds the ini path from it, and
    // OnBabyGrownUp compares it with the "type" values of the map. It must match both spellings
    // exactly.
    switch (babyKind) {
        case 28: return "lion";
        case 29: return "hippopotamus";
        case 30: return "panda";
        case 31: return "pinguin";
        case 32: return "zebra";
        case 34: return "elephant";
        case 35: return "monkey";
        case 37: return "skunk";
        case 48: return "seal";
        case 55: return "peacock";
        case 59: return "ostrich";
        default: return "";
    }
}

// The voice a baby gives when it grows up.
const char* GrowUpVoice(int babyKind) {
    switch (babyKind) {
        case 28: return "atd_lion";
        case 32: return "atd_zebra";
        case 34: return "atd_elephant";
        case 35: return "atd_monkey";
        case 37: return "atd_skunk";
        // Null means no voice of its own; OnBabyGrownUp then plays just the common metamorphosis
        // sound.
        default: return nullptr;
    }
}

CBuilding* BuildingNamed(CGameObject* list, const char* name) {
    // An empty list or name gives null without a search. The class check on the next line must
    // come before the cast, because the name may belong to an object that is no building.
    CGameObject* o = list && name && name[0] ? list->FindByName(name) : nullptr;
    return o && o->classCode == OBJ_CLASS_BUILDING ? static_cast<CBuilding*>(o) : nullptr;
}

void AnimalFile(char* out, size_t size, const char* species) {
    // The species names both the folder and the file: "lion" gives
    // data/GameObject/Animal/lion/lion.ini.
    std::snprintf(out, size, "data/GameObject/Animal/%s/%s.ini", species, species);
}

void ReadPairInto(const char* file, const char* section, const char* key, int32_t* a, int32_t* b) {
    // Seeded with the current values, so a number that objReadInts does not write leaves its half
    // of the pair as it was.
    int32_t v[2] = {*a, *b};
    objReadInts(iniGetString(file, section, key, ""), v, 2);
    *a = v[0];
    *b = v[1];
}

void BoostRange(sRange& r, int32_t percent) {
    r.min = BalanceBoostTime(r.min, percent);
    r.max = BalanceBoostTime(r.max, percent);
}

}  // namespace

// ------------------------------------------------------------ step 5

void CGame::LoadAnimals() {
    // Sections run from Animal00 to Animal99 and the first one without a type ends the search, so
    // a gap in the numbering hides the sections after it.
    for (int n = 0; n < 100; ++n) {
        char section[16];
        std::snprintf(section, sizeof(section), "Animal%02d", n);
        char type[GAME_PATH_SIZE];
        strCopyN(type, iniGetString(mapPath, section, "type", ""), sizeof(type));
        if (!type[0]) break;
        // One animal per purchase of the section: none bought, none made.
        for (int32_t i = 0; i < g_progress.purchases.count; ++i) {
            // The match ignores letter case, and only records with add_draw 6 count. A section
            // that appears in two such records calls MakeAnimal twice.
            const PurchaseRecord& p = g_progress.purchases[i];
            if (p.add_draw == 6 && strICmp(p.name, section) == 0) MakeAnimal(section, type);
        }
    }
}

// Builds one animal from its map section, houses it, and puts it at the end of the animals array
// and at the head of the object list. The buildings must already be in the list, because both the
// house and the cage are looked up there by name.
void CGame::MakeAnimal(const char* section, const char* type) {
    const char* m = mapPath;
    // With 19 animals the indices 0 to 18 are taken, and index 19 stays free for the closing null.
    if (animalCount >= GAME_MAX_ANIMALS) {
        logPrintf("%s [%s]: the park holds %d animals at most; this one is left out\n", m, section, GAME_MAX_ANIMALS);
        return;
    }
    char inside[GAME_PATH_SIZE], street[GAME_PATH_SIZE];
    strCopyN(inside, iniGetString(m, section, "inside", ""), sizeof(inside));
    strCopyN(street, iniGetString(m, section, "street", ""), sizeof(street));
    CBuilding* house = BuildingNamed(objects, inside);
    CBuilding* cage = BuildingNamed(objects, street);
    // Checked before the animal is created, so leaving it out needs no cleanup. The message names
    // the building that is missing; when both are, it names the house.
    if (!house || !cage) {
        logPrintf("%s [%s]: no building \"%s\" for its %s; the animal is left out\n", m, section,
                  house ? street : inside, house ? "cage" : "house");
        return;
    }
    char file[GAME_PATH_SIZE];
    AnimalFile(file, sizeof(file), type);
    CAnimal* a = new CAnimal(file, objects, this, section, 0, 0, iniGetInt(m, section, "status", 0));
    a->requestTable = requestTable;
    a->scoreFont = cashNumber ? cashNumber->font : nullptr;
    a->praiseFont = levelFont;
    a->requestsLeft = iniGetInt(m, section, "AmendmentNumberRequest", 0);
    // The balance has to be loaded before ApplyAnimalUpgrades, which multiplies the loaded times
    // in place.
    a->LoadBalance(animalsBalancePath, episode);
    ApplyAnimalUpgrades(a);
    const char* trash = iniGetString(m, section, "trastClean", "");
    if (trash[0]) a->cleanTrash.PushBack(TrashSpec(TRASH_CLEAN, trash));
    if (!a->IsBaby())
        for (const MiniGameOffset& g : kMiniGameOffsets) {
            // The offset is read only if the park holds a building of this kind, and only for a
            // status the animal has.
            CGameObject* b = a->FindByKind(g.kind);
            if (!b || b->classCode != OBJ_CLASS_BUILDING) continue;
            if (ObjectStatus* s = a->StatusPtr(g.status)) ReadPairInto(m, section, g.key, &s->offset_x, &s->offset_y);
        }
    if (panel) panel->ShowButton(a->name_food);
    house->MoveAnimalTo(house, a);
    a->houseInVariant = house->VariantHouseIn;
    a->houseOutVariant = house->VariantHouseOut;
    // The house holding this animal is the sign that the move worked. Otherwise the names, the
    // pairing and the cage settings are skipped, yet the animal still joins the array and the
    // list.
    if (house->animal == a) {
        a->SetPlaceNames(inside, street);
        strCopyN(house->pairedCage, street, sizeof(house->pairedCage));
        cage->SetStatus(iniGetInt(m, section, "street_status", 0));
        const int xa = iniGetInt(m, section, "x_animal", 0), ya = iniGetInt(m, section, "y_animal", 0);
        // Two zeros mean the map gives no position and the cage keeps its own. One non-zero number
        // is enough to take both: 0 and 40 set x to 0 and y to 40.
        if (xa != 0 || ya != 0) {
            cage->x_animal = xa;
            cage->y_animal = ya;
        }
        const int xg = iniGetInt(m, section, "x_active", 0), yg = iniGetInt(m, section, "y_active", 0);
        if (xg != 0 || yg != 0) {
            cage->x_active = xg;
            cage->y_active = yg;
        }
        cage->Activate();
        house->Activate();
    }
    if (requestTable) requestTable->EnableByName(a->name_food);
    // The level balance is read without a null check, so it must exist before this step.
    a->basePay = balance->score;
    a->quickBonus = balance->quickBonus;
    a->weatherFactor = balance->rainFactor;
    // Episode 1 starts at a quarter, episode 2 at a half, and any other value at three quarters.
    a->vipGaugeStart = episode == 1 ? 0.25f : (episode == 2 ? 0.5f : 0.75f);
    animals[animalCount++] = a;
    animals[animalCount] = nullptr;
    // The new animal becomes the list head. RequestsOfTheDay depends on this: it walks from the
    // head and stops at the first object that is no animal.
    objects = a;
}

// The mini-game, charisma and stuff upgrades lengthen the animal's times.
void CGame::ApplyAnimalUpgrades(CAnimal* a) {
    for (RequestBalance& r : a->balance) {
        int32_t percent = 0;
        if (MiniGameTime(r.kind))
            percent = upgrades[UPGRADE_MINIGAME];
        else if (StuffTime(r.kind))
            percent = upgrades[UPGRADE_STUFF];
        else
            continue;
        r.actionMin = BalanceBoostTime(r.actionMin, percent);
        r.actionMax = BalanceBoostTime(r.actionMax, percent);
    }
    // The request time is lengthened for every animal passed in, whatever kinds its balance holds.
    BoostRange(a->time_request, upgrades[UPGRADE_HARISMA]);
}

// ------------------------------------------------------------ step 6

void CGame::LoadGrownUpForm() {
    // Takes the first baby from the list head. Only one adult is prepared, so a second baby in the
    // list gets none.
    CAnimal* baby = nullptr;
    for (CGameObject* o = objects; o && !baby; o = o->next)
        if (o->classCode == OBJ_CLASS_ANIMAL && static_cast<CAnimal*>(o)->IsBaby()) baby = static_cast<CAnimal*>(o);
    if (!baby) return;
    // The food's button becomes the bottle, or a bottle joins it while an
    // adult still eats that food.
    char food[ANIMAL_FOOD_NAME_SIZE];
    // The record below points at this local copy, so it keeps the old food name even if a receiver
    // of the broadcast changes the baby's. It is valid only during these calls.
    strCopyN(food, baby->name_food, sizeof(food));
    int32_t addNew = 0;
    // Stays 0 when the baby alone eats this food, so the bottle replaces the button; one adult
    // with the same food makes it 1, and the bottle is added beside it.
    for (int i = 0; i < animalCount; ++i)
        if (animals[i] && !animals[i]->IsBaby() && std::strcmp(animals[i]->name_food, food) == 0) addNew = 1;
    const MenuItemRecord record{food, "bottle", addNew};
    baby->Broadcast((int)ObjectMessage::SetMenuItem, reinterpret_cast<intptr_t>(&record));
    if (panel) panel->SetButton(record);
    if (requestTable) {
        // Done before the species check, so a baby without an adult form still gets its bottle and
        // diapers requests.
        requestTable->EnableByName("bottle");
        requestTable->EnableByName("diapers");
    }
    const char* species = AdultSpecies(baby->kind);
    if (!species[0]) {
        logPrintf("%s: animal %s (kind %d) has no adult form; it stays a baby\n", mapPath, baby->name, baby->kind);
        return;
    }
    DeletePendingAdult();
    strCopyN(pendingAdultType, species, sizeof(pendingAdultType));
    char file[GAME_PATH_SIZE];
    AnimalFile(file, sizeof(file), species);
    // Made with a null list, so it stays outside the park until OnBabyGrownUp links it. It carries
    // the baby's name, not that of its own map section.
    pendingAdult = new CAnimal(file, nullptr, this, baby->name, 0, 0, 1);
}

void CGame::DeletePendingAdult() {
    delete pendingAdult;  // linked to nothing: it goes alone
    pendingAdult = nullptr;
}

// ------------------------------------------------------------ step 7

int32_t CGame::RequestsOfTheDay() {
    const sLevelBalance* b = balance;
    // A working copy: PickGoStreetSlot zeroes the slots it hands out, and the balance itself must
    // stay unchanged.
    int32_t slots[BALANCE_GO_STREET_SLOTS];
    std::memcpy(slots, b->goStreet, sizeof(slots));
    // Only the first slots, one per animal, are drawn from.
    const int drawable = animalCount < BALANCE_GO_STREET_SLOTS ? animalCount : BALANCE_GO_STREET_SLOTS;
    int32_t total = 0;
    for (CGameObject* o = objects; o && o->classCode == OBJ_CLASS_ANIMAL; o = o->next) {
        CAnimal* a = static_cast<CAnimal*>(o);
        a->lossPenalty = b->lossPenalty;
        a->overduePenalty = b->overduePenalty;
        // The count is settled before it is added to the total and before PickPausePositions draws
        // from it; in another order both would use the old number.
        a->requestsLeft = BalanceRequestsLeft(a->requestsLeft, b->extraRequests);
        a->crowPenalty = b->crowPenalty;
        total += a->requestsLeft;
        PickPausePositions(a);
        PickGoStreetSlot(a, slots, drawable);
    }
    return total;
}

// A monkey or an elephant pauses at a few of its requests, never at two
// neighbouring ones if it can help it.
void CGame::PickPausePositions(CAnimal* a) {
    const sLevelBalance* b = balance;
    const sRange* range = nullptr;
    if (a->kind == (int)ObjectKind::Monkey && b->monkeyPausesSet) range = &b->monkeyPauses;
    if (a->kind == (int)ObjectKind::Elephant && b->elephantPausesSet) range = &b->elephantPauses;
    if (!range) return;
    // The number of pauses is itself drawn from the range, both ends included. Kinds other than
    // the two above, or a balance without their range, have returned already.
    const int c = RandomRangeInclusive(*range);
    for (int k = 0; k < c; ++k) {
        int r = RandomRange(1, a->requestsLeft);
        // Up to 100 candidates are tested; after that the last draw is taken even if it is a
        // neighbour or a duplicate, so few requests cannot hang the loop. With 3 already chosen,
        // 2, 3 and 4 are refused and 5 passes.
        for (int draws = 1; draws < 101; ++draws) {
            bool close = false;
            for (int32_t p : a->pausePositions) close |= r == p || r == p + 1 || r == p - 1;
            if (!close) break;
            r = RandomRange(1, a->requestsLeft);
        }
        a->pausePositions.PushBack(r);
    }
}

// Each animal takes a different non-zero slot; once those run out the
// rest leave their house at once.
void CGame::PickGoStreetSlot(CAnimal* a, int32_t* slots, int drawable) {
    bool anyLeft = false;
    // This test also guarantees that the draw below ends, since that loop repeats until it hits a
    // non-zero slot. With 3 animals and slots 5, 0, 8, 12, only 5 and 8 can be given; the third
    // animal gets 0.
    for (int i = 0; i < drawable; ++i) anyLeft |= slots[i] != 0;
    if (!anyLeft) {
        a->leaveHouseTime = {0, 0};
        return;
    }
    int i;
    do {
        i = RandomRange(0, drawable);
    } while (i < 0 || i >= drawable || slots[i] == 0);
    // Equal ends turn the range into a fixed time. Zeroing the slot afterwards keeps the next
    // animal from drawing it.
    a->leaveHouseTime = {slots[i], slots[i]};
    slots[i] = 0;
}

// ------------------------------------------------------------ helpers of the day

void CGame::SetAnimalInService(CAnimal* animal, int on) {
    if (animal) animal->inService = on;
}

// A base pay of 10 with a quick bonus of 5 gives 15, so the figure assumes that each request earns
// the bonus.
int32_t CGame::AnimalPayPerRequest(CAnimal* animal) { return animal ? animal->basePay + animal->quickBonus : 0; }

int32_t CGame::AnimalRequestsToCome(CAnimal* animal) { return animal ? animal->requestsLeft : 0; }

void CGame::PublishRequestCounts(int force) {
    if (dayOver || !objects || !requestTable) return;
    // The old value is restored at the end rather than 0, so a caller that had set busy itself
    // still finds it set.
    const int32_t outerBusy = busy;
    busy = 1;
    // Counts are rebuilt from nothing on each call: marks cleared, then one added per animal whose
    // request kind is not 0.
    requestTable->ResetMarks();
    for (int i = 0; i < animalCount; ++i) {
        if (!animals[i]) continue;
        const int kind = animals[i]->GetRequestKind(1, 0);
        if (kind != 0) requestTable->AddPendingByType(kind);
    }
    const intptr_t table = reinterpret_cast<intptr_t>(requestTable);
    // A change is told to the objects and the panel. Without one, force repeats the message to the
    // objects alone.
    if (requestTable->PublishCounts()) {
        objects->Broadcast((int)ObjectMessage::RequestTableChanged, table);
        if (panel) panel->OnMessage((int)ObjectMessage::RequestTableChanged, table);
    } else if (force) {
        objects->Broadcast((int)ObjectMessage::RequestTableChanged, table);
    }
    busy = outerBusy;
}

// At most one arrow: the animal that wants one and has waited the largest
// part of its request gets it.
void CGame::UpdateArrow() {
    CAnimal* best = nullptr;
    // Starts below zero so that a request that has only just begun, at fraction 0, can still win.
    // On a tie the animal nearer the list head keeps its place, as the comparison is strict.
    float most = -1.0f;
    for (CGameObject* o = objects; o; o = o->next) {
        if (o->classCode != OBJ_CLASS_ANIMAL) continue;
        CAnimal* a = static_cast<CAnimal*>(o);
        // State 2 ends the whole search, even when a candidate was found earlier in the list; this
        // is what keeps a second arrow from appearing.
        if (a->arrowState == 2) return;
        if (a->arrowState != 1) continue;
        const float f = a->requestTimer.Fraction(a->clock);
        if (f > most) {
            most = f;
            best = a;
        }
    }
    if (best) best->ShowArrow();
}

// ------------------------------------------------------------ events of the animals and keepers

void CGame::HandleLaterEvent(const GameEventRecord& record) {
    CGameObject* o = record.object;
    CAnimal* animal = o && o->classCode == OBJ_CLASS_ANIMAL ? static_cast<CAnimal*>(o) : nullptr;
    // A keeper is recognised by kind, not by class code. This cast adjusts no pointer, so it
    // relies on the CGameObject part lying at the start of CHero.
    CHero* keeper = o && o->kind == (int)ObjectKind::Keeper ? reinterpret_cast<CHero*>(o) : nullptr;
    switch ((GameEvent)record.id) {
        // The object goes on unchecked, null included; the other cases run only if it is of the
        // type they need.
        case GameEvent::ObjectClicked: OnObjectClicked(o); break;
        case GameEvent::HeroArrived:
            if (keeper) OnHeroArrived(keeper);
            break;
        case GameEvent::HeroActionDone:
            if (keeper) OnHeroActionDone(keeper);
            break;
        case GameEvent::BabyGrownUp:
            if (animal) OnBabyGrownUp(animal);
            break;
        case GameEvent::GoodWork:
            if (animal) OnGoodWork(animal, record.value);
            break;
        case GameEvent::RequestEnded:
            if (animal) OnRequestEnded(animal);
            break;
        default: break;  // accepted and dropped
    }
}

void CGame::OnGoodWork(CAnimal* animal, intptr_t value) {
    // The VIP lion's part comes with the VIP show.
    if (value == 0) {
        // A zero value breaks the chain, and the next good work counts as the first again.
        goodWorkCount = 0;
        return;
    }
    ++goodWorkCount;
    // Counts 2, 4 and 6 show texts 0, 1 and 2, while 1, 3, 5 and 7 show nothing. From 8 on, each
    // further good work shows the last text.
    if (goodWorkCount == 2 || goodWorkCount == 4 || goodWorkCount == 6)
        animal->ShowPraise(praise[goodWorkCount / 2 - 1]);
    else if (goodWorkCount >= 8)
        animal->ShowPraise(praise[3]);
}

void CGame::OnRequestEnded(CAnimal* animal) {
    if (animal->kind == (int)ObjectKind::Lion) {
        // The end of a lion's request ends the VIP state for the whole park; for other animals
        // just their own flag is cleared.
        vipActive = 0;
        for (int i = 0; i < animalCount; ++i)
            if (animals[i]) animals[i]->vipFlag = 0;
    }
    animal->vipFlag = 0;
}

// Everything the level holds of the baby moves to its adult, so that
// nothing points at the baby once it is gone.
void CGame::ReplaceReferences(CAnimal* from, CAnimal* to) {
    // Runs after the adult has been linked into the list, because the walk over the buildings
    // below starts from the head and passes through it.
    for (int i = 0; i < animalCount; ++i)
        if (animals[i] == from) animals[i] = to;
    // Events still waiting in the queue are redirected too; otherwise a later handler would use
    // the deleted baby.
    for (GameEventRecord& r : events)
        if (r.object == from) r.object = to;
    if (objects == from) objects = to;
    if (panel && panel->objects == from) panel->objects = to;
    if (crow && crow->target == from) crow->target = to;
    if (vipLion == from) vipLion = to;
    ReplaceHintReferences(from, to);
    for (CGameObject* o = objects; o; o = o->next) {
        if (o->classCode != OBJ_CLASS_BUILDING) continue;
        CBuilding* b = static_cast<CBuilding*>(o);
        // The building is only emptied here. The adult is placed afterwards by MoveAnimalTo in
        // OnBabyGrownUp, which needs the cage free of the baby.
        if (b->animal == from) b->ReleaseAnimal();
    }
}

// Swaps the baby for the prepared adult in a fixed order: take its list place, redirect
// references, move into the cage, copy pay and timers, delete the baby. The baby is read until the
// last steps, so the deletion must stay at the end.
void CGame::OnBabyGrownUp(CAnimal* baby) {
    CAnimal* adult = pendingAdult;
    if (!adult) return;  // grown up already, or nothing prepared
    int width = 0, height = 0, bits = 0, full = 0;
    grGetMode(&width, &height, &bits, &full);
    // The horizontal position is doubled and counted from the middle of the screen: at width 800
    // an x of 100 gives 600.
    const float pan = SoundPan(width / 2 + 2 * baby->x);
    if (const char* voice = GrowUpVoice(baby->kind)) sndPlayEx(voice, 0, -1.0f, pan, -1.0f);
    sndPlayEx("gp_metamorphosis", 0, -1.0f, pan, -1.0f);

    // The adult takes the baby's place in the list.
    adult->next = baby->next;
    if (baby->next) baby->next->prev = adult;
    adult->prev = baby->prev;
    if (baby->prev) baby->prev->next = adult;
    // The baby's links are cut once its neighbours point at the adult, so deleting it cannot reach
    // the rest of the list.
    baby->next = baby->prev = nullptr;
    ReplaceReferences(baby, adult);

    adult->requestTable = requestTable;
    adult->scoreFont = cashNumber ? cashNumber->font : nullptr;
    adult->praiseFont = levelFont;
    // The episode is worked out from the level, eleven levels to each: levels 0 to 10 give 1, 11
    // to 21 give 2.
    adult->LoadBalance(animalsBalancePath, g_progress.level / 11 + 1);
    adult->requestsLeft = 0;

    const char* m = mapPath;
    for (int n = 0; n < 100; ++n) {
        char section[16];
        std::snprintf(section, sizeof(section), "Animal%02d", n);
        const char* type = iniGetString(m, section, "type", "");
        if (!type[0]) break;
        // Searches for the section of the adult's species, not the one the baby came from, and the
        // comparison is case-sensitive. The first match ends the search, whether or not its cage
        // takes the adult.
        if (std::strcmp(type, pendingAdultType) != 0) continue;
        char inside[GAME_PATH_SIZE], street[GAME_PATH_SIZE];
        strCopyN(inside, iniGetString(m, section, "inside", ""), sizeof(inside));
        strCopyN(street, iniGetString(m, section, "street", ""), sizeof(street));
        CBuilding* cage = BuildingNamed(objects, street);
        // Without the cage the adult stays in the list and still gets its pay and status below,
        // but no place names or cage timer.
        if (!cage) break;
        cage->MoveAnimalTo(cage, adult);
        if (cage->animal == adult) {
            adult->SetPlaceNames(inside, street);
            cage->SetStatus(iniGetInt(m, section, "street_status", 0));
            // The stay in the cage goes on, on the adult's own clock.
            adult->nextTimer = TimedFraction{baby->nextTimer.start - baby->clock, baby->nextTimer.duration};
            adult->stayFlag = baby->stayFlag;
            const int xa = iniGetInt(m, section, "x_animal", 0), ya = iniGetInt(m, section, "y_animal", 0);
            if (xa != 0 || ya != 0) {
                cage->x_animal = xa;
                cage->y_animal = ya;
            }
        }
        break;
    }
    adult->basePay = baby->basePay;
    adult->quickBonus = baby->quickBonus;
    adult->StartBlink();
    adult->SetRequest(0);
    adult->Activate();
    // The cage timer copied above counts from this zero. A baby at clock 7000 with a timer started
    // at 5000 for 6000 hands over a start of -2000, so 2000 have passed and 4000 remain.
    adult->clock = 0;
    adult->SetStatus((int)AnimalStatus::Joy);
    // Ownership has passed to the object list. Clearing the pointer keeps DeletePendingAdult from
    // deleting a living animal and makes a repeated event return at the top.
    pendingAdult = nullptr;
    delete baby;
}
