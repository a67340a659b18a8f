// platform.cpp - backend selection, the shared event queue and the calls
// that look the same for both backends.
#include "platform/backend.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <time.h>

namespace {

// Set last in platInit and cleared last in platShutdown, so isSdl() and isHeadless() are false
// until the backend has started, and shutdown hooks still see it as running.
bool s_inited = false;
PlatBackend s_backend = PLAT_BACKEND_SDL;
char s_lastError[256] = {0};

std::deque<PlatEvent>* s_queue = nullptr;  // allocated on first use
// Scripted events of the SDL backend on its real clock; equal times keep
// their order.  (The headless backend keeps its own on the virtual clock.)
std::multimap<uint64_t, PlatEvent>* s_scheduled = nullptr;

void (*s_shutdownHooks[8])() = {};
int s_shutdownHookCount = 0;

// Boxes already shown this run (SDL only): text and caption.
std::mutex s_boxMutex;
// Neither platInit nor platShutdown empties this set, so a box shown before a backend restart
// still counts as a repeat after it.
std::set<std::pair<std::string, std::string>>* s_boxesShown = nullptr;
// Guarded by s_boxMutex like the set above.
void (*s_boxRepeatHook)(const char*, const char*) = nullptr;

// The deque lives on the heap and is not destroyed at exit, so a late push still finds it. The
// readers below test s_queue themselves and do not allocate.
std::deque<PlatEvent>& queue() {
    if (!s_queue) s_queue = new std::deque<PlatEvent>();
    return *s_queue;
}

// The static base is taken from the first call's own reading, so that call returns 0 and later
// ones count milliseconds from it.
uint64_t monotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    static const uint64_t base = (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u - base;
}

// s_backend holds the SDL value even before platInit; the s_inited test is what keeps this false
// until then.
bool isSdl() { return s_inited && s_backend == PLAT_BACKEND_SDL; }
bool isHeadless() { return s_inited && s_backend == PLAT_BACKEND_HEADLESS; }

// Moves due events to the shared queue, earliest first. With events at 100, 100 and 250 and the
// clock at 120, the two at 100 move in the order they were scheduled and the third stays.
void releaseScheduled() {
    if (!s_scheduled || !isSdl()) return;
    const uint64_t now = sdlb::milliseconds();
    while (!s_scheduled->empty() && s_scheduled->begin()->first <= now) {
        platQueuePush(s_scheduled->begin()->second);
        s_scheduled->erase(s_scheduled->begin());
    }
}

void clearScheduled() {
    if (s_scheduled) s_scheduled->clear();
}

}  // namespace

// ---------------------------------------------------------------- internal

bool platBackendIs(PlatBackend backend) { return s_inited && s_backend == backend; }

// Keeps at most 255 characters plus the terminator and cuts longer text; null gives an empty
// message.
void platSetLastError(const char* text) {
    size_t i = 0;
    if (text)
        for (; text[i] && i + 1 < sizeof(s_lastError); ++i) s_lastError[i] = text[i];
    s_lastError[i] = 0;
}

void platQueuePush(const PlatEvent& ev) { queue().push_back(ev); }
bool platQueuePop(PlatEvent* ev) {
    if (!s_queue || s_queue->empty()) return false;
    // A null ev still removes the front event, which is then dropped.
    if (ev) *ev = s_queue->front();
    s_queue->pop_front();
    return true;
}
bool platQueueEmpty() { return !s_queue || s_queue->empty(); }
void platQueueClear() {
    if (s_queue) s_queue->clear();
}

// A hook already in the table is not added again, so a device opened several times registers once.
// The table holds eight, and further hooks are ignored.
void platAddShutdownHook(void (*hook)()) {
    if (!hook) return;
    for (int i = 0; i < s_shutdownHookCount; ++i)
        if (s_shutdownHooks[i] == hook) return;
    if (s_shutdownHookCount < 8) s_shutdownHooks[s_shutdownHookCount++] = hook;
}

// ---------------------------------------------------------------- backend

bool platInit(PlatBackend backend) {
    // A restart runs the full shutdown first, so if the new backend then fails, the platform is
    // left not started rather than back on the old one.
    if (s_inited) platShutdown();
    platSetLastError("");
    platQueueClear();
    clearScheduled();
    if (backend == PLAT_BACKEND_HEADLESS) {
        headless::init();
    } else if (backend == PLAT_BACKEND_SDL) {
        std::string err;
        if (!sdlb::init(&err)) {
            platSetLastError(err.c_str());
            return false;
        }
    } else {
        platSetLastError("unknown backend");
        return false;
    }
    // Reached only on success; after a failed start platGetBackend still reports the previous
    // choice.
    s_backend = backend;
    s_inited = true;
    return true;
}

