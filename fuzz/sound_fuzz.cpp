// libFuzzer target for the sound file readers: the first byte picks WAV or
// Ogg Vorbis, the rest is the file.  Opening, reading with and without
// looping, rewinding and reading past the end must stay inside the file
// and the buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/snd/snd_file.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool ogg = data[0] & 1;
    const char* name = ogg ? "fuzz_input.ogg" : "fuzz_input.wav";
    fuzzWriteFile(name, data + 1, size - 1);
    CFileWAV wav;
    CFileOGG vorbis;
    CFileSND& f = ogg ? (CFileSND&)vorbis : (CFileSND&)wav;
    if (f.Open(name) != 0) return 0;
    std::vector<uint8_t> buffer(4096 + 7);
    for (int loop = 0; loop < 2; ++loop) {
        // Odd lengths too: a block may end inside a sample.
        for (int32_t length : {4096, 1, 777, 4096 + 7}) f.Read(buffer.data(), length, loop);
        f.Rewind();
    }
    for (int i = 0; i < 64 && f.Read(buffer.data(), 4096, 0) > 0; ++i) {
    }
    f.Close();
    return 0;
}
