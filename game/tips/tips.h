// cTips: the balloon the hints and the guided tutorial show over the park.
// It dims the screen but for a target, points an arrow at the target of an
// action tip and shows a framed window with the heroine, one page of text
// and a check box that switches tips off.  Its looks come from [main] of
// data/tips/tips.ini; every other section there is one tip.
//
// The level controller owns one, outside the UI tree, and answers the
// events it posts (close the tip, or the tutorial's next page): closing
// never hides the balloon by itself.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"

class CGame;
class CGraphFont;
struct CSprite;

enum {
    TIPS_NAME_SIZE = 256,
    TIPS_LINE_SIZE = 1024,  // a whole ini result: no translated line is cut
    TIPS_MIN_HEIGHT = 180,
};

// Tip types of the "type" key.
enum { TIP_MESSAGE = 0, TIP_ACTION = 1, TIP_SHOW = 2 };

// A tip waiting for its delay.
struct cTipParam {
    int32_t x = 0, y = 0, width = 0, height = 0;
    char section[TIPS_NAME_SIZE] = {};
    int32_t byRect = 0;  // ShowWithParams when set, else ShowByName
    int32_t delay = 0;   // ms
    int32_t fired = 0;
};

// One line of the page shown.
struct cTipText {
    char16_t text[TIPS_LINE_SIZE];
    int32_t x, y;
    int32_t xalign, yalign;
};

class cTips {
public:
    CGame* game = nullptr;
    int32_t checkBoxShown = 0;
    int32_t actionOnMouseUp = 0;  // an action tip closes on release, not press
    sColor textColour = sColor(0xFFFFFFFFu);
    char tipName[TIPS_NAME_SIZE] = {};
    char16_t caption[TIPS_LINE_SIZE] = {};
    CGraphFont* font = nullptr;
    CSprite* leftUp = nullptr;
    CSprite* leftDown = nullptr;
    CSprite* rightUp = nullptr;
    CSprite* rightDown = nullptr;
    CSprite* sideLeft = nullptr;
    CSprite* sideRight = nullptr;
    CSprite* sideUp = nullptr;
    CSprite* sideDown = nullptr;
    CSprite* center = nullptr;
    CSprite* checkBox = nullptr;       // the tick
    CSprite* checkBoxEmpty = nullptr;  // the frame
    CSprite* shadow = nullptr;         // the lit hole over the target
    CSprite* pageShadow = nullptr;
    int32_t pageShadowX = 0, pageShadowY = 0;
    CSprite* arrow = nullptr;
    CSprite* heroine = nullptr;
    CSprite* dim = nullptr;
    int32_t targetX = 0, targetY = 0, targetW = 0, targetH = 0;  // x, y: top-left
    int32_t targetR = 0;
    int32_t curDispX = 0, curDispY = 0;
    int32_t arrowSide = 1;  // negative left of the target, positive right
    int32_t shown = 0;
    int32_t messageAlpha = 0, backgroundAlpha = 0;
    int32_t StartAlphaFon = 0, StartAlphaMes = 0, EndAlphaFon = 0, EndAlphaMes = 0, AlphaFonInc = 0,
            AlphaMesInc = 0;
    int32_t clock = 0;  // ms since the tip opened
    int32_t type = TIP_MESSAGE;
    int32_t hold = 0;   // closing does not continue the tutorial
    CDynArray<cTipText> lines;
    cTipParam* queued = nullptr;
    int32_t winX = 0, winY = 0, winW = 0, winH = 0;
    int32_t tipsOn = 0;      // the check box's state
    int32_t hideWindow = 0;  // only the dimming is drawn
    int32_t noContinue = 0;  // no dimming; closing does not continue the tutorial

    explicit cTips(CGame* owner);
    virtual ~cTips();
    cTips(const cTips&) = delete;
    cTips& operator=(const cTips&) = delete;

    void Load();
    void ShowByName(const char* section);
    // x, y: the target's centre.
    void ShowWithParams(int x, int y, int width, int height, const char* section);
    void ShowDelayed(int x, int y, int width, int height, const char* section, int delay);
    void ShowPage(int x, int y, int size, const char* section, int page, int delay, int noContinueFlag);
    void Hide() { shown = 0; }
    void Update(int dtMs);
    void Draw();
    // button 1 only; xy: x low, y high 16 bits (signed).
    void OnKeyDown(int button, intptr_t xy);
    void OnKeyUp(int button, intptr_t xy);
    void OnClosed();

private:
    void Open(const char* section, bool byName, int x, int y, int width, int height);
    void LoadPageText(const char* section, int page);
    void Release();
    void DrawDimming(int screenW, int screenH, sColor colour);
    void DrawWindow(sColor colour);
    // Strictly inside the target radius around the target's centre.
    bool NearTarget(int px, int py) const;
};