void platShutdown() {
    if (!s_inited) return;
    // Hooks run in reverse order of registration, while the backend is still up, so they may still
    // call it. The slot is freed before the call, so a hook registered by another hook is run by
    // this same loop.
    while (s_shutdownHookCount > 0) {
        void (*hook)() = s_shutdownHooks[--s_shutdownHookCount];
        s_shutdownHooks[s_shutdownHookCount] = nullptr;
        hook();
    }
    if (s_backend == PLAT_BACKEND_SDL)
        sdlb::shutdown();
    else
        headless::shutdown();
    platQueueClear();
    // Scheduled times belong to the clock of the run that is ending; left in place, they would
    // fire in the next one.
    clearScheduled();
    s_inited = false;
}

bool platIsInited() { return s_inited; }
PlatBackend platGetBackend() { return s_backend; }
const char* platLastError() { return s_lastError; }

// ---------------------------------------------------------------- messages

bool platPollEvent(PlatEvent* ev) {
    platServeSingleInstance();
    releaseScheduled();
    // SDL is pumped only when nothing is waiting, so queued and due scripted events are handed out
    // first.
    if (platQueueEmpty() && isSdl()) sdlb::pump();
    return platQueuePop(ev);
}

void platWaitEvent(int timeoutMs) {
    releaseScheduled();
    if (!isSdl() || !platQueueEmpty()) return;
    // Wait in slices so raise requests of a second copy are still served
    // while the game sleeps in the background.
    const uint64_t start = sdlb::milliseconds();
    // With a timeout of 250 ms and no events the slices are about 100, 100 and 50. A timeout of 0
    // returns before any wait, and a negative one skips the limit.
    for (;;) {
        int slice = 100;
        if (timeoutMs >= 0) {
            const uint64_t spent = sdlb::milliseconds() - start;
            if (spent >= (uint64_t)timeoutMs) return;
            if ((uint64_t)slice > (uint64_t)timeoutMs - spent) slice = (int)((uint64_t)timeoutMs - spent);
        }
        // A scripted event wakes the wait at its time.
        if (s_scheduled && !s_scheduled->empty()) {
            const uint64_t now = sdlb::milliseconds(), next = s_scheduled->begin()->first;
            // The comparison keeps the unsigned subtraction from wrapping when the event is
            // overdue. That gives 0, so the wait is skipped and releaseScheduled queues the event
            // below.
            const uint64_t until = next > now ? next - now : 0;
            if (until < (uint64_t)slice) slice = (int)until;
        }
        if (slice > 0) sdlb::wait(slice);
        platServeSingleInstance();
        releaseScheduled();
        if (!platQueueEmpty()) return;
    }
}

void platScheduleEvent(uint64_t atMs, const PlatEvent& ev) {
    if (isHeadless()) {
        platHeadlessScheduleEvent(atMs, ev);
    } else if (isSdl()) {
        if (!s_scheduled) s_scheduled = new std::multimap<uint64_t, PlatEvent>();
        // emplace puts equal keys after those already there, which keeps their order. A time
        // already past is released at the next poll or wait.
        s_scheduled->emplace(atMs, ev);
    }
}

// ---------------------------------------------------------------- window

bool platCreateWindow(const char16_t* title, int x, int y, int w, int h, bool fullscreen) {
    if (w <= 0 || h <= 0) {
        platSetLastError("bad window size");
        return false;
    }
    if (isHeadless()) {
        if (headless::createWindow(x, y, w, h, fullscreen)) return true;
        platSetLastError("the headless display refused the window");
        return false;
    }
    if (!isSdl()) {
        platSetLastError("platform not started");
        return false;
    }
    return sdlb::createWindow(platUtf16ToUtf8(title ? title : u"").c_str(), x, y, w, h, fullscreen);
}

void platDestroyWindow() {
    if (isHeadless()) headless::destroyWindow();
    if (isSdl()) sdlb::destroyWindow();
}

bool platWindowExists() {
    if (isHeadless()) return headless::windowExists();
    if (isSdl()) return sdlb::windowExists();
    return false;
}

bool platSetWindowMode(int w, int h, bool fullscreen) {
    if (w <= 0 || h <= 0) return false;
    if (isHeadless()) {
        if (!headless::windowExists()) return false;
        headless::setWindowMode(w, h, fullscreen);
        return true;
    }
    if (isSdl()) return sdlb::setWindowMode(w, h, fullscreen);
    return false;
}

bool platIsFullScreen() {
    if (isHeadless()) return headless::isFullScreen();
    if (isSdl()) return sdlb::isFullScreen();
    return false;
}

// Either pointer may be null; with no backend running the result is 0, 0.
void platGetWindowPos(int* x, int* y) {
    int px = 0, py = 0;
    if (isHeadless()) headless::getWindowPos(&px, &py);
    if (isSdl()) sdlb::getWindowPos(&px, &py);
    if (x) *x = px;
    if (y) *y = py;
}

