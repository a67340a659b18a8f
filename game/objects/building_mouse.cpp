// CBuilding: the pointer over it, picking its animal up and dropping the
// dragged animal.  Every handler passes the event on to the older objects
// (direct 0), except a hovered bubble, which keeps a move to itself.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/gr/sprite.h"
#include "engine/ui/uiwnd.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"

sPoint g_dragPressPoint = {0, 0};

namespace {

// The requests whose bubble stands at the cleaning point.
bool IsCleaningRequest(int k) {
    return k == (int)ObjectKind::Clean || k == (int)ObjectKind::Spade || k == (int)ObjectKind::Service ||
           k == (int)ObjectKind::Net;
}

}  // namespace

bool CBuilding::WithinPress(int px, int py) const {
    return std::abs(px - g_dragPressPoint.x) <= 10 && std::abs(py - g_dragPressPoint.y) <= 10;
}

// The bubble's box: the bar picture's size, its top left half a width up
// and left of the request point (the width both ways).
bool CBuilding::InBubbleBox(int px, int py) const {
    if (!animal) return false;
    const int k = animal->ActiveRequest();
    CSprite* bar = animal->IsMiniGameRequest(k) ? animal->sprBarTimeCircle : animal->sprBarTimeSquare;
    if (!bar) return false;
    return PointInRect(x_request - bar->width / 2, y_request - bar->width / 2, bar->width, bar->height, px, py) != 0;
}

bool CBuilding::CrowOverAnimal() const {
    if (!animal) return false;
    CGameObject* o = animal->crowObject;
    if (!o || o->classCode != OBJ_CLASS_CROW) return false;
    const CCrow* crow = static_cast<const CCrow*>(o);
    return crow->attacking && crow->target == animal && crow->mouseState == OBJ_MOUSE_ACTIVE;
}

// The pointer over the crow that raids the animal is the crow's.
bool CBuilding::CrowTakesPointer() {
    if (!CrowOverAnimal()) return false;
    active = 0;
    mouseState = OBJ_MOUSE_NORMAL;
    animal->bubbleHover = 0;
    return true;
}

// Back into this building, as the second press near the first does.
void CBuilding::PutAnimalBack() {
    CAnimal* a = animal;
    a->EndDrag();
    CAnimal::PlaceAtBuilding(a, this);
    if (IsCage() && a->ActiveRequest() != (int)ObjectKind::Hospital) {
        a->PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::Drop);
    } else {
        a->SetStatus((int)AnimalStatus::Sick);
        a->OnPlaceChanged();
    }
}

void CBuilding::DropAnimal(intptr_t xy, int keepIfNoTarget) {
    if (!animal) return;
    CBuilding* target = animal->FindDropTarget(uiLParamX(xy), uiLParamY(xy), 0);
    if (!target) {
        if (!keepIfNoTarget) PutAnimalBack();
        return;
    }
    // ReleaseAnimal forgets the animal: keep it for the move.
    CAnimal* moved = animal;
    moved->EndDrag();
    ReleaseAnimal();
    MoveAnimalTo(target, moved);
    if (IsServiceKind(target->kind)) {
        target->NotifyGame(GameEvent::StartMiniGame, 0);
    } else {
        moved->RequestServed(0);
        moved->inService = 0;
    }
}

void CBuilding::OnMouseDown(int button, intptr_t xy, int direct) {
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    auto passOn = [&] {
        if (!direct && next) next->OnMouseDown(button, xy, 0);
    };
    if (mouseState == OBJ_MOUSE_INACTIVE || ordered || CrowTakesPointer()) return passOn();
    if (animal && animal->dragged) {
        // A second press: near the first one puts the animal back.
        if (WithinPress(px, py))
            PutAnimalBack();
        else
            DropAnimal(xy, 0);
    } else if (animal && button == 1) {
        if ((InBubbleBox(px, py) || active || mouseState == OBJ_MOUSE_ACTIVE || HitTest(px, py, false)) &&
            animal->CanBeDragged()) {
            g_dragPressPoint = sPoint(px, py);
            animal->BeginDrag(1, xy);
            OnMouseMove(1, xy, 1);
            if (animal->FindDropTarget(px, py, 0)) animal->overTarget = 1;
        }
    }
    if (button == 1 && (placeKind == 0 || direct)) {
        if (HitTest(px, py, false) ||
            (animal && (animal->bubbleHover == 2 || animal->HitTest(px, py)))) {
            SetMouseState(OBJ_MOUSE_PRESSED);
            pressedButton = 1;
            NotifyGame(OBJ_EVENT_PRESSED, 1);
        }
    }
    passOn();
}

