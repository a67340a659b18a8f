/*
 * Runs a building from update to update: it seats an animal, times its service, shows and fades
 * trash, and moves the pulse and the arrow. MoveAnimalTo ties an animal to its new building and
 * leaves the service at SERVICE_PLACED. Once the state becomes SERVICE_START, StepService picks a
 * duration, counts it down and reports the request as served, and Update then closes the service.
 * Messages reach the building through OnMessage, which changes the same fields that the step
 * methods read on the next update. Timers are compared with the object's own clock, while the
 * pulse and the arrow advance by a fixed amount per update.
 */
#include "game/objects/building.h"

#include <cstdlib>
#include <cstring>

#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "game/hud/building_menu.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/path_graph.h"

CBuilding::CBuilding(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px,
                     int py, int startStatus)
    : CGameObject(ini, listNeighbour, owner, objectName, px, py, startStatus) {
    // BuildingNamed tests this code before it casts an object to CBuilding, so it must be set for
    // every building.
    classCode = OBJ_CLASS_BUILDING;
    sprTimeBar = LoadSprite(iniGetString(ini, "main", "sprTimeBar", ""));
    scale_sprTimeBar = iniGetFloat(ini, "main", "scale_sprTimeBar", 0.0f);
    sprBarFull = LoadSprite(iniGetString(ini, "main", "sprBarFull", ""));
    sprBarEmpty = LoadSprite(iniGetString(ini, "main", "sprBarEmpty", ""));
    barX = iniGetInt(ini, "main", "x_bar_action", 0);
    barY = iniGetInt(ini, "main", "y_bar_action", 0);
    sprActiveBig = LoadSprite(iniGetString(ini, "main", "sprActiveBig", ""));
    sprActiveSmall = LoadSprite(iniGetString(ini, "main", "sprActiveSmall", ""));
    sprArrow = LoadSprite(iniGetString(ini, "main", "sprArrow", ""));
    time_DrawWarningRequest = iniGetInt(ini, "main", "time_DrawWarningRequest", 0);
    objLoadSpriteList(ini, "sprAction", "sprAction", sprAction, BUILDING_ACTION_SPRITES);
    objLoadSpriteList(ini, "sprAction", "sprAdditional", sprAdditional, BUILDING_ACTION_SPRITES);
    ParseRange(&time_action, iniGetString(ini, "main", "time_action", ""));

    // The sprite size is read while the object still has its normal state.
    const sPoint size = GetSpriteSize();
    x_animal = iniGetInt(ini, "main", "x_animal", 0);
    y_animal = iniGetInt(ini, "main", "y_animal", 0);
    // Zero in both keys means that no spot was given, and the middle of the sprite is used: a 200
    // by 120 sprite gives 100, 60. One zero alone is kept as a real coordinate.
    if (x_animal == 0 && y_animal == 0) {
        x_animal = size.x / 2;
        y_animal = size.y / 2;
    }
    x_request = iniGetInt(ini, "main", "x_request", 0);
    y_request = iniGetInt(ini, "main", "y_request", 0);
    if (x_request == 0 && y_request == 0) {
        x_request = size.x / 2;
        y_request = size.y / 2;
    }
    // Added after the fallback, because the test for 0, 0 has to see the relative values. From
    // here on the request point is in scene coordinates, while x_animal and y_animal stay
    // relative.
    x_request += x;
    y_request += y;
    timeAvatar = iniGetInt(ini, "main", "timeAvatar", 0);
    // The item list; a building without one deals in nothing.
    char menuFile[BUILDING_MENU_TEXT];
    strCopyN(menuFile, iniGetString(ini, "main", "menu_fname", ""), sizeof menuFile);
    if (menuFile[0]) menu = new CBuildingMenu(this, menuFile);

    mouseState = OBJ_MOUSE_INACTIVE;
    serviceState = SERVICE_IDLE;
    pulseScale = cageScale = 1.0f;
    // Only a cage gets the state that makes the first Update start the avatar fade.
    avatarState = IsCage() ? AVATAR_NOT_STARTED : 0;
    arrowState = ARROW_OFF;
    particles.Reset();
    emitter.Reset();
}

// The menu belongs to the building and goes with it; the animal, the graph and the request table
// are left alone.
CBuilding::~CBuilding() {
    delete menu;
    menu = nullptr;
    orderedItems.Free();
    hammerCells.Free();
    cleanServiceCells.Free();
    trashCells.Free();
}

