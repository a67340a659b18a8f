// Two small particle engines.
//
// CParticlePool: 64 fixed-point particles (4096 = 1.0, positions in pixels
// x 4096) that an animal or a building owns for its short effects.  The
// owner fills a ParticleEmitterDesc and calls Emit; the particles keep a
// pointer to that descriptor, so it must live as long as the pool.
//
// CParticleSystem: float particles, emitters and particle types; the rain
// is its user, with g_rainParticleType.
#pragma once

#include <cstdint>

#include "engine/gr/material.h"
#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"

struct CSprite;

enum { PARTICLE_POOL_SIZE = 64, PARTICLE_SEED_INITIAL = 125423 };

struct ParticleEmitterDesc {
    int32_t flags;  // not read by the pool
    int16_t x, y;   // emission point, pixels
    int8_t spreadX, spreadY;
    int32_t reserved0[2];
    int32_t speed, speedRange;  // fixed, per step
    uint16_t angle;             // 1024 = full circle (0 right, 256 down, 768 up)
    int16_t angleRange;
    int32_t damping;  // fixed velocity factor per step
    int32_t reserved1;
    int32_t lifetime, lifetimeRange;  // milliseconds
    int8_t hidden;                    // negative: not drawn
    int32_t scaleX, scaleXStep, scaleY, scaleYStep;
    int32_t rate, rateRange;  // fixed particles per Emit call
    int32_t pending;          // fixed particles owed
    int32_t jitter;
    int32_t fall;
    sMaterial material;
    CSprite* sprite;

    // Zero, with damping and the scales at 1.0.
    void Reset();
};

class CParticlePool {
public:
    struct Particle {
        int32_t life, lifeStep;
        int32_t x, y, vx, vy;
        int32_t jitter, fall;
        int32_t scaleX, scaleY;
        uint8_t alpha;
        ParticleEmitterDesc* descriptor;  // null: the slot is free
    };

    int32_t clock = 0;
    uint32_t seed = PARTICLE_SEED_INITIAL;
    Particle particles[PARTICLE_POOL_SIZE] = {};
    int32_t nextFree = 0;

    void Reset();
    int AllocSlot();
    void Emit(ParticleEmitterDesc* d);
    void Update(int dt);
    void Draw();
    int AnyAlive() const;

private:
    int Random(int range);  // a term of +- range
};

// ---------------------------------------------------------------- float system

struct ParticleType {
    uint8_t flags;
    float scaleStart, scaleMiddle, scaleEnd;
    float alphaStart, alphaMiddle, alphaEnd;
    float middle;  // share of the life at which the middle keys lie
    CSprite* sprite;
    float drag;
    int32_t wobblePeriod;
    float wobbleAmplitude;
    int32_t extra0, extra1;
};

enum { PARTICLE_SHAPE_LINE = 1, PARTICLE_SHAPE_TRIANGLE = 3 };

struct ParticleShape {
    int32_t id;
    float p[10];
};

class CParticleSystem;

struct Particle {
    uint8_t flags;  // bit 0 alive
    ParticleType* type;
    float x, y, vx, vy;
    int32_t age;  // ms, 40 per step
    int32_t lifetime;

    void Step();
};

struct ParticleEmitter {
    uint8_t flags;     // bit 0 alive
    int32_t duration;  // ms; -1 endless
    int32_t clock;
    float rate;  // particles per 1000 ms of clock
    ParticleShape position;
    ParticleShape velocity;
    int32_t lifetime, lifetimeRange;
    uint8_t particleFlags;
    ParticleType* type;
    int32_t spawned;
    CParticleSystem* system;

    void Set(int duration, int flags, float rate, int particleFlags, ParticleType* type,
             const ParticleShape& positionShape, const ParticleShape& velocityShape, int lifetimeMin,
             int lifetimeMax);
    void Update();
};

class CParticleSystem {
public:
    CDynArray<Particle> particles;
    CDynArray<ParticleEmitter> emitters;

    CParticleSystem() = default;
    ~CParticleSystem() { Free(); }
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    void Init(int particleCount, int emitterCount);
    void Free();
    ParticleEmitter* FindFreeEmitter();
    void StepAll();
    void DrawAll(sPointF offset, int alphaCap, const sRect& clip);
    void KillEmitters();
    // The first dead particle, null when every one is alive.
    Particle* FindDeadParticle();

private:
    void DrawParticle(const Particle& p, sPointF offset, int alphaCap, const sRect& clip);
};

// The float system's generator: never reseeded by the game; tests may
// reset it to PARTICLE_SEED_INITIAL.
extern uint32_t g_particleSeed;
float ParticleRandom01();
int ParticleRandomInt(int n);  // [0, n)

extern ParticleType g_rainParticleType;
// From the level balance file's [Rain] "sprite" (a 1000 ms strip of one
// picture).
void InitRainParticleType(const char* iniFile);
void FreeRainParticleType();
