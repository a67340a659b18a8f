// Opens a real window through the SDL backend, shows a frame, reads the
// events and leaves.  Run under a virtual X server by scripts/xvfb-smoke.sh.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

int main() {
    if (!platInit(PLAT_BACKEND_SDL)) {
        std::fprintf(stderr, "smoke: platInit failed: %s\n", platLastError());
        return 1;
    }
    int sw = 0, sh = 0;
    platGetScreenSize(&sw, &sh);
    if (sw <= 0 || sh <= 0) {
        std::fprintf(stderr, "smoke: no screen size\n");
        return 1;
    }
    const int w = 320, h = 200;
    if (!platCreateWindow(u"parkgame smoke \u00e9", 10, 10, w, h, false)) {
        std::fprintf(stderr, "smoke: no window: %s\n", platLastError());
        return 1;
    }
    std::vector<uint16_t> frame((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame[(size_t)y * w + x] = (uint16_t)(((x >> 3) << 11) | ((y >> 2) << 5) | 0x1F);
    int events = 0;
    const uint64_t start = platMilliseconds();
    for (int i = 0; i < 20; ++i) {
        platPresent(frame.data(), w, h, w * 2);
        PlatEvent ev;
        while (platPollEvent(&ev)) ++events;
        platWaitEvent(5);
    }
    // Full screen and back: desktop or real mode, whichever the server offers.
    if (!platSetWindowMode(w, h, true)) std::fprintf(stderr, "smoke: full screen refused (fine)\n");
    platPresent(frame.data(), w, h, w * 2);
    platSetWindowMode(w, h, false);
    platPresent(frame.data(), w, h, w * 2);
    PlatEvent ev;
    while (platPollEvent(&ev)) ++events;
    platShowSystemCursor(false);
    platShowSystemCursor(true);
    PlatJoyState js;
    (void)platJoystickRead(0, &js);
    const uint64_t spent = platMilliseconds() - start;
    platDestroyWindow();
    platShutdown();
    std::printf("smoke: screen %dx%d, %d events, %llu ms\n", sw, sh, events, (unsigned long long)spent);
    return 0;
}
