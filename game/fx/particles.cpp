/*
 * Runs two separate particle simulations. CParticlePool works in fixed point with 4096 as 1.0:
 * Emit turns a descriptor's rate into particles, Update moves and ages them, and Draw stretches
 * their sprites; a null descriptor marks a free slot. CParticleSystem works in floats and fixed 40
 * ms steps: StepAll moves particles and lets emitters fill dead slots, with bit 0 of flags marking
 * a live particle or emitter. The pool has its own seed, while the float side shares
 * g_particleSeed.
 */
#include "game/fx/particles.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"

namespace {

// Unsigned arithmetic wraps by design. The low bits of such a generator repeat quickly, so callers
// use bits 16 and up.
uint32_t NextState(uint32_t state) { return state * 214013u + 2531011u; }

// Products in 64 bits, kept as the 32-bit value the fixed-point code
// expects (large data values wrap instead of overflowing).
int32_t Mul32(int32_t a, int32_t b) { return (int32_t)(uint32_t)((int64_t)a * (int64_t)b); }

constexpr sMaterial MAT_RAIN{4, 4, 1, 31};

}  // namespace

// ---------------------------------------------------------------- descriptor

void ParticleEmitterDesc::Reset() {
    std::memset((void*)this, 0, sizeof(*this));
    damping = 4096;
    scaleX = scaleXStep = scaleY = scaleYStep = 4096;
}

// ---------------------------------------------------------------- pool

int CParticlePool::Random(int range) {
    // The 16 bits are taken as signed, so a range of 10 gives -10 to 9 and callers get base plus
    // or minus range. The seed advances even for a range of 0.
    seed = NextState(seed);
    const int32_t s = (int16_t)(seed >> 16);
    return (int)(((int64_t)s * range) / 32768);
}

void CParticlePool::Reset() {
    seed = PARTICLE_SEED_INITIAL;
    clock = 0;
    nextFree = 0;
    std::memset((void*)particles, 0, sizeof(particles));
}

// Does not mark the slot as taken: the caller must set its descriptor before asking again. When
// the pool is full, slot 0 is handed out and its live particle overwritten.
int CParticlePool::AllocSlot() {
    for (int i = nextFree < 0 ? 0 : nextFree; i < PARTICLE_POOL_SIZE; ++i) {
        if (!particles[i].descriptor) {
            nextFree = i;
            return i;
        }
    }
    nextFree = 0;
    return 0;
}

void CParticlePool::Emit(ParticleEmitterDesc* d) {
    if (!d) return;
    // pending carries the fraction between calls: a rate of 1024 with no range yields one particle
    // every fourth call. The descriptor must outlive its particles, which keep a pointer to it.
    d->pending += d->rate + Random(d->rateRange);
    while (d->pending >= 4096) {
        Particle& p = particles[AllocSlot()];
        p.descriptor = d;
        p.alpha = 0;
        p.scaleX = d->scaleX;
        p.scaleY = d->scaleY;
        p.life = 0;
        // A lifetime of 1000 gives a lifeStep of 102, so life passes 4096 in the 41st Update.
        const int lifetime = d->lifetime + Random(d->lifetimeRange);
        // A life of no length would divide by zero: it lasts one step.
        p.lifeStep = lifetime > 0 ? 102400 / lifetime : 4096;
        p.x = Mul32(d->x + Random(d->spreadX), 4096);
        p.y = Mul32(d->y + Random(d->spreadY), 4096);
        if (d->speed == 0 && d->speedRange == 0) {
            p.vx = p.vy = 0;
        } else {
            const int32_t s = d->speed + Random(d->speedRange);
            // The mask wraps negative angles too: -1 becomes 1023. Dropping 6 bits from each
            // factor below keeps the product in scale, as 4096 times 8192 becomes 64 * 128 = 8192.
            const int a = (d->angle + Random(d->angleRange)) & 1023;
            p.vx = Mul32(g_cosTable[a] >> 6, s >> 6);
            p.vy = Mul32(g_sinTable[a] >> 6, s >> 6);
        }
        p.jitter = d->jitter;
        p.fall = d->fall;
        d->pending -= 4096;
    }
}

