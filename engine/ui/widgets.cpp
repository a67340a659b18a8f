// The widgets screens are built from, and the widget factory.
#include "engine/ui/widgets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "engine/gr/blit.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"

namespace {

// The key is tested before lParam is unpacked, so a keyboard key, whose lParam is no position,
// never reaches HitTest.
bool IsClickInside(UIWnd* w, uint32_t key, intptr_t lParam) {
    return key == UIKEY_LBUTTON && w->HitTest(uiLParamX(lParam), uiLParamY(lParam));
}

// Draws columns [sx, sx + w) and rows [sy, sy + h) of the sprite 1:1,
// cut to what the sprite holds.
void DrawRegion1to1(sMaterial m, int px, int py, CSprite* s, int sx, int sy, int w, int h, sColor c) {
    // A negative source origin draws nothing rather than being shifted. Overhang on the right or
    // bottom shrinks source and destination together, which keeps the scale 1:1: with a sprite 100
    // wide, sx 60 and w 80, w becomes 40.
    if (!s || sx < 0 || sy < 0) return;
    if (sx + w > s->width) w = s->width - sx;
    if (sy + h > s->height) h = s->height - sy;
    if (w <= 0 || h <= 0) return;
    grDrawMatStretch(m, px, py, w, h, s, sx, sy, w, h, c, 0);
}

// The receiver gets a counted reference of its own, so either window can release its font
// independently. A font it already has is kept.
void ShareFont(UIWnd* from, UIWnd* to) {
    if (!to->font && from->font) to->font = static_cast<CGraphFont*>(grAddRefFont(from->font));
}

// Unlike ShareFont this overrides an existing font, and clears it when the source has none. The
// equality test must come first: the old font is released before the new reference is taken, which
// could drop the last reference if both were the same.
void ReplaceFont(UIWnd* from, UIWnd* to) {
    if (to->font == from->font) return;
    if (to->font) grReleaseFont(to->font);
    to->font = from->font ? static_cast<CGraphFont*>(grAddRefFont(from->font)) : nullptr;
}

// A prompt's own "prompt" is not followed: a section naming itself (or a
// cycle) would load without end.
int s_loadingPrompt = 0;

constexpr float kMaxFontScale = 1024.0f;

}  // namespace

// ---------------------------------------------------------------- UIWndSprite

int UIWndSprite::Load(const char* ini, const char* section) {
    UIWnd::Load(ini, section);
    if (!ini || !section) return 0;
    // Zero here means the sprite's own width or height, resolved in Draw.
    xsSpr = (int16_t)iniGetCoord(ini, section, "xsSpr", 0);
    ysSpr = (int16_t)iniGetCoord(ini, section, "ysSpr", 0);
    // The default -1 aligns left or top. Clamping before the cast keeps the sign, which is all
    // Draw looks at: 200 becomes 127 and still means right, where a bare cast would give -56 and
    // mean left.
    xalignSpr = (int8_t)iniGetIntClamped(ini, section, "xalignSpr", -1, INT8_MIN, INT8_MAX);
    yalignSpr = (int8_t)iniGetIntClamped(ini, section, "yalignSpr", -1, INT8_MIN, INT8_MAX);
    return 0;
}

int UIWndSprite::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor || state == 0) return 0;
    if (UIWnd::OnKeyDown(key, lParam)) return 1;
    // A press counts only in state 2, so the window must have been made active first. The base
    // handler has had the key before this and wins if it takes it.
    if (state == 2 && (key == UIKEY_RETURN || IsClickInside(this, key, lParam))) {
        SetState(3);
        return 1;
    }
    return 0;
}

int UIWndSprite::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor) {
        if (UIWnd::OnKeyUp(key, lParam)) return 1;
        return EditorKey(key, lParam);
    }
    if (state == 0) return 0;
    if (UIWnd::OnKeyUp(key, lParam)) return 1;
    if (state == 3 && (key == UIKEY_RETURN || IsClickInside(this, key, lParam))) {
        // The state goes back to active before the command is sent, so the handler sees a released
        // button, and it is not touched again afterwards. The handler's result becomes the result
        // of the key.
        state = 2;
        return OnCommand(this);
    }
    // A release outside keeps the button pressed until the mouse routing
    // makes it active again.
    return 0;
}

int UIWndSprite::Draw() {
    if (IsHidden()) return 0;
    // The mask keeps the index within the four state sprites and matches the bit layout of flips.
    const int st = state & 3;
    if (CSprite* s = sprites[st]) {
        int w = xsSpr ? xsSpr : s->width;
        int h = ysSpr ? ysSpr : s->height;
        // The unsigned sizes are taken before mirroring makes w or h negative, because alignment
        // needs the real extent. With x 100, xs 200 and a width of 50, the sprite starts at 100
        // (left), 175 (centre) or 250 (right).
        const int aw = std::abs(w), ah = std::abs(h);
        if (flips & (1u << st)) w = -w;
        if (flips & (1u << (4 + st))) h = -h;
        const int px = xalignSpr < 0 ? x : (xalignSpr == 0 ? x + (xs - aw) / 2 : x + xs - aw);
        const int py = yalignSpr < 0 ? y : (yalignSpr == 0 ? y + (ys - ah) / 2 : y + ys - ah);
        grDrawMatStretch(Material(), px, py, w, h, s, 0, 0, s->width, s->height, colour, 0);
    }
    DrawText();
    DrawBounds();
    // Children are packed from slot 0, so the first null ends the list. A higher slot is drawn
    // later and covers a lower one.
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->Draw();
    return 0;
}

