// CCrow: the park's pest, the object named "Crow".  It flies in from the
// far side of the screen, lands at the house of an animal in its cage and
// caws at it until the player clicks it away in a burst of feathers; it
// also crosses the screen without landing.  Level loading builds the one
// crow of a level, inactive, and sets its caw intervals; the controller
// decides when it flies and sends it off after a kick.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "game/objects/game_object.h"
#include "game/objects/object_timer.h"

class CAnimal;
class CBuilding;
struct CSprite;

enum { CROW_FEATHERS_NOT_STARTED = -1, CROW_FEATHERS_DONE = -2 };
enum { CROW_SPEED = 3, CROW_SCARE_DELAY = 1000, CROW_DRAW_PASS = 8 };

class CCrow : public CGameObject {
public:
    CDynArray<int32_t> cawMoments;  // steps-left counts of the flight
    int32_t attackStarted = 0;      // 1: the flight lands for a raid
    CAnimal* target = nullptr;
    int32_t perchedStatus = 0, cawStatus = 0, kickedStatus = 0;
    int32_t time01 = 0, time02 = 0, time03 = 0;  // caw intervals in ms, set by level loading
    int32_t kicked = 0;
    int32_t cawCount = 0;
    int32_t attacking = 0;
    CSprite* sprFeathers = nullptr;
    int32_t feathersPhase = CROW_FEATHERS_NOT_STARTED;
    int32_t feathersStart = 0;
    sPoint OffsetGoPos = {0, 0};
    sPoint kickPos = {0, 0};
    int32_t idleMin = 0, idleMax = 0;          // range_Idle1
    TimedFraction cawTimer = {0, -1};          // duration -1: off
    TimedFraction scareTimer = {0, -1};        // duration -1: off

    CCrow(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py);
    ~CCrow() override;

    // A raid on animal, landing at building's crow point; the flight
    // starts at a height drawn from yMin..yMax.
    void Attack(CBuilding* building, CAnimal* animal, int yMin, int yMax);
    // The three caw moments of the flight just started with MoveTo.
    void PickStops();
    // Inactive and not moving: free for the next flight.
    bool IsIdle() const { return mouseState == OBJ_MOUSE_INACTIVE && stepsLeft == -1; }

    void Draw(int direct) override;
    void OnMouseMove(uint32_t flags, intptr_t xy, int direct) override;
    void OnMouseDown(int button, intptr_t xy, int direct) override;
    void OnMouseUp(int button, intptr_t xy, int direct) override;
    void Update(int dt) override;
    void OnMoveFinished(int interrupted) override;
    int OnStatusAnimEnd(int endedStatus) override;

private:
    bool Flying() const { return stepsLeft != -1; }
    void PlayPanned(const char* sound);
};
