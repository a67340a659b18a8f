// snd_pan.cpp - stereo pan from a position on the 800-pixel scene.
#include "engine/snd/snd_sound.h"

#include "engine/ini/ini.h"

namespace {
bool g_panTaken = false;
float g_panInverse = 0.0f;
}  // namespace

void sndResetPanFactor() {
    g_panTaken = false;
    g_panInverse = 0.0f;
}

// A missing or zero pan_factor keeps every sound centred.
float SoundPan(int screenX) {
    if (!g_panTaken) {
        float factor = iniGetFloat("data/snd/sound.ini", "main", "pan_factor", 0.0f);
        g_panTaken = true;
        g_panInverse = factor != 0.0f ? 1.0f / factor : 0.0f;
    }
    float p = (float)(screenX - 400) / 400.0f * g_panInverse;
    if (p > 1.0f) p = 1.0f;
    if (p < -1.0f) p = -1.0f;
    if (p == 0.0f || p != p) return 0.0f;
    return p < 0.0f ? -(p * p) : p * p;
}
