// The house run: training objects turn on a carousel of five places along
// an arc, the middle one is the selection, shown large with its name.  The
// arrows turn the carousel one place; the selection's grade is the result
// and OK takes it.  One object is left out at random, three of the others
// get the bad, medium and good grades, and the game never opens on the good
// one.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "game/level/game.h"
#include "minigames/mini_game_sprite.h"
#include "minigames/mini_game_window.h"

namespace {

// HOUSE_TURN_MS times both the turn and its blink, so they end together. HOUSE_GRADES is the
// number of objects that must stay for the draw of grades.
enum { HOUSE_TURN_MS = 300, HOUSE_GRADES = 3 };

const char* const kHouseOk = "HOUSE_RUN_OK";
const char* const kHouseWidgets[] = {"HOUSE_RUN_OK", "LEFT_LIST", "RIGHT_LIST"};
// The object names in the order of the window's object sounds.
const char* const kHouseObjectNames[5] = {"tennis", "bar", "dumbbells", "espander", "ball"};

}  // namespace

// Wraps any index onto the ring, negative ones too: with four objects, -1 gives 3. An empty list
// gives 0, which is no valid index, so callers check the count before they use it.
int CMiniGameWindow::HouseRunIndex(int i) const {
    const int n = houseObjects.count;
    if (n <= 0) return 0;
    return ((i % n) + n) % n;
}

// Any value other than the bad and medium ones counts as good, so each object must have its value
// before this is asked.
int CMiniGameWindow::HouseRunGrade(int object) const {
    if (object < 0 || object >= houseObjects.count) return MG_BAD;
    const int v = houseObjects[object].value;
    return v == selectFalse ? MG_BAD : v == selectMedium ? MG_MEDIUM : MG_GOOD;
}

// The list entries hold plain sprite pointers, so the sprites are released before the list that
// leads to them is freed.
void CMiniGameWindow::ClearHouseObjects() {
    for (NeedObject& o : houseObjects) mgReleaseSprite(&o.sprite);
    houseObjects.Free();
}

void CMiniGameWindow::SetupHouseRun(int) {
    const char* ini = pathHouseRun;
    for (const char* name : kHouseWidgets) MakeWidget(ini, name, 1);
    DisableChild(this, "LEFT_LIST", 1);
    DisableChild(this, "RIGHT_LIST", 1);
    houseMove = -1;
    houseQueue.Free();
    ClearHouseObjects();
    // Sections run NeedObject00, NeedObject01 and so on; the first without a loadable sprite ends
    // the list.
    for (int n = 0;; ++n) {
        char section[32];
        std::snprintf(section, sizeof(section), "NeedObject%02d", n);
        NeedObject o = {};
        o.sprite = mgLoadSprite(iniGetString(ini, section, "spr", ""));
        if (!o.sprite) break;
        strCopyN(o.name, iniGetString(ini, section, "name", ""), sizeof(o.name));
        strCopyW(o.nameUser, iniGetWText("data/translation.ini", iniGetString(ini, section, "nameUser", "")),
                 NEED_OBJECT_NAME_SIZE);
        // An object the list did not take would lose its sprite, so it is released here.
        if (!houseObjects.PushBack(o)) {
            mgReleaseSprite(&o.sprite);
            break;
        }
    }

    CommonSetup(ini, kHouseOk, SETUP_FONT | SETUP_TITLE, 0);
    titleText[0] = 0;  // the plate shows the selection's name
    // DrawHouseRun fades these widgets with the ending countdown, so a new round has to make them
    // opaque again.
    for (const char* name : kHouseWidgets)
        if (UIWnd* w = FindChild(name)) w->colour.a = 255;
    // A time-out before the game opened stays pending: the game ends at once.
    if (endCountdown == -1) endCountdown = 0;
    ReadScore(ini);

    // One object is left out only while three stay for the grades, and each
    // grade goes to an object still without one: short lists cannot hang
    // the draw.
    if (houseObjects.count > HOUSE_GRADES) {
        // The number is used directly as an index. Of five objects four stay: three get the drawn
        // grades and the fourth becomes medium below.
        const int r = RandomRange(0, houseObjects.count);
        mgReleaseSprite(&houseObjects[r].sprite);
        houseObjects.RemoveAt(r);
    }
    // 0 marks an object without a grade, which the draw below looks for.
    for (NeedObject& o : houseObjects) o.value = 0;
    int unassigned = houseObjects.count;
    for (int grade : {selectFalse, selectMedium, selectTrue}) {
        if (unassigned == 0) break;
        for (;;) {
            const int r = RandomRange(0, houseObjects.count);
            if (houseObjects[r].value != 0) continue;
            houseObjects[r].value = grade;
            // A grade whose value is 0 leaves its object looking free, so the number of free
            // objects must not drop. This keeps the count true and the search able to end.
            if (grade != 0) --unassigned;
            break;
        }
    }
    // With two objects only the bad and medium grades are handed out, as the loop stops before the
    // good one.
    for (NeedObject& o : houseObjects)
        if (o.value == 0) o.value = selectMedium;

    // The selection is the object after houseFirst. If the good one is at index 1, starting from 1
    // selects index 2 instead.
    houseFirst = houseObjects.count > 1 && houseObjects[1].value == selectTrue ? 1 : 0;
    blinkColor = mgGradeColor(HouseRunGrade(HouseRunIndex(houseFirst + 1)), 0);
    ApplyHouseRunSelection();
    FinishSetup(ini, kHouseOk, houseObjects.count == 0);
    // The glow starts invisible, whatever alpha the setup calls left.
    blinkColor.a = 0;
}

