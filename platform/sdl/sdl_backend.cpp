// sdl_backend.cpp - the real window: SDL2 video, events, joystick.
#include "platform/backend.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_layout.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

// Runs one SDL window for the game and turns its input into messages on the platform's event
// queue. pump and wait take SDL events and hand them to translate, which pushes window and mouse
// messages itself and passes keys and text to the functions of sdl_keys. The state lives in one
// static SdlState that init resets, so init has to come before createWindow. updateLayout works
// out where the scene sits; present draws into that rectangle and scenePos maps the pointer back
// through it, which keeps picture and pointer in step across resizes and mode switches.
struct SdlState {
    bool videoUp = false;
    bool joystickUp = false;
    // Subtracted in milliseconds(), so the game's clock starts near 0 at init.
    uint64_t startTicks = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Both 0 while there is no texture; the layout then goes by sceneW and sceneH.
    int texW = 0, texH = 0;
    int sceneW = 0, sceneH = 0;    // the size the game draws
    PlatSceneRect rect{};          // where the scene sits, in the renderer's pixels
    int outW = 0, outH = 0;        // the renderer's size in pixels
    int winW = 0, winH = 0;        // the window's size in the units of pointer events
    bool smooth = false;           // the texture is filtered (scaled picture)
    bool fullscreen = false;
    // The corner a windowed size change puts back; not refreshed in full screen, where the
    // position is not the user's.
    int windowedX = 0, windowedY = 0;
    uint32_t buttons = 0;          // PLATMK_ mouse buttons held
    // Indexed by SDL's device index, opened at the first read and kept open until unplugged or
    // shutdown.
    SDL_Joystick* joys[8] = {};
    int exposed = 0;
    uint16_t* capture = nullptr;   // smoke test: read back the next present
    // Room in capture, counted in pixels and not in bytes.
    size_t capturePixels = 0;
    bool* captureOk = nullptr;
};

SdlState s;

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

unsigned modsNow(uint16_t sdlMods) {
    unsigned m = 0;
    if (sdlMods & KMOD_SHIFT) m |= PLATIN_SHIFT;
    if (sdlMods & KMOD_CTRL) m |= PLATIN_CTRL;
    if (sdlMods & KMOD_ALT) m |= PLATIN_ALT;
    if (sdlMods & KMOD_NUM) m |= PLATIN_NUMLOCK;
    return m;
}

// Joins the buttons tracked in s.buttons with the live Shift and Ctrl state. translate updates
// s.buttons first, so a press reports its own button as held and a release does not.
uint32_t mkFlags() {
    uint32_t f = s.buttons;
    const SDL_Keymod m = SDL_GetModState();
    if (m & KMOD_SHIFT) f |= PLATMK_SHIFT;
    if (m & KMOD_CTRL) f |= PLATMK_CONTROL;
    return f;
}

void updateLayout() {
    if (!s.window) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(s.window, &s.winW, &s.winH);
    // The renderer's own size: right even before the size-change event of a
    // mode switch has arrived.
    if (!s.renderer || SDL_GetRendererOutputSize(s.renderer, &ww, &wh) != 0) ww = s.winW, wh = s.winH;
    s.outW = ww, s.outH = wh;
    // The texture's size wins because that is the picture present draws; before the first frame
    // the size given for the window stands in.
    const int w = s.texW ? s.texW : s.sceneW, h = s.texH ? s.texH : s.sceneH;
    s.rect = platSdlSceneRect(ww, wh, w, h, s.fullscreen);
}

// A pointer position of an SDL event as a scene position.
intptr_t scenePos(int wx, int wy) {
    // Pointer events count in window units, which a high-density display
    // makes differ from the renderer's pixels.
    if (s.winW > 0 && s.winH > 0 && (s.winW != s.outW || s.winH != s.outH)) {
        // Example: a window 800 units wide with 1600 pixels of output turns x 100 into 100 * 1600
        // / 800 = 200. The product is taken in 64 bits so it cannot overflow an int.
        wx = (int)((int64_t)wx * s.outW / s.winW);
        wy = (int)((int64_t)wy * s.outH / s.winH);
    }
    // Must be the same choice of size as in updateLayout, since s.rect was computed from it.
    const int w = s.texW ? s.texW : s.sceneW, h = s.texH ? s.texH : s.sceneH;
    int sx = 0, sy = 0;
    platSdlWindowToScene(s.rect, w, h, wx, wy, &sx, &sy);
    return platPackXY(sx, sy);
}