void CParticlePool::Update(int dt) {
    clock += dt;
    // Slots are freed in this loop, so the next search has to begin at the front again.
    nextFree = 0;
    for (Particle& p : particles) {
        if (!p.descriptor) continue;
        const ParticleEmitterDesc& d = *p.descriptor;
        // Only a fall that starts above 0 grows, up to 3 pixels per step. It is added to the speed
        // and, further down, directly to y as well.
        if (p.fall > 0) {
            p.fall += 409;
            if (p.fall > 12288) p.fall = 12288;
        }
        p.vy += p.fall;
        const int shake = Random(p.jitter >> 12);
        p.x += p.vx + shake * 4096;
        p.y += p.vy;
        p.vx = Mul32(d.damping >> 6, p.vx >> 6);
        p.vy = Mul32(d.damping >> 6, p.vy >> 6);
        p.y += p.fall;
        p.life += p.lifeStep;
        // At life 1024 this gives 255 - 63 = 192. Past 4096 the value would wrap to nearly opaque,
        // but such a particle loses its descriptor below and is not drawn.
        p.alpha = (uint8_t)(255 - (int)(((int64_t)p.life * 255) / 4096));
        p.scaleX += d.scaleXStep;
        p.scaleY += d.scaleYStep;
        if (p.life >= 4096) p.descriptor = nullptr;
    }
}

void CParticlePool::Draw() {
    for (const Particle& p : particles) {
        const ParticleEmitterDesc* d = p.descriptor;
        if (!d || d->hidden < 0 || !d->sprite) continue;
        CSprite* s = d->sprite;
        // Spreads the frames over the whole life: with 8 frames, life 2048 shows frame 4. Life
        // stays below 4096 here, so the index stays below frameCount.
        const int frame = (int)(((int64_t)p.life * s->frameCount) >> 12);
        const int w = s->width, h = s->height;
        const int dw = (int)(((int64_t)w * p.scaleX) / 4096);
        const int dh = (int)(((int64_t)h * p.scaleY) / 4096);
        grDrawMatStretch(d->material, (p.x >> 12) - w / 2, (p.y >> 12) - h / 2, dw, dh, s, 0, 0, w, h,
                         sColor(255, 255, 255, p.alpha), frame);
    }
}

int CParticlePool::AnyAlive() const {
    for (const Particle& p : particles)
        if (p.descriptor) return 1;
    return 0;
}

// ---------------------------------------------------------------- float system

uint32_t g_particleSeed = PARTICLE_SEED_INITIAL;
ParticleType g_rainParticleType{};

float ParticleRandom01() {
    g_particleSeed = NextState(g_particleSeed);
    return (float)((g_particleSeed >> 16) & 0x7fff) / 32768.0f;
}

int ParticleRandomInt(int n) {
    g_particleSeed = NextState(g_particleSeed);
    return (int)(((int64_t)((g_particleSeed >> 16) & 0x7fff) * n) / 32768);
}

namespace {

// Picks a random point for a start position or a velocity. A line is a corner plus an extent; an
// id without a case gives the fixed point and draws no random number.
sPointF ShapePoint(const ParticleShape& s) {
    switch (s.id) {
    case PARTICLE_SHAPE_LINE: {
        const float r = ParticleRandom01();
        return {s.p[0] + r * s.p[2], s.p[1] + r * s.p[3]};
    }
    case PARTICLE_SHAPE_TRIANGLE: {
        const float r1 = ParticleRandom01();
        const float r2 = ParticleRandom01();
        float a, b;
        // Folds the outer half of the square back into the triangle: 0.8 and 0.6 become b = 0.2
        // and a = 0.4, whose sum is at most 1.
        if (r1 + r2 >= 1.0f) {
            a = 1.0f - r2;
            b = 1.0f - r1;
        } else {
            b = r1;
            a = r2;
        }
        return {s.p[0] + b * s.p[4] + a * s.p[6], s.p[1] + b * s.p[5] + a * s.p[7]};
    }
    default:
        return {s.p[0], s.p[1]};
    }
}

int RoundedSpawnCount(float rate, int clock) { return (int)std::nearbyintf(rate * (float)clock / 1000.0f); }

}  // namespace

