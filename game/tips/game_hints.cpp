// CGame: hints, the tips window's place in the level and the guided
// tutorial.  The first time a player meets a situation the park pauses and
// the tips window explains it; several hints then walk the player through
// the whole action, acting for them at some steps.
//
// A step whose object the level lacks (a building, the panel button, the
// crow, a wash spot) closes the tip instead of acting on nothing.
#include <cstring>

#include "engine/ui/uiwnd.h"
#include "game/game_progress.h"
#include "game/hud/btn_menu.h"
#include "game/hud/interface_panel.h"
#include "game/level/game.h"
#include "game/level/mini_game.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"
#include "game/objects/game_object.h"
#include "game/tips/tips.h"

namespace {

// Runs the hints from first showing to last step. ShowHint checks whether a hint may open, pauses
// the objects, finds what to point at and records the hint in hintKind, hintStep and hintObject.
// ContinueTutorial then raises hintStep and carries out that step through a TutorialStep, closing
// the tip when the step reports a missing object. Hints that come up during another tip or a
// mini-game wait in hintQueue until UpdateQueuedHints takes them out. The hint numbers also index
// kSections and the tutorialShown flags, so their order matters.
enum {
    HINT_STREET = 1,
    HINT_SHOWER = 2,
    HINT_STUFF = 3,
    HINT_WATER_FOOD = 4,
    HINT_CAGEANIMAL = 5,
    HINT_CROW = 6,
    HINT_HOUSE_RUN = 7,
    HINT_BABY_ANIMAL = 8,
    HINT_BABY_DIAPERS = 9,
    HINT_VIP_LION = 10,
    HINT_VIP_LION_SHOW = 11,
    HINT_KINDS = 12,
};

// Indexed by hint number, so the order must follow the enum. Slot 0 is null because hints start at
// 1, and ShowHint turns 0 away before it looks here.
constexpr const char* kSections[HINT_KINDS] = {
    nullptr,      "STREET",      "SHOWER",     "STUFF",        "WATER",   "CAGEANIMAL",
    "CROW",       "HOUSE_RUN",   "BABY_ANIMAL", "BABY_DIAPERS", "VIP_LION", "VIP_LION_SHOW",
};

constexpr int kHintSize = 350;

// The object's position plus half its picture.
sPoint Centre(CGameObject* o) {
    const sPoint size = o->GetSpriteSize();
    return sPoint(o->x + size.x / 2, o->y + size.y / 2);
}

// Halfway between the building's centre and the animal's request bubble.
sPoint BubblePoint(CGameObject* building, const CAnimal* animal) {
    const sPoint c = Centre(building);
    return sPoint((c.x + animal->bubbleX) / 2, (c.y + animal->bubbleY) / 2);
}

CBuilding* BuildingNamed(CGameObject* list, const char* name) {
    CGameObject* o = list && name ? list->FindByName(name) : nullptr;
    // The class check is what makes the cast valid: an object of that name but another class
    // counts as not found.
    return o && o->classCode == OBJ_CLASS_BUILDING ? static_cast<CBuilding*>(o) : nullptr;
}

CAnimal* AsAnimal(CGameObject* o) {
    return o && o->classCode == OBJ_CLASS_ANIMAL ? static_cast<CAnimal*>(o) : nullptr;
}

// The window object can exist without a game in it, so the pointer alone does not tell.
bool HoldsMiniGame(const CMiniGame* window) { return window && window->type != MINIGAME_NONE; }

}  // namespace

// ------------------------------------------------------------ the window

void CGame::CreateTips() {
    // The old window goes first, so creating the tips twice does not leak one.
    DeleteTips();
    tips = new cTips(this);
    tips->Load();
}

void CGame::DeleteTips() {
    delete tips;
    tips = nullptr;
}

void CGame::ResetTutorial() {
    // Only the tutorial's own state is cleared, with the waiting hints. Unlike CloseTip, this
    // neither hides the window nor resumes the objects.
    hintObject = nullptr;
    hintKind = 0;
    hintStep = 0;
    hintMiniGameItem = -1;
    hintQueue.Resize(0);
}

void CGame::UpdateTips(int dtMs) {
    if (tips && dayPhase == DAY_RUNS) tips->Update(dtMs);
}

