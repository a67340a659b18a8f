/*
 * Runs a pick-up from its placement to its end. Place resets the phase fields, Update steps the
 * clock and the phases in force, and Draw turns scale and alpha into sprites. The mouse handlers
 * turn a click into a CollectBonus notice to the owner. Found starts the burst and StartVanish the
 * fade-out, and both finish in Update with BonusGone. Load must come first, as it sets the owner
 * that receives these notices.
 */
#include "game/objects/level_bonus.h"

#include <cstdlib>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/helpers.h"
#include "game/level/game.h"

namespace {

constexpr sMaterial MAT_TINT{4, 4, 1, 30};
constexpr sMaterial MAT_GLOW{1, 4, 1, 31};

void Put(CSprite* s, sMaterial m, int x, int y, float scale, sColor c, int time) {
    if (s) DrawSpriteScaledMat(m, x, y, s, scale, c, time, 0, 0, 0, 0);
}

}  // namespace

void LevelBonus::Load(CGame* game, const char* iniFile, const char* section) {
    Release();
    owner = game;
    sprBonus = LoadSpriteKey(iniFile, section, "sprBonus");
    sprEffect = LoadSpriteKey(iniFile, section, "sprEffect");
    sprStroke = LoadSpriteKey(iniFile, section, "sprStroke");
    sprSelect = LoadSpriteKey(iniFile, section, "sprSelect");
    sprEnd = LoadSpriteKey(iniFile, section, "sprEnd");
    // Two numbers parted by blanks: for "12 -5" the first strtol stops behind 12 and the second
    // reads -5 from there. Without a first number end equals offset and both offsets are 0.
    const char* offset = iniGetString(iniFile, section, "offset", "");
    char* end = nullptr;
    offsetX = (int32_t)std::strtol(offset, &end, 10);
    offsetY = end && end != offset ? (int32_t)std::strtol(end, nullptr, 10) : 0;
    type = iniGetInt(iniFile, section, "type", 0);
    hitWidth = sprStroke ? sprStroke->width : 0;
    hitHeight = sprStroke ? sprStroke->height : 0;
    collect = 0;
}

void LevelBonus::Release() {
    ReleaseSpriteAndNull(sprBonus);
    ReleaseSpriteAndNull(sprEffect);
    ReleaseSpriteAndNull(sprStroke);
    ReleaseSpriteAndNull(sprSelect);
    ReleaseSpriteAndNull(sprEnd);
}

void LevelBonus::Post(int event, intptr_t value) {
    // Not a park object: the level knows ids 35 and 36 come from a bonus.
    if (owner) owner->Notify(event, reinterpret_cast<CGameObject*>(this), value);
}

// Leaves scale and alpha alone: appear 1 makes the next Update zero them, without advancing the
// clock.
void LevelBonus::Place(int px, int py, int graphNode, int lifetime) {
    x = px + offsetX;
    y = py + offsetY;
    node = graphNode;
    life = {0, lifetime};
    clock = 0;
    hover = 1;
    found = 0;
    vanish = 0;
    collect = 0;
    appear = 1;
}

void LevelBonus::OnMouseMove(uint32_t, intptr_t xy) {
    // The box is half as large again as the stroke sprite and centred on (x, y): a width of 40
    // gives 60, starting at x - 30. Without a stroke sprite it has no size.
    const int w = (int)(1.5f * (float)hitWidth), h = (int)(1.5f * (float)hitHeight);
    hover = PointInRect(x - w / 2, y - h / 2, w, h, uiLParamX(xy), uiLParamY(xy)) ? 2 : 1;
}

void LevelBonus::OnKeyDown(int button, intptr_t) { pressed = button == 1 ? 1 : 0; }

void LevelBonus::OnKeyUp(int button, intptr_t) {
    // All three phase fields must be 0, so a second click on a claimed bonus sends nothing.
    if (found == 0 && collect == 0 && vanish == 0 && pressed == 1 && button == 1 && hover == 2) {
        Post((int)GameEvent::CollectBonus, node);
        collect = 2;
    }
    pressed = 0;
}

void LevelBonus::Found() {
    alpha = 255;
    found = 1;
    collect = 0;
    sndPlayEx("gp_found", 0, -1.0f, SoundPan(x + hitWidth / 2), -1.0f);
}

void LevelBonus::StartVanish() {
    vanish = 1;
    scale = 1.0f;
    alpha = 255;
    collect = 0;
}

int LevelBonus::Update(int dt) {
    if (appear == 1) {
        appear = 2;
        scale = 0.0f;
        alpha = 0;
        return 0;
    }
    clock += dt;
    if (collect == 1 && clock % 500 == 0) {
        Post((int)GameEvent::CollectBonus, node);
        collect = 2;
    }
    // A claim or a pick-up holds off the expiry. With a lifetime of 5000, an unclaimed bonus
    // starts to vanish on the step that brings clock to 5000 or more.
    if (collect == 0 && found == 0 && vanish == 0 && clock >= life.start + life.duration) StartVanish();
    if (appear == 2) {
        // The phases advance per call, whatever dt is: at 0.03 a call, scale passes 1 on the 34th.
        scale += 0.03f;
        alpha = (int)(scale * 255.0f);
        if (scale > 1.0f) {
            scale = 1.0f;
            appear = 0;
        }
    }
    if (found == 1) {
        // From 255, alpha drops below 0 on the 26th call; phase 2 starts again at 255 and ends on
        // its 11th.
        alpha -= 10;
        scale += 0.02f;
        if (alpha < 0) {
            found = 2;
            alpha = 255;
        }
    } else if (found == 2) {
        alpha -= 25;
        scale += 0.08f;
        if (alpha < 0) {
            alpha = 0;
            found = 0;
            Post((int)GameEvent::BonusGone, 0);
        }
    }
    if (vanish == 1) {
        scale += 0.1f;
        alpha = (int)(255.0f - (scale - 1.0f) * 255.0f);
        if (alpha < 0) {
            alpha = 0;
            vanish = 2;
            Post((int)GameEvent::BonusGone, 0);
        }
    }
    return 0;
}

void LevelBonus::Draw() {
    // The last step of the appearance leaves alpha near 260, hence the cap.
    const int a = alpha < 255 ? alpha : 255;
    const sColor faded(255, 255, 255, a);
    if (found == 1) {
        if (hover == 2) Put(sprStroke, MAT_TINT, x, y, 1.0f, faded, clock);
        Put(sprBonus, MAT_TINT, x, y, 1.0f, faded, clock);
        Put(sprEffect, MAT_GLOW, x, y, 1.0f, sColor(a, a, a, a), clock);
        Put(sprEnd, MAT_GLOW, x, y, scale, sColor(255, 255, 255, 255), clock);
    } else if (found == 2) {
        Put(sprEnd, MAT_GLOW, x, y, scale, sColor(a, a, a, a), clock);
    } else {
        if (hover == 2) Put(sprStroke, MAT_TINT, x, y, scale, faded, clock);
        Put(sprBonus, MAT_TINT, x, y, scale, faded, clock);
        Put(sprEffect, MAT_GLOW, x, y, scale, faded, clock);
        if (collect != 0) Put(sprSelect, MAT_TINT, x + hitWidth / 4, y + hitHeight / 4, scale, faded, clock);
    }
}
