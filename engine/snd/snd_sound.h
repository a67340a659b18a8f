// snd_sound.h - the sound library's records, shared by its own files and
// its tests.  Game code uses snd.h only.
#pragma once

#include "engine/snd/snd.h"
#include "engine/snd/snd_file.h"
#include "engine/util/table.h"

#include <cstdint>
#include <mutex>

struct MixBuffer;

enum : uint32_t {
    SNDF_PLAYING = 1u << 0,
    SNDF_LOOP = 1u << 1,
    SNDF_TYPE_SHIFT = 2,
    SNDF_TYPE_MASK = 3u << 2,
    SNDF_TICK = 1u << 4,
    SNDF_AUTODELETE = 1u << 5,
    SNDF_FADE_SHIFT = 6,
    SNDF_FADE_MASK = 0x3Fu << 6,
    SNDF_VARIANT_SHIFT = 12,
    SNDF_VARIANT_MASK = 0xFu << 12,
    SNDF_COUNT_SHIFT = 16,
    SNDF_COUNT_MASK = 0xFu << 16,
    SNDF_PAUSED = 1u << 20,
    SNDF_ONCE = 1u << 21,
};

enum : uint32_t { SND_STATIC_MAX = 0x100000, SND_RING_BYTES = 0x20000, SND_MAX_VARIANTS = 8 };

struct CSoundVariant {
    int32_t r = 0;
    char file[64] = {};
    float minVolume = 0.0f, maxVolume = 1.0f;
    float minFreq = 0.0f, maxFreq = 1.0f;
    float pan = 0.0f;
    MixBuffer* buffer = nullptr;
    CFileSND* decoder = nullptr;
    uint32_t bytesStreamed = 0;

    // stream: a ring buffer whatever the size (copies of streamed sounds).
    int Load(int type, int loop, bool stream = false);
    void Fill(uint32_t offset, uint32_t bytes, int loop);
    bool IsStreamed() const { return buffer && decoder; }
    void Free();
};

struct CSound {
    uint32_t flags = 0;
    float volume = 1.0f;
    char name[64] = {};
    int32_t fadeTime = 0;
    SndFadeCallback fadeCallback = nullptr;
    int32_t slots = 1;  // 1 or 8 variant slots
    CSoundVariant variants[SND_MAX_VARIANTS];

    int Type() const { return (int)((flags & SNDF_TYPE_MASK) >> SNDF_TYPE_SHIFT); }
    void SetType(int t) { flags = (flags & ~SNDF_TYPE_MASK) | (((uint32_t)t << SNDF_TYPE_SHIFT) & SNDF_TYPE_MASK); }
    bool Loops() const { return (flags & SNDF_LOOP) != 0; }
    uint32_t Fade() const { return (flags & SNDF_FADE_MASK) >> SNDF_FADE_SHIFT; }
    void SetFade(uint32_t m) { flags = (flags & ~SNDF_FADE_MASK) | ((m << SNDF_FADE_SHIFT) & SNDF_FADE_MASK); }
    int VariantIndex() const { return (int)((flags & SNDF_VARIANT_MASK) >> SNDF_VARIANT_SHIFT); }
    void SetVariantIndex(int i) {
        flags = (flags & ~SNDF_VARIANT_MASK) | (((uint32_t)i << SNDF_VARIANT_SHIFT) & SNDF_VARIANT_MASK);
    }
    int VariantCount() const { return (int)((flags & SNDF_COUNT_MASK) >> SNDF_COUNT_SHIFT); }
    void SetVariantCount(int n) {
        flags = (flags & ~SNDF_COUNT_MASK) | (((uint32_t)n << SNDF_COUNT_SHIFT) & SNDF_COUNT_MASK);
    }
    // The current variant (index kept inside the slots).
    CSoundVariant& Current() {
        int i = VariantIndex();
        return variants[i < slots ? i : 0];
    }

    void ApplyVolume(float v);
    void ApplyPan(float p);
    void EndFade();
    void Tick();
    void Stream(int32_t step, uint32_t playCursor, uint32_t writeCursor);
};

extern CTable<CSound> g_soundTable;
extern float g_soundTypeVolume[SND_TYPE_COUNT];
extern CSound* g_music;
extern CSound* g_nextMusic;

// The library's one recursive lock.
std::recursive_mutex& sndLock();
typedef std::lock_guard<std::recursive_mutex> SndGuard;

// The variant generator: its own copy of the game's generator.
enum : uint32_t { SND_VARIANT_SEED_INITIAL = 125423u };
extern uint32_t g_sndVariantSeed;
int sndRandomVariant(int count);
void sndPickVariant(CSound* s);

// Hundredths of a decibel for a volume 0..1, and the pan law.
int32_t sndVolumeToDb(float x);
int32_t sndPanToDb(float q);

// Clock of the last processed tick (tests reset it).
extern uint64_t g_sndLastTick;
// The thread's tick count, for tests that wait on it.
uint64_t sndThreadTicks();
// Forgets the pan factor SoundPan has taken (tests).
void sndResetPanFactor();
