/*
 * Fills and frames a greeting that belongs to the screen passed in. One function joins a
 * translated phrase and the current player's name into a text child; the other draws tiles around
 * a second child's box. Both find their child by name on each call and do nothing if the screen or
 * the child is missing.
 */
#include "frontend/welcome_bubble.h"

#include "engine/gr/blit.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/str.h"

void FrontUpdateWelcomeText(UIWnd* screen) {
    UIWnd* greeting = screen ? screen->FindChild("welcome_str") : nullptr;
    if (!greeting) return;
    if (!profileCountPlayers()) {
        greeting->SetText(u"");
        return;
    }
    // The greeting and the name (from the user-writable game.ini) share the
    // window's text buffer: both are cut to fit it.
    char16_t line[UIWND_TEXT_SIZE];
    strCopyW(line, iniGetTranslated("data/menu/main.ini", "welcome_str", "name"), UIWND_TEXT_SIZE);
    char name[256] = {};
    profileGameIniGetString("main", "cur_player", name, sizeof(name));
    const int n = strLenW(line);
    // The name overwrites the phrase's closing zero, and the size passed is the room left from
    // there: after 10 characters, UIWND_TEXT_SIZE - 10.
    strToWide(name, line + n, (size_t)(UIWND_TEXT_SIZE - n));
    greeting->SetText(line);
}

void FrontDrawWelcomeBubble(UIWnd* screen, CSprite* left, CSprite* middle, CSprite* right) {
    UIWnd* b = screen ? screen->FindChild("welcome_bubble") : nullptr;
    if (!b) return;
    const int bx = b->x, by = b->y, bw = b->xs, bh = b->ys;
    const sMaterial mat(4, 2, 1, 30);
    const sColor white(0xFFFFFFFFu);
    if (left) {
        const int w = left->width, h = left->height;
        // Centred on the box's height: with by 100, bh 60 and h 40 the tile starts at 110.
        grDrawMatStretch(mat, bx, by + bh / 2 - h / 2, w, h, left, 0, 0, w, h, white, 0);
    }
    if (right) {
        const int w = right->width, h = right->height;
        grDrawMatStretch(mat, bx + bw - w, by + bh / 2 - h / 2, w, h, right, 0, 0, w, h, white, 0);
    }
    if (left && middle && right) {
        // The right tile's size places the middle one.
        const int lw = left->width, rw = right->width, rh = right->height;
        const int mw = middle->width, mh = middle->height;
        grDrawMatStretch(mat, bx + rw + 1, by + bh / 2 - rh / 2, bw - lw - rw + 1, mh, middle, 0, 0, mw, mh, white,
                         0);
    }
}
