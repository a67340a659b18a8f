// mixer.h - the sound-buffer model the sound library is written against,
// mixed to 44,100 Hz 16-bit stereo for the audio device.
//
// Buffers hold PCM of their own format (any rate, mono or stereo, 8 or 16
// bits).  Static buffers hold a whole sound; streaming buffers are 131,072
// byte rings that the library refills behind the play cursor.  A duplicate
// has its own position, volume, pan, frequency and state and shares the
// sample data, which lives as long as any buffer using it.
//
// Volume is in hundredths of a decibel, -10000 (silence) to 0; pan uses the
// same law per side, -10000 (left only) to 10000 (right only).  The
// frequency is absolute (100..200000 Hz) and resampled to the mix rate.
//
// Play positions advance only while a device pulls (mixRender).  Without a
// device they stay where they are; the library then creates no buffers.
//
// One short lock guards every buffer; the device callback takes only that.
#pragma once

#include <cstdint>

enum : uint32_t {
    MIX_RATE = 44100,
    MIX_STREAM_BYTES = 131072,
    MIX_FREQ_MIN = 100,
    MIX_FREQ_MAX = 200000,
};
enum : int32_t { MIX_VOLUME_MIN = -10000, MIX_VOLUME_MAX = 0, MIX_PAN_LEFT = -10000, MIX_PAN_RIGHT = 10000 };

struct MixFormat {
    uint32_t rate;      // frames per second
    uint16_t channels;  // 1 or 2
    uint16_t bits;      // 8 (unsigned) or 16 (signed little-endian)
};

struct MixBuffer;

// A buffer of bytes (static) or a ring of MIX_STREAM_BYTES (stream), silent
// at first.  Null for a format the mixer cannot play or a size of 0.
MixBuffer* mixCreateBuffer(const MixFormat& format, uint32_t bytes, bool stream);
// A second buffer over the same data (static buffers only).
MixBuffer* mixDuplicate(MixBuffer* source);
void mixRelease(MixBuffer* b);

// Copies bytes at offset, wrapping at the end; returns the bytes written.
uint32_t mixWrite(MixBuffer* b, uint32_t offset, const void* data, uint32_t bytes);
// Starts it from where it stands; a playing buffer only takes the loop flag.
bool mixPlay(MixBuffer* b, bool loop);
// Stops and keeps the position.
void mixStop(MixBuffer* b);
// Moves the play position (bytes, rounded down to a frame) and restarts the
// count of bytes played.
void mixSetPosition(MixBuffer* b, uint32_t bytes);
// play: the byte the next mix reads; write: where writing is safe from.
bool mixGetPosition(MixBuffer* b, uint32_t* play, uint32_t* write);
// Bytes of data really played since the last mixSetPosition (whole frames,
// laps included).
uint64_t mixGetPlayedBytes(MixBuffer* b);
bool mixIsPlaying(MixBuffer* b);
bool mixIsLooping(MixBuffer* b);

void mixSetVolume(MixBuffer* b, int32_t hundredthsDb);
int32_t mixGetVolume(MixBuffer* b);
void mixSetPan(MixBuffer* b, int32_t pan);
int32_t mixGetPan(MixBuffer* b);
void mixSetFrequency(MixBuffer* b, uint32_t hz);
uint32_t mixGetFrequency(MixBuffer* b);

uint32_t mixGetSize(MixBuffer* b);
MixFormat mixGetFormat(MixBuffer* b);
// Buffers alive / buffers sharing b's data (tests).
int mixBufferCount();
int mixShareCount(MixBuffer* b);

// Mixes every playing buffer into frames of interleaved stereo and moves
// their positions; the audio device's fill function.
void mixRender(void* user, int16_t* out, int frames);

// The audio device through platAudioOpen.  False: silent.
bool mixOpenDevice();
void mixCloseDevice();

// Headless device: when set (the default) moving the virtual clock pulls
// what that time span played; off, only platHeadlessAudioPull does.
void mixHeadlessFollowClock(bool follow);
// Keeps what the clock plays (up to maxFrames; 0 stops and frees it), so a
// headless run can check what it sounded like.
void mixHeadlessCapture(uint32_t maxFrames);
// The frames captured so far (interleaved stereo); valid until the next
// capture call or clock move.
const int16_t* mixHeadlessCaptured(uint32_t* frames);

// Device backends, called by platAudioOpen and friends.
namespace sdlaudio {
bool open(void (*fill)(void*, int16_t*, int), void* user);
void close();
void pause(bool pause);
}  // namespace sdlaudio
namespace headlessaudio {
bool open(void (*fill)(void*, int16_t*, int), void* user);
void close();
void pause(bool pause);
}  // namespace headlessaudio
