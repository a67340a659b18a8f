// Small sound files written by the tests themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_audio.h"

namespace sndtest {

// A 16-bit PCM WAV; stereo at 44,100 Hz unless told.
inline std::vector<uint8_t> wav(const std::vector<int16_t>& samples, uint32_t rate = 44100, uint16_t channels = 2) {
    return sdEncodeWav(samples, rate, channels);
}

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return sdWriteFile(path, bytes.data(), bytes.size());
}

inline bool writeText(const std::string& path, const std::string& text) { return sdWriteText(path, text); }

// Stereo frames where every sample is non-zero and tells its frame apart.
inline std::vector<int16_t> pattern(int frames, int salt = 0) {
    std::vector<int16_t> s(2 * (size_t)frames);
    for (int i = 0; i < frames; ++i) {
        s[2 * i] = (int16_t)(1 + (i * 7 + salt) % 20000);
        s[2 * i + 1] = (int16_t)-(1 + (i * 3 + salt) % 20000);
    }
    return s;
}

#ifdef SD_HAVE_VORBISENC
// Interleaved float samples (-1..1) to an Ogg Vorbis file.
inline bool writeOgg(const std::string& path, int rate, int channels, const std::vector<float>& samples) {
    SdOggSettings o;
    o.quality = 0.3f;
    const std::vector<uint8_t> bytes = sdEncodeOgg(samples, rate, channels, o);
    return !bytes.empty() && writeFile(path, bytes);
}
#endif

}  // namespace sndtest
