// CHero: a keeper.  Walks the walking graph to the object of an order,
// carries one item and works at the order's work points.  Built from the
// keeper files on the node the map names; the controller decides which
// keeper serves which order and sends it with WalkRoute.
//
// Statuses 0 to 7 of the keeper file are the walking directions, 8 is
// standing.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "game/objects/game_object.h"
#include "game/objects/object_timer.h"

class CBtnMenu;
class CRequestTable;
struct CSprite;

enum { HERO_ACTION_SPRITES = 5, HERO_ITEM_NAME_SIZE = 52, HERO_STATUS_STANDING = 8 };

// Work states.
enum { HERO_IDLE = 0, HERO_START = 1, HERO_APPEARING = 2, HERO_WORKING = 3, HERO_RETURNING = 4 };

class CHero : public CGameObject {
public:
    CGameObject* orderTarget = nullptr;  // the controller's
    CGameObject* bonusTarget = nullptr;  // the controller's
    int32_t AssignedTypeBuild = 0;       // the store whose items this keeper is kept for
    int32_t x_request = 0, y_request = 0;
    // Pop animation of the item icon.
    TimedFraction popTimer = {0, 0};
    int32_t popState = 0;  // 0 none, 1 start, 2 running
    int32_t time_DrawWarningRequest = 0;
    float popFraction = 0.0f;
    float iconScale = 1.0f;
    // The carried item.
    CSprite* itemSprite = nullptr;
    CSprite* itemAnim = nullptr;
    char itemName[HERO_ITEM_NAME_SIZE] = {};
    CRequestTable* requestTable = nullptr;
    int32_t itemNumberUse = 0;
    // Work.
    int32_t workState = HERO_IDLE;
    int32_t timeAppearance = 0;
    TimedFraction workTimer = {0, 0};
    int32_t workTime = 0;  // per work point
    sPoint rememberedPos = {0, 0};
    CSprite* sprTimeBar = nullptr;
    float scale_sprTimeBar = 0.0f;
    float workProgress = 0.0f;
    int32_t itemAnimPhase = 0, itemAnimStart = 0;
    CSprite* sprAction[HERO_ACTION_SPRITES] = {};
    CSprite* sprAdditional[HERO_ACTION_SPRITES] = {};
    CSprite* sprBarFull = nullptr;
    CSprite* sprBarEmpty = nullptr;
    int32_t x_bar_action = 0, y_bar_action = 0;
    int32_t workPoint = 0;
    CDynArray<sPoint> workPoints;
    int32_t idleSteps = 0;
    int32_t startStatus = 0;  // the status it was built with
    int32_t speed = 0;        // pixels per step; level loading adds the boots upgrade

    // Stands on node nodeIndex of nodeTable.  A file without a walking
    // speed is logged: such a keeper reaches every waypoint at once.
    CHero(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int startStatus,
          int nodeIndex, const CDynArray<sPoint>* nodeTable);
    ~CHero() override;

    // Arg 0 (the list pass) only hands on; the controller draws each
    // keeper itself with arg 3, after pass 4 and after pass 1.
    void Draw(int arg) override;
    void Update(int dt) override;
    int OnMessage(CGameObject* sender, int message, intptr_t param) override;
    void OnMoveFinished(int interrupted) override;

    // Starts the work at the given scene points, duration ms in all;
    // itemName (when given) replaces the carried item's name.  Ignored
    // unless idle.
    void StartAction(int duration, const CDynArray<sPoint>& points, const char* itemName);
    // Takes an item ("" drops it); reportOld hands a heap copy of the old
    // name to the controller first.
    void SetActionName(const char* itemName, int reportOld);
    bool IsFree() const { return !IsBusy() && workState == HERO_IDLE; }
    // The items of this keeper's store, in the request table.
    void BlockAssignedItems();
    void UnblockAssignedItems();
    bool AssignedItemNeeded();

private:
    void PlayToolSound();
    void StepPop();
    void StepWork();
    void DrawWork(int alpha);
    void DrawItem(int backAlpha, int itemAlpha);
    void FinishAction();
    CBtnMenu* AssignedItems();
};
