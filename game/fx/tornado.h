// CTornado: a few funnels that cross the park, turning back at the edges of
// its open area, with a looping wind sound.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSound;
class PathGraph;
struct CSprite;

struct TornadoFunnel {
    uint8_t inside;  // in the park's open area
    uint8_t turnedX, turnedY;
    float x, y, vx, vy;  // velocity per step
    CSound* sound;       // the first funnel's only
};

class CTornado {
public:
    int32_t clock = 0;
    int32_t active = 0;
    int32_t stopping = 0;
    int32_t speedMin = 0, speedMax = 0;
    CSprite* sprite = nullptr;
    CDynArray<TornadoFunnel> funnels;
    const PathGraph* graph = nullptr;
    char soundName[256] = {};
    int32_t soundFade = 0;  // 0 none, 1 in, 2 out
    float volume = 1.0f;
    int32_t alpha = 0;
    // Motion was running when the pause menu opened.
    int32_t pausedActive = 0;

    CTornado() = default;
    ~CTornado() { Release(); }
    CTornado(const CTornado&) = delete;
    CTornado& operator=(const CTornado&) = delete;

    void Load(const char* balanceFile, const PathGraph* walkingGraph);
    void Start();
    void Stop();
    void Update(int dt);
    void Draw();
    void PauseSounds();
    void ResumeSounds();
    void Release();

    void SpawnFunnel(TornadoFunnel& f);
    // True once the funnel has left the screen on its far side.
    static bool MoveFunnel(TornadoFunnel& f);

private:
    void ReleaseFunnels();
};
