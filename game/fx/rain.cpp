/*
 * Runs one spell of rain from start to fade-out, combining falling drops, a black veil over the
 * screen and a looping sound. Load prepares the particle system and the sound, Start sets the
 * ramps, timers and emitter, and Begin turns on the active flag that Update and Draw check. Update
 * steps the timers first, then feeds the ramped intensity to the emitter as its rate. The emitter
 * pointer refers into the particle system, so Stop and Release clear it.
 */
#include "game/fx/rain.h"

#include <cmath>

#include "engine/gr/fill.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"

void CRain::Load(const char* balanceFile) {
    system.Init(1000, 10);
    InitRainParticleType(balanceFile);
    duration = 0;
    if (!sound) sound = sndFindOrCreate(iniGetString(balanceFile, "Rain", "snd", ""), 0);
}

// The ramps take the first 1% of the duration and the fade timer leaves the same share at the end:
// 60000 ms gives r = 600 and a fade timer of 59400. FadeOut then restarts the end timer with its
// own length.
void CRain::Start(int durationMs, int rainLevel) {
    const int r = (int)std::nearbyint((double)durationMs * 0.01);
    duration = durationMs;
    level = rainLevel;
    intensity.Start(0.0f, (float)rainLevel, r);
    intensity.value = 0.0f;
    endTimer.Start(durationMs);
    fadeTimer.Start(durationMs - r);
    darkness.Start(1.0f, 30.0f, r);
    emitter = system.FindFreeEmitter();
    if (!emitter) return;
    ParticleShape pos{};
    pos.id = PARTICLE_SHAPE_TRIANGLE;
    pos.p[4] = 900.0f;
    pos.p[6] = 900.0f;
    pos.p[7] = 100.0f;
    ParticleShape vel{};
    vel.id = PARTICLE_SHAPE_LINE;
    vel.p[0] = -10.0f;
    vel.p[2] = 6.5f;
    vel.p[3] = 30.0f;
    emitter->Set(-1, 1, intensity.value, 1, &g_rainParticleType, pos, vel, 2000, 4000);
}

void CRain::Begin() {
    if (active) return;
    volume = 0.0f;
    soundFade = 1;
    paused = 0;
    active = 1;
    if (sound) sndPlayHandle(sound, 1);
}

void CRain::FadeOut(int length) {
    intensity.Start((float)level, 10.0f, length);
    // Starting from the current value keeps the screen from jumping when the darkening had not
    // finished.
    darkness.Start(darkness.value, 0.0f, length);
    if (emitter) {
        emitter->clock = 0;
        emitter->spawned = 0;
    }
    endTimer.Start(length);
    fadeTimer.Stop();
    volume = 1.0f;
    soundFade = 2;
}

int CRain::Update(int dt) {
    if (paused || !active) return 0;
    if (soundFade == 1) {
        volume += 0.05f;
        if (volume > 1.0f) {
            volume = 1.0f;
            soundFade = 0;
        }
        if (sound) sndSetVolume(sound, volume);
    } else if (soundFade == 2) {
        volume -= 0.01f;
        if (volume < 0.0f) {
            volume = 0.0f;
            soundFade = 0;
            if (sound) sndStop(sound);
        }
        if (sound) sndSetVolume(sound, volume);
    }
    // The end is tested first, so a step in which both timers fire ends the rain instead of
    // starting a fade.
    if (endTimer.Step(dt)) {
        Stop();
        return 1;
    }
    if (fadeTimer.Step(dt)) {
        FadeOut(3000);
        return 1;
    }
    intensity.Step(dt);
    if (emitter) emitter->rate = intensity.value;
    darkness.Step(dt);
    system.StepAll();
    return 0;
}

void CRain::Draw() {
    if (!active) return;
    system.DrawAll({0.0f, 0.0f}, 255, sRect{0, 0, 800, 600});
    int a = (int)darkness.value;
    if (a < 1) a = 1;
    if (a > 255) a = 255;
    grFillRect(0, 0, 800, 600, sColor(0, 0, 0, a));
}

void CRain::PauseSound() {
    if (!active) return;
    paused = 1;
    if (sound) sndPause(sound);
}

void CRain::ResumeSound() {
    if (!active) return;
    paused = 0;
    if (sound) sndPlayHandle(sound, -1);
}

void CRain::Stop() {
    if (!active) return;
    active = 0;
    if (emitter) emitter->flags &= (uint8_t)~1u;
    emitter = nullptr;
    system.KillEmitters();
}

void CRain::Release() {
    FreeRainParticleType();
    system.Free();
    // The emitter lived in the storage just freed.
    emitter = nullptr;
    if (sound) sndRelease(sound);
    sound = nullptr;
    active = 0;
}