// ---------------------------------------------------------------- UIWndButtonPrompt

UIWndButtonPrompt::~UIWndButtonPrompt() {
    // The prompt is held outside children[], so this class owns it and deletes it itself.
    delete prompt;
    prompt = nullptr;
}

int UIWndButtonPrompt::Load(const char* ini, const char* section) {
    UIWndSprite::Load(ini, section);
    if (!ini || !section || s_loadingPrompt) return 0;
    char promptSection[256];
    strCopyN(promptSection, iniGetString(ini, section, "prompt", ""), sizeof(promptSection));
    if (!promptSection[0]) return 0;
    // Loading a second time replaces the earlier prompt. A section without a "prompt" returns
    // above and leaves the existing one in place.
    delete prompt;
    prompt = new UIWndButtonIE;
    // The prompt is itself a UIWndButtonIE, whose Load comes back through this function. The
    // counter makes that nested call stop after its own sprite data, and it must be lowered again
    // or later windows would get no prompt.
    ++s_loadingPrompt;
    prompt->Load(ini, promptSection);
    --s_loadingPrompt;
    prompt->state = 0;
    ReplaceFont(this, prompt);
    return 0;
}

void UIWndButtonPrompt::OnFocusChanged() {
    // The prompt shows only while its owner is active or pressed. Its visibility is changed here
    // and not in Draw, so it follows the state only when this notification arrives.
    if (prompt) prompt->SetHidden(!(state == 2 || state == 3));
}

int UIWndButtonPrompt::Draw() {
    if (prompt) prompt->Draw();
    return UIWndSprite::Draw();
}

// ---------------------------------------------------------------- UIWndButtonIE

int UIWndButtonIE::Load(const char* ini, const char* section) {
    UIWndButtonPrompt::Load(ini, section);
    if (!ini || !section) return 0;
    static const char* const kCapKeys[8] = {"leftignore",  "leftnormal",  "leftactive",  "leftpress",
                                            "rightignore", "rightnormal", "rightactive", "rightpress"};
    // The key order must match the sprite slots: four left caps by state from UIWND_LEFT_CAP on,
    // then four right caps. A missing or empty key keeps whatever sprite the slot already has.
    for (int i = 0; i < 8; ++i) {
        const char* value = iniGetString(ini, section, kCapKeys[i], "");
        if (!value[0]) continue;
        char file[256];
        strCopyN(file, value, sizeof(file));
        grReleaseSprite(sprites[UIWND_LEFT_CAP + i]);
        sprites[UIWND_LEFT_CAP + i] = grLoadSprite(file, nullptr, 0);
    }
    return 0;
}

// The caps keep their natural size and the middle sprite is stretched between them. With xs 200
// and caps 16 and 20 wide, the middle covers 164 pixels from x + 16 and the right cap starts at x
// + 180. Flips mirror only the middle. Children are not drawn here, and UISwitchSelect relies on
// that to show just its focused option.
int UIWndButtonIE::Draw() {
    if (IsHidden()) return 0;
    const int st = state & 3;
    CSprite* L = LeftCap();
    CSprite* R = RightCap();
    const int lw = L ? L->width : 0, rw = R ? R->width : 0;
    const int axs = std::abs((int)xs);
    const sMaterial m = Material();
    if (CSprite* s = sprites[st]) {
        int w = axs - lw - rw, h = s->height;
        if (flips & (1u << st)) w = -w;
        if (flips & (1u << (4 + st))) h = -h;
        grDrawMatStretch(m, x + lw, y, w, h, s, 0, 0, s->width, s->height, colour, 0);
    }
    if (L) grDrawMatStretch(m, x, y, L->width, L->height, L, 0, 0, L->width, L->height, colour, 0);
    if (R) grDrawMatStretch(m, x + axs - rw, y, R->width, R->height, R, 0, 0, R->width, R->height, colour, 0);
    DrawText();
    DrawBounds();
    if (prompt) prompt->Draw();
    return 0;
}

// ---------------------------------------------------------------- UITextStatic

int UITextStatic::Load(const char* ini, const char* section) {
    UIWndSprite::Load(ini, section);
    if (!ini || !section) return 0;
    // Scales far past any screen only risk overflowing the text layout.
    xFont = iniGetFloatClamped(ini, section, "xFont", 1.0f, 0.0f, kMaxFontScale);
    yFont = iniGetFloatClamped(ini, section, "yFont", 1.0f, 0.0f, kMaxFontScale);
    return 0;
}

