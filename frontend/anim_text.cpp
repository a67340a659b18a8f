/*
 * Breaks a text into heap-allocated lines plus one scale, and later draws those lines aligned in
 * the object's box. AnimWrapText splits at forced breaks, or else tries Layout with a line count
 * taken from the text width and falls back to a count that balances width against height. Layout
 * measures at scale 1, spreads the words over the lines and shrinks the scale until the widest
 * line fits. AnimDrawTextLines multiplies that scale by the object's factor, so line breaks stay
 * fixed while the object grows or shrinks.
 */
#include "frontend/anim_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gr/font.h"
#include "engine/gr/material.h"
#include "frontend/anim_file.h"

namespace {

// Allocated with malloc because AnimFreeLines releases the lines with free.
char16_t* CopyW(const std::u16string& s) {
    char16_t* c = static_cast<char16_t*>(std::malloc((s.size() + 1) * sizeof(char16_t)));
    if (!c) return nullptr;
    std::memcpy(c, s.data(), s.size() * sizeof(char16_t));
    c[s.size()] = 0;
    return c;
}

// Each non-empty piece between blanks, keeping the blank that followed it.
std::vector<std::u16string> Words(const char16_t* text) {
    std::vector<std::u16string> words;
    std::u16string piece;
    for (const char16_t* p = text; *p; ++p) {
        if (*p == u' ') {
            // Runs of blanks shrink to one and leading blanks vanish: "  a  b" gives "a " and "b".
            // As the blank stays with its word, lines are built by plain joining.
            if (!piece.empty()) words.push_back(piece + u' ');
            piece.clear();
        } else {
            piece += *p;
        }
    }
    if (!piece.empty()) words.push_back(piece);
    return words;
}

// The segment layout; sqrtLines picks the line count of the last resort
// (round(sqrt(T Bh / (L Bw))), the fit flag unused).
bool Layout(const char16_t* text, CDynArray<char16_t*>& lines, float* scale, const CGraphFont* font, float bw,
            float bh, float s0, bool sqrtLines) {
    // Old lines go first, so a rejected text leaves the array empty, not stale.
    AnimFreeLines(lines);
    if (!text || !*text || bw <= 1e-5f || bh <= 1e-5f) {
        *scale = s0;
        return false;
    }
    std::vector<std::u16string> words = Words(text);
    const float t = AnimTextWidth(font, text);
    const float l = AnimLineHeight(font);
    // A font without lines or a text without width has nothing to lay out.
    if (l <= 0.0f || t <= 0.0f || words.empty()) {
        *scale = s0;
        return false;
    }
    bool fits = true;
    // How many unscaled lines the box height holds.
    const float maxLines = std::floor(bh / l);
    float n;
    if (sqrtLines) {
        // The count at which the width and height limits on the scale are equal. Text 790 wide
        // with line height 20 in a 200 x 100 box gives sqrt(19.75), rounded to 4.
        n = std::nearbyint(std::sqrt(t * bh / (l * bw)));
        if (n > (float)words.size()) n = (float)words.size();
    } else {
        // Aims at lines filling 80% of the box and falls back to full lines when that leaves no
        // line to spare. For the same 790 wide text, 5 lines exceed 5 - 1, so 790 / 200 gives 4,
        // which fits.
        n = std::ceil(t / (0.8f * bw));
        if (n > maxLines - 1.0f) {
            n = std::ceil(t / bw);
            if (n > maxLines) fits = false;
        }
    }
    if (n < 1.0f) n = 1.0f;
    // Far more lines than words cannot be emitted anyway.
    const int count = n > (float)words.size() ? (int)words.size() : (int)n;
    const float hRatio = bh / (l * n);
    const float wRatio = bw * n / t;
    float s = s0;
    if (wRatio < s) s = wRatio;
    if (hRatio < s) s = hRatio;
    // The average scaled line width; breaking near it, not at the box edge, keeps the lines about
    // equally long.
    const float target = s * t / n;
    size_t next = 0;
    std::vector<std::u16string> made;
    for (int i = 0; i < count && next < words.size(); ++i) {
        std::u16string line;
        // The last line takes all remaining words, however wide; the shrinking below makes up for
        // it.
        if (i == count - 1) {
            while (next < words.size()) line += words[next++];
        } else {
            float width = 0.0f;
            while (next < words.size()) {
                const float w = AnimTextWidth(font, words[next].c_str()) * s;
                if (width + w <= target) {
                    width += w;
                    line += words[next++];
                    continue;
                }
                // A word that overshoots is still taken if more than half of it fits. With target
                // 197.5 and 170 used, a word of 50 goes in, since 25 < 27.5, and the line becomes
                // 220 wide.
                if (w / 2.0f < target - width) line += words[next++];
                break;
            }
        }
        if (!line.empty()) made.push_back(line);
    }
    // Words left over when the count ran short go on the last line.
    if (next < words.size()) {
        std::u16string rest;
        while (next < words.size()) rest += words[next++];
        if (made.empty())
            made.push_back(rest);
        else
            made.back() += rest;
    }
    for (const std::u16string& line : made) {
        const float w = AnimTextWidth(font, line.c_str()) * s;
        // The scale only ever shrinks here, so after the loop it suits the widest line: 220 in a
        // box of 200 turns a scale of 1 into about 0.91.
        if (w > bw) s = s * bw / w;
        lines.PushBackDoubling(CopyW(line));
    }
    *scale = s;
    if (sqrtLines) return true;
    // Any scale below 1 counts as not fitting, even when s0 was already lower, and sends
    // AnimWrapText to the square root layout.
    return s < 1.0f ? false : fits;
}

}  // namespace

