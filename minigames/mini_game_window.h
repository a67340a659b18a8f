// CMiniGameWindow: the care mini-game window.  It zooms open over the park,
// runs the game of the building the animal was dropped on, shows the result
// with a face, a glow and a burst, stores the level's value for the result
// in the animal, tells the level and zooms shut.
//
//   mini_game_window.cpp   life, the frame step, Finish, drawing layer
//   mini_game_assets.cpp   LoadCommon, faces, the common set-up
//   mini_game_input.cpp    key, button, mouse and command handlers
//   mg_<game>.cpp          one file per game
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "game/hud/timed_fraction.h"
#include "game/level/mini_game.h"
#include "minigames/effect_emotion.h"
#include "minigames/mini_game_avatar.h"
#include "minigames/nail_clipping.h"
#include "minigames/need_object.h"

class CGraphFont;
struct CSprite;
struct CSound;

// MiniGameResult.
enum { MG_GOOD = 1, MG_MEDIUM = 2, MG_BAD = 3 };
// The game types: the ObjectKind of the service building.
enum {
    MG_WASH = 1,
    MG_HOSPITAL = 4,
    MG_HOUSE_RUN = 44,
    MG_DRYER = 50,
    MG_CUT_NAIL = 51,
    MG_PUZZLE = 57,
    MG_MUSIC = 58,
};
enum { MG_PATH_SIZE = 256, MG_TITLE_SIZE = 256, MG_NAME_SIZE = 256, MG_PUZZLE_SPECIES = 7 };

// The grade colour of a result (bad for anything else), alpha as given.
sColor mgGradeColor(int result, int alpha);

// One running scrub of the wash.
struct WashTimer {
    int32_t start;
    int32_t duration;
    int32_t spot;
};

struct PuzzlePiece {
    int32_t x, y;
    int32_t spare;
    int32_t shown;
    CSprite* sprite;
};

struct MiniGameThermometer {
    CSprite* sprite;
    int32_t x, y;
};

// One look of one piano key: its picture at its top-left corner.
struct PianoKey {
    CSprite* sprite;
    int32_t x, y;
    int32_t w, h;  // the picture's size, 0 without one
};

// A key of the music game with its three looks and its note.
struct MusicKey {
    int32_t state;     // MUSIC_KEY_*
    PianoKey active;   // under the cursor
    PianoKey pressed;  // played; its rectangle is the key's hit area
    PianoKey target;   // the key to play
    char sound[MG_NAME_SIZE];
};
enum { MUSIC_KEY_TARGET = 0, MUSIC_KEY_NORMAL = 1, MUSIC_KEY_PLAYED = 3 };

class CMiniGameWindow : public CMiniGame {
public:
    // ---- the frame (client, type, endCountdown, game, episodeFolder,
    // closing, result, the three values and the spots live in the base)
    CGraphFont* gameFont = nullptr;
    int32_t pressedInside = 0;
    int32_t opening = 0;
    int32_t alpha = 0;
    float zoomX = 0.0f, zoomY = 0.0f;
    int32_t zoomXPhase = 0, zoomYPhase = 0;
    int32_t introBlink = 0;
    int32_t cursorX = 0, cursorY = 0;
    CSprite* sprBack = nullptr;
    MiniGameAvatar avatar;  // borrows the pictures of one of avatars
    MiniGameAvatar avatars[MINIGAME_SPECIES];
    CSound* sndOpen = nullptr;
    sColor blinkColor = sColor(0u);
    TimedFraction blink = {0, -1};
    CEffectEmotion* burst = nullptr;

    // ---- the common set-up
    CSprite* sprTitle = nullptr;
    int32_t titleW = 0, titleH = 0, titleX = 0, titleY = 0;
    char16_t titleText[MG_TITLE_SIZE] = {};
    int32_t selectFalse = 0, selectMedium = 0, selectTrue = 0;
    char avatarSection[MG_NAME_SIZE] = {};  // the client's section of the game ini

