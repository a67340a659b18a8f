// mixer.cpp - buffers, their voices and the mix to 44.1 kHz stereo.
#include "platform/mixer.h"

#include "platform/platform.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Sample data shared by a buffer and its duplicates.
struct MixData {
    // Allocated with malloc and freed by mixRelease when the last sharing buffer goes.
    uint8_t* bytes;
    uint32_t size;
    // Changed only under g_mixLock once the first buffer is linked.
    int refs;
};

}  // namespace

// One voice: its own position, volume, pan and speed over sample data that duplicates may share.
// Creation links it into the list at g_mixHead, and mixRender walks that list, adding up the
// playing voices. The setters keep the derived fields in step with the plain ones, so volume or
// pan must not change without mixUpdateGains, nor frequency without mixUpdateStep. Game calls and
// the audio callback may come from different threads, hence g_mixLock around changing state.
struct MixBuffer {
    MixBuffer* prev;
    MixBuffer* next;
    MixData* data;
    MixFormat format;
    uint32_t block;      // bytes per frame
    uint32_t frames;     // whole frames in the data
    bool stream;
    bool playing;
    bool loop;
    uint32_t pos;        // frame the next mix reads
    uint32_t frac;       // 32-bit fraction of a frame
    uint64_t played;     // frames played since the last set position
    int32_t volume;
    int32_t pan;
    uint32_t frequency;
    uint64_t step;       // source frames per output frame, 32.32
    int32_t gainL, gainR;  // 16.16
};