void CBuilding::OnMouseUp(int button, intptr_t xy, int direct) {
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    auto passOn = [&] {
        if (!direct && next) next->OnMouseUp(button, xy, 0);
    };
    if (mouseState == OBJ_MOUSE_INACTIVE || ordered || CrowTakesPointer()) return passOn();
    if (brokenHouse == 2) {
        // A house without its cage has nobody to give the click to.
        if (CGameObject* cage = FindByName(pairedCage)) {
            cage->OnClick(button);
            return;
        }
    }
    if (animal && animal->dragged && !WithinPress(px, py)) DropAnimal(xy, 1);
    if (animal && animal->ActiveRequest() != (int)ObjectKind::Hammer && button == 1) {
        SetMouseState(OBJ_MOUSE_NORMAL);
        if (InBubbleBox(px, py) || active || HitTest(px, py, false) || animal->HitTest(px, py)) {
            if (StatusAt(status).active) mouseState = OBJ_MOUSE_ACTIVE;
            OnClick(1);
        }
    }
    if (placeKind == 0 || direct) {
        OnMouseMove(button, xy, 1);
        pressedButton = -1;
    }
    passOn();
}

void CBuilding::OnMouseMove(uint32_t flags, intptr_t xy, int direct) {
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    auto passOn = [&] {
        if (!direct && next) next->OnMouseMove(flags, xy, 0);
    };
    // 1. Nothing to point at.
    if (mouseState == OBJ_MOUSE_INACTIVE || ordered || (animal && animal->QueueFront() == kind)) {
        active = 0;
        if (mouseState == OBJ_MOUSE_ACTIVE) mouseState = OBJ_MOUSE_NORMAL;
        return passOn();
    }
    if (CrowTakesPointer()) return passOn();
    CAnimal* dragged = DraggedAnimal();
    const int request = animal ? animal->ActiveRequest() : 0;
    // 2. Cleaning and repairs are asked for at the building itself.
    if (!AnyDragged() && request) {
        CBuilding* house = BuildingNamed(animal->houseName);
        if (!HitTest(px, py, true)) {
            if (house) house->pointedViaAnimal = 0;
        } else if (IsCleaningRequest(request)) {
            active = 1;
            return passOn();
        } else if (request == (int)ObjectKind::Hammer) {
            if (house) house->pointedViaAnimal = 1;
            return passOn();
        }
    }
    // 3. A broken house lights up under the pointer or its animal's.
    if (brokenHouse) {
        brokenHouse = (HitTest(px, py, false) || pointedViaAnimal) ? 2 : 1;
        return passOn();
    }
    // 4. A candidate for the dragged animal, or an animal that asks.
    bool hoveredByDrag = false;
    if ((!animal && dragged && dragged->overTarget && dragged->ActiveRequest() == kind) ||
        (!dragged && request && HitTest(px, py, true))) {
        active = 1;
        (animal ? animal : dragged)->bubbleHover = 2;
        if (IsHouse() && dragged && std::strcmp(dragged->houseName, name) == 0) {
            mouseState = OBJ_MOUSE_ACTIVE;
            hoveredByDrag = true;
        }
    } else {
        active = 0;
        if (animal) animal->bubbleHover = 0;
    }
    // 5. The animal's own drop target, or its bubble.
    if (animal) {
        if (animal->dragged) {
            CBuilding* target = animal->FindDropTarget(px, py, 0);
            if (target && animal->overTarget) target->active = 1;
            if (!target) {
                for (const char* placeName : {animal->houseName, animal->cageName})
                    if (CBuilding* b = BuildingNamed(placeName)) {
                        b->active = 0;
                        if (b->mouseState != OBJ_MOUSE_INACTIVE) b->mouseState = OBJ_MOUSE_NORMAL;
                    }
            }
        } else if (request && InBubbleBox(px, py)) {
            animal->bubbleHover = 2;
            mouseState = OBJ_MOUSE_ACTIVE;
            return;  // the hovered bubble keeps the move
        } else {
            animal->bubbleHover = 0;
        }
    }
    // 6. The hover state of a building that holds no animal in service.
    if (mouseState != OBJ_MOUSE_INACTIVE && (serviceState == SERVICE_PLACED || serviceState == SERVICE_FINISHED)) {
        const bool anyDragged = dragged != nullptr || AnyDragged();
        if ((!anyDragged && !request) || !HitTest(px, py, true) || !StatusAt(status).active)
            mouseState = OBJ_MOUSE_NORMAL;
        else if ((IsCage() || IsHouse()) && animal && !animal->dragged && request)
            mouseState = OBJ_MOUSE_ACTIVE;
        else if (!anyDragged && animal)
            mouseState = OBJ_MOUSE_ACTIVE;
        else
            mouseState = hoveredByDrag ? OBJ_MOUSE_ACTIVE : OBJ_MOUSE_NORMAL;
        animPhase = -1;
    }
    passOn();
}
