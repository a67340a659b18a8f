// CGame: Notify, the event queue and the handlers of the queued events.
#include "engine/file/file.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "game/game_progress.h"
#include "game/hud/hud_bar.h"
#include "game/level/game.h"
#include "game/level/mini_game.h"
#include "game/objects/building.h"
#include "game/objects/game_object.h"
#include "game/objects/level_bonus.h"

// A FreeItemName record owns the heap string in its value. Whoever drops or finishes such a record
// must call this exactly once; a zero value is allowed.
void GameFreeItemName(intptr_t name) {
    if (name) memFree(reinterpret_cast<void*>(name));
}

// Mini-game, hint and tip events act at once, inside the sender's call; the others are queued
// until DrainEvents. A refused event returns 0.
int CGame::Notify(int event, CGameObject* sender, intptr_t value) {
    if (dayOver || event >= (int)GameEvent::FirstIgnored) {
        // The heap name of a refused record would be lost.
        if (event == (int)GameEvent::FreeItemName) GameFreeItemName(value);
        return 0;
    }
    // A Notify from inside the level's work must not end that work's guard.
    const int32_t outerBusy = busy;
    busy = 1;
    // A bonus pick-up sends ids 35 and 36 and is no park object.
    const bool fromBonus = event == (int)GameEvent::CollectBonus || event == (int)GameEvent::BonusGone;
    // fromBonus is tested first: a bonus is no CGameObject, so even reading its classCode would be
    // wrong. The class code then makes the downcast valid.
    CBuilding* building = !fromBonus && sender && sender->classCode == OBJ_CLASS_BUILDING
                              ? static_cast<CBuilding*>(sender)
                              : nullptr;
    switch ((GameEvent)event) {
        case GameEvent::StartMiniGame:
            dimState = 5;
            dimAlpha = 5;
            // Remembered until MiniGameClosed, which sets this building's service state. A sender
            // that is no building leaves it null, and the game is started with MINIGAME_NONE.
            miniGameBuilding = building;
            if (building) SetAnimalInService(building->animal, 1);
            if (miniGame)
                miniGame->Start(building ? building->kind : MINIGAME_NONE, building ? building->animal : nullptr,
                                episodeFolder);
            break;
        case GameEvent::MiniGameClosed:
            if (miniGameBuilding) miniGameBuilding->serviceState = SERVICE_START;
            miniGameBuilding = nullptr;
            SetTipsOverlay(0);
            break;
        case GameEvent::ShowHint: ShowHint((int)value, sender); break;
        case GameEvent::ContinueTutorial:
            if (!StepBlocksInput(0)) ContinueTutorial();
            break;
        case GameEvent::CloseTip: CloseTip(); break;
        default:
            // When the push fails no record will carry the name, so it is freed here.
            if (!events.PushBack(GameEventRecord{event, sender, value}) && event == (int)GameEvent::FreeItemName)
                GameFreeItemName(value);
            break;
    }
    busy = outerBusy;
    return 1;
}

// Switching off resets the dimming that StartMiniGame began and ends the greying of the objects.
void CGame::SetTipsOverlay(int on) {
    if (on) return;  // the tips' own overlay comes with the tips window
    dimAlpha = 100;
    dimState = 0;
    if (objects) objects->SetGreyedAll(0);
}

// Emptied with the level: the heap names of queued records go too.
void CGame::ClearEventQueue() {
    for (int32_t i = 0; i < events.count; ++i)
        if (events[i].id == (int)GameEvent::FreeItemName) GameFreeItemName(events[i].value);
    events.Resize(0);
}

// Handlers may add records: the drain runs until the queue is empty.
void CGame::DrainEvents() {
    while (events.count > 0) {
        // Copied and removed before it is handled, since a handler may push records and so move
        // the array's storage.
        const GameEventRecord record = events[0];
        events.RemoveAt(0);
        ProcessEvent(record);
    }
}

// Records queued before dayOver was set end here without effect; only their heap names are freed.
void CGame::ProcessEvent(const GameEventRecord& record) {
    if (dayOver) {
        if (record.id == (int)GameEvent::FreeItemName) GameFreeItemName(record.value);
        return;
    }
    const int32_t outerBusy = busy, outerInEvent = inEvent;
    busy = 1;
    inEvent = 1;
    if (objects) {
        switch ((GameEvent)record.id) {
            case GameEvent::AddCash: AddCash((int32_t)record.value); break;
            case GameEvent::EndOfDay: EndDay(GAME_END_FINISH); break;
            case GameEvent::PopupPlus:
                sndPlay("gp_star", 0);
                SpawnPopup(1, record.value);
                break;
            case GameEvent::PopupMinus: SpawnPopup(2, record.value); break;
            case GameEvent::FreeItemName:
                // The panel reads the name, so the free has to come second.
                ClearPanelChoice(reinterpret_cast<const char*>(record.value));
                GameFreeItemName(record.value);
                break;
            case GameEvent::CollectBonus:
                OnCollectBonus(LevelBonus::FromSender(record.object), (int)record.value);
                break;
            case GameEvent::BonusGone: OnBonusGone(LevelBonus::FromSender(record.object)); break;
            case GameEvent::CrowLanded: OnCrowLanded(); break;
            case GameEvent::CrowLeaves: OnCrowLeaves(); break;
            default: HandleLaterEvent(record); break;
        }
    } else if (record.id == (int)GameEvent::FreeItemName) {
        GameFreeItemName(record.value);
    }
    busy = outerBusy;
    inEvent = outerInEvent;
}

void CGame::AddCash(int32_t amount) {
    if (outroPending) return;
    // Summed in 64 bits so that a large amount cannot overflow before the clamp. With cash 50 and
    // amount -80 the sum is -30: cash becomes 0 and cashStep keeps its old value.
    const int64_t sum = (int64_t)g_progress.cash + amount;
    if (sum < 0) {
        g_progress.cash = 0;
    } else {
        g_progress.cash = sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
        // A thirtieth of the amount, but never 0: 100 gives 3, 20 gives 1 and -20 gives -1.
        cashStep = amount / 30;
        if (cashStep == 0) cashStep = amount < 0 ? -1 : 1;
    }
    const int32_t cash = g_progress.cash;
    // Both comparisons are strict, so cash equal to the goal switches nothing. With a goal of 500,
    // 501 brings up the expert goal and 499 brings the ordinary one back.
    if (IsChildEnabled(this, "Goal") && cash > goal) {
        EnableChild(this, "Expert", 0);
        DisableChild(this, "Goal", 0);
        ShowNumber(goalNumber, goalFormat, expertGoal);
    } else if (!IsChildEnabled(this, "Goal") && cash < goal) {
        EnableChild(this, "Goal", 0);
        DisableChild(this, "Expert", 0);
        ShowNumber(goalNumber, goalFormat, goal);
    }
    // The kind test keeps a banner from restarting at every payment. With goals 500 and 800, cash
    // of 650 starts the goal banner and 800 the expert one.
    if (banner.kind != BANNER_EXPERT_COMPLETE && cash >= expertGoal) {
        StartBanner(BANNER_EXPERT_COMPLETE);
        sndPlay("w_expert_goal", 0);
    } else if (banner.kind != BANNER_GOAL_COMPLETE && cash >= goal && cash < expertGoal) {
        StartBanner(BANNER_GOAL_COMPLETE);
        sndPlay("w_goal_comlete", 0);
    }
    moneyBar->SetValue(cash);
    if (fadeState == FADE_DARKEN) g_progress.totalScores += amount;
}