void push(uint32_t msg, uintptr_t w, intptr_t l) {
    PlatEvent ev{msg, w, l};
    platQueuePush(ev);
}

void translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: push(PLATMSG_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: push(PLATMSG_CLOSE, 0, 0); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: push(PLATMSG_ACTIVATEAPP, 1, 0); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: push(PLATMSG_ACTIVATEAPP, 0, 0); break;
                case SDL_WINDOWEVENT_MINIMIZED: push(PLATMSG_SIZE, PLATSIZE_MINIMIZED, 0); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: push(PLATMSG_SIZE, PLATSIZE_RESTORED, 0); break;
                case SDL_WINDOWEVENT_ENTER: push(PLATMSG_NCHITTEST, 0, 0); break;
                case SDL_WINDOWEVENT_LEAVE: push(PLATMSG_NCMOUSEMOVE, 0, 0); break;
                // Done at once, so pointer events later in the same pump are mapped with the new
                // size.
                case SDL_WINDOWEVENT_SIZE_CHANGED: updateLayout(); break;
                case SDL_WINDOWEVENT_EXPOSED: ++s.exposed; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            PlatKeyInput in;
            in.scancode = (int)e.key.keysym.scancode;
            in.keycode = (int32_t)e.key.keysym.sym;
            in.mods = modsNow(e.key.keysym.mod);
            in.down = e.type == SDL_KEYDOWN;
            in.repeat = e.key.repeat != 0;
            platSdlTranslateKey(in);
            break;
        }
        case SDL_TEXTINPUT: {
            // A text event carries no modifiers of its own, so the current state is asked for.
            const uint16_t held = (uint16_t)SDL_GetModState();
            unsigned m = modsNow(held);
            // X servers report AltGr as the right Alt; what it types ('@',
            // accented letters) is typed text, as Ctrl+Alt is on Windows.
            if ((held & KMOD_RALT) && !(held & KMOD_LALT)) m &= ~PLATIN_ALT;
            platSdlTranslateText(e.text.text, m);
            break;
        }
        case SDL_MOUSEMOTION:
            push(PLATMSG_MOUSEMOVE, mkFlags(), scenePos(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            uint32_t bit, down, dbl, up;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: bit = PLATMK_LBUTTON, down = PLATMSG_LBUTTONDOWN, dbl = PLATMSG_LBUTTONDBLCLK, up = PLATMSG_LBUTTONUP; break;
                case SDL_BUTTON_RIGHT: bit = PLATMK_RBUTTON, down = PLATMSG_RBUTTONDOWN, dbl = PLATMSG_RBUTTONDBLCLK, up = PLATMSG_RBUTTONUP; break;
                case SDL_BUTTON_MIDDLE: bit = PLATMK_MBUTTON, down = PLATMSG_MBUTTONDOWN, dbl = PLATMSG_MBUTTONDBLCLK, up = PLATMSG_MBUTTONUP; break;
                // Other buttons are dropped before s.buttons is touched.
                default: return;
            }
            const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            // Has to come before mkFlags below, which reports the state after this change.
            if (pressed) s.buttons |= bit; else s.buttons &= ~bit;
            // Every second click of a run is the double click (down, up, dblclk, up).
            const uint32_t msg = !pressed ? up : (e.button.clicks >= 2 && e.button.clicks % 2 == 0 ? dbl : down);
            push(msg, mkFlags(), scenePos(e.button.x, e.button.y));
            break;
        }
        default: break;
    }
}

// Also zeroes the sizes, which sends the layout back to the scene's size and makes the next
// present build a new texture.
void destroyTexture() {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.texW = s.texH = 0;
    s.smooth = false;  // a new texture starts unfiltered (the hint in init)
}

