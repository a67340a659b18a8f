#include "frontend/splash_screens.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "engine/gr/blit.h"
#include "engine/gr/display.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/str.h"
#include "frontend/menu_dialog.h"

namespace {

constexpr const char* kSplashIni = "data/logo/splash.ini";
constexpr const char* kPreloadIni = "data/menu/game_preloading.ini";
constexpr const char* kSpriteList = "data/ListUseSprites.ini";
constexpr const char* kScoresIni = "data/menu/scores.ini";
// More list entries than this are a broken file: the load (which redraws
// and presents after every entry) would block the game for good.
constexpr int32_t kMaxPreloadSprites = 4096;

bool BarFull(UIWnd* screen) {
    UIWnd* bar = screen->FindChild("progress");
    return bar && bar->GetValue() >= 1.0f;
}

}  // namespace

// ------------------------------------------------------------------ splash

UIMenuSplashScreen::UIMenuSplashScreen() {
    SetName("MENU_SPLASH");
    count = (uint32_t)iniGetInt(kSplashIni, "splash", "num", 0);
    LoadSplash();
}

UIMenuSplashScreen::~UIMenuSplashScreen() {
    grReleaseSprite(picture);
    picture = nullptr;
}

void UIMenuSplashScreen::LoadSplash() {
    elapsedMs = 0;
    char key[40];
    std::snprintf(key, sizeof(key), "splash%u_time", (unsigned)index);
    pictureMs = (uint32_t)iniGetInt(kSplashIni, "splash", key, 0);
    grReleaseSprite(picture);
    std::snprintf(key, sizeof(key), "splash%u_spr", (unsigned)index);
    picture = LoadSprite(iniGetString(kSplashIni, "splash", key, ""));
}

int UIMenuSplashScreen::Update(int dtMs) {
    if (elapsedMs < pictureMs) {
        elapsedMs += (uint32_t)dtMs;
        return 0;
    }
    if (index < count) {
        // The constructor already loaded picture 0 with index 0, so picture
        // 0 comes up twice and stays for twice its time.
        LoadSplash();
        index += 1;
        return 0;
    }
    finished = 1;
    uiSendCommand(parent, "mss_SUICIDE");
    return 1;
}

int UIMenuSplashScreen::Draw() {
    if (picture) grDraw(0, 0, picture, 0);
    return 0;
}

// ------------------------------------------------------------------ preloading

UIMenuGamePreloading::UIMenuGamePreloading() {
    SetName("GAME_PRELOADING");
    for (const char* section : {"back", "progress", "loading", "press_any_key"})
        FrontAddLoaded(this, kPreloadIni, section, UI_STATE_IGNORE);
    if (UIWnd* press = FindChild("press_any_key")) press->SetHidden(true);
    state = 0;
    timerMs = 0;
    fadeInMs = 1000;
    fadeOutMs = 700;
    leaving = 0;
    preloaded = 0;
    Update(0);
}

UIMenuGamePreloading::~UIMenuGamePreloading() = default;

void UIMenuGamePreloading::SetProgress(float f) {
    UIWnd* bar = FindChild("progress");
    if (!bar) return;
    bar->SetValue(f < 1.0f ? f : 1.0f);
    if (bar->GetValue() < 1.0f) return;
    if (UIWnd* press = FindChild("press_any_key")) {
        if (press->IsHidden()) timerMs = 0;  // the wait counts from here
        press->SetHidden(false);
    }
    if (UIWnd* loading = FindChild("loading")) loading->SetHidden(true);
}

void UIMenuGamePreloading::Redraw() {
    Draw();
    grPresent();
}

void UIMenuGamePreloading::EnsureDefaultScores() {
    // A row lacking either key (a table cut short by a kill, a hand edit)
    // takes its default; the whole change is one save, so a kill now leaves
    // the old table or the complete one.
    const char* scores = profileScoresPath();
    iniBeginBatch(scores);
    for (int row = 1; row <= 10; ++row) {
        char scoreKey[24], nameKey[24];
        std::snprintf(scoreKey, sizeof(scoreKey), "scores_%d", row);
        std::snprintf(nameKey, sizeof(nameKey), "name_%d", row);
        if (iniGetString(scores, "default", scoreKey, nullptr) && iniGetString(scores, "default", nameKey, nullptr))
            continue;  // an existing row is never touched
        profileScoresWriteInt("default", scoreKey, iniGetInt(kScoresIni, "dflt_scores", scoreKey, 0));
        char name[256];
        strCopyN(name, iniGetString(kScoresIni, "dflt_scores", nameKey, ""), sizeof(name));
        profileScoresWriteString("default", nameKey, name);
    }
    iniEndBatch();
}

