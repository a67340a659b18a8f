// The nails: the animal's paw with its nails; each click cuts one, whose
// tip flies off spinning.  Two cuts are medium, three good; with no nail
// left and the good result the game ends by itself.
#include <cstdio>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "minigames/mini_game_sprite.h"
#include "minigames/mini_game_window.h"

// NAIL_REACH is half the side of the square around the pointer. Nails with x below NAIL_SIDE_X use
// clipping 0, the others clipping 1.
enum { NAIL_REACH = 15, NAIL_SIDE_X = 400 };

namespace {

// "%d %d %s": x, y and a picture name cut to the buffer.
bool ReadPlaced(const char* v, int* px, int* py, char (&name)[MG_NAME_SIZE]) {
    // A failed read leaves the name empty, but px and py may already be overwritten, so callers
    // use them only on true. The width 255 in the pattern needs MG_NAME_SIZE to be at least 256,
    // and a name ends at the first space.
    name[0] = 0;
    return v && *v && std::sscanf(v, "%d %d %255s", px, py, name) == 3;
}

}  // namespace

void CMiniGameWindow::SetupCutNail(int) {
    char ini[MG_PATH_SIZE];
    GamePath(ini, "/MiniGame/cut_nail.ini");
    cutCount = 0;
    MakeWidget(ini, "CUT_NAIL_OK", 0);
    CommonSetup(ini, "CUT_NAIL_OK", SETUP_CURSOR_POS | SETUP_CURSOR_KIND | SETUP_FONT | SETUP_TITLE | SETUP_BACK, 6);
    clippings[0].Reset(-1);
    clippings[1].Reset(1);
    // Sprites of an earlier round are released before new ones are loaded over their pointers.
    mgReleaseSprite(&sprPaw);
    mgReleaseSprite(&sprTail);
    int px = 0, py = 0;
    char name[MG_NAME_SIZE];
    if (ReadPlaced(iniGetString(ini, avatarSection, "paw", ""), &px, &py, name)) {
        avatar.x = px;
        avatar.y = py;
        sprPaw = mgLoadSprite(name);
    }
    sprTail = mgLoadSprite(iniGetString(ini, avatarSection, "sprTail", ""));
    ClearSpots();
    // Keys run nail00, nail01 and so on; the first missing or malformed one ends the list, so a
    // gap hides all later nails.
    for (int i = 0;; ++i) {
        char key[24];
        std::snprintf(key, sizeof(key), "nail%02d", i);
        int nx, ny;
        if (!ReadPlaced(iniGetString(ini, avatarSection, key, ""), &nx, &ny, name)) break;
        MiniGameSpot s = {};
        // Nail positions in the data are relative to the paw, which must be read first: a paw at
        // 200 and a nail at 40 give 240.
        s.x = nx + avatar.x;
        s.y = ny + avatar.y;
        s.chosen = 1;
        if (!AddSpot(s, name)) break;
    }
    FinishSetup(ini, "CUT_NAIL_OK", spots.count == 0);
}

void CMiniGameWindow::HoverCutNail() {
    // The nail hovered before the flags are cleared; the sound plays only when the hover reaches
    // another one.
    int before = -1;
    for (int i = 0; i < spots.count; ++i)
        if (spots[i].hovered) before = i;
    for (MiniGameSpot& s : spots) s.hovered = 0;
    // A square of 2 x 15 pixels around the pointer touching the nail hits it.
    const int sx0 = cursorX - NAIL_REACH, sx1 = cursorX + NAIL_REACH;
    const int sy0 = cursorY - NAIL_REACH, sy1 = cursorY + NAIL_REACH;
    for (int i = 0; i < spots.count; ++i) {
        MiniGameSpot& s = spots[i];
        // The boxes meet when their joint extent is no longer than both widths together. With the
        // pointer at 100 the square spans 85 to 115. A 20 wide nail at 110 gives an extent of 45
        // against 50, a hit; at 116 it gives 51, a miss. Exact contact counts.
        const int ux = (s.x + s.w > sx1 ? s.x + s.w : sx1) - (s.x < sx0 ? s.x : sx0);
        const int uy = (s.y + s.h > sy1 ? s.y + s.h : sy1) - (s.y < sy0 ? s.y : sy0);
        if (s.w + 2 * NAIL_REACH - ux < 0 || s.h + 2 * NAIL_REACH - uy < 0) continue;
        s.hovered = 1;
        if (i != before) sndPlayHandle(sndNailToggle, -1);
        // At most one nail is hovered, the first in list order, even where several lie in reach.
        break;
    }
}

