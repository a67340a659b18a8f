/*
 * Moves popups along quadratic curves, using one fixed pool and one shared set of sprites. Spawn
 * takes the first inactive record, UpdateAll advances it until its trail has arrived, and the
 * record is then free again. LoadSprites must have run for anything to be seen, as missing sprites
 * are skipped in Draw.
 */
#include "game/hud/flying_popup.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"

namespace {

const char* const POPUP_FILE = "data/fx/populs.ini";

// Indexes both SPRITE_KEYS and s_sprites, so the keys must stay in this order.
enum { SPR_PLUS, SPR_GREEN, SPR_MINUS, SPR_RED, SPR_MONEY, SPR_COUNT };
const char* const SPRITE_KEYS[SPR_COUNT] = {"PlusPop", "GreenPop", "MinusPop", "RedPop", "MoneyPop"};
CSprite* s_sprites[SPR_COUNT] = {};

// An unknown type gives null here and in HeadSprite, so such a popup flies unseen.
CSprite* TrailSprite(int type) {
    switch (type) {
    case POPUP_PLUS: return s_sprites[SPR_PLUS];
    case POPUP_MINUS: return s_sprites[SPR_MINUS];
    case POPUP_MONEY: return s_sprites[SPR_MONEY];
    default: return nullptr;
    }
}

CSprite* HeadSprite(int type) {
    switch (type) {
    case POPUP_PLUS: return s_sprites[SPR_GREEN];
    case POPUP_MINUS: return s_sprites[SPR_RED];
    case POPUP_MONEY: return s_sprites[SPR_MONEY];
    default: return nullptr;
    }
}

int Nearest(float v) { return (int)std::nearbyintf(v); }

}  // namespace

namespace {
struct sPopupPool {
    FlyingPopup records[POPUP_POOL_SIZE];
};
constexpr sPopupPool MakePool() {
    sPopupPool pool{};
    for (FlyingPopup& p : pool.records) p.trailLength = POPUP_TRAIL;
    return pool;
}
// Built at compile time, so the pool is ready even for constructors of static objects that run
// early.
constinit sPopupPool s_pool = MakePool();
}  // namespace

FlyingPopup (&g_popups)[POPUP_POOL_SIZE] = s_pool.records;

void FlyingPopup::LoadSprites() {
    for (int i = 0; i < SPR_COUNT; ++i)
        if (!s_sprites[i]) s_sprites[i] = LoadSprite(iniGetString(POPUP_FILE, "main", SPRITE_KEYS[i], ""));
}

void FlyingPopup::ReleaseSprites() {
    for (CSprite*& s : s_sprites) {
        if (s) grReleaseSprite(s);
        s = nullptr;
    }
}

void FlyingPopup::ClearAll() {
    for (FlyingPopup& p : g_popups) p.active = 0;
}

void FlyingPopup::Spawn(int x0, int y0, int x1, int y1, int type) {
    const float d = 0.4f * (float)(x1 - x0);
    const float reach = d > 300.0f ? d : 300.0f;
    // Picks the side the path bends to. From x 500 to 700 the control point is at 200, left of the
    // start; from 100 to 700 it is at 370, because a start below 300 has too little room on its
    // left.
    const float cx = x0 >= 300 ? (float)x0 - reach : 70.0f + reach;
    const float cy = y0 - 85 > 0 ? (float)(y0 - 85) : 0.0f;
    for (FlyingPopup& p : g_popups) {
        if (p.active) continue;
        p.active = 1;
        p.startX = (float)x0;
        p.startY = (float)y0;
        p.controlX = cx;
        p.controlY = cy;
        p.endX = (float)x1;
        p.endY = (float)y1;
        // The position and trail still hold the last flight's values, so Update must run before
        // the next Draw.
        p.t = 0.0f;
        p.type = type;
        return;
    }
}

void FlyingPopup::Update(int dt) {
    // Runs on for inactive records too; Spawn does not reset it.
    clock += dt;
    if (!active) return;
    const sPointF s0{startX, startY}, c{controlX, controlY}, e{endX, endY};
    sPointF b;
    // Uses t before it is advanced, so the first Update puts the head on the start point.
    QuadBezier(&b, s0, c, e, t);
    x = Nearest(b.x);
    y = Nearest(b.y);
    for (int i = 0; i < POPUP_TRAIL; ++i) {
        QuadBezier(&b, s0, c, e, t - 0.1f * (float)(i + 1));
        trail[i].x = Nearest(b.x);
        trail[i].y = Nearest(b.y);
    }
    t = t + (float)dt / 1000.0f;
    // The head arrives at t = 1, but the last copy lags 0.5 behind, so the record stays busy until
    // 1.5.
    if (t - 0.5f >= 1.0f) active = 0;
}

void FlyingPopup::Draw() const {
    if (!active) return;
    if (CSprite* tr = TrailSprite(type)) {
        for (int i = 1; i <= POPUP_TRAIL; ++i) {
            // Copies that have not set off or have already arrived are skipped; the alpha falls
            // from 215 for the nearest to 55 for the last.
            const float s = t - 0.1f * (float)i;
            if (s < 0.0f || s > 1.0f) continue;
            const int w = tr->width, h = tr->height;
            grDrawMatStretch(sMaterial(4, 2, 1, 30), trail[i - 1].x - w / 2, trail[i - 1].y - h / 2, w, h, tr, 0, 0,
                             w, h, sColor(0, 0, 0, 215 - 40 * (i - 1)), clock);
        }
    }
    if (t <= 1.0f)
        if (CSprite* head = HeadSprite(type)) grDraw(x - head->width / 2, y - head->height / 2, head, clock);
}

void FlyingPopup::UpdateAll(int dt) {
    for (FlyingPopup& p : g_popups) p.Update(dt);
}

void FlyingPopup::DrawAll() {
    for (const FlyingPopup& p : g_popups) p.Draw();
}
