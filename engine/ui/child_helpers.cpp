// Helpers on named children.
#include "engine/ui/child_helpers.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/ui/widgets.h"

namespace {

// One part of the child drawn scaled about (ox, oy): its own centre moves
// with the scale.
void DrawPart(sMaterial material, sColor colour, CSprite* s, int px, int py, int w, int h, int ox, int oy,
              float scaleX, float scaleY, int frame) {
    if (!s || w == 0 || h == 0) return;
    const float cx = (float)px + (float)w / 2.0f, cy = (float)py + (float)h / 2.0f;
    const float ncx = (float)ox + (cx - (float)ox) * scaleX, ncy = (float)oy + (cy - (float)oy) * scaleY;
    const int sw = (int)((float)w * scaleX), sh = (int)((float)h * scaleY);
    if (sw == 0 || sh == 0) return;
    grDrawMatStretch(material, (int)std::lround(ncx - (float)sw / 2.0f), (int)std::lround(ncy - (float)sh / 2.0f), sw,
                     sh, s, 0, 0, s->width, s->height, colour, frame);
}

}  // namespace

void DrawChildScaled(UIWnd* parent, const char* childName, int x, int y, sMaterial material, sColor colour,
                     float scaleX, float scaleY) {
    if (!parent) return;
    UIWnd* c = parent->FindChild(childName);
    if (!c) return;
    const int st = c->state & 3;
    CSprite* mid = c->sprites[st];
    for (int s = 0; !mid && s < 4; ++s) mid = c->sprites[s];
    CSprite* lcap = c->sprites[UIWND_LEFT_CAP + st];
    CSprite* rcap = lcap ? c->sprites[UIWND_RIGHT_CAP + st] : nullptr;
    const int lw = lcap ? lcap->width : 0, rw = rcap ? rcap->width : 0;
    const int frame = (int)parent->clock;
    const int bw = c->xs;
    if (mid) DrawPart(material, colour, mid, c->x + lw, c->y, bw - lw - rw, mid->height, x, y, scaleX, scaleY, frame);
    if (lcap) DrawPart(material, colour, lcap, c->x, c->y, lcap->width, lcap->height, x, y, scaleX, scaleY, frame);
    if (rcap)
        DrawPart(material, colour, rcap, c->x + bw - rw, c->y, rcap->width, rcap->height, x, y, scaleX, scaleY, frame);
}

int EnableChild(UIWnd* parent, const char* childName, int state) {
    UIWnd* c = parent ? parent->FindChild(childName) : nullptr;
    if (!c) return 0;
    c->SetHidden(false);
    c->state = (uint8_t)state;
    return 1;
}

int DisableChild(UIWnd* parent, const char* childName, int state) {
    UIWnd* c = parent ? parent->FindChild(childName) : nullptr;
    if (!c) return 0;
    c->SetHidden(true);
    c->state = (uint8_t)state;
    return 1;
}

int IsChildEnabled(UIWnd* parent, const char* childName) {
    UIWnd* c = parent ? parent->FindChild(childName) : nullptr;
    return c && !c->IsHidden() ? 1 : 0;
}

void SetLoadingProgress(UIWnd* wnd, float f) {
    UIWnd* bar = wnd ? wnd->FindChild("progress") : nullptr;
    if (!bar) return;
    bar->SetValue(f < 1.0f ? f : 1.0f);
    if (bar->GetValue() >= 1.0f) {
        if (UIWnd* press = wnd->FindChild("press_any_key")) press->SetHidden(false);
        if (UIWnd* loading = wnd->FindChild("loading")) loading->SetHidden(true);
    }
}
