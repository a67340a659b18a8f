/*
 * Gives the objects of a level their shared behaviour: loading from an ini file, status animation,
 * drawing, mouse input and walking. The objects form one doubly linked list in which next leads to
 * older objects and prev to newer ones; draw, update and mouse calls run down it through next
 * unless direct is set. A status selects a record of pictures and mouseState selects the picture
 * within it, while clock plus animPhase gives the frame time. Movement counts stepsLeft down, with
 * -1 for standing still, and reports its end through OnMoveFinished.
 */
#include "game/objects/game_object.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/log.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/str.h"
#include "game/level/game.h"

namespace {

// Stands in for a status number that has no record, so readers always get a valid reference.
const ObjectStatus kEmptyStatus;

// The greyed park: colour modulation by 160 with the alpha map.
constexpr uint32_t kGreyColour = 0x0FA0A0A0u;

// An empty or null name gives no picture and does not reach LoadSprite.
CSprite* loadNamed(const char* name) { return (name && name[0]) ? LoadSprite(name) : nullptr; }

void readPair(const char* text, sPoint* p) {
    // Starts from the present values, so a number missing from the text leaves that coordinate as
    // it was.
    int32_t v[2] = {p->x, p->y};
    objReadInts(text, v, 2);
    *p = sPoint(v[0], v[1]);
}

}  // namespace

// Reads up to count whole numbers separated by white space and returns how many it found. It stops
// at the first thing that is no number: "10 20,30" gives 10 and 20 and returns 2. Entries beyond
// the returned count are not written, so callers set their defaults first.
int objReadInts(const char* text, int32_t* out, int count) {
    if (!text || !out) return 0;
    const char* s = text;
    int n = 0;
    while (n < count) {
        while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n') ++s;
        const char* start = s;
        if (*s == '-' || *s == '+') ++s;
        // Also ends the reading at a sign without a digit after it.
        if (*s < '0' || *s > '9') break;
        while (*s >= '0' && *s <= '9') ++s;
        out[n++] = strToIntN(start, (size_t)(s - start));
    }
    return n;
}

// Reads keys numbered from 00 and stops at the first one missing or empty. The rest of out is left
// untouched, so the caller has to clear it beforehand if it looks for a null at the end.
void objLoadSpriteList(const char* ini, const char* section, const char* prefix, CSprite** out, int max) {
    for (int i = 0; i < max; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "%s%02d", prefix, i);
        const char* sprite = iniGetString(ini, section, key, "");
        if (!sprite[0]) break;
        out[i] = LoadSprite(sprite);
    }
}

// ---------------------------------------------------------------- construction

CGameObject::CGameObject(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px,
                         int py, int startStatus) {
    LoadIni(ini, listNeighbour, owner, objectName, px, py, startStatus);
}

CGameObject::CGameObject(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName,
                         int startStatus, int nodeIndex, const CDynArray<sPoint>* table) {
    // A node outside the table, or no table at all, places the object at (0, 0) with node -1.
    const bool onTable = table && nodeIndex >= 0 && nodeIndex < table->count;
    const sPoint at = onTable ? (*table)[nodeIndex] : sPoint(0, 0);
    LoadIni(ini, listNeighbour, owner, objectName, at.x, at.y, startStatus);
    // LoadIni clears nodeTable and node, so both can only be set after it.
    nodeTable = table;
    node = onTable ? nodeIndex : -1;
    if (!onTable)
        logPrintf("WARNING: object %s starts on node %d, which the walking graph does not have.\n", name, nodeIndex);
}

