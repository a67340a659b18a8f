// CRain: falling drops, a darkening of the whole screen and a looping rain
// sound.  The weather events start and end it; the level draws it.
#pragma once

#include <cstdint>

#include "game/fx/fx_timers.h"
#include "game/fx/particles.h"

struct CSound;

class CRain {
public:
    ParticleEmitter* emitter = nullptr;
    CParticleSystem system;
    PeriodicTimer endTimer;
    PeriodicTimer fadeTimer;
    RampValue intensity;
    RampValue darkness;
    CSound* sound = nullptr;
    int32_t active = 0;
    int32_t paused = 0;
    int32_t soundFade = 0;  // 0 none, 1 in, 2 out
    float volume = 1.0f;
    int32_t duration = 0;
    int32_t level = 0;

    CRain() = default;
    ~CRain() { Release(); }
    CRain(const CRain&) = delete;
    CRain& operator=(const CRain&) = delete;

    void Load(const char* balanceFile);
    void Start(int durationMs, int rainLevel);
    void Begin();
    void FadeOut(int length);
    // 1 in the step the fade-out starts by itself and in the step the rain ends.
    int Update(int dt);
    void Draw();
    void PauseSound();
    void ResumeSound();
    void Stop();
    void Release();
};
