// UI_CloudsPanel: the map's sky.  Eight clouds drift to the right across
// the top of the scene and come back in from the left; the sun rises
// behind the frame's corner tile during the first three seconds.  Its box
// stays empty, so it is never hit and takes no input.
#pragma once

#include <cstdint>

#include "engine/ui/uiwnd.h"
#include "engine/util/dyn_array.h"

struct MapCloud {
    CSprite* sprite;
    float speed;  // pixels per second
    float x, y;   // top-left corner
};

class UI_CloudsPanel : public UIWnd {
public:
    CDynArray<MapCloud*> clouds;
    CSprite* backTile = nullptr;
    CSprite* sun = nullptr;
    int32_t sunX = 0, sunY = 0;
    int32_t elapsedMs = 0;

    UI_CloudsPanel();
    ~UI_CloudsPanel() override;
    int Update(int dtMs) override;  // 0: the parent's loops go on past it
    int Draw() override;            // 0
};