void CGameObject::LoadIni(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px,
                          int py, int startStatus) {
    paused = busy = stopRequested = clock = 0;
    // A phase of -1 makes the next draw or animation step start the cycle; pendingStatus -1 means
    // that nothing is queued.
    animPhase = pendingStatus = orderNo = -1;
    game = owner;

    // Link in front of the newest object of the neighbour's list.
    CGameObject* newest = listNeighbour ? listNeighbour->Newest() : nullptr;
    // Any object of the list will do as the neighbour, as Newest walks to its head. The new object
    // becomes the head, and is therefore drawn and updated before the others.
    next = newest;
    if (newest) newest->prev = this;
    prev = nullptr;

    kind = iniGetInt(ini, "main", "nTypeObject", 0);
    nodeTable = nullptr;
    node = selected = placeKind = drawPass = 0;
    stepsLeft = -1;
    classCode = OBJ_CLASS_NONE;
    x = px;
    y = py;

    xs = (int16_t)iniGetInt(ini, "main", "xs", 0);
    ys = (int16_t)iniGetInt(ini, "main", "ys", 0);
    x_sel = (int16_t)iniGetInt(ini, "main", "x_sel", 0);
    y_sel = (int16_t)iniGetInt(ini, "main", "y_sel", 0);
    strCopyN(name, objectName ? objectName : "", sizeof(name));
    mouseState = OBJ_MOUSE_NORMAL;
    pressedButton = -1;
    statusCount = 0;

    sprSelect = loadNamed(iniGetString(ini, "main", "SprSelect", ""));

    for (int n = 0;; ++n) {
        char section[32];
        std::snprintf(section, sizeof section, "status%02d", n);
        // Copies: the ini engine's result buffers only last four calls.
        static const char* const kSpriteKeys[5] = {"normal", "active", "press", "move", "mask"};
        char names[5][256];
        bool any = false;
        for (int k = 0; k < 5; ++k) {
            strCopyN(names[k], iniGetString(ini, section, kSpriteKeys[k], ""), sizeof(names[k]));
            any |= names[k][0] != 0;
        }
        // The first section without any of the five pictures ends the list: with status00,
        // status01 and status03 in the file, status03 is not read.
        if (!any) break;
        ObjectStatus s;
        s.normal = loadNamed(names[0]);
        s.active = loadNamed(names[1]);
        s.press = loadNamed(names[2]);
        s.move = loadNamed(names[3]);
        s.mask = loadNamed(names[4]);
        s.flip_x = iniGetInt(ini, section, "flip_x", 0);
        s.flip_y = iniGetInt(ini, section, "flip_y", 0);
        s.offset_x = iniGetInt(ini, section, "offset_x", 0);
        s.offset_y = iniGetInt(ini, section, "offset_y", 0);
        s.offset_x_active = iniGetInt(ini, section, "offset_x_active", 0);
        s.offset_y_active = iniGetInt(ini, section, "offset_y_active", 0);
        s.x = iniGetInt(ini, section, "x", 0);
        s.y = iniGetInt(ini, section, "y", 0);
        s.xs = iniGetInt(ini, section, "xs", 0);
        s.ys = iniGetInt(ini, section, "ys", 0);
        s.TypeSelect = iniGetInt(ini, section, "TypeSelect", 0);
        s.TypeActive = iniGetInt(ini, section, "TypeActive", 0);
        char staticName[256];
        strCopyN(staticName, iniGetString(ini, section, "sprStatic", ""), sizeof staticName);
        if (staticName[0]) {
            s.sprStatic = LoadSprite(staticName);
            s.x_sprStatic = iniGetInt(ini, section, "x_sprStatic", 0);
            s.y_sprStatic = iniGetInt(ini, section, "y_sprStatic", 0);
            s.offset_x_static = iniGetInt(ini, section, "offset_x_static", 0);
            s.offset_y_static = iniGetInt(ini, section, "offset_y_static", 0);
        }
        statuses.PushBack(s);

        // The section buffer is used again here, so everything from the status section has to be
        // read before this line. A patch is stored for each status, even an empty one, to keep
        // both arrays on the same index.
        std::snprintf(section, sizeof section, "patch%02d", n);
        ObjectPatch patch;
        patch.spr = loadNamed(iniGetString(ini, section, "spr", ""));
        readPair(iniGetString(ini, section, "posNor", ""), &patch.posNor);
        readPair(iniGetString(ini, section, "posFlip", ""), &patch.posFlip);
        patches.PushBack(patch);
        ++statusCount;
    }
    if (statusCount == 0) {
        // Every status access needs a record; an empty one draws nothing.
        logPrintf("WARNING: object file %s has no [status00]; %s gets an empty status.\n", ini ? ini : "", name);
        statuses.PushBack(ObjectStatus());
        patches.PushBack(ObjectPatch());
        statusCount = 1;
    }

    // A start status beyond the end becomes the last one. A negative one is kept, and StatusAt
    // then answers with the empty record.
    status = startStatus < statusCount ? startStatus : statusCount - 1;

    // Needs mouseState and status set above, because the size is that of the current picture. A
    // single given side is enough to keep the ini values.
    if (xs == 0 && ys == 0) GetSize(&xs, &ys);
    // Zero stands for not given and puts the selection mark in the middle: 40 for a width of 80.
    if (x_sel == 0) x_sel = xs / 2;
    if (y_sel == 0) y_sel = ys / 2;

    // Each walking direction starts with the status of the same number; MoveTo looks its picture
    // up through this table.
    for (int d = 0; d < OBJ_DIRECTIONS; ++d) dirStatus[d] = d;
    dragged = greyed = 0;

    ArraySelect_x = iniGetInt(ini, "main", "ArraySelect_x", 0);
    ArraySelect_y = iniGetInt(ini, "main", "ArraySelect_y", 0);
    ArraySelect_xs = iniGetInt(ini, "main", "ArraySelect_xs", 0);
    ArraySelect_ys = iniGetInt(ini, "main", "ArraySelect_ys", 0);
    streetX = iniGetInt(ini, "SelectForStreet", "x", 0);
    streetY = iniGetInt(ini, "SelectForStreet", "y", 0);
    streetXs = iniGetInt(ini, "SelectForStreet", "xs", 0);
    streetYs = iniGetInt(ini, "SelectForStreet", "ys", 0);
}

