// CGame: the level controller.  One window of the UI tree that owns
// everything of a running level and of the road between two levels: the
// park's objects, the walking graph, the request table, the HUD, the
// mini-game window and the timetables of the day.
//
// Objects and windows talk to it only through Notify.  Its work is spread
// over a few files of game/level/:
//   game.cpp          construction, destruction, the 25 ms step and drawing
//   game_loading.cpp  the ten loading steps and ClearLevel
//   game_objects.cpp  the keepers, buildings and crow of the map, purchases
//   game_events.cpp   Notify, the event queue and its handlers
//   game_sequence.cpp the between-level sequence and the loading driver
//   game_orders.cpp   keeper orders: clicks, dispatch, arrival, hand-over
//   game_schedule.cpp request pacing: which animal asks next, and when
//   game_animals.cpp  the animals of the map, their balance, the grown-up
//                     form, the arrow and the published request counts
//   game_input.cpp    the input handlers in their order, the pause and the
//                     typed cheat words
//   game_panel.cpp    the in-game panel's part of the level
//   game_banners.cpp  the day's banners and the pop-ups to the money bar
//   game_sky.cpp      the sun arc and clouds; the rain and tornado objects
//   game/progress/day_result.cpp  the day's result, saving, high scores
//
// The paused flag is the window's input-off bit (UIWnd flags bit 0): while
// it is set nothing of the level is updated, drawn or fed input.
#pragma once

#include <cstdint>

#include "engine/ui/base_menu.h"
#include "engine/util/dyn_array.h"
#include "game/hud/big_text.h"
#include "game/level/game_event.h"

class CGameObject;
class CAnimal;
class CHero;
class CBuilding;
class CCrow;
class PathGraph;
class CRequestTable;
class HudBar;
class CMiniGame;
class CLevelLoadingScreen;
class CLevelResultScreen;
class CComicsScreen;
class CMapScreen;
class CHiddenPictureScreen;
class CPowerUpScreen;
class CMarketScreen;
class CRain;
class CTornado;
class CClouds;
class SunArc;
class CGraphFont;
class UITextStatic;
class InterfacePanel;
class LevelBonus;
class CRain;
class CTornado;
struct CSprite;
class cTips;
struct sLevelBalance;
struct PurchaseRecord;

// One queued event.  The value may carry a pointer, so it is pointer-sized.
struct GameEventRecord {
    int32_t id;
    CGameObject* object;
    intptr_t value;
};

// A hint waiting for the tip window: a HintKind and its animal (or none).
struct HintQueueEntry {
    int32_t kind;
    CGameObject* object;
};

// A timer of the level clock: due when start + delay <= clock.
struct TimetableEntry {
    int32_t start;
    int32_t delay;
};

enum : int32_t { TIMETABLE_NOT_STARTED = 1073741824 };

// A puddle of a rainy day, centred on (x, y); level loading gives x and y.
struct Puddle {
    CSprite* sprite;
    int32_t x, y;
    int32_t width, height;  // of the sprite
    int32_t alpha;          // 0..255, kept while it appears
    int32_t done;
    int32_t start;          // level clock ms
    int32_t duration;       // ms
};

// Puddle states.
enum : int32_t { PUDDLES_NONE = 0, PUDDLES_APPEARING = 1, PUDDLES_DRYING = 2 };

// The bonus templates, in the order the constructor loads them.
enum : int32_t { BONUS_TEMPLATE_FREEZING = 0, BONUS_TEMPLATE_HEART = 1, BONUS_TEMPLATE_MONEY = 2, BONUS_TEMPLATES = 3 };

// The road between two levels.
enum BetweenLevelState : int32_t {
    BETWEEN_DECIDE = 0,
    BETWEEN_COMIC = 1,
    BETWEEN_MAP = 2,
    BETWEEN_HIDDEN_PICTURE = 3,
    BETWEEN_POWER_UP = 4,
    BETWEEN_MAP_AGAIN = 5,
    BETWEEN_MARKET = 6,
    BETWEEN_LOADING = 7,
};

// The day's fade (alpha of the black cover).
enum : int32_t {
    FADE_NONE = 0,
    FADE_IN = 1,
    FADE_IN_BANNER = 2,
    FADE_DONE = 3,
    FADE_DARKEN = 4,
    FADE_DARK = 6,
};

// Day phases.
enum : int32_t { DAY_BEFORE = 0, DAY_GO = 1, DAY_RUNS = 2, DAY_RESULT = 3 };

