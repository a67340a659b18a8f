/*
 * Reads a list of placed sprites from an ini section and plays them one at a time. Update advances
 * one clock shared by all of them and, when the current sprite reaches its last image, counts the
 * play and picks the next; Draw then shows the current one by the same clock. The destructor
 * releases each sprite the constructor stored.
 */
#include "frontend/star_rotate.h"

#include <cstdio>
#include <cstring>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "game/scan_text.h"

namespace {

const sMaterial kMatStar(1, 4, 1, 31);
constexpr size_t kNameSize = 256;  // the longest picture name a star takes, with its zero
constexpr int kDrawTries = 100;

}  // namespace

StarRotate::StarRotate(const char* ini) {
    for (int n = 0;; ++n) {
        char key[24];
        std::snprintf(key, sizeof(key), "star%02d", n);
        char value[INI_RESULT_SIZE];
        strCopyN(value, iniGetString(ini, "StarRotate", key, ""), sizeof(value));
        // The numbering must have no gaps: with star00, star01 and star03 in the section, reading
        // stops at star02.
        if (!value[0]) break;
        Star s{0, 0, nullptr, 0};
        const char* p = value;
        char picture[INI_RESULT_SIZE] = {};
        if (ScanInt(&p, &s.x) && ScanInt(&p, &s.y)) ScanWord(&p, picture, sizeof(picture));
        // A name too long for its field names no picture: the star is
        // refused rather than given a cut name.
        if (std::strlen(picture) >= kNameSize) continue;
        s.sprite = LoadSprite(picture);
        if (!stars.PushBack(s)) ReleaseSpriteAndNull(s.sprite);
    }
}

StarRotate::~StarRotate() {
    for (Star& s : stars) ReleaseSpriteAndNull(s.sprite);
    stars.Free();
}

bool StarRotate::ShowsLastImage(const Star& s) const {
    return SpriteFrameAt(s.sprite, clockMs) == grGetImageCount(s.sprite) - 1;
}

void StarRotate::Update(int dtMs) {
    if (stars.count == 0) return;
    clockMs += dtMs;
    Star& cur = stars[current];
    if (!ShowsLastImage(cur)) return;
    ++cur.playCount;
    int32_t most = stars[0].playCount;
    for (const Star& s : stars)
        if (s.playCount > most) most = s.playCount;
    // A star qualifies when its count is below the highest: with counts 2, 1, 1 only the last two
    // do. When all counts are equal none qualifies, so the tries are capped and the last draw
    // stands.
    for (int i = 0; i < kDrawTries; ++i) {
        current = RandomRange(0, stars.count);
        if (stars[current].playCount < most) break;
    }
}

void StarRotate::Draw() {
    if (stars.count == 0) return;
    const Star& s = stars[current];
    if (ShowsLastImage(s)) return;
    DrawSpriteScaledMat(kMatStar, s.x, s.y, s.sprite, 1.0f, sColor(0xFFFFFFFFu), clockMs, 0, 0, 0, 0);
}
