// CGameObject: the base of everything that stands or moves in the park
// (animals, buildings, keepers, the crow).
//
// An object reads its object ini (sprite statuses, size, selection sprite),
// keeps a mouse state that picks the status sprite (normal, active, press,
// move), animates its status on its own millisecond clock and walks straight
// lines or routes of the walking graph.  The level's objects form one doubly
// linked list: next is the older neighbour, previous the newer one, and the
// level controller holds the newest (the head).  Drawing, input and
// broadcasts run newest first; updates reach the oldest first (each class
// passes the update on before its own step); searches by name and kind run
// oldest first.  Any member may start a list operation.
//
// Deleting an object deletes every older one first, so deleting the head
// deletes the level's objects.
//
// Status numbers come from data and from direct writes (the walking
// directions): the status field may hold any number, and a number outside
// the status array reads as an empty status (no sprite, an empty box).
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "game/level/game_event.h"

struct CSprite;
class CGame;

// The object ini's nTypeObject; the same number is a request kind and a
// mini-game type.  Food items (20, 21, 22, 23, 26, 27, 41, 42, 43) are
// named by the request table only.
enum class ObjectKind : int {
    Shower = 1,
    Hungry = 2,
    Hospital = 4,
    Spade = 5,
    Water = 6,
    Hippopotamus = 7,
    Lion = 8,
    Monkey = 9,
    Panda = 10,
    Pinguin = 11,
    Zebra = 12,
    Keeper = 13,
    Cage = 14,
    House = 15,
    Service = 16,
    Clean = 18,
    Net = 19,
    Relax = 25,
    LionBaby = 28,
    HippopotamusBaby = 29,
    PandaBaby = 30,
    PinguinBaby = 31,
    ZebraBaby = 32,
    Elephant = 33,
    ElephantBaby = 34,
    MonkeyBaby = 35,
    Skunk = 36,
    SkunkBaby = 37,
    Bottle = 38,
    Diapers = 39,
    Hammer = 40,
    HouseRun = 44,
    SendsKeeper1 = 45,
    SendsKeeper0 = 46,
    SealBaby = 48,
    Seal = 49,
    Dryer = 50,
    CutNail = 51,
    Peacock = 54,
    PeacockBaby = 55,
    Ostrich = 56,
    Puzzle = 57,
    Music = 58,
    OstrichBaby = 59,
};

// Codes of Broadcast and OnMessage; any other code is ignored.
enum class ObjectMessage : int {
    RequestTableChanged = 7,  // param: the level's CRequestTable*
    SetMenuItem = 11,         // param: {item name, section, add flag}*
    HeroItemChanged = 12,     // param: item name
    ItemReclicked = 13,
    DeselectAll = 14,
    HighlightOn = 15,         // param: building name
    HighlightOff = 16,        // param: building name
    PulseKind = 17,           // param: request kind
    RequestStarted = 18,      // param: request kind
    ItemChosen = 19,          // param: ItemOrder*
    WeatherStart = 32,        // param: int* stagger in ms
    WeatherEnd = 33,          // param: int* stagger in ms
    FreezeBonus = 37,         // param: duration in ms
    HeartBonus = 38,
    ArrowOn = 46,             // param: building name
    ArrowOff = 47,            // param: building name
};

// Object class codes (-1 while only the base is built).
enum { OBJ_CLASS_NONE = -1, OBJ_CLASS_BUILDING = 0, OBJ_CLASS_ANIMAL = 1, OBJ_CLASS_KEEPER = 2, OBJ_CLASS_CROW = 3 };

// Mouse states: they also choose the status sprite (1 normal, 2 active,
// 3 press, 4 move).
enum {
    OBJ_MOUSE_INACTIVE = 0,
    OBJ_MOUSE_NORMAL = 1,
    OBJ_MOUSE_ACTIVE = 2,
    OBJ_MOUSE_PRESSED = 3,
    OBJ_MOUSE_DRAGGED = 4,
};

// The press event objects send the controller; it ignores it.
enum { OBJ_EVENT_PRESSED = 256 };

