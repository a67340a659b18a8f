/*
 * Moves a handful of funnels across the screen, fades them in and out, and turns them back when
 * they leave the park's open area. Load reads the settings and keeps the sound's name; Start fills
 * the funnel array and gives the first funnel the sound. Update advances the volume, the opacity
 * and the funnels, and respawns a funnel that has crossed the screen unless the tornado is
 * stopping. Draw uses the same positions and opacity.
 */
#include "game/fx/tornado.h"

#include <cmath>
#include <cstring>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "game/objects/path_graph.h"

namespace {
enum { OPEN_PARK = 48 };
int Nearest(float v) { return (int)std::nearbyintf(v); }
}  // namespace

void CTornado::Load(const char* balanceFile, const PathGraph* walkingGraph) {
    Release();
    graph = walkingGraph;
    speedMin = iniGetInt(balanceFile, "tornado", "SpeedMin", 0);
    speedMax = iniGetInt(balanceFile, "tornado", "SpeedMax", 0);
    sprite = LoadSprite(iniGetString(balanceFile, "tornado", "sprite", ""));
    strCopyN(soundName, iniGetString(balanceFile, "tornado", "snd", ""), sizeof(soundName));
    active = 0;
    alpha = 0;
    volume = 1.0f;
}

void CTornado::SpawnFunnel(TornadoFunnel& f) {
    // The handle is carried over the reset, so a respawned first funnel keeps its sound and can
    // still release it.
    CSound* keep = f.sound;
    f = TornadoFunnel{};
    f.sound = keep;
    f.vx = (float)RandomRange(speedMin, speedMax);
    f.vy = (float)RandomRange(speedMin, speedMax);
    // The side fixes the sign of vx, so with positive speeds the funnel heads inward: from x -150
    // to -300 moving right, or from 950 to 1100 moving left.
    if (RandomRange(0, 100) > 50) {
        f.x = (float)-RandomRange(150, 300);
    } else {
        f.vx = -f.vx;
        f.x = (float)(800 + RandomRange(150, 300));
    }
    if (RandomRange(0, 100) < 50) {
        f.y = (float)RandomRange(150, 200);
    } else {
        f.vy = -f.vy;
        f.y = (float)(600 + RandomRange(150, 300));
    }
}

// The tests depend on direction, so a funnel spawned off-screen is not taken for one that has
// left: at x -200 with vx 3 it must first pass 800. Both axes must agree; x 810 with y 400 keeps
// it going.
bool CTornado::MoveFunnel(TornadoFunnel& f) {
    f.x += f.vx;
    f.y += f.vy;
    if (f.y < 200.0f || std::fabs(f.vy) < 1.0f) f.vy = f.vy - 0.05f * f.vy;
    const bool pastSide = (f.vx > 0.0f && f.x > 800.0f) || (f.vx < 0.0f && f.x < 0.0f);
    const bool outVertically = (f.vy > 0.0f && f.y > 600.0f) || (f.vy < 0.0f && f.y < 0.0f) || f.y <= 200.0f;
    return pastSide && outVertically;
}

void CTornado::Start() {
    // A second tornado of the day starts with new funnels, not more of them.
    ReleaseFunnels();
    const int n = RandomRange(5, 10);
    for (int i = 0; i < n; ++i) {
        TornadoFunnel f{};
        SpawnFunnel(f);
        if (!funnels.PushBack(f)) break;
    }
    volume = 0.0f;
    soundFade = 1;
    active = 1;
    stopping = 0;
    alpha = 0;
    if (funnels.count > 0) {
        TornadoFunnel& first = funnels.data[0];
        if (!first.sound && soundName[0]) first.sound = sndFindOrCreate(soundName, 0);
        if (first.sound && !sndIsPlaying(first.sound)) sndPlayHandle(first.sound, 1);
    }
}

void CTornado::Stop() {
    stopping = 1;
    volume = 1.0f;
    soundFade = 2;
}

