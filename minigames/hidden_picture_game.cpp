/*
 * Runs the bonus game as a state machine: Update adds the step to a shared timer, lets the current
 * state decide on the next one, and hands the running game to PlayStep. Clicks arrive through
 * OnKeyDown and only change object states, the clock and the miss and combo counters; PlayStep
 * moves the objects on and judges the win or the loss. EndGame then scores, saves and opens the
 * result window, whose command starts the fade-out. Draw reads the same state and timer and
 * changes no game data. Start must come first, since it makes the loading window that leads to
 * LoadGame.
 */
#include "minigames/hidden_picture_game.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/gr/blit.h"
#include "engine/gr/display.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/material.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/text_format.h"
#include "game/game_progress.h"
#include "game/hud/big_text.h"
#include "game/music_playlist.h"
#include "minigames/hidden_picture_loading.h"
#include "minigames/hidden_picture_result.h"

namespace {

constexpr const char* kDir = "data/interface/hidden_picture/";
constexpr const char* kTranslation = "data/translation.ini";
constexpr const char* kBigFont = "data/font/bigfont.jpg";
constexpr const char* kComboFont = "data/font/font_exellent.tga";
constexpr const char* kMenuFont = "data/font/menu.tga";
// Scene pixels. kBinX is also the x from which the drop into the bin is heard.
constexpr int kBinX = 3, kBinY = 517, kTimeBackX = 3, kTimeBackY = 90, kTimeX = 18, kTimeY = 108;
constexpr int kClockFrames = 25;
constexpr int kMissWindowMs = 2000;
// Compared with missCount, which the first miss of a series sets to 0, so the fourth quick miss
// brings the penalty.
constexpr int kMissesToPenalty = 3;
constexpr float kPi = 3.14159265f;

// The picture shared by games 1-3, 4-6 and 7-9.
int PictureOf(int n) { return n <= 3 ? 1 : (n <= 6 ? 2 : 3); }

// A file of the game's folder; a name that does not fit is refused (empty).
void GameFile(char* out, size_t size, int n, const char* name) {
    const int len = std::snprintf(out, size, "%sgame_%d/%s", kDir, n, name);
    // A cut-off path could name some other file, so it becomes empty instead; LoadGame tests for
    // that before loading a sprite.
    if (len < 0 || (size_t)len >= size) out[0] = 0;
}

// The caller owns the banner and frees it with DeleteBanner, as Release does.
BigText* NewBanner(const char* key, const char* font) {
    BigText* t = new BigText();
    t->ShowWithFont(iniGetWText(kTranslation, key), font);
    t->state = 1;
    return t;
}

void DeleteBanner(BigText*& t) {
    delete t;
    t = nullptr;
}

void ReleaseFont(CGraphFont*& f) {
    if (f) grReleaseFont(f);
    f = nullptr;
}

// The banner drawn dy pixels off its laid-out line.
void DrawShifted(BigText* t, float dy) {
    if (!t) return;
    for (int i = 0; i < t->letterCount; ++i) t->letters[i].y += dy;
    t->Draw();
    // The letters go back at once, or the shift would add up from frame to frame.
    for (int i = 0; i < t->letterCount; ++i) t->letters[i].y -= dy;
}

void UpdateBanners(BigText* a, BigText* b, int dtMs) {
    if (a) a->Update(dtMs);
    if (b) b->Update(dtMs);
}

// "%.2d:%.2d" of a millisecond value, whole seconds; never below 00:00.
void FormatTime(char* out, int size, int32_t ms) {
    // Cut, not rounded: 61999 ms gives 61 seconds and "01:01", and the last 999 ms already read
    // "00:00".
    const int32_t seconds = ms > 0 ? ms / 1000 : 0;
    std::snprintf(out, (size_t)size, "%.2d:%.2d", (int)(seconds / 60), (int)(seconds % 60));
}

// One coordinate of a cubic Bezier curve: t = 0 gives p0 and t = 1 gives p3, while p1 and p2 only
// pull the path between them. The result is cut toward zero to a whole pixel.
int Cubic(float p0, float p1, float p2, float p3, float t) {
    const float u = 1.0f - t;
    return (int)std::trunc(p0 * u * u * u + 3.0f * p1 * u * u * t + 3.0f * p2 * u * t * t + p3 * t * t * t);
}

}  // namespace

