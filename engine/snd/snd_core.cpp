// snd_core.cpp - the sound table, creating, cloning, playing and releasing
// sounds, volumes and pans over the mixer's buffers.
#include "engine/snd/snd_sound.h"

#include "engine/app/load_clock.h"
#include "engine/app/log.h"
#include "engine/util/str.h"
#include "platform/mixer.h"
#include "platform/platform.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// Keeps the live sounds in one table and turns play requests into mixer buffers. A play by name
// finds a table sound and clones it, or loads a file, then starts the current variant's buffer.
// Short sounds are decoded whole into a static buffer, while music and large files keep a decoder
// and run through a ring. Sounds marked for auto-delete stay in the table until a later collection
// finds them stopped. One recursive lock guards this shared state.
constinit CTable<CSound> g_soundTable(400);
constinit float g_soundTypeVolume[SND_TYPE_COUNT] = {1.0f, 1.0f, 1.0f};
constinit uint32_t g_sndVariantSeed = SND_VARIANT_SEED_INITIAL;

namespace {
bool g_sndInited = false;
}

std::recursive_mutex& sndLock() {
    static std::recursive_mutex lock;
    return lock;
}

// ---------------------------------------------------------------- helpers

int sndRandomVariant(int count) {
    g_sndVariantSeed = g_sndVariantSeed * 214013u + 2531011u;
    // Fifteen bits are scaled to 0..count-1 without a modulo. From the initial seed the first r is
    // 16401, so a count of 8 gives 131208 >> 15 = 4.
    uint32_t r = (g_sndVariantSeed >> 16) & 0x7FFF;
    return (int)((r * (uint32_t)count) >> 15);
}

void sndPickVariant(CSound* s) {
    int n = s->VariantCount();
    if (n < 1) n = 1;
    s->SetVariantIndex(sndRandomVariant(n));
}

int32_t sndVolumeToDb(float x) {
    if (!(x > 0.0f)) return -10000;
    // The volume is rounded to a step of 0..255 and put through two logarithms. At 1.0, ln 256
    // makes the inner ratio 9, so log10(10) gives 0; at 0.5 the step is 128 and the result is
    // -512.
    float a = logf(nearbyintf(x * 255.0f) + 1.0f);
    float b = log10f(a * 9.0f / (8.0f * logf(2.0f)) + 1.0f);
    float db = nearbyintf(b * 10000.0f) - 10000.0f;
    if (db > 0.0f) db = 0.0f;
    return (int32_t)db;
}

int32_t sndPanToDb(float q) {
    if (q == 0.0f) return 0;
    float m = q < 0.0f ? -q : q;
    // The pan's size is the attenuation of the volume left over: 0.5 gives -(-512) = 512, and a
    // full pan gives 10000. The sign follows q.
    int32_t v = -sndVolumeToDb(1.0f - m);
    return q < 0.0f ? -v : v;
}

static float sndTypeVolumeOf(int type) {
    return type >= 0 && type < SND_TYPE_COUNT ? g_soundTypeVolume[type] : 0.0f;
}

// ---------------------------------------------------------------- variants

void CSoundVariant::Free() {
    if (buffer) {
        mixStop(buffer);
        mixRelease(buffer);
    }
    buffer = nullptr;
    delete decoder;
    decoder = nullptr;
}

