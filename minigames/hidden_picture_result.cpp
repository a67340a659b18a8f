/*
 * Runs the result panel as a state machine driven by Update. LoadWindow builds the children from a
 * table and parks the panel 600 pixels down, Show stores the figures and starts the slide, and
 * Update then steps from sliding to tally to done. The tally has no state of its own beyond
 * timerMs: SetTallyProgress maps a fraction from 0 to 1 to what the children show, so a key
 * release can jump straight to the end. LoadWindow must run before Show, because it sets the
 * durations, the children and the glow's resting size. Release undoes LoadWindow.
 */
#include "minigames/hidden_picture_result.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/gr/fill.h"
#include "engine/snd/snd.h"
#include "engine/ui/frame.h"
#include "engine/ui/game_cursor.h"
#include "engine/ui/widgets.h"
#include "engine/util/text_format.h"
#include "minigames/hidden_picture_butterflies.h"
#include "minigames/hidden_picture_game.h"

namespace {

constexpr const char* kLayout = "data/interface/hidden_picture/result_wnd.ini";
constexpr float kPi = 3.14159265f;

enum ChildKind { TEXT, SPRITE, BUTTON, FRAME };

struct sChildRow {
    const char* section;
    ChildKind kind;
    // Only the starting state. Each row that starts hidden is revealed later, by a step of
    // SetTallyProgress or, for "continue", by Update in the done state.
    bool hidden;
};

// Creation order; drawn from the last to the first, so the frame lies at
// the bottom and the texts on top.
constexpr sChildRow kChildren[] = {
    {"trash_txt", TEXT, false},     {"trash_txt_v", TEXT, false},   {"time_txt", TEXT, false},
    {"time_txt_v", TEXT, true},     {"scores_txt", TEXT, false},    {"scores_txt_v", TEXT, false},
    {"scores_txt_v", TEXT, true},   {"tscores_txt", TEXT, false},   {"tscores_txt_v", TEXT, false},
    {"quil", SPRITE, false},        {"glow_1", SPRITE, true},       {"glow_2", SPRITE, false},
    {"levelup_spr", SPRITE, false}, {"continue", BUTTON, true},     {"separator_spr", SPRITE, false},
    {"clock_spr", SPRITE, true},    {"trash_spr", SPRITE, true},    {"paw_spr", SPRITE, false},
    {"table_back", FRAME, false},
};
// An index into kChildren, so it must move with the table. Without the rename two children would
// answer to "scores_txt_v", and the tally could not address the flying copy.
constexpr int kScoresFlyRow = 6;  // a copy of the score, renamed "scores_fly"

// Both values are passed for each pattern; a pattern with one %d leaves b unused, and callers give
// 0 for it.
void SetNumbers(UIWnd* w, const char16_t* pattern, int32_t a, int32_t b) {
    if (!w) return;
    const sFormatArg args[2] = {sFormatArg::Num(a), sFormatArg::Num(b)};
    char16_t text[32];
    strFormatW(text, sizeof(text) / sizeof(text[0]), pattern, args, 2);
    w->SetText(text);
}

// Minutes and seconds of a millisecond value, whole seconds truncated;
// below zero it shows 00:00.
void SetTime(UIWnd* w, int32_t ms) {
    if (!w) return;
    const int32_t seconds = ms > 0 ? ms / 1000 : 0;
    char narrow[24];
    // 125999 ms becomes 125 seconds and shows as 02:05. Minutes are not capped at 99: the largest
    // int32_t gives 35791:23, which still fits the buffer.
    std::snprintf(narrow, sizeof(narrow), "%.2d:%.2d", (int)(seconds / 60), (int)(seconds % 60));
    char16_t text[24];
    int i = 0;
    // The text holds only digits and a colon, so widening byte by byte is a full conversion.
    for (; narrow[i]; ++i) text[i] = (char16_t)(unsigned char)narrow[i];
    text[i] = 0;
    w->SetText(text);
}

void ShowChild(UIWnd* w, bool shown) {
    if (w) w->SetHidden(!shown);
}

int Trunc(float v) { return (int)std::trunc(v); }

}  // namespace