void Particle::Step() {
    age += 40;
    if (age > lifetime) {
        flags &= (uint8_t)~1u;
        return;
    }
    x += vx;
    y += vy;
    const float drag = type ? type->drag : 1.0f;
    vx *= drag;
    vy *= drag;
}

// Bit 0 must be set in both flag values, or StepAll skips the emitter and its particles count as
// dead. A negative duration never ends, and lifetimeMax itself is not reached. The system pointer
// comes from Init.
void ParticleEmitter::Set(int durationMs, int emitterFlags, float particleRate, int particleFlagsIn,
                          ParticleType* particleType, const ParticleShape& positionShape,
                          const ParticleShape& velocityShape, int lifetimeMin, int lifetimeMax) {
    duration = durationMs;
    flags = (uint8_t)emitterFlags;
    rate = particleRate;
    particleFlags = (uint8_t)particleFlagsIn;
    type = particleType;
    position = positionShape;
    velocity = velocityShape;
    lifetime = lifetimeMin;
    lifetimeRange = lifetimeMax - lifetimeMin;
    clock = 0;
    spawned = 0;
}

void ParticleEmitter::Update() {
    // Restarts the count every ten minutes; spawned is recomputed for the new clock so that no
    // burst or pause follows.
    if (clock > 600000) {
        clock %= 600000;
        spawned = RoundedSpawnCount(rate, clock);
    }
    clock += 40;
    // Comparing running totals keeps fractions: at 30 per second the totals 1, 2 and 4 give 1, 1
    // and 2 new particles.
    const int n = RoundedSpawnCount(rate, clock) - spawned;
    int made = 0;
    for (int i = 0; i < n && system; ++i) {
        (void)ParticleRandomInt(1);  // the start age, always 0 here
        Particle* p = system->FindDeadParticle();
        if (!p) break;
        p->type = type;
        p->flags = particleFlags;
        p->age = 0;
        p->lifetime = lifetime + ParticleRandomInt(lifetimeRange);
        const sPointF pos = ShapePoint(position);
        const sPointF vel = ShapePoint(velocity);
        p->x = pos.x;
        p->y = pos.y;
        p->vx = vel.x;
        p->vy = vel.y;
        ++made;
    }
    // Only particles really made are counted, so those that found no dead slot are tried again in
    // the next step.
    spawned += made;
    if (duration >= 0 && clock >= duration) flags &= (uint8_t)~1u;
}

void CParticleSystem::Init(int particleCount, int emitterCount) {
    Free();
    if (particleCount > 0 && particles.Resize(particleCount)) {
        std::memset((void*)particles.data, 0, sizeof(Particle) * (size_t)particleCount);
        particles.count = particleCount;
    }
    if (emitterCount > 0 && emitters.Resize(emitterCount)) {
        std::memset((void*)emitters.data, 0, sizeof(ParticleEmitter) * (size_t)emitterCount);
        emitters.count = emitterCount;
        // Emitters point back at this object, so it must stay at its address after Init.
        for (int i = 0; i < emitterCount; ++i) emitters.data[i].system = this;
    }
}

void CParticleSystem::Free() {
    particles.Resize(0);
    emitters.Resize(0);
}

ParticleEmitter* CParticleSystem::FindFreeEmitter() {
    if (emitters.count <= 0) return nullptr;
    for (int i = 0; i < emitters.count; ++i)
        if (!(emitters.data[i].flags & 1)) return &emitters.data[i];
    // With all emitters busy the first is handed out again, and a Set on it replaces what it was
    // doing.
    return &emitters.data[0];
}

Particle* CParticleSystem::FindDeadParticle() {
    for (int i = 0; i < particles.count; ++i)
        if (!(particles.data[i].flags & 1)) return &particles.data[i];
    return nullptr;
}

