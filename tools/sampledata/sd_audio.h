// Sound writers shared by the sample-game generators, the tests and the
// benchmarks: WAV files built chunk by chunk (so a test can also build odd
// ones) and an Ogg Vorbis encoder.  Everything is in memory; write the bytes
// with sdWriteFile.
#pragma once
#include <cstdint>
#include <vector>

// Little-endian fields.
void sdPut16(std::vector<uint8_t>& v, uint32_t x);
void sdPut32(std::vector<uint8_t>& v, uint32_t x);
// A four-letter chunk id.
void sdPutId(std::vector<uint8_t>& v, const char* id);

// One chunk, padded to an even size.  claim, when not 0, is the size the
// header states instead of the body's.
void sdWavChunk(std::vector<uint8_t>& v, const char* id, const std::vector<uint8_t>& body, uint32_t claim = 0);
// The body of a PCM "fmt " chunk.
std::vector<uint8_t> sdWavFmt(uint32_t rate, uint16_t channels, uint16_t bits);
// "RIFF" and "WAVE" around the given chunks.
std::vector<uint8_t> sdRiffWave(const std::vector<uint8_t>& chunks);
std::vector<uint8_t> sdPcmBytes(const std::vector<int16_t>& samples);
// A whole 16-bit PCM file of interleaved samples.
std::vector<uint8_t> sdEncodeWav(const std::vector<int16_t>& samples, uint32_t rate, uint16_t channels);

// -1..1 to 16 bits, rounded, clamped.
int16_t sdToPcm(float v);

struct SdOggSettings {
    float quality = 0.1f;            // VBR quality, -0.1..1
    int serial = 1;                  // stream serial number
    const char* comment = nullptr;   // one "KEY=value" comment, or none
};

// False when the build has no Vorbis encoder: sdEncodeOgg then gives nothing.
bool sdHaveOggEncoder();
// Interleaved samples (-1..1) to an Ogg Vorbis file; empty on failure.
std::vector<uint8_t> sdEncodeOgg(const std::vector<float>& samples, int rate, int channels,
                                 const SdOggSettings& settings = {});
