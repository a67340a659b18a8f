// The buffer model, checked by the bytes it mixes.
#include "platform/mixer.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A frame in this format takes 4 bytes, which is where the factor 4 in the sizes, positions and
// played counts below comes from.
const MixFormat kStereo16{44100, 2, 16};

// Returns interleaved left and right samples and moves the playing voices on by that many frames.
// The 0x5555 filling makes a sample the mixer failed to write differ from silence.
std::vector<int16_t> render(int frames) {
    std::vector<int16_t> out(2 * (size_t)frames, 0x5555);
    mixRender(nullptr, out.data(), frames);
    return out;
}

// A static buffer whose frame i holds (i + 1, -(i + 1)).
MixBuffer* ramp(int frames) {
    // Sizes are in bytes. The final false asks for a buffer of fixed size; RingWritesWrap passes
    // true for a stream.
    MixBuffer* b = mixCreateBuffer(kStereo16, 4u * frames, false);
    std::vector<int16_t> d(2 * (size_t)frames);
    for (int i = 0; i < frames; ++i) {
        d[2 * i] = (int16_t)(i + 1);
        // The opposite sign on the right shows up swapped or merged channels. The values fit 16
        // bits as long as frames stays at or below 32767.
        d[2 * i + 1] = (int16_t)-(i + 1);
    }
    mixWrite(b, 0, d.data(), 4u * frames);
    return b;
}

// Releases the collected buffers at the end of the scope, also when a failed ASSERT returns early.
// Without that, a voice still playing would be mixed into the next test's output.
struct Released {
    std::vector<MixBuffer*> list;
    ~Released() {
        for (MixBuffer* b : list) mixRelease(b);
    }
    // Hands the pointer back so that a creating call can be wrapped in place.
    MixBuffer* operator()(MixBuffer* b) {
        list.push_back(b);
        return b;
    }
};

}  // namespace

// Ten frames are asked of an eight-frame buffer, so out[16] to out[19] must be silence. The
// position returns to 0, while the played count keeps the 8 * 4 = 32 bytes.
TEST(Mixer, OneShotPlaysItsFramesThenStopsAtTheStart) {
    Released keep;
    MixBuffer* b = keep(ramp(8));
    ASSERT_TRUE(mixPlay(b, false));
    std::vector<int16_t> out = render(10);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[2 * i], i + 1);
        EXPECT_EQ(out[2 * i + 1], -(i + 1));
    }
    EXPECT_EQ(out[16], 0);
    EXPECT_EQ(out[19], 0);
    EXPECT_FALSE(mixIsPlaying(b));
    // Starts at a value other than the expected 0, so a call that stored nothing would be noticed.
    uint32_t play = 99;
    mixGetPosition(b, &play, nullptr);
    EXPECT_EQ(play, 0u);
    EXPECT_EQ(mixGetPlayedBytes(b), 32u);
}

// Frame values tell the position: after four frames the second mixPlay goes on with 5 instead of
// restarting at 1.
TEST(Mixer, PlayWhilePlayingKeepsPositionStopKeepsItRewindResets) {
    Released keep;
    MixBuffer* b = keep(ramp(16));
    mixPlay(b, false);
    render(4);
    mixPlay(b, true);  // takes the loop flag only
    EXPECT_TRUE(mixIsLooping(b));
    EXPECT_EQ(render(1)[0], 5);
    mixStop(b);
    // Rendering while stopped must not move the voice, so the next frame heard is 6.
    render(3);
    mixPlay(b, false);
    EXPECT_EQ(render(1)[0], 6);
    // Positions are in bytes: 8 is frame 2, which holds the value 3. Setting one also clears the
    // played count.
    mixSetPosition(b, 8);
    EXPECT_EQ(mixGetPlayedBytes(b), 0u);
    EXPECT_EQ(render(1)[0], 3);
}

