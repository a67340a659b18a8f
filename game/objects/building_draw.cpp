// CBuilding: drawing.  The controller runs the draw passes over the list
// (5, 0, 7, 6, 4, 1, 9, 8, 2); the building draws its picture in pass 0,
// its animal in pass 4 and the animal's bubble in pass 1.  The service
// pictures, the particles and the arrow are drawn in every pass.
#include <cmath>
#include <cstring>

#include "engine/gr/blit.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"

namespace {

constexpr sMaterial kTintMaterial{2, 4, 1, 30};
constexpr sColor kWhite(0xFFFFFFFFu);
constexpr sColor kWarmYellow(0xFFF7F92Du);

// Requests for which DrawAnimalLayer leaves out the ground picture. DrawSelf uses the same set,
// less Hammer, to show a cage's second active picture instead, so a change here affects both
// passes.
bool HidesGroundSprite(int k) {
    switch ((ObjectKind)k) {
        case ObjectKind::Hammer:
        case ObjectKind::Clean:
        case ObjectKind::Spade:
        case ObjectKind::Service:
        case ObjectKind::Net: return true;
        default: return false;
    }
}

// Hammer is taken out because its selection mark has a point of its own, posRequestHammer.
bool AtCleaningPoint(int k) { return k != (int)ObjectKind::Hammer && HidesGroundSprite(k); }

// A missing picture counts as zero wide, so size and position sums need no null checks of their
// own.
int SpriteW(const CSprite* s) { return s ? s->width : 0; }
int SpriteH(const CSprite* s) { return s ? s->height : 0; }

// Full colour, top left at (px, py), mirrored as asked.
void DrawAt(sMaterial m, int px, int py, CSprite* s, sColor c, int frame, int flipX = 0, int flipY = 0) {
    DrawSpriteScaledMat(m, px, py, s, 1.0f, c, frame, flipX, flipY, 1, 1);
}

// The lower share of a bar picture, so that it fills from the bottom.
void DrawBarFill(CSprite* bar, int px, int py, float share, sColor c) {
    if (!bar) return;
    // Rows are cut to a whole number. With a bar 40 high and a share of 0.25, rows is 10: the
    // region starts at row 30 of the picture and is drawn 30 below py. The share is not clamped
    // here, so it has to lie in 0..1.
    const int rows = (int)((float)bar->height * share);
    grDrawMatRegion(MAT_TINTED, px, py + bar->height - rows, bar->width, rows, bar, 0, bar->height - rows, c, 0);
}

}  // namespace

// Pass 4: the ground sprite, the animal and the building's mask over it.
void CBuilding::DrawAnimalLayer() {
    // Draw calls this only with an animal present; the pointer is not checked again.
    const int frameTime = clock + animPhase;
    const int request = animal->ActiveRequest();
    // A dragged animal has left its place, so no ground is shown under it.
    if ((sprActiveBig || sprActiveSmall) && active && !animal->dragged && !HidesGroundSprite(request)) {
        int gx = x_active + x, gy = y_active + y;
        CSprite* ground = animal->IsBaby() ? sprActiveSmall : sprActiveBig;
        // The small picture is centred in the box of the big one, whose corner x_active and
        // y_active give. With widths 100 and 60, gx moves right by 20.
        if (animal->IsBaby() && sprActiveBig && ground) {
            gx += (sprActiveBig->width - ground->width) / 2;
            gy += (sprActiveBig->height - ground->height) / 2;
        }
        DrawAt(kTintMaterial, gx, gy, ground, kWhite, frameTime);
    }
    if (!animal->dragged) {
        animal->Draw(1);
        const ObjectStatus& st = StatusAt(status);
        // The mask must follow the animal, since it covers the parts that stand behind the
        // building's front. A dragged animal is drawn without it and so stays in front.
        DrawAt(MAT_TINTED, x, y, st.mask, kWhite, frameTime, st.flip_x, st.flip_y);
        if (mouseState == OBJ_MOUSE_ACTIVE) DrawAt(MAT_TINTED, x, y, st.active, kWhite, frameTime, st.flip_x, st.flip_y);
    } else {
        animal->Draw(1);
    }
}