// Greedy word wrap: words are added while the line still fits xs, and an overflow breaks at the
// last space that did fit. If ten characters fit, "one two three" measures "one", then "one two",
// then overflows at 13 characters, giving "one two" and "three". The entries of lines point into
// out, so they are valid only as long as that buffer. Returns the number of lines stored.
int UITextStatic::BreakLines(char16_t* out, int outSize, const char16_t* lines[UITEXT_MAX_LINES]) const {
    if (!out || outSize <= 0) return 0;
    int used = 0, count = 0;
    auto emit = [&](int from, int to) {
        if (count >= UITEXT_MAX_LINES) return;
        const int n = to - from;
        // A line that does not fit in the remaining buffer, with its zero, is left out whole
        // rather than cut. The count does not rise, so every stored pointer refers to a terminated
        // string.
        if (used + n + 1 > outSize) return;
        lines[count++] = out + used;
        for (int k = 0; k < n; ++k) out[used++] = text[from + k];
        out[used++] = 0;
    };
    auto width = [&](int from, int to) {
        // Without a font everything measures 0, so only "<>" breaks lines.
        if (!font) return 0;
        return (int)std::lround((double)grGetTextWidth(font, text + from, to - from) * (double)xFont);
    };
    const int len = strLenW(text);
    int p = 0;
    while (count < UITEXT_MAX_LINES) {
        // One paragraph: up to the next "<>" or the end.
        int end = p;
        while (end < len && !(text[end] == u'<' && text[end + 1] == u'>')) ++end;
        int lineStart = p;
        int lastSpace = -1;
        int pos = p;
        while (count < UITEXT_MAX_LINES) {
            int next = pos;
            while (next < end && text[next] != u' ') ++next;
            if (width(lineStart, next) > xs) {
                if (lastSpace >= lineStart) {
                    emit(lineStart, lastSpace);
                    lineStart = pos = lastSpace + 1;
                } else {
                    // One word wider than the box: it gets a line of its
                    // own, so every line consumes something.
                    emit(lineStart, next);
                    lineStart = pos = next + 1;
                }
                lastSpace = -1;
                // The break consumed the paragraph's last character, such as a trailing space, so
                // no empty extra line is added.
                if (lineStart >= end) break;
                continue;
            }
            if (next >= end) {
                emit(lineStart, end);
                break;
            }
            lastSpace = next;
            pos = next + 1;
        }
        if (end >= len) break;
        p = end + 2;
    }
    return count;
}

int UITextStatic::Draw() {
    if (IsHidden()) return 0;
    DrawStateSprite();
    if (font && text[0]) {
        // Wrapping adds at most one zero per line to the characters of the text, so this size
        // holds any full text without dropping a line.
        char16_t buffer[(int)UIWND_TEXT_SIZE + (int)UITEXT_MAX_LINES + 1];
        const char16_t* lines[UITEXT_MAX_LINES];
        const int n = BreakLines(buffer, (int)(sizeof(buffer) / sizeof(buffer[0])), lines);
        const int lh = grGetLineHeight(font);
        const int axs = std::abs((int)xs), ays = std::abs((int)ys);
        // The block of n lines is aligned as a whole. With ys 100, a line height of 20 and three
        // lines, it starts at y (top), y + 20 (centre) or y + 40 (bottom).
        int ly = yalign > 0 ? y + ays - lh * n : (yalign == 0 ? y + (ays - lh * n) / 2 : y);
        // This is an anchor and not the left edge: xalign goes on to the text call, which places
        // each line relative to it.
        const int ax = xalign > 0 ? x + axs : (xalign == 0 ? x + axs / 2 : x);
        // The select value shifts the style by state and wraps around: select 2 in state 3 gives
        // style 1.
        const int style = (GetSelect() + state) % 4;
        for (int i = 0; i < n; ++i) {
            grDrawTextScaled(Material(), font, ax, ly, xFont, yFont, lines[i], colour, style, xalign, -1);
            ly += lh;
        }
    }
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) children[i]->Draw();
    return 0;
}

// ---------------------------------------------------------------- UIAnimWnd

int UIAnimWnd::Load(const char* ini, const char* section) {
    UIWndSprite::Load(ini, section);
    if (!ini || !section) return 0;
    char keyIni[256];
    strCopyN(keyIni, iniGetString(ini, section, "animkey", ""), sizeof(keyIni));
    if (keyIni[0]) LoadKeys(keyIni);
    return 0;
}

