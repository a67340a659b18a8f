// The main menu's ambience: drifting clouds, sparkles on the water, two
// pulsing glow pictures and the tree picture laid over them.  All its
// numbers are built in; it reads no ini file and takes no input (its box is
// empty, so the mouse never focuses it).  The glow picks draw from the
// menu's own generator (FrontRand), so every run starts alike.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/ui/ui.h"

struct DriftCloud {
    CSprite* sprite;
    float speed;  // pixels per second, positive to the right
    float x;
    float y;
};

struct WaterTile {
    CSprite* sprite;
    int32_t delayMs;     // dark time at the start of each cycle
    int32_t durationMs;  // length of the flash
    int32_t x;
    int32_t y;
    float alpha;
    int32_t timerMs;
};

struct TileGlow {
    CSprite* sprite;
    int32_t periodMs;
};

enum { FX_CLOUDS = 8, FX_WATER_TILES = 80, FX_GLOWS = 4 };

// The built-in water sparkles, in construction order.
struct sWaterTileSeed {
    int16_t x, y;
    int32_t delayMs, durationMs, startMs;
};
extern const sWaterTileSeed g_fxWaterTiles[FX_WATER_TILES];

class UI_FxPanel_MM : public UIWnd {
public:
    CDynArray<DriftCloud*> clouds;
    CDynArray<WaterTile*> waterTiles;
    CDynArray<TileGlow*> glows;
    int32_t glowA = 0;
    int32_t glowATimerMs = 0;
    int32_t glowB = 0;
    int32_t glowBTimerMs = 0;
    CSprite* treeTile = nullptr;

    UI_FxPanel_MM();
    ~UI_FxPanel_MM() override;
    int Update(int dtMs) override;
    int Draw() override;
};