void CGame::DrawTips() {
    // The strict steps put up no page of their own, so the page of the step before is not drawn
    // during them.
    if (tips && !StepBlocksInput(1)) tips->Draw();
}

void CGame::TipsKeyDown(uint32_t key, intptr_t lParam) {
    if (tips && dayPhase == DAY_RUNS) tips->OnKeyDown((int)key, lParam);
}

void CGame::TipsKeyUp(uint32_t key, intptr_t lParam) {
    if (tips && dayPhase == DAY_RUNS) tips->OnKeyUp((int)key, lParam);
}

int CGame::StepBlocksInput(int strict) {
    const int s = hintStep;
    // Strict names the steps without a page: opening the mini-game (2), shower step 6, and the
    // house run's press of OK (5). The wider sets below add the steps spent washing or waiting.
    // Step 4 of the house run is left out of both.
    if (strict) return (hintKind == HINT_SHOWER && (s == 2 || s == 6)) || (hintKind == HINT_HOUSE_RUN && (s == 2 || s == 5));
    if (hintKind == HINT_VIP_LION) return s == 0;
    if (hintKind == HINT_SHOWER) return s >= 2 && s <= 7;
    if (hintKind == HINT_HOUSE_RUN) return s == 2 || s == 3 || s == 5 || s == 6;
    return 0;
}

void CGame::PauseObjectsForTip() {
    if (objects) objects->PauseAll();
    tipShown = 1;
}

void CGame::ResumeObjectsForTip() {
    if (objects) objects->ResumeAll();
    tipShown = 0;
}

void CGame::CloseTip() {
    if (!tips) return;
    // The queue is left as it is, so with tipShown cleared a waiting hint can come up next.
    tips->Hide();
    if (objects) objects->ResumeAll();
    tipShown = 0;
    hintObject = nullptr;
    hintKind = 0;
    hintStep = 0;
}

void CGame::ReplaceHintReferences(CGameObject* from, CGameObject* to) {
    // hintObject and the queue hold plain pointers, so both must follow when an object is
    // exchanged, or they would go on pointing at the old one.
    if (hintObject == from) hintObject = to;
    for (HintQueueEntry& e : hintQueue)
        if (e.object == from) e.object = to;
}

// ------------------------------------------------------------ showing a hint

