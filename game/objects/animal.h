// CAnimal: an animal of the park, adult or baby.
//
// It lives in a place (its house, its cage or a service building), raises
// one request after another and waits with a bubble whose time bar fills;
// the player drags it between places and the keeper or a service building
// serves it.  The class is split by topic:
//   animal.cpp           files, balance, statuses and their sounds
//   animal_requests.cpp  choice, waiting, serving, loss and the day (Update)
//   animal_drag.cpp      picking up, following the pointer, drop targets,
//                        arriving at a place, place flags, the arrow
//   animal_draw.cpp      body, patch, request bubble, bursts, score and
//                        praise texts, blink
//
// Level loading makes the animal and fills what the level decides (request
// table, fonts, pay and penalties, place names, leave-house time, pause
// positions, house variants), then calls LoadBalance.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "game/fx/particles.h"
#include "game/objects/game_object.h"
#include "game/objects/object_timer.h"
#include "game/objects/trash_spec.h"

class CBuilding;
class CGraphFont;
class CRequestTable;
struct CSprite;

// The animal's [statusNN] sections.
enum class AnimalStatus : int {
    House = 0,
    Idle1 = 1,
    Idle2 = 2,
    Shower = 3,
    Hospital = 4,
    Joy = 5,
    AngryStart = 6,
    AngryStop = 7,
    Sick = 8,
    Drop = 9,
    Eat = 10,
    HouseRun = 11,
    AngryLoop = 12,
    Dryer = 13,
    CutNail = 14,
    Puzzle = 15,
    Music = 16,
};

// The [sound] names, in file order.
enum AnimalSound {
    ANIMAL_SND_DROP,
    ANIMAL_SND_ANGRY_START,
    ANIMAL_SND_ANGRY_LOOP_MOVE,
    ANIMAL_SND_ANGRY_LOOP,
    ANIMAL_SND_ANGRY_STOP,
    ANIMAL_SND_JOY,
    ANIMAL_SND_EAT,
    ANIMAL_SND_IDLE1,
    ANIMAL_SND_IDLE2,
    ANIMAL_SOUNDS
};

enum {
    ANIMAL_REQUESTS = 17,       // RequestBalance records
    ANIMAL_KINDS = 60,          // use counts, one per kind
    ANIMAL_PLACE_NAME_SIZE = 50,
    ANIMAL_FOOD_NAME_SIZE = 52,
    ANIMAL_SOUND_NAME_SIZE = 256,
    ANIMAL_SCORE_TEXT_SIZE = 50,
    ANIMAL_PRAISE_TEXT_SIZE = 256,
    ANIMAL_SCORE_STEPS = 200,   // the score text rises and fades over these
    ANIMAL_SHAKE_STEPS = 30,
};

// Bursts of the smile particles.
enum AnimalBurst { ANIMAL_BURST_SERVED, ANIMAL_BURST_HEART, ANIMAL_BURST_SAD, ANIMAL_BURST_CROW, ANIMAL_BURST_LOST };

// One request name R of the balance file.
struct RequestBalance {
    int32_t priority;
    int32_t kind;
    int32_t sub_type;
    int32_t actionMin, actionMax;
};

// Kinds an animal may ask for (not animals, the keeper or the cage).
bool IsRequestKind(int kind);
// Hungry, Bottle and the food items.
bool IsFoodKind(int kind);
// Requests the player must answer by dragging the animal.
bool IsDragRequest(int kind);
// Spade, Service, Clean and Net: the keeper cleans the cage, and their
// bubble stands at the building's cleaning point.
bool IsCageCleaningRequest(int kind);