cHiddenPictureResultWnd::cHiddenPictureResultWnd() {
    x = 100;
    y = 100;
    xs = 600;
    ys = 400;
}

cHiddenPictureResultWnd::~cHiddenPictureResultWnd() { Release(); }

void cHiddenPictureResultWnd::LoadWindow() {
    slideInMs = 1100;
    tallyMs = 8000;
    timerMs = 0;
    state = HPRESULT_LOADED;
    for (int i = 0; i < (int)(sizeof(kChildren) / sizeof(kChildren[0])); ++i) {
        const sChildRow& row = kChildren[i];
        UIWnd* w = nullptr;
        switch (row.kind) {
            case TEXT: w = new UITextStatic(); break;
            case SPRITE: w = new UIWndSprite(); break;
            case BUTTON: w = new UIWndButtonPrompt(); break;
            case FRAME: w = new cFrameDrawer(); break;
        }
        // A child that was not taken still belongs to this function, so it is deleted and its row
        // skipped. Later code must therefore accept a null from FindChild.
        if (!AddChild(w)) {
            delete w;
            continue;
        }
        if (row.kind == FRAME)
            static_cast<cFrameDrawer*>(w)->LoadFrame(kLayout, row.section);
        else
            w->Load(kLayout, row.section);
        if (i == kScoresFlyRow) w->SetName("scores_fly");
        // Set after loading, so that the state and the hidden flag from the table stand whatever
        // Load put there.
        w->state = row.kind == BUTTON ? UI_STATE_NORMAL : UI_STATE_IGNORE;
        w->SetHidden(row.hidden);
        // The tally narrows this sprite and shifts it, so its full width and left edge are kept
        // here to compute each step and restore the end picture.
        if (std::strcmp(row.section, "glow_1") == 0) {
            glowX = w->x;
            glowWidth = w->xs;
        }
    }
    inBin = objectCount = remainingMs = objectScore = timeScore = total = 0;
    delete butterflies;
    butterflies = new HPButterflyFlock();
    // slideOffset records how far below its resting place the panel now stands. It must change
    // together with each Move, since the slide moves by differences.
    Move(0, 600);
    slideOffset = 600;
    countSound = sndFindOrCreate("gp_cipher", 0);
    Update(0);
}

// newTotal already includes both scores of this game; SetTallyProgress subtracts them to find
// where the total starts. The fields must be filled before the calls below, which read them.
void cHiddenPictureResultWnd::Show(int found, int count, int remaining, int objectPoints, int timePoints,
                                   int newTotal) {
    inBin = found;
    objectCount = count;
    remainingMs = remaining;
    objectScore = objectPoints;
    timeScore = timePoints;
    total = newTotal;
    state = HPRESULT_SLIDING;
    timerMs = 0;
    Update(0);
    SetTallyProgress(0.0f);
    PlaySoundAtX("gp_butterfly", 400, 0);
}

// Replays the pointer's present position as a mouse move without buttons, so that children which
// have just appeared react although the mouse has not moved.
void cHiddenPictureResultWnd::RouteCursor() {
    if (g_cursor) OnMouseMove(0, uiPackPos(g_cursor->x, g_cursor->y));
}

// Shared by the time-out and the skip by key. Progress 1 writes the final values and stops the
// count sound, whichever phase was running.
void cHiddenPictureResultWnd::FinishTally() {
    SetTallyProgress(1.0f);
    state = HPRESULT_DONE;
    timerMs = 0;
}

int cHiddenPictureResultWnd::OnKeyDown(uint32_t key, intptr_t lParam) {
    UIWnd::OnKeyDown(key, lParam);
    return 1;
}

int cHiddenPictureResultWnd::OnChar(uint32_t ch, intptr_t lParam) {
    UIWnd::OnChar(ch, lParam);
    return 1;
}

// Focused is asked only after the routing, so a focus change made by this move already counts.
int cHiddenPictureResultWnd::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    RouteMouseMove(buttons, lParam);
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    return 1;
}

