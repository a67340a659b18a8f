// CEffectEmotion: the short burst of small pictures that shows a care
// game's result.  Good ones rise and sway, bad ones sink and sway, medium
// ones circle on the spot.  The window owns one and keeps stepping and
// drawing it after it has closed, until the last particle is done.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;

struct EmotionParticle {
    int32_t x0, y0;  // spawn point
    int32_t x, y;    // drawn here
    int32_t x1, y1;  // end of a rising particle's way
    float scale;
    float t;      // sway time, +0.1 a step
    float phase;  // sway phase
    int32_t delay;
    float vy;  // 0 when the particle has no way to go or no speed
    int32_t counter;
    int32_t kind;  // MiniGameResult
    int32_t alpha;
    int32_t status;  // 0 not stepped yet, -1 waiting or fading in, 1 opaque

    // 0..1; a particle with no way or no speed counts as done.
    float Progress() const;
    void Step();
};

class CEffectEmotion {
public:
    CSprite* sprGood = nullptr;
    CSprite* sprMedium = nullptr;
    CSprite* sprBad = nullptr;
    int32_t time = 0;
    int32_t Number = 0;
    float Speed = 0.0f;
    int32_t kind = 0;  // 0 idle
    int32_t posCenterX = 0, posCenterY = 0;
    float RadiusMax = 0.0f;
    CDynArray<EmotionParticle> particles;

    CEffectEmotion() = default;
    ~CEffectEmotion();
    CEffectEmotion(const CEffectEmotion&) = delete;
    CEffectEmotion& operator=(const CEffectEmotion&) = delete;

    // The three pictures of public.ini [EffectEmotion]; earlier ones are
    // released first.
    void LoadSprites(const char* publicIni);
    // Placement and motion from a game ini's [EffectEmotion].
    void LoadParams(const char* ini);
    void Start(int result);
    void Update(int dt);
    void Draw();
    bool IsIdle() const { return kind == 0 || particles.count == 0; }

private:
    void Spawn(int result);
    void ReleaseSprites();
};