CSound* PlaySoundAtX(const char* name, int x, int y) {
    (void)y;
    // In floats: an integer division would centre everything but the edges.
    float pan = (float)(x - 400) / 400.0f;
    // x = 400 is the centre and x = 200 gives -0.5; points off the 800 pixel scene are held at
    // full left or right.
    if (pan < -1.0f) pan = -1.0f;
    if (pan > 1.0f) pan = 1.0f;
    return sndPlayEx(name, SND_TYPE_SOUND, -1.0f, pan, -1.0f);
}

sPoint HiddenObjectFlightPoint(int x, int y, float t) {
    float p1x, p1y, p2x, p2y;
    // Each quarter has its own two control points. The tests are strict, so x = 400 counts as
    // right and y = 300 as lower.
    if (x < 400 && y < 300) {
        p1x = 800, p1y = 500, p2x = 10, p2y = 400;
    } else if (x < 400) {
        p1x = 600, p1y = 100, p2x = -100, p2y = -50;
    } else if (y < 300) {
        p1x = 100, p1y = 10, p2x = 0, p2y = 300;
    } else {
        p1x = 450, p1y = 0, p2x = -50, p2y = 100;
    }
    // Every flight ends at (30, 580). From (100, 100) at t = 0.5, x is 12.5 + 300 + 3.75 + 3.75 =
    // 320 and y is 12.5 + 187.5 + 150 + 72.5 = 422.5, cut to 422.
    return sPoint(Cubic((float)x, p1x, p2x, 30.0f, t), Cubic((float)y, p1y, p2y, 580.0f, t));
}

cHiddenPictureGame::cHiddenPictureGame() {
    SetName("HiddenPict_Game");
    x = 0;
    y = 0;
    xs = 800;
    ys = 600;
}

cHiddenPictureGame::~cHiddenPictureGame() {
    // Release goes first: it walks both arrays to delete what they point to, which needs their
    // contents still in place.
    Release();
    objects.Free();
    comboTexts.Free();
}

void cHiddenPictureGame::Start(int number, int day) {
    state = HP_STATE_LOADING;
    elapsedMs = 0;
    gameNumber = number;
    delete loadingWnd;
    loadingWnd = new cHiddenPictureLoadingWnd(number, day);
    // A step of no time sets the loading window up without loading the game: IsReady wants time
    // spent in the shown state.
    Update(0);
}

// ---------------------------------------------------------------- loading