int CSoundVariant::Load(int type, int loop, bool stream) {
    if (!file[0]) return 1;
    // Without a device the file name is kept and success reported, but there is no buffer; the
    // playing functions test for that.
    if (!g_sndInited) return 0;
    const cLoadStage stage(LOADSTAGE_SOUNDS);
    Free();
    bytesStreamed = 0;
    std::unique_ptr<CFileSND> d(sndNewDecoder(file));
    if (!d || d->Open(file) != 0) return 1;
    const SndWaveFormat& f = d->format;
    MixFormat mf{f.samplesPerSec, f.channels, f.bitsPerSample};
    // Only plain PCM; an empty data chunk gets no buffer either.
    if (f.formatTag != SND_FORMAT_PCM || d->dataSize <= 0) return 1;
    uint32_t size = (uint32_t)d->dataSize;
    if (!stream && size <= SND_STATIC_MAX && type != SND_TYPE_MUSIC) {
        buffer = mixCreateBuffer(mf, size, false);
        if (!buffer) return 1;
        // Fill reads through the member, so the decoder is lent for one call and then taken back.
        // Leaving it set would make IsStreamed true and leave a dangling pointer once d is
        // destroyed.
        decoder = d.get();
        Fill(0, size, 0);
        decoder = nullptr;
        return 0;
    }
    buffer = mixCreateBuffer(mf, SND_RING_BYTES, true);
    if (!buffer) return 1;
    // From here the variant owns the decoder and Free deletes it. The whole ring is primed: 131072
    // bytes are about 0.74 s of 44100 Hz stereo 16-bit sound.
    decoder = d.release();
    Fill(0, SND_RING_BYTES, loop);
    return 0;
}

void CSoundVariant::Fill(uint32_t offset, uint32_t bytes, int loop) {
    if (!buffer || !decoder || bytes == 0) return;
    uint32_t size = mixGetSize(buffer);
    if (bytes > size) bytes = size;
    // Decode outside the mixer's lock; the mixer reads ahead of this region.
    // One scratch buffer per thread, grown once, not one per refill.
    thread_local std::vector<uint8_t> tmp;
    if (tmp.size() < bytes) tmp.resize(bytes);
    int32_t got = decoder->Read(tmp.data(), (int32_t)bytes, loop);
    mixWrite(buffer, offset % size, tmp.data(), bytes);
    if (got > 0) bytesStreamed += (uint32_t)got;
}

// ---------------------------------------------------------------- set-up

void sndInit(intptr_t) {
    const cLoadStage stage(LOADSTAGE_LIBRARIES);
    bool refused = false;
    {
        SndGuard g(sndLock());
        if (!g_sndInited) {
            if (mixOpenDevice()) g_sndInited = true;
            else refused = true;
        }
    }
    // sndDone joins the thread, which takes the lock: call it without.
    if (refused) {
        sndDone();
        return;
    }
    // The headless game ticks from its loop alone, on the virtual clock.
    if (platGetBackend() != PLAT_BACKEND_HEADLESS) sndStartThread();
}

void sndDone() {
    sndStopThread();  // joined without the lock: the thread takes it
    SndGuard g(sndLock());
    // Sounds go before the device closes, since their buffers belong to the mixer. The walk runs
    // downward because sndDelete takes entries out of the table.
    for (int32_t i = g_soundTable.count - 1; i >= 0; --i) {
        CSound* s = g_soundTable.Get(i);
        if (s) sndDelete(s);
    }
    g_soundTable.Free();
    g_soundTable.capacity = 400;
    g_music = nullptr;
    g_nextMusic = nullptr;
    if (g_sndInited) mixCloseDevice();
    g_sndInited = false;
}

int sndIsInited() {
    SndGuard g(sndLock());
    return g_sndInited ? 1 : 0;
}

// ---------------------------------------------------------------- creating and finding

static CSound* sndAdd(const char* name, int type, int slots) {
    CSound* s = new CSound();
    s->slots = slots;
    strCopyN(s->name, name ? name : "", sizeof(s->name));
    s->SetType(type);
    s->SetVariantCount(1);
    // The caller holds the lock. A sound the table refuses is deleted here, so a null result
    // leaves nothing to clean up.
    if (g_soundTable.Add(s) < 0) {
        delete s;
        return nullptr;
    }
    return s;
}

CSound* sndNewSound(const char* name, int type) {
    SndGuard g(sndLock());
    return sndAdd(name, type, 1);
}

CSound* sndNewMultiSound(const char* name, int type) {
    SndGuard g(sndLock());
    return sndAdd(name, type, SND_MAX_VARIANTS);
}

