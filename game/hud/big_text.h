// BigText: the big-letter banner in the middle of the screen.  The letters
// drop from above one by one, bounce on a line, rest and fade out.
#pragma once

#include <cstdint>

class CGraphFont;

enum { BIGTEXT_SIZE = 128, BIGTEXT_REST_Y = 300, BIGLETTER_PAUSE_MS = 350 };

// Banner kinds: the translated texts ShowKind looks up.
enum {
    BANNER_GET_READY = 1,
    BANNER_GO = 2,
    BANNER_GOAL_COMPLETE = 3,
    BANNER_YOU_WIN = 4,
    BANNER_YOU_LOSE = 5,
    BANNER_EXPERT_COMPLETE = 6,
    BANNER_TIME_IS_OUT = 7,
};

struct BigLetter {
    int32_t clock = 0;
    int32_t pause = BIGLETTER_PAUSE_MS;  // rest after landing
    char16_t ch = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t state = 0;  // 0 idle, 1 falling, 2 landed, 3 done
    float x = 0.0f, y = 0.0f;
    int32_t restY = BIGTEXT_REST_Y;
    float gravity = 98.0f;
    float velocity = 0.0f;
    float bounce = 0.3f;

    // Starts letter number index: falling from a random height above the screen.
    void Start(char16_t c, int index, CGraphFont* font);
    void Update(int dt);
    void Draw(CGraphFont* font) const;
};

class BigText {
public:
    int32_t state = 0;  // 0 prepared, 1 running, 2 finished
    int32_t kind = 0;   // also the gap between letters in pixels
    int32_t letterCount = 0;
    char16_t text[BIGTEXT_SIZE] = {};
    CGraphFont* font = nullptr;
    BigLetter letters[BIGTEXT_SIZE];

    BigText() = default;
    ~BigText();
    BigText(const BigText&) = delete;
    BigText& operator=(const BigText&) = delete;

    void ShowKind(int bannerKind);
    void Show(const char16_t* wideText);
    void ShowWithFont(const char16_t* wideText, const char* fontFile);
    void Restart();
    void Layout(int gap);
    void Update(int dt);
    void Draw();

private:
    void Prepare(const char16_t* wideText, const char* fontFile, int bannerKind);
};
