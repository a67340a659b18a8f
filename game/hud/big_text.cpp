/*
 * Runs the banner in two steps: Prepare, reached through the Show functions, copies the text,
 * loads the font and lays out the letters, and Restart then sets them moving. Until Restart is
 * called state is 0, and Update and Draw do nothing. The letters move independently of one
 * another, and the banner finishes once all of them have reached state 3. The layout and the exit
 * limits assume a screen 800 pixels wide.
 */
#include "game/hud/big_text.h"

#include <cmath>

#include "engine/gr/font.h"
#include "engine/gr/material.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"

namespace {

const char* const BIG_FONT = "data/font/bigfont.jpg";
const char* const TRANSLATION_FILE = "data\\translation.ini";

// Indexed by banner kind, so the order must follow the BANNER_ values; slot 0 is a filler because
// kinds start at 1.
const char* const KIND_KEYS[] = {nullptr,
                                 "#GAME_GET_READY",
                                 "#GAME_GO",
                                 "#GAME_GOAL_COMPLETE",
                                 "#GAME_YOU_WIN",
                                 "#GAME_YOU_LOSE",
                                 "#GAME_EXPERT_COMPLETE",
                                 "#GAME_TIME_IS_OUT"};

// The start height's number: 0 when the first draw is 0, else the next
// draw less one.
int StartHeightDraw() {
    if (RandomRange(0, 32768) == 0) return 0;
    return RandomRange(0, 32768) - 1;
}

}  // namespace

void BigLetter::Start(char16_t c, int index, CGraphFont* font) {
    const char16_t one[2] = {c, 0};
    width = font ? grGetTextWidth(font, one, -1) : 0;
    height = font ? grGetLineHeight(font) : 0;
    ch = c;
    velocity = 80.0f;
    state = 1;
    pause = BIGLETTER_PAUSE_MS;
    const int r = StartHeightDraw();
    // Letter 0 starts at -50; with r = 32767 letter 5 starts at -150, so later letters tend to
    // land later.
    y = (float)(-50 - index * 20 * r / 32767);
}

void BigLetter::Update(int dt) {
    clock += dt;
    const float fdt = (float)dt;
    if (state == 1) {
        velocity = velocity + gravity * fdt / 100.0f;
        y = y + velocity * fdt / 800.0f;
        if (y > (float)restY) {
            // Takes the step back with the same velocity before flipping it, so the letter is
            // above the line again and rises with 0.3 of its speed.
            y = y - velocity * fdt / 800.0f;
            velocity = -bounce * velocity;
        }
        if (std::fabs(y - (float)restY) <= 5.0f && std::fabs(velocity) <= 30.0f) {
            state = 2;
            // Restarted so that the pause counts from the landing.
            clock = 0;
            velocity = 0.0f;
        }
    } else if (state == 2 && clock >= pause) {
        // The letter stands still now and velocity only drives the fade in Draw. It grows by 490 a
        // call whatever dt is, so the alpha drops below 0 on the 16th call, at 7840.
        velocity = velocity + 5.0f * gravity;
        if (255.0f - velocity / 30.0f < 0.0f || y >= 650.0f || y <= -50.0f || x >= 850.0f || x <= -50.0f)
            state = 3;
    }
}

void BigLetter::Draw(CGraphFont* font) const {
    if ((state != 1 && state != 2) || !font) return;
    float a = std::trunc(255.0f - velocity / 30.0f);
    if (a < 0.0f) a = 0.0f;
    if (a > 255.0f) a = 255.0f;
    const char16_t one[2] = {ch, 0};
    grDrawTextScaled(sMaterial(4, 2, 1, 30), font, (int)x, (int)y, 1.0f, 1.0f, one, sColor(255, 255, 255, (int)a), 0,
                     -1, 0);
}

BigText::~BigText() {
    if (font) grReleaseFont(font);
}

void BigText::Prepare(const char16_t* wideText, const char* fontFile, int bannerKind) {
    kind = bannerKind;
    text[0] = 0;
    if (font) grReleaseFont(font);
    font = fontFile ? grLoadFont(fontFile, nullptr) : nullptr;
    state = 0;
    // Longer texts are cut to what the banner holds.
    if (wideText) strCopyW(text, wideText, BIGTEXT_SIZE);
    letterCount = strLenW(text);
    for (int i = 0; i < BIGTEXT_SIZE; ++i) letters[i] = BigLetter();
    for (int i = 0; i < letterCount; ++i) letters[i].Start(text[i], i, font);
    Layout(kind);
}

void BigText::ShowKind(int bannerKind) {
    const char16_t* t = nullptr;
    // Any other kind leaves t null, which gives an empty banner that ends on its first Update
    // after Restart.
    if (bannerKind >= 1 && bannerKind <= 7) t = iniGetWText(TRANSLATION_FILE, KIND_KEYS[bannerKind]);
    Prepare(t, BIG_FONT, bannerKind);
}

void BigText::Show(const char16_t* wideText) { Prepare(wideText, BIG_FONT, 1); }

void BigText::ShowWithFont(const char16_t* wideText, const char* fontFile) { Prepare(wideText, fontFile, 1); }

// Replays the prepared text with new start heights; x stays as Layout set it, so the earlier gap
// is kept.
void BigText::Restart() {
    state = 1;
    kind = 1;
    letterCount = strLenW(text);
    for (int i = 0; i < letterCount; ++i) {
        BigLetter& l = letters[i];
        l.state = 1;
        l.velocity = 80.0f;
        const int r = StartHeightDraw();
        l.y = (float)(-50 - i * 20 * r / 32767);
    }
}

void BigText::Layout(int gap) {
    if (letterCount <= 0) return;
    int sum = 0;
    for (int i = 0; i < letterCount; ++i) sum += letters[i].width;
    // Centres the row: three letters of width 40 with a gap of 2 take 124, so they start at 338,
    // 380 and 422.
    letters[0].x = (float)((800 - sum - (letterCount - 1) * gap) / 2);
    for (int i = 1; i < letterCount; ++i)
        letters[i].x = (float)((int)letters[i - 1].x + letters[i - 1].width + gap);
}

void BigText::Update(int dt) {
    if (state != 1) return;
    bool running = false;
    for (int i = 0; i < letterCount; ++i) {
        letters[i].Update(dt);
        running |= letters[i].state == 1 || letters[i].state == 2;
    }
    if (!running) state = 2;
}

void BigText::Draw() {
    if (state != 1) return;
    for (int i = 0; i < letterCount; ++i) letters[i].Draw(font);
}