CSound* sndFindByName(const char* name) {
    if (!name) return nullptr;
    SndGuard g(sndLock());
    for (int32_t i = 0; i < g_soundTable.count; ++i) {
        CSound* s = g_soundTable.Get(i);
        if (s && strPathCmp(s->name, name) == 0) return s;
    }
    return nullptr;
}

const char* sndGetName(CSound* h) { return h ? h->name : ""; }

CSound* sndClone(CSound* src, int type) {
    if (!src) return nullptr;
    SndGuard g(sndLock());
    CSound* s = sndAdd(src->name, type, src->slots);
    if (!s) return nullptr;
    // Playing, tick, pause, fade and auto-delete bits are left clear, so the copy starts idle
    // whatever its source is doing.
    s->flags |= src->flags & (SNDF_LOOP | SNDF_ONCE);
    s->SetVariantCount(src->VariantCount());
    s->volume = src->volume;
    for (int i = 0; i < src->slots; ++i) {
        const CSoundVariant& a = src->variants[i];
        CSoundVariant& b = s->variants[i];
        b.r = a.r;
        // The name has to be in place before Load below, which opens b.file.
        std::memcpy(b.file, a.file, sizeof(b.file));
        b.minVolume = a.minVolume;
        b.maxVolume = a.maxVolume;
        b.minFreq = a.minFreq;
        b.maxFreq = a.maxFreq;
        b.pan = a.pan;
        // A static buffer is duplicated instead of decoded again. A stream needs its own decoder,
        // since the position in the file is kept there.
        if (a.buffer && !a.decoder) b.buffer = mixDuplicate(a.buffer);
        // A streamed source stays streamed in its copy, whatever the type
        // asked for (a short mode=1 sound played as a sound).
        else if (a.IsStreamed()) b.Load(type, s->Loops() ? 1 : 0, true);
    }
    sndPickVariant(s);
    return s;
}

CSound* sndFindOrCreate(const char* name, int type) {
    if (!name || !*name) return nullptr;
    SndGuard g(sndLock());
    CSound* s = sndFindByName(name);
    if (s) {
        // An ordinary sound is cloned so that plays can overlap; a once sound is handed out itself
        // and refused while it is still playing.
        if (!(s->flags & SNDF_ONCE)) return sndClone(s, type);
        return sndIsPlaying(s) ? nullptr : s;
    }
    if (!strMatchExt(name, "wav") && !strMatchExt(name, "ogg")) return nullptr;
    // An unknown name is taken as a file path. The new sound stays in the table, so a second play
    // during the first clones it.
    s = sndAdd(name, type, 1);
    if (!s) return nullptr;
    strCopyN(s->variants[0].file, name, sizeof(s->variants[0].file));
    s->variants[0].Load(type, 0);
    return s;
}

// ---------------------------------------------------------------- volume and pan

void CSound::ApplyVolume(float v) {
    CSoundVariant& c = Current();
    if (!c.buffer) return;
    // v runs between the variant's limits before the type volume scales it: limits 0.2 and 0.8
    // with v 0.5 and type volume 0.5 give 0.25.
    float x = (c.minVolume + (c.maxVolume - c.minVolume) * v) * sndTypeVolumeOf(Type());
    mixSetVolume(c.buffer, sndVolumeToDb(x));
}

void CSound::ApplyPan(float p) {
    CSoundVariant& c = Current();
    if (!c.buffer) return;
    // The variant's own pan scales the request, so a variant with pan 0 stays centred whatever p
    // is.
    mixSetPan(c.buffer, sndPanToDb(c.pan * p));
}

void sndSetVolume(CSound* h, float v) {
    if (!h) return;
    SndGuard g(sndLock());
    // Kept without the variant limits and type volume, so that sndPlayHandle and sndSetTypeVolume
    // can apply it again.
    h->volume = v;
    h->ApplyVolume(v);
}