class CAnimal : public CGameObject {
public:
    // 1-2: keeper and crow
    CGameObject* assignedKeeper = nullptr;  // set by hero dispatch; no drag while set
    int32_t crowContact = 0;
    CGameObject* crowObject = nullptr;  // the object named "Crow", looked up once
    // 3-4: smile particles
    CParticlePool smiles;
    ParticleEmitterDesc smileEmitter;
    CSprite* sprSmileHappy = nullptr;
    CSprite* sprSmileNormal = nullptr;
    CSprite* sprSmileSad = nullptr;
    // 5: written by the mini-game window for the request in service
    int32_t miniGameValue = 0;
    // 6: weather
    int32_t badWeather = 0;
    TimedFraction weatherTimer = {TIMER_IDLE_START, 0};
    int32_t weatherHomePending = 0;
    int32_t weatherPhase = 0;
    int32_t stagger = 0;
    // 7-8
    int32_t quickBonusPending = 0;
    TimedFraction freezeTimer = {TIMER_IDLE_START, 0};
    // 9: house icon sprite numbers (copied from the house by level loading)
    int32_t houseInVariant = 0, houseOutVariant = 0;
    // 10-14
    float vipGaugeStart = 0.0f, vipGauge = 0.0f, vipGaugeRate = 0.006f;
    float weatherFactor = 0.0f;
    int32_t shakeCounter = 0;  // 0 off, 1..30 while the bubble shakes
    int32_t crowPenalty = 0;
    int32_t overTarget = 0;
    int32_t grabX = 0, grabY = 0;
    // 15
    char houseName[ANIMAL_PLACE_NAME_SIZE] = {};
    char cageName[ANIMAL_PLACE_NAME_SIZE] = {};
    // 16: idle variation (duration 0 not armed, -1 arm at the next draw)
    TimedFraction idleTimer = {TIMER_IDLE_START, 0};
    sRange range_Idle1 = {0, 0};
    int32_t MaxNumberPlayAnimateEat = 0;
    // 17: bubble
    TimedFraction bubbleTimer = {TIMER_IDLE_START, -1};  // duration -1: popped up
    float pulseThreshold = 0.0f;
    int32_t time_pulse_request = 0;
    int32_t time_draw_request = 0;
    int32_t wobbleState = 0;
    // 18: request timing
    TimedFraction nextTimer = {TIMER_IDLE_START, 0};
    TimedFraction requestTimer = {TIMER_IDLE_START, 0};  // {start, length}; length -1: none
    int32_t wait = 0;
    float impatience = 0.0f;
    TimedFraction postRequestWait = {0, 0};
    sRange First_Request_time = {0, 0};
    // 19: set by level loading
    int32_t basePay = 0, quickBonus = 0, lossPenalty = 0, overduePenalty = 0;
    int32_t requestsLeft = 0;
    // 20
    sRange time_request = {0, 0};
    sRange time_to_Cageanimal = {0, 0};
    sRange postRequestRange = {0, 0};
    sRange leaveHouseTime = {0, 0};
    // 21
    int32_t cagePriority = 0;
    RequestBalance balance[ANIMAL_REQUESTS] = {};
    // 22
    CDynArray<int32_t> requestQueue;  // the front is the current request
    int32_t useCounts[ANIMAL_KINDS] = {};
    int32_t reserved = 0;
    // 23: bubble pictures
    CSprite* bubbleIcon = nullptr;
    CSprite* sprBarTimeCircle = nullptr;
    CSprite* sprBarTimeSquare = nullptr;
    CSprite* sprBarTimeCircle_N = nullptr;
    CSprite* sprBarTimeCircle_A = nullptr;
    CSprite* sprBarTimeSquare_N = nullptr;
    CSprite* sprBarTimeSquare_A = nullptr;
    CSprite* sprTimeBarSmall1 = nullptr;
    CSprite* sprTimeBarSmall2 = nullptr;
    CSprite* sprEffectFreezing[3] = {};
    CSprite* sprArrow = nullptr;
    // 24: arrow (bounce -1 off, 1 rising, 2 falling; state 0 none, 1 wanted, 2 shown)
    int32_t arrowX = 0, arrowY = 0;
    float arrowOffset = 0.0f;
    int32_t arrowBounce = -1;
    int32_t arrowState = 0;
    float arrowAlpha = 0.0f;
    // 25-26
    CSprite* sprQuest = nullptr;
    CDynArray<int32_t> pausePositions;  // requests-left values at which a pause starts
    int32_t pausing = 0;
    int32_t pauseState = 0;
    TimedFraction pauseTimer = {TIMER_IDLE_START, 0};
    // 27: VIP
    CSprite* vipSprite = nullptr;
    int32_t vipX = 0, vipY = 0;
    int32_t vipWidth = 0, vipHeight = 0;
    int32_t vipShowMode = 0;
    int32_t vipFlag = 0;  // set by the scheduler while the show runs
    CSprite* sprWarning = nullptr;
    int32_t vipState = 0;       // 0 none, 1 running, 2 over
    int32_t vipPressState = 0;  // 0, 1 hover, 2 pressed
    int32_t pointerX = 0, pointerY = 0;
    // 28-29
    char name_food[ANIMAL_FOOD_NAME_SIZE] = {};
    int32_t bubbleHover = 0;
    // 30-31
    int32_t actionTime = 0;
    int32_t stayFlag = 0;
    int32_t inService = 0;
    int32_t keeperWorking = 0;
    int32_t requestRunning = 0;
    int32_t eatState = 0;
    // 32-33
    CRequestTable* requestTable = nullptr;
    int32_t scoreCountdown = 0;
    int32_t scoreX = 0, scoreY = 0;
    char16_t scoreText[ANIMAL_SCORE_TEXT_SIZE] = {};
    CGraphFont* scoreFont = nullptr;
    CGraphFont* praiseFont = nullptr;
    // 34: head point (bubble tail, bursts)
    int32_t headX = 0, headY = 0;
    int32_t x_head = 0, y_head = 0;
    int32_t offset_x = 0, offset_y = 0;  // of [move]
    // 35: blink (-1 off, 1 rising, 0 falling)
    int32_t blinkState = -1;
    int32_t blinkAlpha = 0;
    int32_t blinkCount = 0;
    // 36
    int32_t frozen = 0;
    int32_t orderFlag = 0;  // 2: an item for the request has been ordered
    int32_t currentRequest = 0;
    int32_t newRequest = 0;
    int32_t idlePlayed = 0;
    // 37-39
    char sounds[ANIMAL_SOUNDS][ANIMAL_SOUND_NAME_SIZE] = {};
    int32_t hippoFrameSound[2] = {};
    int32_t bBaby = 0;
    // 40
    float bubbleScale = 1.2f;
    int32_t pulseDirection = 1;  // -1 none, 0 shrinking, 1 growing
    float scale_sprTimeBar = 0.0f;
    // 41
    CBuilding* currentBuilding = nullptr;
    float impatienceAtTrash = 0.0f;
    // 42: trash definitions, one list per cell kind
    CDynArray<TrashSpec> serviceTrash, cleanTrash, hammerTrash, spadeTrash;
    // 43-44
    int32_t bubbleX = 0, bubbleY = 0;
    sPoint posRequestCleanService = {0, 0};
    sPoint posRequestHammer = {0, 0};
    // 45: praise (0 off, 1 fading in, 2 holding, 3 fading out)
    char16_t praiseText[ANIMAL_PRAISE_TEXT_SIZE] = {};
    int32_t praiseX = 0, praiseY = 0;
    int32_t praiseState = 0;
    int32_t praiseAlpha = 0;
    int32_t praiseHold = 0;

