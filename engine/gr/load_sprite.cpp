// Sprite helpers: extended names and strip timing.
#include "engine/gr/load_sprite.h"

#include <cstring>

#include "engine/ini/ini.h"
#include "engine/util/str.h"

namespace {

// Maps a time to an image, wrapping it into one cycle first, also for negative times. With 1000
// frames and 4 images, t 2600 wraps to 600 and gives image 2; t -100 wraps to 900 and gives image
// 3. Callers must rule out zero frames.
int imageAt(int frames, int images, int t) {
    int m = t % frames;
    if (m < 0) m += frames;
    return (int)((int64_t)m * images / frames);
}

}  // namespace

CSprite* LoadSprite(const char* name) {
    if (!name || !name[0]) return nullptr;
    // Cut a copy: the name often comes straight from the ini engine's
    // result buffers or from the caller's constants.
    char file[256];
    strCopyN(file, name, sizeof(file));
    char* bar = std::strchr(file, '|');
    if (!bar) return grLoadSprite(file, nullptr, 0);
    *bar = 0;
    char* periodText = bar + 1;
    char* bar2 = std::strchr(periodText, '|');
    CSprite* sprite = grLoadSprite(file, nullptr, 0);
    if (!bar2) return sprite;
    *bar2 = 0;
    const int period = iniAtol(periodText);
    const int count = iniAtol(bar2 + 1);
    // A zero period or count leaves the sprite's timing as loaded.
    if (period && count) grSetFrames(sprite, period, count);
    return sprite;
}

int SpriteFrameAt(CSprite* sprite, int t) {
    const int frames = grGetFrameCount(sprite), images = grGetImageCount(sprite);
    if (!frames || !images) return 0;
    return imageAt(frames, images, t);
}

int AnimCycleEnded(CSprite* sprite, int t, int phase, int startT) {
    const int frames = grGetFrameCount(sprite), images = grGetImageCount(sprite);
    if (!frames || !images) return 0;
    if (imageAt(frames, images, t + phase) != 0) return 0;
    // The elapsed test keeps a strip that has just started on its first image from counting as
    // ended. It ignores phase.
    return (t - startT) >= frames / images ? 1 : 0;
}

sPoint* AnimCycleStart(sPoint* out, CSprite* sprite, int t) {
    if (!out) return out;
    const int frames = grGetFrameCount(sprite), images = grGetImageCount(sprite);
    if (!frames || !images) {
        *out = sPoint(0, 0);
        return out;
    }
    // Tries one millisecond after another, for at most one cycle. With 1000 frames, 4 images and t
    // 800, the wait is 200.
    int wait = 0;
    while (wait < frames && imageAt(frames, images, t + wait) != 0) ++wait;
    *out = sPoint(wait, t);
    return out;
}

CSprite* LoadSpriteKey(const char* file, const char* section, const char* key) {
    return LoadSprite(iniGetString(file, section, key, ""));
}

// Taking the pointer by reference clears the caller's own variable, so a second call does nothing.
void ReleaseSpriteAndNull(CSprite*& sprite) {
    if (sprite) grReleaseSprite(sprite);
    sprite = nullptr;
}
