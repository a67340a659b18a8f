// platform.h - the one door between the game and the operating system.
//
// Two backends implement it: SDL2 (a real window, keyboard, mouse, joystick,
// audio device) and headless (virtual clock, scripted events, recorded message
// boxes, captured frames and audio).  The backend is chosen once by
// platInit(); everything else here works the same for both.
//
// Events come in the shapes the input code was written against: window
// messages with virtual-key codes, a keyboard lParam (bit 29 Alt held,
// bit 30 auto-repeat), mouse positions packed as signed 16-bit x (low) and
// y (high) in scene coordinates, and MK_* button flags on mouse moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------- backend

enum PlatBackend { PLAT_BACKEND_SDL = 0, PLAT_BACKEND_HEADLESS = 1 };

// Starts the backend.  False (with platLastError() set) when it cannot run,
// e.g. the SDL backend without a display.
bool platInit(PlatBackend backend);
void platShutdown();
bool platIsInited();
PlatBackend platGetBackend();
const char* platLastError();

// ---------------------------------------------------------------- messages

// Message codes (the numbers the input code switches on).
enum : uint32_t {
    PLATMSG_NONE = 0x0000,
    PLATMSG_SIZE = 0x0005,          // wParam: PLATSIZE_*
    PLATMSG_CLOSE = 0x0010,         // the close box / Alt+F4 / window manager
    PLATMSG_ACTIVATEAPP = 0x001C,   // wParam 1 active, 0 inactive
    PLATMSG_NCMOUSEMOVE = 0x00A0,   // pointer over the frame (not in the client area)
    PLATMSG_NCHITTEST = 0x0084,     // pointer entered the client area again
    PLATMSG_KEYDOWN = 0x0100,
    PLATMSG_KEYUP = 0x0101,
    PLATMSG_CHAR = 0x0102,          // wParam: one UTF-16 code unit
    PLATMSG_SYSKEYDOWN = 0x0104,    // key down while Alt is held
    PLATMSG_SYSKEYUP = 0x0105,
    PLATMSG_MOUSEMOVE = 0x0200,     // wParam: PLATMK_* flags
    PLATMSG_LBUTTONDOWN = 0x0201,
    PLATMSG_LBUTTONUP = 0x0202,
    PLATMSG_LBUTTONDBLCLK = 0x0203,
    PLATMSG_RBUTTONDOWN = 0x0204,
    PLATMSG_RBUTTONUP = 0x0205,
    PLATMSG_RBUTTONDBLCLK = 0x0206,
    PLATMSG_MBUTTONDOWN = 0x0207,
    PLATMSG_MBUTTONUP = 0x0208,
    PLATMSG_MBUTTONDBLCLK = 0x0209,
};

enum : uint32_t { PLATSIZE_RESTORED = 0, PLATSIZE_MINIMIZED = 1, PLATSIZE_MAXHIDE = 4 };

// Button-state flags carried by mouse messages.
enum : uint32_t {
    PLATMK_LBUTTON = 0x0001,
    PLATMK_RBUTTON = 0x0002,
    PLATMK_SHIFT = 0x0004,
    PLATMK_CONTROL = 0x0008,
    PLATMK_MBUTTON = 0x0010,
};

// Keyboard lParam bits.
enum : uint32_t { PLATKEY_ALT_BIT = 1u << 29, PLATKEY_REPEAT_BIT = 1u << 30, PLATKEY_UP_BIT = 1u << 31 };

// Virtual-key codes the game names (the rest are the usual numbers:
// '0'..'9' and 'A'..'Z' are their ASCII codes).
enum : uint32_t {
    PLATVK_LBUTTON = 0x01, PLATVK_RBUTTON = 0x02, PLATVK_MBUTTON = 0x04,
    PLATVK_BACK = 0x08, PLATVK_TAB = 0x09, PLATVK_RETURN = 0x0D,
    PLATVK_SHIFT = 0x10, PLATVK_CONTROL = 0x11, PLATVK_MENU = 0x12, PLATVK_PAUSE = 0x13,
    PLATVK_CAPITAL = 0x14, PLATVK_ESCAPE = 0x1B, PLATVK_SPACE = 0x20,
    PLATVK_PRIOR = 0x21, PLATVK_NEXT = 0x22, PLATVK_END = 0x23, PLATVK_HOME = 0x24,
    PLATVK_LEFT = 0x25, PLATVK_UP = 0x26, PLATVK_RIGHT = 0x27, PLATVK_DOWN = 0x28,
    PLATVK_INSERT = 0x2D, PLATVK_DELETE = 0x2E,
    PLATVK_NUMPAD0 = 0x60, PLATVK_MULTIPLY = 0x6A, PLATVK_ADD = 0x6B, PLATVK_SUBTRACT = 0x6D,
    PLATVK_DECIMAL = 0x6E, PLATVK_DIVIDE = 0x6F, PLATVK_F1 = 0x70, PLATVK_F12 = 0x7B,
    PLATVK_NUMLOCK = 0x90, PLATVK_SCROLL = 0x91,
    PLATVK_OEM_1 = 0xBA, PLATVK_OEM_PLUS = 0xBB, PLATVK_OEM_COMMA = 0xBC, PLATVK_OEM_MINUS = 0xBD,
    PLATVK_OEM_PERIOD = 0xBE, PLATVK_OEM_2 = 0xBF, PLATVK_OEM_3 = 0xC0, PLATVK_OEM_4 = 0xDB,
    PLATVK_OEM_5 = 0xDC, PLATVK_OEM_6 = 0xDD, PLATVK_OEM_7 = 0xDE,
};

