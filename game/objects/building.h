// CBuilding: every fixed place of the park: an animal's cage (kind 14) and
// house (15), the service buildings of the mini-games, the stores and the
// two buildings that send a keeper (45, 46).
//
// A building is built inactive (mouse state 0); level loading places and
// activates the ones in play and fills the fields it owns (node, head and
// request points, crow values, cells).  It holds at most one animal.  The
// building's own file adds the keys below to the object ini.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "game/fx/particles.h"
#include "game/hud/btn_menu.h"
#include "game/objects/game_object.h"
#include "game/objects/object_timer.h"
#include "game/objects/trash_cell.h"
#include "game/objects/trash_spec.h"

class CAnimal;
class CBuildingMenu;
class CRequestTable;
class PathGraph;
struct CSprite;

enum { BUILDING_ACTION_SPRITES = 5, BUILDING_CROW_IDLE = 3 };

// Service states.
enum {
    SERVICE_IDLE = -1,
    SERVICE_PLACED = 0,   // an animal has just been put in
    SERVICE_START = 1,    // start the timed service
    SERVICE_RUNNING = 2,
    SERVICE_SERVED = 3,
    SERVICE_FINISHED = 4,
};

// Arrow and avatar-fade states.
enum { ARROW_OFF = -1, ARROW_RISING = 1, ARROW_FALLING = 2 };
enum { AVATAR_NOT_STARTED = -1, AVATAR_FADING_OUT = 1, AVATAR_FADING_IN = 2 };

class CBuilding : public CGameObject {
public:
    // The arrow that bounces over the building.
    CSprite* sprArrow = nullptr;
    int32_t arrowX = 0, arrowY = 0;
    float arrowOffset = 0.0f;
    int32_t arrowState = ARROW_OFF;
    float arrowAlpha = 0.0f;
    // Set by level loading, read by the crow: perched, caw and kicked
    // statuses, and the landing point relative to the building.
    int32_t CrowIdle[BUILDING_CROW_IDLE] = {};
    sPoint CrowPos = {0, 0};
    CRequestTable* requestTable = nullptr;
    CAnimal* animal = nullptr;
    int32_t reserved = 0;
    CBuildingMenu* menu = nullptr;
    int32_t x_animal = 0, y_animal = 0;    // animal spot, relative
    int32_t x_request = 0, y_request = 0;  // request-bubble point, absolute
    TimedFraction serviceTimer = {TIMER_IDLE_START, 0};
    TimedFraction endTimer = {TIMER_IDLE_START, 0};
    int32_t serviceState = SERVICE_IDLE;
    int32_t pulseState = 0;  // 0 none, 1 start, 2 shrinking, 3 growing
    int32_t pulseStage = 0;  // 4 while pulsing
    float pulseScale = 1.0f;
    float cageScale = 1.0f;
    int32_t VariantHouseIn = 0, VariantHouseOut = 0;
    int32_t time_DrawWarningRequest = 0;
    sRange time_action = {0, 0};
    float serviceProgress = 0.0f;
    CSprite* sprTimeBar = nullptr;
    float scale_sprTimeBar = 0.0f;
    CDynArray<ItemOrder> orderedItems;
    PathGraph* graph = nullptr;
    int32_t clickId = 0;
    int32_t x_active = 0, y_active = 0;
    CSprite* sprActiveBig = nullptr;
    CSprite* sprActiveSmall = nullptr;
    CSprite* sprActiveSecond = nullptr;
    int32_t x_sprActiveSecond = 0, y_sprActiveSecond = 0;
    int32_t highlight = 0;
    int32_t active = 0;   // the pointer or a dragged animal makes it a candidate
    int32_t ordered = 0;  // a keeper order for it is pending: the mouse is ignored
    int32_t x_head = 0, y_head = 0;
    CSprite* sprAction[BUILDING_ACTION_SPRITES] = {};
    CSprite* sprAdditional[BUILDING_ACTION_SPRITES] = {};
    CSprite* sprBarFull = nullptr;
    CSprite* sprBarEmpty = nullptr;
    int32_t barX = 0, barY = 0;  // from x_bar_action, y_bar_action
    CParticlePool particles;
    ParticleEmitterDesc emitter;
    int32_t timeAvatar = 0;
    int32_t avatarState = 0;
    TimedFraction avatarTimer = {TIMER_IDLE_START, 0};
    int32_t cleaning = 0;
    CDynArray<TrashCell> trashCells;
    int32_t toggleCount = 0;
    sPoint posRequestCleanService = {0, 0};
    sPoint posRequestHammer = {0, 0};
    int32_t brokenHouse = 0;  // 0 intact, 1 broken, 2 broken and pointed at
    int32_t pointedViaAnimal = 0;
    char pairedCage[OBJ_NAME_SIZE] = {};
    CDynArray<sPoint> cleanServiceCells;
    CDynArray<sPoint> hammerCells;

    CBuilding(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py,
              int startStatus);
    ~CBuilding() override;

    void Draw(int direct) override;
    void OnMouseMove(uint32_t flags, intptr_t xy, int direct) override;
    void OnMouseDown(int button, intptr_t xy, int direct) override;
    void OnMouseUp(int button, intptr_t xy, int direct) override;
    void Update(int dt) override;
    int OnMessage(CGameObject* sender, int message, intptr_t param) override;
    void OnClick(int button) override;
    void Select(int orderNumber) override;
    // Moves the animal from this building into target (slot 22); by
    // names (23); lets the animal go (24); another building's (25).
    virtual void MoveAnimalTo(CBuilding* target, CAnimal* movedAnimal);
    virtual void MoveAnimalToByName(const char* targetName, const char* animalName);
    virtual void ReleaseAnimal();
    virtual void ReleaseAnimalByName(const char* buildingName);

    // The click-map byte that belongs to the building and the graph that
    // holds the map.
    void SetClickId(int id, PathGraph* walkingGraph);
    // The status box (the base test); else, with useClickMap, the click map.
    bool HitTest(int px, int py, bool useClickMap);
    using CGameObject::HitTest;

    // The dragged animal onto the building under xy; with no target it goes
    // back into this building, or with keepIfNoTarget stays at the pointer.
    void DropAnimal(intptr_t xy, int keepIfNoTarget);
    void StartArrow();
    // The trash fades into the first free cell of its kind over duration
    // ms; nothing while the building is being cleaned.
    void PutTrash(const TrashSpec& trash, int duration);
    // Every trash cell the request cleans fades out over duration ms.
    void StartCleaning(int duration, int requestKind);
    void ReseatAnimal();

    bool IsCage() const { return kind == (int)ObjectKind::Cage; }
    bool IsHouse() const { return kind == (int)ObjectKind::House; }
    // The kinds whose drop opens a mini-game.
    static bool IsServiceKind(int objectKind);
    // The point the service pictures and particles centre on.
    sPoint AnimalSpriteCentre() const;

private:
    void StepPulse();
    void StepService();
    void EmitServiceParticles();
    void StepArrow();
    void PutAnimalBack();
    bool InBubbleBox(int px, int py) const;
    bool CrowOverAnimal() const;
    bool CrowTakesPointer();
    bool WithinPress(int px, int py) const;
    CBuilding* BuildingNamed(const char* buildingName);
    CAnimal* DraggedAnimal();
    void DrawAnimalLayer();
    void DrawSelf(int frameTime);
    void DrawSelfHighlighted(int frameTime, sColor tint, float k);
    void DrawRequestLayer(int frameTime);
    void DrawService();
    void DrawArrow();
    void DrawTrash(int pass);
};

// Where the last press that picked an animal up was: one for the park.
extern sPoint g_dragPressPoint;
