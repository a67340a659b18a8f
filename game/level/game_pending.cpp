// CGame: the calls into parts of the level that are not built yet.  Each
// is the one place its work will go; until then it does nothing (or says
// "nothing there"), and the day runs on without it.
#include "game/fx/rain.h"
#include "game/fx/tornado.h"
#include "game/level/game.h"
#include "game/level/level_balance.h"
#include "game/objects/game_object.h"

// ---- the day result and saving
bool CGame::ComputeDayResult() { return false; }  // no result yet: the day stays over
void CGame::ShowLevelResult() {}
int CGame::CanEndDay() { return 0; }

// ---- input and pause
int CGame::UpdatePauseFade(int) { return 0; }

// ---- weather, sky, timetables
void CGame::UpdateSky(int) {}
void CGame::DrawSky() {}
void CGame::StartSunrise() {}
void CGame::RespawnClouds() {}
// The rain and the tornado of the level, made at load step 4 and still
// until a weather event starts them.
void CGame::LoadWeatherAndSky() {
    delete tornado;
    tornado = new CTornado();
    tornado->Load(levelsBalancePath, graph);
    ReleaseRain();
    rain = new CRain();
    rain->Load(levelsBalancePath);
    rain->Start(90000, balance ? balance->rainIntensity : 0);
}
void CGame::ReleaseRain() {
    delete rain;
    rain = nullptr;
}
void CGame::UpdateWeatherObjects(int dtMs) {
    if (rain && rain->Update(dtMs)) RainEnded();
    if (tornado) tornado->Update(dtMs);
}
void CGame::DrawWeather() {
    if (rain) rain->Draw();
    if (tornado) tornado->Draw();
}

// ---- banners, pop-ups, bonuses
// A started banner finishes at the next step, so the day's chain of
// banners runs on.
void CGame::ShowBanner(int kind, const char16_t*) {
    bannerKind = kind;
    bannerState = BANNER_IDLE;
}
void CGame::StartBanner(int kind) {
    bannerKind = kind;
    bannerState = BANNER_RUNNING;
    bannerFresh = 1;
}
void CGame::BannerUpdate(int) {
    if (bannerState != BANNER_RUNNING) return;
    if (bannerFresh)
        bannerFresh = 0;
    else
        bannerState = BANNER_FINISHED;
}
void CGame::BannerDraw() {}
void CGame::SpawnPopup(int, intptr_t) {}
void CGame::UpdatePopupsAndBonuses(int dtMs) { UpdateBonuses(dtMs); }
void CGame::DrawPopupsAndBonuses() { DrawBonuses(); }
void CGame::LoadPopupSprites() {}
void CGame::ClearPopups() {}

// ---- the dimming overlay's picture and the weather's leftovers
void CGame::ReleaseDimSprite() {}
void CGame::ReleaseLevelParts() {
    ReleaseRain();
    delete tornado;
    tornado = nullptr;
}
