// Sound costs: mixing one second of audio with 1, 8 and 32 voices, and
// decoding the sample music, each also given as a real-time factor (seconds
// of audio per second of work; above 1 keeps up).
//
//   snd_bench [--benchmark_filter=...]
//   SND_BENCH_MUSIC=path/to/track.ogg picks the track to decode; by default
//   the sample game's menu music, else a tune encoded here.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/snd/snd_file.h"
#include "platform/mixer.h"
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"

namespace {

const int kRate = 44100;

// ---------------------------------------------------------------- mixing

// Voices as the game has them: most are 44.1 kHz mono effects, some stereo,
// some at another rate or pitched (resampled), at various volumes and pans.
std::vector<MixBuffer*> makeVoices(int n) {
    std::vector<MixBuffer*> v;
    for (int i = 0; i < n; ++i) {
        MixFormat f{(i % 4 == 3) ? 22050u : 44100u, (uint16_t)(i % 3 == 2 ? 2 : 1), 16};
        uint32_t frames = f.rate;  // one second
        std::vector<int16_t> d((size_t)frames * f.channels);
        for (size_t k = 0; k < d.size(); ++k) d[k] = (int16_t)(8000 * std::sin(0.01 * (double)k * (1 + i % 7)));
        MixBuffer* b = mixCreateBuffer(f, (uint32_t)(d.size() * 2), false);
        mixWrite(b, 0, d.data(), (uint32_t)(d.size() * 2));
        mixSetVolume(b, -300 * (i % 5));
        mixSetPan(b, (i % 9 - 4) * 1000);
        if (i % 5 == 4) mixSetFrequency(b, 47000);
        mixPlay(b, true);
        v.push_back(b);
    }
    return v;
}

void BM_MixOneSecond(benchmark::State& state) {
    std::vector<MixBuffer*> voices = makeVoices((int)state.range(0));
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        // One second in device-sized periods.
        for (int done = 0; done < kRate; done += 1024) {
            int n = kRate - done < 1024 ? kRate - done : 1024;
            mixRender(nullptr, out.data(), n);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rt_factor"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["voices"] = (double)state.range(0);
    for (MixBuffer* b : voices) mixRelease(b);
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- decoding

// A 10-second two-voice tune, stereo, at the sample music's settings.
bool encodeTune(const std::string& path) {
    const int frames = 10 * kRate;
    std::vector<float> st(2 * (size_t)frames);
    for (int i = 0; i < frames; ++i) {
        double t = (double)i / kRate;
        double note = 220.0 * std::pow(2.0, (double)((int)(t * 4) % 8) / 12.0);
        st[2 * (size_t)i] = (float)(0.3 * std::sin(6.2831853 * note * t));
        st[2 * (size_t)i + 1] = (float)(0.3 * std::sin(6.2831853 * note * 1.5 * t));
    }
    SdOggSettings o;
    o.quality = 0.1f;
    o.serial = 7;
    const std::vector<uint8_t> bytes = sdEncodeOgg(st, kRate, 2, o);
    return !bytes.empty() && sdWriteFile(path, bytes.data(), bytes.size());
}

std::string musicFile() {
    if (const char* env = std::getenv("SND_BENCH_MUSIC")) return env;
    // The sample game beside this program's build folder.
    for (const char* p : {"sample-game/data/snd/music/menu.ogg", "../sample-game/data/snd/music/menu.ogg"})
        if (access(p, R_OK) == 0) return p;
    static std::string made;
    if (made.empty() && sdHaveOggEncoder()) {
        std::string path = "/tmp/snd_bench_tune_" + std::to_string((long)getpid()) + ".ogg";
        if (encodeTune(path)) {
            made = path;
            // Our own scratch file: gone when the program ends.
            static const struct Cleanup {
                std::string file;
                ~Cleanup() { std::remove(file.c_str()); }
            } cleanup{path};
        }
    }
    return made;
}

void BM_DecodeMusic(benchmark::State& state) {
    const std::string file = musicFile();
    CFileOGG ogg;
    if (file.empty() || ogg.Open(file.c_str()) != 0 || ogg.dataSize <= 0) {
        state.SkipWithError("no music to decode (set SND_BENCH_MUSIC)");
        return;
    }
    // Ring-sized reads, as the sound thread does them.
    std::vector<uint8_t> buf(MIX_STREAM_BYTES);
    const double seconds = (double)ogg.dataSize / ogg.format.avgBytesPerSec;
    for (auto _ : state) {
        ogg.Rewind();
        int32_t left = ogg.dataSize;
        while (left > 0) {
            int32_t n = left < (int32_t)buf.size() ? left : (int32_t)buf.size();
            ogg.Read(buf.data(), n, 0);
            left -= n;
        }
        benchmark::DoNotOptimize(buf.data());
    }
    state.counters["rt_factor"] =
        benchmark::Counter(seconds * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["audio_s"] = seconds;
    state.SetLabel(file);
}
BENCHMARK(BM_DecodeMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