// Full screen on the desktop's own mode, the scene scaled to fill it.  A
// real mode change at the scene's size only when asked for (it rearranges
// every other window of the desktop) and when the display really took it.
bool enterFullScreen(int w, int h) {
    int disp = SDL_GetWindowDisplayIndex(s.window);
    if (disp < 0) disp = 0;
    // setWindowMode puts the border back when it returns to a window.
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    if (envSet(PLAT_MODE_CHANGE_ENV)) {
        SDL_DisplayMode want{};
        want.w = w;
        want.h = h;
        SDL_DisplayMode got{}, now{};
        // SDL may offer a larger mode than the one wanted, and a switch can report success without
        // the display following. So the size is compared before the switch and read back after it:
        // asked for 800 x 600 and offered 1024 x 768, this falls through to the desktop's mode.
        if (SDL_GetClosestDisplayMode(disp, &want, &got) && got.w == w && got.h == h &&
            SDL_SetWindowDisplayMode(s.window, &got) == 0 &&
            SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN) == 0 &&
            SDL_GetCurrentDisplayMode(disp, &now) == 0 && now.w == w && now.h == h)
            return true;
        // Leaves a half-done mode change before the desktop-sized full screen is tried.
        SDL_SetWindowFullscreen(s.window, 0);
    }
    return SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

}  // namespace

namespace sdlb {

// On failure *error holds the reason and s is left as it was. On success s starts afresh, so no
// window may be open at that point or its pointers would be lost.
bool init(std::string* error) {
    // SDL would happily fall back to an invisible offscreen driver; without a
    // display the game should rather say so.
    if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        *error = "no display available (use --headless)";
        return false;
    }
    // Without this SDL adds SDL_QUIT when the last window is closed, and translate would queue
    // PLATMSG_CLOSE twice for one click.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that gives the window focus also reaches the game as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL reads this when a texture is created; present relies on it when it takes a new texture
    // for unfiltered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("no display available (use --headless): ") + SDL_GetError();
        return false;
    }
    // The reset comes before the flags below are set, or it would wipe them.
    s = SdlState();
    s.videoUp = true;
    s.joystickUp = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;  // no joystick support is no failure
    s.startTicks = SDL_GetTicks64();
    return true;
}

// Window and joysticks go before the subsystems they belong to. The final reset clears pointers
// and flags, so a second call finds nothing left to close.
void shutdown() {
    destroyWindow();
    for (SDL_Joystick*& j : s.joys) {
        if (j) SDL_JoystickClose(j);
        j = nullptr;
    }
    if (s.joystickUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (s.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    s = SdlState();
}

void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
}

// Sleeps until an event comes or the time is up, then drains the rest of the queue. A negative
// timeout means 100 ms, not forever, so the caller regains control regularly.
void wait(int timeoutMs) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs < 0 ? 100 : timeoutMs)) {
        translate(e);
        pump();
    }
}

uint64_t milliseconds() { return SDL_GetTicks64() - s.startTicks; }
void sleep(int ms) { SDL_Delay((uint32_t)ms); }

// Replaces any window already open. On failure the SDL error is stored as the last error and no
// window or renderer remains.
bool createWindow(const char* title, int x, int y, int w, int h, bool fullscreen) {
    if (s.window) destroyWindow();
    // Created hidden, so the renderer and the full-screen switch are settled before it is shown.
    s.window = SDL_CreateWindow(title, fullscreen ? (int)SDL_WINDOWPOS_CENTERED : x,
                                fullscreen ? (int)SDL_WINDOWPOS_CENTERED : y, w, h, SDL_WINDOW_HIDDEN);
    if (!s.window) {
        platSetLastError(SDL_GetError());
        return false;
    }
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a working accelerated driver the software renderer takes over, which is not asked
    // for vsync.
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        platSetLastError(SDL_GetError());
        SDL_DestroyWindow(s.window);
        // windowExists and the other calls test this pointer, so it must not outlive the window.
        s.window = nullptr;
        return false;
    }
    s.sceneW = w, s.sceneH = h;
    s.windowedX = x, s.windowedY = y;
    // A refused full screen is not an error here: the flag stays false and the call still returns
    // true.
    s.fullscreen = fullscreen && enterFullScreen(w, h);
    SDL_ShowWindow(s.window);
    // SDL sends SDL_TEXTINPUT while text input is on; typed characters reach the game through
    // those events.
    SDL_StartTextInput();
    updateLayout();
    return true;
}