float AnimTextWidth(const CGraphFont* font, const char16_t* text) {
    if (!font || !text) return 0.0f;
    return (float)grGetTextWidth(font, text, -1);
}

float AnimLineHeight(const CGraphFont* font) { return font ? (float)grGetLineHeight(font) : 0.0f; }

// The strings go before the array that points to them; the array can be filled again afterwards.
void AnimFreeLines(CDynArray<char16_t*>& lines) {
    for (char16_t* l : lines) std::free(l);
    lines.Free();
}

bool AnimWrapSegment(const char16_t* text, CDynArray<char16_t*>& lines, float* scale, const CGraphFont* font,
                     float boxWidth, float boxHeight, float initialScale) {
    // On a null argument lines and *scale stay as they were, whereas a false from Layout comes
    // with the old lines already freed.
    if (!font || !text || !scale) return false;
    return Layout(text, lines, scale, font, boxWidth, boxHeight, initialScale, false);
}

void AnimWrapText(const char16_t* text, CDynArray<char16_t*>& lines, float* scale, const CGraphFont* font,
                  float boxWidth, float boxHeight, float initialScale) {
    if (!font || !scale) return;
    const bool boxOk = boxWidth > 1e-5f && boxHeight > 1e-5f;
    if (text && *text && boxOk) {
        AnimFreeLines(lines);
        std::u16string all(text);
        if (all.find(u"<>") != std::u16string::npos) {
            // Each segment is laid out on its own, then appended.
            size_t from = 0;
            for (;;) {
                const size_t at = all.find(u"<>", from);
                const std::u16string seg = all.substr(from, at == std::u16string::npos ? std::u16string::npos
                                                                                        : at - from);
                // Empty segments add nothing, so two breaks in a row do not make a blank line.
                if (!seg.empty()) {
                    CDynArray<char16_t*> own;
                    // The scale of each segment is dropped; a text with forced breaks is shown at
                    // initialScale.
                    float ignored = initialScale;
                    Layout(seg.c_str(), own, &ignored, font, boxWidth, boxHeight, initialScale, false);
                    for (char16_t* l : own) lines.PushBackDoubling(l);
                    own.Free();  // the lines moved
                }
                if (at == std::u16string::npos) break;
                from = at + 2;
            }
            *scale = initialScale;
            return;
        }
    }
    if (AnimWrapSegment(text, lines, scale, font, boxWidth, boxHeight, initialScale)) return;
    // The lines of the failed attempt are discarded before the last resort. Without usable text or
    // box the result is no lines and initialScale.
    AnimFreeLines(lines);
    *scale = initialScale;
    if (text && *text && boxOk) Layout(text, lines, scale, font, boxWidth, boxHeight, initialScale, true);
}

void AnimDrawTextLines(const C_AnimationObject& o, float x, float y, float factor, sColor colour) {
    if (!o.font || o.textLines.count <= 0) return;
    const float k = o.textScale * factor;
    const float bw = o.boxWidth * factor, bh = o.boxHeight * factor;
    const float l = AnimLineHeight(o.font) * k;
    const float total = (float)o.textLines.count * l;
    // -1 is the top, 1 the bottom, anything else the middle. With y = 100, a box 60 high and two
    // lines of 20, the block starts at 70, 90 or 80.
    const float y0 = o.textAlignY == -1 ? y - bh / 2.0f : o.textAlignY == 1 ? y + bh / 2.0f - total : y - total / 2.0f;
    const sMaterial m = o.textBlend != 0 ? sMaterial(4, 4, 1, 30) : sMaterial(2, 4, 1, 31);
    for (int i = 0; i < o.textLines.count; ++i) {
        const char16_t* line = o.textLines.data[i];
        const float w = AnimTextWidth(o.font, line) * k;
        const float ly = y0 + (float)i * l;
        // Aligned line by line on its own width, so centred lines are each centred on x.
        const float lx = o.textAlignX == -1 ? x - bw / 2.0f : o.textAlignX == 1 ? x + bw / 2.0f - w : x - w / 2.0f;
        grDrawTextScaled(m, o.font, (int)lx, (int)ly, k, k, line, colour, 0, -1, -1);
    }
}
