// The display: back buffer, window mode and presenting.  Surfaces are plain
// system-memory buffers; the platform layer owns the real window and the
// mode change.
#include "engine/gr/display.h"

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/load_clock.h"
#include "engine/app/log.h"
#include "engine/ini/ini.h"
#include "platform/platform.h"

constinit GrWindow g_grWindow = 0;
constinit int g_grSync = 0;
constinit int g_grBitsPerPixel = 0;
constinit int g_fullscreen = 0;
constinit CSpriteExt* g_backBuffer = nullptr;

namespace {
constinit int s_started = 0;  // the display link exists (grInit ran)
constinit GrPresentHook s_presentHook = nullptr;
// The client size the display last gave the window; the platform layer
// does not report it, and the window has no resizing border.
constinit int s_windowW = 0;
constinit int s_windowH = 0;
}  // namespace

sGrSurface* grCreateSurface(int width, int height, int) {
    if (width <= 0 || height <= 0) return nullptr;
    uint16_t* bits = static_cast<uint16_t*>(std::calloc((size_t)width * (size_t)height, sizeof(uint16_t)));
    if (!bits) return nullptr;
    sGrSurface* s = static_cast<sGrSurface*>(std::malloc(sizeof(sGrSurface)));
    if (!s) {
        std::free(bits);
        return nullptr;
    }
    s->bits = bits;
    s->width = width;
    s->height = height;
    s->pitch = width * 2;
    return s;
}

void grReleaseSurface(sGrSurface* surface) {
    if (!surface) return;
    std::free(surface->bits);
    std::free(surface);
}

void grSetWindowMode(int width, int height, int fullscreen) {
    if (!g_grWindow || g_grWindow != g_appWindow) return;
    platSetWindowMode(width, height, fullscreen != 0);
    s_windowW = width;
    s_windowH = height;
}

int grInit(int width, int height, int bitsPerPixel, int fullscreen, GrWindow window) {
    if (g_renderTarget && g_backBuffer && width == g_backBuffer->width && height == g_backBuffer->height &&
        bitsPerPixel == g_grBitsPerPixel && fullscreen == g_fullscreen)
        return 0;
    const cLoadStage stage(LOADSTAGE_LIBRARIES);
    g_grSync = iniGetInt("game.ini", "main", "sync", 0);
    if (!g_backBuffer) {
        g_backBuffer = new CSpriteExt;
        g_spriteTable.Add(g_backBuffer);
        g_renderTarget = g_backBuffer;
    }
    g_appFullScreen = fullscreen;
    g_grWindow = window ? window : g_appWindow;
    if (!g_grWindow)
        appMessageBox("Window did't create!", "You should put GAME.INI into the projects directory", 0);
    grSetWindowMode(width, height, fullscreen);
    s_started = 1;
    g_grBitsPerPixel = bitsPerPixel;
    if (!g_backBuffer->surface) {
        // The size is fixed by the first call; later calls only change the window.
        g_backBuffer->width = (int16_t)(width > 0 && width <= 32767 ? width : 0);
        g_backBuffer->height = (int16_t)(height > 0 && height <= 32767 ? height : 0);
        g_backBuffer->clipX0 = g_backBuffer->clipY0 = 0;
        g_backBuffer->clipX1 = g_backBuffer->width;
        g_backBuffer->clipY1 = g_backBuffer->height;
        g_backBuffer->loadedHeight = g_backBuffer->height;
        g_backBuffer->surface = grCreateSurface(g_backBuffer->width, g_backBuffer->height, GR_SURFACE_CAPS);
        if (g_backBuffer->surface) {
            g_backBuffer->pixels = g_backBuffer->surface->bits;
            g_backBuffer->pitch = (uint16_t)g_backBuffer->surface->pitch;
        }
    }
    g_fullscreen = fullscreen;
    return 0;
}

// Always the back buffer: a screen that draws into a sprite of its own and
// presents meanwhile still shows the whole frame at its real size.
void grPresent() {
    if (!g_renderTarget || !g_backBuffer || !g_backBuffer->pixels) return;
    CSpriteExt* b = g_backBuffer;
    // A later grInit with another size only resized the window: give it
    // back the back buffer's size.
    if (g_grWindow && g_grWindow == g_appWindow && (s_windowW != b->width || s_windowH != b->height))
        grSetWindowMode(b->width, b->height, g_fullscreen);
    if (g_grWindow && platWindowExists()) platPresent(b->pixels, b->width, b->height, b->pitch);
    if (s_presentHook) s_presentHook(b->pixels, b->width, b->height, b->pitch);
}

void grSetPresentHook(GrPresentHook hook) { s_presentHook = hook; }

void grGetMode(int* width, int* height, int* bitsPerPixel, int* fullscreen) {
    const bool on = s_started && g_renderTarget && g_backBuffer;
    if (width) *width = on ? g_backBuffer->width : 0;
    if (height) *height = on ? g_backBuffer->height : 0;
    if (bitsPerPixel) *bitsPerPixel = on ? g_grBitsPerPixel : 0;
    if (fullscreen) *fullscreen = on ? g_fullscreen : 0;
}

int grIsInited() { return s_started ? 1 : 0; }

void grDone() {
    for (int32_t i = g_spriteTable.count - 1; i >= 0; --i) {
        CSpriteExt* s = g_spriteTable.items ? g_spriteTable.items[i] : nullptr;
        if (!s) continue;
        if (g_appLog && i != 0) logPrintf("grDone() : %s", s->file);
        s->refCount = 1;
        grReleaseSprite(s);
    }
    g_spriteTable.Free();
    g_spriteTable.capacity = 500;  // a new start begins as the first did
    // Nothing may point at the freed sprites any more.
    g_renderTarget = nullptr;
    g_backBuffer = nullptr;
    s_started = 0;
    s_windowW = s_windowH = 0;
}