enum { OBJ_NAME_SIZE = 256, OBJ_DIRECTIONS = 8 };

// Reads up to count blank-separated whole numbers of text ("%d %d" and
// "%d %d %d" values of object and map files) into out; the numbers the text
// does not hold leave their targets unchanged.  Returns how many were read.
int objReadInts(const char* text, int32_t* out, int count);
// Loads the sprites named by the keys "<prefix>00", "<prefix>01", ... of a
// section into out, up to max of them, ending at the first empty name.
void objLoadSpriteList(const char* ini, const char* section, const char* prefix, CSprite** out, int max);

// One [statusNN] of the object ini.  A new record is all zero.
struct ObjectStatus {
    CSprite* normal;
    CSprite* active;
    CSprite* press;
    CSprite* move;
    CSprite* mask;
    CSprite* sprStatic;
    int32_t x_sprStatic, y_sprStatic;
    int32_t flip_x, flip_y;
    int32_t offset_x, offset_y;
    int32_t offset_x_active, offset_y_active;
    int32_t offset_x_static, offset_y_static;
    int32_t TypeSelect, TypeActive;
    int32_t x, y, xs, ys;  // hit box, relative to the object and its offset

    constexpr ObjectStatus()
        : normal(nullptr), active(nullptr), press(nullptr), move(nullptr), mask(nullptr), sprStatic(nullptr),
          x_sprStatic(0), y_sprStatic(0), flip_x(0), flip_y(0), offset_x(0), offset_y(0), offset_x_active(0),
          offset_y_active(0), offset_x_static(0), offset_y_static(0), TypeSelect(0), TypeActive(0), x(0), y(0),
          xs(0), ys(0) {}
};

// One [patchNN]; drawn by animals only.
struct ObjectPatch {
    CSprite* spr;
    sPoint posNor;
    sPoint posFlip;

    constexpr ObjectPatch() : spr(nullptr), posNor(0, 0), posFlip(0, 0) {}
};

class CGameObject {
public:
    int32_t paused = 0;
    int32_t drawPass = 0;
    int32_t animPhase = -1;      // ms added to the clock at draw; -1: restart at the next draw
    int32_t animStart = 0;       // clock when the status animation started
    int32_t pendingStatus = -1;  // taken when the current animation has played a cycle
    int32_t busy = 0;            // set for the whole of a route walk
    int32_t stopRequested = 0;
    int32_t orderNo = -1;
    int32_t status = 0;
    int32_t statusCount = 0;
    int32_t x = 0, y = 0;
    int32_t xs = 0, ys = 0;
    int32_t x_sel = 0, y_sel = 0;
    int32_t mouseState = OBJ_MOUSE_NORMAL;
    int32_t pressedButton = -1;
    int32_t kind = 0;
    int32_t clock = 0;
    float stepDx = 0.0f, stepDy = 0.0f;
    int32_t segStartX = 0, segStartY = 0;
    int32_t selected = 0;
    int32_t placeKind = 0;  // the kind of the building the object sits in
    int32_t stepsLeft = -1;
    int32_t stepsTotal = 0;
    int32_t walkSpeed = 0;
    int32_t dirStatus[OBJ_DIRECTIONS] = {0, 1, 2, 3, 4, 5, 6, 7};
    int32_t node = 0;
    int32_t classCode = OBJ_CLASS_NONE;
    int32_t dragged = 0;
    int32_t greyed = 0;
    int32_t ArraySelect_x = 0, ArraySelect_y = 0, ArraySelect_xs = 0, ArraySelect_ys = 0;
    int32_t streetX = 0, streetY = 0, streetXs = 0, streetYs = 0;  // [SelectForStreet]
    char name[OBJ_NAME_SIZE] = {};
    CGame* game = nullptr;
    CSprite* sprSelect = nullptr;
    CDynArray<ObjectStatus> statuses;
    CDynArray<ObjectPatch> patches;
    CDynArray<sPoint> waypoints;
    CDynArray<int32_t> routeNodes;             // parallel to the waypoints
    const CDynArray<sPoint>* nodeTable = nullptr;  // the graph's node positions (keepers)
    CGameObject* next = nullptr;  // older neighbour
    CGameObject* prev = nullptr;  // newer neighbour

