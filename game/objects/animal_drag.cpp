// CAnimal: picking the animal up, carrying it, finding where it may be put
// down, arriving at a place, the place flags of its house and cage, and
// the arrow that points the player at the right building.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/gr/sprite.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/str.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/path_graph.h"

namespace {

// Kinds of the service buildings an animal is carried to.
bool isServiceKind(int k) {
    switch (k) {
        case 1: case 4: case 44: case 50: case 51: case 57: case 58: return true;
        default: return false;
    }
}

int widthOf(const sRect& r) { return r.x1 - r.x0; }
int heightOf(const sRect& r) { return r.y1 - r.y0; }

// The overlap of two boxes along one axis: both lengths minus the length
// of the box around both.
bool overlapFits(int dropLen, int otherLen, int unionLen) {
    // A drop box 100 long and a building 200 long inside a union of 250 overlap by 50, which
    // passes the limit of 35. Boxes that lie apart give a negative overlap and fail.
    const int overlap = dropLen + otherLen - unionLen;
    return overlap >= (int)(0.35 * dropLen) && overlap <= dropLen;
}

}  // namespace

// ---------------------------------------------------------------- picking up

bool CAnimal::CanBeDragged() {
    if (assignedKeeper) return false;
    // Trips to the cage or the house may start without a running request; a drag for anything else
    // needs requestRunning.
    const bool place = currentRequest == (int)ObjectKind::Cage || currentRequest == (int)ObjectKind::House;
    if (!requestRunning && !place) return false;
    // An animal that already stands in the kind of place it asks for has nowhere to be carried,
    // and a pause or a running VIP show blocks the drag as well.
    if (placeKind == currentRequest || pausing || vipState == 1) return false;
    if (AnyDragged()) return false;
    return IsDragRequest(currentRequest);
}

void CAnimal::BeginDrag(int, intptr_t xy) {
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    // Read before anything changes, because the end of this method switches the bounce off, and
    // the building's own arrow is lit only if the animal's was showing.
    const bool arrowUp = arrowState != 0 && arrowBounce != -1;
    if (currentRequest == (int)ObjectKind::Cage) {
        Broadcast((int)ObjectMessage::HighlightOn, (intptr_t)cageName);
        if (arrowUp) Broadcast((int)ObjectMessage::ArrowOn, (intptr_t)cageName);
    }
    CSprite* move = StatusAt(status).move;
    // The drag needs a request, an active mouse state and a drag picture for the present status;
    // otherwise the animal falls back to the normal state.
    if (currentRequest && mouseState != OBJ_MOUSE_INACTIVE && move) {
        PlayNamed("at_droop");
        SetMouseState(OBJ_MOUSE_DRAGGED);
        dragged = 1;
        grabX = px;
        grabY = py;
        // Draw adds offset_x when it paints the drag picture, so it is subtracted here to centre
        // the picture on the pointer. With px 400, width 100 and offset_x 10, x becomes 340 and
        // the picture spans 350 to 450.
        x = px - move->width / 2 - offset_x;
        y = py - move->height / 2 + 15;
        // While carried, the head point comes from the animal's own x_head and y_head, replacing
        // the building's point that PlaceAtBuilding copied in.
        headX = x + x_head;
        headY = y + y_head;
        NotifyGame(GameEvent::AnimalPickedUp, 0);
        Broadcast((int)ObjectMessage::PulseKind, currentRequest);
        if (currentRequest == (int)ObjectKind::House && arrowUp)
            Broadcast((int)ObjectMessage::ArrowOn, (intptr_t)houseName);
    } else {
        SetMouseState(OBJ_MOUSE_NORMAL);
        dragged = 0;
    }
    // Hides the arrow for the carry but leaves arrowState alone, so EndDrag can tell that the
    // arrow is still wanted.
    arrowOffset = 0.0f;
    arrowBounce = -1;
    arrowAlpha = 0.0f;
}

void CAnimal::EndDrag() {
    if (currentRequest == (int)ObjectKind::Cage) Broadcast((int)ObjectMessage::HighlightOff, (intptr_t)cageName);
    dragged = 0;
    SetMouseState(OBJ_MOUSE_NORMAL);
    if (arrowState == 0) return;
    // ShowArrow does nothing unless the bounce is -1, which is the value BeginDrag left behind;
    // the building's own arrow then goes out as the animal's returns.
    ShowArrow();
    if (currentRequest == (int)ObjectKind::House) Broadcast((int)ObjectMessage::ArrowOff, (intptr_t)houseName);
    else if (currentRequest == (int)ObjectKind::Cage) Broadcast((int)ObjectMessage::ArrowOff, (intptr_t)cageName);
}

// ---------------------------------------------------------------- the pointer

