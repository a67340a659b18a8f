// Opens a real window through the SDL backend, shows frames, reads the
// events and leaves.  Run under a virtual X server by scripts/xvfb-smoke.sh.
// Fails unless the server really mapped the window (expose events), the
// window has the scene's size and caption, stands where it was put, and
// the renderer drew exactly the RGB565 frame that was presented.
//
// With --wm (under a window manager): a window closed and reopened at the
// corner it reported stands still, and full screen fills the screen with
// the scene scaled, its shape kept, and pointer positions mapped back.
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL.h>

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

// The messages of the kinds the input code reads, from what SDL queued.
std::vector<PlatEvent> inputMessages() {
    platWaitEvent(5);
    std::vector<PlatEvent> out;
    PlatEvent ev;
    while (platPollEvent(&ev))
        if (ev.message == PLATMSG_CHAR || (ev.message >= PLATMSG_MOUSEMOVE && ev.message <= PLATMSG_MBUTTONDBLCLK))
            out.push_back(ev);
    return out;
}

SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Events as SDL delivers them, through the real backend's translation.
const char* checkInputTranslation() {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "@");
    SDL_SetModState(KMOD_RALT);  // AltGr on an X server
    SDL_PushEvent(&text);
    std::vector<PlatEvent> got = inputMessages();
    if (got.size() != 1 || got[0].wParam != '@') return "AltGr text not typed";
    SDL_SetModState(KMOD_LALT);
    SDL_PushEvent(&text);
    if (!inputMessages().empty()) return "Alt text typed";
    SDL_SetModState(KMOD_NONE);

    SDL_Event e = mouseButton(true, -3, 5);
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = -7;
    e.motion.y = 300;
    SDL_PushEvent(&e);
    e = mouseButton(false, 4, -2);
    SDL_PushEvent(&e);
    got = inputMessages();
    if (got.size() != 3) return "mouse events lost";
    if (got[0].message != PLATMSG_LBUTTONDOWN || got[0].wParam != PLATMK_LBUTTON ||
        platUnpackX(got[0].lParam) != -3 || platUnpackY(got[0].lParam) != 5)
        return "button down wrong";
    if (got[1].message != PLATMSG_MOUSEMOVE || got[1].wParam != PLATMK_LBUTTON ||
        platUnpackX(got[1].lParam) != -7 || platUnpackY(got[1].lParam) != 300)
        return "drag move wrong";
    if (got[2].message != PLATMSG_LBUTTONUP || got[2].wParam != 0 || platUnpackX(got[2].lParam) != 4 ||
        platUnpackY(got[2].lParam) != -2)
        return "button up wrong";
    return nullptr;
}

// A script's events on the real clock: due ones come at once and in their
// order, a later one not before its time, and a wait wakes for it.
const char* checkScheduledEvents() {
    PlatEvent ev;
    while (platPollEvent(&ev)) {
    }
    const uint64_t now = platMilliseconds();
    platScheduleEvent(now + 60000, PlatEvent{PLATMSG_KEYUP, 'Z', 0});
    platScheduleEvent(0, PlatEvent{PLATMSG_KEYDOWN, 'A', 0});
    platScheduleEvent(0, PlatEvent{PLATMSG_KEYDOWN, 'B', 0});
    platScheduleEvent(now + 30, PlatEvent{PLATMSG_KEYDOWN, 'C', 0});
    std::vector<uint32_t> keys;
    auto drain = [&keys] {
        PlatEvent e;
        while (platPollEvent(&e))
            if (e.message == PLATMSG_KEYDOWN || e.message == PLATMSG_KEYUP) keys.push_back((uint32_t)e.wParam);
    };
    drain();
    if (keys.size() < 2 || keys[0] != 'A' || keys[1] != 'B') return "due scripted events not delivered in order";
    for (int i = 0; i < 100 && keys.size() < 3; ++i) {
        platWaitEvent(1000);
        drain();
    }
    if (keys.size() != 3 || keys[2] != 'C') return "a scripted event never came";
    if (platMilliseconds() < now + 30) return "a scripted event came before its time";
    return nullptr;
}

// Presents and handles events until `done` holds (at most ~2 s of frames).
template <class F>
bool settleUntil(const std::vector<uint16_t>& frame, int w, int h, F done) {
    for (int i = 0; i < 400; ++i) {
        platPresent(frame.data(), w, h, w * 2);
        PlatEvent ev;
        while (platPollEvent(&ev)) {
        }
        if (done()) return true;
        platWaitEvent(5);
    }
    return false;
}

bool windowAt(int x, int y) {
    int px = -1, py = -1;
    platGetWindowPos(&px, &py);
    return px == x && py == y;
}