namespace {

// Constant-initialised: the mixer works before any constructor has run.
std::mutex g_mixLock;
// The list and its count change together, under g_mixLock.
MixBuffer* g_mixHead = nullptr;
int g_mixCount = 0;

// Turns hundredths of a decibel into a factor: -2000 gives 0.1 and -600 about 0.5. The lowest
// setting is true silence rather than a very small factor.
double mixAmplitude(int32_t hundredthsDb) {
    if (hundredthsDb <= MIX_VOLUME_MIN) return 0.0;
    if (hundredthsDb >= 0) return 1.0;
    return std::pow(10.0, (double)hundredthsDb / 2000.0);
}

// Pan only weakens the opposite side. At volume 0 and pan 1000 the left gain is 0.316 * 65536, or
// 20724, and the right stays 65536.
void mixUpdateGains(MixBuffer* b) {
    double v = mixAmplitude(b->volume);
    double l = v * (b->pan > 0 ? mixAmplitude(-b->pan) : 1.0);
    double r = v * (b->pan < 0 ? mixAmplitude(b->pan) : 1.0);
    b->gainL = (int32_t)std::lrint(l * 65536.0);
    b->gainR = (int32_t)std::lrint(r * 65536.0);
}

// At 22050 Hz into 44100 Hz the step is 0x80000000, half a source frame per output frame. The
// shift is done in 64 bits because any rate would overflow 32.
void mixUpdateStep(MixBuffer* b) { b->step = ((uint64_t)b->frequency << 32) / MIX_RATE; }

void mixLink(MixBuffer* b) {
    b->prev = nullptr;
    b->next = g_mixHead;
    if (g_mixHead) g_mixHead->prev = b;
    g_mixHead = b;
    ++g_mixCount;
}

// The caller holds the lock and b must be in the list; a buffer without prev is taken to be the
// head.
void mixUnlink(MixBuffer* b) {
    if (b->prev) b->prev->next = b->next;
    else g_mixHead = b->next;
    if (b->next) b->next->prev = b->prev;
    --g_mixCount;
}

// Neither links the buffer nor counts a reference; both callers do that afterwards. The zeroed
// memory means stopped, at frame 0, with volume and pan 0, which is full gain on both sides.
MixBuffer* mixNewBuffer(MixData* data, const MixFormat& format, bool stream) {
    MixBuffer* b = static_cast<MixBuffer*>(std::calloc(1, sizeof(MixBuffer)));
    if (!b) return nullptr;
    b->data = data;
    b->format = format;
    b->block = (uint32_t)format.channels * (format.bits / 8u);
    // A partial frame at the end is left out: 10 bytes of 16-bit stereo make 2 frames, so the mix
    // never reads past the data.
    b->frames = data->size / b->block;
    b->stream = stream;
    b->frequency = format.rate;
    mixUpdateStep(b);
    mixUpdateGains(b);
    return b;
}

// One channel of one frame as a 16-bit value.
template <int BITS, int CHANNELS>
inline int32_t mixSample(const uint8_t* bytes, uint32_t frame, int channel) {
    const uint8_t* p = bytes + (size_t)frame * (CHANNELS * BITS / 8);
    if constexpr (BITS == 8) {
        // Unsigned 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        return ((int32_t)p[channel] - 128) << 8;
    } else {
        p += channel * 2;
        // Built byte by byte as little-endian, whatever the host's order; the cast through 16 bits
        // restores the sign.
        return (int16_t)(uint16_t)(p[0] | (p[1] << 8));
    }
}

// Adds one voice of one sample format into acc (interleaved stereo) for
// n frames.  The position lives in locals through the block and goes back
// to the buffer once at its end.
template <int BITS, int CHANNELS>
void mixVoiceAs(MixBuffer* b, int32_t* acc, int n) {
    const uint8_t* bytes = b->data->bytes;
    const uint32_t frames = b->frames;
    const bool loop = b->loop;
    const uint64_t step = b->step;
    const int64_t gl = b->gainL, gr = b->gainR;
    uint32_t pos = b->pos, frac = b->frac;
    uint64_t played = b->played;
    for (int i = 0; i < n; ++i) {
        // The neighbour to blend with: a loop wraps to frame 0 for a smooth join, while a single
        // play holds its last frame instead of reading past the end.
        const uint32_t nextFrame = pos + 1 < frames ? pos + 1 : (loop ? 0 : pos);
        int32_t l0 = mixSample<BITS, CHANNELS>(bytes, pos, 0);
        int32_t r0 = CHANNELS == 2 ? mixSample<BITS, CHANNELS>(bytes, pos, 1) : l0;
        if (frac) {
            // Only the top 16 bits of the fraction are used: half a frame is 32768, so samples 100
            // and 200 blend to 150.
            const int32_t f = (int32_t)(frac >> 16);
            const int32_t l1 = mixSample<BITS, CHANNELS>(bytes, nextFrame, 0);
            const int32_t r1 = CHANNELS == 2 ? mixSample<BITS, CHANNELS>(bytes, nextFrame, 1) : l1;
            // 64-bit: a full-scale step times a 16-bit fraction overflows 32 bits.
            l0 += (int32_t)(((int64_t)(l1 - l0) * f) >> 16);
            r0 += (int32_t)(((int64_t)(r1 - r0) * f) >> 16);
        }
        // Sums are left unclamped here, since a later voice may bring them back into range;
        // mixRender clamps once at the end.
        acc[2 * i] += (int32_t)((l0 * gl) >> 16);
        acc[2 * i + 1] += (int32_t)((r0 * gr) >> 16);

        // Position and fraction move as one 32.32 number: frame 3 and a half plus a step of a half
        // gives frame 4, fraction 0.
        const uint64_t t = (((uint64_t)pos << 32) | frac) + step;
        uint64_t whole = t >> 32;
        frac = (uint32_t)t;
        if (whole >= frames) {
            if (!loop) {
                // Count just the frames that were left, not the overshoot of the step. The
                // position goes back to 0, so the next mixPlay starts from the beginning, and the
                // rest of this block gets nothing from this voice.
                b->played = played + (frames - pos);
                b->playing = false;
                b->pos = 0;
                b->frac = 0;
                return;
            }
            // Count before wrapping: with 100 frames, position 99 and a step of 2, whole is 101,
            // so played grows by 2 and the position becomes 1. The modulo also covers a step
            // longer than the whole buffer.
            played += whole - pos;
            whole %= frames;
        } else {
            played += whole - pos;
        }
        pos = (uint32_t)whole;
    }
    b->pos = pos;
    b->frac = frac;
    b->played = played;
}

// Adds one voice into acc for n frames, by the loop of its format.
void mixVoice(MixBuffer* b, int32_t* acc, int n) {
    // mixVoiceAs reads a frame before checking the end and divides by the frame count, so it needs
    // at least one.
    if (!b->frames) {
        b->playing = false;
        return;
    }
    const bool stereo = b->format.channels == 2;
    if (b->format.bits == 8) stereo ? mixVoiceAs<8, 2>(b, acc, n) : mixVoiceAs<8, 1>(b, acc, n);
    else stereo ? mixVoiceAs<16, 2>(b, acc, n) : mixVoiceAs<16, 1>(b, acc, n);
}

bool mixFormatOk(const MixFormat& f) {
    return (f.channels == 1 || f.channels == 2) && (f.bits == 8 || f.bits == 16) && f.rate >= 1 &&
           f.rate <= MIX_FREQ_MAX;
}

}  // namespace