void cHiddenPictureGame::LoadGame(int n) {
    // A number outside 1..9 plays game 1; the same fallback holds for the picture and the config
    // below.
    if (n < 1 || n > 9) n = 1;
    const int b = PictureOf(n);
    char path[256];
    std::snprintf(path, sizeof(path), "%sbackground_%d.jpg", kDir, b);
    if (CSprite* back = LoadSprite(path)) {
        scene = grCreateSprite(800, 600, "");
        // The background is painted once into a scene-sized sprite. The old target must come back
        // before anything else is drawn, or that would land in the scene too.
        CSprite* before = grGetTarget();
        grSetTarget(scene);
        const int w = back->width;
        // The three games of a picture see it shifted by a sixth of its width each. At a width of
        // 2400 it is drawn at x = -800 for game 1, -400 for game 2 and 0 for game 3.
        grDraw(w / 6 * ((n - 1) % 3) - w / 3, 0, back, 0);
        grSetTarget(before);
        grReleaseSprite(back);
    }

    char config[128];
    GameFile(config, sizeof(config), n, "config.ini");
    durationMs = iniGetInt(config, "general", "duration", 0);
    penaltyMs = iniGetInt(config, "general", "penalty", 0);
    scorePerObject = iniGetInt(config, "general", "scores_per_object", 0);
    scorePerSecond = iniGetInt(config, "general", "scores_per_second", 0);
    // Sections run obj_01, obj_02 and so on without a gap: the first one lacking an "obj" entry
    // ends the list, and later ones are not read.
    for (int i = 1; i < 10000; ++i) {
        char section[16];
        std::snprintf(section, sizeof(section), "obj_%.2d", i);
        char picture[256], icon[256];
        const char* name = iniGetString(config, section, "obj", "");
        if (!name[0]) break;
        GameFile(picture, sizeof(picture), n, name);
        GameFile(icon, sizeof(icon), n, iniGetString(config, section, "icon", ""));
        HiddenObject* o = new HiddenObject();
        o->picture = picture[0] ? LoadSprite(picture) : nullptr;
        o->icon = icon[0] ? LoadSprite(icon) : nullptr;
        o->x = iniGetInt(config, section, "x", 0);
        o->y = iniGetInt(config, section, "y", 0);
        // An object the array did not take has no owner, so it and its sprites are freed here and
        // loading of objects stops.
        if (!objects.PushBack(o)) {
            ReleaseSpriteAndNull(o->picture);
            ReleaseSpriteAndNull(o->icon);
            delete o;
            break;
        }
    }

    elapsedMs = 0;
    fadeInMs = fadeOutMs = 1000;
    wonTextMs = lostTextMs = 2800;
    penaltyTextMs = 2200;
    startTextMs = 3200;
    inBin = found = 0;

    winText = NewBanner("#HIDDENPICTURE_WINSTRING", kBigFont);
    failText = NewBanner("#HIDDENPICTURE_FAILSTRING", kBigFont);
    penaltyText1 = NewBanner("#HIDDENPICTURE_PENALTYSTRING_1", kBigFont);
    penaltyText2 = NewBanner("#HIDDENPICTURE_PENALTYSTRING_2", kBigFont);
    startText1 = NewBanner("#HIDDENPICTURE_STARTSTRING_1", kBigFont);
    startText2 = NewBanner("#HIDDENPICTURE_STARTSTRING_2", kBigFont);
    for (BigText* t : {startText1, startText2})
        for (int i = 0; i < t->letterCount; ++i) t->letters[i].pause = 1500;

    // Starts past the window, so the first miss of the game opens a new series instead of
    // continuing one.
    missTimerMs = kMissWindowMs + 1;
    missCount = 0;
    barEmpty = LoadSprite("data/interface/hidden_picture/progress_e.tga");
    barFull = LoadSprite("data/interface/hidden_picture/progress_f.tga");
    barX = 57;
    barY = 517;
    binSprite = LoadSprite("data/interface/hidden_picture/household_bin.tga");
    countFont = grLoadFont(kMenuFont, nullptr);
    countX = 60;
    countY = 568;
    clockSprite = LoadSprite("data/interface/hidden_picture/clock.jpg");
    // ClockFrame picks one of these frames by the share of the time used.
    if (clockSprite) grSetFrames(clockSprite, kClockFrames, kClockFrames);
    timeBack = LoadSprite("data/interface/hidden_picture/timeback.tga");
    timeFont = grLoadFont(kMenuFont, nullptr);
    barFill = 0.0f;

    // Made now but not shown: EndGame fills it through Show, and it is updated, drawn and given
    // input only from the result state on.
    resultWnd = new cHiddenPictureResultWnd();
    resultWnd->LoadWindow();
    resultWnd->parent = this;  // its commands reach the game; no child here

    char loop[16];
    // Games sharing a picture share its background sound, ho_back1 to ho_back3.
    std::snprintf(loop, sizeof(loop), "ho_back%d", b);
    ambience = sndFindOrCreate(loop, SND_TYPE_SOUND);
    comboCount = 0;
    comboTimerMs = 0;
    comboWindowMs = 1000;
}