// Seven frames over a three-frame buffer are two laps and one frame. The played count goes on past
// the buffer's 12 bytes to 7 * 4 = 28.
TEST(Mixer, LoopingWrapsAndCountsLaps) {
    Released keep;
    MixBuffer* b = keep(ramp(3));
    mixPlay(b, true);
    std::vector<int16_t> out = render(7);
    const int expect[] = {1, 2, 3, 1, 2, 3, 1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[2 * i], expect[i]) << i;
    EXPECT_EQ(mixGetPlayedBytes(b), 28u);
    EXPECT_TRUE(mixIsPlaying(b));
}

// Each buffer holds one frame. 16-bit data is little-endian, so 0x34, 0x12 reads as 0x1234. 8-bit
// data is unsigned around 0x80: 0xC0 is 192 - 128 = 64, shifted to 64 << 8. Mono goes to both
// sides.
TEST(Mixer, FormatsConvertToStereo16) {
    struct Case {
        MixFormat format;
        std::vector<uint8_t> bytes;
        int16_t left, right;
    } cases[] = {
        {{44100, 1, 16}, {0x34, 0x12}, 0x1234, 0x1234},
        {{44100, 2, 16}, {0x00, 0x80, 0xFF, 0x7F}, -32768, 32767},
        {{44100, 1, 8}, {0xC0}, 64 << 8, 64 << 8},
        {{44100, 2, 8}, {0x80, 0x00}, 0, -32768},
    };
    for (const Case& c : cases) {
        Released keep;
        MixBuffer* b = keep(mixCreateBuffer(c.format, (uint32_t)c.bytes.size(), false));
        ASSERT_NE(b, nullptr);
        mixWrite(b, 0, c.bytes.data(), (uint32_t)c.bytes.size());
        mixPlay(b, false);
        std::vector<int16_t> out = render(1);
        EXPECT_EQ(out[0], c.left) << c.format.channels << "ch " << c.format.bits << "bit";
        EXPECT_EQ(out[1], c.right) << c.format.channels << "ch " << c.format.bits << "bit";
    }
}

// Three channels, 24 bits, a rate of 0 and a size of 0 are refused with null. Size 0 is refused
// only for a fixed buffer; a stream is created with it in RingWritesWrap.
TEST(Mixer, RefusesWhatItCannotPlay) {
    EXPECT_EQ(mixCreateBuffer({44100, 3, 16}, 64, false), nullptr);
    EXPECT_EQ(mixCreateBuffer({44100, 2, 24}, 64, false), nullptr);
    EXPECT_EQ(mixCreateBuffer({0, 2, 16}, 64, false), nullptr);
    EXPECT_EQ(mixCreateBuffer(kStereo16, 0, false), nullptr);
    EXPECT_EQ(mixDuplicate(nullptr), nullptr);
}

// Volume and pan are in hundredths of a decibel. Volume -600 scales by 10^(-0.3), about 0.501, so
// 20000 becomes about 10024. A positive pan lowers the left side and a negative one the right, on
// top of the volume.
TEST(Mixer, VolumeAndPanFollowTheDecibelLaw) {
    struct Case {
        int32_t volume, pan;
    } cases[] = {{0, 0}, {-600, 0}, {-2000, 0}, {-10000, 0}, {0, 10000}, {0, -10000}, {0, 600}, {-300, -1200}};
    const int16_t in = 20000;
    for (const Case& c : cases) {
        Released keep;
        MixBuffer* b = keep(mixCreateBuffer({44100, 1, 16}, 2, false));
        mixWrite(b, 0, &in, 2);
        mixSetVolume(b, c.volume);
        mixSetPan(b, c.pan);
        mixPlay(b, false);
        std::vector<int16_t> out = render(1);
        // The lowest setting is true silence. The formula alone would still give a factor of
        // 0.00001 there.
        auto amp = [](int32_t hdb) { return hdb <= -10000 ? 0.0 : std::pow(10.0, hdb / 2000.0); };
        double l = amp(c.volume) * (c.pan > 0 ? amp(-c.pan) : 1.0);
        double r = amp(c.volume) * (c.pan < 0 ? amp(c.pan) : 1.0);
        EXPECT_NEAR(out[0], in * l, 1.0) << c.volume << "/" << c.pan;
        EXPECT_NEAR(out[1], in * r, 1.0) << c.volume << "/" << c.pan;
    }
}