namespace {

// The index of a key "spr%d" (any letter case), or -1.
int32_t SpriteKeyIndex(const char* key) {
    if ((key[0] | 0x20) != 's' || (key[1] | 0x20) != 'p' || (key[2] | 0x20) != 'r') return -1;
    const char* d = key + 3;
    if (!*d || (d[0] == '0' && d[1])) return -1;  // "%d" writes no leading zeros
    int32_t v = 0;
    for (; *d; ++d) {
        if (*d < '0' || *d > '9' || v >= kMaxPreloadSprites) return -1;
        v = v * 10 + (*d - '0');
    }
    return v;
}

struct sSpriteList {
    std::vector<std::string> names;
    std::vector<bool> seen;
};

}  // namespace

void UIMenuGamePreloading::PreloadSprites() {
    SetProgress(0.0f);
    Redraw();
    EnsureDefaultScores();
    int32_t n = iniGetInt(kSpriteList, "main", "NumberUseSprite", 0);
    if (n > kMaxPreloadSprites) {
        logPrintf("WARNING: %s lists %d sprites; only the first %d are loaded.\n", kSpriteList, (int)n,
                  (int)kMaxPreloadSprites);
        n = kMaxPreloadSprites;
    }
    // The names in one pass over the list (a lookup per name would scan the
    // whole text each time); the first line of a key wins, as in a lookup.
    sSpriteList list;
    if (n > 0) {
        list.names.resize((size_t)n);
        list.seen.resize((size_t)n);
        iniForEachValue(
            kSpriteList, "main",
            [](void* user, const char* key, const char* value) {
                auto* l = static_cast<sSpriteList*>(user);
                const int32_t i = SpriteKeyIndex(key);
                if (i < 0 || (size_t)i >= l->names.size() || l->seen[(size_t)i]) return;
                l->seen[(size_t)i] = true;
                l->names[(size_t)i].assign(value, strnlen(value, 255));
            },
            &list);
    }
    for (int32_t i = 0; i < n; ++i) {
        const std::string& name = list.names[(size_t)i];
        // The reference is kept for the whole run: later loads of the name
        // share the sprite instead of reading the file again.
        if (!name.empty()) LoadSprite(name.c_str());
        SetProgress((float)i / (float)n);
        Redraw();
    }
    SetProgress(1.0f);
    Redraw();
    GameCursorShow(1);
}

void UIMenuGamePreloading::NoteKey() {
    if (BarFull(this)) leaving = 1;
}

int UIMenuGamePreloading::OnKeyDown(uint32_t key, intptr_t lParam) {
    NoteKey();
    if (clock == 0) return 1;
    return UIWndSprite::OnKeyDown(key, lParam);
}

int UIMenuGamePreloading::OnChar(uint32_t ch, intptr_t lParam) {
    NoteKey();
    return UIWnd::OnChar(ch, lParam);
}

int UIMenuGamePreloading::Update(int dtMs) {
    UIWnd::Update(dtMs);
    timerMs += dtMs;
    if (state == 0) {
        if (timerMs > fadeInMs) timerMs = fadeInMs;
        const int v = FrontFadeAlpha(timerMs, fadeInMs);
        SetColor(sColor(v, v, v, 255));
        if (timerMs >= fadeInMs) {
            timerMs = 0;
            state = 1;
        }
    } else if (state == 1) {
        if (!preloaded) {
            PreloadSprites();
            preloaded = 1;
        }
        if (BarFull(this) && timerMs > 7000) leaving = 1;
        if (leaving) {
            state = 2;
            timerMs = 0;
        }
    } else if (state == 2) {
        if (timerMs > fadeOutMs) timerMs = fadeOutMs;
        const int v = FrontFadeAlphaOut(timerMs, fadeOutMs);
        SetColor(sColor(v, v, v, 255));
        if (timerMs >= fadeOutMs) {
            timerMs = fadeOutMs;
            Redraw();  // the black frame stays up while the main menu is built
            uiSendCommand(parent, "mgp_SUICIDE");
        }
    }
    return 1;
}

// ------------------------------------------------------------------ end of the game

UIMenuEndGameScreen::UIMenuEndGameScreen() {
    SetName("MENU_ENDGAME");
    elapsedMs = 0;
    durationMs = iniGetInt(kSplashIni, "endgame", "time", 0);
    picture = LoadSprite(iniGetString(kSplashIni, "endgame", "spr", ""));
}

UIMenuEndGameScreen::~UIMenuEndGameScreen() {
    grReleaseSprite(picture);
    picture = nullptr;
}

int UIMenuEndGameScreen::Update(int dtMs) {
    elapsedMs += dtMs;
    if (elapsedMs >= durationMs)
        uiSendCommand(parent, "megs_SUICIDE");
    else
        UIWnd::Update(dtMs);
    return 1;
}

int UIMenuEndGameScreen::Draw() {
    if (picture) grDraw(0, 0, picture, 0);
    UIWndSprite::Draw();
    return 1;
}

int UIMenuEndGameScreen::OnKeyDown(uint32_t, intptr_t) {
    elapsedMs = durationMs;
    Update(0);
    return 0;
}

int UIMenuEndGameScreen::OnChar(uint32_t ch, intptr_t lParam) { return OnKeyDown(ch, lParam); }