    CAnimal(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py,
            int startStatus);
    ~CAnimal() override;

    // ---- data and statuses (animal.cpp)
    void LoadBalance(const char* iniPath, int level);
    int GetRequestPriority(int requestKind) const;
    void PlayStatusThen(int thenStatus, int nowStatus) override;
    int OnStatusAnimEnd(int endedStatus) override;
    void GetSize(int32_t* w, int32_t* h) override;
    sPoint GetSpriteSize() override;
    int OnMessage(CGameObject* sender, int message, intptr_t param) override;
    bool IsBaby() const { return bBaby != 0; }
    bool IsInCage() const { return placeKind == (int)ObjectKind::Cage; }
    bool IsAtHome() const { return placeKind == (int)ObjectKind::House; }

    // ---- requests (animal_requests.cpp)
    int ChooseNextRequest();
    void StartNextRequest();
    void SetRequest(int requestKind);
    void EndRequest(int finished, int served);
    void RequestServed(int mode);
    void AddScore(int points);
    int GetRequestKind(int mapFood, int preferQueued);
    bool IsReadyForRequest(int ignoreReserved);
    void StartCageTimer();
    void StartHeroCleaning();
    void Update(int dt) override;
    // The request kind at the queue's front, 0 for an empty queue.
    int QueueFront() const { return requestQueue.count > 0 ? requestQueue[0] : 0; }
    // The current request while the animal is not pausing and its queue
    // is not empty; else 0.
    int ActiveRequest() const { return (!pausing && requestQueue.count > 0) ? currentRequest : 0; }
    // Puts a request kind at the queue's front.
    void PushRequest(int requestKind);
    bool IsMiniGameRequest(int requestKind) const;