void CAnimal::OnMouseMove(uint32_t flags, intptr_t xy, int direct) {
    // An inactive animal neither tracks the pointer nor moves, but the event must still travel
    // down the list unless it was sent directly.
    if (mouseState == OBJ_MOUSE_INACTIVE) {
        if (!direct && next) next->OnMouseMove(flags, xy, 0);
        return;
    }
    UpdateVipHover();
    const int px = uiLParamX(xy), py = uiLParamY(xy);
    pointerX = px;
    pointerY = py;
    if (currentRequest) overTarget = FindDropTarget(px, py, 0) ? 1 : 0;
    if (!direct && next) next->OnMouseMove(flags, xy, 0);
    if (dragged) {
        // Moving by the distance since the last event keeps the grip chosen in BeginDrag. The head
        // point takes the same shift, so the bubble's tail and the bursts stay with the animal.
        const int dx = px - grabX, dy = py - grabY;
        x += dx;
        y += dy;
        headX += dx;
        headY += dy;
        grabX = px;
        grabY = py;
    }
}

void CAnimal::OnMouseUp(int button, intptr_t xy, int direct) {
    // Releases are the buildings' business.
    if (!direct && next) next->OnMouseUp(button, xy, 0);
}

// ---------------------------------------------------------------- the drop target

int CAnimal::DropBox(sRect* box) {
    int bx = ArraySelect_x, by = ArraySelect_y, bw = ArraySelect_xs, bh = ArraySelect_ys;
    // A cage drop is judged by the street box, every other drop by the ArraySelect box; both are
    // relative to x and y.
    if (currentRequest == (int)ObjectKind::Cage) {
        bx = streetX;
        by = streetY;
        bw = streetXs;
        bh = streetYs;
    }
    box->x0 = x + bx;
    box->y0 = y + by;
    box->x1 = box->x0 + bw;
    box->y1 = box->y0 + bh;
    // Cutting the box at the scene's edge also lowers the overlap that is asked for, since the
    // limits derive from its size. A box from -20 to 80 becomes 0 to 80, so its width counts as 80
    // instead of 100.
    if (box->x0 < 0) box->x0 = 0;
    if (box->y0 < 0) box->y0 = 0;
    if (box->x1 > PATH_SCENE_W) box->x1 = PATH_SCENE_W;
    if (box->y1 > PATH_SCENE_H) box->y1 = PATH_SCENE_H;
    return 1;
}

bool CAnimal::CageHit(CBuilding* cage, const sRect& box) {
    // The cage must cover 35 percent of the box's area, counted in pixels: a box of 40 by 50 needs
    // 700.
    const int need = (int)((double)widthOf(box) * (double)heightOf(box) * 0.35);
    const PathGraph* g = cage->graph;
    // Without a full-sized click map no pixel matches, and edge pixels cannot begin a count, so
    // the cage is not hit.
    const bool haveMap = g && g->clickMap.count >= PATH_CLICK_MAP_SIZE;
    int count = 0;
    for (int px = box.x0; px <= box.x1; ++px) {
        for (int py = box.y0; py <= box.y1; ++py) {
            // The box reaches the scene's far edges and its first row and
            // column; those pixels count without a read once counting has begun.
            if (px < 1 || py < 1 || px >= PATH_SCENE_W || py >= PATH_SCENE_H) {
                if (count == 0) continue;
                ++count;
            } else if (haveMap && g->clickMap[px * PATH_SCENE_H + py] == (uint8_t)cage->clickId) {
                ++count;
            } else {
                continue;
            }
            if (count >= need) return true;
        }
    }
    return false;
}

// The arguments are not used: the test works from the animal's x and y through DropBox. As a side
// effect it clears the active mark of each building it looks at, so it is more than a plain query.
CBuilding* CAnimal::FindDropTarget(int, int, int) {
    if (!dragged) return nullptr;
    sRect drop;
    DropBox(&drop);
    const int request = currentRequest;
    CBuilding* candidate = nullptr;
    for (CGameObject* o = Oldest(); o; o = o->prev) {
        if (o->classCode != OBJ_CLASS_BUILDING || o == currentBuilding) continue;
        CBuilding* b = static_cast<CBuilding*>(o);
        b->active = 0;
        const ObjectStatus& st = b->StatusAt(b->status);
        const sRect own = {b->x + st.x, b->y + st.y, b->x + st.x + st.xs, b->y + st.y + st.ys};
        bool hit = false;
        if (b->IsCage()) {
            // A cage is matched pixel by pixel against its click map, other buildings by box
            // overlap on both axes. On the way to the cage only cages can be hit.
            hit = CageHit(b, drop);
        } else if (request != (int)ObjectKind::Cage) {
            sRect around;
            RectUnion(&around, drop, own);
            hit = overlapFits(widthOf(drop), widthOf(own), widthOf(around)) &&
                  overlapFits(heightOf(drop), heightOf(own), heightOf(around));
        }
        if (!hit) continue;
        // On the way to its cage a second building under the animal makes
        // the drop ambiguous: no target.
        if (candidate && request == (int)ObjectKind::Cage && std::strcmp(b->name, cageName) != 0) return nullptr;
        // A building that already holds this animal becomes the candidate only to yield no target
        // after the loop, unless a later match replaces it. When the request is the house, such a
        // building is passed over.
        if (b->animal == this) {
            if (request != (int)ObjectKind::House) candidate = b;
        } else if (!b->animal && b->kind == request) {
            const bool mine = (request == (int)ObjectKind::Cage && std::strcmp(b->name, cageName) == 0) ||
                              (request == (int)ObjectKind::House && std::strcmp(b->name, houseName) == 0) ||
                              isServiceKind(b->kind);
            if (mine) candidate = b;
        }
    }
    if (candidate && candidate->animal == this) return nullptr;
    return candidate;
}

