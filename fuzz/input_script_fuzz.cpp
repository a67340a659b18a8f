// libFuzzer target for the headless input script: any text either
// schedules its events or names its first bad line, never more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = platInit(PLAT_BACKEND_HEADLESS);
    (void)started;
    std::string error;
    const bool ok = appScheduleInputScript(std::string((const char*)data, size), "fuzz.txt", &error);
    if (!ok && error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    // Release and drop what was scheduled, so runs do not pile up.
    platHeadlessAdvance(0xFFFFFFFFu);
    PlatEvent ev;
    while (platPollEvent(&ev)) {
    }
    platInit(PLAT_BACKEND_HEADLESS);
    return 0;
}