// Pass 0, highlighted: the picture grows and shrinks with the pulse.
void CBuilding::DrawSelfHighlighted(int frameTime, sColor tint, float k) {
    const ObjectStatus& st = StatusAt(status);
    if (IsCage()) {
        // A cage is highlighted by its second active picture alone, and only while its highlight
        // flag is set.
        if (!sprActiveSecond || !highlight) return;
        const CAnimal* dragged = DraggedAnimal();
        // The dragged animal's own cage is lit steadily: white and at full size, whatever the
        // pulse is doing.
        if (dragged && std::strcmp(dragged->cageName, name) == 0) {
            tint = kWhite;
            k = 1.0f;
        }
        // Scaling works about the centre, so the picture grows evenly on all sides instead of away
        // from its corner.
        const int cx = x_sprActiveSecond + sprActiveSecond->width / 2;
        const int cy = y_sprActiveSecond + sprActiveSecond->height / 2;
        DrawSpriteScaledMat(kTintMaterial, cx, cy, sprActiveSecond, k, tint, frameTime, 0, 0, 0, 0);
        // The object's size follows the scaled picture: a width of 100 at k 1.25 makes xs 125.
        xs = (int)((float)sprActiveSecond->width * k);
        ys = (int)((float)sprActiveSecond->height * k);
        return;
    }
    // The toggle sound marks the start of a highlight.
    if (mouseState == OBJ_MOUSE_ACTIVE || brokenHouse == 2) tint = kWhite;
    // White means a steady highlight, and toggleCount counts its frames. The sound plays only when
    // the count goes from 0 to 1. Past 1000 it wraps to 1, not 0, and the else keeps that frame
    // silent, so a long hover does not repeat the sound.
    if (tint == kWhite) {
        if (++toggleCount > 1000)
            toggleCount = 1;
        else if (toggleCount == 1)
            sndPlayEx("at_housetoggle", 0, -1.0f, SoundPan(x + xs / 2), -1.0f);
    } else {
        // A yellow, pulsing frame ends the steady highlight, so the next white one sounds again.
        toggleCount = 0;
    }
    // With TypeSelect the normal picture stays as the base and the active one is laid over it.
    if (st.TypeSelect) DrawAt(MAT_TINTED, x + st.offset_x, y + st.offset_y, st.normal, kWhite, frameTime);
    if (CSprite* a = st.active) {
        const int cx = x + st.offset_x_active + a->width / 2, cy = y + st.offset_y_active + a->height / 2;
        DrawSpriteScaledMat(kTintMaterial, cx, cy, a, k, tint, frameTime, 0, 0, 0, 0);
        xs = (int)((float)a->width * k);
        ys = (int)((float)a->height * k);
    }
}

// Pass 0: the building itself.
void CBuilding::DrawSelf(int frameTime) {
    const ObjectStatus& st = StatusAt(status);
    CSprite* s = GetStateSprite(-1);
    sColor tint = kWarmYellow;
    const CAnimal* dragged = DraggedAnimal();
    // An empty building of the kind the dragged animal asks for stops pulsing in size. pulseScale
    // is reset before k is taken from it below, so this frame already uses 1.
    if (active && dragged && !animal && dragged->ActiveRequest() == kind) {
        tint = kWhite;
        pulseScale = 1.0f;
    }
    const bool pulsing = pulseStage >= 2 && pulseStage <= 4;
    // A pulsing cage keeps its size.
    const float k = (IsCage() && pulsing) ? 1.0f : pulseScale;
    if (pulsing || mouseState == OBJ_MOUSE_ACTIVE || brokenHouse == 2) {
        DrawSelfHighlighted(frameTime, tint, k);
    } else {
        // Leaving the highlight resets the count, which lets the next one play its sound.
        toggleCount = 0;
        // A cage draws no picture here and keeps the xs and ys it had.
        if (!IsCage()) {
            DrawAt(MAT_TINTED, x + st.offset_x, y + st.offset_y, s, kWhite, frameTime, st.flip_x, st.flip_y);
            xs = SpriteW(s);
            ys = SpriteH(s);
        }
    }
    if ((mouseState == OBJ_MOUSE_ACTIVE || pulsing) && st.TypeSelect && st.normal) {
        DrawAt(MAT_TINTED, x + st.offset_x, y + st.offset_y, st.normal, kWhite, frameTime);
        // For a cage the upper picture is the one of its current mouse state, not always the
        // active one.
        CSprite* top = IsCage() ? s : st.active;
        if (top) {
            const int cx = x + st.offset_x_active + top->width / 2, cy = y + st.offset_y_active + top->height / 2;
            DrawSpriteScaledMat(kTintMaterial, cx, cy, top, k, tint, frameTime, 0, 0, 0, 0);
        }
    }
    // Only an empty building is marked here; with an animal inside, DrawRequestLayer draws the
    // mark in pass 1.
    if (!animal && selected && sprSelect) DrawSpriteScaled(x + x_sel, y + y_sel, sprSelect, 1.0f, frameTime, 0, 0, 0, 0);
    if (IsCage() && (avatarState == AVATAR_FADING_OUT || avatarState == AVATAR_FADING_IN)) {
        // The cage picture fades out as an animal enters and in as it leaves.
        const float f = avatarTimer.Fraction(clock);
        // The fraction f runs through the fade. At f 0.25 a cage fading in has alpha 63, one
        // fading out 191.
        const float a = avatarState == AVATAR_FADING_IN ? f : 1.0f - f;
        DrawAt(MAT_TINTED, x + st.offset_x, y + st.offset_y, s, sColor(255, 255, 255, (int)(255.0f * a)), frameTime);
    }
    if (mouseState == OBJ_MOUSE_ACTIVE)
        DrawAt(MAT_TINTED, x + st.offset_x_active, y + st.offset_y_active, st.active, kWhite, frameTime);
    // The still picture has coordinates of its own, not relative to x and y.
    if (st.sprStatic) DrawAt(MAT_TINTED, st.x_sprStatic, st.y_sprStatic, st.sprStatic, kWhite, frameTime);
    // Pass 4 shows no ground picture for these requests, so the cage's second active picture takes
    // its place.
    if (IsCage() && animal && active && sprActiveSecond && HidesGroundSprite(animal->ActiveRequest()) &&
        animal->ActiveRequest() != (int)ObjectKind::Hammer)
        DrawAt(MAT_TINTED, x_sprActiveSecond, y_sprActiveSecond, sprActiveSecond, kWhite, frameTime);
}

