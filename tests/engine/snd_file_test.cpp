// The sound file readers: RIFF chunk walking, the loop rule, Ogg decoding.
#include "engine/snd/snd_file.h"
#include "snd_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <dirent.h>

using namespace sndtest;

namespace {

// Picks the reader by name, then opens the file with it. rc is -1 when no reader fits, otherwise
// what Open returned. A reader whose Open failed is still returned, so callers that expect failure
// must look at rc and not at the pointer.
std::unique_ptr<CFileSND> openFile(const std::string& name, int* rc = nullptr) {
    std::unique_ptr<CFileSND> d(sndNewDecoder(name.c_str()));
    int r = d ? d->Open(name.c_str()) : -1;
    if (rc) *rc = r;
    return d;
}

}  // namespace

TEST(SndFile, DecoderByExtension) {
    struct Case {
        const char* name;
        bool wav, ogg;
    } cases[] = {{"a.wav", true, false}, {"dir.x/B.WAV", true, false}, {"c.Ogg", false, true},
                 {"d.mp3", false, false}, {"wav", false, false},       {"e.wav.txt", false, false}};
    // A dynamic_cast of a null pointer gives null, so the rows with both flags false also hold
    // when no reader is made. The rows pin that case is ignored, that a dot in a directory name
    // does not count, and that only the last extension decides.
    for (const Case& c : cases) {
        std::unique_ptr<CFileSND> d(sndNewDecoder(c.name));
        EXPECT_EQ(dynamic_cast<CFileWAV*>(d.get()) != nullptr, c.wav) << c.name;
        EXPECT_EQ(dynamic_cast<CFileOGG*>(d.get()) != nullptr, c.ogg) << c.name;
    }
}

TEST(SndFile, WavLoopRuleWrapsOrPadsWithSilence) {
    // Ten stereo frames of 16 bits make 20 samples or 40 bytes, so the 120-byte read below spans
    // three passes.
    std::vector<int16_t> s = pattern(10);
    ASSERT_TRUE(writeFile("loop.wav", wav(s)));
    for (int loop = 0; loop <= 1; ++loop) {
        auto d = openFile("loop.wav");
        ASSERT_EQ(d->dataSize, 40);
        EXPECT_EQ(d->format.channels, 2);
        EXPECT_EQ(d->format.samplesPerSec, 44100u);
        EXPECT_EQ(d->format.blockAlign, 4);
        // The filler is neither zero nor a pattern value, so a zero found later must have been
        // written by Read.
        std::vector<int16_t> out(60, 0x7777);
        int32_t got = d->Read(out.data(), 120, loop);
        // The padding is not counted: without looping the result is the 40 bytes of real data,
        // although all 120 bytes are filled.
        EXPECT_EQ(got, loop ? 120 : 40);
        for (int i = 0; i < 60; ++i) EXPECT_EQ(out[i], (loop || i < 20) ? s[i % 20] : 0) << "loop " << loop << " at " << i;
    }
}

TEST(SndFile, WavChunkLayouts) {
    // Six stereo frames are 24 bytes, the size expected wherever the data chunk is found.
    std::vector<int16_t> s = pattern(6);
    std::vector<uint8_t> pcm = sdPcmBytes(s);
    std::vector<uint8_t> list(13, 0xEE);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int32_t size;      // expected data size
        bool matches;      // data equals the pattern's first bytes
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> in;
        sdWavChunk(in, "fmt ", sdWavFmt(44100, 2, 16));
        sdWavChunk(in, "data", pcm);
        sdWavChunk(in, "LIST", list);
        cases.push_back({"LIST after data", sdRiffWave(in), 24, true});
    }
    {
        std::vector<uint8_t> in;
        sdWavChunk(in, "junk", std::vector<uint8_t>(3, 0xAB));  // odd: one pad byte follows
        sdWavChunk(in, "fmt ", sdWavFmt(44100, 2, 16));
        sdWavChunk(in, "odd ", std::vector<uint8_t>(5, 0xCD));
        sdWavChunk(in, "data", pcm);
        cases.push_back({"odd chunks padded", sdRiffWave(in), 24, true});
    }
    {
        // With the data first, the reader has to remember where it lies and go on looking for the
        // format.
        std::vector<uint8_t> in;
        sdWavChunk(in, "data", pcm);
        sdWavChunk(in, "fmt ", sdWavFmt(44100, 2, 16));
        cases.push_back({"fmt after data", sdRiffWave(in), 24, true});
    }
    {
        std::vector<uint8_t> in;
        sdWavChunk(in, "fmt ", sdWavFmt(44100, 2, 16));
        cases.push_back({"no data chunk", sdRiffWave(in), 0, false});
    }
    {
        std::vector<uint8_t> in;
        sdWavChunk(in, "fmt ", sdWavFmt(44100, 2, 16));
        sdWavChunk(in, "data", pcm, 100000);  // claims far more than the file holds
        cases.push_back({"data longer than the file", sdRiffWave(in), 24, true});
    }
    // Five bytes end inside the RIFF size field. Such a file still opens with result 0 and simply
    // holds no data, like the one without a data chunk.
    cases.push_back({"truncated header", {'R', 'I', 'F', 'F', 1}, 0, false});
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFile("chunks.wav", c.file));
        int rc = -1;
        auto d = openFile("chunks.wav", &rc);
        EXPECT_EQ(rc, 0) << c.what;
        EXPECT_EQ(d->dataSize, c.size) << c.what;
        // A looping read must end even when there is nothing to loop.
        std::vector<uint8_t> out(100, 0x55);
        // 100 bytes are four passes of 24 and 4 bytes of a fifth, so the read also ends in the
        // middle of a pass.
        int32_t got = d->Read(out.data(), 100, 1);
        if (c.matches) {
            EXPECT_EQ(got, 100) << c.what;
            for (int i = 0; i < 100; ++i) ASSERT_EQ(out[i], pcm[i % 24]) << c.what << " at " << i;
        } else {
            EXPECT_EQ(got, 0) << c.what;
            // Nothing was delivered, yet the 0x55 filler must be gone: the reader owes silence for
            // the whole request.
            for (uint8_t b : out) ASSERT_EQ(b, 0) << c.what;
        }
    }
}

