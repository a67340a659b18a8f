// The wash: three dirt spots of different groups sit on the animal's face;
// each click scrubs one, which a cloud and brushes cover for a while.
#include <cstdio>

#include "engine/gr/draw_scaled.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "game/level/game.h"
#include "minigames/mini_game_sprite.h"
#include "minigames/mini_game_window.h"

// Runs the face-washing game on a list of spots read for the current animal. SetupWash marks up to
// three as chosen, HoverWash flags the one under the cursor, and ScrubWash marks that one cleaned,
// grades the result and starts a timer. UpdateWash drives the blinks and the end, and clears
// chosen when a timer runs out, which takes the spot off the face. Timers refer to spots by index,
// so the list must keep its order while any timer is alive.
enum { WASH_SPOTS = 3, WASH_MARGIN = 5 };

void CMiniGameWindow::ClearSpots() {
    // The pictures are released while the list still holds their pointers.
    for (MiniGameSpot& s : spots) mgReleaseSprite(&s.sprite);
    spots.Free();
}

// Three spots left or two are bad, one is medium, none is good.
int CMiniGameWindow::GradeBySpotsLeft(int left) { return left < 1 ? MG_GOOD : left < 2 ? MG_MEDIUM : MG_BAD; }

void CMiniGameWindow::SetupWash(int) {
    char ini[MG_PATH_SIZE];
    GamePath(ini, "/MiniGame/shower.ini");
    MakeWidget(ini, "WASH_OK", 0);
    // Must come before the spots are read: it fills avatarSection, the ini section they are listed
    // in.
    CommonSetup(ini, "WASH_OK", SETUP_CURSOR_POS | SETUP_CURSOR_KIND | SETUP_FONT | SETUP_TITLE | SETUP_BACK, 1);

    spotsCleaned = 0;
    ClearSpots();
    for (int i = 0;; ++i) {
        char key[24];
        std::snprintf(key, sizeof(key), "ArrayWash%02d", i);
        const char* v = iniGetString(ini, avatarSection, key, "");
        int group, px, py;
        char name[MG_NAME_SIZE] = {};
        // The first missing or broken entry ends the list, so the numbering must have no gaps.
        if (!v || !*v || std::sscanf(v, "%d %d %d %255s", &group, &px, &py, name) != 4) break;
        MiniGameSpot s = {};
        s.group = group;
        s.x = px;
        s.y = py;
        s.wetness = 255;
        s.sprite = mgLoadSprite(name);
        if (s.sprite) {
            s.w = s.sprite->width;
            s.h = s.sprite->height;
        }
        if (!spots.PushBack(s)) {
            mgReleaseSprite(&s.sprite);
            break;
        }
    }
    // Timers left from an earlier round would point into the new spot list.
    washTimers.count = 0;
    timeWash = iniGetInt(ini, "main", "timeWash", 0);
    mgReleaseSprite(&sprCloud);
    mgReleaseSprite(&sprBrushes);
    sprCloud = mgLoadSprite(iniGetString(ini, "main", "sprCloud", ""));
    sprBrushes = mgLoadSprite(iniGetString(ini, "main", "sprBrushes", ""));

    // One spot of each of three groups.  An animal with fewer groups gets
    // one of each it has, so the draw always comes to an end.
    int groups = 0;
    // Counts a spot only if no earlier one shares its group: groups 2, 2, 5 give 2.
    for (int i = 0; i < spots.count; ++i) {
        bool seen = false;
        for (int j = 0; j < i && !seen; ++j) seen = spots[j].group == spots[i].group;
        if (!seen) ++groups;
    }
    spotsToClean = groups < WASH_SPOTS ? groups : WASH_SPOTS;
    for (int chosen = 0; chosen < spotsToClean;) {
        // Draws again until a spot fits. With groups 1, 1, 2, 3 and the first spot chosen, the
        // second is refused because its group is taken.
        const int r = RandomRange(0, spots.count);
        bool fits = !spots[r].chosen;
        for (int j = 0; j < spots.count && fits; ++j)
            if (spots[j].chosen && spots[j].group == spots[r].group) fits = false;
        if (!fits) continue;
        spots[r].chosen = 1;
        ++chosen;
    }
    ReadScore(ini);
    introBlink = 0;
    blink.duration = -1;
    // Nothing to scrub: the player may leave at once.
    if (spotsToClean == 0) EnableChild(this, "WASH_OK", 1);
}