    // ---- assets of LoadCommon
    char pathHospital[MG_PATH_SIZE] = {};
    char pathHouseRun[MG_PATH_SIZE] = {};
    char pathDryer[MG_PATH_SIZE] = {};
    char pathMusic[MG_PATH_SIZE] = {};
    char pathPuzzle[MG_PATH_SIZE] = {};
    // puzzle
    sPoint puzzlePos[3] = {{0, 0}, {0, 0}, {0, 0}};
    CDynArray<PuzzlePiece> puzzlePieces[MG_PUZZLE_SPECIES];
    CSprite* sprGlow = nullptr;
    // music
    CSprite* sprPiano = nullptr;
    // dryer
    CSprite* sprExhalation = nullptr;
    int32_t timePlaySndStart = 0;
    CSound* sndDryStart = nullptr;
    CSound* sndDryLoop = nullptr;
    CSound* sndDryStop = nullptr;
    // hospital
    CSprite* sprBarFull = nullptr;
    CSprite* sprBarEmpty = nullptr;
    MiniGameThermometer thermometers[3] = {};
    int32_t zoneAlpha[3] = {150, 150, 150};
    CSprite* sprBackHospital = nullptr;
    CSound* sndBarUp = nullptr;
    CSound* sndBarDown = nullptr;
    int32_t flySpeed = 0, xBar = 0, yBar = 0;
    // house run
    CSprite* sprBackHouseRun = nullptr;
    sPoint houseCenter = {0, 0};
    float deltaCorner = 0.0f, radius = 0.0f, scaleSmall = 0.0f;
    float slotAngle[5] = {};
    sPoint slot[5] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    CSound* sndHouseObject[5] = {};
    // cut nail
    CSound* sndNailToggle = nullptr;
    CSound* sndNailClick = nullptr;

    // ---- the wash
    int32_t spotsToClean = 0;       // spots chosen
    int32_t spotsCleaned = 0;
    CDynArray<WashTimer> washTimers;
    int32_t timeWash = 0;
    CSprite* sprCloud = nullptr;
    CSprite* sprBrushes = nullptr;

    // ---- the dryer
    int32_t blowing = 0;
    TimedFraction loopDelay = {0, -1};  // the loop starts at its end at the latest

    // ---- the nails (the paw's place is the avatar's)
    int32_t cutCount = 0;
    CSprite* sprPaw = nullptr;
    CSprite* sprTail = nullptr;
    NailClipping clippings[2];  // nails left of x 400, and the others

    CMiniGameWindow(CGame* owner, const char* folder);
    ~CMiniGameWindow() override;

    void Start(int gameType, CAnimal* forAnimal, const char* folder) override;
    void Finish() override;
    void LoadCommon() override;

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int Notify(int code, UIWnd* sender, intptr_t value) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

    // The species' section name for the kind (empty without a face) into
    // out; the face and its layout point become the current avatar's.
    void SelectAvatar(int kind, const char* ini, char* out, int outSize);
    CDynArray<PuzzlePiece>& GetPuzzlePieces(int kind);
    void LoadPuzzlePieces(const char* ini, const char* section, CDynArray<PuzzlePiece>& list);

    // ---- shared by the games
    // The game's ini path: episodeFolder + file.
    void GamePath(char* out, const char* file) const;
    // The opening steps of every set-up (window widgets, cursor, blink,
    // burst, font, title, background, box, face); what a game skips is
    // given by its flags.
    enum { SETUP_CURSOR_POS = 1, SETUP_CURSOR_KIND = 2, SETUP_FONT = 4, SETUP_TITLE = 8, SETUP_BACK = 16 };
    void CommonSetup(const char* ini, const char* okName, int flags, int cursorKind);
    void ReadScore(const char* ini);
    // Makes the child from the game ini's section once per window.
    UIWnd* MakeWidget(const char* ini, const char* section, int state);
    // The blink's position at the window clock: -1 none, 2 just ended
    // (duration cleared), else 0 and f.
    int BlinkStep(float* f);
    // The grade form of the blink alpha.
    static int BlinkGradeAlpha(float f);
    static bool BlinkMidpoint(float f);

    // The common draw layer.
    struct DrawFrame {
        sColor colour;
        int cx, cy;
    };
    DrawFrame BeginDraw(CSprite* back, const char* okName);
    // An item at layout point (px, py) scaled about the window centre.
    void DrawItem(const DrawFrame& d, CSprite* spr, int px, int py, sMaterial m, sColor c, int frame);
    void ItemCentre(const DrawFrame& d, CSprite* spr, int px, int py, int* outX, int* outY) const;
    void DrawTitle(const DrawFrame& d);
    // The face; its glow too unless told otherwise (never while opening).
    void DrawAvatar(const DrawFrame& d, bool glow = true);

    int Clock() const { return (int)clock; }
    // The game's OK widget name, null for a type without one.
    const char* OkName() const;

    void SetupWash(int animalKind);
    void UpdateWash();
    void DrawWash();
    void HoverWash();
    void ScrubWash();
    // 0 left good, 1 medium, more bad.
    static int GradeBySpotsLeft(int left);
    // Empties the spot list, releasing its pictures.
    void ClearSpots();
    // Refills the spot list from the client's KEY00, KEY01, ... values
    // ("group x y picture").
    void LoadSpots(const char* ini, const char* key);
    // Appends the spot with the named picture and its size; false when
    // the list is full (the picture is released then).
    bool AddSpot(MiniGameSpot s, const char* picture);
    // The last steps of a set-up: the scores, no blink; with nothing to
    // play the OK button is clickable at once.
    void FinishSetup(const char* ini, const char* okName, bool nothingToPlay);
    // Chooses up to wanted spots, one per group, at random; with fewer
    // groups one of each.  The number chosen.
    int ChooseSpots(int wanted);
    // The ends of the blink that every game but the hospital shares: 2 when
    // it ended this step, 0 while it runs with f, -1 without one; the
    // fade-in after the opening is handled here.
    int StepBlink(float* f);

