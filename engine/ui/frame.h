// cFrameDrawer: a dialog's background panel from nine sprites: corners at
// their own size, edges stretched or tiled between them, a stretched
// centre.  Dialogs add it as their first child.
#pragma once

#include "engine/ui/uiwnd.h"

class cFrameDrawer : public UIWnd {
public:
    sColor frameColour = sColor(0u);
    CSprite* sprTop = nullptr;
    CSprite* sprBottom = nullptr;
    CSprite* sprLeft = nullptr;
    CSprite* sprRight = nullptr;
    CSprite* sprTopLeft = nullptr;
    CSprite* sprBottomLeft = nullptr;
    CSprite* sprTopRight = nullptr;
    CSprite* sprBottomRight = nullptr;
    CSprite* sprCenter = nullptr;
    uint8_t loaded = 0;
    bool isTiling = false;

    cFrameDrawer() = default;
    ~cFrameDrawer() override;
    void LoadFrame(const char* ini, const char* section);
    void ReleaseSprites();
    int Update(int dtMs) override;
    int Draw() override;
};