// ---------------------------------------------------------------- places

void CAnimal::OnPlaceChanged() {
    // A hospital request or a running blink keeps the status it has set; a change of place must
    // not overwrite it.
    if (currentRequest == (int)ObjectKind::Hospital || blinkState != -1) return;
    // Stops the bubble's pulse on arrival; StepBubblePulse starts it again if its conditions still
    // hold.
    pulseDirection = -1;
    switch (placeKind) {
        case 15:
            if (nextTimer.duration != 0) PlayNamed("at_return");
            SetStatus((int)AnimalStatus::House);
            break;
        case 14:
            // The second argument plays first: the drop animation runs, then the animal idles.
            PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::Drop);
            if (kind == (int)ObjectKind::SkunkBaby) NotifyGame(GameEvent::ShowHint, 8);
            break;
        case 1: SetStatus((int)AnimalStatus::Shower); break;
        case 4: SetStatus((int)AnimalStatus::Hospital); break;
        case 44: SetStatus((int)AnimalStatus::HouseRun); break;
        case 50: SetStatus((int)AnimalStatus::Dryer); break;
        case 51: SetStatus((int)AnimalStatus::CutNail); break;
        case 57: SetStatus((int)AnimalStatus::Puzzle); break;
        case 58: SetStatus((int)AnimalStatus::Music); break;
        default: status = (int)AnimalStatus::Idle1; break;  // the animation runs on
    }
}

void CAnimal::PlaceAtBuilding(CAnimal* animal, CBuilding* building) {
    if (!animal || !building) return;
    int32_t w = 0, h = 0;
    animal->GetSize(&w, &h);
    // Centres the animal on the building's animal point: building x 300, x_animal 60 and width 80
    // give 320. The head point is copied as it stands, without adding the building's position.
    animal->x = building->x + building->x_animal - w / 2;
    animal->y = building->y + building->y_animal - h / 2;
    animal->headX = building->x_head;
    animal->headY = building->y_head;
}

void CAnimal::SetPlaceNames(const char* house, const char* cage) {
    // Names come from the map; longer ones are cut.
    strCopyN(houseName, house ? house : "", sizeof houseName);
    strCopyN(cageName, cage ? cage : "", sizeof cageName);
}

void CAnimal::FlagPlacesOrdered() {
    bubbleHover = 0;
    for (CBuilding* b : {FindBuilding(cageName), FindBuilding(houseName)}) {
        // Either place may not be found; the other must still get its flags.
        if (!b) continue;
        b->ordered = 1;
        b->active = 0;
        b->brokenHouse = 0;
        b->highlight = 0;
    }
}

void CAnimal::ClearPlaceFlags() {
    bubbleHover = 0;
    CBuilding* house = FindBuilding(houseName);
    for (CBuilding* b : {FindBuilding(cageName), house}) {
        if (!b) continue;
        b->ordered = 0;
        b->active = 0;
        b->brokenHouse = 0;
        b->highlight = 0;
    }
    // This has to follow the loop, which has just cleared brokenHouse: a hammer request that is
    // still active needs the mark back.
    if (house && ActiveRequest() == (int)ObjectKind::Hammer) house->brokenHouse = 1;
}

// ---------------------------------------------------------------- the arrow

void CAnimal::ShowArrow() {
    // An arrow already bouncing is left alone, so repeated calls do not throw it back to the start
    // of its movement.
    if (arrowBounce != -1) return;
    arrowState = 2;
    const int h = sprArrow ? sprArrow->height : 0;
    if (currentBuilding) {
        const ObjectStatus& st = currentBuilding->StatusAt(currentBuilding->status);
        arrowX = currentBuilding->x + st.x + st.xs / 2;
        arrowY = currentBuilding->y + st.y + st.ys / 2 - h / 2;
    }
    arrowOffset = -70.0f;
    arrowBounce = 1;
    arrowAlpha = 0.0f;
    // Keeps the top of the bounce on the screen. With h 40 and arrowY 80 the upper end would be at
    // -10, so arrowY becomes 95 and the upper end 5.
    if (arrowY - 70 - h / 2 < 0) arrowY = 75 + h / 2;
}

void CAnimal::StepArrow() {
    if (arrowBounce == 1) {
        // From -70 the offset reaches 2 after 24 steps and turns, then takes 24 steps back to -70.
        arrowOffset += 3.0f;
        if (arrowOffset >= 0.0f) arrowBounce = 2;
    } else if (arrowBounce == 2) {
        arrowOffset -= 3.0f;
        if (arrowOffset <= -70.0f) arrowBounce = 1;
    } else {
        return;
    }
    // The alpha grows without a limit here and is capped when drawn; it is full after 170 steps.
    arrowAlpha += 1.5f;
}