MixBuffer* mixCreateBuffer(const MixFormat& format, uint32_t bytes, bool stream) {
    if (!mixFormatOk(format)) return nullptr;
    // A stream has a fixed size and the caller's byte count is ignored.
    if (stream) bytes = MIX_STREAM_BYTES;
    if (!bytes || bytes < (uint32_t)format.channels * (format.bits / 8u)) return nullptr;
    MixData* d = static_cast<MixData*>(std::calloc(1, sizeof(MixData)));
    if (!d) return nullptr;
    d->bytes = static_cast<uint8_t*>(std::malloc(bytes));
    if (!d->bytes) {
        std::free(d);
        return nullptr;
    }
    // Silence is 0 for 16 bits and 128 for unsigned 8 bits.
    std::memset(d->bytes, format.bits == 8 ? 0x80 : 0, bytes);
    d->size = bytes;
    d->refs = 1;
    MixBuffer* b = mixNewBuffer(d, format, stream);
    if (!b) {
        std::free(d->bytes);
        std::free(d);
        return nullptr;
    }
    // The lock is taken only for linking: until then no other thread can reach the buffer.
    std::lock_guard<std::mutex> lock(g_mixLock);
    mixLink(b);
    return b;
}

// The samples are shared, so a mixWrite through either buffer is heard in both. Volume, pan,
// frequency and position are not taken over; the duplicate starts with the defaults and the
// format's own rate.
MixBuffer* mixDuplicate(MixBuffer* source) {
    if (!source || source->stream) return nullptr;
    std::lock_guard<std::mutex> lock(g_mixLock);
    MixBuffer* b = mixNewBuffer(source->data, source->format, false);
    if (!b) return nullptr;
    source->data->refs++;
    mixLink(b);
    return b;
}

void mixRelease(MixBuffer* b) {
    if (!b) return;
    MixData* freeData = nullptr;
    {
        // Unlinking waits for a running mixRender to finish, and later ones cannot find the
        // buffer, so the memory can be freed after the lock is dropped.
        std::lock_guard<std::mutex> lock(g_mixLock);
        mixUnlink(b);
        if (--b->data->refs == 0) freeData = b->data;
    }
    if (freeData) {
        std::free(freeData->bytes);
        std::free(freeData);
    }
    std::free(b);
}

uint32_t mixWrite(MixBuffer* b, uint32_t offset, const void* data, uint32_t bytes) {
    if (!b || !data) return 0;
    std::lock_guard<std::mutex> lock(g_mixLock);
    uint32_t size = b->data->size;
    if (bytes > size) bytes = size;
    offset %= size;
    // The data is treated as a ring: with size 100, offset 90 and 30 bytes, 10 go to the end and
    // 20 to the start. Input longer than the buffer is cut to its first size bytes.
    uint32_t first = size - offset < bytes ? size - offset : bytes;
    std::memcpy(b->data->bytes + offset, data, first);
    if (bytes > first) std::memcpy(b->data->bytes, static_cast<const uint8_t*>(data) + first, bytes - first);
    return bytes;
}

// The position is left alone, so a voice stopped halfway goes on from there; call mixSetPosition
// first to restart it.
bool mixPlay(MixBuffer* b, bool loop) {
    if (!b) return false;
    std::lock_guard<std::mutex> lock(g_mixLock);
    b->loop = loop;
    b->playing = true;
    return true;
}

void mixStop(MixBuffer* b) {
    if (!b) return;
    std::lock_guard<std::mutex> lock(g_mixLock);
    b->playing = false;
}

void mixSetPosition(MixBuffer* b, uint32_t bytes) {
    if (!b) return;
    std::lock_guard<std::mutex> lock(g_mixLock);
    // Rounds down to a whole frame, so a byte offset inside a frame cannot split its samples; an
    // offset past the last frame goes to 0.
    uint32_t frame = bytes / b->block;
    b->pos = frame < b->frames ? frame : 0;
    b->frac = 0;
    b->played = 0;
}

bool mixGetPosition(MixBuffer* b, uint32_t* play, uint32_t* write) {
    if (!b) return false;
    std::lock_guard<std::mutex> lock(g_mixLock);
    // Both cursors are the same place, since mixRender consumes samples directly. It moves by
    // whole render calls, not smoothly with the sound heard.
    uint32_t p = b->pos * b->block;
    if (play) *play = p;
    if (write) *write = p;
    return true;
}

// Unlike the position, this keeps growing over loops, which lets a caller tell how many times the
// ring has gone round.
uint64_t mixGetPlayedBytes(MixBuffer* b) {
    if (!b) return 0;
    std::lock_guard<std::mutex> lock(g_mixLock);
    return b->played * b->block;
}

bool mixIsPlaying(MixBuffer* b) {
    if (!b) return false;
    std::lock_guard<std::mutex> lock(g_mixLock);
    return b->playing;
}

bool mixIsLooping(MixBuffer* b) {
    if (!b) return false;
    std::lock_guard<std::mutex> lock(g_mixLock);
    return b->loop;
}