// Values out of range are stored as the nearest limit, which the getters then return: volume
// -10000 to 0, frequency 100 to 200000, and pan at most 10000.
TEST(Mixer, ControlsAreClamped) {
    Released keep;
    MixBuffer* b = keep(ramp(2));
    mixSetVolume(b, 500);
    EXPECT_EQ(mixGetVolume(b), 0);
    mixSetVolume(b, -20000);
    EXPECT_EQ(mixGetVolume(b), -10000);
    mixSetPan(b, 20000);
    EXPECT_EQ(mixGetPan(b), 10000);
    mixSetFrequency(b, 5);
    EXPECT_EQ(mixGetFrequency(b), 100u);
    mixSetFrequency(b, 900000);
    EXPECT_EQ(mixGetFrequency(b), 200000u);
}

// The voice moves on by hz / 44100 frames per output frame: at 88200 it reads frames 0, 2, 4 and
// 6, and at 22050 it lands halfway between two frames every other time.
TEST(Mixer, FrequencyResamples) {
    struct Case {
        uint32_t hz;
        std::vector<int16_t> left;
    } cases[] = {
        {44100, {1, 2, 3, 4}},
        {88200, {1, 3, 5, 7}},
        {22050, {1, 1, 2, 2}},  // halfway frames interpolate: 1 + (2-1)/2 rounds down to 1
    };
    for (const Case& c : cases) {
        Released keep;
        MixBuffer* b = keep(mixCreateBuffer({44100, 2, 16}, 4 * 16, false));
        std::vector<int16_t> d(32);
        // Samples are doubled, so neighbours differ by 2 and a halfway value is a whole number.
        for (int i = 0; i < 16; ++i) d[2 * i] = d[2 * i + 1] = (int16_t)(1 + i) * 2;
        mixWrite(b, 0, d.data(), 64);
        mixSetFrequency(b, c.hz);
        mixPlay(b, false);
        std::vector<int16_t> out = render((int)c.left.size());
        for (size_t i = 0; i < c.left.size(); ++i) {
            // At 22050 the doubled samples 2, 4, 6 interpolate to 2, 3, 4, 5, which is 2 + i. The
            // left column of the table serves the other two rates.
            int16_t want = c.hz == 22050 ? (int16_t)(2 + (int)i) : (int16_t)(c.left[i] * 2);
            EXPECT_EQ(out[2 * i], want) << c.hz << " frame " << i;
        }
    }
}

// Interpolating between full-scale samples of opposite sign must not wrap
// (a loud square wave resampled to 3/4 of its rate).
TEST(Mixer, ResamplingFullScaleStaysBetweenTheSamples) {
    Released keep;
    MixBuffer* b = keep(mixCreateBuffer({44100, 1, 16}, 2 * 8, false));
    const int16_t d[8] = {32767, -32767, 32767, -32767, 32767, -32767, 32767, -32767};
    mixWrite(b, 0, d, sizeof(d));
    mixSetFrequency(b, 33075);  // 0.75 of a frame per output frame
    mixPlay(b, false);
    std::vector<int16_t> out = render(6);
    // Output frame i reads position 0.75 i: 0, 0.75, 1.5, 2.25, 3, 3.75.
    const double pos[6] = {0, 0.75, 1.5, 2.25, 3, 3.75};
    for (int i = 0; i < 6; ++i) {
        int k = (int)pos[i];
        double f = pos[i] - k;
        // Frame 1 reads position 0.75: 32767 - 65534 * 0.75 = -16383.5. The difference of 65534
        // does not fit 16 bits, which is where a narrow calculation would wrap.
        double want = d[k] + (d[k + 1] - d[k]) * f;
        EXPECT_NEAR(out[2 * i], want, 2.0) << "frame " << i;
    }
}

