// Small sound files written by the tests themselves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#ifdef SND_TEST_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

namespace sndtest {

inline void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}
inline void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
inline void putId(std::vector<uint8_t>& v, const char* id) { v.insert(v.end(), id, id + 4); }

// One chunk, padded to an even size.
inline void chunk(std::vector<uint8_t>& v, const char* id, const std::vector<uint8_t>& body, uint32_t claim = 0) {
    putId(v, id);
    put32(v, claim ? claim : (uint32_t)body.size());
    v.insert(v.end(), body.begin(), body.end());
    if (body.size() & 1) v.push_back(0);
}

inline std::vector<uint8_t> fmtBody(uint32_t rate, uint16_t channels, uint16_t bits) {
    std::vector<uint8_t> f;
    put16(f, 1);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * bits / 8);
    put16(f, (uint16_t)(channels * bits / 8));
    put16(f, bits);
    return f;
}

// RIFF around the given sub-chunks.
inline std::vector<uint8_t> riff(const std::vector<uint8_t>& inner) {
    std::vector<uint8_t> v;
    putId(v, "RIFF");
    put32(v, (uint32_t)inner.size() + 4);
    putId(v, "WAVE");
    v.insert(v.end(), inner.begin(), inner.end());
    return v;
}

inline std::vector<uint8_t> pcmBytes(const std::vector<int16_t>& s) {
    std::vector<uint8_t> b;
    for (int16_t x : s) put16(b, (uint16_t)x);
    return b;
}

inline std::vector<uint8_t> wav(const std::vector<int16_t>& samples, uint32_t rate = 44100, uint16_t channels = 2) {
    std::vector<uint8_t> inner;
    chunk(inner, "fmt ", fmtBody(rate, channels, 16));
    chunk(inner, "data", pcmBytes(samples));
    return riff(inner);
}

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline bool writeText(const std::string& path, const std::string& text) {
    return writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Stereo frames where every sample is non-zero and tells its frame apart.
inline std::vector<int16_t> pattern(int frames, int salt = 0) {
    std::vector<int16_t> s(2 * (size_t)frames);
    for (int i = 0; i < frames; ++i) {
        s[2 * i] = (int16_t)(1 + (i * 7 + salt) % 20000);
        s[2 * i + 1] = (int16_t)-(1 + (i * 3 + salt) % 20000);
    }
    return s;
}

#ifdef SND_TEST_HAVE_VORBISENC
// Encodes interleaved float samples (-1..1) to an Ogg Vorbis file.
inline bool writeOgg(const std::string& path, int rate, int channels, const std::vector<float>& samples) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::vector<uint8_t> out;
    auto flushPages = [&](bool force) {
        ogg_page og;
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    flushPages(true);
    const int frames = (int)samples.size() / channels;
    int done = 0;
    while (true) {
        int n = frames - done < 1024 ? frames - done : 1024;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = samples[(size_t)(done + i) * channels + c];
        }
        vorbis_analysis_wrote(&vd, n);
        done += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
        if (n == 0) break;
    }
    flushPages(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeFile(path, out);
}
#endif

}  // namespace sndtest