// Takes sound, title, result and face from the same object, so they agree. It reads houseFirst,
// which must be up to date before the call.
void CMiniGameWindow::ApplyHouseRunSelection() {
    if (houseObjects.count == 0) return;
    const NeedObject& o = houseObjects[HouseRunIndex(houseFirst + 1)];
    for (int i = 0; i < 5; ++i)
        if (strICmp(o.name, kHouseObjectNames[i]) == 0) sndPlayHandle(sndHouseObject[i], -1);
    strCopyW(titleText, o.nameUser, MG_TITLE_SIZE);
    result = HouseRunGrade(HouseRunIndex(houseFirst + 1));
    avatar.mood = result;
    // While a tutorial hint is active OK stays as it is; UpdateHouseRun enables it once the good
    // object is selected.
    if (!(game && game->hintKind) && !opening) EnableChild(this, kHouseOk, 1);
}

// Direction 1 raises houseFirst by one, any other lowers it. houseFirst itself changes only at the
// end of the turn, so the coming selection is worked out here.
void CMiniGameWindow::StartHouseRunMove(int direction) {
    houseMove = direction;
    houseMoveTime = {Clock(), HOUSE_TURN_MS};
    const int coming = HouseRunIndex(houseFirst + (direction == 1 ? 1 : -1) + 1);
    // A change of grade blinks for the length of the turn. With the same grade the glow simply
    // stays at full strength.
    if (HouseRunGrade(coming) != result) {
        blink = {Clock(), HOUSE_TURN_MS};
    } else {
        blink.duration = -1;
        blinkColor.a = 255;
    }
}

void CMiniGameWindow::CommandHouseRun(UIWnd* sender) {
    if (strICmp(sender->name, kHouseOk) == 0) {
        sender->state = UI_STATE_PRESS;
        endCountdown = 255;
    } else if (strICmp(sender->name, "LEFT_LIST") == 0) {
        // Arrow clicks are only queued, so clicks during a turn are not lost but played one after
        // another.
        houseQueue.PushBack(2);
    } else if (strICmp(sender->name, "RIGHT_LIST") == 0) {
        houseQueue.PushBack(1);
    }
}

void CMiniGameWindow::UpdateHouseRun() {
    float f = 0.0f;
    // Read before StepBlink, so that the end of the intro blink can still be told from a later
    // one.
    const int wasIntro = introBlink;
    const int b = StepBlink(&f);
    if (b == 2) {
        avatar.mood = result;
        if (game && game->hintKind && result == MG_GOOD) {
            EnableChild(this, kHouseOk, 1);
            game->ContinueTutorial();
        }
        if (wasIntro && game) game->ContinueTutorial();
    } else if (b == 0 && !introBlink) {
        blinkColor.a = (uint8_t)BlinkGradeAlpha(f);
    }
    if (houseMove != -1) {
        // Half-way through a turn the result and the glow follow the coming
        // selection; the face waits for the turn's end.
        const float m = houseMoveTime.Fraction(Clock());
        // Holds from about 120 to 180 ms of the 300. A slow frame may miss this span; the end of
        // the turn sets the same result again.
        if (fabsf(m - 0.5f) < 0.1f) {
            result = HouseRunGrade(HouseRunIndex(houseFirst + (houseMove == 1 ? 1 : -1) + 1));
            blinkColor = mgGradeColor(result, 0);
        }
    }
    // Starts the next queued turn only when none is running. On an empty ring the entry is still
    // removed, so the queue drains.
    if (houseMove == -1 && houseQueue.count > 0) {
        const int d = houseQueue[0];
        houseQueue.RemoveAt(0);
        if (houseObjects.count > 0) StartHouseRunMove(d);
    }
    if (houseMove != -1 &&
        (int32_t)((uint32_t)Clock() - (uint32_t)houseMoveTime.start) >= houseMoveTime.duration) {
        // houseFirst must advance before ApplyHouseRunSelection, which reads the new selection
        // through it. houseMove is cleared last, and from then on the resting picture is drawn.
        houseFirst = HouseRunIndex(houseFirst + (houseMove == 1 ? 1 : -1));
        ApplyHouseRunSelection();
        blinkColor = mgGradeColor(result, 255);
        houseMove = -1;
    }
}