    void SetupDryer(int animalKind);
    void UpdateDryer();
    void DrawDryer();
    void HoverDryer();
    void PressDryer();
    void ReleaseDryer(intptr_t lParam);
    void StopDryerSounds();

    void SetupCutNail(int animalKind);
    void UpdateCutNail();
    void DrawCutNail();
    void HoverCutNail();
    void PressCutNail();
    void ReleaseCutNail(intptr_t lParam);
    void UpdateClippings(int dt);
    // A release inside the game's OK presses it; true when it did.
    bool ReleaseOnOk(const char* okName, intptr_t lParam);
    // The blink of the games whose grade rises one step at its midpoint.
    void StepGradeBlink();

    // ---- the house run (its arc and sounds come from LoadCommon)
    CDynArray<NeedObject> houseObjects;  // the carousel, one object left out
    int32_t houseFirst = 0;              // the object in place 1; the selection follows it
    CDynArray<int32_t> houseQueue;       // turns waiting: 1 next, 2 previous
    int32_t houseMove = -1;              // the turn running, -1 none
    TimedFraction houseMoveTime = {0, 300};

    void SetupHouseRun(int animalKind);
    void UpdateHouseRun();
    void DrawHouseRun();
    void CommandHouseRun(UIWnd* sender);
    void StartHouseRunMove(int direction);
    void ApplyHouseRunSelection();
    // The object index wrapped into the list (0 for an empty one).
    int HouseRunIndex(int i) const;
    // The result an object's grade gives.
    int HouseRunGrade(int object) const;
    void ClearHouseObjects();
    // ---- the puzzle (the pictures are LoadCommon's piece lists)
    enum { PUZZLE_RIGHT = 1, PUZZLE_SAME_ANIMAL = 2, PUZZLE_OTHER_ANIMAL = 3 };
    struct PuzzleCandidate {
        CSprite* sprite;  // borrowed from a piece list; null: not in play
        int32_t x, y;     // centre
        int32_t w, h;
    };
    int32_t puzzleKind = 0;
    int32_t gapIndex = -1;
    PuzzleCandidate candidates[3] = {};
    int32_t candidateClass[3] = {};
    int32_t hoveredCandidate = -1;
    int32_t chosenCandidate = -1;
    sPointF flightStart = {0, 0}, flightControl = {0, 0}, flightEnd = {0, 0}, flightPos = {0, 0};
    float flightProgress = -1.0f;  // -1 no flight
    sRect pictureBox = {800, 600, 0, 0};
    int32_t scan = -1;  // -1 before the end, 0.. sweeping, -2 swept

    void SetupPuzzle(int animalKind);
    void UpdatePuzzle();
    void DrawPuzzle();
    void HoverPuzzle();
    void PickPuzzle();
    // The countdown ran out: the sweep starts and the result is fixed.
    void PuzzleEndStarts();
    // One sweep step; past the right edge the result shows and a blink
    // leads to Finish.
    void PuzzleScanStep();

    // ---- the hospital (its pictures and bar settings come with LoadCommon)
    int32_t barValue = 0;             // 0..100
    int32_t barDirection = 0;         // 0 falling, 1 rising, else stopped
    float barFraction = 0.0f;         // barValue / 100, what the verdict reads
    TimedFraction startDelay = {0, -1};  // the bar waits for its end

    void SetupHospital(int animalKind);
    void UpdateHospital();
    void DrawHospital();
    // Any command stops the bar: its verdict becomes the result.
    void CommandHospital();
    // Low is medium, the middle band good, high bad.
    int ThermometerVerdict() const;

    // ---- the music (the piano picture is LoadCommon's)
    CDynArray<MusicKey> musicKeys;
    CDynArray<PianoKey> pressHistory;  // the pressed look of every key played, in order
    char soundIgnore[MG_NAME_SIZE] = {};
    int32_t rightCount = 0;
    int32_t hoveredKey = -1;
    sPoint pianoPos = {0, 0};

    void SetupMusic(int animalKind);
    void UpdateMusic();
    void DrawMusic();
    void HoverMusic();
    void PlayMusic();
    // Empties the keys and the press history, releasing their pictures.
    void ClearMusic();
    // One key among the n not yet played, in key order, becomes the target.
    void ChooseMusicTarget();

private:
    void ReleaseAssets();
    void ReleaseSetup();
    void StartBurstOrFinish();
};

// Installs the window as the level's mini-game window and the
// hidden-picture game as the road's (g_gameScreens).
void MiniGamesRegister();
