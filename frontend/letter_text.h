// CLetterText: a text that types itself letter by letter.  Each letter
// fades in, and the next one starts once the one before is half visible;
// "<>" breaks the line.  Every line is centred on the anchor's x; the
// first line's top is the anchor's y.  The map's popup uses two of them.
#pragma once

#include <cstdint>

class CGraphFont;

// One letter or line break of the text.
struct LetterGlyph {
    float alpha = 0.0f;  // may pass 255 while typing; drawing clamps it
    int32_t pre = 0;
    int32_t width = 0;
    int32_t post = 0;
    char16_t ch[2] = {};  // one-letter string; 13 is a line break
    LetterGlyph* next = nullptr;
};

enum { LETTER_BREAK = 13, LETTER_LINE_MAX = 255 };

class CLetterText {
public:
    int32_t started = 0;
    int32_t done = 0;
    int32_t elapsedMs = 0;
    int32_t x = 0, y = 0;  // the map moves them while its popup shakes
    CGraphFont* font = nullptr;  // not owned
    LetterGlyph* glyphs = nullptr;

    explicit CLetterText(CGraphFont* f) : font(f) {}
    ~CLetterText() { Free(); }
    CLetterText(const CLetterText&) = delete;
    CLetterText& operator=(const CLetterText&) = delete;

    void SetText(const char16_t* text, int px, int py);
    void Start();
    // Shows the whole text at once; nothing before Start or once done.
    void Finish();
    void Update(int dtMs);
    void Draw();
    void Free();

    // Width of the line that starts at node (up to the next break).
    static int32_t LineWidth(const CGraphFont* f, const LetterGlyph* node);
};
