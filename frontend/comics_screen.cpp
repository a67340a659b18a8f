/*
 * Runs a comic as a three-state sequence in which timerMs is restarted at each change of state.
 * Update advances the timer, the animation and then the music cues, while Draw turns state and
 * timer into a black overlay. The comic leaves state 1 either when the animation reports its end
 * or when OnCommand receives "skip", which deletes the animation early; code that uses it
 * therefore tests it for null. The prompt is drawn by a static callback, so its font, text and
 * phase are static too.
 */
#include "frontend/comics_screen.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frontend/anim_file.h"
#include "frontend/anim_play.h"
#include "frontend/front_ui.h"

namespace {

constexpr const char* kLayout = "data/menu/comics_screen.ini";
constexpr const char* kTranslation = "data/translation.ini";
constexpr int32_t kNever = INT32_MAX;

// A music cue: the track plays while from <= t < until (animation
// milliseconds) and fades out from stopAt on.
struct sComicCue {
    int comic;
    // Indexes cueSound, cueStarted and cueShared, so it must stay below COMICS_CUES and be unique
    // within one comic.
    int slot;
    const char* track;
    int32_t from, until;
    float volume;  // < 0: left as it is
    int32_t stopAt;
};

// The cue times assume the comics as authored.
constexpr sComicCue kCues[] = {
    {1, 0, "music3", 0, 12000, 0.2f, 12000},
    {1, 1, "music_trag", 15000, 37000, -1.0f, 37000},
    {1, 2, "music_com", 38000, 45000, -1.0f, 45000},
    {2, 0, "music3", 1, kNever, 0.5f, kNever},  // t > 0
    {3, 0, "music3", 1, 13000, 0.2f, 13000},
    {4, 0, "music_com", 1, kNever, -1.0f, kNever},
};

UIWnd* SkipButton(UIWnd* screen) { return screen->FindChild("skip"); }

int ClampByte(int64_t a) { return a < 0 ? 0 : (a > 255 ? 255 : (int)a); }

}  // namespace

float UIMenuComicsScreen::pressKeyPhase = 0.0f;
CGraphFont* UIMenuComicsScreen::pressKeyFont = nullptr;
char16_t UIMenuComicsScreen::pressKeyText[256] = {};

UIMenuComicsScreen::UIMenuComicsScreen(int n) {
    SetName("MENU_COMICS");
    comicNumber = n;
    char file[64];
    std::snprintf(file, sizeof(file), "data/comics/%d.anm", n);
    animation = new C_Animation(file);
    animation->Load();
    animation->LoadResources();
    animation->BuildSoundKeys();
    animation->Reset();
    animation->drawCallback = &UIMenuComicsScreen::DrawPressAnyKey;
    animation->Restart();

    pressKeyText[0] = 0;
    if (pressKeyFont) grReleaseFont(pressKeyFont);  // a screen before this one kept it
    pressKeyFont = grLoadFont("data/font/menu.tga", nullptr);
    strCopyW(pressKeyText, iniGetWText(kTranslation, "#MENU_COMICS_PRESS_ANY_KEY"), 256);

    if (n != COMICS_ENDING) {
        // The section's own "select" value stays.
        if (UIWnd* skip = CreateChildFromIni(kLayout, "skip", UI_STATE_NORMAL, -1))
            skip->SetColor(sColor(255, 255, 255, 0));  // invisible until it fades in
        skipFont = grLoadFont("data/font/textfont.jpg", nullptr);
        strCopyW(skipText, iniGetWText(kTranslation, "#MENU_COMICS_SKIP"), 64);
    }

    for (const sComicCue& c : kCues)
        if (c.comic == n) cueSound[c.slot] = AnimFindOrCreateSound(c.track, SND_TYPE_MUSIC, &cueShared[c.slot]);
    pressKeyPhase = 0.0f;
    Update(0);
}

UIMenuComicsScreen::~UIMenuComicsScreen() {
    delete animation;
    animation = nullptr;
    if (pressKeyFont) grReleaseFont(pressKeyFont);
    pressKeyFont = nullptr;
    if (skipFont) grReleaseFont(skipFont);
    skipFont = nullptr;
    for (int i = 0; i < COMICS_CUES; ++i) {
        AnimDropSound(cueSound[i], cueShared[i]);
        cueSound[i] = nullptr;
    }
}

// ---------------------------------------------------------------- update

void UIMenuComicsScreen::UpdateSkipAlpha() {
    // Fade-in by the time spent in state 1: 2500 ms gives alpha 127. This timer keeps running
    // while the animation waits at a key.
    int64_t a = timerMs <= 5000 ? (int64_t)timerMs * 255 / 5000 : 255;
    if (animation) {
        // The closing fade goes by animation time and replaces the value above, so it wins in a
        // short comic. With 1000 ms left the alpha is 51; past the end it turns negative and
        // ClampByte makes it 0.
        const int64_t d = AnimTrunc(animation->GetDuration() * 1000.0f);
        const int64_t c = AnimTrunc(animation->drawnTime * 1000.0f);
        // In float: in whole numbers the fraction is 0 for the last 5 s.
        if (c >= d - 5000) a = AnimTrunc((float)(d - c) / 5000.0f * 255.0f);
    }
    if (UIWnd* skip = SkipButton(this)) skip->SetColor(sColor(255, 255, 255, ClampByte(a)));
}

