/*
 * Flies the crow in, lets it caw at an animal and sends it off when it is kicked. Attack takes the
 * landing point and three statuses from the building and starts the flight; StepMovement carries
 * it on until OnMoveFinished perches the crow and starts cawTimer. Update then plays the caws, and
 * OnStatusAnimEnd sets the wait for the next one or, after a kick, tells the game that the crow
 * leaves. A stepsLeft other than -1 means flight, during which hovering, kicks and status
 * animations are held back.
 */
#include "game/objects/crow.h"

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/helpers.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"

namespace {

// A timer that has run out stays so until its duration is set to -1, so callers switch it off when
// they act on it. Start 5000 and duration 1000 run out at clock 6000.
bool timerRunOut(const TimedFraction& t, int32_t now) { return t.duration != -1 && now >= t.start + t.duration; }

}  // namespace

CCrow::CCrow(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py)
    : CGameObject(ini, listNeighbour, owner, objectName, px, py, 0) {
    // Set after the base constructor, which writes OBJ_CLASS_NONE. The building checks this code
    // before it casts an object to CCrow.
    classCode = OBJ_CLASS_CROW;
    int32_t v[2] = {0, 0};
    objReadInts(iniGetString(ini, "main", "range_Idle1", ""), v, 2);
    idleMin = v[0];
    idleMax = v[1];
    // Cleared again because objReadInts leaves entries alone for which the text has no number.
    v[0] = v[1] = 0;
    objReadInts(iniGetString(ini, "main", "OffsetGoPos", ""), v, 2);
    OffsetGoPos = sPoint(v[0], v[1]);
    sprFeathers = LoadSprite(iniGetString(ini, "main", "sprFeathers", ""));
    cawTimer = {0, -1};
    scareTimer = {0, -1};
    feathersPhase = CROW_FEATHERS_NOT_STARTED;
}

CCrow::~CCrow() { cawMoments.Free(); }

void CCrow::PlayPanned(const char* sound) { sndPlayEx(sound, 0, -1.0f, SoundPan(x + xs / 2), -1.0f); }

// ---------------------------------------------------------------- flights

void CCrow::Attack(CBuilding* building, CAnimal* animal, int yMin, int yMax) {
    if (!building) return;
    attacking = 1;
    // In from the far side of the screen.
    x = building->x >= 400 ? -50 : 850;
    y = RandomRangeInclusive(yMin, yMax);
    // The animal of an earlier raid is told before the pointer to it is overwritten.
    if (target) target->CrowLeft();
    target = animal;
    // The flight aims at the perch plus OffsetGoPos, and OnMoveFinished takes the offset off
    // again. A perch at x 300 with offset 20 is flown to as 320.
    const sPoint land(building->x + building->CrowPos.x + OffsetGoPos.x,
                      building->y + building->CrowPos.y + OffsetGoPos.y);
    // x and y must be set before this, as MoveTo starts from them, and PickStops must come after
    // it, as it reads the stepsLeft set here.
    MoveTo(land.x, land.y, CROW_SPEED);
    mouseState = OBJ_MOUSE_NORMAL;
    animPhase = -1;
    attackStarted = 1;
    PickStops();
    perchedStatus = building->CrowIdle[0];
    cawStatus = building->CrowIdle[1];
    kickedStatus = building->CrowIdle[2];
    cawCount = 0;
    kicked = 0;
    feathersPhase = CROW_FEATHERS_NOT_STARTED;
    // The caw's still picture is centred on the perched crow.
    if (ObjectStatus* caw = StatusPtr(cawStatus)) {
        // Missing pictures count as size 0. With a perch at x 300, a normal picture 60 wide and a
        // still one 100 wide, x_sprStatic is 300 + 30 - 50 = 280.
        const int nw = caw->normal ? caw->normal->width : 0, nh = caw->normal ? caw->normal->height : 0;
        const int sw = caw->sprStatic ? caw->sprStatic->width : 0, sh = caw->sprStatic ? caw->sprStatic->height : 0;
        caw->x_sprStatic = land.x - OffsetGoPos.x + nw / 2 - sw / 2;
        caw->y_sprStatic = land.y - OffsetGoPos.y + nh / 2 - sh / 2;
    }
}

void CCrow::PickStops() {
    // One moment is drawn for each third of the flight, at least 10 steps apart. For 90 steps the
    // upper bounds are 30, 60 and 90. They are stored in rising order, and since stepsLeft counts
    // down, Update uses them from the end.
    const int n = stepsLeft;
    cawMoments.Free();
    const int t1 = RandomRange(0, n / 3);
    const int t2 = RandomRange(t1 + 10, 2 * (n / 3));
    const int t3 = RandomRange(t2 + 10, n);
    cawMoments.PushBack(t1);
    cawMoments.PushBack(t2);
    cawMoments.PushBack(t3);
}

