// libFuzzer target for sprite names: the input is a name as data gives it
// ("file", "file|period|count", any case, backslashes), then after a zero
// byte an alpha picture's name.  Pictures with and without an alpha map
// exist beside the game folder's files; loading and releasing must leave
// the sprite table as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "fuzz_util.h"

namespace {

std::vector<uint8_t> tga(int w, int h, int bits) {
    std::vector<uint8_t> t(18, 0);
    t[2] = bits == 8 ? 3 : 2;
    t[12] = (uint8_t)w;
    t[14] = (uint8_t)h;
    t[16] = (uint8_t)bits;
    for (int i = 0; i < w * h * (bits / 8); ++i) t.push_back((uint8_t)(i * 37));
    return t;
}

void writePictures() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::vector<uint8_t> rgb = tga(4, 6, 24), grey = tga(4, 6, 8), small = tga(2, 2, 8), rgba = tga(3, 3, 32);
    fuzzWriteFile("data/pic.tga", rgb.data(), rgb.size());
    fuzzWriteFile("data/_pic.tga", grey.data(), grey.size());
    fuzzWriteFile("data/odd.tga", rgb.data(), rgb.size());
    fuzzWriteFile("data/_odd.tga", small.data(), small.size());  // an alpha of another size
    fuzzWriteFile("data/own.tga", rgba.data(), rgba.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzOpenWorld();
    writePictures();
    std::string name, alpha;
    fuzzSplit(data, size, &name, &alpha);
    if (name.size() > 300 || alpha.size() > 300) return 0;
    platHeadlessClearMessageBoxes();
    CSprite* a = LoadSprite(name.c_str());
    CSprite* b = LoadSprite(name.c_str());
    CSprite* c = grLoadSprite(name.c_str(), alpha.empty() ? nullptr : alpha.c_str(), 0);
    for (CSprite* s : {a, b, c})
        if (s) grDraw(0, 0, s, 1234);
    grReleaseSprite(c);
    grReleaseSprite(b);
    grReleaseSprite(a);
    platHeadlessClearMessageBoxes();
    return 0;
}