void CGame::ShowHint(int kind, CGameObject* object) {
    CAnimal* animal = AsAnimal(object);
    // While one of these three hints is running for this animal, a new call for the same animal
    // moves that tutorial on, whatever kind was asked for.
    if (hintObject && hintObject == animal &&
        (hintKind == HINT_SHOWER || hintKind == HINT_HOUSE_RUN || hintKind == HINT_VIP_LION)) {
        ContinueTutorial();
        return;
    }
    if (kind < HINT_STREET || kind >= HINT_KINDS) return;
    // A level with a dryer keeps the shower hint for a later level.
    if (kind == HINT_SHOWER && objects && objects->FindByKind((int)ObjectKind::Dryer)) return;
    // tutorialShown is tested before queueing, so a hint the player has already seen does not
    // enter the queue.
    if (!tips || !tips->tipsOn || !g_progress.TipsEnabled() || g_progress.tutorialShown[kind] == 1) return;
    if (tipShown || HoldsMiniGame(miniGame)) {
        // Only a repeat of the last entry is dropped: kinds 3, 3 queue once, but 3, 4, 3 queue
        // three times. The animal pointer is stored, so a crow's entry holds null.
        if (hintQueue.count == 0 || hintQueue[hintQueue.count - 1].kind != kind)
            hintQueue.PushBack(HintQueueEntry{kind, animal});
        return;
    }
    if (objects && objects->AnyDragged()) {
        if (CAnimal* held = AsAnimal(objects->FirstDragged())) {
            // A drag must not stay open under the pause. The building that holds the animal seats
            // it again, and later PickUp can start a fresh drag, which it does only for an animal
            // not being dragged.
            held->EndDrag();
            for (CGameObject* o = objects; o; o = o->next)
                if (o->classCode == OBJ_CLASS_BUILDING && static_cast<CBuilding*>(o)->animal == held)
                    static_cast<CBuilding*>(o)->ReseatAnimal();
        }
    }
    PauseObjectsForTip();

    // Where the tip points; a hint whose object the level lacks stays unshown.
    CGameObject* at = nullptr;
    sPoint point(0, 0);
    int size = kHintSize;
    const char* section = kSections[kind];
    switch (kind) {
        case HINT_CROW:
            if (crow) {
                point = Centre(crow);
                // The size follows the crow's picture: a height of 60 gives 270.
                size = (int)(4.5f * (float)crow->GetSpriteSize().y);
                at = crow;
            }
            break;
        case HINT_BABY_ANIMAL:
        case HINT_VIP_LION:
            // The tip points at the cage named by the animal, which need not be the building it is
            // in now. The assignment inside the condition leaves at null when there is no such
            // cage.
            if (animal && (at = BuildingNamed(objects, animal->cageName)) != nullptr) {
                point = Centre(at);
                if (kind == HINT_VIP_LION) {
                    point.x += 50;
                    size = 550;
                }
            }
            break;
        case HINT_BABY_DIAPERS:
            if (animal && (at = BuildingNamed(objects, animal->cageName)) != nullptr) point = BubblePoint(at, animal);
            break;
        case HINT_VIP_LION_SHOW:
            if (animal) {
                at = animal;
                point = Centre(animal);
                size = 300;
            }
            break;
        default:
            // The remaining hints point at the building the animal is in now, halfway to its
            // request bubble.
            if (animal && (at = animal->currentBuilding) != nullptr) {
                point = BubblePoint(at, animal);
                if (kind == HINT_STUFF) size = 300;
                // Water and food share one hint number and so one shown flag: whichever request
                // comes first is explained, and the other is not shown afterwards.
                if (kind == HINT_WATER_FOOD && animal->GetRequestKind(0, 0) != (int)ObjectKind::Water)
                    section = "FOOD";
            }
            break;
    }
    // An animal with requests still to come is not ready to be caged for good.
    if (!at || (kind == HINT_CAGEANIMAL && animal->requestsLeft > 0)) {
        // Undoes the pause made above. tutorialShown is not set yet, so the hint can still come up
        // another time.
        ResumeObjectsForTip();
        return;
    }
    if (kind == HINT_VIP_LION) {
        // Has to follow the pause above, which would otherwise stop the lion again.
        animal->paused = 0;
        animal->vipGauge = 0.4f;
    }
    tips->ShowDelayed(point.x, point.y, size, size, section, 0);
    // The arrow's side depends on which side of x = 400 the crow is.
    if (kind == HINT_CROW) tips->arrowSide = crow->x < 400 ? 1 : -1;
    if (kind == HINT_VIP_LION) tips->hold = 1;

    // The crow and the lion's show have no steps tied to an animal; ContinueTutorial closes either
    // on its first call.
    if (kind != HINT_CROW && kind != HINT_VIP_LION_SHOW) hintObject = animal;
    if (kind != HINT_VIP_LION_SHOW) hintStep = 0;
    g_progress.tutorialShown[kind] = 1;
    hintKind = kind;
}

// Worked off one entry per step while no tip and no mini-game is up.
void CGame::UpdateQueuedHints() {
    if (!tips) return;
    // Switching the tips off also drops the hints still waiting, so they do not appear later when
    // tips are switched on again.
    if (!tips->tipsOn) {
        hintQueue.Resize(0);
        return;
    }
    if (tipShown || HoldsMiniGame(miniGame) || hintQueue.count == 0) return;
    // Copied before RemoveAt, since the slot no longer holds this entry afterwards. An entry that
    // turns out unfit below is dropped, not tried again.
    const HintQueueEntry entry = hintQueue[0];
    hintQueue.RemoveAt(0);
    CAnimal* animal = AsAnimal(entry.object);
    const CBuilding* building = animal ? animal->currentBuilding : nullptr;
    bool show;
    // The situation may have changed while the hint waited. An animal with an open request in an
    // unselected building must now be in its cage; in every other case only the crow and baby
    // hints still make sense. A crow's entry has no animal and so takes the else branch.
    if (animal && building && !building->selected && animal->GetRequestKind(0, 0) != 0)
        show = animal->IsInCage() &&
               !(entry.kind == HINT_VIP_LION_SHOW && animal->kind == (int)ObjectKind::Lion && animal->vipState == 0);
    else
        show = entry.kind == HINT_CROW || entry.kind == HINT_BABY_ANIMAL;
    // ShowHint repeats its own checks, so a kind shown since it was queued does not appear twice.
    if (show) ShowHint(entry.kind, entry.object);
}