void cHiddenPictureGame::StepLoading(int dtMs) {
    if (!loadingWnd) return;
    loadingWnd->Update(dtMs);
    // Once: a layout whose bar is missing or never reaches half would
    // otherwise load the game again on every step.
    if (!loaded && loadingWnd->IsReady()) {
        SetLoadingProgress(loadingWnd, 0.5f);
        loadingWnd->Draw();
        grPresent();  // the half bar is up while the game loads
        LoadGame(gameNumber);
        loaded = 1;
        loadingWnd->gameLoaded = 1;
        // A full bar, or gameLoaded where the layout has no bar, is what lets a key close the
        // loading window.
        SetLoadingProgress(loadingWnd, 1.0f);
    }
    // Holds only after a key has started the window's fade-out and that has run its length, so the
    // game is loaded by now. The window itself stays until Release or another Start.
    if (loadingWnd->IsFinished()) {
        state = HP_STATE_FADE_IN;
        timerMs = 0;
        g_musicPlaylist.Stop(0);
        if (ambience) sndPlayHandle(ambience, 1);
    }
}

// ---------------------------------------------------------------- update

void cHiddenPictureGame::NextAfter(int32_t lengthMs, int32_t next) {
    // Any time beyond lengthMs is dropped. The next state counts from 0, which the fades in Draw
    // depend on.
    if (timerMs < lengthMs) return;
    state = next;
    timerMs = 0;
}

int cHiddenPictureGame::Update(int dtMs) {
    if (state == HP_STATE_LOADING) StepLoading(dtMs);
    // A range test on the enum values, so a new timed state must be numbered between these two. As
    // it follows StepLoading, the step that ends the loading already counts toward the fade-in.
    if (state >= HP_STATE_FADE_IN && state <= HP_STATE_FADE_OUT) timerMs += dtMs;
    switch (state) {
        case HP_STATE_FADE_IN: NextAfter(fadeInMs, HP_STATE_START_TEXTS); break;
        case HP_STATE_START_TEXTS:
            UpdateBanners(startText1, startText2, dtMs);
            NextAfter(startTextMs, HP_STATE_PLAY);
            break;
        case HP_STATE_PENALTY:
            UpdateBanners(penaltyText1, penaltyText2, dtMs);
            NextAfter(penaltyTextMs, HP_STATE_PLAY);
            break;
        case HP_STATE_WON:
            UpdateBanners(winText, nullptr, dtMs);
            // EndGame sets the next state itself, so the score is added and saved just once per
            // game.
            if (timerMs >= wonTextMs) EndGame();
            break;
        case HP_STATE_LOST:
            UpdateBanners(failText, nullptr, dtMs);
            if (timerMs >= lostTextMs) EndGame();
            break;
        case HP_STATE_RESULT:
            if (resultWnd) resultWnd->Update(dtMs);
            break;
        case HP_STATE_FADE_OUT:
            NextAfter(fadeOutMs, HP_STATE_FINISHED);
            if (resultWnd) resultWnd->Update(dtMs);
            break;
        default: break;
    }
    // After the switch, so a step that enters play also plays. During a penalty the objects and
    // the bar move on, but the clock stands, as PlayStep adds to it only in the play state.
    if (state == HP_STATE_PLAY || state == HP_STATE_PENALTY) PlayStep(dtMs);
    return 0;
}