enum : int32_t {
    GAME_LOAD_STEPS = 10,
    GAME_MAX_ANIMALS = 19,  // the array keeps a null end
    GAME_PATH_SIZE = 256,
    GAME_TEXT_SIZE = 256,
    GAME_PRAISE_TEXTS = 4,
    GAME_MIN_LOADING_MS = 4400,
    GAME_END_FINISH = 2,
};

// The day banner is free text (kind 1); the other kinds are BigText's.
// Banner states: prepared, running, finished.
enum : int32_t { BANNER_DAY = 1 };
enum : int32_t { BANNER_IDLE = 0, BANNER_RUNNING = 1, BANNER_FINISHED = 2 };

// Upgrade lines, in the order they are read.
enum { UPGRADE_MINIGAME = 0, UPGRADE_HARISMA = 1, UPGRADE_BOOTS = 2, UPGRADE_STUFF = 3, UPGRADE_LINES = 4 };

class CGame : public UIBaseMenu {
public:
    // ---- the day and its guards
    int32_t lastStep = 0;        // dt of the latest Update
    int32_t allHome = 0;
    int32_t closeMarketAtOnce = 0;
    int32_t goodWorkCount = 0;
    char16_t praise[GAME_PRAISE_TEXTS][GAME_TEXT_SIZE] = {};
    int32_t fadeState = FADE_NONE;
    int32_t fadeValue = 0;
    int32_t tipShown = 0;
    int32_t resultCountdown = -1;
    int32_t outroPending = 0;
    int32_t resultShown = 0;
    int32_t defeat = 0;
    int32_t shownCash = 0;
    int32_t cashStep = 0;
    int32_t mouseX = 0, mouseY = 0;
    int32_t levelRunning = 0;
    int32_t betweenState = BETWEEN_DECIDE;
    int32_t loadStep = 0;
    int32_t dayOver = 0;
    int32_t busy = 0;
    int32_t inEvent = 0;
    int32_t endCode = 0;
    int32_t goal = 0;
    int32_t expertGoal = 0;
    int32_t deselectPending = 0;
    int32_t elapsedSeconds = 0;
    int32_t dayLength = 0;       // seconds
    int32_t dimState = 0;
    int32_t dimAlpha = 0;
    int32_t pauseMenuOpen = 0;
    int32_t pauseFadeState = 0;
    int32_t pauseFadeAlpha = 0;
    int32_t dayPhase = DAY_BEFORE;
    int32_t outroSoundStart = 0;
    int32_t outroSoundDelay = -1;
    int32_t crowPenalty = 0;
    int32_t lastPickedAnimal = -1;
    int32_t dispatching = 0;
    int32_t hoverRefreshCount = 0;
    int32_t releasePending = 0;  // a button release is owed to the objects
    int32_t dayResultDone = 0;   // the day's result is computed: it ends no more
    int32_t hintKind = 0;
    int32_t hintStep = 0;
    CGameObject* hintObject = nullptr;   // the animal of the running hint
    int32_t hintMiniGameItem = -1;       // the wash spot the tutorial points at
    CDynArray<HintQueueEntry> hintQueue;
    cTips* tips = nullptr;               // owned, not in the UI tree
    CAnimal* vipLion = nullptr;
    int32_t vipActive = 0;

    // ---- files of the level
    char mapPath[GAME_PATH_SIZE] = {};
    char animalsBalancePath[GAME_PATH_SIZE] = {};
    char levelsBalancePath[GAME_PATH_SIZE] = {};
    char episodeFolder[GAME_PATH_SIZE] = {};
    int32_t episode = 1;
    CGraphFont* levelFont = nullptr;

    // ---- loading
    CLevelLoadingScreen* loadingScreen = nullptr;  // the parent owns it
    UIWnd* screenOwner = nullptr;                  // the parent it was added to
    uint64_t loadStartMs = 0;                      // platform clock at step 0
    int32_t minTimeCountdown = -1;
    int32_t minTimeTotal = 0;
    // Built at load step 9 and held outside the UI tree until the day's
    // end; once shown the screen controller owns it.
    CLevelResultScreen* resultScreen = nullptr;

    // ---- HUD
    HudBar* moneyBar = nullptr;
    HudBar* timeBar = nullptr;
    UIWnd* escapeButton = nullptr;
    UIWnd* goalNumber = nullptr;
    UIWnd* cashNumber = nullptr;
    char16_t goalFormat[GAME_TEXT_SIZE] = {};
    char16_t cashFormat[GAME_TEXT_SIZE] = {};
    BigText banner;

