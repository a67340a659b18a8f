/*
 * Runs a care game's window from Start to the end of its zoom out. Start resets the state and sets
 * the game up; Update then zooms the window open, steps the game through the mg functions and,
 * once the OK countdown runs out, reaches Finish, which hands over the result and begins the zoom
 * out. The type stays set until the window has shrunk away, so it decides whether anything is
 * stepped or drawn. The drawing helpers share one zoom and one centre, and the blink helpers share
 * one timer.
 */
#include "minigames/mini_game_window.h"

#include <cmath>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/font.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "engine/util/str.h"
#include "game/level/game.h"
#include "game/objects/animal.h"
#include "minigames/hidden_picture_game.h"
#include "minigames/mini_game_games.h"

sColor mgGradeColor(int result, int a) {
    if (result == MG_GOOD) return sColor(38, 184, 38, a);
    if (result == MG_MEDIUM) return sColor(230, 232, 28, a);
    return sColor(213, 29, 0, a);
}

namespace {

CMiniGame* MakeWindow(CGame* owner, const char* folder) { return new CMiniGameWindow(owner, folder); }

CHiddenPictureScreen* MakeHiddenPictureGame() { return new cHiddenPictureGame(); }

}  // namespace

// The front end fills its own screens field by field later (at the
// controller's start), so the hidden-picture game set here stays.
void MiniGamesRegister() {
    MiniGameSetFactory(MakeWindow);
    g_gameScreens.newHiddenPictureGame = MakeHiddenPictureGame;
}

CMiniGameWindow::CMiniGameWindow(CGame* owner, const char* folder) : CMiniGame(owner, folder) {
    result = 0;
    // A virtual call in a constructor runs this class's LoadCommon, even for a class derived from
    // it.
    LoadCommon();
}

CMiniGameWindow::~CMiniGameWindow() {
    delete burst;
    burst = nullptr;
    ReleaseSetup();
    ReleaseAssets();
    mgReleaseGames(this);
}

// ---------------------------------------------------------------- start

void CMiniGameWindow::Start(int gameType, CAnimal* forAnimal, const char* folder) {
    if (!forAnimal) {
        // The level is told that the game closed even though none opened.
        if (game) game->Notify((int)GameEvent::MiniGameClosed, nullptr, 0);
        return;
    }
    if (!mgGameBuilt(gameType)) {
        // A game this build cannot play yet: the building serves at once.
        CMiniGame::Start(gameType, forAnimal, folder);
        return;
    }
    // The comparison is of pointers: it avoids copying episodeFolder onto itself when the caller
    // passes that very buffer.
    if (folder && folder != episodeFolder) strCopyN(episodeFolder, folder, sizeof(episodeFolder));
    type = gameType;
    zoomX = zoomY = 0.0f;
    client = forAnimal;
    pressedInside = 0;
    closing = 0;
    // The grade starts at the worst, and StepGradeBlink raises it one step at a time.
    result = MG_BAD;
    opening = 1;
    alpha = 0;
    // Phase 1 grows, 2 shrinks back from the overshoot, and -1 is settled.
    zoomXPhase = zoomYPhase = 1;
    mgSetupGame(this, type, client->kind);
    if (sndOpen) sndPlayHandle(sndOpen, -1);
}

// ---------------------------------------------------------------- step

void CMiniGameWindow::StartBurstOrFinish() {
    // From 255 in steps of 10 the burst starts at the 13th step, with 125 left, and so plays
    // before the window closes.
    if (burst && burst->IsIdle() && endCountdown < 128) burst->Start(result);
    if (endCountdown <= 0) {
        // -1 keeps the countdown branch of Update from running again, so Finish is called once.
        endCountdown = -1;
        Finish();
    }
}

