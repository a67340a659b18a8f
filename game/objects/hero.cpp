/*
 * Runs the keeper, who holds one named item and plays a job out as a picture at one or more work
 * points. SetActionName puts an item in hand and tells the object list and the controller.
 * StartAction copies the points and arms a state machine that Update steps through StepWork:
 * start, appearing, working, returning, idle. The figure fades out as the work picture fades in,
 * then fades back and walks to its node. Draw only reads the state, progress and point index
 * StepWork leaves. Item lookups need requestTable, which may be null and is checked first.
 */
#include "game/objects/hero.h"

#include <cstring>

#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/gr/blit.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/material.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/util/str.h"
#include "game/hud/btn_menu.h"
#include "game/hud/building_menu.h"
#include "game/level/request_table.h"
#include "game/objects/building.h"

namespace {

// The greyed park's colour, as the object base draws it.
constexpr uint32_t kGreyColour = 0x0FA0A0A0u;
constexpr sMaterial kGreyMaterial{2, 4, 1, 30};

// Null means the item has no tool sound. Any number may be passed, since a type outside the cases
// falls to the default.
const char* toolSound(int itemType) {
    switch ((ObjectKind)itemType) {
        case ObjectKind::Spade: return "t_shovel";
        case ObjectKind::Service: return "t_cleaning";
        case ObjectKind::Clean: return "t_pour";
        case ObjectKind::Net: return "t_water_clean";
        case ObjectKind::Diapers: return "t_diaper";
        case ObjectKind::Hammer: return "t_repair";
        default: return nullptr;
    }
}

// The fade ramps in Draw run past both ends: 255 - 637.5 * p is already -382 at p = 1.
int clampAlpha(int a) { return a < 0 ? 0 : (a > 255 ? 255 : a); }

}  // namespace

CHero::CHero(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int initialStatus,
             int nodeIndex, const CDynArray<sPoint>* nodeTable)
    : CGameObject(ini, listNeighbour, owner, objectName, initialStatus, nodeIndex, nodeTable) {
    // Set after the base constructor has run, so these values replace whatever it stored.
    kind = (int)ObjectKind::Keeper;
    classCode = OBJ_CLASS_KEEPER;
    startStatus = initialStatus;
    speed = iniGetInt(ini, "main", "speed", 0);
    if (speed <= 0) logPrintf("WARNING: keeper file %s has no walking speed (speed=%d).\n", ini ? ini : "", speed);
    AssignedTypeBuild = iniGetInt(ini, "main", "AssignedTypeBuild", 0);
    x_request = iniGetInt(ini, "main", "x_request", 0);
    y_request = iniGetInt(ini, "main", "y_request", 0);
    // Also the length in ms of the icon's pop, see StepPop.
    time_DrawWarningRequest = iniGetInt(ini, "main", "time_DrawWarningRequest", 0);
    sprTimeBar = LoadSprite(iniGetString(ini, "main", "sprTimeBar", ""));
    scale_sprTimeBar = iniGetFloat(ini, "main", "scale_sprTimeBar", 0.0f);
    // One duration serves both fades, appearing and returning.
    timeAppearance = iniGetInt(ini, "main", "timeAppearance", 0);
    sprBarFull = LoadSprite(iniGetString(ini, "main", "sprBarFull", ""));
    sprBarEmpty = LoadSprite(iniGetString(ini, "main", "sprBarEmpty", ""));
    x_bar_action = iniGetInt(ini, "main", "x_bar_action", 0);
    y_bar_action = iniGetInt(ini, "main", "y_bar_action", 0);
    objLoadSpriteList(ini, "sprAction", "sprAction", sprAction, HERO_ACTION_SPRITES);
    objLoadSpriteList(ini, "sprAction", "sprAdditional", sprAdditional, HERO_ACTION_SPRITES);
    popState = 0;
    iconScale = 1.0f;
    workState = HERO_IDLE;
}

CHero::~CHero() { workPoints.Free(); }

// ---------------------------------------------------------------- the item