void UIMenuComicsScreen::UpdateCues() {
    if (!animation) return;
    const int32_t t = AnimTrunc(animation->drawnTime * 1000.0f);
    for (const sComicCue& c : kCues) {
        if (c.comic != comicNumber) continue;
        CSound* h = cueSound[c.slot];
        // The started flag keeps a track that ends by itself inside its window from being played
        // again on the next update.
        if (c.from <= t && t < c.until && !sndIsPlaying(h) && !cueStarted[c.slot]) {
            cueStarted[c.slot] = 1;
            sndFade(h, SND_FADE_IN, nullptr);
            if (c.volume >= 0.0f) sndSetVolume(h, c.volume);
            sndPlayHandle(h, 1);
        }
        // Clearing the flag cannot restart the cue at once, because until equals stopAt in every
        // row and the start test already fails at that time. The kNever test keeps INT32_MAX from
        // ever counting as a stop time.
        if (cueStarted[c.slot] && c.stopAt != kNever && t >= c.stopAt && sndIsPlaying(h)) {
            sndFade(h, SND_FADE_OUT, nullptr);
            cueStarted[c.slot] = 0;
        }
    }
}

int UIMenuComicsScreen::Update(int dtMs) {
    pressKeyPhase += (float)dtMs * 0.0005f;
    if (pressKeyPhase > 1.0f) pressKeyPhase -= 1.0f;
    timerMs += dtMs;
    // The change takes effect within this call: the block below already runs with the full dtMs,
    // and the zeroed timer makes the skip button start at alpha 0.
    if (state == 0 && timerMs >= fadeInMs) {
        timerMs = 0;
        state = 1;
    }
    if (state == 1) {
        UpdateSkipAlpha();
        if (animation) {
            animation->Advance(dtMs);
            if (animation->IsFinished()) {
                state = 2;
                timerMs = 0;
            }
        }
        // Cues follow Advance and run in state 1 only, so no cue starts or stops a track during
        // either fade.
        UpdateCues();
    }
    if (state == 2 && timerMs >= fadeOutMs) {
        // The last black frame shows at once, and again on every update
        // until the level controller removes the screen.
        timerMs = fadeOutMs;
        Draw();
        grPresent();
        finished = 1;
    }
    // The base is named outright, so an override in a class between UIWnd and this one would not
    // run.
    UIWnd::Update(dtMs);
    return 1;
}

// ---------------------------------------------------------------- draw

int UIMenuComicsScreen::Draw() {
    if (animation) animation->Draw(1.0f);
    UIWndSprite::Draw();
    UIWnd* skip = SkipButton(this);
    if (skipHover && skip && skipFont)
        grDrawTextScaled(MAT_STANDARD, skipFont, skip->x + skip->xs / 2, skip->y + skip->ys / 2, 1.0f, 1.0f, skipText,
                         sColor(COLOR_WHITE), 0, 0, 0);
    int a = 0;
    // The overlay comes last and covers the comic, the widgets and the hover text. At 250 of 1000
    // ms the fade-in alpha is 191; at 500 of 1000 ms the fade-out alpha is 127. The length tests
    // prevent a division by zero, and state 1 leaves the alpha at 0, which draws nothing.
    if (state == 0 && fadeInMs > 0) a = AnimTrunc(255.0f - 255.0f * (float)timerMs / (float)fadeInMs);
    if (state == 2 && fadeOutMs > 0) a = AnimTrunc(255.0f * (float)timerMs / (float)fadeOutMs);
    if (a > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, a < 255 ? a : 255));
    return 1;
}

void UIMenuComicsScreen::DrawPressAnyKey(float, float level, const sPointF* centre) {
    if (!pressKeyFont || !centre) return;
    // Shifts the sine from -1..1 to 0..1: phase 0 gives about half strength, 0.25 the peak and
    // 0.75 nearly nothing. The animation's level then scales the result.
    const float pulse = (std::sin(2.0f * pressKeyPhase * 3.1414999961853027f) + 1.0f) * 0.5f;
    const int32_t a = AnimTrunc(level * 255.0f * pulse);
    grDrawTextScaled(sMaterial(4, 2, 1, 30), pressKeyFont, AnimTrunc(centre->x), AnimTrunc(centre->y + 255.0f), 1.0f,
                     1.0f, pressKeyText, sColor(255, 255, 255, ClampByte(a)), 0, 0, 0);
}

// ---------------------------------------------------------------- input

int UIMenuComicsScreen::OnKeyDown(uint32_t key, intptr_t lParam) {
    // While clock is 0 the base class does not see the key, but the skip and continue steps below
    // still apply.
    const int r = clock == 0 ? 1 : UIWndSprite::OnKeyDown(key, lParam);
    // Key 27 is Escape. In the ending comic there is no skip button, so Escape falls through and
    // continues a waiting animation like other keys.
    if (key == 27 && SkipButton(this)) {
        uiSendCommand(this, "skip");
        return 1;
    }
    // Mouse buttons arrive as keys: a click continues too.
    if (animation && animation->IsWaiting()) animation->Continue();
    return r;
}

int UIMenuComicsScreen::OnChar(uint32_t ch, intptr_t lParam) {
    // Without a skip button a typed character does not continue the comic; there only OnKeyDown
    // does.
    if (animation && animation->IsWaiting() && SkipButton(this)) animation->Continue();
    return UIWnd::OnChar(ch, lParam);
}

int UIMenuComicsScreen::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    UIBaseMenu::OnMouseMove(buttons, lParam);
    if (UIWnd* skip = SkipButton(this)) skipHover = skip->HitTest(uiLParamX(lParam), uiLParamY(lParam)) ? 1 : 0;
    return 0;
}

int UIMenuComicsScreen::OnCommand(UIWnd* sender) {
    // Commands count only while the comic plays. A skip during the fade-in is ignored, and a
    // second one cannot restart the fade-out timer.
    if (state != 1) return 0;
    if (sender && std::strcmp(sender->name, "skip") == 0) {
        delete animation;  // its key sounds stop with it; the music plays on
        animation = nullptr;
        state = 2;
        timerMs = 0;
    }
    return UIWnd::OnCommand(sender);
}