// The order matters: the texture belongs to the renderer and the renderer to the window, and
// destroying an owner first would leave a dangling pointer to destroy again.
void destroyWindow() {
    destroyTexture();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    s.fullscreen = false;
}

bool windowExists() { return s.window != nullptr; }

// Changes size and mode of the existing window, keeping its renderer. Returns false without a
// window or when full screen was refused; in the second case the new size is already set.
bool setWindowMode(int w, int h, bool fullscreen) {
    if (!s.window) return false;
    if (!s.fullscreen) SDL_GetWindowPosition(s.window, &s.windowedX, &s.windowedY);
    s.sceneW = w, s.sceneH = h;
    bool ok = true;
    if (fullscreen) {
        SDL_SetWindowSize(s.window, w, h);
        ok = enterFullScreen(w, h);
        s.fullscreen = ok;
    } else {
        // Read before s.fullscreen is cleared below, to tell a return from full screen from a
        // plain size change.
        const bool leaving = s.fullscreen;
        SDL_SetWindowFullscreen(s.window, 0);
        SDL_SetWindowBordered(s.window, SDL_TRUE);
        SDL_SetWindowSize(s.window, w, h);
        // Back from full screen the window is centred; a windowed size
        // change keeps its corner.
        if (leaving)
            SDL_SetWindowPosition(s.window, (int)SDL_WINDOWPOS_CENTERED, (int)SDL_WINDOWPOS_CENTERED);
        else
            SDL_SetWindowPosition(s.window, s.windowedX, s.windowedY);
        s.fullscreen = false;
    }
    // With the old texture gone, updateLayout below goes by the new sceneW and sceneH instead of
    // the last frame's size.
    destroyTexture();
    // Let the renderer see the new size now, so the next frame is not drawn
    // with the old one's viewport.
    pump();
    // Repeated after pump because the size event may not have arrived yet.
    updateLayout();
    return ok;
}

bool isFullScreen() { return s.window && s.fullscreen; }

// Leaves *x and *y untouched without a window or in full screen, so the caller has to set them
// beforehand.
void getWindowPos(int* x, int* y) {
    if (!s.window || s.fullscreen) return;
    int cx = 0, cy = 0, top = 0, left = 0;
    SDL_GetWindowPosition(s.window, &cx, &cy);
    const bool known = SDL_GetWindowBordersSize(s.window, &top, &left, nullptr, nullptr) == 0;
    platSdlFrameCorner(cx, cy, known, top, left, x, y);
}

void minimize() {
    if (s.window) SDL_MinimizeWindow(s.window);
}

void raise() {
    if (!s.window) return;
    if (SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(s.window);
    SDL_RaiseWindow(s.window);
}

bool isActive() {
    if (!s.window) return false;
    const uint32_t f = SDL_GetWindowFlags(s.window);
    return (f & SDL_WINDOW_INPUT_FOCUS) && !(f & SDL_WINDOW_MINIMIZED);
}

// Reports the desktop's mode, which a mode change for full screen does not alter. The outputs stay
// as they were when SDL cannot tell.
void getScreenSize(int* w, int* h) {
    SDL_DisplayMode m;
    int disp = s.window ? SDL_GetWindowDisplayIndex(s.window) : 0;
    if (disp < 0) disp = 0;
    if (SDL_GetDesktopDisplayMode(disp, &m) == 0) {
        *w = m.w;
        *h = m.h;
    }
}

void showCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

// Uploads one RGB565 frame and shows it; pitch is the length of a row in bytes. The texture is
// kept from frame to frame and rebuilt when the frame's size changes.
void present(const uint16_t* pixels, int w, int h, int pitch) {
    if (!s.renderer) return;
    if (!s.texture || s.texW != w || s.texH != h) {
        destroyTexture();
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!s.texture) return;
        // Set after the texture exists, so a failed creation leaves 0 and is tried again with the
        // next frame.
        s.texW = w, s.texH = h;
    }
    updateLayout();
    // Scaled, the picture is filtered smoothly; 1:1 it stays exact.
    const bool smooth = s.rect.w != w || s.rect.h != h;
    if (smooth != s.smooth) {
        SDL_SetTextureScaleMode(s.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        s.smooth = smooth;
    }
    SDL_UpdateTexture(s.texture, nullptr, pixels, pitch);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    // Paints the bars around the picture black; the copy below covers just s.rect.
    SDL_RenderClear(s.renderer);
    const SDL_Rect dst{s.rect.x, s.rect.y, s.rect.w, s.rect.h};
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &dst);
    if (s.capture) {
        // Read before SDL_RenderPresent, after which the back buffer's content is undefined. The
        // picture is taken at its size on screen: a scene of 800 x 600 scaled to 1440 x 1080 needs
        // 1555200 pixels of room, not 480000.
        const bool ok = s.capturePixels >= (size_t)dst.w * (size_t)dst.h &&
                        SDL_RenderReadPixels(s.renderer, &dst, SDL_PIXELFORMAT_RGB565, s.capture, dst.w * 2) == 0;
        if (s.captureOk) *s.captureOk = ok;
        // One request serves one present, whether or not the read worked.
        s.capture = nullptr;
        s.captureOk = nullptr;
    }
    SDL_RenderPresent(s.renderer);
}