void CHero::SetActionName(const char* newName, int reportOld) {
    // The old name must be copied before strCopyN overwrites the field below.
    if (reportOld) {
        // The controller frees the copy once the panel has seen it.
        const size_t n = std::strlen(itemName) + 1;
        if (char* copy = static_cast<char*>(memAlloc(n))) {
            std::memcpy(copy, itemName, n);
            NotifyGame(GameEvent::FreeItemName, reinterpret_cast<intptr_t>(copy));
        }
    }
    // Item names come from data: cut to the field.
    strCopyN(itemName, newName ? newName : "", sizeof(itemName));
    // An empty name means empty hands; a null newName ends up here too.
    if (!itemName[0] || !requestTable) {
        itemSprite = nullptr;
        itemNumberUse = 0;
    } else {
        itemSprite = requestTable->GetSpriteByName(itemName, 0);
        itemNumberUse = requestTable->GetNumberUseByName(itemName);
    }
    // Both calls pass the keeper's own buffer, already holding the new name, so a receiver that
    // needs the text later must copy it.
    Broadcast((int)ObjectMessage::HeroItemChanged, reinterpret_cast<intptr_t>(itemName));
    NotifyGame(GameEvent::HeroItemSet, reinterpret_cast<intptr_t>(itemName));
    iconScale = 1.0f;
}

// Returns the first menu button of the oldest building of the assigned kind, the head of a chain
// linked by next. Null when there is no such building or it has no menu; later buildings of that
// kind are not tried.
CBtnMenu* CHero::AssignedItems() {
    for (CGameObject* o = Oldest(); o; o = o->prev) {
        // The class check protects the cast below: kind alone does not prove that the object is a
        // CBuilding.
        if (o->kind != AssignedTypeBuild || o->classCode != OBJ_CLASS_BUILDING) continue;
        const CBuilding* b = static_cast<CBuilding*>(o);
        return b->menu ? b->menu->firstButton : nullptr;
    }
    return nullptr;
}

void CHero::BlockAssignedItems() {
    if (!requestTable) return;
    for (CBtnMenu* b = AssignedItems(); b; b = b->next) requestTable->BlockByName(b->name);
}

// Walks the menu as it is now, so a button taken out since BlockAssignedItems ran is not reached.
void CHero::UnblockAssignedItems() {
    if (!requestTable) return;
    for (CBtnMenu* b = AssignedItems(); b; b = b->next) requestTable->UnblockByName(b->name);
}

bool CHero::AssignedItemNeeded() {
    if (!requestTable) return false;
    for (CBtnMenu* b = AssignedItems(); b; b = b->next)
        if (requestTable->GetNeededByName(b->name) != 0) return true;
    return false;
}

// ---------------------------------------------------------------- work

void CHero::PlayToolSound() {
    if (!requestTable) return;
    const char* sound = toolSound(requestTable->GetTypeByName(itemName));
    if (!sound) return;
    // Starting at -1 lets even a sprite of zero area be chosen. The width of the largest action
    // sprite shifts the point the sound is panned to.
    int width = 0, area = -1;
    for (CSprite* s : sprAction) {
        if (!s) continue;
        const int a = (int)s->width * s->height;
        if (a > area) {
            area = a;
            width = s->width;
        }
    }
    sndPlayEx(sound, 0, -1.0f, SoundPan(rememberedPos.x + width), -1.0f);
}

// Ignored while a job is running. The points are copied, so the caller keeps its own array.
// duration covers the whole job; StepWork splits it among the points on its next call.
void CHero::StartAction(int duration, const CDynArray<sPoint>& points, const char* newItemName) {
    if (workState != HERO_IDLE) return;
    workPoints.Free();
    for (const sPoint& p : points) workPoints.PushBack(p);
    workPoint = 0;
    PlayToolSound();
    if (newItemName) strCopyN(itemName, newItemName, sizeof(itemName));
    workTime = duration;
    workState = HERO_START;
}

void CHero::FinishAction() {
    // Idle comes before the notice, so a handler may call StartAction at once. StepWork returns
    // straight after FinishAction and does not overwrite the new state.
    workState = HERO_IDLE;
    NotifyGame(GameEvent::HeroActionDone, requestTable ? requestTable->GetTypeByName(itemName) : 0);
}