// Deleting an object deletes everything older than it as well. To remove a single object, it has
// to be unlinked from its older neighbours first.
CGameObject::~CGameObject() {
    // The older objects go first, so deleting the head deletes the list.
    CGameObject* older = next;
    next = nullptr;
    if (older) {
        // The link back is cut before the delete, so the older object's destructor does not write
        // into this one.
        older->prev = nullptr;
        delete older;
    }
    if (prev) prev->next = nullptr;
    prev = nullptr;
}

// ---------------------------------------------------------------- statuses

const ObjectStatus& CGameObject::StatusAt(int s) const {
    return (s >= 0 && s < statuses.count) ? statuses[s] : kEmptyStatus;
}

// Returns null for a bad number instead of the shared empty record, because callers write through
// this pointer.
ObjectStatus* CGameObject::StatusPtr(int s) { return (s >= 0 && s < statuses.count) ? &statuses[s] : nullptr; }

CSprite* CGameObject::GetStateSprite(int s) {
    // Here -1 means the current status. An inactive object has no picture in any status.
    const ObjectStatus& st = StatusAt(s == -1 ? status : s);
    switch (mouseState) {
        case OBJ_MOUSE_NORMAL: return st.normal;
        case OBJ_MOUSE_ACTIVE: return st.active;
        case OBJ_MOUSE_PRESSED: return st.press;
        case OBJ_MOUSE_DRAGGED: return st.move;
        default: return nullptr;
    }
}

void CGameObject::SetStatus(int newStatus) {
    // Must come first, as GetStateSprite(-1) reads the new status.
    status = newStatus;
    sPoint start;
    AnimCycleStart(&start, GetStateSprite(-1), clock);
    // The phase is added to the clock to get frame times, and animStart is handed back to
    // AnimCycleEnded to find the end of the cycle.
    animPhase = start.x;
    animStart = start.y;
}

