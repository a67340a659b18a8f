// CGame: the calls into parts of the level that are not built yet.  Each
// is the one place its work will go; until then it does nothing (or says
// "nothing there"), and the day runs on without it.
#include "game/level/game.h"
#include "game/objects/game_object.h"

// ---- the day result and saving
bool CGame::ComputeDayResult() { return false; }  // no result yet: the day stays over
void CGame::ShowLevelResult() {}
int CGame::CanEndDay() { return 0; }
void CGame::CreateResultScreen() {}

// ---- request pacing, keeper orders, animals
void CGame::PublishRequestCounts(int) {}
void CGame::ScheduleRequests() {}
void CGame::UpdateKeepersIdle() {}
void CGame::DeselectAll() { deselectPending = 0; }
void CGame::DropUnneededItems() {}
void CGame::UpdateArrow() {}
void CGame::LoadAnimals() {}
void CGame::LoadGrownUpForm() {}
void CGame::DeletePendingAdult() { pendingAdult = nullptr; }
void CGame::SetAnimalInService(CAnimal*, int) {}
int32_t CGame::AnimalPayPerRequest(CAnimal*) { return 0; }
int32_t CGame::AnimalRequestsToCome(CAnimal*) { return 0; }
int32_t CGame::RequestsOfTheDay() { return 0; }
void CGame::HandleLaterEvent(const GameEventRecord&) {}

// ---- input, pause, hints, tips and the tutorial
int CGame::UpdatePauseFade(int) { return 0; }
void CGame::UpdateHover() {}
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

// ---- the in-game panel
void CGame::RecreatePanel() {}
void CGame::ResetPanelButtons() {}
void CGame::LayoutPanel() {}
void CGame::UpdatePanel() {}
void CGame::DrawPanel() {}
void CGame::ClearPanelChoice(const char*) {}
void CGame::ReleaseDimSprite() {}
void CGame::ReleaseLevelParts() {}