void CMiniGameWindow::PressCutNail() {
    if (g_cursor) g_cursor->SetKind(spots.count > 0 ? 7 : 0);
}

// OK is tested first, so a click on it does not also cut. The nail is chosen by the hovered flag
// that HoverCutNail left, not by lParam.
void CMiniGameWindow::ReleaseCutNail(intptr_t lParam) {
    if (ReleaseOnOk("CUT_NAIL_OK", lParam)) return;
    if (g_cursor) g_cursor->SetKind(6);
    for (int i = 0; i < spots.count; ++i) {
        if (!spots[i].hovered) continue;
        // The copy supplies the position and the sprite pointer while the entry is being taken
        // out. The loop stops after the removal, since the indexes have shifted.
        MiniGameSpot s = spots[i];
        clippings[s.x < NAIL_SIDE_X ? 0 : 1].Start(s.x, s.y, sprTail);
        mgReleaseSprite(&s.sprite);
        spots.RemoveAt(i);
        sndPlayHandle(sndNailClick, -1);
        ++cutCount;
        if (cutCount == 2) {
            result = MG_MEDIUM;
            avatar.mood = result;
            // The alpha is carried over, so a new grade changes the glow's colour without a jump
            // in strength.
            blinkColor = mgGradeColor(MG_MEDIUM, blinkColor.a);
        } else if (cutCount >= 3) {
            result = MG_GOOD;
            avatar.mood = result;
            blinkColor = mgGradeColor(MG_GOOD, blinkColor.a);
        }
        break;
    }
    if (spots.count == 0 && g_cursor) g_cursor->SetKind(0);
}

void CMiniGameWindow::UpdateCutNail() {
    float f = 0.0f;
    StepBlink(&f);
    // -1 means that no ending has begun, so the countdown starts once. A paw with only two nails
    // reaches medium at most and waits for OK.
    if (spots.count == 0 && endCountdown == -1 && result == MG_GOOD) endCountdown = 255;
}

void CMiniGameWindow::UpdateClippings(int dt) {
    clippings[0].Update(dt);
    clippings[1].Update(dt);
}

void CMiniGameWindow::DrawCutNail() {
    const DrawFrame d = BeginDraw(sprBack, "CUT_NAIL_OK");
    DrawTitle(d);
    const sMaterial m(4, 2, 1, 30);
    DrawItem(d, sprPaw, avatar.x, avatar.y, m, d.colour, Clock());
    for (const MiniGameSpot& s : spots) {
        // The hovered nail is drawn in two passes, one over the other, and does not take the
        // window's colour as the others do.
        if (s.hovered) {
            DrawItem(d, s.sprite, s.x, s.y, sMaterial(2, 7, 1, 30), sColor(0xFFFFFFFFu), Clock());
            DrawItem(d, s.sprite, s.x, s.y, sMaterial(4, 4, 1, 30), sColor(0x64FFFFFFu), Clock());
        } else {
            sColor c = d.colour;
            c.a = (uint8_t)(s.wetness & 0xFF);
            DrawItem(d, s.sprite, s.x, s.y, m, c, Clock());
        }
    }
    // Drawn last, so the flying tips pass over the paw and the remaining nails.
    clippings[0].Draw();
    clippings[1].Draw();
}
