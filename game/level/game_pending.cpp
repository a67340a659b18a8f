// CGame: the calls into parts of the level that are not built yet.  Each
// is the one place its work will go; until then it does nothing (or says
// "nothing there"), and the day runs on without it.
#include "game/level/game.h"
#include "game/objects/game_object.h"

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
void CGame::TipsKeyDown(uint32_t, intptr_t) {}
void CGame::TipsKeyUp(uint32_t, intptr_t) {}
void CGame::UpdateQueuedHints() {}
void CGame::ShowHint(int, CGameObject*) {}
void CGame::ContinueTutorial() {}
void CGame::CloseTip() {}
void CGame::ResetTutorial() {}
void CGame::CreateTips() {}
void CGame::DeleteTips() {}
void CGame::DrawTips() {}

// ---- weather events, puddles, timetables
void CGame::UpdateWeatherEnd() {}
void CGame::RainEnded() {}
void CGame::UpdateTimetables() {}
void CGame::DrawPuddles() {}

// ---- the active bonuses
void CGame::UpdateBonuses(int) {}
void CGame::DrawBonuses() {}

// ---- the in-game panel
void CGame::RecreatePanel() {}
void CGame::ResetPanelButtons() {}
void CGame::LayoutPanel() {}
void CGame::UpdatePanel() {}
void CGame::DrawPanel() {}
void CGame::ClearPanelChoice(const char*) {}
void CGame::PanelAndBonusesDown(uint32_t, intptr_t) {}
void CGame::PanelAndBonusesUp(uint32_t, intptr_t) {}
void CGame::PanelAndBonusesMove(uint32_t, intptr_t) {}
void CGame::ReleaseDimSprite() {}
void CGame::ReleaseLevelParts() {}