// A stream ignores the size 0 and gets MIX_STREAM_BYTES. The 8 bytes written 4 before the end put
// the frame of sevens last and the frame of nines at offset 0, and playback must cross the same
// seam.
TEST(Mixer, RingWritesWrap) {
    Released keep;
    MixBuffer* b = keep(mixCreateBuffer(kStereo16, 0, true));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mixGetSize(b), (uint32_t)MIX_STREAM_BYTES);
    int16_t d[4] = {7, 7, 9, 9};
    EXPECT_EQ(mixWrite(b, MIX_STREAM_BYTES - 4, d, 8), 8u);
    mixSetPosition(b, MIX_STREAM_BYTES - 4);
    mixPlay(b, true);
    std::vector<int16_t> out = render(2);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[2], 9);
}

// The buffers are released by hand here, because a must go while b is still playing.
TEST(Mixer, DuplicatesShareDataAndOutliveTheOriginal) {
    MixBuffer* a = ramp(4);
    MixBuffer* b = mixDuplicate(a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(mixShareCount(a), 2);
    mixPlay(a, false);
    render(2);
    mixPlay(b, false);  // its own position: starts at 0 while a is at 2
    std::vector<int16_t> both = render(1);
    // Voices add up: a is at frame 2, which holds 3, and b at frame 0, which holds 1.
    EXPECT_EQ(both[0], 3 + 1);
    mixRelease(a);
    EXPECT_EQ(mixShareCount(b), 1);
    std::vector<int16_t> alone = render(1);
    // The shared samples must survive the release of a. Only b sounds now, at its frame 1, which
    // holds 2.
    EXPECT_EQ(alone[0], 2);
    mixRelease(b);
}

// The sum 90000 must stop at 32767. Cut to 16 bits it would wrap to 24464.
TEST(Mixer, LoudVoicesSaturate) {
    Released keep;
    const int16_t loud = 30000;
    for (int i = 0; i < 3; ++i) {
        MixBuffer* b = keep(mixCreateBuffer({44100, 1, 16}, 2, false));
        mixWrite(b, 0, &loud, 2);
        mixPlay(b, false);
    }
    std::vector<int16_t> out = render(1);
    EXPECT_EQ(out[0], 32767);
}

// The SDL device pulls the mix: with SDL's file-writing audio driver the
// bytes it played can be read back.
TEST(MixerDevice, SdlDevicePullsTheMix) {
    // The variables must be set before platInit and mixOpenDevice, since SDL reads them when it
    // chooses and opens its drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "sdl_audio.raw", 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    if (!platInit(PLAT_BACKEND_SDL)) GTEST_SKIP() << "no SDL dummy video";
    if (!mixOpenDevice()) {
        // GTEST_SKIP returns from the test, so the platform has to be shut down first.
        platShutdown();
        GTEST_SKIP() << "no SDL disk audio driver";
    }
    const int16_t v = 1234;
    MixBuffer* b = mixCreateBuffer({44100, 1, 16}, 2, false);
    mixWrite(b, 0, &v, 2);
    // A one-frame loop of a constant makes each sample mixed after the start equal v, which can
    // then simply be counted in the file.
    mixPlay(b, true);
    // The device plays in its own time, so this polls until 8192 bytes, or 4096 mono frames, are
    // played. It gives up after 200 sleeps of 5 ms, about a second, and the check below then
    // fails.
    for (int i = 0; i < 200 && mixGetPlayedBytes(b) < 8192; ++i) platSleep(5);
    EXPECT_GE(mixGetPlayedBytes(b), 8192u);
    // Closed before the file is read, so that the device has stopped writing to it.
    mixCloseDevice();
    mixRelease(b);
    platShutdown();
    FILE* f = std::fopen("sdl_audio.raw", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<int16_t> got(1 << 20);
    size_t n = std::fread(got.data(), 2, got.size(), f);
    std::fclose(f);
    // The first periods may be silence from before the voice started; the
    // last period mixed may not have reached it before the close.
    size_t hits = 0;
    for (size_t i = 0; i < n; ++i) hits += got[i] == v;
    // The 4096 frames played would be 8192 stereo samples. Half of that, 2048 frames of two
    // channels, is enough and leaves room for a period lost at the close.
    EXPECT_GE(hits, 2u * 2048);
}

// No device, or a refused one: buffers still work, nothing plays.
TEST(MixerDevice, RefusedHeadlessDevice) {
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    platHeadlessRefuseAudio(true);
    EXPECT_FALSE(mixOpenDevice());
    EXPECT_FALSE(platAudioIsOpen());
    platHeadlessRefuseAudio(false);
    ASSERT_TRUE(mixOpenDevice());
    EXPECT_TRUE(platAudioIsOpen());
    mixHeadlessFollowClock(true);
    MixBuffer* b = mixCreateBuffer({44100, 2, 16}, 4 * 44100, false);
    mixPlay(b, false);
    // 10 ms at 44100 Hz are 441 frames of 4 bytes. Nothing was written to the buffer, as only the
    // played count matters here.
    platHeadlessAdvance(10);  // the clock plays what its time spans
    EXPECT_EQ(mixGetPlayedBytes(b), 4u * 441);
    // While paused the clock still advances, but the voice must not, so the count stays the same.
    platAudioPause(true);
    platHeadlessAdvance(10);
    EXPECT_EQ(mixGetPlayedBytes(b), 4u * 441);
    mixRelease(b);
    platShutdown();  // closes the device
    EXPECT_FALSE(platAudioIsOpen());
}

TEST(MixerDevice, HeadlessCaptureKeepsWhatTheClockPlayed) {
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    ASSERT_TRUE(mixOpenDevice());
    mixHeadlessFollowClock(true);
    // 1323 frames last 30 ms, so the voice cannot run out during the 20 ms played below.
    MixBuffer* b = ramp(441 * 3);
    // The limit is in frames: 892, fewer than the 1102 that the 25 ms produce.
    mixHeadlessCapture(441 * 2 + 10);
    platHeadlessAdvance(5);
    mixPlay(b, false);
    platHeadlessAdvance(20);  // 882 frames, the capture stops at its limit
    uint32_t n = 0;
    const int16_t* got = mixHeadlessCaptured(&n);
    ASSERT_EQ(n, 441u * 2 + 10);
    // 5 ms are frames 0..219 (220.5 rounds down), before the voice started.
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[2 * 219], 0);
    EXPECT_EQ(got[2 * 220], 1);
    EXPECT_EQ(got[2 * 220 + 1], -1);
    // The voice starts at output frame 220 with the value 1, so the last captured frame, 891,
    // holds 891 - 220 + 1 = 672, which is n - 220.
    EXPECT_EQ(got[2 * (n - 1)], (int16_t)(n - 220));
    // A limit of 0 discards the capture, and the count reads 0 afterwards.
    mixHeadlessCapture(0);
    mixHeadlessCaptured(&n);
    EXPECT_EQ(n, 0u);
    mixRelease(b);
    platShutdown();
}

// Every sample format, pitched, looping and one-shot, across several mix
// blocks (a one-shot ends inside one, a loop wraps inside one): the mix is
// the interpolation of the voice's frames, sample by sample, and the
// position and played count come out where the frames say.
TEST(Mixer, EveryFormatMixesItsFramesAcrossBlocks) {
    struct Case {
        MixFormat format;
        uint32_t hz;
        bool loop;
    } cases[] = {
        {{44100, 1, 8}, 30011, true},  {{44100, 2, 8}, 52000, false}, {{22050, 1, 16}, 22050, true},
        {{44100, 2, 16}, 61234, true}, {{44100, 1, 16}, 44100, false}, {{44100, 2, 16}, 17000, false},
    };
    // With 512 frames a block, 1500 output frames span three blocks. The one-shot at 44100 Hz ends
    // after 700 frames and the one at 52000 after 594, both inside the second block.
    const int kFrames = 700, kOut = 1500;  // the mixer works 512 frames a block
    int endings = 0;
    for (const Case& c : cases) {
        Released keep;
        const int bytesPer = c.format.channels * c.format.bits / 8;
        std::vector<uint8_t> data((size_t)kFrames * bytesPer);
        uint32_t s = 12345 + c.hz;
        // Repeatable noise, seeded from the rate, so that reading a wrong frame is very unlikely
        // to go unnoticed. The top byte is taken because the low bits of such a generator repeat
        // after few steps.
        for (uint8_t& v : data) v = (uint8_t)((s = s * 1664525u + 1013904223u) >> 24);
        MixBuffer* b = keep(mixCreateBuffer(c.format, (uint32_t)data.size(), false));
        mixWrite(b, 0, data.data(), (uint32_t)data.size());
        mixSetFrequency(b, c.hz);
        mixPlay(b, c.loop);
        const std::vector<int16_t> out = render(kOut);

        // Decodes one sample independently of the mixer. The remainder by the channel count makes
        // a mono frame serve both output sides.
        auto sample = [&](uint32_t frame, int ch) {
            const uint8_t* p = &data[(size_t)frame * bytesPer];
            if (c.format.bits == 8) return ((int32_t)p[ch % c.format.channels] - 128) << 8;
            p += (ch % c.format.channels) * 2;
            return (int32_t)(int16_t)(uint16_t)(p[0] | (p[1] << 8));
        };
        // The upper 32 bits count whole frames and the lower 32 the fraction. The rate set by
        // mixSetFrequency decides the step, not the one in the format.
        const uint64_t step = ((uint64_t)c.hz << 32) / MIX_RATE;
        uint64_t at = 0;  // 32.32 frames
        int i = 0;
        for (; i < kOut; ++i, at += step) {
            uint64_t whole = at >> 32;
            if (whole >= (uint64_t)kFrames && !c.loop) break;
            const uint32_t pos = (uint32_t)(whole % kFrames), frac = (uint32_t)at;
            // The last frame has no successor: a loop blends it into frame 0, while a one-shot
            // blends it with itself and so holds its value.
            const uint32_t next = pos + 1 < (uint32_t)kFrames ? pos + 1 : (c.loop ? 0 : pos);
            for (int ch = 0; ch < 2; ++ch) {
                int32_t v = sample(pos, ch);
                // The upper 16 bits of the fraction weigh the difference: half a frame is 32768,
                // so a difference of 100 adds 50. The product is 64 bits wide because a full-scale
                // difference times the weight exceeds 32 bits. At fraction 0 the sample is used
                // unchanged.
                if (frac) v += (int32_t)(((int64_t)(sample(next, ch) - v) * (int32_t)(frac >> 16)) >> 16);
                ASSERT_EQ(out[2 * (size_t)i + ch], (int16_t)v) << c.hz << " frame " << i << " channel " << ch;
            }
            // The position wraps with the whole 32.32 sum, as the mixer keeps it.
            if (c.loop && ((at + step) >> 32) >= (uint64_t)kFrames) at -= (uint64_t)kFrames << 32;
        }
        const bool ended = i < kOut;
        endings += ended;
        // Goes on from the i where the one-shot ran out, so it does nothing for voices still
        // playing.
        for (; i < kOut; ++i) ASSERT_EQ(out[2 * (size_t)i], 0) << c.hz << " silent after the end, frame " << i;
        EXPECT_EQ(mixIsPlaying(b), !ended) << c.hz;
        uint32_t play = 0;
        mixGetPosition(b, &play, nullptr);
        // After the loop, at is already the position of the next frame to be read, which is what
        // the mixer reports, in bytes. A finished one-shot is back at 0.
        EXPECT_EQ(play, ended ? 0u : (uint32_t)(at >> 32) * bytesPer) << c.hz;
    }
    // Guards the table itself: at 17000 Hz the third one-shot reaches only about frame 578 of 700
    // and must still be playing.
    EXPECT_EQ(endings, 2);  // both one-shots that run out do
}
