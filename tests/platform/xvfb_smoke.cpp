// Opens a real window through the SDL backend, shows frames, reads the
// events and leaves.  Run under a virtual X server by scripts/xvfb-smoke.sh.
// Fails unless the server really mapped the window (expose events), the
// window has the scene's size and caption, and the renderer drew exactly
// the RGB565 frame that was presented.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "smoke: %s\n", what);
    platShutdown();
    return 1;
}

// Reads back the next present; false when the renderer could not.
bool presentAndCapture(const std::vector<uint16_t>& frame, int w, int h, std::vector<uint16_t>* seen) {
    seen->assign(frame.size(), 0);
    bool ok = false;
    platSdlCaptureNextPresent(seen->data(), seen->size(), &ok);
    platPresent(frame.data(), w, h, w * 2);
    return ok;
}

}  // namespace

int main() {
    if (!platInit(PLAT_BACKEND_SDL)) {
        std::fprintf(stderr, "smoke: platInit failed: %s\n", platLastError());
        return 1;
    }
    int sw = 0, sh = 0;
    platGetScreenSize(&sw, &sh);
    if (sw <= 0 || sh <= 0) return fail("no screen size");
    const int w = 320, h = 200;
    if (!platCreateWindow(u"parkgame smoke \u00e9", 10, 10, w, h, false)) return fail(platLastError());

    // Every colour channel at several levels, so a swapped or widened
    // format shows up.
    std::vector<uint16_t> frame((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame[(size_t)y * w + x] = (uint16_t)(((x & 31) << 11) | (((x + y) & 63) << 5) | (y & 31));

    // Present until the server has shown the window (a few frames at most).
    int events = 0;
    const uint64_t start = platMilliseconds();
    PlatSdlWindowInfo info{};
    for (int i = 0; i < 400; ++i) {
        platPresent(frame.data(), w, h, w * 2);
        PlatEvent ev;
        while (platPollEvent(&ev)) ++events;
        if (!platSdlWindowInfo(&info)) return fail("window vanished");
        if (info.exposed > 0 && i >= 5) break;
        platWaitEvent(5);
    }
    if (!info.shown) return fail("window not shown");
    if (info.exposed == 0) return fail("the server never exposed the window");
    if (info.w != w || info.h != h) return fail("window size is not the scene size");
    if (info.title != "parkgame smoke \xc3\xa9") return fail("wrong caption");

    std::vector<uint16_t> seen;
    if (!presentAndCapture(frame, w, h, &seen)) return fail("renderer cannot read back");
    if (seen != frame) return fail("presented pixels differ from the frame");

    // Full screen and back: a real mode where the server has the scene's
    // size, else desktop full screen.  A bare X server has no window manager
    // to carry out a full-screen request, so what the screen shows then is
    // not checked; the way back to the window is.
    auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            platPresent(frame.data(), w, h, w * 2);
            PlatEvent e;
            while (platPollEvent(&e)) ++events;
            platWaitEvent(5);
        }
    };
    if (!platSetWindowMode(w, h, true)) std::fprintf(stderr, "smoke: full screen refused (fine)\n");
    settle();
    platSetWindowMode(w, h, false);
    settle();
    if (platIsFullScreen()) return fail("still full screen");
    if (!platSdlWindowInfo(&info) || info.w != w || info.h != h) return fail("windowed size not restored");
    if (!presentAndCapture(frame, w, h, &seen) || seen != frame) return fail("windowed frame differs after the switch");
    PlatEvent ev;
    while (platPollEvent(&ev)) ++events;
    platShowSystemCursor(false);
    platShowSystemCursor(true);
    PlatJoyState js;
    (void)platJoystickRead(0, &js);
    const uint64_t spent = platMilliseconds() - start;
    platDestroyWindow();
    platShutdown();
    std::printf("smoke: screen %dx%d, window %dx%d exposed %d times, %d events, %llu ms\n", sw, sh, info.w, info.h,
                info.exposed, events, (unsigned long long)spent);
    return 0;
}