    // ---- the park
    int32_t animalCount = 0;
    CAnimal* animals[GAME_MAX_ANIMALS + 1] = {};
    CGameObject* objects = nullptr;  // the list head: the newest object
    CHero* heroes[2] = {};
    int32_t heroHome[2] = {-1, -1};  // the nodes the keepers stand on at the start
    CCrow* crow = nullptr;
    CBuilding* store45 = nullptr;    // the last building of kind 45 (keeper 1's store)
    CBuilding* store46 = nullptr;    // the last building of kind 46 (keeper 0's store)
    PathGraph* graph = nullptr;
    CDynArray<int32_t> route;
    CRequestTable* requestTable = nullptr;
    CDynArray<GameEventRecord> events;
    CDynArray<CGameObject*> heroOrders;
    CMiniGame* miniGame = nullptr;   // owned, not in the UI tree
    CBuilding* miniGameBuilding = nullptr;
    CAnimal* pendingAdult = nullptr;
    char pendingAdultType[GAME_PATH_SIZE] = {};
    int32_t upgrades[UPGRADE_LINES] = {};
    sLevelBalance* balance = nullptr;  // the level's tuning, filled while it loads
    InterfacePanel* panel = nullptr;

    // ---- request pacing: kinds and indices into the animal array
    int32_t requestWaitStart = 0, requestWaitLength = 0;  // level clock ms
    int32_t currentWait = 0;
    int32_t startedKind = 0, nextKind = 0;  // next kind 0 none chosen, -1 chosen to be none
    int32_t startedAnimal = -1, nextAnimal = -1;

    // ---- the road between levels: the window of each screen while it is up
    CComicsScreen* comicsWindow = nullptr;
    CMapScreen* mapWindow = nullptr;
    CHiddenPictureScreen* hiddenPictureWindow = nullptr;
    CPowerUpScreen* powerUpWindow = nullptr;
    CMarketScreen* marketWindow = nullptr;
    int32_t decidedThisStep = 0;

    // ---- timetables
    int32_t crowStarted = 0;
    int32_t bonusStarted = 0;
    int32_t weatherStarted = 0;
    int32_t weatherActive = 0;
    CDynArray<TimetableEntry> weatherTimetable;

    // ---- weather and sky
    CRain* rain = nullptr;
    CTornado* tornado = nullptr;
    SunArc* sunArc = nullptr;  // kept across levels
    CClouds* clouds = nullptr;

    // ---- puddles (their places and pictures come with the balance)
    int32_t puddleState = PUDDLES_NONE;
    CDynArray<Puddle> puddles;

    // ---- bonus pick-ups: one object per kind, placed again at every
    // appearance; the active ones in order of placement
    LevelBonus* bonusTemplates[BONUS_TEMPLATES] = {};
    CDynArray<LevelBonus*> activeBonuses;
    LevelBonus* keeperBonus[2] = {};  // the pick-up each keeper walks to

    // ---- blinking of new purchases
    int32_t blinkValue = 255;
    int32_t blinkDirection = 0;  // 1 up, 0 down, -1 off
    int32_t blinkTick = 0;
    int32_t blinkPulses = 0;

    CGame();
    ~CGame() override;

    // Objects and windows report here; see game_event.h for the ids.
    // value may carry a pointer (pointer-sized).  0 when refused.
    // The park's events; the window tree's Notify (a window sender) is a
    // different call, hidden here on purpose so a null sender is never
    // ambiguous.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    int Notify(int event, CGameObject* sender, intptr_t value);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    void ProcessEvent(const GameEventRecord& record);

    int Update(int dtMs) override;
    int Draw() override;

    // Keeper orders (game_orders.cpp).  DispatchHero returns 1 only when it
    // is entered again while running.
    int DispatchHero(CHero* given);
    void DispatchHeroes(CHero* given);
    void RemoveHeroTarget(CGameObject* object);
    void DeliverHeroItem(CHero* keeper, CAnimal* animal);

    // Request pacing (game_schedule.cpp).
    void ScheduleRequests();
    int PickNextRequestAnimal();
    int CountAnimalsWithRequest();

    // Counts the waiting animals per request kind and tells the objects and
    // the panel; force tells the objects even when nothing changed.
    void PublishRequestCounts(int force);

