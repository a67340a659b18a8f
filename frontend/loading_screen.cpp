/*
 * Builds the screen shown while a level loads and steps it from the fade-in to its end. The
 * constructor adds the layout's widgets, and FillInfo writes the day, the goal and a hint into
 * them. Update brightens the screen until state becomes 1, after which IsReady can turn true. Keys
 * and characters meet in KeyPressed, which sets leaving once the bar is full; Update then darkens
 * the cover that Draw paints on top and raises done.
 */
#include "frontend/loading_screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/gr/load_sprite.h"
#include "engine/ui/child_helpers.h"
#include "engine/util/front_rand.h"
#include "frontend/front_text.h"
#include "frontend/menu_dialog.h"
#include "game/game_progress.h"
#include "game/level/level_balance.h"

namespace {

constexpr const char* kLayout = "data/menu/loading_screen.ini";
constexpr const char* kHints = "data/menu/loading/loading_hints.ini";
constexpr const char* kTranslation = "data/translation.ini";

// Drawing order: the first child lies at the back.
constexpr const char* kChildren[] = {
    "back", "table", "logo", "paw", "quil", "border", "day", "day_var", "goal", "goal_var",
    "dfclty_str", "dfclty_str_var", "hint_img_var", "hint_text_var", "progress", "loading", "press_any_key",
};

enum { ADD_DRAW_ANIMAL = 6 };

void SetNumberText(UIWnd* w, int32_t n) {
    if (!w) return;
    char16_t text[32];
    const sFrontArg arg = sFrontArg::Num(n);
    FrontFormat(text, sizeof(text) / sizeof(text[0]), u"%d", &arg, 1);
    w->SetText(text);
}

// trunc towards zero into 32 bits; a value out of range (or not a number)
// becomes the smallest one, as the x86 conversion gives.
int32_t TruncToInt32(double v) {
    // The test is negated because every comparison with NaN is false, which sends NaN down this
    // branch too. A value such as -2147483648.5 passes and truncates to INT32_MIN by itself.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return (int32_t)v;
}


}  // namespace

UIMenuLoadingScreen::UIMenuLoadingScreen(int level) {
    SetName("MENU_LOADING");
    for (const char* section : kChildren) {
        if (std::strcmp(section, "table") == 0)
            FrontAddFrame(this, kLayout, section);
        else
            FrontAddLoaded(this, kLayout, section, UI_STATE_IGNORE);
    }
    if (UIWnd* d = FindChild("dfclty_str_var"))
        d->SetText(iniGetWText(kTranslation, g_progress.mode == 1 ? "#MENU_LOADING_DIFFICULTY_EXPERT"
                                                                  : "#MENU_LOADING_DIFFICULTY_NORMAL"));
    FillInfo(level);
    FrontShowChild(this, "press_any_key", false);
    Update(0);  // every child black before the first frame
}

// A hint named for this level under must_show wins; otherwise one is drawn from the hints whose
// first_level is not above the level. With first_level values 1, 3 and 5 and level 3, the draw is
// between hint_1 and hint_2. Without candidates the hint stays empty and its text is blank.
void UIMenuLoadingScreen::FillInfo(int level) {
    char key[32];
    std::snprintf(key, sizeof(key), "level_%d", level);
    char hint[256];
    strCopyN(hint, iniGetString(kHints, "must_show", key, ""), sizeof(hint));
    if (!hint[0]) {
        std::vector<int> candidates;
        for (int i = 1; i < INT32_MAX; ++i) {
            std::snprintf(key, sizeof(key), "hint_%d", i);
            const int first = iniGetInt(kHints, key, "first_level", 0);
            // The hints must be numbered without a gap, since the first one with no first_level,
            // or with 0, ends the scan.
            if (first == 0) break;
            if (first <= level) candidates.push_back(i);
        }
        if (!candidates.empty()) {
            const int r = FrontRand();
            std::snprintf(hint, sizeof(hint), "hint_%d", candidates[(size_t)r % candidates.size()]);
        }
    }
    SetNumberText(FindChild("day_var"), level);
    SetNumberText(FindChild("goal_var"), ComputeGoal());
    if (UIWnd* t = FindChild("hint_text_var")) {
        const char* textKey = hint[0] ? iniGetString(kHints, hint, "text", "") : "";
        t->SetText(textKey[0] ? iniGetWText(kTranslation, textKey) : u"");
    }
    if (UIWnd* img = FindChild("hint_img_var")) {
        char image[256];
        strCopyN(image, hint[0] ? iniGetString(kHints, hint, "image", "") : "", sizeof(image));
        // The old picture of each state is released first, so FillInfo can run again on a filled
        // screen.
        for (int s = UI_STATE_IGNORE; s <= UI_STATE_PRESS; ++s) {
            grReleaseSprite(img->sprites[s]);
            img->sprites[s] = LoadSprite(image);
        }
    }
}