    // ---- drag and places (animal_drag.cpp)
    bool CanBeDragged();
    virtual void BeginDrag(int button, intptr_t xy);  // 22
    virtual void EndDrag();                           // 23
    CBuilding* FindDropTarget(int px, int py, int flag);
    void OnMouseMove(uint32_t flags, intptr_t xy, int direct) override;
    void OnMouseUp(int button, intptr_t xy, int direct) override;
    void OnPlaceChanged() override;
    static void PlaceAtBuilding(CAnimal* animal, CBuilding* building);
    void SetPlaceNames(const char* house, const char* cage);
    void FlagPlacesOrdered();
    void ClearPlaceFlags();
    void ShowArrow();
    void StepArrow();

    // ---- trash (animal_trash.cpp); each Take copies a definition to out
    // and returns 1, or returns 0
    int TakeServiceTrash(TrashSpec* out);
    int TakeRandomCleanTrash(TrashSpec* out);
    int TakeRandomSpadeTrash(TrashSpec* out);
    int TakeFirstHammerTrash(TrashSpec* out);
    void ResetServiceTrash();
    void ResetCleanTrash();
    void ResetSpadeTrash();
    void ResetHammerTrash();

    // ---- weather, bonuses, the crow and the VIP lion (animal_moods.cpp)
    void ScaredByCrow();
    void CrowLeft();
    void ApplyCrowPressure();
    void StartVipShow();
    void ShowVipHint();
    void EndVipShow();
    void OnMouseDown(int button, intptr_t xy, int direct) override;

    // ---- drawing (animal_draw.cpp)
    void Draw(int direct) override;
    void DrawRequestBubble(int bx, int by);
    void ShowSmile(int mode);
    void ShowPraise(const char16_t* wideText);
    void StartBlink();
    // One step of the pop-up; true in the step it ends.
    bool StepBubblePopUp();
    void StepBubblePulse();
    void StepPraise();
    void StepBlink();
    void EmitBurst(AnimalBurst burst);

private:
    void PlayNamed(const char* sound);
    CBuilding* FindBuilding(const char* buildingName);
    int RequestSubType(int requestKind) const;
    void StartRunningRequest();
    void UpdateDeadline(int dt);
    float PulseThresholdFor(int32_t length) const;
    bool RequestTimerSet() const;
    CSprite* BubbleIconFor(int requestKind);
    void UpdateDay();
    void UpdatePause();
    void UpdateIdle2();
    void UpdateSadMood();
    void UpdatePlaceStatus();
    void UpdateHippoSounds();
    void SendBubbleHint();
    void CountUse();
    void ArmIdleAfterDraw(int frameTime);
    int DropBox(sRect* box);
    void LoadTrash(const char* ini);
    void FreeTrashOf(int requestKind);
    // 5 or 40 while spade or hammer trash lies about, else 0.
    int TrashToolRequest() const;
    void UpdateTrash();
    void StartWeather(int* stagger);
    void EndWeather(int* stagger);
    void TakeHeart();
    // True when the animal went home this step (the update ends there).
    bool UpdateWeather();
    void UpdateCrowPressure();
    void UpdateVipShow();
    void UpdateVipHover();
    // The request timer keeps its fraction while its length changes.
    void StretchRequestTimer(int32_t length);
    bool CageHit(CBuilding* cage, const sRect& box);
};