void CBuilding::SetClickId(int id, PathGraph* walkingGraph) {
    clickId = id;
    graph = walkingGraph;
}

bool CBuilding::HitTest(int px, int py, bool useClickMap) {
    if (CGameObject::HitTest(px, py)) return true;
    // Until SetClickId has supplied a graph, only the status box can be hit.
    if (!useClickMap || !graph || px < 0 || px > PATH_SCENE_W || py < 0 || py > PATH_SCENE_H) return false;
    return graph->IsPixel(px, py, clickId);
}

bool CBuilding::IsServiceKind(int k) {
    switch ((ObjectKind)k) {
        case ObjectKind::Shower:
        case ObjectKind::Hospital:
        case ObjectKind::HouseRun:
        case ObjectKind::Dryer:
        case ObjectKind::CutNail:
        case ObjectKind::Puzzle:
        case ObjectKind::Music: return true;
        default: return false;
    }
}

// Adds the status offset and half the sprite to the animal's position: x 100, offset 10 and width
// 60 give 140. Without a sprite the size counts as zero, and without an animal the building's own
// position is returned.
sPoint CBuilding::AnimalSpriteCentre() const {
    if (!animal) return sPoint(x, y);
    CSprite* s = animal->GetStateSprite(-1);
    const ObjectStatus& st = animal->StatusAt(animal->status);
    const int w = s ? s->width : 0, h = s ? s->height : 0;
    return sPoint(animal->x + st.offset_x + w / 2, animal->y + st.offset_y + h / 2);
}

// Gives null both for an unknown name and for an object of another class; the class test is what
// makes the cast valid.
CBuilding* CBuilding::BuildingNamed(const char* buildingName) {
    CGameObject* o = FindByName(buildingName);
    return o && o->classCode == OBJ_CLASS_BUILDING ? static_cast<CBuilding*>(o) : nullptr;
}

CAnimal* CBuilding::DraggedAnimal() {
    CGameObject* o = FirstDragged();
    return o && o->classCode == OBJ_CLASS_ANIMAL ? static_cast<CAnimal*>(o) : nullptr;
}

// ---------------------------------------------------------------- messages

int CBuilding::OnMessage(CGameObject*, int message, intptr_t param) {
    // The messages about one building carry its name.
    auto mine = [&] {
        const char* text = reinterpret_cast<const char*>(param);
        return text && std::strcmp(text, name) == 0;
    };
    // The meaning of param changes with the message: a name, a table, a kind number or an item
    // order. mine() reads it as text, so it may be called only for messages that carry a name.
    switch ((ObjectMessage)message) {
        case ObjectMessage::RequestTableChanged: requestTable = reinterpret_cast<CRequestTable*>(param); break;
        case ObjectMessage::SetMenuItem:
        case ObjectMessage::HeroItemChanged:
            if (menu) menu->OnMessage(message, param);
            break;
        case ObjectMessage::DeselectAll:
            if (menu) orderedItems.Resize(0);
            Deselect();
            break;
        case ObjectMessage::HighlightOn:
            if (mine()) highlight = 1;
            break;
        case ObjectMessage::HighlightOff:
            if (mine()) highlight = 0;
            break;
        case ObjectMessage::PulseKind: {
            // All buildings of the kind pulse, except that a house or cage does so only if it is
            // the dragged animal's own, by name.
            if (kind != (int)param) break;
            const CAnimal* dragged = DraggedAnimal();
            if (IsHouse() && !(dragged && std::strcmp(dragged->houseName, name) == 0)) break;
            if (IsCage() && !(dragged && std::strcmp(dragged->cageName, name) == 0)) break;
            pulseState = 1;
            break;
        }
        case ObjectMessage::ItemChosen: {
            const ItemOrder* order = reinterpret_cast<const ItemOrder*>(param);
            if (!order) break;
            // A choice made while the building is not selected is compared with what its animal
            // wants. Hunger is first turned into the type of the animal's food, since the order
            // names an item and not the need. A match sets the mark to 2; a miss clears it and
            // puts the bubble back to normal size.
            if (animal && !selected) {
                int wanted = animal->ActiveRequest();
                if (wanted == (int)ObjectKind::Hungry)
                    wanted = requestTable ? requestTable->GetTypeByName(animal->name_food) : 0;
                const int type = requestTable ? requestTable->GetTypeByName(order->name) : 0;
                if (type == wanted) {
                    animal->orderFlag = 2;
                } else {
                    animal->orderFlag = 0;
                    animal->bubbleScale = 1.0f;
                }
            }
            if (!menu) break;
            // An order is kept only if the building's own menu has a button of that name. The loop
            // runs on after a match, so two buttons with one name would add two orders.
            for (CBtnMenu* b = menu->firstButton; b; b = b->next) {
                if (strICmp(b->name, order->name) != 0) continue;
                orderedItems.PushBack(*order);  // a copy: the panel's record does not outlive the call
                NotifyGame(GameEvent::ObjectClicked, 0);
                NotifyGame(GameEvent::RequestChanged, 0);
            }
            break;
        }
        case ObjectMessage::ArrowOn:
            if (mine()) StartArrow();
            break;
        case ObjectMessage::ArrowOff:
            if (mine()) {
                arrowState = ARROW_OFF;
                arrowOffset = 0.0f;
                arrowAlpha = 0.0f;
            }
            break;
        default:
            // Item locks of the building's list.
            if ((message == MENU_MSG_LOCK_ITEM || message == MENU_MSG_UNLOCK_ITEM) && menu)
                menu->OnMessage(message, param);
            break;
    }
    return 0;
}