void CCrow::OnMoveFinished(int) {
    x -= OffsetGoPos.x;
    y -= OffsetGoPos.y;
    status = perchedStatus;
    // A plain MoveTo ends with stepsLeft at 0, so without this line Flying would stay true and the
    // crow would never caw.
    stepsLeft = -1;
    NotifyGame(GameEvent::CrowLanded, 0);
    if (attackStarted) {
        cawTimer = {clock, time01};
        cawCount = 0;
    }
}

int CCrow::OnStatusAnimEnd(int endedStatus) {
    if (endedStatus == kickedStatus) {
        NotifyGame(GameEvent::CrowLeaves, 0);
        attacking = 0;
    } else if (endedStatus == cawStatus) {
        // The waits are time01 before the first caw, time02 before the second and time03 before
        // each later one.
        if (cawCount == 1) {
            cawTimer = {clock, time02};
            cawCount = 2;
        } else if (cawCount == 2) {
            cawTimer = {clock, time03};
        }
    }
    return 1;
}

// ---------------------------------------------------------------- the step

void CCrow::Update(int dt) {
    if (next) next->Update(dt);
    if (mouseState == OBJ_MOUSE_INACTIVE || paused) return;
    StepMovement(dt);
    // Equality is enough here: stepsLeft falls by one per update, so a moment is not jumped over.
    if (Flying() && cawMoments.count > 0 && stepsLeft == cawMoments[cawMoments.count - 1]) {
        cawMoments.RemoveAt(cawMoments.count - 1);
        PlayPanned("gp_crow_idle");
    }
    // Switched off after it fires, so each caw scares the animal at most once.
    if (attacking && target && timerRunOut(scareTimer, clock)) {
        target->ScaredByCrow();
        scareTimer.duration = -1;
    }
    if (Flying()) return;
    AdvanceStatusAnim();
    // kickedStatus is 0 until a raid sets it, so status 0 is ruled out. A phase taken here tells
    // Draw that the burst is running.
    if (sprFeathers && status == kickedStatus && status != 0 && feathersPhase == CROW_FEATHERS_NOT_STARTED) {
        sPoint start;
        AnimCycleStart(&start, sprFeathers, clock);
        feathersPhase = start.x;
        feathersStart = start.y;
    }
    if (status == perchedStatus && !kicked && timerRunOut(cawTimer, clock)) {
        PlayPanned("gp_crow_car");
        // The timer stays off during the caw; OnStatusAnimEnd starts it again when the caw picture
        // has ended.
        cawTimer.duration = -1;
        PlayStatusThen(perchedStatus, cawStatus);
        scareTimer = {clock, CROW_SCARE_DELAY};
        if (cawCount == 0) cawCount = 1;
    }
}

// ---------------------------------------------------------------- the mouse

void CCrow::OnMouseMove(uint32_t flags, intptr_t xy, int direct) {
    // Only a perched crow that has not been kicked reacts to the pointer.
    if (mouseState != OBJ_MOUSE_INACTIVE && !Flying() && !kicked)
        mouseState = PointInRect(x, y, xs, ys, uiLParamX(xy), uiLParamY(xy)) ? OBJ_MOUSE_ACTIVE : OBJ_MOUSE_NORMAL;
    if (!direct && next) next->OnMouseMove(flags, xy, 0);
}

void CCrow::OnMouseDown(int button, intptr_t xy, int direct) {
    if (mouseState == OBJ_MOUSE_ACTIVE && !Flying() && !kicked && button == 1 && attackStarted) {
        // Done before the status changes, so that the kicked status is timed by its normal
        // picture. It also ends the hover through which the building leaves the pointer to the
        // crow.
        mouseState = OBJ_MOUSE_NORMAL;
        PlayStatusThen(perchedStatus, kickedStatus);
        animPhase = -1;
        feathersPhase = CROW_FEATHERS_NOT_STARTED;
        // The feathers stay where the crow was hit.
        kickPos = sPoint(x, y);
        kicked = 1;
        PlayPanned("gp_crow_kick");
        scareTimer.duration = -1;  // a caw just before the kick scares no one
    }
    if (!direct && next) next->OnMouseDown(button, xy, 0);
}

void CCrow::OnMouseUp(int button, intptr_t xy, int direct) {
    // Replaces the base handler, so a release over the crow is no click and only travels on.
    if (!direct && next) next->OnMouseUp(button, xy, 0);
}

// ---------------------------------------------------------------- drawing

void CCrow::Draw(int direct) {
    if (mouseState != OBJ_MOUSE_INACTIVE && drawPass == CROW_DRAW_PASS) {
        DrawSprite(animPhase == -1 ? clock : clock + animPhase, 255);
        if (feathersPhase >= 0) {
            // DONE differs from NOT_STARTED, so Update does not start a second burst for the same
            // kick.
            if (AnimCycleEnded(sprFeathers, clock, feathersPhase, feathersStart))
                feathersPhase = CROW_FEATHERS_DONE;
            else
                DrawSpriteScaled(kickPos.x + xs / 2, kickPos.y + ys / 2, sprFeathers, 1.0f, clock + feathersPhase, 0,
                                 0, 0, 0);
        }
    }
    if (!direct && next) next->Draw(0);
}
