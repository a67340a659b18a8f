// The display: the window's size and mode, and the back buffer.
//
// Every draw call writes in software into g_renderTarget, normally the back
// buffer (sprite table entry 0, RGB565, fixed size from the first grInit).
// grPresent hands the render target to the platform layer, which copies it
// into the window 1:1.  Presenting works at any time, also from inside an
// update (loading screens present by hand).
#pragma once

#include <cstdint>

#include "engine/gr/sprite.h"

// Window handles as the display sees them: 0 means the application window.
typedef intptr_t GrWindow;

extern GrWindow g_grWindow;
extern int g_grSync;
extern int g_grBitsPerPixel;
extern int g_fullscreen;
extern CSpriteExt* g_backBuffer;   // sprite table entry 0 once started

// Starts the display or switches its mode; always returns 0.
int grInit(int width, int height, int bitsPerPixel, int fullscreen, GrWindow window);
void grDone();
void grPresent();
void grGetMode(int* width, int* height, int* bitsPerPixel, int* fullscreen);
int grIsInited();
void grSetWindowMode(int width, int height, int fullscreen);

// Called with every presented frame (screenshots); null for none.
typedef void (*GrPresentHook)(const uint16_t* pixels, int width, int height, int pitch);
void grSetPresentHook(GrPresentHook hook);