// Closes the window and opens it again where it said it stood, a few
// times: the position must not creep by the frame's size.
const char* checkReopenedWindowStandsStill(const std::vector<uint16_t>& frame, int w, int h) {
    int x = 100, y = 200;
    for (int run = 0; run < 4; ++run) {
        if (!platCreateWindow(u"parkgame smoke", x, y, w, h, false)) return "reopening failed";
        PlatSdlWindowInfo info{};
        // Managed: mapped, and where it was put.
        if (!settleUntil(frame, w, h, [&] { return platSdlWindowInfo(&info) && info.exposed > 0 && windowAt(x, y); }))
            return "the reopened window does not stand where it stood";
        platGetWindowPos(&x, &y);
        platDestroyWindow();
    }
    return (x == 100 && y == 200) ? nullptr : "the window moved";
}

// Quadrants of four colours: scaled and filtered, their middles keep them.
std::vector<uint16_t> quadrants(int w, int h) {
    static const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
    std::vector<uint16_t> f((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f[(size_t)y * w + x] = colours[(x >= w / 2) + 2 * (y >= h / 2)];
    return f;
}

const char* checkFullScreenFills(int w, int h, int screenW, int screenH) {
    const std::vector<uint16_t> frame = quadrants(w, h);
    if (!platSetWindowMode(w, h, true)) return "full screen refused";
    PlatSdlWindowInfo info{};
    if (!settleUntil(frame, w, h, [&] {
            return platSdlWindowInfo(&info) && info.outW == screenW && info.outH == screenH;
        }))
        return "full screen does not cover the screen";
    const PlatSceneRect want = platSdlSceneRect(screenW, screenH, w, h, true);
    if (info.scene.x != want.x || info.scene.y != want.y || info.scene.w != want.w || info.scene.h != want.h)
        return "the scene is not scaled to fill the screen";
    if (want.w <= w) return "the test screen is too small to show scaling";
    std::vector<uint16_t> seen((size_t)want.w * want.h);
    bool ok = false;
    platSdlCaptureNextPresent(seen.data(), seen.size(), &ok);
    platPresent(frame.data(), w, h, w * 2);
    if (!ok) return "renderer cannot read back the full screen";
    for (int q = 0; q < 4; ++q) {
        const int sx = (q & 1) ? w * 3 / 4 : w / 4, sy = (q & 2) ? h * 3 / 4 : h / 4;
        const int ox = sx * want.w / w, oy = sy * want.h / h;
        if (seen[(size_t)oy * want.w + ox] != frame[(size_t)sy * w + sx]) return "the scaled picture is wrong";
    }
    // A click in the middle of the screen is one in the middle of the scene.
    SDL_Event e = mouseButton(true, screenW / 2, screenH / 2);
    SDL_PushEvent(&e);
    e = mouseButton(false, screenW / 2, screenH / 2);
    SDL_PushEvent(&e);
    const std::vector<PlatEvent> got = inputMessages();
    if (got.size() != 2 || platUnpackX(got[0].lParam) != w / 2 || platUnpackY(got[0].lParam) != h / 2)
        return "a full-screen click lands elsewhere in the scene";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const bool wm = argc > 1 && std::strcmp(argv[1], "--wm") == 0;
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
        if (info.exposed > 0 && i >= 5 && windowAt(10, 10)) break;
        platWaitEvent(5);
    }
    if (!info.shown) return fail("window not shown");
    if (info.exposed == 0) return fail("the server never exposed the window");
    if (info.w != w || info.h != h) return fail("window size is not the scene size");
    if (info.title != "parkgame smoke \xc3\xa9") return fail("wrong caption");
    if (!windowAt(10, 10)) return fail("the window does not stand where it was put");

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
    if (const char* bad = checkInputTranslation()) return fail(bad);
    if (const char* bad = checkScheduledEvents()) return fail(bad);
    platShowSystemCursor(false);
    platShowSystemCursor(true);
    PlatJoyState js;
    (void)platJoystickRead(0, &js);
    if (wm) {
        if (const char* bad = checkFullScreenFills(w, h, sw, sh)) return fail(bad);
        // Back in a window the picture is 1:1 again.
        platSetWindowMode(w, h, false);
        if (!settleUntil(frame, w, h, [&] { return platSdlWindowInfo(&info) && info.outW == w && info.outH == h; }))
            return fail("the window manager did not give the window its size back");
        if (!presentAndCapture(frame, w, h, &seen) || seen != frame) return fail("windowed frame differs after full screen");
        platDestroyWindow();
        if (const char* bad = checkReopenedWindowStandsStill(frame, w, h)) return fail(bad);
    }
    const uint64_t spent = platMilliseconds() - start;
    platDestroyWindow();
    platShutdown();
    std::printf("smoke: screen %dx%d, window %dx%d exposed %d times, %d events, %llu ms\n", sw, sh, info.w, info.h,
                info.exposed, events, (unsigned long long)spent);
    return 0;
}