int CMiniGameWindow::Update(int dtMs) {
    if (type == MINIGAME_NONE) {
        if (burst) burst->Update(dtMs);
        return 1;
    }
    if (endCountdown > 0) {
        endCountdown -= (type == MG_PUZZLE || type == MG_CUT_NAIL) ? 35 : 10;
        if (type == MG_PUZZLE) {
            if (endCountdown <= 0) {
                // The puzzle does not finish here: its countdown is held at 0, which is the sign
                // for the sweep step below.
                endCountdown = 0;
                mgPuzzleEndStarts(this);
            }
        } else {
            StartBurstOrFinish();
        }
    }
    if (type == MG_PUZZLE && endCountdown == 0) mgPuzzleScanStep(this);
    if (opening) {
        if (zoomXPhase == 1) zoomX += 0.1f;
        else if (zoomXPhase == 2) zoomX -= 0.1f;
        // The height sets the length of the opening: it passes 1.2 at the 18th step (1.26) and
        // drops below 1 at the 22nd. The width is settled before that.
        if (zoomYPhase == 1) zoomY += 0.07f;
        else if (zoomYPhase == 2) zoomY -= 0.07f;
        alpha += 10;
        if (alpha > 255) alpha = 255;
        if (zoomXPhase == 1 && zoomX > 1.2f) zoomXPhase = 2;
        else if (zoomXPhase == 2 && zoomX < 1.0f) {
            zoomX = 1.0f;
            zoomXPhase = -1;
        }
        if (zoomYPhase == 1 && zoomY > 1.2f) zoomYPhase = 2;
        else if (zoomYPhase == 2 && zoomY < 1.0f) {
            zoomY = 1.0f;
            zoomYPhase = -1;
        }
        if (zoomXPhase == -1 && zoomYPhase == -1) {
            // Alpha has reached only about 220 by now, so it is set to full.
            alpha = 255;
            opening = 0;
            if (type != MG_HOSPITAL) {
                introBlink = 1;
                blink = {Clock(), 150};
            }
        }
        UIWnd::Update(dtMs);
        if (burst) burst->Update(dtMs);
        return 1;
    }
    if (closing) {
        const float step = type == MG_PUZZLE ? 0.035f : 0.025f;
        zoomX -= step;
        zoomY -= step;
        // Alpha follows the zoom, so at half size it is 127 and the window fades as it shrinks.
        // The shrinking takes about 40 steps, or 29 for the puzzle.
        alpha = (int)(zoomX * 255.0f);
        if (zoomX <= 0.0f) {
            zoomX = zoomY = 0.0f;
            // Cleared only now, because the game has to be drawn until the window is gone.
            type = MINIGAME_NONE;
            if (game && game->StepBlocksInput(0)) game->ContinueTutorial();
        }
        UIWnd::Update(dtMs);
        if (burst) burst->Update(dtMs);
        mgClosingStep(this, dtMs);
        return 0;
    }
    mgUpdateGame(this, type, dtMs);
    if (burst) burst->Update(dtMs);
    UIWnd::Update(dtMs);
    return 1;
}

// ---------------------------------------------------------------- finish

void CMiniGameWindow::Finish() {
    // Must run while the type is still set, as the type selects the list of names.
    for (const char* const* name = mgGameWidgets(type); *name; ++name) DisableChild(this, *name, 0);
    // Any result other than medium or good stores the angry value.
    if (client) client->miniGameValue = result == MG_MEDIUM ? valueMedium : result == MG_GOOD ? valueHappy : valueAngry;
    if (result == MG_MEDIUM) sndPlay("smile_normal", SND_TYPE_SOUND);
    else if (result == MG_GOOD) sndPlay(client ? client->sounds[ANIMAL_SND_JOY] : "", SND_TYPE_SOUND);
    else sndPlay("smile_sad", SND_TYPE_SOUND);
    closing = 1;
    alpha = 255;
    // Sent as the zoom out begins, so the level hears of the closing while the window is still
    // visible.
    if (game) game->Notify((int)GameEvent::MiniGameClosed, nullptr, 0);
    if (g_cursor) g_cursor->SetKind(0);
    // The dryer's blowing can outlast its game, so it is cut off here and ended with the stop
    // sound.
    if (sndIsPlaying(sndDryStart) || sndIsPlaying(sndDryLoop)) {
        sndStop(sndDryStart);
        sndStop(sndDryLoop);
        sndPlayHandle(sndDryStop, -1);
    }
}

// ---------------------------------------------------------------- blink

int CMiniGameWindow::BlinkStep(float* f) {
    if (blink.duration == -1) return -1;
    // The unsigned subtraction keeps the elapsed time right when the clock wraps. A blink started
    // at 1000 for 150 ends at 1150: that call returns 2, later ones -1, and neither writes f.
    if ((int32_t)((uint32_t)Clock() - (uint32_t)blink.start) >= blink.duration) {
        blink.duration = -1;
        return 2;
    }
    *f = blink.Fraction(Clock());
    return 0;
}

int CMiniGameWindow::BlinkGradeAlpha(float f) {
    if (f < 0.5f) return 255 - (int)(510.0f * f);
    if (f == 0.5f) return 0;
    // The mask brings the second half back into a byte: 0.75 gives 382, kept as 126, and 1.0 gives
    // 510, kept as 254. In the first half 0.25 gives 128.
    return (int)(510.0f * f) & 0xFF;
}

// Steps rarely land on exactly 0.5, hence the tolerance.
bool CMiniGameWindow::BlinkMidpoint(float f) { return fabsf(f - 0.5f) <= 0.05f; }

