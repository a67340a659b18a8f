// libFuzzer target for the comics' keyframe files: the input is a .anm
// file; it is read, and the tree it gave is played and drawn for a few
// steps (continues and jumps back included) in a headless world.
#include <cstddef>
#include <cstdint>

#include "frontend/anim_file.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzOpenWorld();
    C_Animation a("");
    a.LoadFromMemory(data, (int64_t)size);
    a.Reset();
    a.Restart();
    for (int i = 0; i < 24; ++i) {
        a.Advance(i % 5 == 4 ? 900 : 25);
        a.Draw(i % 3 == 2 ? 0.5f : 1.0f);
        if (i % 7 == 6) a.Continue();
        if (i == 15) a.Restart();
    }
    a.IsFinished();
    return 0;
}