// ------------------------------------------------------------ the tutorial

namespace {

// One step's acts, on the level the step belongs to.
class TutorialStep {
public:
    CGame& g;
    CAnimal* animal;
    // Packed once when the step begins, so a click passed on lands where the mouse was at that
    // moment.
    intptr_t mouse;

    TutorialStep(CGame& game, CAnimal* a) : g(game), animal(a), mouse(uiPackPos(game.mouseX, game.mouseY)) {}

    void Page(int page, sPoint at, int size, int noContinue = 0) {
        // tipName is reused, so the pages of a tutorial stay within the section that ShowHint
        // opened.
        g.tips->ShowPage(at.x, at.y, size, g.tips->tipName, page, 0, noContinue);
    }
    void PassClick() {
        if (g.objects) g.objects->OnMouseDown(1, mouse, 0);
    }
    void PickUp() {
        // The drag starts from the animal's own position and not from the mouse. An animal already
        // held is left alone, which matters when the click passed on just before has picked it up.
        if (animal && !animal->dragged) animal->BeginDrag(1, uiPackPos(animal->x, animal->y));
    }
    void ClickBuilding(CGameObject* b) {
        if (!g.objects) return;
        // The click is aimed 40 pixels right of and below the building's position, wherever the
        // mouse is. The move goes first, so the objects see the pointer there before the press.
        const intptr_t p = uiPackPos(b->x + 40, b->y + 40);
        g.objects->OnMouseMove(0, p, 0);
        g.objects->OnMouseDown(1, p, 0);
        g.objects->OnMouseUp(1, p, 0);
    }
    void ClickPanel() {
        // Does not check the panel; the caller must have done so.
        g.panel->OnMouseDown(1, mouse);
        g.panel->OnMouseUp(1, mouse);
    }
    // The panel button of the animal's request, food as its item.
    const char* ButtonName() const {
        if (!animal || !g.panel || !g.requestTable) return nullptr;
        return g.requestTable->GetNameByType(animal->GetRequestKind(1, 0));
    }
    CBtnMenu* Button() const {
        const char* name = ButtonName();
        return name ? g.panel->FindButton(name) : nullptr;
    }
    CBuilding* Cage() const { return animal ? BuildingNamed(g.objects, animal->cageName) : nullptr; }
    CBuilding* House() const { return animal ? BuildingNamed(g.objects, animal->houseName) : nullptr; }
    bool HomeIsCage() const { return animal && animal->GetRequestKind(0, 0) == (int)ObjectKind::Cage; }
    // The first request decides where the animal goes: its cage if it asks for one, otherwise its
    // house.
    CBuilding* Home() const { return HomeIsCage() ? Cage() : House(); }
    CGameObject* OfKind(ObjectKind k) const { return g.objects ? g.objects->FindByKind((int)k) : nullptr; }
    // The building and its animal go on while the park waits.
    static void Unpause(CGameObject* b) {
        b->paused = 0;
        if (b->classCode == OBJ_CLASS_BUILDING && static_cast<CBuilding*>(b)->animal)
            static_cast<CBuilding*>(b)->animal->paused = 0;
    }
    // The first wash spot still chosen and not cleaned; remembered.
    bool WashSpot(sPoint* at) {
        if (!g.miniGame) return false;
        // Chosen spots are tried in order, so the hint moves to the next one as each is cleaned.
        // When none is left, hintMiniGameItem keeps its last value and the step fails.
        const CDynArray<MiniGameSpot>& spots = g.miniGame->spots;
        for (int32_t i = 0; i < spots.count; ++i) {
            const MiniGameSpot& s = spots[i];
            if (!s.chosen || s.cleaned) continue;
            g.hintMiniGameItem = i;
            *at = sPoint(s.x + s.w / 2, s.y + s.h / 2);
            return true;
        }
        return false;
    }
    UIWnd* HouseRunOk() const { return g.miniGame ? g.miniGame->FindChild("HOUSE_RUN_OK") : nullptr; }