// Reads sections "0", "1" and so on, replacing the keys held before. Only key 0 may have time 0;
// in a later section a zero or missing time ends the list. A key without "visible" hides the
// window for the segment it starts.
int UIAnimWnd::LoadKeys(const char* keyIni) {
    keyCount = 0;
    for (int i = 0; i < UIANIM_MAX_KEYS; ++i) {
        char section[16];
        std::snprintf(section, sizeof(section), "%d", i);
        const int t = iniGetIntClamped(keyIni, section, "time", 0, 0, INT32_MAX);
        if (i > 0 && t == 0) break;
        sAnimKey& k = keys[keyCount++];
        k.time = t;
        k.x = (int16_t)iniGetCoord(keyIni, section, "x", 0);
        k.y = (int16_t)iniGetCoord(keyIni, section, "y", 0);
        k.visible = (uint8_t)iniGetInt(keyIni, section, "visible", 0);
    }
    return keyCount;
}

int UIAnimWnd::Update(int dtMs) {
    // At least two keys and a positive last time are needed; the latter also keeps the modulo
    // below from dividing by zero. The last key's time is the length of the loop.
    if (keyCount >= 2 && keys[keyCount - 1].time > 0) {
        const int32_t t = (int32_t)(clock % (uint32_t)keys[keyCount - 1].time);
        for (int i = 0; i + 1 < keyCount; ++i) {
            const sAnimKey& a = keys[i];
            const sAnimKey& b = keys[i + 1];
            if (b.time == a.time) continue;  // zero-length segment
            if (a.time <= t && t <= b.time) {
                // The fraction has 12 bits, 4096 being the whole segment, and the shift is done in
                // 64 bits because times may be large. From x 100 at time 0 to x 200 at time 1000,
                // t = 250 gives f = 1024 and x = (100 * 1024 + 409600) >> 12 = 125. As f is at
                // most 4096, the products of 16-bit coordinates stay within 32 bits.
                const int32_t f = (int32_t)(((int64_t)(t - a.time) << 12) / (b.time - a.time));
                x = (int16_t)(((b.x - a.x) * f + (a.x * 4096)) >> 12);
                y = (int16_t)(((b.y - a.y) * f + (a.y * 4096)) >> 12);
                // Visibility is not blended: the segment's starting key decides. A time shared by
                // two segments belongs to the earlier one, because the search stops at the first
                // match.
                SetHidden(!a.visible);
                break;
            }
        }
    }
    return UIWnd::Update(dtMs);
}

// ---------------------------------------------------------------- UISwitch

int UISwitch::Load(const char* ini, const char* section) {
    UIWndButtonPrompt::Load(ini, section);  // the caps are not read
    LoadOptions(ini, section);
    return 0;
}

// Options are named by the keys "0" to "9", and the first empty one ends the list: with "0", "1"
// and "3" present, two options are loaded.
void UISwitch::LoadOptions(const char* ini, const char* section) {
    if (!ini || !section) return;
    for (int k = 0; k < 10; ++k) {
        const char key[2] = {(char)('0' + k), 0};
        char optionSection[256];
        strCopyN(optionSection, iniGetString(ini, section, key, ""), sizeof(optionSection));
        if (!optionSection[0]) break;
        UIWndSprite* option = new UIWndSprite;
        // The qualified call bypasses any override of AddChild, since the placing is done below.
        // On failure the option has no owner yet and must be deleted here.
        if (!UIWnd::AddChild(option)) {
            delete option;
            break;
        }
        option->Load(ini, optionSection);
        // Sizes fill in both ways. A switch without a width takes that of the first option that
        // has one, and later options without a width take the switch's: switch 0, options 120 and
        // 0, ends with 120 for all three.
        if (xs == 0)
            xs = option->xs;
        else if (option->xs == 0)
            option->xs = xs;
        if (ys == 0)
            ys = option->ys;
        else if (option->ys == 0)
            option->ys = ys;
        // Option coordinates in the ini are relative to the switch; drawing and hit tests need
        // them absolute.
        option->x = (int16_t)(option->x + x);
        option->y = (int16_t)(option->y + y);
        ShareFont(this, option);
        option->state = 1;
    }
}

int UISwitch::Update(int dtMs) {
    if (IsHidden()) return 0;
    // The base Update is not called, so the clock is advanced here. Only the focused option is
    // updated; the others stand still until they are chosen.
    clock += (uint32_t)dtMs;
    UIWnd* f = Focused();
    return f ? f->Update(dtMs) : 0;
}

int UISwitch::Draw() {
    if (IsHidden()) return 0;
    if (UIWnd* f = Focused()) f->Draw();
    return 0;
}

int UISwitch::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (IsHidden() || state != 2) return 0;
    if (key == UIKEY_RETURN || key == UIKEY_LEFT || key == UIKEY_RIGHT || IsClickInside(this, key, lParam)) {
        // The press only marks the switch and the shown option. The option changes on release, in
        // OnKeyUp, which requires this state 3.
        SetState(3);
        if (UIWnd* f = Focused()) f->state = 3;
        return 1;
    }
    return 0;
}