void cHiddenPictureGame::PlayStep(int dtMs) {
    missTimerMs += dtMs;
    // Trims the overrun of the step before. The time-out test below is strict, so the next added
    // step crosses the limit again while the game waits for objects in the air.
    if (elapsedMs > durationMs) elapsedMs = durationMs;
    comboTimerMs += dtMs;
    bool inAir = false;
    // Both are counted afresh from the object states on each step, so between steps they are as
    // old as the last PlayStep; SearchClick and EndGame read them that way.
    found = inBin = 0;
    for (HiddenObject* o : objects) {
        if (o->state == HP_OBJECT_POPPING) {
            o->popMs += dtMs;
            // The flight starts counting on the next step; time left over from the pop is not
            // carried into it.
            if (o->popMs >= o->popLengthMs) o->state = HP_OBJECT_FLYING;
        } else if (o->state == HP_OBJECT_FLYING) {
            o->flightMs += dtMs;
            if (o->flightMs >= o->flightLengthMs) {
                o->state = HP_OBJECT_IN_BIN;
                PlaySoundAtX("ho_found_drop", kBinX, 0);
            }
        }
        if (o->state != HP_OBJECT_HIDDEN) ++found;
        if (o->state == HP_OBJECT_IN_BIN) ++inBin;
        if (o->state == HP_OBJECT_POPPING || o->state == HP_OBJECT_FLYING) inAir = true;
    }
    // The bar follows the bin at a tenth of its length a second.
    if (objects.count > 0 && barFill < (float)inBin / (float)objects.count)
        barFill += (float)dtMs * 0.001f * 0.1f;
    if (state == HP_STATE_PLAY) {
        elapsedMs += dtMs;
        // An empty game can never fill its bar: it is lost when its time is out.
        const bool allInBin = objects.count > 0 && inBin == objects.count;
        bool winTest = false;
        // Objects still popping or flying put off the loss, so one clicked just before the end can
        // still reach the bin and win the game.
        if (elapsedMs > durationMs) {
            if (allInBin) {
                winTest = true;
            } else if (!inAir) {
                PlaySoundAtX("w_you_loose", 400, 0);
                state = HP_STATE_LOST;
                timerMs = 0;
            }
        } else if (allInBin) {
            winTest = true;
        }
        // With everything in the bin the win still waits for the bar, and the clock runs on
        // meanwhile. An empty bar needs about ten seconds to fill. The limit is just under 1
        // because barFill is a sum of small float steps.
        if (winTest && barFill >= 0.999f) {
            PlaySoundAtX("w_you_win", 400, 0);
            state = HP_STATE_WON;
            timerMs = 0;
        }
    }
    for (BigText* t : comboTexts) t->Update(dtMs);
}

// Reached from both a win and a loss: a lost game still scores the objects in its bin.
void cHiddenPictureGame::EndGame() {
    const int32_t objectScore = scorePerObject * inBin;
    // Whole seconds only: a duration of 120000 with 74500 used leaves 45500 ms, so 45 seconds are
    // paid. An overrun of less than a second is cut to 0 and costs nothing.
    const int32_t timeScore = (int32_t)std::trunc((double)(durationMs - elapsedMs) * 0.001) * scorePerSecond;
    const int32_t total = g_progress.totalScores + timeScore + objectScore;
    // Saved before the result is shown, so the total does not depend on the player pressing
    // continue.
    SaveScore(total);
    if (resultWnd) resultWnd->Show(inBin, objects.count, durationMs - elapsedMs, objectScore, timeScore, total);
    timerMs = 0;
    state = HP_STATE_RESULT;
    if (ambience) sndStop(ambience);
    g_musicPlaylist.PlaySingleTrack();
}

void cHiddenPictureGame::SaveScore(int total) {
    g_progress.totalScores = total;
    const sReplayChoice replay = ProgressReadReplay();
    // Both values must be set for a replay; otherwise the progress is saved as it stands.
    if (replay.hiddenGame == 0 || replay.from == 0) {
        g_progress.Save(0);
        return;
    }
    // A replayed game counts to the level the player came from, whose
    // totals the progress holds; the replayed level keeps its own.
    const int32_t replayed = g_progress.level;
    g_progress.level = replay.from;
    g_progress.Save(0);
    // The level is swapped only around the save, then put back both in memory and in the profile.
    g_progress.level = replayed;
    profileSetInt("CUR", "LEVEL", replayed);
}

// ---------------------------------------------------------------- input

