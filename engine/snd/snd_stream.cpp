// snd_stream.cpp - the refill tick, fades, the music player and the sound
// thread.
#include "engine/snd/snd_sound.h"

#include "engine/app/timer.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "platform/mixer.h"
#include "platform/platform.h"

#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <thread>

constinit CSound* g_music = nullptr;
constinit CSound* g_nextMusic = nullptr;
constinit uint64_t g_sndLastTick = 0;

namespace {

uint32_t g_nextFadeMode = 0;
SndFadeCallback g_nextCallback = nullptr;
int g_nextLoop = 0;

const char kMusicScript[] = "data/snd/music.ini";

bool alive(CSound* s) { return s && g_soundTable.IndexOf(s) >= 0; }

}  // namespace

// ---------------------------------------------------------------- fades

void sndFade(CSound* h, uint32_t mode, SndFadeCallback callback) {
    if (!h) return;
    SndGuard g(sndLock());
    h->SetFade(mode);
    h->fadeTime = 1000;
    h->flags |= SNDF_TICK;
    h->fadeCallback = callback;
    if (mode & (SND_FADE_IN_BY_POSITION | SND_FADE_IN)) h->ApplyVolume(0.0f);
}

uint32_t sndGetFade(CSound* h) {
    if (!h) return 0;
    SndGuard g(sndLock());
    return h->Fade();
}

void CSound::EndFade() {
    CSoundVariant& c = Current();
    if (c.buffer && !c.decoder) flags &= ~SNDF_TICK;
    SetFade(Fade() & (SND_FADE_IN_BY_POSITION | SND_FADE_OUT_BY_POSITION));
    fadeTime = 0;
    if (SndFadeCallback cb = fadeCallback) {
        fadeCallback = nullptr;
        cb(this);
        // The callback may have deleted this sound.
        if (!alive(this)) return;
    }
    ApplyVolume(volume);
}

// ---------------------------------------------------------------- tick

void CSound::Tick() {
    CSoundVariant& c = Current();
    if (!c.IsStreamed()) return;
    uint32_t play = 0, write = 0;
    mixGetPosition(c.buffer, &play, &write);
    if (!Loops() && c.bytesStreamed > (uint32_t)c.decoder->dataSize) c.bytesStreamed = (uint32_t)c.decoder->dataSize;
    uint32_t pos = c.bytesStreamed % SND_RING_BYTES;
    uint32_t free = play - pos + (pos > play ? (uint32_t)SND_RING_BYTES : 0u);
    if (free > 0) {
        c.Fill(pos, free, Loops() ? 1 : 0);
        Stream(100, play, write);
    }
}

// The play position comes from the bytes the mixer really played, not from
// what has been written into the ring (a whole ring ahead of the ear).
void CSound::Stream(int32_t step, uint32_t, uint32_t) {
    CSoundVariant& c = Current();
    if (!c.IsStreamed()) return;
    const int64_t size = c.decoder->dataSize;
    const uint32_t bps = c.decoder->format.avgBytesPerSec
                             ? c.decoder->format.avgBytesPerSec
                             : (uint32_t)c.decoder->format.blockAlign * c.decoder->format.samplesPerSec;
    if (size <= 0 || bps == 0) return;
    const uint64_t a = mixGetPlayedBytes(c.buffer);
    const int64_t d = (int64_t)(a % (uint64_t)size);
    const float s = (float)d / (float)bps;
    const float total = (float)size / (float)bps;

    fadeTime -= step;

    if (a >= (uint64_t)size) {
        if (!Loops()) sndStop(this);
        // Every pass of a multi-variant sound ends on a new variant; a
        // "once" sound that is never copied plays that one next time.
        if (VariantCount() > 1) {
            sndStop(this);
            sndSetVolume(this, volume);
            sndPickVariant(this);
            if (Loops()) {
                sndPlayHandle(this, 1);
                if (!alive(this)) return;  // a fade callback in the prime deleted it
            }
        }
        if (Fade() & SND_FADE_END_ON_DATA) {
            EndFade();
            return;
        }
    }

    const uint32_t m = Fade();
    if ((m & SND_FADE_END_ON_TIME) && fadeTime < 0) {
        EndFade();
        return;
    }
    if (m & SND_FADE_IN) {
        if (fadeTime > 0 && fadeTime <= 1000) ApplyVolume((float)(1000 - fadeTime) * volume / 1000.0f);
        else EndFade();
        return;
    }
    if (m & SND_FADE_OUT) {
        if (fadeTime > 0 && fadeTime <= 1000) {
            ApplyVolume(volume * (float)fadeTime / 1000.0f);
        } else {
            sndStop(this);
            EndFade();
        }
        return;
    }
    if ((m & SND_FADE_IN_BY_POSITION) && s < 1.0f) {
        ApplyVolume(s * volume);
        return;
    }
    if ((m & SND_FADE_OUT_BY_POSITION) && total - 1.0f < s) ApplyVolume((total - s) * volume);
}

void sndTick(int fromThread) {
    SndGuard g(sndLock());
    float t = timerGetTime();
    uint64_t now = t > 0.0f ? (uint64_t)llrintf(t) : 0;
    uint64_t elapsed = now >= g_sndLastTick ? now - g_sndLastTick : 0;
    if (elapsed < 50 || (fromThread && elapsed < 100)) return;
    g_sndLastTick = now;
    // Read afresh each time: a fade callback may add or delete sounds.
    for (int32_t i = 0; i < g_soundTable.count; ++i) {
        CSound* s = g_soundTable.Get(i);
        if (s && (s->flags & SNDF_TICK)) s->Tick();
    }
}