// The status to play first is the second argument; the first one follows when its cycle has ended.
// With nowStatus -1 there is nothing to wait for and thenStatus is set directly.
void CGameObject::PlayStatusThen(int thenStatus, int nowStatus) {
    if (nowStatus == -1) {
        SetStatus(thenStatus);
        return;
    }
    pendingStatus = thenStatus;
    SetStatus(nowStatus);
}

int CGameObject::OnStatusAnimEnd(int) { return 1; }

void CGameObject::AdvanceStatusAnim() {
    if (animPhase == -1) SetStatus(status);
    // Without a queued status the current one simply goes on, and no end is reported.
    if (pendingStatus == -1) return;
    if (!AnimCycleEnded(GetStateSprite(-1), clock, animPhase, animStart)) return;
    // The hook runs while the ended status is still set. It should not call PlayStatusThen: the
    // lines below would take its queued status at once and skip the one meant to play first.
    OnStatusAnimEnd(status);
    SetStatus(pendingStatus);
    pendingStatus = -1;
}

void CGameObject::FlipStatuses() {
    // Mirrors the object by turning each status's own flag over, so statuses drawn facing
    // different ways stay consistent.
    for (ObjectStatus& s : statuses) s.flip_x = !s.flip_x;
}

void CGameObject::GetSize(int32_t* w, int32_t* h) {
    CSprite* s = mouseState >= OBJ_MOUSE_NORMAL && mouseState <= OBJ_MOUSE_DRAGGED ? GetStateSprite(-1) : nullptr;
    // Without a picture the caller's values stay as they are, which is why LoadIni can pass xs and
    // ys directly and GetSpriteSize starts from zero.
    if (!s) return;
    if (w) *w = s->width;
    if (h) *h = s->height;
}

sPoint CGameObject::GetSpriteSize() {
    int32_t w = 0, h = 0;
    GetSize(&w, &h);
    return sPoint(w, h);
}

void CGameObject::Activate() {
    mouseState = OBJ_MOUSE_NORMAL;
    // The animation begins afresh instead of continuing from the time before the object was
    // hidden.
    animPhase = -1;
}

// ---------------------------------------------------------------- drawing

void CGameObject::DrawSprite(int frameTime, int alpha) {
    sMaterial material = MAT_TINTED;
    sColor colour(255, 255, 255, alpha);
    if (greyed) {
        material = sMaterial(2, 4, 1, 30);
        // Replaces the whole colour, so the alpha argument has no effect on a greyed object.
        colour = sColor(kGreyColour);
    }
    const ObjectStatus& st = StatusAt(status);
    const int px = x + st.offset_x, py = y + st.offset_y;
    // With TypeSelect the hover shows two pictures: TypeActive 0 puts the normal one under the
    // active one, 1 puts it on top.
    const bool typeSelectHover = mouseState == OBJ_MOUSE_ACTIVE && st.TypeSelect && st.normal;
    auto draw = [&](CSprite* s, int dx, int dy, int flipX, int flipY) {
        DrawSpriteScaledMat(material, dx, dy, s, 1.0f, colour, frameTime, flipX, flipY, 1, 1);
    };
    if (typeSelectHover && st.TypeActive == 0) draw(st.normal, px, py, st.flip_x, st.flip_y);
    if (CSprite* s = GetStateSprite(-1)) {
        const bool hover = mouseState == OBJ_MOUSE_ACTIVE;
        // The hover offset is added to the normal one: x 100 with offset_x 5 and offset_x_active
        // 10 draws at 115.
        draw(s, px + (hover ? st.offset_x_active : 0), py + (hover ? st.offset_y_active : 0), st.flip_x, st.flip_y);
    }
    if (typeSelectHover && st.TypeActive == 1) draw(st.normal, px, py, st.flip_x, st.flip_y);
    // The still picture is placed by its own coordinates. It does not move with x and y and is not
    // mirrored.
    if (st.sprStatic)
        draw(st.sprStatic, st.offset_x_static + st.x_sprStatic, st.offset_y_static + st.y_sprStatic, 0, 0);
    if (selected && sprSelect) DrawSpriteScaled(x + x_sel, y + y_sel, sprSelect, 1.0f, frameTime, 0, 0, 0, 0);
}