void CMiniGameWindow::DrawHouseRun() {
    const DrawFrame d = BeginDraw(sprBackHouseRun, nullptr);
    // Setup disabled the arrows; this enables them on the first frame after the window has opened,
    // provided no ending has begun.
    if (!opening && endCountdown == 0 && !IsChildEnabled(this, "LEFT_LIST")) {
        if (!IsChildEnabled(this, kHouseOk)) EnableChild(this, kHouseOk, 0);
        EnableChild(this, "LEFT_LIST", 1);
        EnableChild(this, "RIGHT_LIST", 1);
    }
    for (const char* name : kHouseWidgets) {
        UIWnd* w = FindChild(name);
        if (!w) continue;
        if (endCountdown > 0) w->colour.a = (uint8_t)(endCountdown & 0xFF);
        // While the window grows, its widgets are drawn here with the window's zoom.
        if (opening) DrawChildScaled(this, name, d.cx, d.cy, sMaterial(4, 2, 1, 30), d.colour, zoomX, zoomY);
    }
    DrawTitle(d);
    DrawAvatar(d);
    if (houseObjects.count == 0) return;

    // One object centred on the arc at angle a, scaled and zoomed with the
    // window.
    auto object = [&](int index, sPoint p, float scale, int alphaValue) {
        CSprite* spr = houseObjects[HouseRunIndex(index)].sprite;
        if (!spr || alphaValue <= 0 || scale <= 0.0f) return;
        const int px = p.x, py = p.y;
        const int ix = d.cx + (int)((float)(px - d.cx) * zoomX), iy = d.cy + (int)((float)(py - d.cy) * zoomY);
        DrawSpriteScaledXY(sMaterial(4, 2, 1, 30), ix, iy, spr, scale * zoomX, scale * zoomY,
                           sColor(255, 255, 255, alphaValue), Clock(), 0, 0, 0, 0);
    };
    auto arc = [&](float a) {
        // The sine is subtracted because screen y grows downwards, so positive angles up to half a
        // turn lie above the centre.
        return sPoint((int)(cosf(a) * radius + (float)houseCenter.x), (int)((float)houseCenter.y - sinf(a) * radius));
    };
    const float s = scaleSmall;
    if (houseMove == -1) {
        if (endCountdown < 0) return;
        const int a = endCountdown > 0 ? endCountdown & 0xFF : d.colour.a;
        // At rest the middle three of the five places are filled; the outer two serve only as
        // entry and exit during a turn.
        for (int k = 0; k < 3; ++k) object(houseFirst + k, slot[k + 1], k == 1 ? 1.0f : s, a);
        return;
    }
    const float m = houseMoveTime.Fraction(Clock());
    const float step = m * deltaCorner;
    // The leaving object is gone by half-way: at m = 0.25 its alpha is 127, from 0.5 on it is 0.
    const int leaving = (int)((1.0f - fminf(2.0f * m, 1.0f)) * 255.0f);
    // The entering object stays invisible for the first half, so it never overlaps in time with
    // the leaving one. At m = 0.75 its alpha is about 153.
    const int entering = m <= 0.5f ? 0 : (int)(fminf(0.8f * m, 1.0f) * 255.0f);
    if (houseMove == 1) {
        // All four objects turn by the same angle. With scaleSmall at 0.5 the old selection
        // shrinks from 1 to 0.5 while the next grows from 0.5 to 1, which matches the sizes at
        // rest.
        object(houseFirst, arc(slotAngle[1] - step), s * (1.0f - m), leaving);
        object(houseFirst + 1, arc(slotAngle[2] - step), 1.0f - m * s, 255);
        object(houseFirst + 2, arc(slotAngle[3] - step), s + m * s, 255);
        object(houseFirst + 3, arc(slotAngle[4] - step), m * s, entering);
    } else {
        // The mirror of the other turn: the object before houseFirst enters at place 0 and the one
        // at place 3 leaves.
        object(houseFirst - 1, arc(slotAngle[0] + step), m * s, entering);
        object(houseFirst, arc(slotAngle[1] + step), s + m * s, 255);
        object(houseFirst + 1, arc(slotAngle[2] + step), 1.0f - m * s, 255);
        object(houseFirst + 2, arc(slotAngle[3] + step), s * (1.0f - m), leaving);
    }
}