void cHiddenPictureGame::AddCombo() {
    // Called with comboCount already raised, so the lowest number shown is 2. The texts gather in
    // comboTexts until Release deletes them.
    char16_t text[BIGTEXT_SIZE];
    const sFormatArg arg = sFormatArg::Num(comboCount);
    strFormatW(text, BIGTEXT_SIZE, iniGetWText(kTranslation, "#HIDDENPICTURE_COMBOSTRING"), &arg, 1);
    BigText* t = new BigText();
    t->ShowWithFont(text, kComboFont);
    t->state = 1;
    if (!comboTexts.PushBack(t)) delete t;
}

void cHiddenPictureGame::SearchClick(int px, int py) {
    bool hit = false;
    for (HiddenObject* o : objects) {
        if (o->state != HP_OBJECT_HIDDEN) continue;
        // A picture-less object is a point at its corner.
        const int w = o->picture ? o->picture->width : 0, h = o->picture ? o->picture->height : 0;
        // All four edges count as inside. The loop does not stop at a hit, so overlapping hidden
        // objects under one click all pop, and the second of them already continues the combo.
        if (px < o->x || px > o->x + w || py < o->y || py > o->y + h) continue;
        hit = true;
        PlaySoundAtX("ho_found", px, py);
        o->state = HP_OBJECT_POPPING;
        o->popMs = 0;
        // Each find restarts the window: finds at 0, 800 and 1500 ms count 1, 2, 3, and one at
        // 2600 starts again at 1. The count test keeps the very first find from being taken for a
        // combo.
        if (comboTimerMs <= comboWindowMs && comboCount >= 1) {
            comboCount += 1;
            AddCombo();
        } else {
            comboCount = 1;
        }
        comboTimerMs = 0;
    }
    // A hit leaves the miss series untouched. Once every object has been found, stray clicks cost
    // nothing, and a game without objects has no misses at all.
    if (hit || found >= objects.count) return;
    // Misses one second apart set the count to 0, 1, 2 and 3, and the last brings the penalty. A
    // pause of more than two seconds starts over at 0.
    missCount = missTimerMs <= kMissWindowMs ? missCount + 1 : 0;
    if (missCount >= kMissesToPenalty) {
        elapsedMs += penaltyMs;
        // Held at the duration, so the loss is left to PlayStep, which finds it in the first play
        // step after the penalty.
        if (elapsedMs > durationMs) elapsedMs = durationMs;
        // The timer has been running all through play; unless it is cleared, the penalty could end
        // on its first step.
        timerMs = 0;
        state = HP_STATE_PENALTY;
        missCount = 0;
        if (penaltyText1) penaltyText1->Restart();
        if (penaltyText2) penaltyText2->Restart();
        PlaySoundAtX("ho_penalty", 400, 0);
    }
    missTimerMs = 0;
}

int cHiddenPictureGame::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (state == HP_STATE_LOADING) {
        if (loadingWnd) loadingWnd->OnKeyDown(key, lParam);
        return 0;
    }
    // The click position travels in lParam. Clicks outside the play state, such as during the
    // opening or penalty texts, find nothing and count as no miss.
    if (state == HP_STATE_PLAY && key == UIKEY_LBUTTON) SearchClick(uiLParamX(lParam), uiLParamY(lParam));
    if (state == HP_STATE_RESULT && resultWnd) resultWnd->OnKeyDown(key, lParam);
    return 1;
}

int cHiddenPictureGame::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (state == HP_STATE_RESULT && resultWnd) resultWnd->OnKeyUp(key, lParam);
    return 1;
}

int cHiddenPictureGame::OnChar(uint32_t ch, intptr_t lParam) {
    if (state == HP_STATE_LOADING && loadingWnd) loadingWnd->OnChar(ch, lParam);
    if (state == HP_STATE_RESULT && resultWnd) resultWnd->OnChar(ch, lParam);
    return 1;
}

int cHiddenPictureGame::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    if (state == HP_STATE_RESULT && resultWnd) resultWnd->OnMouseMove(buttons, lParam);
    return 1;
}