int UISwitch::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor) return EditorKey(key, lParam);
    if (IsHidden() || state != 3) return 0;
    if (key == UIKEY_RETURN || key == UIKEY_RIGHT || IsClickInside(this, key, lParam)) {
        StepOption(+1);
        return 1;
    }
    if (key == UIKEY_LEFT) {
        StepOption(-1);
        return 1;
    }
    // Any other release, such as the left button let go outside, cancels the press without
    // changing the option.
    SetState(2);
    return 0;
}

// The second modulo keeps the index positive when stepping back. With three options, 2 + 1 wraps
// to 0, and 0 - 1 gives (-1 + 3) % 3 = 2. With no focus, a forward step picks the first option and
// a backward step the last. The focus moves before the command is sent, so the handler finds the
// new option; the command goes out even when there are no options.
int UISwitch::StepOption(int direction) {
    const int n = GetChildCount();
    if (n > 0) {
        int f = focus < 0 ? (direction > 0 ? -1 : 0) : focus;
        f = ((f + direction) % n + n) % n;
        focus = (int8_t)f;
    }
    SetState(2);  // from 3: no sound
    if (UIWnd* f = Focused()) f->state = 2;
    return OnCommand(this);
}

// ---------------------------------------------------------------- UISwitchSelect

UISwitchSelect::~UISwitchSelect() {
    // The arrows are members and are destroyed after this body runs. Clearing their parent keeps
    // their destruction from reaching back into a switch that is already partly gone.
    left.parent = nullptr;
    right.parent = nullptr;
}

int UISwitchSelect::Load(const char* ini, const char* section) {
    // UISwitch::Load is bypassed on purpose of order: the arrows must be loaded before the
    // options, because AddChild uses their widths.
    UIWndButtonIE::Load(ini, section);
    if (!ini || !section) return 0;
    left.Load(ini, "left");
    left.Move(x, y);
    right.Load(ini, "right");
    // The arrow is shifted so that its offset counts from the switch's right edge: with x 100, xs
    // 300 and an arrow 20 wide, the shift is 380.
    right.Move(x + xs - right.xs, y);
    for (UIWndSprite* arrow : {&left, &right}) {
        ShareFont(this, arrow);
        arrow->state = 1;
        arrow->parent = this;
    }
    for (int k = 0; k < 10; ++k) {
        const char key[2] = {(char)('0' + k), 0};
        char optionSection[256];
        strCopyN(optionSection, iniGetString(ini, section, key, ""), sizeof(optionSection));
        if (!optionSection[0]) break;
        UIWndSprite* option = new UIWndSprite;
        // The option is loaded before it is added, the reverse of LoadOptions: AddChild offsets
        // the loaded position and overwrites the loaded size, so a later Load would undo both.
        option->Load(ini, optionSection);
        if (!AddChild(option)) {
            delete option;
            break;
        }
    }
    return 0;
}

// Fits the option between the arrows. With the switch at x 100 and 300 wide and both arrows 20
// wide, an option at x 5 lands at 125 with width 260. The option's own size is discarded.
UIWnd* UISwitchSelect::AddChild(UIWnd* option) {
    if (!UIWnd::AddChild(option)) return nullptr;  // shares the switch's font
    option->x = (int16_t)(option->x + x + left.xs);
    option->y = (int16_t)(option->y + y);
    option->xs = (int16_t)(xs - left.xs - right.xs);
    option->ys = ys;
    option->state = 1;
    return option;
}

// The arrows and the shown option mirror the switch's state. The key handlers depend on it: an
// arrow accepts its press only in state 2 and its release only in state 3.
void UISwitchSelect::SetState(int newState) {
    UIWnd::SetState(newState);
    if (UIWnd* f = Focused()) f->state = (uint8_t)newState;
    left.state = (uint8_t)newState;
    right.state = (uint8_t)newState;
}

int UISwitchSelect::Move(int dx, int dy) {
    // The arrows are not in children[], so they have to be moved here.
    left.Move(dx, dy);
    right.Move(dx, dy);
    return UIWnd::Move(dx, dy);
}

int UISwitchSelect::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (state != 2) return 0;
    // The arrow is handed Return whatever key or click chose it, because that is the key a
    // UIWndSprite accepts without a position test. UISwitch::OnKeyDown then puts the whole switch,
    // arrows included, into state 3.
    if (key == UIKEY_RIGHT || IsClickInside(&right, key, lParam))
        right.UIWndSprite::OnKeyDown(UIKEY_RETURN, lParam);
    else if (key == UIKEY_LEFT || IsClickInside(&left, key, lParam))
        left.UIWndSprite::OnKeyDown(UIKEY_RETURN, lParam);
    return UISwitch::OnKeyDown(key, lParam);
}