// Adds Number_request plus k for each animal bought, multiplies by the score and takes the level's
// percentage. Requests of 3 and 4 with k 1 give n 9; a score of 50 and 80 percent make 450 and
// then 360, which goes through Round100. The level comes from g_progress, not from the
// constructor's argument.
int UIMenuLoadingScreen::ComputeGoal() {
    const int L = g_progress.level, M = g_progress.mode;
    const int E = L >= 1 && L <= 13 ? 1 : (L >= 14 && L <= 26 ? 2 : 3);
    char folder[] = "data/Episodes/e0";
    // Writes over the last character before the terminator: level 20 gives E 2 and the folder
    // data/Episodes/e2.
    folder[sizeof(folder) - 2] = (char)('0' + E);
    char suffix[] = "-mode0";
    suffix[sizeof(suffix) - 2] = (char)('0' + M);
    char levels[64], animals[64], map[64];
    std::snprintf(levels, sizeof(levels), "%s/balance-levels%s.ini", folder, suffix);
    std::snprintf(animals, sizeof(animals), "%s/balance-animals%s.ini", folder, suffix);
    std::snprintf(map, sizeof(map), "%s/map%s.ini", folder, suffix);

    char key[32];
    std::snprintf(key, sizeof(key), "level_%02d", L);
    const int32_t k = iniGetInt(levels, "k_number_request", key, 0);
    // Data may hold any numbers: the sums wrap in 32 bits instead of
    // overflowing.
    uint32_t n = 0;
    for (int i = 0; i < g_progress.purchases.count; ++i) {
        const PurchaseRecord& p = g_progress.purchases.data[i];
        if (p.add_draw != ADD_DRAW_ANIMAL) continue;
        char type[256];
        strCopyN(type, iniGetString(map, p.name, "type", ""), sizeof(type));
        n += (uint32_t)iniGetInt(animals, type, "Number_request", 0) + (uint32_t)k;
    }
    const int32_t score = iniGetInt(levels, "main", "score", 0);
    const char* rangeKey = BalanceRangeName(L);
    const int32_t pct = rangeKey[0] ? iniAtol(iniGetString(levels, "main", rangeKey, "")) : 0;
    const int32_t scoreTimesN = (int32_t)(uint32_t)((int64_t)score * (int64_t)(int32_t)n);
    return Round100(TruncToInt32((double)scoreTimesN * (double)pct / 100.0));
}

void UIMenuLoadingScreen::SetProgress(float f) { SetLoadingProgress(this, f); }

// Update sets the timer back to 0 as it enters state 1, so this turns true only after a further
// update with time in it, not in the one that ends the fade.
int UIMenuLoadingScreen::IsReady() { return state == 1 && timerMs > 0; }

void UIMenuLoadingScreen::KeyPressed() {
    if (leaving) return;
    // A layout without a bar could never be left: it counts as full.
    UIWnd* bar = FindChild("progress");
    // A key that comes before the bar is full is dropped, not remembered.
    if (!bar || bar->GetValue() >= 1.0f) {
        leaving = 1;
        overlayAlpha = 1;
    }
}

int UIMenuLoadingScreen::OnKeyDown(uint32_t key, intptr_t lParam) {
    KeyPressed();
    return UIBaseMenu::OnKeyDown(key, lParam);  // swallowed until the first update
}

int UIMenuLoadingScreen::OnChar(uint32_t ch, intptr_t lParam) {
    KeyPressed();
    return UIWnd::OnChar(ch, lParam);
}

int UIMenuLoadingScreen::Update(int dtMs) {
    if (leaving && !done) {
        // The cover grows per update, whatever dtMs is: from 1 it reaches 253 after 28 updates,
        // and the 29th clamps it to 255 and raises done.
        overlayAlpha += 9;
        if (overlayAlpha > 255) {
            overlayAlpha = 255;
            done = 1;
        }
    }
    timerMs += dtMs;
    if (state == 0) {
        if (timerMs > fadeInMs) timerMs = fadeInMs;
        const int c = FrontFadeAlpha(timerMs, fadeInMs);
        SetColor(sColor(c, c, c, 255));
        if (timerMs >= fadeInMs) {
            timerMs = 0;
            state = 1;
        }
    }
    UIWnd::Update(dtMs);
    return 1;
}

int UIMenuLoadingScreen::Draw() {
    grFillRect(0, 0, 800, 600, sColor(255, 0, 255, 255));
    UIWndSprite::Draw();
    if (leaving) grFillRect(0, 0, 800, 600, sColor(1, 1, 1, overlayAlpha < 255 ? overlayAlpha : 255));
    return 1;
}