void CParticleSystem::StepAll() {
    // Particles go first, so those spawned below keep age 0 until the next step, and DrawParticle
    // leaves them out.
    for (int i = 0; i < particles.count; ++i)
        if (particles.data[i].flags & 1) particles.data[i].Step();
    for (int i = 0; i < emitters.count; ++i)
        if (emitters.data[i].flags & 1) emitters.data[i].Update();
}

void CParticleSystem::KillEmitters() {
    for (int i = 0; i < emitters.count; ++i) emitters.data[i].flags &= (uint8_t)~1u;
    for (int i = 0; i < particles.count; ++i) particles.data[i].flags &= (uint8_t)~1u;
}

void CParticleSystem::DrawAll(sPointF offset, int alphaCap, const sRect& clip) {
    for (int i = 0; i < particles.count; ++i)
        if (particles.data[i].flags & 1) DrawParticle(particles.data[i], offset, alphaCap, clip);
}

void CParticleSystem::DrawParticle(const Particle& p, sPointF offset, int alphaCap, const sRect& clip) {
    const ParticleType* type = p.type;
    // Only the keyed, scaled kind (flags 3) is ever used.
    if (!type || type->flags != 3 || !type->sprite) return;
    if (p.age == 0 || p.lifetime <= 0) return;
    const float t = (float)p.age / (float)p.lifetime;
    float alphaF, scale;
    // Rain has middle 0 and t is above 0, so it takes this branch and the division by middle is
    // not reached. Halfway through its life its alpha is 255 - 128 * 0.5 = 191.
    if (t > type->middle) {
        const float u = (t - type->middle) / (1.0f - type->middle);
        alphaF = type->alphaMiddle + (type->alphaEnd - type->alphaMiddle) * u;
        scale = type->scaleMiddle + (type->scaleEnd - type->scaleMiddle) * u;
    } else {
        const float u = t / type->middle;
        alphaF = type->alphaStart + (type->alphaMiddle - type->alphaStart) * u;
        scale = type->scaleStart + (type->scaleMiddle - type->scaleStart) * u;
    }
    int alpha = (int)std::nearbyintf(alphaF);
    if (alpha > alphaCap) alpha = alphaCap;
    const CSprite* s = type->sprite;
    const int w = (int)std::nearbyintf((float)s->width * scale);
    const int h = (int)std::nearbyintf((float)s->height * scale);
    if (w < 1 || h < 1) return;
    const float left = p.x - (float)w / 2.0f + offset.x;
    const float top = p.y - (float)h / 2.0f + offset.y;
    // Only the top left corner is tested, so a sprite crossing the right or bottom edge is still
    // drawn.
    if (!(left >= (float)clip.x0 && left <= (float)clip.x1 && top >= (float)clip.y0 && top <= (float)clip.y1))
        return;
    grDrawMatStretch(MAT_RAIN, (int)left, (int)top, w, h, type->sprite, 0, 0, s->width, s->height,
                     sColor(alpha, alpha, alpha, alpha), p.age);
}

void InitRainParticleType(const char* iniFile) {
    // Releases the previous sprite and resets the type, so without a sprite name nothing is drawn.
    FreeRainParticleType();
    ParticleType& t = g_rainParticleType;
    t.flags = 3;
    t.scaleStart = t.scaleMiddle = t.scaleEnd = 1.0f;
    t.alphaStart = t.alphaMiddle = 255.0f;
    t.alphaEnd = 127.0f;
    t.middle = 0.0f;
    t.drag = 1.0f;
    t.wobblePeriod = 0;
    t.wobbleAmplitude = 0.0f;
    t.extra0 = 1;
    t.extra1 = 1000;
    const char* name = iniGetString(iniFile, "Rain", "sprite", "");
    if (name && *name) {
        char strip[300];
        std::snprintf(strip, sizeof(strip), "%s|1000|1", name);
        t.sprite = LoadSprite(strip);
    }
}

void FreeRainParticleType() {
    if (g_rainParticleType.sprite) grReleaseSprite(g_rainParticleType.sprite);
    g_rainParticleType = ParticleType{};
}