// ---------------------------------------------------------------- selection and clicks

void CBuilding::Select(int orderNumber) {
    orderNo = orderNumber;
    selected = 1;
    // With an animal inside, the order is marked through the animal, which flags the places
    // concerned; an empty building marks only itself.
    if (animal) {
        animal->orderFlag = 0;
        animal->bubbleScale = 1.0f;
        animal->FlagPlacesOrdered();
    } else {
        ordered = 1;
    }
    if (IsCage()) sndPlayEx("ig_click", 0, -1.0f, SoundPan(x + xs / 2), -1.0f);
}

// A click that belongs to dragging the building's animal is not reported to the game.
void CBuilding::OnClick(int) {
    if (animal && animal->dragged) return;
    NotifyGame(GameEvent::ObjectClicked, 0);
}

// ---------------------------------------------------------------- arrow, cleaning

void CBuilding::StartArrow() {
    // The base point is the middle of the status box across and half its height above its top: a
    // top at 300 and a height of 80 give 260. The offset starts at -70, the lower end of the range
    // StepArrow moves through.
    const ObjectStatus& st = StatusAt(status);
    arrowX = x + st.x + st.xs / 2;
    arrowY = y + st.y - st.ys / 2;
    arrowOffset = -70.0f;
    arrowAlpha = 0.0f;
    arrowState = ARROW_RISING;
}

void CBuilding::StepArrow() {
    // The offset swings between -70 and 0 by 3 per update, so one way takes 24 updates: from -70
    // it reaches 2, which turns it round. The speed follows the number of updates, not elapsed
    // time.
    if (arrowState == ARROW_RISING) {
        arrowOffset += 3.0f;
        if (arrowOffset >= 0.0f) arrowState = ARROW_FALLING;
    } else if (arrowState == ARROW_FALLING) {
        arrowOffset -= 3.0f;
        if (arrowOffset <= -70.0f) arrowState = ARROW_RISING;
    } else {
        return;
    }
    arrowAlpha += 1.5f;
}

void CBuilding::PutTrash(const TrashSpec& trash, int duration) {
    // While cleaning is on, cells with inUse cleared may still show trash that is fading out, so
    // nothing new may be put into them.
    if (trashCells.count == 0 || cleaning) return;
    for (TrashCell& c : trashCells) {
        if (c.inUse || c.cellKind != trash.cellKind) continue;
        c.sprite = trash.sprite;
        // The fade is timed by the cell's own clock, so that clock restarts at 0 together with the
        // fade. If every cell of the kind is taken, the piece is dropped without notice.
        c.clock = 0;
        c.fade = TimedFraction{0, duration};
        c.inUse = 1;
        return;
    }
}

void CBuilding::StartCleaning(int duration, int requestKind) {
    // Set before the kind is looked up, so cleaning counts as under way even for a request that
    // has no trash cells.
    cleaning = 1;
    const int cellKind = TrashCellKindFor(requestKind);
    if (!cellKind) return;
    for (TrashCell& c : trashCells) {
        if (c.cellKind != cellKind || !c.sprite) continue;
        // The cell's clock has been running since the trash was put down, so the fade has to start
        // from its present value: at 2500 with a duration of 1000 it ends at 3500.
        c.fade = TimedFraction{c.clock, duration};
        c.fadingOut = 1;
        c.inUse = 0;
    }
}

