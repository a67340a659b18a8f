// libFuzzer target for the picture readers: the first byte picks TGA or
// JPEG, the rest is the file.  Reading and converting every frame into a
// pixel and an alpha buffer must stay inside the file and the buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/file/file.h"
#include "engine/img/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool jpeg = data[0] & 1;
    const int32_t n = (int32_t)(size - 1);
    uint8_t* buffer = (uint8_t*)memAlloc(n > 0 ? (size_t)n : 1);
    if (!buffer) return 0;
    if (n > 0) std::memcpy(buffer, data + 1, (size_t)n);
    cTGAImage tga;
    cJPGImage jpg;
    cFileImage& img = jpeg ? (cFileImage&)jpg : (cFileImage&)tga;
    if (img.Load(buffer, n) != 0) return 0;
    // Pictures this small are what the corpus holds; bigger ones only cost time.
    if (img.width <= 0 || img.height <= 0 || (int64_t)img.width * img.height > (1 << 20)) return 0;
    const int w = img.width, h = img.height;
    std::vector<uint16_t> rgb((size_t)w * h);
    std::vector<uint8_t> alpha((size_t)w * h);
    img.ConvertRGB(0, 0, w, h, rgb.data(), 0, 0, w, h, 0, 2, w * 2, 5, 6, 5, 0, 11, 5, 0, 0);
    img.ConvertAlpha(0, 0, w, h, alpha.data(), 0, 0, w, h, 0, 1, w, 8, 0);
    // A smaller destination takes the averaging path.
    img.ConvertRGB(0, 0, w, h, rgb.data(), 0, 0, (w + 1) / 2, (h + 1) / 2, 0, 2, w * 2, 5, 6, 5, 0, 11, 5, 0, 0);
    img.IsGrey();
    return 0;
}