void platMinimizeWindow() {
    if (isHeadless()) headless::minimize();
    if (isSdl()) sdlb::minimize();
}

void platRaiseWindow() {
    if (isHeadless()) headless::raise();
    if (isSdl()) sdlb::raise();
}

bool platIsWindowActive() {
    if (isHeadless()) return headless::isActive();
    if (isSdl()) return sdlb::isActive();
    return false;
}

// Unlike the other window calls, this one asks the headless display whenever SDL is not running,
// even before platInit.
void platGetScreenSize(int* w, int* h) {
    int sw = 0, sh = 0;
    if (isSdl())
        sdlb::getScreenSize(&sw, &sh);
    else
        headless::getScreenSize(&sw, &sh);
    if (w) *w = sw;
    if (h) *h = sh;
}

void platShowSystemCursor(bool show) {
    if (isSdl()) sdlb::showCursor(show);
}

// Pixels take two bytes, so a width of 640 needs a pitch of at least 1280. The 16384 limit is
// tested first, which keeps w * 2 from overflowing.
void platPresent(const uint16_t* pixels, int w, int h, int pitch) {
    // A frame we cannot read whole is dropped rather than read past its end.
    if (!pixels || w <= 0 || h <= 0 || w > 16384 || h > 16384 || pitch < w * 2) return;
    if (isHeadless()) headless::present(pixels, w, h, pitch);
    if (isSdl()) sdlb::present(pixels, w, h, pitch);
}

// ---------------------------------------------------------------- message box

int platMessageBox(const char* text, const char* caption, int flags) {
    (void)flags;
    if (!text) text = "";
    if (!caption) caption = "";
    const bool headless = isHeadless();
    // Recorded before the repeat check, so repeats are kept too.
    if (headless) headless::recordMessageBox(text, caption);
    bool repeat = false;
    void (*hook)(const char*, const char*) = nullptr;
    {
        // The lock covers only the set and the hook pointer. The hook and the blocking box run
        // after it is released, so either may lead to another platMessageBox call without
        // deadlock.
        std::lock_guard<std::mutex> lock(s_boxMutex);
        if (!s_boxesShown) s_boxesShown = new std::set<std::pair<std::string, std::string>>();
        repeat = !s_boxesShown->emplace(text, caption).second;
        hook = s_boxRepeatHook;
    }
    // A fault that raises the same box every frame must not freeze the game.
    if (repeat) {
        if (hook && !headless) hook(text, caption);
        return PLATMB_OK;
    }
    // Headless runs have nobody to look at a box: broken data still says so.
    const std::string t = platBoxText(text), c = platBoxText(caption);
    // If SDL is not running or cannot show the box, the text goes to standard error instead.
    if (headless || !isSdl() || !sdlb::messageBox(t.c_str(), c.c_str())) {
        const std::string line = c + ": " + t + "\n";
        std::fputs(line.c_str(), stderr);
    }
    return PLATMB_OK;
}

void platSetMessageBoxRepeatHook(void (*hook)(const char* text, const char* caption)) {
    std::lock_guard<std::mutex> lock(s_boxMutex);
    s_boxRepeatHook = hook;
}

// ---------------------------------------------------------------- clock

uint64_t platMilliseconds() {
    // Before platInit the time comes from monotonicMs, which has its own zero, so do not compare
    // times taken before and after the start.
    if (isHeadless()) return platHeadlessNow();
    if (isSdl()) return sdlb::milliseconds();
    return monotonicMs();
}

void platSleep(int ms) {
    // Without this, the cast below would turn -1 into a jump of 4294967295 virtual milliseconds.
    if (ms < 0) ms = 0;
    if (isHeadless()) {
        platHeadlessAdvance((uint32_t)ms);
        return;
    }
    if (isSdl()) {
        sdlb::sleep(ms);
        return;
    }
    timespec ts{ms / 1000, (long)(ms % 1000) * 1000000L};
    // When a signal interrupts the sleep, nanosleep stores the remaining time in ts, so the loop
    // sleeps only the rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

// ---------------------------------------------------------------- joystick

int platJoystickCount() {
    if (isHeadless()) return headless::joystickCount();
    if (isSdl()) return sdlb::joystickCount();
    return 0;
}

// Only null and negative indexes are refused here; an index past the last device is left to the
// backend.
bool platJoystickRead(int index, PlatJoyState* out) {
    if (!out || index < 0) return false;
    if (isHeadless()) return headless::joystickRead(index, out);
    if (isSdl()) return sdlb::joystickRead(index, out);
    return false;
}

bool platJoystickCaps(int index, PlatJoyCaps* out) {
    if (!out || index < 0) return false;
    if (isHeadless()) return headless::joystickCaps(index, out);
    if (isSdl()) return sdlb::joystickCaps(index, out);
    return false;
}