int cHiddenPictureResultWnd::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (state == HPRESULT_TALLY) {
        // The release that ends the tally does not press the button too.
        FinishTally();
        RouteCursor();
        return 1;
    }
    UIWnd::OnKeyUp(key, lParam);
    return 1;
}

// Without a parent the command is dropped. No member is used after the parent's call returns.
int cHiddenPictureResultWnd::OnCommand(UIWnd* sender) {
    if (parent) parent->OnCommand(sender);
    return 1;
}

int cHiddenPictureResultWnd::Update(int dtMs) {
    if (state == HPRESULT_SLIDING) {
        timerMs += dtMs;
        // At exactly slideInMs the other branch still runs, with a fraction of 1; Draw uses the
        // same limit for its veil. Time beyond the limit is not carried into the tally.
        if (timerMs > slideInMs) {
            state = HPRESULT_TALLY;
            timerMs = 0;
        } else {
            const float f = slideInMs > 0 ? (float)timerMs / (float)slideInMs : 1.0f;
            SetColor(sColor(255, 255, 255, Trunc(f * 255.0f)));
            // With 1100 ms, a timer of 550 gives alpha 127 and an offset of 300. If slideOffset
            // was still 600, the panel moves by -300.
            const int offset = Trunc((1.0f - f) * 600.0f);
            Move(0, offset - slideOffset);
            slideOffset = offset;
        }
    } else if (state == HPRESULT_TALLY) {
        timerMs += dtMs;
        if (timerMs > tallyMs)
            FinishTally();
        else
            SetTallyProgress(tallyMs > 0 ? (float)timerMs / (float)tallyMs : 1.0f);
    } else if (state == HPRESULT_DONE) {
        timerMs += dtMs;
        SetColor(sColor(0xFFFFFFFFu));
        ShowChild(FindChild("continue"), true);
        RouteCursor();  // the button under the pointer keeps the focus
    }
    if (butterflies && !butterflies->allFinished) butterflies->Update(dtMs);
    UIWnd::Update(dtMs);
    return 0;
}

// The veil lies under the panel and the butterflies over it. During the slide the veil darkens
// with the panel, to 64 at half-way; in the other states it stays at 128.
int cHiddenPictureResultWnd::Draw() {
    const float f = state == HPRESULT_SLIDING && timerMs <= slideInMs && slideInMs > 0
                        ? (float)timerMs / (float)slideInMs
                        : 1.0f;
    const int veil = Trunc(f * 128.0f);
    if (veil > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, veil));
    UIWnd::Draw();
    if (butterflies && !butterflies->allFinished) butterflies->Draw();
    return 0;
}

// The tally asks for the sound on every frame of a counting phase, so a sound that already plays
// is left alone and not started again.
void cHiddenPictureResultWnd::SetCountSound(bool on) {
    if (!countSound) return;
    if (on) {
        if (!sndIsPlaying(countSound)) sndPlayHandle(countSound, 1);
    } else if (sndIsPlaying(countSound)) {
        sndStop(countSound);
    }
}