int UISwitchSelect::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor) return EditorKey(key, lParam);
    if (state != 3) return 0;
    if (key == UIKEY_RIGHT || IsClickInside(&right, key, lParam)) {
        // The arrow's own release goes first, so a command it sends, with the arrow as sender,
        // precedes the change of option. StepOption then sends the switch's command.
        right.UIWndSprite::OnKeyUp(UIKEY_RETURN, lParam);
        StepOption(+1);
        return 1;
    }
    if (key == UIKEY_LEFT || IsClickInside(&left, key, lParam)) {
        left.UIWndSprite::OnKeyUp(UIKEY_RETURN, lParam);
        StepOption(-1);
        return 1;
    }
    // Return or a click between the arrows ends up here and steps forward.
    return UISwitch::OnKeyUp(key, lParam);
}

int UISwitchSelect::Draw() {
    if (IsHidden()) return 0;
    // The arrows are not children, so the switch's colour is copied to them before each drawing.
    left.colour = colour;
    right.colour = colour;
    UIWndButtonIE::Draw();
    left.Draw();
    right.Draw();
    DrawBounds();
    if (prompt) prompt->Draw();
    if (UIWnd* f = Focused()) f->Draw();
    return 0;
}

// ---------------------------------------------------------------- UIProgress

int UIProgress::Load(const char* ini, const char* section) {
    // The options loaded by UISwitch serve as the parts of the bar: part 1 is the filled side,
    // part 0 the rest and part 2 the knob.
    UISwitch::Load(ini, section);
    if (ini && section) vertical = iniGetInt(ini, section, "vertical", 0);
    return 0;
}

void UIProgress::SetValue(float f) {
    if (!(f <= 1.0f))  // also not-a-number
        value = 1.0f;
    else if (f < 0.0f)
        value = 0.0f;
    else
        value = f;
}

float UIProgress::GetValue() { return value; }

namespace {
// The track is measured on the filled part, else on the rest, else on the widget itself, so a bar
// with missing parts still works.
const UIWnd* TrackRef(const UIProgress* p) {
    if (UIWnd* w = p->Part(1)) return w;
    if (UIWnd* w = p->Part(0)) return w;
    return p;
}
int KnobXs(const UIProgress* p) {
    UIWnd* k = p->Part(2);
    return k ? k->xs : 0;
}
}  // namespace

int UIProgress::TrackStart() const { return TrackRef(this)->x + KnobXs(this) / 2; }
int UIProgress::TrackLength() const { return TrackRef(this)->xs - KnobXs(this); }

// The inverse of the drawing: on that track, a click at 160 gives 0.25. A vertical bar grows
// upwards, so with y 100 and ys 200 a click at 150 gives 0.75. A track without length jumps to
// either end instead of dividing by zero, and SetValue clamps positions beyond the ends.
void UIProgress::ValueFromPos(int px, int py) {
    if (!vertical) {
        const int start = TrackStart(), length = TrackLength();
        if (length <= 0)
            SetValue(px >= start ? 1.0f : 0.0f);
        else
            SetValue((float)(px - start) / (float)length);
    } else {
        if (ys == 0)
            SetValue(py <= y ? 1.0f : 0.0f);
        else
            SetValue(1.0f - (float)(py - y) / (float)ys);
    }
}

int UIProgress::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (state != 2) return 0;
    if (key == UIKEY_LBUTTON) {
        const int px = uiLParamX(lParam), py = uiLParamY(lParam);
        // A left click outside changes nothing but still counts as taken.
        if (!HitTest(px, py)) return 1;
        ValueFromPos(px, py);
        // Dragged past either end the value must still reach it.
        SetHoldsMouse(true);
    } else if (key == UIKEY_LEFT) {
        SetValue(value - 0.1f);
        // keyRepeat packs two things: its sign is the direction and its magnitude the clock of the
        // last step. Zero means no arrow is held.
        keyRepeat = -(int)clock;
    } else if (key == UIKEY_RIGHT) {
        SetValue(value + 0.1f);
        keyRepeat = (int)clock;
    } else {
        return 0;
    }
    OnCommand(this);
    SetState(3);
    return 1;
}

int UIProgress::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor) return EditorKey(key, lParam);
    if (key == UIKEY_LEFT || key == UIKEY_RIGHT) keyRepeat = 0;
    if (key == UIKEY_LBUTTON) SetHoldsMouse(false);
    return UISwitch::OnKeyUp(key, lParam);
}

int UIProgress::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    // A press that was let go elsewhere, or a focus lost meanwhile, ends the drag.
    if (!(buttons & 1) || state != 3) SetHoldsMouse(false);
    if (!(buttons & 1) || state == 0) return 0;
    // There is no hit test while dragging, so the pointer may leave the bar and the value follows
    // it, clamped at the ends.
    if (state == 3) ValueFromPos(uiLParamX(lParam), uiLParamY(lParam));
    OnCommand(this);
    return 0;
}