int cHiddenPictureGame::OnCommand(UIWnd* sender) {
    // Sent by the result window, whose parent is this game. The state test keeps a second press
    // from restarting a fade-out under way.
    if (state == HP_STATE_RESULT && sender && std::strcmp(sender->name, "continue") == 0) {
        timerMs = 0;
        state = HP_STATE_FADE_OUT;
    }
    return 1;
}

// ---------------------------------------------------------------- drawing

int cHiddenPictureGame::ClockFrame() const {
    // No config: no duration, and the clock stands at its first picture.
    if (durationMs <= 0 || !clockSprite) return 0;
    const int frames = grGetFrameCount(clockSprite);
    // With 25 frames and half of the time used this is 12.5, cut to 12. At the full duration it
    // would be 25, one past the last frame, hence the limit below.
    const int f = (int)std::trunc((double)frames * (double)elapsedMs / (double)durationMs);
    if (f < 0) return 0;
    return f >= frames ? frames - 1 : f;
}

void cHiddenPictureGame::RemainingTimeText(char* out, int size) const { FormatTime(out, size, durationMs - elapsedMs); }

void cHiddenPictureGame::DrawObject(const HiddenObject& o) {
    switch (o.state) {
        case HP_OBJECT_HIDDEN:
            if (o.picture) grDraw(o.x, o.y, o.picture, 0);
            break;
        case HP_OBJECT_POPPING: {
            if (!o.icon) break;
            const float t = o.popLengthMs > 0 ? (float)o.popMs / (float)o.popLengthMs : 1.0f;
            // The icon swells from its own size to one and a half times at the middle and back
            // again, so it starts the flight unscaled. An icon 40 wide is 60 wide at t = 0.5.
            const float s = 1.0f + 0.5f * std::sin(kPi * t);
            const int pw = o.picture ? o.picture->width : 0, ph = o.picture ? o.picture->height : 0;
            const int w = (int)std::trunc((float)o.icon->width * s), h = (int)std::trunc((float)o.icon->height * s);
            // Centred on the picture, so the icon grows evenly to all sides whatever its size.
            grDrawMatStretch(MAT_STANDARD, o.x + pw / 2 - w / 2, o.y + ph / 2 - h / 2, w, h, o.icon, 0, 0,
                             o.icon->width, o.icon->height, sColor(0xFFFFFFFFu), 0);
            break;
        }
        case HP_OBJECT_FLYING: {
            if (!o.icon) break;
            const float t = o.flightLengthMs > 0 ? (float)o.flightMs / (float)o.flightLengthMs : 1.0f;
            const sPoint p = HiddenObjectFlightPoint(o.x, o.y, t);
            grDraw(p.x - o.icon->width / 2, p.y - o.icon->height / 2, o.icon, 0);
            break;
        }
        // Objects in the bin are not drawn; only the count and the bar show them.
        default: break;
    }
}

void cHiddenPictureGame::DrawVeil(int alpha) {
    // An alpha of 0 or less draws nothing, so callers may pass a fade's raw result.
    if (alpha > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, alpha > 255 ? 255 : alpha));
}