struct PlatEvent {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Packs a scene position the way mouse messages carry it.
inline intptr_t platPackXY(int x, int y) {
    return (intptr_t)(uint32_t)(((uint32_t)(uint16_t)(int16_t)y << 16) | (uint16_t)(int16_t)x);
}
inline int platUnpackX(intptr_t l) { return (int16_t)(uint16_t)((uint32_t)l & 0xFFFF); }
inline int platUnpackY(intptr_t l) { return (int16_t)(uint16_t)(((uint32_t)l >> 16) & 0xFFFF); }

// Takes the next event; false when the queue is empty.
bool platPollEvent(PlatEvent* ev);
// Blocks until an event is queued or timeoutMs passed (-1: no limit).
// Headless: returns at once.
void platWaitEvent(int timeoutMs);
// Queues an event to appear once platMilliseconds() reaches atMs: the
// virtual clock headless, the real one in a window (a scripted run).
// Equal times keep their order; nothing before platInit.
void platScheduleEvent(uint64_t atMs, const PlatEvent& ev);

// ---------------------------------------------------------------- window

// Environment variable that asks full screen for a real mode change at
// the scene's size (used only when the display really takes it).
#define PLAT_MODE_CHANGE_ENV "PARKGAME_MODE_CHANGE"

// Creates the one window.  w, h: client (scene) size.  Full screen: the
// desktop's own mode with the scene scaled by the largest factor that
// keeps its shape, centred, smoothly filtered; pointer positions still
// come in scene coordinates.  Windowed: 1:1.  x, y: the window's top-left
// corner, its frame's where the window system draws one (what
// platGetWindowPos gives back).
bool platCreateWindow(const char16_t* title, int x, int y, int w, int h, bool fullscreen);
void platDestroyWindow();
bool platWindowExists();
// Changes size and mode of the existing window (display re-init).
bool platSetWindowMode(int w, int h, bool fullscreen);
bool platIsFullScreen();
// The window's top-left corner on the desktop (its frame's, as for
// platCreateWindow), so a window closed and reopened stands still.
void platGetWindowPos(int* x, int* y);
void platMinimizeWindow();
void platRaiseWindow();
bool platIsWindowActive();
// Size of the primary screen.
void platGetScreenSize(int* w, int* h);
// Shows or hides the system cursor over the client area.
void platShowSystemCursor(bool show);

// Copies an RGB565 buffer into the window 1:1.  pitch in bytes.  May be
// called at any time, also from inside an update.
void platPresent(const uint16_t* pixels, int w, int h, int pitch);

// ---------------------------------------------------------------- message box

enum : int { PLATMB_OK = 1 };

// Shows text with caption, narrow texts of one Latin-1 character per byte
// (the headless record keeps the bytes).  The SDL backend shows each distinct
// (text, caption) pair once per run and logs the repeats through the
// repeat hook; the headless backend records every box, never blocks, and
// prints each distinct pair once on standard error ("caption: text").
int platMessageBox(const char* text, const char* caption, int flags);
// Called with every box not shown (repeats).  May be null.
void platSetMessageBoxRepeatHook(void (*hook)(const char* text, const char* caption));

// ---------------------------------------------------------------- clock

// Whole milliseconds since platInit (virtual when headless).
uint64_t platMilliseconds();
// Sleeps (headless: advances the virtual clock instead).
void platSleep(int ms);

// ---------------------------------------------------------------- joystick

struct PlatJoyState {
    uint32_t x, y, z;      // axis positions, 0..65535 like the old multimedia API
    uint32_t buttons;      // bit 0 button 1, bit 1 button 2, ...
};
struct PlatJoyCaps {
    uint32_t xMin, xMax, yMin, yMax;
};
int platJoystickCount();
// Reads device `index`; false when it does not answer.
bool platJoystickRead(int index, PlatJoyState* out);
bool platJoystickCaps(int index, PlatJoyCaps* out);

// ---------------------------------------------------------------- audio device

// The device pulls 44,100 Hz 16-bit interleaved stereo from `fill`.  The
// callback runs on the device's thread (SDL) or inside
// platHeadlessAudioPull (headless) and must never take the sound library's
// lock.  False when there is no device: the game then runs silent.
typedef void (*PlatAudioFill)(void* user, int16_t* out, int frames);
bool platAudioOpen(PlatAudioFill fill, void* user);
void platAudioClose();
bool platAudioIsOpen();
void platAudioPause(bool pause);

// ---------------------------------------------------------------- files

// Resolves a data-style name (backslashes, any letter case) to a path that
// exists on disk: '\' becomes '/', and when the path does not exist as
// written each component is matched without regard to case.  For a file
// that does not exist yet the directories are resolved and the last
// component is kept as written.  Returns false when out is too small.
bool platResolvePath(const char* name, char* out, size_t size);
// fopen through the resolver.  Every disk open of the game goes here.
FILE* platFopen(const char* name, const char* mode);
// Forgets cached directory listings (after files were created or removed).
void platResolverFlush();
// Writes data to path atomically: temporary file in the same folder,
// flush, fsync, rename over the old file.  False on any failure; the old
// file is then untouched.  An existing file keeps its mode; a new one gets
// 0666 less the umask.
bool platWriteFileAtomic(const char* path, const void* data, size_t size);
// Creates (or empties) a file for writing, refusing a symbolic link in
// its place (null, errno ELOOP).
FILE* platCreateFileNoFollow(const char* name);
// Removes the temporary files platWriteFileAtomic leaves behind when the
// program is killed mid-write (".NAME.tmpXXXXXX", ours); returns how many.
int platRemoveStaleTemps(const char* dir);
// Creates a folder (and missing parents, all private to the user); true
// when it exists afterwards.  An existing folder keeps its mode.
bool platMakeDir(const char* path);
bool platFileExists(const char* path);

// ---------------------------------------------------------------- per-user folder

// Environment variable that replaces the per-user base folder (tests).
#define PLAT_USER_DIR_ENV "PARKGAME_USER_DATA"
// Writes the base folder ($PARKGAME_USER_DATA, $XDG_DATA_HOME or
// ~/.local/share), creating it when missing.  False when out is too small
// or no base exists.
bool platUserDataBase(char* out, size_t size);

// ---------------------------------------------------------------- single instance

// Claims the name through a Unix socket file in $XDG_RUNTIME_DIR, or else
// in `folder` (the per-user folder), or else in the per-user base; a
// folder that another user may write to is never used.  Returns 1 when
// another copy of this user already holds it (that copy has been asked to
// raise its window; this one must exit without touching any file), 0 when
// this copy is now the only one (also when no safe folder exists).  The
// claim lasts until platReleaseSingleInstance or exit; raise requests are
// served inside platPollEvent, a few per call, and connections of other
// users are closed unread.
int platClaimSingleInstance(const char16_t* windowName, const char* folder = nullptr);
void platReleaseSingleInstance();
// Number of raise requests served so far (tests).
int platRaiseRequestCount();

// ---------------------------------------------------------------- crash report

// Installs the fatal-signal handler (alternate stack, async-signal-safe).
// pathTemplate is the first dump name; its character before ".dmp" is
// replaced by '1'..'9' when the file exists.  detail: 0 registers and
// backtrace, 1 smallest (signal and address only), 2 everything incl. a
// stack dump.  After writing, the process exits.
void platInstallCrashHandler(const char* pathTemplate, int detail);
// Writes a report now as for a fault (the typed test word); returns the
// name written, or null.  Does not exit.
const char* platWriteCrashReportNow();

// ---------------------------------------------------------------- headless control

// Only valid with the headless backend.
void platHeadlessAdvance(uint32_t ms);            // move the virtual clock
void platHeadlessPushEvent(const PlatEvent& ev);  // append to the queue now
// Queue an event to appear once the virtual clock reaches atMs.
void platHeadlessScheduleEvent(uint64_t atMs, const PlatEvent& ev);
int platHeadlessMessageBoxCount();
// The i-th recorded box; false past the end.
bool platHeadlessMessageBox(int i, const char** text, const char** caption);
void platHeadlessClearMessageBoxes();
// The last presented frame (null before the first present).
const uint16_t* platHeadlessFrame(int* w, int* h);
void platHeadlessSetScreenSize(int w, int h);
// A fake joystick: present with caps; then set its state per poll.
void platHeadlessSetJoystick(bool present, const PlatJoyCaps& caps);
void platHeadlessSetJoystickState(const PlatJoyState& st);
// Pulls frames from the audio fill callback (the virtual device); copies
// them into out when out is not null.
void platHeadlessAudioPull(int16_t* out, int frames);
// Makes platCreateWindow fail (a display that cannot give the window).
void platHeadlessRefuseWindow(bool refuse);
// Makes platAudioOpen fail (a refused device).
void platHeadlessRefuseAudio(bool refuse);
