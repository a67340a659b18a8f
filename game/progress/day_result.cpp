// CGame: the end of a day.  The day's cash against the goals, the level's
// result and totals saved to the profile, the high-score table, and the
// result screen handed its figures.  The restart and the result screen's
// way back are in game/level/game_front_calls.cpp.
#include "engine/profile/profile.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "game/fx/clouds.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/level/game_screens.h"
#include "game/objects/animal.h"
#include "game/objects/game_object.h"
#include "game/progress/high_scores.h"

namespace {

constexpr int32_t kLimit = 1048575;

}  // namespace

int CGame::CanEndDay() {
    if (dayOver) return 0;
    const int32_t outerBusy = busy;
    busy = 1;
    int result = events.count == 0 ? 1 : 0;
    int animalsSeen = 0;
    for (CGameObject* o = objects; result && o; o = o->next) {
        if (o->classCode != OBJ_CLASS_ANIMAL) continue;
        ++animalsSeen;
        const CAnimal* a = static_cast<const CAnimal*>(o);
        if (a->requestsLeft > 0 || !a->IsAtHome()) result = 0;
    }
    // A park without animals has nobody to wait for, but its day is not
    // over before it began: it runs to its time-out.
    if (animalsSeen == 0) result = 0;
    if (result) allHome = 1;
    busy = outerBusy;
    return result;
}

// Nothing is written here: an abandoned day leaves the profile as it was.
void CGame::ComputeDayResult() {
    GameProgress& p = g_progress;
    p.SelectPlayer();
    if (p.level - 1 < 1) {
        p.scores = p.totalScores = p.cash;
    } else {
        p.ReadPreviousTotals();
        p.totalScores += p.cash;
        p.scores += p.cash;
    }
    if (p.cash < goal || defeat)
        p.stageWin = STAGE_LOST;
    else if (p.cash < expertGoal)
        p.stageWin = STAGE_GOAL;
    else
        p.stageWin = STAGE_EXPERT;
    // The day has its result: no word, time-out or empty park ends it again.
    dayResultDone = 1;
    if (sunArc) sunArc->Set("evening");
    fadeState = FADE_DARKEN;
    fadeValue = 1;
    outroPending = 1;
}

void CGame::ShowLevelResult() {
    if (g_cursor) g_cursor->SetKind(0);
    banner.state = BANNER_IDLE;
    if (objects) objects->PauseAll();
    dayPhase = DAY_RESULT;
    SaveLevelResult();
    if (g_progress.IsStageWon(0)) UpdateHighScores();
    resultShown = 1;
    dimState = 1;
    DisableChild(this, "escape", 0);
    const GameProgress& p = g_progress;
    if (resultScreen) {
        resultScreen->Setup(p.cash, p.totalScores, p.paymentGold, p.paymentSilver, goal, expertGoal, p.stageWin);
        // From here the screen controller owns it.
        if (UIWnd* owner = ScreenOwner()) owner->AddChild(resultScreen);
    }
    fadeState = FADE_NONE;
}

// A replay keeps only its result and the current level; the road settles
// it when it next decides.
void CGame::SaveLevelResult() {
    GameProgress& p = g_progress;
    p.SelectPlayer();
    ProgressWriteLevelInt(p.level, "stageWin", p.stageWin);
    int32_t replay = 0;
    profileGetInt("ToPlayAgain", "Lvl", &replay, -kLimit, kLimit, 0);
    if (replay == 0) {
        if (p.stageWin == STAGE_EXPERT) {
            p.totalGold += p.paymentGold;
            p.totalSilver += p.paymentSilver;
        } else if (p.stageWin == STAGE_GOAL) {
            p.totalSilver += p.paymentSilver;
        }
        p.Save(1);
        p.WriteTotals();  // Save writes none after the campaign's last win
    }
    profileSetInt("CUR", "LEVEL", p.level);
}

void CGame::UpdateHighScores() { HighScoresUpdate(g_progress.playerName, g_progress.scores); }