// ---------------------------------------------------------------- music

CSound* sndLoadMusic(const char* name) {
    if (!name || !*name) return nullptr;
    SndGuard g(sndLock());
    size_t n = std::strlen(name);
    if (n > 3 && std::strcmp(name + n - 4, ".ogg") == 0) return sndFindOrCreate(name, SND_TYPE_MUSIC);
    if (CSound* s = sndFindOrCreate(name, SND_TYPE_MUSIC)) return s;
    char file[256];
    strCopyN(file, iniGetString(kMusicScript, name, "name", ""), sizeof(file));
    CSound* s = sndFindOrCreate(file, SND_TYPE_MUSIC);
    float maxVolume = iniGetFloat(kMusicScript, name, "maxvolume", 0.0f);
    if (s && maxVolume > 0.01f) sndSetVolume(s, maxVolume);
    return s;
}

static void sndMusicStopCallback(CSound* s) { sndStop(s); }

void sndMusicFadeDone(CSound*) {
    SndGuard g(sndLock());
    if (!g_nextMusic) {
        sndStop(g_music);
        return;
    }
    CSound* old = g_music;
    CSound* next = g_nextMusic;
    g_nextMusic = nullptr;
    // The new track fades in; the caller's fade-out belongs to the old one.
    uint32_t mode = (g_nextFadeMode & (SND_FADE_IN_BY_POSITION | SND_FADE_OUT_BY_POSITION)) | SND_FADE_IN;
    sndFade(next, mode, g_nextCallback);
    sndPlayHandle(next, g_nextLoop);
    g_music = next;
    g_nextCallback = nullptr;
    if (old && old != next) {
        sndStop(old);
        sndStopAndRelease(old);
    }
}

void sndPlayMusic(const char* name, uint32_t fadeMode, int loop, SndFadeCallback callback) {
    SndGuard g(sndLock());
    const bool named = name && *name;
    if (g_music && named && strPathCmp(g_music->name, name) != 0) {
        if (sndIsPlaying(g_music) && (fadeMode & (SND_FADE_IN_BY_POSITION | SND_FADE_OUT))) {
            // Cross-fade: a track still waiting from an earlier one is dropped.
            if (g_nextMusic) sndRelease(g_nextMusic);
            g_nextMusic = sndLoadMusic(name);
            g_nextLoop = loop;
            sndFade(g_music, SND_FADE_OUT | SND_FADE_END_ON_TIME, sndMusicFadeDone);
            g_nextFadeMode = fadeMode;
            g_nextCallback = callback;
            sndPlayHandle(g_music, -1);
            return;
        }
        sndRelease(g_music);
        g_music = nullptr;
        // A track still waiting for the replaced one's fade would never start.
        if (g_nextMusic) sndRelease(g_nextMusic);
        g_nextMusic = nullptr;
    }
    if (g_music) {
        if (!sndIsPlaying(g_music)) {
            if (fadeMode) sndFade(g_music, fadeMode, callback);
            sndPlayHandle(g_music, loop);
        }
        return;
    }
    if (!named) return;  // nothing to play and nothing to resume
    g_music = sndLoadMusic(name);
    if (!g_music) return;
    if (fadeMode) sndFade(g_music, fadeMode, callback);
    sndPlayHandle(g_music, loop);
}

void sndStopMusic(int fade) {
    SndGuard g(sndLock());
    if (!sndIsPlaying(g_music)) return;
    if (!fade) {
        sndStop(g_music);
        return;
    }
    if (!(g_music->Fade() & SND_FADE_OUT)) sndFade(g_music, SND_FADE_OUT | SND_FADE_END_ON_TIME, sndMusicStopCallback);
}

int sndIsMusicPlaying() {
    SndGuard g(sndLock());
    return sndIsPlaying(g_music);
}

void sndFreeMusic() {
    SndGuard g(sndLock());
    if (g_nextMusic) sndRelease(g_nextMusic);
    g_nextMusic = nullptr;
    sndRelease(g_music);
    g_music = nullptr;
}

// ---------------------------------------------------------------- thread

namespace {

std::mutex g_threadLock;
std::condition_variable* g_threadWake = nullptr;
std::thread* g_thread = nullptr;
bool g_threadStop = false;
std::atomic<uint64_t> g_threadTicks{0};

void sndThreadProc() {
    std::unique_lock<std::mutex> lk(g_threadLock);
    while (!g_threadStop) {
        lk.unlock();
        sndTick(1);
        g_threadTicks.fetch_add(1);
        lk.lock();
        g_threadWake->wait_for(lk, std::chrono::milliseconds(100), [] { return g_threadStop; });
    }
}

}  // namespace

uint64_t sndThreadTicks() { return g_threadTicks.load(); }

void sndStartThread() {
    std::lock_guard<std::mutex> lk(g_threadLock);
    if (g_thread) return;
    if (!g_threadWake) g_threadWake = new std::condition_variable();
    g_threadStop = false;
    g_thread = new std::thread(sndThreadProc);
}

void sndStopThread() {
    std::thread* t;
    {
        std::lock_guard<std::mutex> lk(g_threadLock);
        t = g_thread;
        g_thread = nullptr;
        if (!t) return;
        g_threadStop = true;
        g_threadWake->notify_all();
    }
    t->join();
    delete t;
}

bool sndThreadRunning() {
    std::lock_guard<std::mutex> lk(g_threadLock);
    return g_thread != nullptr;
}