void CTornado::Update(int dt) {
    auto setVolume = [this] {
        for (int i = 0; i < funnels.count; ++i)
            if (funnels.data[i].sound) sndSetVolume(funnels.data[i].sound, volume);
    };
    // The sound fade comes before the active check because the picture vanishes first: alpha drops
    // from 255 to below 0 in 86 steps, while the volume needs about 100.
    if (soundFade == 1) {
        volume += 0.05f;
        if (volume > 1.0f) {
            volume = 1.0f;
            soundFade = 0;
        }
        setVolume();
    } else if (soundFade == 2) {
        volume -= 0.01f;
        if (volume < 0.0f) {
            volume = 0.0f;
            soundFade = 0;
            for (int i = 0; i < funnels.count; ++i)
                if (funnels.data[i].sound) sndStop(funnels.data[i].sound);
        }
        setVolume();
    }
    if (!active) return;
    clock += dt;
    if (!stopping) {
        alpha += 2;
        if (alpha > 255) alpha = 255;
    } else {
        alpha -= 3;
        if (alpha < 0) {
            stopping = 0;
            active = 0;
            alpha = 0;
        }
    }
    for (int i = 0; i < funnels.count; ++i) {
        TornadoFunnel& f = funnels.data[i];
        // MoveFunnel stands first in the test so that funnels keep moving while stopping, when no
        // new ones are spawned.
        if (MoveFunnel(f) && !stopping) {
            SpawnFunnel(f);
            continue;
        }
        if (Nearest(f.y) > 400) continue;
        const bool open = graph && graph->IsPixel(Nearest(f.x), Nearest(f.y), OPEN_PARK);
        // A funnel must have been inside before leaving counts, since it spawns off-screen.
        // Without a graph, open stays false and no funnel turns.
        if (!f.inside) {
            if (open) f.inside = 1;
        } else if (!open) {
            // Leaving the park's area: turn back, across and then along.
            if (!f.turnedX) {
                // Exits alternate: the first reverses vx, the next vy, the one after vx again.
                f.vx = -f.vx;
                f.turnedX = 1;
                f.turnedY = 0;
            } else {
                f.vy = -f.vy;
                f.turnedX = 0;
                f.turnedY = 1;
            }
            // Waiting for re-entry avoids reversing again in every step spent outside.
            f.inside = 0;
        }
    }
}

void CTornado::Draw() {
    if (!active || !sprite) return;
    const int a = alpha < 255 ? alpha : 255;
    for (int i = 0; i < funnels.count; ++i) {
        const TornadoFunnel& f = funnels.data[i];
        DrawSpriteScaledXY(sMaterial(4, 4, 1, 30), Nearest(f.x), Nearest(f.y), sprite, 1.0f, 1.0f,
                           sColor(255, 255, 255, a), clock, 0, 0, 0, 0);
    }
}

// Call this once per pause: a second call would store the already cleared active.
void CTornado::PauseSounds() {
    for (int i = 0; i < funnels.count; ++i)
        if (funnels.data[i].sound) sndPause(funnels.data[i].sound);
    // Motion and drawing stop with the pause; ResumeSounds brings them back.
    pausedActive = active;
    active = 0;
}

void CTornado::ResumeSounds() {
    for (int i = 0; i < funnels.count; ++i)
        if (funnels.data[i].sound) sndPlayHandle(funnels.data[i].sound, -1);
    if (pausedActive) active = 1;
    pausedActive = 0;
}

void CTornado::ReleaseFunnels() {
    for (int i = 0; i < funnels.count; ++i)
        if (funnels.data[i].sound) sndRelease(funnels.data[i].sound);
    funnels.Resize(0);
}

void CTornado::Release() {
    ReleaseFunnels();
    if (sprite) grReleaseSprite(sprite);
    sprite = nullptr;
    active = 0;
    pausedActive = 0;
}