    // Hints, the tips window and the guided tutorial (game/tips/game_hints.cpp);
    // the mini-game window drives the tutorial too.
    void ShowHint(int kind, CGameObject* object);
    void ContinueTutorial();
    void CloseTip();
    // The guided steps: strict 0 for input and events, 1 for drawing.
    int StepBlocksInput(int strict);
    void PauseObjectsForTip();
    void ResumeObjectsForTip();
    void UpdateQueuedHints();
    void UpdateTips(int dtMs);
    void TipsKeyDown(uint32_t key, intptr_t lParam);
    void TipsKeyUp(uint32_t key, intptr_t lParam);
    void ResetTutorial();
    void CreateTips();
    void DeleteTips();
    void DrawTips();
    // A grown-up takes its baby's place in the running hint and the queue.
    void ReplaceHintReferences(CGameObject* from, CGameObject* to);

    // Loading (game_loading.cpp).
    void LoadLevelStep();
    void ClearLevel();
    // The loading driver: one loading step of state 7 when its turn has come.
    void RunLoadingDriver();
    // The between-level sequence (game_sequence.cpp).
    void RunBetweenLevels();

    void StartDay();
    void EndDay(int code);

    // Weather events and puddles (game_weather.cpp).
    void WeatherStart();
    void WeatherEnd(int fade);
    void StartPuddles();
    void DryPuddles();
    void UpdateWeatherTimetable();
    void UpdateWeatherEnd();  // every animal home: the weather ends
    void UpdateTimetables();  // the crow's and the bonuses' (game_timetables.cpp)
    void RainEnded();  // the puddles dry, the weather ends
    void DrawPuddles();
    void ClearPuddles();

    // The crow's and the bonuses' timetables (game_timetables.cpp).
    void UpdateCrowTimetable();
    void UpdateBonusTimetable();
    void OnCrowLanded();
    void OnCrowLeaves();

    // The bonus pick-ups (game_bonuses.cpp).  PlaceBonus takes the kind
    // drawn by the timetable: 0 nothing, 1 heart, 2 money, 3 freezing.
    void LoadBonusTemplates();
    void DeleteBonusTemplates();
    void ClearBonuses();
    // A listed node no active bonus stands on, or -1 when there is none.
    int DrawBonusNode();
    void PlaceBonus(int kind);
    void UpdateBonuses(int dtMs);
    void DrawBonuses();
    void BonusesKeyDown(uint32_t key, intptr_t xy);
    void BonusesKeyUp(uint32_t key, intptr_t xy);
    void BonusesMouseMove(uint32_t flags, intptr_t xy);
    void OnCollectBonus(LevelBonus* bonus, int node);
    void OnBonusGone(LevelBonus* bonus);
    // The keeper's arrival at a pick-up; false when it walked to none.
    bool OnKeeperAtBonus(CHero* keeper);

    // Calls of the front-end's screens (game_front_calls.cpp).
    void OnPauseMenuClosed();  // the pause menu slid out after "resume"
    void ResetForRestart();    // the result screen is gone or going
    void AbortLevel();         // the day is lost and loads again at once
    // Deletes a result screen still held outside the tree.
    void DeleteHeldResultScreen();
    int IsGoalReachable();

    // The day's result, saving and high scores (game/progress/day_result.cpp).
    int CanEndDay();
    void ComputeDayResult();
    void ShowLevelResult();
    void SaveLevelResult();
    void UpdateHighScores();