void CGameObject::Draw(int direct) {
    // An object with a placeKind other than 0 is left out of the list's drawing unless it is being
    // dragged; otherwise it appears only through a direct call.
    if (mouseState != OBJ_MOUSE_INACTIVE && drawPass == 0 && (placeKind == 0 || direct || dragged)) {
        if (animPhase == -1) SetStatus(status);
        DrawSprite(clock + animPhase, 255);
        // Comes after the drawing, so a queued status shows from the next frame on.
        AdvanceStatusAnim();
    }
    if (!direct && next) next->Draw(0);
}

// ---------------------------------------------------------------- input

int CGameObject::HitTest(int px, int py) {
    if (mouseState == OBJ_MOUSE_INACTIVE) return 0;
    const ObjectStatus& st = StatusAt(status);
    // The box comes from the status record in the ini file, not from the size of the picture.
    return PointInRect(x + st.offset_x + st.x, y + st.offset_y + st.y, st.xs, st.ys, px, py);
}

void CGameObject::OnMouseMove(uint32_t flags, intptr_t xy, int direct) {
    if (mouseState != OBJ_MOUSE_INACTIVE && (placeKind == 0 || direct)) {
        // An object whose status has no active picture does not light up.
        const bool over = HitTest(uiLParamX(xy), uiLParamY(xy)) && StatusAt(status).active;
        SetMouseState(over ? OBJ_MOUSE_ACTIVE : OBJ_MOUSE_NORMAL);
    }
    if (!direct && next) next->OnMouseMove(flags, xy, 0);
}

void CGameObject::OnMouseDown(int button, intptr_t xy, int direct) {
    // The press picture is what makes an object pressable; without one, neither the state nor the
    // event is raised.
    if (mouseState != OBJ_MOUSE_INACTIVE && (placeKind == 0 || direct) && button == 1 &&
        HitTest(uiLParamX(xy), uiLParamY(xy)) && StatusAt(status).press) {
        SetMouseState(OBJ_MOUSE_PRESSED);
        pressedButton = 1;
        NotifyGame(OBJ_EVENT_PRESSED, 1);
    }
    if (!direct && next) next->OnMouseDown(button, xy, 0);
}

void CGameObject::OnMouseUp(int button, intptr_t xy, int direct) {
    if (mouseState != OBJ_MOUSE_INACTIVE && (placeKind == 0 || direct)) {
        if (button == 1) {
            SetMouseState(OBJ_MOUSE_NORMAL);
            // The release position alone decides on a click; where the button went down is not
            // compared.
            if (HitTest(uiLParamX(xy), uiLParamY(xy))) {
                if (StatusAt(status).active) mouseState = OBJ_MOUSE_ACTIVE;
                OnClick(1);
            }
        }
        pressedButton = -1;
    }
    if (!direct && next) next->OnMouseUp(button, xy, 0);
}

void CGameObject::OnClick(int button) { NotifyGame(GameEvent::ObjectClicked, button); }

// ---------------------------------------------------------------- update and messages

void CGameObject::Update(int dt) {
    // The object itself moves before the older ones do.
    StepMovement(dt);
    if (next) next->Update(dt);
}

int CGameObject::Broadcast(int message, intptr_t param) {
    int result = 0;
    // The sender gets its own message too. Each answer replaces the one before, so the result is
    // that of the oldest object.
    for (CGameObject* o = Newest(); o; o = o->next) result = o->OnMessage(this, message, param);
    return result;
}

int CGameObject::OnMessage(CGameObject*, int, intptr_t) { return 0; }

void CGameObject::OnMoveFinished(int) {
    busy = 0;
    // Needed after a plain MoveTo, which ends at 0: StepMovement would otherwise report the
    // arrival again on each update. An override has to do the same.
    stepsLeft = -1;
}

