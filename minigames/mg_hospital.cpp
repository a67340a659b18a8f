// The hospital: a thermometer bar bounces up and down on its own and the
// player stops it with OK.  Stopped in the middle band is good, low is
// medium, high is bad; the face and its glow show the verdict and the game
// ends by itself a moment later.
#include <cstdint>

#include "engine/gr/blit.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "minigames/mini_game_games.h"
#include "minigames/mini_game_window.h"

enum { BAR_TOP = 100, START_DELAY_MS = 300, VERDICT_BLINK_MS = 150 };

namespace {

const float kLowTop = 0.42f, kMiddleTop = 0.68f;

// The three zone lights for bar fraction b.  The middle one rises to 255
// over the first half of its band and wraps as a byte over the second.
void ZoneAlphas(float b, int32_t out[3]) {
    out[0] = out[1] = out[2] = 0;
    if (b <= kLowTop) {
        out[0] = (int)(255.0f - 255.0f * b / kLowTop);
    } else if (b <= kMiddleTop) {
        const float t = (b - kLowTop) / 0.26f;
        int middle = t <= 0.5f ? (int)(510.0f * t) : 255 - (int)(510.0f * t);
        middle &= 0xFF;
        if (middle == 0 && t > 0.1f) middle = 255;
        out[1] = middle;
    } else {
        out[2] = (int)((b - kMiddleTop) / 0.32f * 255.0f);
    }
}

}  // namespace

int CMiniGameWindow::ThermometerVerdict() const {
    if (barFraction <= kLowTop) return MG_MEDIUM;
    return barFraction <= kMiddleTop ? MG_GOOD : MG_BAD;
}

void CMiniGameWindow::SetupHospital(int) {
    const char* ini = pathHospital;
    const char* const* widgets = mgGameWidgets(MG_HOSPITAL);  // OK first, then the three faces
    for (const char* const* w = widgets; *w; ++w) MakeWidget(ini, *w, w == widgets ? 1 : 0);
    CommonSetup(ini, widgets[0], 0, 0);
    for (const char* const* w = widgets; *w; ++w) DisableChild(this, *w, w == widgets ? 1 : 0);
    barFraction = 0.0f;
    barValue = 0;
    barDirection = 0;
    ReadScore(ini);
    if (UIWnd* ok = FindChild(widgets[0])) ok->colour.a = 255;
    startDelay = {Clock(), START_DELAY_MS};
    introBlink = 0;
    blink.duration = -1;
    blinkColor = mgGradeColor(MG_MEDIUM, 0);
}

void CMiniGameWindow::CommandHospital() {
    result = ThermometerVerdict();
    avatar.mood = result;
    blinkColor = mgGradeColor(result, 0);
    blink = {Clock(), VERDICT_BLINK_MS};
    introBlink = 1;
}

void CMiniGameWindow::UpdateHospital() {
    float f = 0.0f;
    const int b = BlinkStep(&f);
    if (b == 2) {
        endCountdown = 255;
    } else if (b == 0 && introBlink) {
        // The verdict fades in; the bar stands still meanwhile.
        blinkColor.a = (uint8_t)(int)(255.0f * f);
        return;
    }
    ZoneAlphas(barFraction, zoneAlpha);
    if (startDelay.Fraction(Clock()) < 1.0f || endCountdown != -1) return;
    // Wide enough for any speed the data gives.
    int64_t v = barValue;
    if (barDirection == 0) v -= flySpeed;
    else if (barDirection == 1) v += flySpeed;
    else return;
    if (v < 0 || v > BAR_TOP) {
        barDirection = barDirection == 0 ? 1 : 0;
        sndPlayHandle(barDirection == 1 ? sndBarUp : sndBarDown, -1);
        v = v < 0 ? 0 : BAR_TOP;
    }
    barValue = (int32_t)v;
    barFraction = (float)barValue / (float)BAR_TOP;
}

void CMiniGameWindow::DrawHospital() {
    const DrawFrame d = BeginDraw(sprBackHospital, nullptr);
    const char* const* widgets = mgGameWidgets(MG_HOSPITAL);
    UIWnd* ok = FindChild(widgets[0]);
    if (ok && endCountdown > 0) ok->colour.a = (uint8_t)(endCountdown & 0xFF);
    const sMaterial m(4, 2, 1, 30);
    if (opening) {
        // Hidden while the window grows: drawn here, zoomed with the rest.
        for (const char* const* w = widgets; *w; ++w) DrawChildScaled(this, *w, d.cx, d.cy, m, d.colour, zoomX, zoomY);
    } else if (!closing && !IsChildEnabled(this, widgets[0])) {
        for (const char* const* w = widgets; *w; ++w) EnableChild(this, *w, w == widgets ? 1 : 0);
    }

    for (int i = 0; i < 3; ++i) {
        const MiniGameThermometer& t = thermometers[i];
        if (!t.sprite) continue;
        sColor c = d.colour;
        c.a = (uint8_t)(zoneAlpha[i] & 0xFF);
        DrawSpriteScaledXY(m, d.cx + (int)((float)(t.x - d.cx) * zoomX), d.cy + (int)((float)(t.y - d.cy) * zoomY),
                           t.sprite, zoomX, zoomY, c, Clock(), 0, 0, 0, 0);
    }
    DrawItem(d, sprBarEmpty, xBar, yBar, m, d.colour, Clock());

    // The fill shows its bottom rows, as many as the bar is high.
    if (sprBarFull) {
        const int w = sprBarFull->width, h = sprBarFull->height;
        const int fill = (int)(barFraction * (float)h);
        const int sw = (int)((float)w * zoomX), sh = (int)((float)fill * zoomY);
        if (fill > 0 && fill <= h && sw > 0 && sh > 0) {
            const int top = yBar + h - fill;
            const int fx = d.cx + (int)((float)(xBar - d.cx) * zoomX) + (int)((float)(w / 2) * zoomX);
            const int fy = d.cy + (int)((float)(top - d.cy) * zoomY) + (int)((float)(fill / 2) * zoomY);
            grDrawMatStretch(m, fx - sw / 2, fy - sh / 2, sw, sh, sprBarFull, 0, h - fill, w, fill, d.colour, Clock());
        }
    }
    // No glow before the verdict.
    DrawAvatar(d, introBlink != 0);
}