// Pass 1: the bubble and the selection mark at the request point.
void CBuilding::DrawRequestLayer(int frameTime) {
    if (!animal->dragged) animal->DrawRequestBubble(x_request, y_request);
    if (!selected || !sprSelect) return;
    // The mark starts at the bubble's point and moves to the cleaning or hammer point when the
    // request belongs there.
    const int request = animal->ActiveRequest();
    sPoint at(x_request, y_request);
    if (AtCleaningPoint(request)) at = posRequestCleanService;
    if (request == (int)ObjectKind::Hammer) at = posRequestHammer;
    DrawSpriteScaled(at.x + 15, at.y + 15, sprSelect, 1.0f, frameTime, 0, 0, 0, 0);
}

// The timed service: its pictures over the animal and the bar beside them.
void CBuilding::DrawService() {
    const sPoint c = AnimalSpriteCentre();
    // The first null ends the list, so pictures after a gap are not drawn.
    for (CSprite* s : sprAction) {
        if (!s) break;
        DrawSpriteScaledMat(MAT_TINTED, c.x, c.y, s, 1.0f, kWhite, clock, 0, 0, 0, 0);
    }
    const int actionW = SpriteW(sprAction[0]), emptyW = SpriteW(sprBarEmpty);
    // The bar goes right of the centre on the left half of the screen and left of it on the other.
    // With actionW 100 and emptyW 20, a centre at 300 gives bx 325 and one at 500 gives 475.
    const int bx = c.x < 400 ? c.x + actionW / 2 - emptyW - 5 : c.x + emptyW - actionW / 2 + 5;
    const int by = c.y - SpriteH(sprBarEmpty) / 2;
    // The empty bar comes first, as the fill covers its lower part at the same spot.
    DrawAt(MAT_TINTED, bx, by, sprBarEmpty, kWhite, 0);
    DrawBarFill(sprBarFull, bx, by, serviceProgress, kWhite);
}

void CBuilding::DrawArrow() {
    if (arrowState == ARROW_OFF || !sprArrow) return;
    // arrowAlpha may run above 255, so it is capped before it becomes a colour part.
    const int alpha = arrowAlpha > 255.0f ? 255 : (int)arrowAlpha;
    // Rounding to the nearest pixel keeps the movement even around zero: -0.6 becomes -1, where a
    // plain cast would give 0.
    DrawSpriteScaledMat(MAT_TINTED, arrowX, arrowY + (int)std::nearbyint(arrowOffset), sprArrow, 1.0f,
                        sColor(255, 255, 255, alpha), clock, 0, 0, 0, 0);
}

// Broken boards in pass 6, snow and dung in pass 7, the rest in pass 5.
void CBuilding::DrawTrash(int pass) {
    for (TrashCell& c : trashCells) {
        // Each cell belongs to exactly one of the three passes, so it is drawn once in a full
        // round.
        const int cellPass = c.cellKind == TRASH_HAMMER ? 6 : (c.cellKind == TRASH_SPADE ? 7 : 5);
        if (cellPass == pass) c.Draw();
    }
}

void CBuilding::Draw(int direct) {
    // An inactive building draws nothing, not even its arrow, but must still hand the call on or
    // the older objects would vanish.
    if (mouseState == OBJ_MOUSE_INACTIVE) {
        if (!direct && next) next->Draw(0);
        return;
    }
    // A phase of -1 asks for a restart of the animation; it must be settled before frameTime is
    // computed from it.
    if (animPhase == -1) SetStatus(status);
    const int frameTime = clock + animPhase;
    switch (drawPass) {
        case 0:
            DrawSelf(frameTime);
            // Advanced in pass 0 only, so a pending status is handled once per round of passes.
            AdvanceStatusAnim();
            break;
        case 1:
            if (animal) DrawRequestLayer(frameTime);
            break;
        case 4:
            if (animal) DrawAnimalLayer();
            break;
        case 5:
        case 6:
        case 7:
            DrawTrash(drawPass);
            break;
        default: break;
    }
    if (animal && serviceState == SERVICE_RUNNING && serviceProgress > 0.0f) DrawService();
    particles.Draw();
    // The older objects are drawn before the arrow, which therefore lies over them.
    if (!direct && next) next->Draw(0);
    DrawArrow();
}