// ---------------------------------------------------------------- the step

void CBuilding::StepPulse() {
    // The pulse lives only as long as something is being dragged; this reset comes first so that a
    // stale state cannot take another step. Otherwise the scale goes from 1.0 to just under 0.97,
    // then swings between there and just over 1.04.
    if (!AnyDragged()) pulseState = pulseStage = 0;
    switch (pulseState) {
        case 1:
            pulseStage = 4;
            pulseScale = cageScale = 1.0f;
            pulseState = 2;
            break;
        case 2:
            pulseScale -= 0.005f;
            if (pulseScale < 0.97f) pulseState = 3;
            break;
        case 3:
            pulseScale += 0.005f;
            if (pulseScale > 1.04f) pulseState = 2;
            break;
        default: break;
    }
}

void CBuilding::EmitServiceParticles() {
    const int duration = serviceTimer.duration;
    const sPoint c = AnimalSpriteCentre();
    const bool hospital = kind == (int)ObjectKind::Hospital, exercise = kind == (int)ObjectKind::HouseRun;
    // The pool's particles keep pointing at this descriptor; the carried
    // fraction of a particle lives in it between bursts.
    const int32_t pending = emitter.pending;
    emitter.Reset();
    emitter.pending = pending;
    emitter.flags = 7;
    emitter.x = (int16_t)(c.x + 15);  // 0 to 29 pixels right of and below the centre
    emitter.y = (int16_t)(c.y + 15);
    emitter.spreadX = emitter.spreadY = 15;
    emitter.speed = exercise ? 1638 : 4096;
    emitter.angle = 768;  // up
    // For a service of 5000 ms a particle lives 1000 in the hospital, 1250 in the house run and
    // 7000 elsewhere, which is longer than the service itself.
    emitter.lifetime = hospital ? duration / 5 : (exercise ? duration / 4 : duration + (int)(0.4f * (float)duration));
    emitter.scaleX = emitter.scaleY = 2048;
    emitter.scaleXStep = emitter.scaleYStep = hospital ? 20 : 40;
    emitter.rate = (exercise ? 10 : 5) * 4096;
    emitter.rateRange = 2048;
    emitter.material = sMaterial(4, 2, 1, 30);
    emitter.sprite = sprAdditional[0];
    particles.Emit(&emitter);
}

void CBuilding::StepService() {
    if (serviceState == SERVICE_START && animal) {
        const RequestBalance* r = nullptr;
        for (const RequestBalance& b : animal->balance)
            if (b.kind == kind && IsServiceKind(kind)) r = &b;
        // The length is drawn from the animal's balance entry for this kind; if several match, the
        // last one counts. With no match the previous duration stays, and a duration of 0 ends the
        // service in this same update.
        if (r) serviceTimer.duration = RandomRangeInclusive(r->actionMin, r->actionMax);
        serviceTimer.start = clock;
        const char* sound = kind == (int)ObjectKind::Shower     ? "mg_01_1_shower"
                            : kind == (int)ObjectKind::HouseRun ? "mg_01_2_training"
                                                                : nullptr;
        if (sound) sndPlayEx(sound, 0, -1.0f, SoundPan(x + xs / 2), -1.0f);
        animal->SetRequest(0);
        NotifyGame(GameEvent::RequestChanged, 0);
        serviceProgress = 0.0f;
        serviceState = SERVICE_RUNNING;
    }

    // Progress is still 0 in the update that starts the service, so the first burst comes later.
    // Most kinds emit only in the first tenth and when no particle is alive; the hospital also
    // emits whenever the clock is a multiple of 200.
    if (sprAdditional[0] && serviceState == SERVICE_RUNNING && serviceProgress > 0.0f && animal &&
        ((!particles.AnyAlive() && serviceProgress < 0.1f) ||
         (kind == (int)ObjectKind::Hospital && clock % 200 == 0)))
        EmitServiceParticles();

    if (serviceState == SERVICE_RUNNING) {
        // Added in 64 bits so that a late start plus the duration cannot overflow.
        const int64_t end = (int64_t)serviceTimer.start + serviceTimer.duration;
        if (clock < end) {
            // With start 1000 and duration 4000, a clock of 2000 gives 0.25.
            float f = (float)(clock - serviceTimer.start) / (float)serviceTimer.duration;
            serviceProgress = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        } else {
            serviceTimer.start = TIMER_IDLE_START;
            endTimer = TimedFraction{clock, 0};
            // Kind 3 goes straight back to idle, so the step in Update that clears the animal's
            // inService does not apply to it.
            serviceState = kind == 3 ? SERVICE_IDLE : SERVICE_SERVED;
            if (animal) animal->RequestServed(1);
        }
    }
}