void mixSetVolume(MixBuffer* b, int32_t v) {
    if (!b) return;
    if (v < MIX_VOLUME_MIN) v = MIX_VOLUME_MIN;
    if (v > MIX_VOLUME_MAX) v = MIX_VOLUME_MAX;
    std::lock_guard<std::mutex> lock(g_mixLock);
    b->volume = v;
    mixUpdateGains(b);
}

int32_t mixGetVolume(MixBuffer* b) {
    if (!b) return 0;
    std::lock_guard<std::mutex> lock(g_mixLock);
    return b->volume;
}

void mixSetPan(MixBuffer* b, int32_t pan) {
    if (!b) return;
    if (pan < MIX_PAN_LEFT) pan = MIX_PAN_LEFT;
    if (pan > MIX_PAN_RIGHT) pan = MIX_PAN_RIGHT;
    std::lock_guard<std::mutex> lock(g_mixLock);
    b->pan = pan;
    mixUpdateGains(b);
}

int32_t mixGetPan(MixBuffer* b) {
    if (!b) return 0;
    std::lock_guard<std::mutex> lock(g_mixLock);
    return b->pan;
}

void mixSetFrequency(MixBuffer* b, uint32_t hz) {
    if (!b) return;
    if (hz < MIX_FREQ_MIN) hz = MIX_FREQ_MIN;
    if (hz > MIX_FREQ_MAX) hz = MIX_FREQ_MAX;
    std::lock_guard<std::mutex> lock(g_mixLock);
    // The position and fraction are kept, so a playing voice changes speed without a jump.
    b->frequency = hz;
    mixUpdateStep(b);
}

uint32_t mixGetFrequency(MixBuffer* b) {
    if (!b) return 0;
    std::lock_guard<std::mutex> lock(g_mixLock);
    return b->frequency;
}

uint32_t mixGetSize(MixBuffer* b) { return b ? b->data->size : 0; }

MixFormat mixGetFormat(MixBuffer* b) { return b ? b->format : MixFormat{0, 0, 0}; }

int mixBufferCount() {
    std::lock_guard<std::mutex> lock(g_mixLock);
    return g_mixCount;
}

int mixShareCount(MixBuffer* b) {
    if (!b) return 0;
    std::lock_guard<std::mutex> lock(g_mixLock);
    return b->data->refs;
}

// Sums each chunk in 32 bits and then clamps: voices at 30000 and 20000 give 32767. The lock is
// held for the whole call, so buffer calls from other threads wait until it ends.
void mixRender(void*, int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    enum { CHUNK = 512 };
    int32_t acc[CHUNK * 2];
    std::lock_guard<std::mutex> lock(g_mixLock);
    while (frames > 0) {
        int n = frames < CHUNK ? frames : CHUNK;
        std::memset(acc, 0, sizeof(int32_t) * 2 * (size_t)n);
        // A voice that ends only clears its playing flag and stays linked, so the walk is not
        // disturbed.
        for (MixBuffer* b = g_mixHead; b; b = b->next)
            if (b->playing) mixVoice(b, acc, n);
        for (int i = 0; i < 2 * n; ++i) {
            int32_t v = acc[i];
            out[i] = (int16_t)(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
        }
        out += 2 * n;
        frames -= n;
    }
}

// ---------------------------------------------------------------- device

bool mixOpenDevice() { return platAudioOpen(mixRender, nullptr); }
void mixCloseDevice() { platAudioClose(); }

namespace {
bool g_devOpen = false;
// The backend that opened the device, so that closing and pausing go to the same one.
PlatBackend g_devBackend = PLAT_BACKEND_HEADLESS;
}  // namespace

bool platAudioOpen(PlatAudioFill fill, void* user) {
    if (!fill || !platIsInited()) return false;
    // One device at a time: the old one is closed through its own backend before g_devBackend
    // changes. If the new open fails, no device is left open.
    if (g_devOpen) platAudioClose();
    g_devBackend = platGetBackend();
    g_devOpen = g_devBackend == PLAT_BACKEND_SDL ? sdlaudio::open(fill, user) : headlessaudio::open(fill, user);
    return g_devOpen;
}

void platAudioClose() {
    if (!g_devOpen) return;
    g_devOpen = false;
    if (g_devBackend == PLAT_BACKEND_SDL) sdlaudio::close();
    else headlessaudio::close();
}

bool platAudioIsOpen() { return g_devOpen; }

// Without an open device the request is dropped, not remembered for the next open.
void platAudioPause(bool pause) {
    if (!g_devOpen) return;
    if (g_devBackend == PLAT_BACKEND_SDL) sdlaudio::pause(pause);
    else headlessaudio::pause(pause);
}