int UIProgress::Update(int dtMs) {
    // The arrow's key-up goes to whoever has the focus by then: once the
    // mouse took the focus away, the held key must not step on for ever.
    if (state < 2) keyRepeat = 0;
    if (keyRepeat != 0) {
        // One step of 0.1 is made for each full 200 ms. If Right went down at clock 1000 and the
        // clock is now 1450, n is 2 and the value rises by 0.2; timing restarts at 1450, so the
        // spare 50 ms are dropped.
        const int since = (int)clock - std::abs(keyRepeat);
        int n = since / 200;
        if (keyRepeat < 0) n = -n;
        if (n != 0) {
            // Through SetValue: a held key must not leave the range.
            SetValue(value + (float)n * 0.1f);
            keyRepeat = keyRepeat < 0 ? -(int)clock : (int)clock;
            OnCommand(this);
        }
    }
    return UISwitch::Update(dtMs);
}

int UIProgress::Draw() {
    if (IsHidden()) return 0;
    DrawStateSprite();
    const int st = state & 3;
    UIWnd* p0 = Part(0);
    UIWnd* p1 = Part(1);
    UIWnd* p2 = Part(2);
    CSprite* s0 = p0 ? p0->sprites[st] : nullptr;
    CSprite* s1 = p1 ? p1->sprites[st] : nullptr;
    CSprite* s2 = p2 ? p2->sprites[st] : nullptr;
    if (!vertical) {
        const UIWnd* ref = TrackRef(this);
        // This column divides the bar: the filled picture is drawn up to it and the other picture
        // from it on.
        const int pos = TrackStart() + (int)std::lround((double)TrackLength() * (double)value);
        const int barX = ref->x, barW = ref->xs;
        // Centres the part vertically in the widget while keeping its own y offset: a part 20 high
        // in a widget 40 high is drawn 10 below its y.
        auto rowY = [&](const UIWnd* part) { return part->y - part->ys / 2 + ys / 2; };
        if (s1) DrawRegion1to1(MAT_TINTED, barX, rowY(p1), s1, 0, 0, pos - barX, s1->height, colour);
        if (s0) {
            const int h = s1 ? s1->height : s0->height;
            // The source starts at the same column as the destination's offset in the bar, so the
            // picture is uncovered in place instead of sliding with the value.
            DrawRegion1to1(MAT_TINTED, pos, rowY(p0), s0, pos - barX, 0, barX + barW - pos, h, colour);
        }
        if (s2) {
            // Centres the knob on pos, keeping any x offset it has from the bar. With the bar and
            // the knob both at x 100, width 20 and pos 210, it is drawn at 200.
            const int kx = p2->x - p2->xs / 2 - barX + pos;
            grDrawMatStretch(MAT_TINTED, kx, rowY(p2), s2->width, s2->height, s2, 0, 0, s2->width, s2->height,
                             colour, 0);
        }
        if (g_drawWidgetBounds) {
            if (p2)
                grRect(p2->x - p2->xs / 2 - barX + pos, rowY(p2), p2->x - p2->xs / 2 - barX + pos + p2->xs,
                       rowY(p2) + p2->ys, sColor(0xFFFF00FFu), 0);
            else
                grRect(ref->x, ref->y, ref->x + ref->xs, ref->y + ref->ys, sColor(0xFFFF00FFu), 0);
        }
    } else {
        // f counts filled screen rows from the bottom, and g below is the same share of the
        // sprite's rows. With ys 200 and value 0.25, part 0 fills the upper 150 rows from the top
        // three quarters of its sprite and part 1 the lower 50 from its last quarter.
        const int f = (int)std::lround((double)ys * (double)value);
        if (s0) {
            const int g = (int)std::lround((double)s0->height * (double)value);
            if (ys - f > 0 && s0->height - g > 0)
                grDrawMatStretch(MAT_TINTED, x, y, xs, ys - f, s0, 0, 0, s0->width, s0->height - g, colour, 0);
        }
        if (s1) {
            const int g = (int)std::lround((double)s1->height * (double)value);
            if (f > 0 && g > 0)
                grDrawMatStretch(MAT_TINTED, x, y + ys - f, xs, f, s1, 0, s1->height - g, s1->width, g, colour, 0);
        }
    }
    return 0;
}

// ---------------------------------------------------------------- UIEditIE

int UIEditIE::Load(const char* ini, const char* section) {
    UIWndButtonIE::Load(ini, section);
    if (!ini || !section) return 0;
    const int r = iniGetInt(ini, section, "CursorR", 255) & 0xFF;
    const int g = iniGetInt(ini, section, "CursorG", 255) & 0xFF;
    const int b = iniGetInt(ini, section, "CursorB", 255) & 0xFF;
    const int a = iniGetInt(ini, section, "CursorA", 255) & 0xFF;
    caretColour = sColor(r, g, b, a);
    const int size = iniGetInt(ini, section, "strsize", 1024);
    // The limit includes the terminating zero and cannot exceed the text array; a value out of
    // range means the full size.
    strsize = (int16_t)(size < 1 || size > 1024 ? 1024 : size);
    return 0;
}

int UIEditIE::TextLength() const { return strLenW(text); }