void CBuilding::Update(int dt) {
    // The rest of the list is updated before the pause test, so pausing one building does not stop
    // the objects behind it.
    if (next) next->Update(dt);
    if (paused) return;
    StepMovement(dt);
    for (TrashCell& c : trashCells) c.Update(dt);
    StepPulse();
    if (IsCage() && avatarState == AVATAR_NOT_STARTED) {
        avatarTimer = TimedFraction{clock, timeAvatar};
        avatarState = AVATAR_FADING_IN;
    }
    // A selection has no purpose once the animal's request is gone. StepService clears the request
    // further down, so a selection still standing at that point is dropped on the next update.
    if (selected && animal && animal->ActiveRequest() == 0) Deselect();
    StepService();
    particles.Update(dt);
    if (serviceState == SERVICE_SERVED && endTimer.Fraction(clock) >= 1.0f) {
        serviceState = SERVICE_FINISHED;
        if (animal) animal->inService = 0;
    }
    StepArrow();
}

// ---------------------------------------------------------------- the animal moves

void CBuilding::MoveAnimalTo(CBuilding* target, CAnimal* moved) {
    if (!target || !moved) return;
    // The target is made usable and given the animal before OnPlaceChanged and PlaceAtBuilding
    // run, while currentBuilding is changed only after them and until then still holds its earlier
    // value. This building's own animal pointer is not cleared here.
    target->mouseState = OBJ_MOUSE_NORMAL;
    target->active = 0;
    moved->placeKind = target->kind;
    target->animal = moved;
    moved->pendingStatus = -1;
    moved->OnPlaceChanged();
    CAnimal::PlaceAtBuilding(moved, target);
    target->serviceState = SERVICE_PLACED;
    moved->SetRequest(0);
    moved->requestTimer = TimedFraction{TIMER_IDLE_START, -1};
    moved->currentBuilding = target;
    moved->posRequestCleanService = target->posRequestCleanService;
    moved->posRequestHammer = target->posRequestHammer;
    if (target->IsCage()) {
        target->avatarTimer = TimedFraction{target->clock, target->timeAvatar};
        target->avatarState = AVATAR_FADING_OUT;
    }
    // Looks at the building being left: when no request needs its kind any more, its pulse mark is
    // dropped.
    if (requestTable && requestTable->GetNeededByType(kind) == 0) pulseStage = 0;
}

void CBuilding::MoveAnimalToByName(const char* targetName, const char* animalName) {
    CBuilding* target = BuildingNamed(targetName);
    CGameObject* o = FindByName(animalName);
    // If either name is unknown or belongs to another class, nothing moves.
    if (target && o && o->classCode == OBJ_CLASS_ANIMAL) MoveAnimalTo(target, static_cast<CAnimal*>(o));
}

void CBuilding::ReleaseAnimal() {
    // This writes to the animal itself, so release a building before its animal is moved on; done
    // afterwards, it would wipe the placeKind that MoveAnimalTo has just stored.
    if (animal) animal->placeKind = 0;
    animal = nullptr;
    serviceState = SERVICE_IDLE;
    reserved = 0;
    // The counterpart of MoveAnimalTo, which fades the avatar out on arrival: an emptied cage
    // fades it in again.
    if (IsCage()) {
        avatarTimer = TimedFraction{clock, timeAvatar};
        avatarState = AVATAR_FADING_IN;
    }
}

void CBuilding::ReleaseAnimalByName(const char* buildingName) {
    if (CBuilding* b = BuildingNamed(buildingName)) b->ReleaseAnimal();
}

void CBuilding::ReseatAnimal() {
    // Repeats the placing for the animal already here and leaves the service state and the timers
    // as they are.
    if (animal) CAnimal::PlaceAtBuilding(animal, this);
}
