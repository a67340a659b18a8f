// Sound writers shared by the sample-game generators, tests and benchmarks.
#include "tools/sampledata/sd_audio.h"

#include <algorithm>
#include <cmath>

#ifdef SD_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

void sdPut16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}

void sdPut32(std::vector<uint8_t>& v, uint32_t x) {
    // Low half first, so 0x11223344 is stored as 44 33 22 11.
    sdPut16(v, x & 0xFFFF);
    sdPut16(v, x >> 16);
}

// Byte by byte: GCC 12 at -O3 takes a four-byte range insert into a fresh
// vector for an overflow (-Wstringop-overflow) and breaks -Werror builds.
void sdPutId(std::vector<uint8_t>& v, const char* id) {
    for (int i = 0; i < 4; ++i) v.push_back((uint8_t)id[i]);
}

void sdWavChunk(std::vector<uint8_t>& v, const char* id, const std::vector<uint8_t>& body, uint32_t claim) {
    sdPutId(v, id);
    // The pad byte is not counted: a 3-byte body states 3 but takes 12 bytes with its header. A
    // claim alters only this number, and the body is still written whole.
    sdPut32(v, claim ? claim : (uint32_t)body.size());
    v.insert(v.end(), body.begin(), body.end());
    if (body.size() & 1) v.push_back(0);
}

std::vector<uint8_t> sdWavFmt(uint32_t rate, uint16_t channels, uint16_t bits) {
    std::vector<uint8_t> f;
    sdPut16(f, 1);  // PCM
    sdPut16(f, channels);
    sdPut32(f, rate);
    // Bytes per second, multiplied out before the division: 44100 * 2 * 16 / 8 = 176400.
    sdPut32(f, rate * channels * bits / 8);
    sdPut16(f, (uint16_t)(channels * bits / 8));
    sdPut16(f, bits);
    return f;
}

std::vector<uint8_t> sdRiffWave(const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> v;
    sdPutId(v, "RIFF");
    // The extra 4 covers "WAVE"; the id and the size field itself are not counted.
    sdPut32(v, (uint32_t)chunks.size() + 4);
    sdPutId(v, "WAVE");
    v.insert(v.end(), chunks.begin(), chunks.end());
    return v;
}

std::vector<uint8_t> sdPcmBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    b.reserve(samples.size() * 2);
    for (int16_t x : samples) sdPut16(b, (uint16_t)x);
    return b;
}

std::vector<uint8_t> sdEncodeWav(const std::vector<int16_t>& samples, uint32_t rate, uint16_t channels) {
    std::vector<uint8_t> chunks;
    // The format goes before the data because readers need it to interpret the samples. The 16
    // must match the int16_t input.
    sdWavChunk(chunks, "fmt ", sdWavFmt(rate, channels, 16));
    sdWavChunk(chunks, "data", sdPcmBytes(samples));
    return sdRiffWave(chunks);
}

int16_t sdToPcm(float v) {
    float x = v * 32767.0f;
    // Clamped before the narrowing cast, which could otherwise wrap: 1.5 scales to 49150.5 and
    // gives 32767. An input of -1 gives -32767, so -32768 needs a value below -1.
    if (x > 32767.0f) x = 32767.0f;
    if (x < -32768.0f) x = -32768.0f;
    return (int16_t)std::lrint(x);
}

#ifdef SD_HAVE_VORBISENC

bool sdHaveOggEncoder() { return true; }

std::vector<uint8_t> sdEncodeOgg(const std::vector<float>& samples, int rate, int channels,
                                 const SdOggSettings& settings) {
    if (channels <= 0 || rate <= 0) return {};
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, settings.quality) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    if (settings.comment) vorbis_comment_add(&vc, settings.comment);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, settings.serial);
    std::vector<uint8_t> out;
    // Moves finished pages into out. Without flush a page comes only once enough data has
    // gathered; with it, whatever is left is forced out. The bytes are copied at once because the
    // page points into the stream's own buffers.
    auto pages = [&](bool flush) {
        ogg_page og;
        while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    // Vorbis audio must begin on a fresh page, so the three headers are flushed before any audio
    // packet.
    pages(true);
    // A trailing partial frame is dropped: 5 samples in 2 channels make 2 frames.
    const size_t frames = samples.size() / (size_t)channels;
    size_t done = 0;
    for (;;) {
        // A zero-length write marks the end of the stream.
        int n = (int)std::min<size_t>(frames - done, 4096);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, n);
            // Splits the interleaved input into one buffer per channel: in stereo, with done =
            // 4096, i = 0 and c = 1 reads sample 8193.
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = samples[(done + (size_t)i) * channels + c];
        }
        vorbis_analysis_wrote(&vd, n);
        done += (size_t)n;
        // One write can complete several blocks or none, so the encoder is drained before more
        // input goes in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                pages(false);
            }
        }
        // Tested after the drain because the zero-length write releases the last blocks. 10000
        // frames go in as 4096, 4096, 1808 and 0.
        if (n == 0) break;
    }
    pages(true);
    // The block and the encoder state are cleared before vi, which the state still refers to.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

#else

bool sdHaveOggEncoder() { return false; }

std::vector<uint8_t> sdEncodeOgg(const std::vector<float>&, int, int, const SdOggSettings&) { return {}; }

#endif