void CMiniGameWindow::HoverWash() {
    const int px = g_cursor ? g_cursor->x : cursorX, py = g_cursor ? g_cursor->y : cursorY;
    bool found = false;
    for (MiniGameSpot& s : spots) {
        // Cleared for each spot even after a hit, so at most one stays hovered.
        s.hovered = 0;
        if (found || !s.chosen) continue;
        // Widens the hit area on all sides: a 20 by 10 spot at (100, 50) answers in a 30 by 20 box
        // from (95, 45).
        if (PointInRect(s.x - WASH_MARGIN, s.y - WASH_MARGIN, s.w + 2 * WASH_MARGIN, s.h + 2 * WASH_MARGIN, px, py)) {
            s.hovered = 1;
            found = true;
        }
    }
}

void CMiniGameWindow::ScrubWash() {
    int hit = -1;
    // A scrubbed spot stays chosen and can be hovered until its timer ends; this test keeps it
    // from being scrubbed twice.
    for (int i = 0; i < spots.count && hit < 0; ++i)
        if (spots[i].hovered && !spots[i].cleaned) hit = i;
    if (hit < 0) return;
    sndPlay("mg_01_1_brush", SND_TYPE_SOUND);
    spots[hit].cleaned = 1;
    EnableChild(this, "WASH_OK", 1);
    washTimers.PushBack(WashTimer{Clock(), timeWash, hit});
    // Recounted from the flags, which stay set after the timer clears chosen.
    spotsCleaned = 0;
    for (const MiniGameSpot& s : spots) spotsCleaned += s.cleaned ? 1 : 0;
    if (game) game->ContinueTutorial();
    const int before = result;
    result = GradeBySpotsLeft(spotsToClean - spotsCleaned);
    avatar.mood = result;
    // A scrub that leaves the grade unchanged starts no blink.
    if (result != before) blink = {Clock(), 300};
}

void CMiniGameWindow::UpdateWash() {
    float f = 0.0f;
    const int b = BlinkStep(&f);
    if (b == 2) {
        blinkColor.a = 255;
        // The flag is saved and cleared first, so only the end of an intro blink moves the
        // tutorial on.
        const int wasIntro = introBlink;
        introBlink = 0;
        if (wasIntro && game) game->ContinueTutorial();
    } else if (b == 0) {
        if (introBlink) {
            blinkColor.a = (uint8_t)(int)(255.0f * f);
        } else {
            // The new grade's colour comes in at the blink's midpoint and keeps the alpha of the
            // moment.
            if (BlinkMidpoint(f)) blinkColor = mgGradeColor(GradeBySpotsLeft(spotsToClean - spotsCleaned), blinkColor.a);
            blinkColor.a = (uint8_t)BlinkGradeAlpha(f);
        }
    }
    // The -1 test starts the countdown once. With no spots to clean it doesn't start here; the OK
    // button is enabled in SetupWash instead.
    if (spotsToClean > 0 && spotsCleaned >= spotsToClean && endCountdown == -1 && result == MG_GOOD) {
        endCountdown = 255;
        if (g_cursor) g_cursor->SetKind(0);
    }
    for (int i = 0; i < washTimers.count; ++i) {
        const WashTimer& t = washTimers[i];
        // Unsigned subtraction survives a wrap of the clock: start 0xFFFFFFF0 and now 0x10 give 32
        // elapsed.
        if ((int32_t)((uint32_t)Clock() - (uint32_t)t.start) < t.duration) continue;
        if (t.spot >= 0 && t.spot < spots.count) spots[t.spot].chosen = 0;
        washTimers.RemoveAt(i);
        // RemoveAt changes the list being walked, so the loop stops; other expired timers wait for
        // the next update.
        break;
    }
}

void CMiniGameWindow::DrawWash() {
    const DrawFrame d = BeginDraw(sprBack, "WASH_OK");
    DrawTitle(d);
    DrawAvatar(d);
    const sMaterial m(4, 2, 1, 30);
    for (const MiniGameSpot& s : spots) {
        if (!s.chosen) continue;
        DrawItem(d, s.sprite, s.x, s.y, m, d.colour, Clock());
        if (s.hovered) DrawItem(d, s.sprite, s.x, s.y, sMaterial(2, 3, 1, 30), sColor(0x0FFFFFFFu), Clock());
    }
    for (const WashTimer& t : washTimers) {
        if (t.spot < 0 || t.spot >= spots.count) continue;
        int cx, cy;
        // Both overlays use the centre of the spot's picture, so they line up with it whatever
        // their own sizes.
        ItemCentre(d, spots[t.spot].sprite, spots[t.spot].x, spots[t.spot].y, &cx, &cy);
        DrawSpriteScaledXY(m, cx, cy, sprCloud, zoomX, zoomY, d.colour, Clock(), 0, 0, 0, 0);
        DrawSpriteScaledXY(m, cx, cy, sprBrushes, zoomX, zoomY, d.colour, Clock(), 0, 0, 0, 0);
    }
}