int UIEditIE::OnKeyDown(uint32_t key, intptr_t) {
    const int len = TextLength();
    // The text can be changed without the caret, so the caret is brought back into it before use.
    if (caret > len) caret = (int16_t)len;
    if (caret < 0) caret = 0;
    switch (key) {
        case UIKEY_LEFT:
            // At either end of the text the key is reported as not taken.
            if (caret == 0) return 0;
            --caret;
            return 1;
        case UIKEY_RIGHT:
            if (caret >= len) return 0;
            ++caret;
            return 1;
        case UIKEY_HOME:
            caret = 0;
            return 1;
        case UIKEY_END:
            caret = (int16_t)len;
            return 1;
        case UIKEY_BACK:
            if (caret == 0) return 0;
            // The shift includes the terminating zero. For "abc" with the caret at 2, the b is
            // overwritten, leaving "ac" and the caret at 1.
            for (int i = caret - 1; i < len; ++i) text[i] = text[i + 1];
            --caret;
            return 1;
        case UIKEY_DELETE:
            if (caret >= len) return 0;
            for (int i = caret; i < len; ++i) text[i] = text[i + 1];
            return 1;
        default:
            return 0;
    }
}

int UIEditIE::OnChar(uint32_t ch, intptr_t) {
    // Control codes are refused, so Backspace, handled in OnKeyDown, is not also inserted as a
    // character. The next test refuses characters the font gives no width.
    if (ch < 32 || ch > 255 || !font) return 0;
    const char16_t one[2] = {(char16_t)ch, 0};
    if (grGetTextWidth(font, one, -1) == 0) return 0;
    const int len = TextLength();
    // One place stays reserved for the zero: a strsize of 5 admits four characters.
    if (len >= strsize - 1 || len >= UIWND_TEXT_SIZE - 1) return 0;
    if (caret > len) caret = (int16_t)len;
    if (caret < 0) caret = 0;
    // The new text is built aside and measured whole, because the field does not scroll: if it
    // would reach the box width, the character is refused and the text stays untouched.
    char16_t candidate[UIWND_TEXT_SIZE];
    for (int i = 0; i < caret; ++i) candidate[i] = text[i];
    candidate[caret] = (char16_t)ch;
    for (int i = caret; i <= len; ++i) candidate[i + 1] = text[i];
    if (grGetTextWidth(font, candidate, -1) >= xs) return 0;
    for (int i = 0; i <= len + 1; ++i) text[i] = candidate[i];
    ++caret;
    return 1;
}

int UIEditIE::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (g_layoutEditor) return EditorKey(key, lParam);
    if (key == UIKEY_RETURN) return OnCommand(this);
    // The editing keys are the field's on the way up as well; the screen
    // would take End and Home as focus moves.
    switch (key) {
        case UIKEY_LEFT:
        case UIKEY_RIGHT:
        case UIKEY_HOME:
        case UIKEY_END:
        case UIKEY_BACK:
        case UIKEY_DELETE: return 1;
        default: return 0;
    }
}

// For an edit field the value is the caret position, rounded to the nearest character: 2.6 puts it
// at 3, or at the end of a shorter text.
void UIEditIE::SetValue(float f) {
    long c = std::lround((double)f);
    const int len = TextLength();
    if (c > 1024) c = 1024;
    // The caret stays inside the text.
    if (c > len) c = len;
    if (c < 0) c = 0;
    caret = (int16_t)c;
}

int UIEditIE::Draw() {
    if (IsHidden()) return 0;
    UIWndButtonIE::Draw();
    // Bit 9 of the millisecond clock makes the caret blink, 512 ms off and 512 ms on.
    if ((state == 2 || state == 3) && (clock & 512) && font) {
        const int len = TextLength();
        const int c = caret < 0 ? 0 : (caret > len ? len : caret);
        // The caret sits after the width of the characters before it, plus the left margin when
        // the text is centred. The local clamp covers a text shortened since the last key.
        int cx = x + grGetTextWidth(font, text, c);
        if (xalign == 0) cx += (xs - grGetTextWidth(font, text, -1)) / 2;
        const int lh = grGetLineHeight(font);
        grFillRect(cx, y + (ys - lh) / 2, cx + 3, y + (ys + lh) / 2, caretColour);
    }
    return 0;
}

// ---------------------------------------------------------------- factory

UIWnd* UICreateWidget(const char* type) {
    if (!type) return nullptr;
    if (!strICmp(type, "sprite")) return new UIWndSprite;
    if (!strICmp(type, "ieButton")) return new UIWndButtonIE;
    if (!strICmp(type, "text")) return new UITextStatic;
    if (!strICmp(type, "switch")) return new UISwitch;
    if (!strICmp(type, "progress")) return new UIProgress;
    if (!strICmp(type, "switchselect")) return new UISwitchSelect;
    if (!strICmp(type, "ieEdit")) return new UIEditIE;
    if (!strICmp(type, "AnimWnd")) return new UIAnimWnd;
    return nullptr;
}
