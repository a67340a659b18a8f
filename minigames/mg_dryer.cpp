// The dryer: one wet patch on the animal's face; while a button is held
// the dryer blows, and the patch under it dries and fades.  Half-dry is
// medium, dry is good and ends the game.
#include "engine/gr/draw_scaled.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "minigames/mini_game_window.h"

// DRY_STEP is taken off per UpdateDryer call. A wetness of 255 would drop below HALF_DRY after 26
// calls and reach DRY_AT after 45, where 30 already counts as dry.
enum { DRYER_SPOTS = 1, DRY_STEP = 5, DRY_AT = 30, HALF_DRY = 128, DRYER_BLINK_MS = 300 };

void CMiniGameWindow::SetupDryer(int) {
    char ini[MG_PATH_SIZE];
    GamePath(ini, "/MiniGame/dryer.ini");
    MakeWidget(ini, "DRYER_OK", 0);
    CommonSetup(ini, "DRYER_OK", SETUP_CURSOR_POS | SETUP_CURSOR_KIND | SETUP_FONT | SETUP_TITLE | SETUP_BACK, 4);
    // A duration of -1 means the delay is not running.
    loopDelay = {0, -1};
    blowing = 0;
    LoadSpots(ini, "ArrayDryer");
    spotsToClean = ChooseSpots(DRYER_SPOTS);
    FinishSetup(ini, "DRYER_OK", spotsToClean == 0);
}

void CMiniGameWindow::HoverDryer() {
    // Spots that were not chosen never become hovered, so they neither dry nor show the blowing
    // air.
    for (MiniGameSpot& s : spots) s.hovered = s.chosen && PointInRect(s.x, s.y, s.w, s.h, cursorX, cursorY);
}

// The closing sound plays only if a dryer sound was running, so a second call adds nothing.
void CMiniGameWindow::StopDryerSounds() {
    if (sndIsPlaying(sndDryStart) || sndIsPlaying(sndDryLoop)) {
        sndStop(sndDryStart);
        sndStop(sndDryLoop);
        sndPlayHandle(sndDryStop, -1);
    }
}

// After the good grade a press no longer starts the dryer; it only makes sure that everything is
// off.
void CMiniGameWindow::PressDryer() {
    if (result == MG_GOOD) {
        if (g_cursor) g_cursor->SetKind(0);
        blowing = 0;
        StopDryerSounds();
        return;
    }
    if (g_cursor) g_cursor->SetKind(5);
    blowing = 1;
    sndPlayHandle(sndDryStart, -1);
    loopDelay = {Clock(), timePlaySndStart};
}

// Also used by the nail game. True means that OK took the release and the caller must do nothing
// more. OK is enabled even when the release fell outside it, and the command is sent from here
// directly.
bool CMiniGameWindow::ReleaseOnOk(const char* okName, intptr_t lParam) {
    UIWnd* ok = FindChild(okName);
    if (!ok) return false;
    EnableChild(this, okName, 1);
    if (!PointInRect(ok->x, ok->y, ok->xs, ok->ys, uiLParamX(lParam), uiLParamY(lParam))) return false;
    ok->state = UI_STATE_PRESS;
    OnCommand(ok);
    return true;
}

void CMiniGameWindow::ReleaseDryer(intptr_t lParam) {
    if (ReleaseOnOk("DRYER_OK", lParam) || !blowing) return;
    blowing = 0;
    StopDryerSounds();
    if (g_cursor) g_cursor->SetKind(result == MG_GOOD ? 0 : 4);
}

void CMiniGameWindow::UpdateDryer() {
    StepGradeBlink();
    if (blowing) {
        // The loop takes over when the start sound ends, or at the delay.
        bool startLoop = !sndIsPlaying(sndDryStart);
        // The unsigned difference survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // The delay is then disarmed, so it fires once per press.
        if (loopDelay.duration != -1 && (int32_t)((uint32_t)Clock() - (uint32_t)loopDelay.start) >= loopDelay.duration) {
            loopDelay.duration = -1;
            startLoop = true;
        }
        if (startLoop && !sndIsPlaying(sndDryLoop)) sndPlayHandle(sndDryLoop, 1);
        for (MiniGameSpot& s : spots) {
            // blowing is tested again because a spot that gets dry switches it off inside this
            // loop.
            if (!s.hovered || !blowing) continue;
            s.wetness -= DRY_STEP;
            if (s.wetness > DRY_AT) {
                // Starts the half-dry blink only while no other runs and the grade is still bad.
                // The result itself is not written here.
                if (result == MG_BAD && blink.duration == -1 && s.wetness < HALF_DRY) blink = {Clock(), DRYER_BLINK_MS};
                continue;
            }
            if (g_cursor) g_cursor->SetKind(0);
            blowing = 0;
            StopDryerSounds();
            s.wetness = 0;
            blink = {Clock(), DRYER_BLINK_MS};
        }
    }
    if (endCountdown == -1 && result == MG_GOOD) endCountdown = 255;
}

void CMiniGameWindow::DrawDryer() {
    const DrawFrame d = BeginDraw(sprBack, "DRYER_OK");
    DrawTitle(d);
    DrawAvatar(d);
    const sMaterial m(4, 2, 1, 30);
    for (const MiniGameSpot& s : spots) {
        if (!s.chosen) continue;
        sColor c = d.colour;
        // The wetness serves directly as alpha, so the patch fades as it dries.
        c.a = (uint8_t)(s.wetness & 0xFF);
        DrawItem(d, s.sprite, s.x, s.y, m, c, Clock());
    }
    if (!blowing || !sprExhalation) return;
    for (const MiniGameSpot& s : spots) {
        if (!s.chosen || !s.hovered) continue;
        int cx, cy;
        ItemCentre(d, s.sprite, s.x, s.y, &cx, &cy);
        const int top = cy - (int)((float)(s.h / 2) * zoomY);
        // Places the air's lower edge on the patch's upper edge. Unzoomed, a patch centred at 300
        // and 40 high has its top at 280, and air 100 high is centred at 230.
        DrawSpriteScaledXY(sMaterial(2, 3, 1, 30), cx, top - (int)((float)(sprExhalation->height / 2) * zoomY),
                           sprExhalation, 0.7f * zoomX, zoomY, sColor(0xFFFFFFFFu), Clock(), 0, 0, 0, 0);
    }
}