void CHero::StepWork() {
    // Each state that breaks out of the switch does so with its timer still running, so the
    // progress stored at the end stays below 1.
    const bool timerOver = workTimer.Fraction(clock) >= 1.0f;
    switch (workState) {
        case HERO_START: {
            // A job without time or points still reports itself done; this also guards the
            // division below.
            if (workTime == 0 || workPoints.count == 0) {
                FinishAction();
                return;
            }
            // Whole-number share per point: 9000 ms over 3 points gives 3000 ms each.
            workTime /= workPoints.count;
            // Holds the full sprite size despite its name; the halving in the MoveTo call centres
            // the figure on the point.
            const sPoint half = GetSpriteSize();
            const sPoint& p = workPoints[workPoint];
            MoveTo(p.x - half.x / 2, p.y - half.y / 2, speed);
            workTimer = TimedFraction{clock, timeAppearance};
            workProgress = 0.0f;
            itemAnim = requestTable ? requestTable->GetSpriteAnimByName(itemName) : nullptr;
            sPoint cycle;
            AnimCycleStart(&cycle, itemAnim, clock);
            itemAnimPhase = cycle.x;
            itemAnimStart = cycle.y;
            workState = HERO_APPEARING;
            return;
        }
        case HERO_APPEARING:
            if (!timerOver) break;
            workProgress = 0.0f;
            workTimer = TimedFraction{clock, workTime};
            // Where the figure has got to when its fade-out ends; it is put back here before it
            // walks home.
            rememberedPos = sPoint(x, y);
            workState = HERO_WORKING;
            return;
        case HERO_WORKING:
            if (!timerOver) break;
            workProgress = 0.0f;
            if (workPoint + 1 < workPoints.count) {
                // The figure stays; only the work picture moves on.
                ++workPoint;
                workTimer = TimedFraction{clock, workTime};
                return;
            }
            x = rememberedPos.x;
            y = rememberedPos.y;
            // The node may be -1 for a keeper placed outside the table; no walk home is started
            // then.
            if (nodeTable && node >= 0 && node < nodeTable->count)
                MoveTo((*nodeTable)[node].x, (*nodeTable)[node].y, speed);
            workTimer = TimedFraction{clock, timeAppearance};
            workState = HERO_RETURNING;
            return;
        case HERO_RETURNING:
            if (!timerOver) break;
            // The job ends only when the fade is over and the walk has finished, whichever takes
            // longer.
            if (stepsLeft != -1) return;  // still walking back
            workProgress = 0.0f;
            FinishAction();
            return;
        default: return;
    }
    workProgress = workTimer.Fraction(clock);
}

void CHero::StepPop() {
    if (popState == 1) {
        iconScale = 0.95f;
        // With a duration of 1000 ms the timer starts 584 ms back, so the next fraction is about
        // 0.584 and 1.625 * 0.584 gives 0.95 without a jump.
        popState = 2;
        // Started back in time, so that the growth begins at 0.95.
        popTimer = TimedFraction{clock - (int32_t)(0.95f / 1.625f * (float)time_DrawWarningRequest),
                                 time_DrawWarningRequest};
    } else if (popState == 2) {
        const float f = popTimer.Fraction(clock);
        popFraction = f;
        if (f >= 1.0f) {
            popState = 0;  // the scale keeps its last value
        } else if (iconScale < 1.5f && f < 0.8f) {
            iconScale = 1.625f * f;
        } else if (iconScale > 1.0f) {
            iconScale = 1.5f - (f - 0.8f) * 1.5f;
        }
    }
}

void CHero::Update(int dt) {
    // Older objects are updated first, and before the pause check, so a paused keeper does not
    // hold them up.
    if (next) next->Update(dt);
    if (paused) return;
    StepMovement(dt);

    if (!IsBusy() && workState == HERO_IDLE)
        ++idleSteps;
    else
        idleSteps = 0;
    // 2.5 s idle with an item nobody asks for any more: put it down.
    if (idleSteps > 100 && itemName[0] && workState == HERO_IDLE && requestTable &&
        requestTable->GetNeededByName(itemName) == 0)
        SetActionName("", 0);

    StepPop();
    StepWork();
}

int CHero::OnMessage(CGameObject*, int message, intptr_t) {
    // Only arms the pop; the next StepPop starts it, and a repeated click restarts it.
    if (message == (int)ObjectMessage::ItemReclicked) popState = 1;
    return 0;
}

