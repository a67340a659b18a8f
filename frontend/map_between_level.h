// CMapBetweenLevel: the park's map between two levels.
//
// Every level of the campaign has a marker telling how it ended; levels
// place decorations that change once they are reached; the park's animals
// stand in a look of their own until the level that brings them.  Nine
// spots mark the hidden-picture games.  When the level about to be played
// brings a new animal, a popup presents it (a plate grows, the
// congratulation types itself, the animal zooms in with sparkles, the
// plate shakes, the description types itself, OK fades in); OK buys the
// animal and saves.  Then the player may pick an earlier level or a spot to
// play again (written to the replay keys of the profile) and leaves with
// resume (the level controller polls IsDone and removes the screen) or
// menu (the screen opens the main menu and removes the level controller
// and itself).
#pragma once

#include <cstdint>

#include "engine/snd/snd.h"
#include "engine/util/dyn_array.h"
#include "game/hud/hud_bar.h"
#include "game/level/game_screens.h"

class CGraphFont;
class CLetterText;

enum { MAP_LEVELS = 39, MAP_OBJECTS = 3, MAP_SPOTS = 10, MAP_NAME_SIZE = 256 };

struct MapLevelObject {
    CSprite* reached;
    int32_t x, y;
};

struct MapLevelRecord {
    MapLevelObject objects[MAP_OBJECTS];
    CSprite* laterLook[MAP_OBJECTS];
    int32_t state;  // 1 goal, 2 expert, 3 to play, 4 not reached or lost
    int32_t x, y;   // the marker's top-left corner
    int32_t level;  // 1..39
};

struct MapAnimalRecord {
    CSprite* reachedLook;
    CSprite* laterLook;
    int32_t x, y;
    int32_t levelEnabled;
    char type[MAP_NAME_SIZE];  // the species; later the purchase name
    int32_t addDraw;
    char16_t desc[MAP_NAME_SIZE];
    CSprite* icon;
};

// The marker states.
enum { MAP_STATE_GOAL = 1, MAP_STATE_EXPERT = 2, MAP_STATE_TO_PLAY = 3, MAP_STATE_NOT_REACHED = 4 };

class CMapBetweenLevel : public CMapScreen {
public:
    int32_t done = 0;
    int32_t hoverRefreshCount = 0;
    CDynArray<HudBarStar> sparkles;  // distance is the radius, growSteps the life
    CSprite* sparkleSprite = nullptr;
    int32_t sparklesOn = 0;
    CDynArray<MapLevelRecord> levels;  // index = level - 1
    CSprite* sprNotExecuted = nullptr;
    CSprite* sprGoalExecuted = nullptr;
    CSprite* sprExpertExecuted = nullptr;
    CSprite* sprBonusExecuted = nullptr;  // loaded, never drawn
    CSprite* sprNextLevel = nullptr;
    CSprite* sprCurLevel = nullptr;
    float pulseScale = 1.0f;
    int32_t pulsePeriodMs = 700;
    int32_t pulseClockMs = 0;
    float blink = 0.0f;
    int32_t blinkCount = 10;
    int32_t blinkStepMs = 500;
    int32_t blinkClockMs = 0;
    int32_t spotPos[MAP_SPOTS][2] = {};  // 1..9
    uint8_t spotPassed[MAP_SPOTS] = {};
    CSprite* sprGoalBonuses = nullptr;
    uint8_t bonusPending = 0;
    int32_t bonusSpot = 0;
    int32_t spotLevel[MAP_SPOTS] = {};
    CDynArray<MapAnimalRecord> animals;
    char iniPath[256] = "data/interface/mapbetweenlevel/mapbetweenlevel.ini";
    CSprite* iconSprite = nullptr;
    int32_t iconX = 0, iconY = 0;
    int32_t iconRestX = 0, iconRestY = 0;
    float iconScale = 10.0f;
    int32_t revealState = 0;
    int32_t shakeCount = 0;
    int32_t levelBonusGame = 0;
    CGraphFont* font = nullptr;
    CLetterText* congratsText = nullptr;
    int32_t congratsX = 0, congratsY = 0;
    CLetterText* descText = nullptr;
    int32_t descX = 0, descY = 0;
    CSound* typeSound = nullptr;
    int32_t plateRestX = 0, plateRestY = 0;
    UIWnd* plate = nullptr;
    UIWnd* okButton = nullptr;
    int32_t newAnimal = -1;
    int32_t revealCount = 0;
    int32_t closing = 0;
    int32_t growPhaseX = 0, growPhaseY = 0;
    float plateScaleX = 0.0f, plateScaleY = 0.0f;
    int32_t plateAlpha = 0;
    int32_t choiceOpen = 0;
    int32_t fadeClockMs = 0;
    int32_t fadeInMs = 1000, fadeOutMs = 1000;
    int32_t fadeState = 0;  // 0 in from black, 1 shown, 2 out to black
    uint8_t toMenu = 0;
    uint8_t toResume = 0;
    int32_t curLevel = 0;  // the level as it stands after the campaign advanced

    CMapBetweenLevel();
    ~CMapBetweenLevel() override;

    int IsDone() override { return done; }
    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

    // The level controller's map file (without one, the current level's
    // episode map), taken when the screen is built.
    char mapFile[256] = {};

private:
    void BuildSparkles();
    void ReadLevels();
    void ReadAnimals();
    void FindNewAnimal();
    void ReadSpots();
    void StartReveal();
    void StepReveal();
    void StepSparkles();
    void ClosePopup();
    void ChooseReplay(int px, int py);
    void BuyAnimal();
    // A hidden-picture spot of the current level is still to play.
    bool SpotToPlay();
    bool BothPassesHold();
    void RestoreToPlayMarkers();
    void DrawMapLayer();
    void DrawPulsing(CSprite* spr, int x, int y);
    void DrawPopup();
    void OpenMainMenu();
};