bool messageBox(const char* text, const char* caption) {
    // Needs no window, having no parent; false means that SDL could not show the box.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0;
}

int joystickCount() { return s.joystickUp ? SDL_NumJoysticks() : 0; }

bool joystickRead(int index, PlatJoyState* out) {
    if (!s.joystickUp || index < 0 || index >= (int)(sizeof(s.joys) / sizeof(s.joys[0])) ||
        index >= SDL_NumJoysticks())
        return false;
    SDL_Joystick*& j = s.joys[index];
    // An unplugged stick is closed so that the slot can be opened again for whatever device now
    // has this index.
    if (j && !SDL_JoystickGetAttached(j)) {
        SDL_JoystickClose(j);
        j = nullptr;
    }
    if (!j) j = SDL_JoystickOpen(index);
    if (!j) return false;
    // Refreshes the readings here, so they do not depend on when events were last pumped.
    SDL_JoystickUpdate();
    // SDL axes are -32768..32767; the old readings were 0..65535.
    auto axis = [&](int a) -> uint32_t {
        // -32768 becomes 0, 0 becomes 32768 and 32767 becomes 65535. An axis the stick lacks reads
        // as centred.
        return a < SDL_JoystickNumAxes(j) ? (uint32_t)((int)SDL_JoystickGetAxis(j, a) + 32768) : 32768u;
    };
    out->x = axis(0);
    out->y = axis(1);
    out->z = axis(2);
    out->buttons = 0;
    const int nb = SDL_JoystickNumButtons(j);
    // Stops at 32 because a 32-bit 1u cannot be shifted further.
    for (int b = 0; b < nb && b < 32; ++b)
        if (SDL_JoystickGetButton(j, b)) out->buttons |= 1u << b;
    return true;
}

bool joystickCaps(int index, PlatJoyCaps* out) {
    if (!s.joystickUp || index < 0 || index >= SDL_NumJoysticks()) return false;
    // The same range joystickRead delivers; change both together.
    out->xMin = 0, out->xMax = 65535, out->yMin = 0, out->yMax = 65535;
    return true;
}

}  // namespace sdlb

// ---------------------------------------------------------------- smoke-test hooks

void platSdlCaptureNextPresent(uint16_t* out, size_t pixels, bool* ok) {
    // Starts as false, so a present that never comes counts as a failed capture.
    if (ok) *ok = false;
    // The buffer and ok must stay valid until the next present; a null out cancels the request.
    s.capture = out;
    s.capturePixels = out ? pixels : 0;
    s.captureOk = ok;
}

bool platSdlWindowInfo(PlatSdlWindowInfo* out) {
    if (!out || !s.window) return false;
    SDL_GetWindowSize(s.window, &out->w, &out->h);
    const uint32_t f = SDL_GetWindowFlags(s.window);
    out->shown = (f & SDL_WINDOW_SHOWN) && !(f & SDL_WINDOW_HIDDEN);
    out->exposed = s.exposed;
    // These and the rectangle date from the last updateLayout, while the window size above is
    // asked for now.
    out->outW = s.outW, out->outH = s.outH;
    out->scene = s.rect;
    const char* t = SDL_GetWindowTitle(s.window);
    out->title = t ? t : "";
    return true;
}