void CHero::OnMoveFinished(int interrupted) {
    // The walk is cleared before the notice, so IsBusy is already false when the controller hears
    // of the arrival. StepWork also waits for this -1 when returning.
    stepsLeft = -1;
    busy = 0;
    status = HERO_STATUS_STANDING;
    // Walks that belong to a job end silently; only an uninterrupted walk outside a job counts as
    // an arrival.
    if (interrupted == 0 && workState == HERO_IDLE) {
        NotifyGame(GameEvent::HeroArrived, 0);
        idleSteps = 0;
    }
}

// ---------------------------------------------------------------- drawing

void CHero::DrawWork(int alpha) {
    if (workPoint < 0 || workPoint >= workPoints.count) return;
    const sPoint p = workPoints[workPoint];
    const sColor colour(255, 255, 255, alpha);
    for (CSprite* s : sprAction) {
        if (!s) break;
        DrawSpriteScaledMat(MAT_TINTED, p.x, p.y, s, 1.0f, colour, clock, 0, 0, 0, 0);
    }
    const int bx = p.x + x_bar_action, by = p.y + y_bar_action;
    grDrawMat(MAT_TINTED, bx, by, sprBarEmpty, colour, 0);
    if (sprBarFull && workState == HERO_WORKING) {
        // The bar fills from the bottom.
        const int rows = (int)((float)sprBarFull->height * workProgress);
        grDrawMatRegion(MAT_TINTED, bx, by + sprBarFull->height - rows, sprBarFull->width, rows, sprBarFull, 0,
                        sprBarFull->height - rows, colour, 0);
    }
    DrawSpriteScaledMat(MAT_TINTED, p.x, p.y, itemAnim, 1.0f, colour, clock + itemAnimPhase, 0, 0, 0, 0);
}

void CHero::DrawItem(int backAlpha, int itemAlpha) {
    if (!itemName[0] || !itemSprite) return;
    const int ix = x + x_request, iy = y + y_request;
    // Passed where other sprites get the clock, which holds the time bar on its last frame.
    const int lastFrame = grGetFrameCount(sprTimeBar) - 1;
    // The grey look ignores both alphas, so it is kept to the idle state, where no fade is
    // running.
    if (greyed && workState == HERO_IDLE) {
        const sColor grey(kGreyColour);
        DrawSpriteScaledMat(kGreyMaterial, ix, iy, sprTimeBar, iconScale, grey, lastFrame, 0, 0, 0, 0);
        DrawSpriteScaledMat(kGreyMaterial, ix, iy, itemSprite, iconScale, grey, clock, 0, 0, 0, 0);
        return;
    }
    DrawSpriteScaledMat(MAT_TINTED, ix, iy, sprTimeBar, iconScale, sColor(255, 255, 255, backAlpha), lastFrame, 0,
                        0, 0, 0);
    DrawSpriteScaledMat(MAT_TINTED, ix, iy, itemSprite, iconScale, sColor(255, 255, 255, itemAlpha), clock, 0, 0, 0,
                        0);
}

void CHero::Draw(int arg) {
    // Zero only passes the call down the list and draws nothing here; any other value draws this
    // keeper alone.
    if (arg == 0) {
        if (next) next->Draw(0);
        return;
    }
    const float p = workProgress;
    int figure = 255, back = 200, work = 255;
    if (workState == HERO_APPEARING) {
        // The figure and the item's backing are gone at p = 0.4, while the work picture needs the
        // whole fade to reach full strength.
        figure = clampAlpha((int)(255.0f - 637.5f * p));
        back = clampAlpha((int)(200.0f - 500.0f * p));
        work = (int)(255.0f * p);
    } else if (workState == HERO_WORKING) {
        figure = back = 0;
    } else if (workState == HERO_RETURNING) {
        figure = clampAlpha((int)(637.5f * p));
        back = clampAlpha((int)(500.0f * p));
        work = (int)(255.0f - 255.0f * p);
    }
    if (drawPass == 0 || drawPass == 4) {
        // A greyed figure is left out altogether during these states, whatever alpha the fade
        // gives.
        const bool hidden = greyed && (workState == HERO_START || workState == HERO_APPEARING ||
                                       workState == HERO_WORKING);
        // The figure goes first, so the work picture lies over it while both are visible.
        if (!hidden) DrawSprite(clock, figure);
        if (workState == HERO_APPEARING || workState == HERO_WORKING || workState == HERO_RETURNING) DrawWork(work);
    } else if (drawPass == 1) {
        DrawItem(back, figure);
    }
}