    // Placed by coordinates (animals, buildings, the crow).
    CGameObject(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py,
                int startStatus);
    // Placed on node nodeIndex of nodeTable (keepers); the object keeps the
    // table.  A node outside the table leaves the object at (0, 0) on node -1.
    CGameObject(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int startStatus,
                int nodeIndex, const CDynArray<sPoint>* table);
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // Slot order follows the object classes' contract: keep it.
    virtual ~CGameObject();                                                  // 0
    virtual void Draw(int direct);                                           // 1
    virtual void OnMouseMove(uint32_t flags, intptr_t xy, int direct);       // 2
    virtual void OnMouseDown(int button, intptr_t xy, int direct);           // 3
    virtual void OnMouseUp(int button, intptr_t xy, int direct);             // 4
    virtual void Update(int dt);                                             // 5
    virtual int Broadcast(int message, intptr_t param);                      // 6
    virtual int OnMessage(CGameObject* sender, int message, intptr_t param); // 7
    virtual void OnMoveFinished(int interrupted);                            // 8
    virtual void OnClick(int button);                                        // 9
    virtual void Reserved10();                                               // 10
    virtual void SetStatus(int newStatus);                                   // 11
    virtual void PlayStatusThen(int thenStatus, int nowStatus);              // 12
    virtual int OnStatusAnimEnd(int endedStatus);                            // 13
    virtual void GetSize(int32_t* w, int32_t* h);                            // 14
    virtual sPoint GetSpriteSize();                                          // 15
    virtual int HitTest(int px, int py);                                     // 16
    virtual void Select(int orderNumber);                                    // 17
    virtual void SelectByName(const char* objectName);                       // 18
    virtual void Deselect();                                                 // 19
    virtual void DeselectByName(const char* objectName);                     // 20
    virtual void OnPlaceChanged();                                           // 21

    // CGame::Notify (event, this, value); nothing without a controller.
    int NotifyGame(int event, intptr_t value);
    int NotifyGame(GameEvent event, intptr_t value) { return NotifyGame((int)event, value); }
    bool IsBusy() const { return busy != 0 || stepsLeft != -1; }
    void Activate();
    void Deactivate() { mouseState = OBJ_MOUSE_INACTIVE; }
    void RequestStop() { stopRequested = 1; }
    // The sprite of the current mouse state of status s (-1: the current
    // status); null in state 0 or for a status outside the array.
    CSprite* GetStateSprite(int s);
    // The status record, or an empty one for a number outside the array.
    const ObjectStatus& StatusAt(int s) const;
    // The same for writing: null outside the array.
    ObjectStatus* StatusPtr(int s);
    void FlipStatuses();
    // One status sprite with the object's material and colour (Draw step).
    void DrawSprite(int frameTime, int alpha);
    // Restarts the animation when the phase is -1 and takes the pending
    // status once the current status has played a cycle.
    void AdvanceStatusAnim();

    // Movement on straight lines and routes.
    void MoveTo(int tx, int ty, int speed);
    void WalkRoute(const CDynArray<int32_t>& route, int speed);
    void StepMovement(int dt);

    // List operations; any member may be the receiver.
    CGameObject* Newest();
    CGameObject* Oldest();
    CGameObject* FindByName(const char* objectName);
    CGameObject* FindByKind(int objectKind);
    int AnyDragged();
    CGameObject* FirstDragged();
    void SetGreyedAll(int flag);
    void SetDrawPassAll(int pass);
    void PauseAll();
    void ResumeAll();

protected:
    // Both constructors end here.
    void LoadIni(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py,
                 int startStatus);
    // Mouse state change by a handler: the state's sprite starts again.
    void SetMouseState(int state) {
        mouseState = state;
        animPhase = -1;
    }

private:
    void ArriveAtWaypoint();
    void ContinueRoute();
};
