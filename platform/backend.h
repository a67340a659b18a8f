// backend.h - what the pieces of platform/ share among themselves.
//
// Not for the game: the engine includes platform.h only.  The audio code
// (sdl_audio, headless_audio, mixer) and the platform tests use this to
// reach the active backend, the shared event queue and the virtual clock.
#pragma once

#include "platform/platform.h"
#include "platform/sdl/sdl_layout.h"

#include <cstdint>
#include <string>

// ---------------------------------------------------------------- state

// True when platInit succeeded with this backend and platShutdown has not run.
bool platBackendIs(PlatBackend backend);
// Sets the text platLastError returns.
void platSetLastError(const char* text);

// The one event queue both backends fill and platPollEvent drains.
void platQueuePush(const PlatEvent& ev);
bool platQueuePop(PlatEvent* ev);
bool platQueueEmpty();
void platQueueClear();

// Called by platShutdown, newest first, before the backend stops (the
// audio device closes itself here).  At most 8 hooks; a hook already
// registered is not added twice.
void platAddShutdownHook(void (*hook)());

// ---------------------------------------------------------------- headless

// The virtual clock in whole milliseconds (0 at platInit).
uint64_t platHeadlessNow();
// Called by platHeadlessAdvance / platSleep after the clock moved from
// fromMs to toMs, before scheduled events are released (the virtual audio
// device can pull what that time span played).  Null removes it.
void platSetHeadlessAdvanceHook(void (*hook)(uint64_t fromMs, uint64_t toMs));

// Backend entry points, called by platform.cpp only.
namespace headless {
void init();
void shutdown();
bool createWindow(int x, int y, int w, int h, bool fullscreen);
void destroyWindow();
bool windowExists();
void setWindowMode(int w, int h, bool fullscreen);
bool isFullScreen();
void getWindowPos(int* x, int* y);
void minimize();
void raise();
bool isActive();
void getScreenSize(int* w, int* h);
void present(const uint16_t* pixels, int w, int h, int pitch);
void recordMessageBox(const char* text, const char* caption);
int joystickCount();
bool joystickRead(int index, PlatJoyState* out);
bool joystickCaps(int index, PlatJoyCaps* out);
}  // namespace headless

namespace sdlb {
bool init(std::string* error);
void shutdown();
void pump();                 // translate pending SDL events into the queue
void wait(int timeoutMs);    // block for one SDL event (at most timeoutMs, -1 none)
uint64_t milliseconds();
void sleep(int ms);
bool createWindow(const char* titleUtf8, int x, int y, int w, int h, bool fullscreen);
void destroyWindow();
bool windowExists();
bool setWindowMode(int w, int h, bool fullscreen);
bool isFullScreen();
void getWindowPos(int* x, int* y);
void minimize();
void raise();
bool isActive();
void getScreenSize(int* w, int* h);
void showCursor(bool show);
void present(const uint16_t* pixels, int w, int h, int pitch);
// Shows a real box; false when SDL could not show it.
bool messageBox(const char* textUtf8, const char* captionUtf8);
int joystickCount();
bool joystickRead(int index, PlatJoyState* out);
bool joystickCaps(int index, PlatJoyCaps* out);
}  // namespace sdlb

// ---------------------------------------------------------------- common

// UTF-16 to UTF-8 (unpaired surrogates become U+FFFD).
std::string platUtf16ToUtf8(const char16_t* text);
// Appends the UTF-16 code units of UTF-8 text (bad sequences: U+FFFD).
// Returns the number of units written, at most `cap`.
size_t platUtf8ToUtf16(const char* text, char16_t* out, size_t cap);
// Message-box text as the game hands it: one Latin-1 character per byte,
// as UTF-8 for the window system.
std::string platBoxText(const char* text);

// Serves pending raise requests of later copies (inside platPollEvent).
void platServeSingleInstance();

// ---------------------------------------------------------------- test hooks

// Makes the next platWriteFileAtomic fail at a step: 1 create the
// temporary, 2 write, 3 flush, 4 fsync, 5 rename; 0 turns it off.  The
// fault fires once.
void platTestFailAtomicWrite(int step);
// The socket name a window name maps to, and the path of the socket this
// copy listens on ("" when none).
std::string platSingleInstanceName(const char16_t* windowName);
std::string platSingleInstancePath();
// True when the process at the other end of a connected Unix socket runs
// as our user.
bool platPeerIsSameUser(int fd);

// SDL backend, for the window smoke test.  The next present also reads back
// what the renderer drew where the scene goes (RGB565, scene.w x scene.h,
// pixels at most; *ok tells whether it could).  Window state as the window
// system reports it: exposed counts the server's expose events (the window
// is really mapped); outW x outH is the renderer's size and scene the
// picture's place in it.
void platSdlCaptureNextPresent(uint16_t* out, size_t pixels, bool* ok);
struct PlatSdlWindowInfo {
    int w, h;
    bool shown;
    int exposed;
    std::string title;  // UTF-8
    int outW, outH;
    PlatSceneRect scene;
};
bool platSdlWindowInfo(PlatSdlWindowInfo* out);