    // Input, the pause and the typed words (game_input.cpp).
    int OnKeyDown(uint32_t key, intptr_t xy) override;
    int OnKeyUp(uint32_t key, intptr_t xy) override;
    int OnMouseMove(uint32_t flags, intptr_t xy) override;
    int OnChar(uint32_t ch, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    void OpenPauseMenu();

    bool IsPaused() const { return IsHidden(); }
    void SetPaused(bool paused) { SetHidden(paused); }

    // The number shown through a format text: the number at the first %d.
    static void ShowNumber(UIWnd* widget, const char16_t* format, int32_t value);

    // The loading steps' calls into the balance, the background and the
    // episode start.
    void StartEpisode();
    void LoadBackground();
    void LoadUpgrades(const char* powerupFile);

private:
    void CreateHud();
    void UpdateCashCounter();
    void UpdateLevel(int dtMs);
    void UpdateDayFade();
    void UpdateDim();
    void UpdateBanner(int dtMs);
    void UpdateDayClock();
    void UpdateBlink();
    int UpdatePauseFade(int dtMs);
    void MatchCheatWords();
    void ReleaseVip();
    // The road's screens (game_sequence.cpp).
    void DecideRoad();
    void OpenMap();
    void MapDone();
    void HiddenPictureDone();
    void PowerUpCheck();
    void MarketCheck();
    void PlaceMarketBuildings();
    void OpenEndingMainMenu();
    UIWnd* ScreenOwner() const { return parent ? parent : screenOwner; }
    void AddScreen(UIWnd* w);
    void RemoveScreen(UIWnd* w);
    bool HoldsScreen(const UIWnd* w) const;
    bool AnyPurchaseNew() const;
    void EndPurchaseBlink();
    void DrainEvents();
    void ClearEventQueue();
    void AddCash(int32_t amount);
    void SetTipsOverlay(int on);
    void DrawLevel();
    void DrawObjects(int pass);
    void DrawKeepers();
    void DrawPurchases(int addDraw0, int addDraw1);
    void DrawBackground();
    void DrawStaticLayer(int layer);

    // Banners and pop-ups (game_banners.cpp).
    void StartBanner(int kind);
    void SpawnPopup(int type, intptr_t packedPos);
    void UpdatePopupsAndBonuses(int dtMs);
    void DrawPopupsAndBonuses();
    void LoadPopupSprites();
    void ClearPopups();
    // The weather and sky objects: made, updated and drawn here; their
    // events come with the weather (game_sky.cpp).
    void UpdateSky(int dtMs);
    void DrawSky();
    void StartSunrise();
    void RespawnClouds();
    void UpdateWeatherObjects(int dtMs);
    void LoadWeatherAndSky();
    void ReleaseRain();
    void DrawWeather();
    void DeleteSky();
    void PauseWeatherSounds(int pause);

    // Loading (game_loading.cpp, game_objects.cpp).
    void ChooseLevel();
    void ShowProgress(float f);
    void MinimumLoadingTime();
    void LoadBalanceStep(int step);
    void LoadKeepersBuildingsCrow();
    CHero* MakeKeeper(int index, const char* file);
    CBuilding* MakeBuilding(const char* section);
    void PlacePurchases();
    void PlaceBought(CGameObject* o, PurchaseRecord& p);
    int32_t BoostedSpeed(int32_t speed) const;
    // Step 7's walk over the animals: penalties, requests left, pause
    // positions, go-to-street slots; returns the requests of the day.
    int32_t RequestsOfTheDay();

    // The animals of the map (game_animals.cpp).
    void LoadAnimals();
    void MakeAnimal(const char* section, const char* type);
    void ApplyAnimalUpgrades(CAnimal* animal);
    void PickPausePositions(CAnimal* animal);
    void PickGoStreetSlot(CAnimal* animal, int32_t* slots, int drawable);
    void LoadGrownUpForm();
    void DeletePendingAdult();
    void SetAnimalInService(CAnimal* animal, int on);
    int32_t AnimalPayPerRequest(CAnimal* animal);
    int32_t AnimalRequestsToCome(CAnimal* animal);
    void UpdateArrow();
    void OnBabyGrownUp(CAnimal* baby);
    void ReplaceReferences(CAnimal* from, CAnimal* to);
    void OnGoodWork(CAnimal* animal, intptr_t value);
    void OnRequestEnded(CAnimal* animal);
    void HandleLaterEvent(const GameEventRecord& record);

    // Keeper orders (game_orders.cpp).
    void OnObjectClicked(CGameObject* object);
    void QueueOrder(CBuilding* building, CHero* chosen);
    void OnHeroArrived(CHero* keeper);
    void OnHeroActionDone(CHero* keeper);
    void FinishHeroTarget(CHero* keeper, CGameObject* target);
    void DropHeroItem(CHero* keeper);
    CHero* KeeperForKind(int kind) const;
    void UpdateKeepersIdle();
    void DeselectAll();
    void DropUnneededItems();

    // Input (game_input.cpp).
    void UpdateHover();

    // The panel (game_panel.cpp).
    void RecreatePanel();
    void ResetPanelButtons();
    void LayoutPanel();
    void UpdatePanel();
    void DrawPanel();
    void ClearPanelChoice(const char* name);
    void SelectPanelButton(const char* name);
    void ForgetPanelChoices();

    // Parts of the level still to come (game_pending.cpp): each does
    // nothing until its part lands.
    void CreateResultScreen();
    void ReleaseDimSprite();
    void ReleaseLevelParts();
};

extern CGame* g_game;

// Frees the heap item name a FreeItemName event carries (memAlloc'd).
void GameFreeItemName(intptr_t name);