void sndSetPan(CSound* h, float p) {
    if (!h) return;
    SndGuard g(sndLock());
    if (!(p >= -1.0f)) p = -1.0f;  // NaN as full left
    if (p > 1.0f) p = 1.0f;
    h->ApplyPan(p);
}

void sndSetFreq(CSound* h, float ratio) {
    if (!h) return;
    SndGuard g(sndLock());
    float hz = ratio * 44100.0f;
    uint32_t f;
    // The ratio is taken against 44100 Hz, not the file's own rate: 0.5 gives 22050. The range is
    // tested as a float, with NaN going to 100, so the conversion only sees values that fit.
    if (!(hz >= 100.0f)) f = 100;
    else if (hz >= 200000.0f) f = 200000;
    else f = (uint32_t)lrintf(hz);
    CSoundVariant& c = h->Current();
    if (c.buffer) mixSetFrequency(c.buffer, f);
}

float sndGetTypeVolume(int type) {
    SndGuard g(sndLock());
    return sndTypeVolumeOf(type);
}

void sndSetTypeVolume(float v, int type) {
    if (type < 0 || type >= SND_TYPE_COUNT) return;
    SndGuard g(sndLock());
    if (!(v >= 0.0f)) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    g_soundTypeVolume[type] = v;
    for (int32_t i = g_soundTable.count - 1; i >= 0; --i) {
        CSound* s = g_soundTable.Get(i);
        if (s && s->Type() == type) sndSetVolume(s, s->volume);
    }
}

// ---------------------------------------------------------------- playing

// The sound a play by name starts (a copy unless "once"), or null; under the lock.
static CSound* sndForPlay(const char* name, int type) {
    // Finished copies go first, so the lookup below cannot pick one as its source.
    sndCollectGarbage();
    if (sndTypeVolumeOf(type) < 0.01f) return nullptr;
    CSound* h = sndFindOrCreate(name, type);
    if (h && !(h->flags & SNDF_ONCE)) h->flags |= SNDF_AUTODELETE;
    return h;
}

CSound* sndPlayEx(const char* name, int type, float volume, float pan, float ratio) {
    SndGuard g(sndLock());
    CSound* h = sndForPlay(name, type);
    if (!h) return nullptr;
    // A negative volume or ratio means leave it as it is. These are set before the start so the
    // first samples already use them.
    if (volume >= 0.0f) sndSetVolume(h, volume);
    if (ratio >= 0.0f) sndSetFreq(h, ratio);
    sndSetPan(h, pan);
    sndPlayHandle(h, 0);
    return h;
}

CSound* sndPlay(const char* name, int type) {
    SndGuard g(sndLock());
    CSound* h = sndForPlay(name, type);
    if (!h) return nullptr;
    sndPlayHandle(h, 0);
    return h;
}

void sndPlayHandle(CSound* h, int loop) {
    if (!h) return;
    SndGuard g(sndLock());
    if (loop == 0) h->flags &= ~SNDF_LOOP;
    else if (loop == 1) h->flags |= SNDF_LOOP;
    CSoundVariant& c = h->Current();
    if (!c.buffer) return;
    h->ApplyVolume(h->volume);
    bool streamed = c.IsStreamed();
    if (streamed) {
        h->flags |= SNDF_TICK;
        h->Stream(0, 0, 0);
        // A fade ending in the prime may have run a callback that deleted it.
        if (g_soundTable.IndexOf(h) < 0) return;
    }
    // The prime may have stopped or switched the sound; play what is current.
    CSoundVariant& now = h->Current();
    if (!now.buffer) return;
    // A ring runs round in the mixer even for a one-shot sound; whether the data repeats is
    // decided when the ring is filled.
    mixPlay(now.buffer, h->Loops() || now.IsStreamed());
    h->flags |= SNDF_PLAYING;
}

