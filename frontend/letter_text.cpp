/*
 * Turns a string into a linked list of letters and breaks, then fades the letters in along it.
 * SetText builds and measures the list, Start lets Update and Draw work, and Update raises the
 * alphas until Finish sets them all to 255. Draw walks the same list and stops at the first letter
 * still at zero, so the alphas alone decide how much shows.
 */
#include "frontend/letter_text.h"

#include <cmath>

#include "engine/gr/font.h"
#include "engine/gr/material.h"

namespace {

bool IsBreak(const LetterGlyph* g) { return g && g->ch[0] == LETTER_BREAK; }

}  // namespace

void CLetterText::Free() {
    while (glyphs) {
        LetterGlyph* n = glyphs->next;
        delete glyphs;
        glyphs = n;
    }
}

void CLetterText::SetText(const char16_t* text, int px, int py) {
    Free();  // set once in practice; a second text must not leak the first
    x = px;
    y = py;
    done = 0;
    elapsedMs = 0;
    LetterGlyph** tail = &glyphs;
    for (const char16_t* p = text; p && *p; ++p) {
        LetterGlyph* g = nullptr;
        if (p[0] == u'<' && p[1] == u'>') {
            ++p;
            if (!p[1]) break;  // a break at the very end adds nothing
            g = new LetterGlyph();
            g->ch[0] = LETTER_BREAK;
        } else {
            g = new LetterGlyph();
            g->ch[0] = *p;
            const int code = (int)*p;
            if (code > 32) {
                int gx = 0, gy = 0, gw = 0, gh = 0, pre = 0, post = 0;
                grGetGlyphMetrics(font, code, &gx, &gy, &gw, &gh, &pre, &post);
                g->pre = pre;
                g->width = gw;
                g->post = post;
            } else {
                // Codes up to 32 advance by a space's width, with pre and post left at 0.
                g->width = grGetTextWidthA(font, " ", 268435455);
            }
        }
        *tail = g;
        tail = &g->next;
    }
}

void CLetterText::Start() {
    started = 1;
    if (!glyphs) done = 1;  // nothing to type
}

void CLetterText::Finish() {
    if (!started || done) return;
    for (LetterGlyph* g = glyphs; g; g = g->next) g->alpha = 255.0f;
    done = 1;
}

void CLetterText::Update(int dtMs) {
    if (!started) return;
    elapsedMs += dtMs;
    if (done) return;
    LetterGlyph* last = nullptr;
    for (LetterGlyph* g = glyphs; g; g = g->next) {
        // The step is per call, not per millisecond. A first letter goes 45, 90, 135; the next
        // collects 4.5, 9 and 13.5 meanwhile, then the loop reaches it and adds 45, making 72.
        g->alpha += 45.0f;
        LetterGlyph* t = g->next;
        if (IsBreak(t)) t = t->next;
        if (t) t->alpha += 0.1f * g->alpha;
        last = g;
        if (!(g->alpha > 100.0f)) break;
    }
    // The loop stops at a glyph of 100 or less, so one at 255 here is the end of the list.
    if (last && last->alpha >= 255.0f) Finish();
}

int32_t CLetterText::LineWidth(const CGraphFont* f, const LetterGlyph* node) {
    char16_t line[LETTER_LINE_MAX + 1];
    int n = 0;
    for (; node && !IsBreak(node) && n < LETTER_LINE_MAX; node = node->next) line[n++] = node->ch[0];
    line[n] = 0;
    return grGetTextWidth(f, line, 268435455);
}

void CLetterText::Draw() {
    if (!started) return;
    int ox = -(LineWidth(font, glyphs) / 2), oy = 0;
    for (LetterGlyph* g = glyphs; g; g = g->next) {
        if (IsBreak(g)) {  // only a text that starts with a break gets here
            oy += grGetLineHeight(font);
            ox = -(LineWidth(font, g->next) / 2);
            continue;
        }
        if (!(g->alpha > 0.0f)) break;
        const float a = std::trunc(g->alpha);
        const int alpha = a > 255.0f ? 255 : (int)a;
        grDrawTextScaled(sMaterial(4, 2, 1, 30), font, x + g->pre + ox, y + oy, 1.0f, 1.0f, g->ch,
                         sColor(255, 255, 255, alpha), elapsedMs, -1, 0);
        ox += g->pre + g->width + g->post;
        if (IsBreak(g->next)) {
            // Stepping onto the break lets the loop's own advance pass it; the new line is centred
            // by its own width.
            g = g->next;
            oy += grGetLineHeight(font);
            ox = -(LineWidth(font, g->next) / 2);
        }
    }
}
