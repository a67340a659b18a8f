// CGame: the bonus pick-ups of the day.  The controller owns one
// LevelBonus per kind, loaded once; the timetable places them on listed
// nodes of the walking graph, a claim sends the nearer free keeper, and
// the keeper's arrival gives the freeze, the heart or the money.
#include "engine/util/helpers.h"
#include "game/hud/flying_popup.h"
#include "game/hud/hud_bar.h"
#include "game/level/game.h"
#include "game/level/level_balance.h"
#include "game/objects/game_object.h"
#include "game/objects/hero.h"
#include "game/objects/level_bonus.h"
#include "game/objects/path_graph.h"

namespace {

constexpr const char* kBonusFile = "data/fx/bonus/bonus.ini";
constexpr const char* kTemplateSections[BONUS_TEMPLATES] = {"Freezing", "Heart", "Money"};
// Where a pick-up stands from its node.
constexpr int kPlaceDx = 30, kPlaceDy = 75;

bool IsActive(const CDynArray<LevelBonus*>& list, const LevelBonus* bonus) {
    for (const LevelBonus* b : list)
        if (b == bonus) return true;
    return false;
}

}  // namespace

// ------------------------------------------------------------ the templates

void CGame::LoadBonusTemplates() {
    for (int i = 0; i < BONUS_TEMPLATES; ++i) {
        if (!bonusTemplates[i]) bonusTemplates[i] = new LevelBonus();
        bonusTemplates[i]->Load(this, kBonusFile, kTemplateSections[i]);
    }
}

void CGame::DeleteBonusTemplates() {
    ClearBonuses();
    for (LevelBonus*& b : bonusTemplates) {
        delete b;
        b = nullptr;
    }
}

void CGame::ClearBonuses() {
    activeBonuses.Resize(0);
    keeperBonus[0] = keeperBonus[1] = nullptr;
}

// ------------------------------------------------------------ placing

// Only free listed nodes are drawn from, so a full or empty list cannot
// keep the draw going.
int CGame::DrawBonusNode() {
    const sLevelBalance* b = balance;
    if (!b || !graph) return -1;
    CDynArray<int32_t> free;
    for (int32_t node : b->bonusNodes) {
        if (!graph->HasNode(node)) continue;
        bool taken = false;
        for (const LevelBonus* a : activeBonuses)
            if (a->node == node) taken = true;
        if (!taken) free.PushBack(node);
    }
    if (free.count == 0) return -1;
    const int at = RandomRange(0, free.count);
    return free[at >= 0 && at < free.count ? at : 0];
}

void CGame::PlaceBonus(int kind) {
    const int node = DrawBonusNode();
    if (node < 0) return;  // nowhere free: the entry is used up
    LevelBonus* bonus = nullptr;
    switch (kind) {
        case BONUS_HEART: bonus = bonusTemplates[BONUS_TEMPLATE_HEART]; break;
        case BONUS_MONEY: bonus = bonusTemplates[BONUS_TEMPLATE_MONEY]; break;
        case BONUS_FREEZING: bonus = bonusTemplates[BONUS_TEMPLATE_FREEZING]; break;
        default: return;  // kind 0 shows nothing
    }
    if (!bonus) return;
    const sPoint at = graph->nodes[node];
    bonus->Place(at.x + kPlaceDx, at.y + kPlaceDy, node, balance->bonusLifeMs);
    // One object per kind: placed again while it stands, it moves.
    if (!IsActive(activeBonuses, bonus)) activeBonuses.PushBack(bonus);
}

// ------------------------------------------------------------ the step, drawing, input

void CGame::UpdateBonuses(int dtMs) {
    for (int32_t i = 0; i < activeBonuses.count; ++i) activeBonuses[i]->Update(dtMs);
}

void CGame::DrawBonuses() {
    for (int32_t i = 0; i < activeBonuses.count; ++i) activeBonuses[i]->Draw();
}

void CGame::BonusesKeyDown(uint32_t key, intptr_t xy) {
    for (int32_t i = 0; i < activeBonuses.count; ++i) activeBonuses[i]->OnKeyDown((int)key, xy);
}

void CGame::BonusesKeyUp(uint32_t key, intptr_t xy) {
    for (int32_t i = 0; i < activeBonuses.count; ++i) activeBonuses[i]->OnKeyUp((int)key, xy);
}

void CGame::BonusesMouseMove(uint32_t flags, intptr_t xy) {
    for (int32_t i = 0; i < activeBonuses.count; ++i) activeBonuses[i]->OnMouseMove(flags, xy);
}

// ------------------------------------------------------------ events

// The free keeper with the shorter route goes (the second one on a tie);
// with none free the bonus asks again later.
void CGame::OnCollectBonus(LevelBonus* bonus, int node) {
    if (!bonus) return;
    CDynArray<int32_t> routes[2];
    bool free[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        free[i] = heroes[i] && heroes[i]->IsFree();
        if (free[i] && graph) graph->FindPath(routes[i], heroes[i]->node, node);
    }
    int goes = -1;
    if (free[0] && free[1])
        goes = routes[0].count < routes[1].count ? 0 : 1;
    else if (free[0])
        goes = 0;
    else if (free[1])
        goes = 1;
    if (goes < 0) {
        bonus->collect = 1;
        return;
    }
    CHero* keeper = heroes[goes];
    keeper->orderTarget = nullptr;
    keeper->bonusTarget = nullptr;
    keeperBonus[goes] = bonus;
    keeper->WalkRoute(routes[goes], keeper->speed);
    bonus->collect = 2;
}

void CGame::OnBonusGone(LevelBonus* bonus) {
    for (int32_t i = 0; i < activeBonuses.count; ++i)
        if (activeBonuses[i] == bonus) {
            activeBonuses.RemoveAt(i);
            return;
        }
}

bool CGame::OnKeeperAtBonus(CHero* keeper) {
    const int k = keeper == heroes[0] ? 0 : (keeper == heroes[1] ? 1 : -1);
    if (k < 0 || !keeperBonus[k]) return false;
    LevelBonus* bonus = keeperBonus[k];
    keeperBonus[k] = nullptr;  // one arrival, one effect
    switch (bonus->type) {
        case BONUS_FREEZING:
            if (objects)
                objects->Broadcast((int)ObjectMessage::FreezeBonus, balance ? balance->bonusFreezeMs : 0);
            bonus->Found();
            break;
        case BONUS_HEART:
            if (objects) objects->Broadcast((int)ObjectMessage::HeartBonus, 0);
            bonus->Found();
            break;
        case BONUS_MONEY: {
            bonus->Found();
            Notify((int)GameEvent::AddCash, nullptr, balance ? balance->bonusScore : 0);
            // The coins fly from the pick-up's top-left corner to the money bar's mark.
            const int x0 = bonus->x - bonus->hitWidth / 2, y0 = bonus->y - bonus->hitHeight / 2;
            FlyingPopup::Spawn(x0, y0, moneyBar ? moneyBar->markX : 0, moneyBar ? moneyBar->markY : 0, 3);
            break;
        }
        default: break;
    }
    return true;
}