TEST(SndFile, MissingAndForeignFilesFailToOpen) {
    // Starts at 0, the success value, so a result that was never stored would fail the checks. A
    // missing file gives 1 from both readers, a file that is there but cannot be decoded gives 2.
    int rc = 0;
    openFile("nowhere.wav", &rc);
    EXPECT_EQ(rc, 1);
    openFile("nowhere.ogg", &rc);
    EXPECT_EQ(rc, 1);
    ASSERT_TRUE(writeText("fake.ogg", "this is no ogg stream at all, just text"));
    openFile("fake.ogg", &rc);
    EXPECT_EQ(rc, 2);
}

#ifdef SD_HAVE_VORBISENC
TEST(SndFile, OggDeliversPcmOfItsOwnLayout) {
    struct Case {
        int rate, channels, frames;
    } cases[] = {{22050, 1, 11025}, {44100, 2, 30000}};
    for (const Case& c : cases) {
        std::vector<float> smp((size_t)c.frames * c.channels);
        // A 440 Hz sine at half scale. The channel number is added to the phase, so the second
        // channel runs one radian ahead and differs from the first.
        for (int i = 0; i < c.frames; ++i)
            for (int ch = 0; ch < c.channels; ++ch)
                smp[(size_t)i * c.channels + ch] = 0.5f * std::sin(6.2831853f * 440.0f * i / c.rate + ch);
        ASSERT_TRUE(writeOgg("tone.ogg", c.rate, c.channels, smp));
        int rc = -1;
        auto d = openFile("tone.ogg", &rc);
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(d->format.formatTag, SND_FORMAT_PCM);
        EXPECT_EQ(d->format.channels, c.channels);
        EXPECT_EQ(d->format.samplesPerSec, (uint32_t)c.rate);
        EXPECT_EQ(d->format.bitsPerSample, 16);
        EXPECT_EQ(d->format.avgBytesPerSec, (uint32_t)(c.rate * c.channels * 2));
        // 16-bit samples take two bytes: 11025 mono frames give 22050 bytes, 30000 stereo frames
        // give 120000.
        EXPECT_EQ(d->dataSize, c.frames * c.channels * 2);
        std::vector<int16_t> out((size_t)c.frames * c.channels + 64);
        // Asks for 64 samples, 128 bytes, more than the stream holds; the result must still stop
        // at dataSize.
        int32_t got = d->Read(out.data(), (int32_t)(out.size() * 2), 0);
        EXPECT_EQ(got, d->dataSize);
        double err = 0;
        int peak = 0;
        // Vorbis is lossy, so the first channel is compared by its mean error and not sample by
        // sample. 1000 frames are left out at each end, hence the divisor of frames - 2000 below.
        for (int i = 1000; i < c.frames - 1000; ++i) {
            int v = out[(size_t)i * c.channels];
            peak = std::max(peak, std::abs(v));
            err += std::abs(v / 32768.0 - smp[(size_t)i * c.channels]);
        }
        // Half scale is 16384 in 16 bits; the lower bound leaves room for coding loss but catches
        // silence or a wrong scale.
        EXPECT_GT(peak, 12000);
        EXPECT_LT(err / (c.frames - 2000), 0.05);
        for (size_t i = (size_t)c.frames * c.channels; i < out.size(); ++i) EXPECT_EQ(out[i], 0);
        // Rewind gives the same start again; a looping read wraps.
        d->Rewind();
        std::vector<int16_t> again(8);
        d->Read(again.data(), 16, 1);
        EXPECT_EQ(again[4], out[4]);
    }
}
#endif

namespace {

// The count includes the dot entries and the descriptor opendir itself holds. That surplus is the
// same on each call, so only differences between two counts mean something.
int openFds() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        // Without this each count would leave a descriptor open and raise the next one.
        closedir(d);
    }
    return n;
}

}  // namespace

// Each reader closes its file exactly once: on destruction, or at once
// when the file is refused.
TEST(SndFile, ReadersCloseTheirFiles) {
    ASSERT_TRUE(writeFile("a.wav", wav(pattern(10))));
    ASSERT_TRUE(writeText("fake.ogg", "not an ogg stream, only text that is long enough to be read"));
    std::vector<std::string> names = {"a.wav", "fake.ogg"};
#ifdef SD_HAVE_VORBISENC
    ASSERT_TRUE(writeOgg("b.ogg", 44100, 1, std::vector<float>(4410, 0.25f)));
    names.push_back("b.ogg");
#endif
    const int before = openFds();
    for (const std::string& n : names) {
        {
            // The inner block destroys the reader before the last count of the turn.
            int rc = -1;
            auto d = openFile(n, &rc);
            ASSERT_NE(d, nullptr);
            // A refused file must already be closed here, while its reader is still alive.
            EXPECT_EQ(openFds(), before + (rc == 0 ? 1 : 0)) << n;
            // If the first file stayed open, a good file would now count before + 2.
            d->Open(n.c_str());  // a second open releases the first file
            EXPECT_EQ(openFds(), before + (rc == 0 ? 1 : 0)) << n;
        }
        EXPECT_EQ(openFds(), before) << n;
    }
}
