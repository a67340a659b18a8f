// CGame: the calls into parts of the level that are not built yet.  Each
// is the one place its work will go; until then it does nothing (or says
// "nothing there"), and the day runs on without it.
#include "game/level/game.h"
#include "game/objects/game_object.h"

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
void CGame::BonusesKeyDown(uint32_t, intptr_t) {}
void CGame::BonusesKeyUp(uint32_t, intptr_t) {}
void CGame::BonusesMouseMove(uint32_t, intptr_t) {}

// ---- the dimming overlay's picture and the weather's leftovers
void CGame::ReleaseDimSprite() {}
void CGame::ReleaseLevelParts() {}