    // Each returns false when its object is missing.
    bool PanelPage(int page, float sizeFactor);
    bool BubblePage(int page, int size);
    bool MiniGameEntry(ObjectKind buildingKind);
    bool ClickMiniGameBuilding(ObjectKind buildingKind);
    bool WaitPage(ObjectKind buildingKind, bool holdIt);
    bool HomePage(int cagePage);
    bool Shower(int step);
    bool HouseRun(int step);
};

bool TutorialStep::PanelPage(int page, float sizeFactor) {
    // A button is found only if the panel, the table and the name exist, so the lines below need
    // no further checks. The size grows with the button: factor 2.0 and width 60 give 120.
    CBtnMenu* button = Button();
    if (!button) return false;
    Page(page, sPoint(button->x, button->y), (int)(sizeFactor * (float)button->width));
    g.panel->SelectButton(ButtonName());
    return true;
}

bool TutorialStep::BubblePage(int page, int size) {
    CBuilding* cage = Cage();
    if (!cage || !animal) return false;
    Page(page, BubblePoint(cage, animal), size);
    return true;
}

bool TutorialStep::MiniGameEntry(ObjectKind buildingKind) {
    CGameObject* b = OfKind(buildingKind);
    if (!b) return false;
    // The page goes up first, then the player's click is passed on and the animal put in hand,
    // ready to be carried to the building.
    Page(1, Centre(b), kHintSize);
    PassClick();
    PickUp();
    return true;
}

bool TutorialStep::ClickMiniGameBuilding(ObjectKind buildingKind) {
    CGameObject* b = OfKind(buildingKind);
    if (!b) return false;
    ClickBuilding(b);
    return true;
}

// Page 0 over the building with the balloon hidden: the game plays on
// under the dimming until the building is done.
bool TutorialStep::WaitPage(ObjectKind buildingKind, bool holdIt) {
    CGameObject* b = OfKind(buildingKind);
    if (!b) return false;
    if (holdIt) {
        // The other objects stay paused; only this building and its animal run on, so the washing
        // or the run can finish behind the tip.
        Unpause(b);
        Page(0, Centre(b), kHintSize);
        g.tips->hideWindow = 1;
        g.tips->hold = 1;
    } else {
        // Stops the building and animal that the first half of the wait released, before the next
        // page is shown.
        if (g.objects) g.objects->PauseAll();
        g.tips->hold = 0;
    }
    return true;
}

bool TutorialStep::HomePage(int cagePage) {
    CBuilding* home = Home();
    if (!home) return false;
    // The house page directly follows the cage page in the tip: the shower passes 6 for pages 6
    // and 7, the house run 5 for pages 5 and 6.
    Page(HomeIsCage() ? cagePage : cagePage + 1, Centre(home), kHintSize);
    PassClick();
    PickUp();
    return true;
}

bool TutorialStep::Shower(int step) {
    switch (step) {
        case 1: return MiniGameEntry(ObjectKind::Shower);
        case 2: return ClickMiniGameBuilding(ObjectKind::Shower);
        case 3:
        case 4:
        case 5: {
            sPoint at(0, 0);
            if (!WashSpot(&at)) return false;
            // Steps 3, 4 and 5 show pages 2, 3 and 4, each over the first spot still to be washed.
            Page(step - 1, at, 120);
            return true;
        }
        case 7: return WaitPage(ObjectKind::Shower, true);
        case 8: {
            if (!WaitPage(ObjectKind::Shower, false)) return false;
            // The building is there, since WaitPage has just found it, so Centre gets no null.
            Page(5, Centre(OfKind(ObjectKind::Shower)), kHintSize);
            return true;
        }
        case 9: return HomePage(6);
        case 10:
            // The last click still reaches the objects, so the player can set the animal down;
            // then the tip closes and the park goes on.
            PassClick();
            g.CloseTip();
            return true;
        // Step 6 ends here with nothing to do. Returning true keeps the tutorial alive, where
        // false would close the tip.
        default: return true;
    }
}

bool TutorialStep::HouseRun(int step) {
    switch (step) {
        case 1: return MiniGameEntry(ObjectKind::HouseRun);
        case 2: return ClickMiniGameBuilding(ObjectKind::HouseRun);
        case 3: Page(2, sPoint(0, 0), 0, 1); return true;
        case 4: {
            UIWnd* ok = HouseRunOk();
            if (!ok) return false;
            // Aimed at the middle of the OK button, at half its width.
            Page(3, sPoint(ok->x + ok->xs / 2, ok->y + ok->ys / 2), ok->xs / 2);
            g.tips->pageShadowX = 205;
            g.tips->pageShadowY = 90;
            return true;
        }
        case 5: {
            UIWnd* ok = HouseRunOk();
            if (!ok) return false;
            // Presses OK for the player by sending the button's command. The button was found
            // through miniGame, so that pointer is not null.
            g.miniGame->OnCommand(ok);
            return true;
        }
        case 6: return WaitPage(ObjectKind::HouseRun, true);
        case 7: {
            if (!WaitPage(ObjectKind::HouseRun, false)) return false;
            Page(4, Centre(OfKind(ObjectKind::HouseRun)), kHintSize);
            return true;
        }
        case 8: return HomePage(5);
        case 9:
            PassClick();
            g.CloseTip();
            return true;
        default: return true;
    }
}

}  // namespace

