// CGame: the day's banners and the flying pop-ups towards the money bar.
#include "game/hud/flying_popup.h"
#include "game/hud/hud_bar.h"
#include "game/level/game.h"

// Every kind but the day's free text is looked up afresh; the day banner
// was prepared with its number when the day started.
void CGame::StartBanner(int kind) {
    if (kind != BANNER_DAY) banner.ShowKind(kind);
    banner.state = BANNER_RUNNING;
}

// The value packs the start point: x in the low, y in the high 16 bits,
// both signed.  The pop-up flies to where the money bar's mark was drawn.
void CGame::SpawnPopup(int type, intptr_t packedPos) {
    const int x0 = (int16_t)(uint16_t)((uintptr_t)packedPos & 0xFFFFu);
    const int y0 = (int16_t)(uint16_t)(((uintptr_t)packedPos >> 16) & 0xFFFFu);
    FlyingPopup::Spawn(x0, y0, moneyBar->markX, moneyBar->markY, type);
}

void CGame::UpdatePopupsAndBonuses(int dtMs) {
    FlyingPopup::UpdateAll(dtMs);
    UpdateBonuses(dtMs);
}

void CGame::DrawPopupsAndBonuses() {
    FlyingPopup::DrawAll();
    DrawBonuses();
}

void CGame::LoadPopupSprites() { FlyingPopup::LoadSprites(); }

void CGame::ClearPopups() { FlyingPopup::ClearAll(); }