// Phases over t: objects to 0.25, time from 0.35 to 0.6, glow from 0.7 to 0.75, flying score to
// 0.85, total to 0.95, with pauses between and after. At 8000 ms the objects take the first 2000
// ms. Frames may jump over a phase, so the last branch sets everything again.
void cHiddenPictureResultWnd::SetTallyProgress(float t) {
    UIWnd* found = FindChild("trash_txt_v");
    UIWnd* time = FindChild("time_txt_v");
    UIWnd* score = FindChild("scores_txt_v");
    UIWnd* totalText = FindChild("tscores_txt_v");
    UIWnd* fly = FindChild("scores_fly");
    UIWnd* glow = FindChild("glow_1");
    // A total of 1500 with 300 for objects and 200 for time starts from 1000.
    const int32_t before = total - timeScore - objectScore;
    if (t == 0.0f) {
        SetNumbers(found, u"%d/%d", inBin, objectCount);
        SetTime(time, remainingMs);
        SetNumbers(score, u"%d", 0, 0);
        SetNumbers(totalText, u"%d", before, 0);
    } else if (t <= 0.25f) {
        // Stretches the phase to 0..1. At t = 0.125, s is 0.5 and 7 objects show as 3, the
        // fraction cut off.
        const float s = 4.0f * t;
        SetNumbers(found, u"%d/%d", Trunc((float)inBin * s), objectCount);
        SetNumbers(score, u"%d", Trunc((float)objectScore * s), 0);
        SetCountSound(true);
        if (s >= 0.01f) ShowChild(FindChild("trash_spr"), true);
    } else if (t < 0.35f) {
        SetCountSound(false);
    } else if (t <= 0.6f) {
        const float s = 4.0f * (t - 0.35f);
        SetTime(time, Trunc((float)remainingMs * s));
        // The time points are added on top of the finished object points: 300 and half of 200 show
        // 400.
        SetNumbers(score, u"%d", Trunc((float)timeScore * s + (float)objectScore), 0);
        if (remainingMs <= 0) {
            // Sets 4800 of 8000 ms. Update recomputes t from timerMs, so the next step with time
            // in it passes 0.6 and lands in the pause.
            timerMs = Trunc((float)tallyMs * 0.6f);  // nothing to count: the time line is skipped
            ShowChild(FindChild("clock_spr"), true);
            ShowChild(time, true);
        } else {
            SetCountSound(true);
            if (s >= 0.01f) {
                ShowChild(FindChild("clock_spr"), true);
                ShowChild(time, true);
            }
        }
    } else if (t < 0.7f) {
        SetCountSound(false);
    } else if (t <= 0.75f) {
        const float g = 20.0f * (t - 0.7f);
        const int w = Trunc((float)glowWidth * g);
        if (glow) {
            glow->xs = (int16_t)w;
            static_cast<UIWndSprite*>(glow)->xsSpr = (int16_t)w;
            // Keeps the centre fixed while the glow widens: with glowX 100 and glowWidth 200, a
            // width of 50 starts at 175.
            glow->x = (int16_t)(glowX + glowWidth / 2 - w / 2);
            if (w > 0) glow->SetHidden(false);
        }
    } else if (t <= 0.85f) {
        const float u = 10.0f * (t - 0.75f);
        if (fly && score && totalText) {
            fly->SetHidden(false);
            fly->SetText(score->text);
            fly->y = (int16_t)Trunc((float)score->y + (float)(totalText->y - score->y) * u);
            auto* flyText = static_cast<UITextStatic*>(fly);
            // The text grows from normal size to three times at half-way and shrinks back as it
            // arrives.
            flyText->xFont = flyText->yFont = 1.0f + 2.0f * std::sin(kPi * u);
        }
    } else if (t < 0.95f) {
        const float v = 10.0f * (t - 0.85f);
        ShowChild(fly, false);
        SetCountSound(true);
        SetNumbers(totalText, u"%d", Trunc((float)before + (float)(total - before) * v), 0);
    } else if (t < 1.0f) {
        // Hidden here too, because a long frame can skip the phase before.
        ShowChild(fly, false);
        SetCountSound(false);
    } else {
        SetCountSound(false);
        SetNumbers(found, u"%d/%d", inBin, objectCount);
        ShowChild(FindChild("trash_spr"), true);
        SetTime(time, remainingMs);
        ShowChild(time, true);
        ShowChild(FindChild("clock_spr"), true);
        SetNumbers(score, u"%d", timeScore + objectScore, 0);
        SetNumbers(totalText, u"%d", total, 0);
        if (glow) {
            glow->SetHidden(false);
            glow->x = (int16_t)glowX;
            glow->xs = (int16_t)glowWidth;
            static_cast<UIWndSprite*>(glow)->xsSpr = (int16_t)glowWidth;
        }
        ShowChild(fly, false);
    }
}

// Taking the first child until none is left relies on RemoveChild closing the gap. The pointers
// are cleared after use, so a second run finds nothing to free.
void cHiddenPictureResultWnd::Release() {
    state = HPRESULT_NOT_SHOWN;
    while (children[0]) RemoveChild(children[0]);
    delete butterflies;
    butterflies = nullptr;
    if (countSound) {
        sndStop(countSound);
        sndRelease(countSound);
        countSound = nullptr;
    }
}