void CGame::ContinueTutorial() {
    // Tips may be switched off in the middle of a tutorial; it then ends here and the objects run
    // again, or they would stay paused.
    if (!g_progress.TipsEnabled()) {
        if (tips) {
            tips->Hide();
            if (objects) objects->ResumeAll();
            tipShown = 0;
            hintKind = 0;
            hintStep = 0;
            hintObject = nullptr;
        }
        return;
    }
    if (!tips) return;
    // Step 0 is the page ShowHint opened, so the first call carries out step 1.
    ++hintStep;
    TutorialStep t(*this, AsAnimal(hintObject));
    // Kept in a local because CloseTip sets hintStep back to 0.
    const int step = hintStep;
    bool acted = true;
    switch (hintKind) {
        case HINT_STREET:
            if (step == 1) {
                acted = t.BubblePage(1, kHintSize);
                // The click and the pick-up follow only if the page found its cage; otherwise the
                // tip closes without touching the animal.
                if (acted) {
                    t.PassClick();
                    t.PickUp();
                }
            } else {
                CloseTip();
            }
            break;
        case HINT_SHOWER: acted = t.Shower(step); break;
        case HINT_STUFF:
        case HINT_BABY_DIAPERS:
        case HINT_WATER_FOOD: {
            const bool water = hintKind == HINT_WATER_FOOD;
            if (step == 1) {
                acted = t.PanelPage(1, water ? 1.7f : 2.0f);
            } else if (step == 2) {
                // The test of panel guards ClickPanel, which uses it unchecked.
                acted = t.BubblePage(2, water ? kHintSize : 300) && panel;
                if (acted) t.ClickPanel();
            } else if (step == 3) {
                CloseTip();
            }
            break;
        }
        case HINT_CAGEANIMAL:
            if (step == 1) {
                // This hint leads to the house, not the cage, and the click is passed on without
                // picking the animal up.
                CBuilding* house = t.House();
                acted = house != nullptr;
                if (acted) {
                    t.Page(1, Centre(house), kHintSize);
                    t.PassClick();
                }
            } else {
                CloseTip();
            }
            break;
        case HINT_CROW:
            if (crow) {
                // Made active first, then sent a full press and release, so the click counts for
                // the crow even if the mouse is elsewhere. The tip closes with or without a crow.
                crow->mouseState = OBJ_MOUSE_ACTIVE;
                crow->OnMouseDown(1, t.mouse, 1);
                crow->OnMouseUp(1, t.mouse, 1);
            }
            CloseTip();
            break;
        case HINT_HOUSE_RUN: acted = t.HouseRun(step); break;
        default: CloseTip(); break;  // the baby, the lion and its show
    }
    // One place handles a missing object for all hints. Steps that closed the tip themselves leave
    // acted true, so it is not closed twice.
    if (!acted) CloseTip();
}