void CMiniGameWindow::StepGradeBlink() {
    float f = 0.0f;
    // The fade-in after the opening has no midpoint: it raises nothing.
    if (StepBlink(&f) != 0 || introBlink) return;
    // The grade changes near the middle of the blink, where the alpha is lowest. Result, mood and
    // colour must change together, or face and glow would show different grades.
    if (BlinkMidpoint(f) && result != MG_GOOD) {
        result = result == MG_BAD ? MG_MEDIUM : MG_GOOD;
        avatar.mood = result;
        blinkColor = mgGradeColor(result, blinkColor.a);
    }
    blinkColor.a = (uint8_t)BlinkGradeAlpha(f);
}

// ---------------------------------------------------------------- drawing

int CMiniGameWindow::Draw() {
    if (type != MINIGAME_NONE) mgDrawGame(this, type);
    if (burst) burst->Draw();
    UIWndSprite::Draw();
    return 1;
}

CMiniGameWindow::DrawFrame CMiniGameWindow::BeginDraw(CSprite* back, const char* okName) {
    DrawFrame d;
    d.colour = sColor(255, 255, 255, 255);
    if (opening || closing) d.colour.a = (uint8_t)alpha;
    if (!opening && !closing) {
        // Drawing has side effects here: it fixes the zoom at 1 and enables the OK button on the
        // first draw after the opening.
        zoomX = zoomY = 1.0f;
        if (okName && FindChild(okName) && !IsChildEnabled(this, okName)) EnableChild(this, okName, 0);
    }
    if (endCountdown > 0 && okName)
        if (UIWnd* ok = FindChild(okName)) ok->colour.a = (uint8_t)(endCountdown & 0xFF);
    const int w = back ? back->width : 0, h = back ? back->height : 0;
    d.cx = x + w / 2;
    d.cy = y + h / 2;
    DrawSpriteScaledXY(sMaterial(4, 2, 1, 30), d.cx, d.cy, back, zoomX, zoomY, d.colour, Clock(), 0, 0, 0, 0);
    return d;
}

void CMiniGameWindow::ItemCentre(const DrawFrame& d, CSprite* spr, int px, int py, int* outX, int* outY) const {
    // The offset from the centre and the half size are scaled separately. With centre 400, px 200,
    // width 100 and zoom 0.5, x is 400 - 100 + 25 = 325.
    const int w = spr ? spr->width : 0, h = spr ? spr->height : 0;
    *outX = d.cx + (int)((float)(px - d.cx) * zoomX) + (int)((float)(w / 2) * zoomX);
    *outY = d.cy + (int)((float)(py - d.cy) * zoomY) + (int)((float)(h / 2) * zoomY);
}

void CMiniGameWindow::DrawItem(const DrawFrame& d, CSprite* spr, int px, int py, sMaterial m, sColor c, int frame) {
    if (!spr) return;
    int ix, iy;
    ItemCentre(d, spr, px, py, &ix, &iy);
    DrawSpriteScaledXY(m, ix, iy, spr, zoomX, zoomY, c, frame, 0, 0, 0, 0);
}

void CMiniGameWindow::DrawTitle(const DrawFrame& d) {
    DrawItem(d, sprTitle, titleX, titleY, sMaterial(4, 2, 1, 30), d.colour, Clock());
    // The text is placed at the middle of the title box, scaled about the same centre as the
    // picture so that both move together.
    const int tx = d.cx + (int)((float)(titleX + titleW / 2 - d.cx) * zoomX);
    const int ty = d.cy + (int)((float)(titleY + titleH / 2 - d.cy) * zoomY);
    grDrawTextScaled(sMaterial(4, 2, 1, 30), gameFont, tx, ty, zoomX, zoomY, titleText, d.colour, 0, 0, 0);
}

void CMiniGameWindow::DrawAvatar(const DrawFrame& d, bool glow) {
    CSprite* face = avatar.Face();
    if (!face) return;
    int fx, fy;
    ItemCentre(d, face, avatar.x, avatar.y, &fx, &fy);
    if (glow && !opening) {
        int ox, oy;
        avatar.GetGlowOffset(&ox, &oy);
        sColor g = blinkColor;
        // The glow takes its colour from the grade but its alpha from the window, so it fades with
        // the zoom out. It is drawn before the face, which covers it.
        g.a = d.colour.a;
        DrawSpriteScaledXY(sMaterial(4, 4, 1, 30), fx + (int)((float)ox * zoomX), fy + (int)((float)oy * zoomY),
                           avatar.Glow(), zoomX, zoomY, g, Clock(), 0, 0, 0, 0);
    }
    DrawSpriteScaledXY(sMaterial(4, 2, 1, 30), fx, fy, face, zoomX, zoomY, d.colour, Clock(), 0, 0, 0, 0);
}