void CGameObject::Reserved10() {}

void CGameObject::OnPlaceChanged() {}

// An object without a game gets the answer 0.
int CGameObject::NotifyGame(int event, intptr_t value) { return game ? game->Notify(event, this, value) : 0; }

// ---------------------------------------------------------------- selection

void CGameObject::Select(int orderNumber) {
    orderNo = orderNumber;
    selected = 1;
}

void CGameObject::SelectByName(const char* objectName) {
    // Selected by name, an object gets -1, the same value LoadIni gives for no order number.
    if (CGameObject* o = FindByName(objectName)) o->Select(-1);
}

void CGameObject::Deselect() { selected = 0; }

void CGameObject::DeselectByName(const char* objectName) {
    if (CGameObject* o = FindByName(objectName)) o->Deselect();
}

// ---------------------------------------------------------------- the list

CGameObject* CGameObject::Newest() {
    CGameObject* o = this;
    while (o->prev) o = o->prev;
    return o;
}

CGameObject* CGameObject::Oldest() {
    CGameObject* o = this;
    while (o->next) o = o->next;
    return o;
}

CGameObject* CGameObject::FindByName(const char* objectName) {
    if (!objectName || !objectName[0]) return nullptr;
    // The search starts at the oldest object, so of two with the same name the older one is found.
    for (CGameObject* o = Oldest(); o; o = o->prev)
        if (std::strncmp(o->name, objectName, OBJ_NAME_SIZE) == 0) return o;
    return nullptr;
}

CGameObject* CGameObject::FindByKind(int objectKind) {
    for (CGameObject* o = Oldest(); o; o = o->prev)
        if (o->kind == objectKind) return o;
    return nullptr;
}

int CGameObject::AnyDragged() { return FirstDragged() ? 1 : 0; }

CGameObject* CGameObject::FirstDragged() {
    // Runs the other way from the searches by name and kind: the newest dragged object wins.
    for (CGameObject* o = Newest(); o; o = o->next)
        if (o->dragged) return o;
    return nullptr;
}

void CGameObject::SetGreyedAll(int flag) {
    for (CGameObject* o = Oldest(); o; o = o->prev) o->greyed = flag;
}

void CGameObject::SetDrawPassAll(int pass) {
    for (CGameObject* o = Newest(); o; o = o->next) o->drawPass = pass;
}

void CGameObject::PauseAll() {
    for (CGameObject* o = Newest(); o; o = o->next) o->paused = 1;
}

void CGameObject::ResumeAll() {
    for (CGameObject* o = Newest(); o; o = o->next) o->paused = 0;
}

// ---------------------------------------------------------------- movement

void CGameObject::MoveTo(int tx, int ty, int speed) {
    stopRequested = 0;
    // Positions are worked out from this start point at each step, so rounding errors do not add
    // up along the way.
    segStartX = x;
    segStartY = y;
    const int dx = tx - x, dy = ty - y;
    // 64 bits keep the squares of large distances from overflowing.
    const int64_t square = (int64_t)dx * dx + (int64_t)dy * dy;
    const int distance = (int)std::sqrt((float)square);
    // A speed of 0 or less (a keeper file without one) arrives at once.
    const int steps = speed > 0 ? distance / speed : 0;
    // A move of (300, 400) at speed 3 has distance 500, so 166 steps of about 1.81 across and 2.41
    // down. A distance shorter than the speed gives 0 steps.
    stepsLeft = stepsTotal = steps;
    stepDx = steps ? (float)dx / (float)steps : 0.0f;
    stepDy = steps ? (float)dy / (float)steps : 0.0f;
    if ((dx == 0 && dy == 0) || distance == 0) {
        // Already there: returning here keeps the present status, as there is no direction to
        // choose one by.
        stepsLeft = 0;
        return;
    }
    int dir;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    // Moves of less than 20 up or down count as sideways, 0 left and 1 right. Others are diagonal
    // if they go at least 30 across, and straight down (6) or up (7) if not: (-50, -40) gives 2,
    // (10, 60) gives 6.
    if (ady < 20) dir = tx < x ? 0 : 1;
    else if (adx > 29 && tx < x && ty < y) dir = 2;
    else if (adx > 29 && tx > x && ty < y) dir = 3;
    else if (adx > 29 && tx < x && ty > y) dir = 4;
    else if (adx > 29 && tx > x && ty > y) dir = 5;
    else dir = ty > y ? 6 : 7;
    // Only the status changes; the animation phase carries on from before.
    status = dirStatus[dir];
}

