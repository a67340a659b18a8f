// Sound costs: mixing one second of audio with 1, 8 and 32 voices, and
// decoding the sample music, each also given as a real-time factor (seconds
// of audio per second of work; above 1 keeps up).  Each has a peer on the
// same data: SDL's own mixing (SDL_MixAudioFormat) of the same voices,
// made 44.1 kHz stereo beforehand, since it neither resamples nor pans;
// and plain libvorbisfile reading the same file.  A table of ratios
// closes the run.
//
//   snd_bench [--benchmark_filter=...]
//   SND_BENCH_MUSIC=path/to/track.ogg picks the track to decode; by default
//   the sample game's menu music, else a tune encoded here.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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
struct Voice {
    MixFormat format;
    std::vector<int16_t> pcm;
    int32_t volume, pan;
    uint32_t frequency;  // 0: the format's own
};

std::vector<Voice> voiceData(int n) {
    std::vector<Voice> v;
    for (int i = 0; i < n; ++i) {
        Voice x;
        x.format = MixFormat{(i % 4 == 3) ? 22050u : 44100u, (uint16_t)(i % 3 == 2 ? 2 : 1), 16};
        const uint32_t frames = x.format.rate;  // one second
        x.pcm.resize((size_t)frames * x.format.channels);
        for (size_t k = 0; k < x.pcm.size(); ++k)
            x.pcm[k] = (int16_t)(8000 * std::sin(0.01 * (double)k * (1 + i % 7)));
        x.volume = -300 * (i % 5);
        x.pan = (i % 9 - 4) * 1000;
        x.frequency = i % 5 == 4 ? 47000 : 0;
        v.push_back(x);
    }
    return v;
}

std::vector<MixBuffer*> makeVoices(int n) {
    std::vector<MixBuffer*> v;
    for (const Voice& x : voiceData(n)) {
        const MixFormat f = x.format;
        const std::vector<int16_t>& d = x.pcm;
        MixBuffer* b = mixCreateBuffer(f, (uint32_t)(d.size() * 2), false);
        mixWrite(b, 0, d.data(), (uint32_t)(d.size() * 2));
        mixSetVolume(b, x.volume);
        mixSetPan(b, x.pan);
        if (x.frequency) mixSetFrequency(b, x.frequency);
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

// The same voices through SDL_MixAudioFormat: each made 44.1 kHz stereo
// first (nearest frame), its volume as SDL's 0..128; no pan.
void BM_MixOneSecondSdl(benchmark::State& state) {
    struct Ready {
        std::vector<int16_t> stereo;
        int volume;
        size_t pos = 0;
    };
    std::vector<Ready> voices;
    for (const Voice& x : voiceData((int)state.range(0))) {
        Ready r;
        const double rate = x.frequency ? x.frequency : x.format.rate;
        const size_t frames = x.pcm.size() / x.format.channels;
        const size_t out = (size_t)((double)frames * kRate / rate);
        r.stereo.resize(2 * out);
        for (size_t k = 0; k < out; ++k) {
            const size_t f = (size_t)((double)k * rate / kRate);
            for (int c = 0; c < 2; ++c) r.stereo[2 * k + c] = x.pcm[f * x.format.channels + (c % x.format.channels)];
        }
        r.volume = (int)std::lrint(128.0 * std::pow(10.0, x.volume / 2000.0));
        voices.push_back(std::move(r));
    }
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += 1024) {
            const int n = kRate - done < 1024 ? kRate - done : 1024;
            std::memset(out.data(), 0, (size_t)n * 4);
            for (Ready& r : voices) {
                // Looping: the period may wrap to the voice's start.
                size_t left = (size_t)n * 2, at = 0;
                while (left) {
                    const size_t take = std::min(left, r.stereo.size() - r.pos);
                    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + at),
                                       reinterpret_cast<const Uint8*>(r.stereo.data() + r.pos), AUDIO_S16LSB,
                                       (Uint32)(take * 2), r.volume);
                    r.pos = (r.pos + take) % r.stereo.size();
                    at += take;
                    left -= take;
                }
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rt_factor"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["voices"] = (double)state.range(0);
}
BENCHMARK(BM_MixOneSecondSdl)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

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

// The same file through libvorbisfile alone, 16-bit little-endian.
void BM_DecodeMusicVorbisfile(benchmark::State& state) {
    const std::string file = musicFile();
    OggVorbis_File vf;
    if (file.empty() || ov_fopen(file.c_str(), &vf) != 0) {
        state.SkipWithError("no music to decode (set SND_BENCH_MUSIC)");
        return;
    }
    const double seconds = ov_time_total(&vf, -1);
    std::vector<char> buf(MIX_STREAM_BYTES);
    for (auto _ : state) {
        ov_raw_seek(&vf, 0);
        int section = 0;
        for (;;) {
            // Whole ring-sized reads, as ours.
            long got = 0;
            while (got < (long)buf.size()) {
                const long n = ov_read(&vf, buf.data() + got, (int)(buf.size() - (size_t)got), 0, 2, 1, &section);
                if (n <= 0) break;
                got += n;
            }
            if (got < (long)buf.size()) break;
        }
        benchmark::DoNotOptimize(buf.data());
    }
    ov_clear(&vf);
    state.counters["rt_factor"] =
        benchmark::Counter(seconds * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMusicVorbisfile)->Unit(benchmark::kMillisecond);

std::map<std::string, double> g_rt;

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("rt_factor");
            if (it != r.counters.end() && r.run_type == Run::RT_Iteration && !r.error_occurred)
                g_rt[r.benchmark_name()] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_MixOneSecond/1", "BM_MixOneSecondSdl/1"},
            {"BM_MixOneSecond/8", "BM_MixOneSecondSdl/8"},
            {"BM_MixOneSecond/32", "BM_MixOneSecondSdl/32"},
            {"BM_DecodeMusic", "BM_DecodeMusicVorbisfile"},
        };
        std::printf("\n%-22s %-28s %12s %12s %7s\n", "ours", "peer", "ours rt", "peer rt", "ratio");
        for (const auto& p : pairs) {
            auto a = g_rt.find(p.first), b = g_rt.find(p.second);
            if (a == g_rt.end() || b == g_rt.end() || b->second <= 0) continue;
            std::printf("%-22s %-28s %12.1f %12.1f %7.2f\n", p.first, p.second, a->second, b->second,
                        a->second / b->second);
        }
        std::printf("(real-time factors; ratio = ours / peer, above 1 ours is faster; SDL's mixing does no\n"
                    " resampling or pan, so it does less)\n");
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
