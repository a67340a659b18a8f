// libFuzzer target for the compressed-file form: 16-byte header (bytes 8-15
// the size in ASCII) and a zlib stream, both untrusted.
#include <cstdint>

#include "engine/file/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    uint8_t* out = nullptr;
    int32_t n = fileInflate(data, (int32_t)size, &out);
    if (n > 0 && out) {
        // Every byte reported as produced must be inside the block.
        volatile uint8_t sink = out[n - 1];
        (void)sink;
    }
    memFree(out);
    return 0;
}
