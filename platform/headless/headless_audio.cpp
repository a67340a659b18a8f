// headless_audio.cpp - the virtual audio device: it plays only when told,
// either by platHeadlessAudioPull or, by default, when the virtual clock
// moves (the frames of that time span, without drift).
#include "platform/backend.h"
#include "platform/mixer.h"

#include <cstring>
#include <vector>

namespace {

// Samples come from g_fill, either straight into the caller's buffer for platHeadlessAudioPull or
// in scratch pieces that capture may keep when the clock moves. These variables have no lock, so
// opening, pulling and clock moves must not overlap.
PlatAudioFill g_fill = nullptr;
void* g_user = nullptr;
bool g_open = false;
bool g_paused = false;
bool g_refuse = false;
bool g_followClock = true;
std::vector<int16_t> g_capture;  // interleaved stereo of what the clock played
size_t g_captureMax = 0;         // frames; 0: not capturing

// Keeps what still fits: with g_captureMax 1000 and 900 frames held, a piece of 1024 adds 100 and
// later pieces add none.
void capture(const int16_t* frames, int n) {
    size_t have = g_capture.size() / 2;
    if (have >= g_captureMax) return;
    size_t take = (size_t)n < g_captureMax - have ? (size_t)n : g_captureMax - have;
    g_capture.insert(g_capture.end(), frames, frames + 2 * take);
}

void pullFrames(int16_t* out, int frames) {
    if (frames <= 0) return;
    // A closed or paused device gives zeros without calling g_fill, so the source does not
    // advance; with a null out nothing is captured either.
    if (!g_open || g_paused || !g_fill) {
        if (out) std::memset(out, 0, sizeof(int16_t) * 2 * (size_t)frames);
        return;
    }
    if (out) {
        g_fill(g_user, out, frames);
        return;
    }
    int16_t scratch[2 * 1024];
    while (frames > 0) {
        int n = frames < 1024 ? frames : 1024;
        g_fill(g_user, scratch, n);
        capture(scratch, n);
        frames -= n;
    }
}

void onClock(uint64_t fromMs, uint64_t toMs) {
    if (!g_followClock || toMs <= fromMs) return;
    // Both ends are converted before subtracting, so rounding does not add up: ten 1 ms moves from
    // 0 give 441 frames in all, not ten times 44.
    uint64_t a = fromMs * MIX_RATE / 1000, b = toMs * MIX_RATE / 1000;
    uint64_t n = b - a;
    while (n > 0) {
        int part = n > (1u << 20) ? (1 << 20) : (int)n;
        pullFrames(nullptr, part);
        n -= (uint64_t)part;
    }
}

void closeOnShutdown() { platAudioClose(); }

}  // namespace

namespace headlessaudio {

bool open(void (*fill)(void*, int16_t*, int), void* user) {
    if (g_refuse) {
        platSetLastError("the audio device was refused");
        return false;
    }
    g_fill = fill;
    g_user = user;
    g_open = true;
    g_paused = false;
    platSetHeadlessAdvanceHook(onClock);
    platAddShutdownHook(closeOnShutdown);
    return true;
}

void close() {
    platSetHeadlessAdvanceHook(nullptr);
    g_open = false;
    g_fill = nullptr;
    g_user = nullptr;
}

void pause(bool p) { g_paused = p; }

}  // namespace headlessaudio

void platHeadlessAudioPull(int16_t* out, int frames) { pullFrames(out, frames); }

void platHeadlessRefuseAudio(bool refuse) { g_refuse = refuse; }

void mixHeadlessFollowClock(bool follow) { g_followClock = follow; }

void mixHeadlessCapture(uint32_t maxFrames) {
    g_capture.clear();
    g_capture.shrink_to_fit();
    g_captureMax = maxFrames;
}

// The pointer holds until the clock adds to the capture or mixHeadlessCapture empties it.
const int16_t* mixHeadlessCaptured(uint32_t* frames) {
    if (frames) *frames = (uint32_t)(g_capture.size() / 2);
    return g_capture.data();
}
