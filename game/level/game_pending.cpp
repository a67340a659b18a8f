// CGame: the calls into parts of the level that are not built yet.  Each
// is the one place its work will go; until then it does nothing (or says
// "nothing there"), and the day runs on without it.
#include "game/level/game.h"
#include "game/objects/game_object.h"

// ---- the day result and saving
bool CGame::ComputeDayResult() { return false; }  // no result yet: the day stays over
void CGame::ShowLevelResult() {}
int CGame::CanEndDay() { return 0; }

// ---- input, pause, hints, tips and the tutorial
int CGame::UpdatePauseFade(int) { return 0; }
void CGame::UpdateQueuedHints() {}
void CGame::ShowHint(int, CGameObject*) {}
void CGame::ContinueTutorial() {}
void CGame::CloseTip() {}
int CGame::StepBlocksInput(int) { return 0; }
void CGame::ResetTutorial() {}
void CGame::CreateTips() {}
void CGame::DeleteTips() {}
void CGame::DrawTips() {}

// ---- weather, sky, timetables
void CGame::UpdateSky(int) {}
void CGame::DrawSky() {}
void CGame::StartSunrise() {}
void CGame::RespawnClouds() {}
void CGame::UpdateWeatherEnd() {}
void CGame::UpdateWeatherObjects(int) {}
void CGame::UpdateTimetables() {}
void CGame::LoadWeatherAndSky() {}
void CGame::ReleaseRain() {}
void CGame::DrawPuddles() {}
void CGame::DrawWeather() {}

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
void CGame::UpdatePopupsAndBonuses(int) {}
void CGame::DrawPopupsAndBonuses() {}
void CGame::LoadPopupSprites() {}
void CGame::ClearPopups() {}

// ---- the dimming overlay's picture and the weather's leftovers
void CGame::ReleaseDimSprite() {}
void CGame::ReleaseLevelParts() {}
