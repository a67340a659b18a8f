// sdl_layout.h - where the scene sits in the SDL window, and the window's
// position, in plain numbers so they can be checked without a display.
//
// Windowed, the scene is shown 1:1 (in the middle when the window is
// larger).  Full screen, it is scaled by the largest factor that keeps its
// aspect ratio and centred, with black bars where the shapes differ;
// pointer positions map back to scene coordinates, so the game sees its
// own size whatever the desktop's.
#pragma once

struct PlatSceneRect {
    int x, y, w, h;  // in the window's pixels
};

// The scene's place in an outW x outH window.  fit: full screen (scaled).
PlatSceneRect platSdlSceneRect(int outW, int outH, int sceneW, int sceneH, bool fit);

// A window position (in window pixels) as a scene position.  Outside the
// picture (the bars, or past the window) it keeps counting: negative, or
// beyond the scene's size, so nothing in the scene is hit there.
void platSdlWindowToScene(const PlatSceneRect& r, int sceneW, int sceneH, int wx, int wy, int* sx, int* sy);

// The window's top-left corner as it is stored and handed back at the
// next start: the frame's, which is where a window manager places a new
// window, so a window closed and reopened stands where it stood.  client:
// the client area's corner; the border sizes as the window system reports
// them (bordersKnown false: none reported yet, taken as 0).
void platSdlFrameCorner(int clientX, int clientY, bool bordersKnown, int borderTop, int borderLeft, int* x, int* y);