void CGameObject::WalkRoute(const CDynArray<int32_t>& route, int speed) {
    // Without a walking graph nothing happens, and OnMoveFinished is not called either.
    if (!nodeTable) return;
    busy = 1;
    stopRequested = 0;
    bool onTable = route.count > 0;
    // All nodes are checked before any is used as an index into the table.
    for (int32_t n : route) onTable &= n >= 0 && n < nodeTable->count;
    // An empty or invalid route, or one that begins with the present node, is reported as finished
    // at once. A route therefore lists the nodes to go to, without the one the object stands on.
    if (!onTable || route[0] == node) {
        OnMoveFinished(0);
        return;
    }
    waypoints.Free();
    routeNodes.Free();
    for (int32_t n : route) {
        // waypoints and routeNodes run in step; ArriveAtWaypoint removes the first entry of both
        // together.
        waypoints.PushBack((*nodeTable)[n]);
        routeNodes.PushBack(n);
    }
    // The destination counts as the object's node from departure on. If the walk is stopped early,
    // ArriveAtWaypoint corrects it.
    node = route[route.count - 1];
    walkSpeed = speed;
    MoveTo(waypoints[0].x, waypoints[0].y, speed);
}

void CGameObject::ArriveAtWaypoint() {
    // A stop request takes effect only at a waypoint, so the object ends on a node of the graph
    // and not between two. The 1 passed on marks the walk as interrupted.
    if (stopRequested) {
        if (routeNodes.count > 0) node = routeNodes[0];
        waypoints.Free();
        routeNodes.Free();
        OnMoveFinished(1);
        return;
    }
    if (waypoints.count > 0) {
        // Marks the leg as done, which lets ContinueRoute start the next one.
        stepsLeft = -1;
        // The steps stop short of the point because of rounding, so the exact position is set
        // here.
        x = waypoints[0].x;
        y = waypoints[0].y;
        waypoints.RemoveAt(0);
        routeNodes.RemoveAt(0);
    }
    // A plain MoveTo has no waypoints and also comes to its end here.
    if (waypoints.count == 0) OnMoveFinished(0);
}

void CGameObject::ContinueRoute() {
    // A leg too short for a single step is finished at once and the next one begun in the same
    // update, so the object does not pause on it. Each arrival removes a waypoint, which ends the
    // loop.
    while (stepsLeft == -1 && waypoints.count > 0) {
        MoveTo(waypoints[0].x, waypoints[0].y, walkSpeed);
        if (stepsLeft > 0) return;
        ArriveAtWaypoint();
    }
}

void CGameObject::StepMovement(int dt) {
    // The clock runs for standing objects too, since animations and timers depend on it.
    clock += dt;
    if (stepsLeft == -1) return;
    if (stepsLeft > 0) {
        // One step per call, whatever dt is: speed is a distance per update, not per unit of time.
        --stepsLeft;
        if (stepsLeft > 0) {
            const int done = stepsTotal - stepsLeft;
            // With 10 steps in all, 7 left and stepDx 2.5, three are done and x is the start plus
            // 7, the fraction being cut off.
            x = segStartX + (int)(stepDx * (float)done);
            y = segStartY + (int)(stepDy * (float)done);
            return;
        }
    }
    // Also reached when MoveTo set 0 steps, so such a move is reported on the next update.
    if (stepsLeft == 0) ArriveAtWaypoint();
    ContinueRoute();
}