int cHiddenPictureGame::Draw() {
    if (state == HP_STATE_LOADING) {
        if (loadingWnd) loadingWnd->Draw();
        return 0;
    }
    if (state == HP_STATE_NONE) return 0;
    if (scene) grDraw(0, 0, scene, 0);
    for (HiddenObject* o : objects)
        if (o->state != HP_OBJECT_FLYING) DrawObject(*o);
    // A second pass puts the flying icons above all objects still in the scene. The bar and the
    // bin come later and cover them.
    for (HiddenObject* o : objects)
        if (o->state == HP_OBJECT_FLYING) DrawObject(*o);
    if (barEmpty) {
        grDraw(barX, barY, barEmpty, 0);
        if (barFull) {
            CSprite* target = grGetTarget();
            // Only the filled part of the full bar gets through: at x = 57, a bar 200 wide and
            // half full is cut at 157.
            grSetClip(target, barX, barY, (int)std::trunc((float)barX + (float)barEmpty->width * barFill),
                      barY + barEmpty->height);
            grDraw(barX, barY, barFull, 0);
            // Without this the bin, the texts and the windows drawn next would be clipped to the
            // bar.
            grSetClip(target, 0, 0, 800, 600);
        }
    }
    if (binSprite) grDraw(kBinX, kBinY, binSprite, 0);
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", (int)inBin, (int)objects.count);
    if (countFont) grDrawTextA(countFont, countX, countY, text, 0, -1, 0);
    if (timeBack) grDraw(kTimeBackX, kTimeBackY, timeBack, 0);
    RemainingTimeText(text, sizeof(text));
    if (timeFont) grDrawTextA(timeFont, kTimeX, kTimeY, text, 0, -1, 0);
    if (clockSprite) grDraw(0, 0, clockSprite, ClockFrame());
    for (BigText* t : comboTexts) t->Draw();

    switch (state) {
        case HP_STATE_FADE_IN:
            // Lightens from full black to about three quarters, where the next state takes over
            // with 192.
            DrawVeil(255 - (int)std::trunc(64.0f * (float)timerMs / (float)(fadeInMs > 0 ? fadeInMs : 1)));
            break;
        case HP_STATE_START_TEXTS: {
            const float f = startTextMs > 0 ? (float)timerMs / (float)startTextMs : 1.0f;
            // Holds for the first four fifths, then clears: at 0.9 of the time the alpha is about
            // 96, and at the end 0, so play begins without a veil.
            DrawVeil(f < 0.8f ? 192 : (int)std::trunc((1.0f - f) * 5.0f * 192.0f));
            DrawShifted(startText1, -30.0f);
            DrawShifted(startText2, 30.0f);
            break;
        }
        case HP_STATE_PENALTY:
            DrawShifted(penaltyText1, -30.0f);
            DrawShifted(penaltyText2, 30.0f);
            break;
        case HP_STATE_WON:
            if (winText) winText->Draw();
            break;
        case HP_STATE_LOST:
            if (failText) failText->Draw();
            break;
        case HP_STATE_RESULT:
            if (resultWnd) resultWnd->Draw();
            break;
        case HP_STATE_FADE_OUT:
            if (resultWnd) resultWnd->Draw();
            // Laid over the result window, so that darkens along with the scene.
            DrawVeil((int)std::trunc(255.0f * (float)timerMs / (float)(fadeOutMs > 0 ? fadeOutMs : 1)));
            break;
        case HP_STATE_FINISHED:
            if (resultWnd) resultWnd->Draw();
            // Stays black for as long as the game is kept in its finished state.
            DrawVeil(255);
            break;
        default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- release

void cHiddenPictureGame::Release() {
    ReleaseSpriteAndNull(scene);
    for (HiddenObject* o : objects) {
        ReleaseSpriteAndNull(o->picture);
        ReleaseSpriteAndNull(o->icon);
        delete o;
    }
    // The pointers are dead now; with the count at 0 a second Release, such as the destructor's,
    // finds nothing to delete.
    objects.count = 0;
    // Goes through the addresses of the members, so each one is nulled as well as deleted.
    for (BigText** t : {&winText, &failText, &penaltyText1, &penaltyText2, &startText1, &startText2}) DeleteBanner(*t);
    for (BigText* t : comboTexts) delete t;
    comboTexts.count = 0;
    ReleaseSpriteAndNull(barEmpty);
    ReleaseSpriteAndNull(barFull);
    ReleaseSpriteAndNull(binSprite);
    ReleaseFont(countFont);
    ReleaseSpriteAndNull(clockSprite);
    if (resultWnd) {
        resultWnd->Release();
        delete resultWnd;
        resultWnd = nullptr;
    }
    delete loadingWnd;
    loadingWnd = nullptr;
    ReleaseSpriteAndNull(timeBack);
    ReleaseFont(timeFont);
    if (ambience) {
        sndStop(ambience);
        sndRelease(ambience);
        ambience = nullptr;
    }
    // In this state Update and Draw do nothing, so neither touches what was just released.
    state = HP_STATE_NONE;
}