void sndStop(CSound* h) {
    if (!h) return;
    SndGuard g(sndLock());
    h->flags &= ~SNDF_TICK;
    CSoundVariant& c = h->Current();
    if (c.buffer && (h->flags & SNDF_PLAYING)) {
        mixStop(c.buffer);
        mixSetPosition(c.buffer, 0);
        if (c.decoder) {
            c.bytesStreamed = 0;
            // The ring still holds audio from where playback was, so it is refilled from the
            // file's start for the next play.
            c.decoder->Rewind();
            c.Fill(0, SND_RING_BYTES, h->Loops() ? 1 : 0);
        }
    }
    h->flags &= ~SNDF_PLAYING;
}

void sndPause(CSound* h) {
    if (!h) return;
    SndGuard g(sndLock());
    h->flags &= ~SNDF_TICK;
    CSoundVariant& c = h->Current();
    if (c.buffer) mixStop(c.buffer);
    h->flags &= ~SNDF_PLAYING;
}

int sndIsPlaying(CSound* h) {
    if (!h) return 0;
    SndGuard g(sndLock());
    CSoundVariant& c = h->Current();
    if (!c.buffer || !(h->flags & SNDF_PLAYING)) return 0;
    if (mixIsPlaying(c.buffer)) return 1;
    // The mixer ends a one-shot by itself, so the flag is only brought up to date when someone
    // asks.
    h->flags &= ~SNDF_PLAYING;
    return 0;
}

void sndPauseAll(int active) {
    SndGuard g(sndLock());
    for (int32_t i = g_soundTable.count - 1; i >= 0; --i) {
        CSound* s = g_soundTable.Get(i);
        if (!s) continue;
        if (!active) {
            if (sndIsPlaying(s)) {
                // The mark separates sounds silenced here from those already idle, so resuming
                // starts only the former.
                s->flags |= SNDF_PAUSED;
                sndPause(s);
            }
        } else if (s->flags & SNDF_PAUSED) {
            s->flags &= ~SNDF_PAUSED;
            sndPlayHandle(s, s->Loops() ? 1 : 0);
        }
    }
}

// ---------------------------------------------------------------- releasing

void sndCollectGarbage() {
    SndGuard g(sndLock());
    for (int32_t i = g_soundTable.count - 1; i >= 0; --i) {
        CSound* s = g_soundTable.Get(i);
        if (s && (s->flags & SNDF_AUTODELETE) && !sndIsPlaying(s)) sndDelete(s);
    }
}

void sndStopAndRelease(CSound* h) {
    SndGuard g(sndLock());
    sndCollectGarbage();
    if (!h) return;
    sndStop(h);
    // Deletion is left to a later collection, so the handle stays valid until then.
    h->flags |= SNDF_AUTODELETE;
}

void sndRelease(CSound* h) {
    if (!h) return;
    sndStopAndRelease(h);
}

void sndDelete(CSound* h) {
    if (!h) return;
    SndGuard g(sndLock());
    if (!g_soundTable.Remove(h)) return;  // not ours (or gone already)
    // The music player must not keep a deleted track.
    if (g_music == h) g_music = nullptr;
    if (g_nextMusic == h) g_nextMusic = nullptr;
    // Variants have no destructor that frees them, so each slot is freed by hand, used or not.
    for (int i = 0; i < h->slots; ++i) h->variants[i].Free();
    delete h;
}

void sndLogSounds() {
    SndGuard g(sndLock());
    logPrintf("--------------- mirthfolk() - START -------------\n");
    for (int32_t i = 0; i < g_soundTable.count; ++i) {
        CSound* s = g_soundTable.Get(i);
        if (!s) continue;
        logPrintf("SoundLib[%d]: ", (int)i);
        if (s->Type() == SND_TYPE_MUSIC) logPrintf("MUSIC ");
        else if (s->Type() == SND_TYPE_SOUND) logPrintf("SOUND ");
        logPrintf("name=%s bQuant=%d bAuto=%d IsPlay=%d\n", s->name, (s->flags & SNDF_TICK) ? 1 : 0,
                  (s->flags & SNDF_AUTODELETE) ? 1 : 0, sndIsPlaying(s));
    }
    logPrintf("--------------- mirthfolk() - FINISH -------------\n");
}
