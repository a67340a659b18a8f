// headless_backend.cpp - the deterministic backend: a virtual clock that
// moves only when told, scripted events, recorded boxes, the last frame.
#include "platform/backend.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds everything the headless platform pretends to have, so that a run depends only on the calls
// made to it. Control calls change this state directly; moving the clock first lets the advance
// hook play its time span and then moves due events into the platform queue. Window calls queue
// their own messages when minimising or raising changes something. Since init replaces the whole
// object, events, joystick settings and refusals must be set after it.
struct HeadlessState {
    uint64_t now = 0;
    std::multimap<uint64_t, PlatEvent> scheduled;  // equal times keep their order
    std::vector<std::pair<std::string, std::string>> boxes;
    std::vector<uint16_t> frame;
    int frameW = 0, frameH = 0;
    int screenW = 1024, screenH = 768;
    bool window = false, fullscreen = false, active = true, minimized = false, refuseWindow = false;
    int winX = 0, winY = 0, winW = 0, winH = 0;
    bool joyPresent = false;
    PlatJoyCaps joyCaps{};
    PlatJoyState joyState{};
};

HeadlessState* s_hl = nullptr;  // allocated on first use
void (*s_advanceHook)(uint64_t, uint64_t) = nullptr;

HeadlessState& st() {
    if (!s_hl) s_hl = new HeadlessState();
    return *s_hl;
}

// Takes events from the front, where the earliest time is: at now 50, events for 20 and 50 go to
// the queue in that order and one for 51 stays.
void releaseDue() {
    HeadlessState& s = st();
    while (!s.scheduled.empty() && s.scheduled.begin()->first <= s.now) {
        platQueuePush(s.scheduled.begin()->second);
        s.scheduled.erase(s.scheduled.begin());
    }
}

void pushSimple(uint32_t msg, uintptr_t w) {
    PlatEvent ev{msg, w, 0};
    platQueuePush(ev);
}

}  // namespace

// Reads 0 before first use without allocating the state.
uint64_t platHeadlessNow() { return s_hl ? s_hl->now : 0; }

void platSetHeadlessAdvanceHook(void (*hook)(uint64_t, uint64_t)) { s_advanceHook = hook; }

namespace headless {

// Every run starts from the same state: clock 0, nothing scripted, no
// boxes, no frame, the default screen and no joystick.
void init() { st() = HeadlessState(); }

// Boxes and the last frame stay readable after shutdown; the next init drops them.
void shutdown() {
    HeadlessState& s = st();
    s.scheduled.clear();
    s.window = false;
}

bool createWindow(int x, int y, int w, int h, bool fullscreen) {
    HeadlessState& s = st();
    // A refusal comes before any change, so a window that already exists keeps its state.
    if (s.refuseWindow) return false;
    s.window = true;
    s.winX = fullscreen ? 0 : x;
    s.winY = fullscreen ? 0 : y;
    s.winW = w, s.winH = h;
    s.fullscreen = fullscreen;
    s.active = true;
    s.minimized = false;
    return true;
}

void destroyWindow() { st().window = false; }
bool windowExists() { return st().window; }

void setWindowMode(int w, int h, bool fullscreen) {
    HeadlessState& s = st();
    s.winW = w, s.winH = h;
    s.fullscreen = fullscreen;
}

bool isFullScreen() { return st().window && st().fullscreen; }

void getWindowPos(int* x, int* y) {
    *x = st().fullscreen ? 0 : st().winX;
    *y = st().fullscreen ? 0 : st().winY;
}

// Minimising and restoring report themselves the way a window manager would.
void minimize() {
    HeadlessState& s = st();
    if (!s.window || s.minimized) return;
    s.minimized = true;
    pushSimple(PLATMSG_SIZE, PLATSIZE_MINIMIZED);
    // The size message goes out before the loss of activation, and a window that was already
    // inactive reports only the size. raise keeps the same order on the way back.
    if (s.active) {
        s.active = false;
        pushSimple(PLATMSG_ACTIVATEAPP, 0);
    }
}

void raise() {
    HeadlessState& s = st();
    if (!s.window) return;
    if (s.minimized) {
        s.minimized = false;
        pushSimple(PLATMSG_SIZE, PLATSIZE_RESTORED);
    }
    if (!s.active) {
        s.active = true;
        pushSimple(PLATMSG_ACTIVATEAPP, 1);
    }
}

bool isActive() { return st().window && st().active; }

void getScreenSize(int* w, int* h) {
    *w = st().screenW;
    *h = st().screenH;
}

void present(const uint16_t* pixels, int w, int h, int pitch) {
    HeadlessState& s = st();
    // The copy is stored without row padding, while pitch is the source's row distance in bytes:
    // at w 3 and pitch 8, each row gives 6 bytes and skips 2.
    s.frame.resize((size_t)w * (size_t)h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&s.frame[(size_t)y * (size_t)w], (const unsigned char*)pixels + (size_t)y * (size_t)pitch,
                    (size_t)w * 2);
    s.frameW = w, s.frameH = h;
}

// Both texts are copied into strings, so neither may be null.
void recordMessageBox(const char* text, const char* caption) { st().boxes.emplace_back(text, caption); }

int joystickCount() { return st().joyPresent ? 1 : 0; }

bool joystickRead(int index, PlatJoyState* out) {
    if (index != 0 || !st().joyPresent) return false;
    *out = st().joyState;
    return true;
}

bool joystickCaps(int index, PlatJoyCaps* out) {
    if (index != 0 || !st().joyPresent) return false;
    *out = st().joyCaps;
    return true;
}

}  // namespace headless

// ---------------------------------------------------------------- control

void platHeadlessAdvance(uint32_t ms) {
    HeadlessState& s = st();
    const uint64_t from = s.now;
    s.now += ms;
    // The hook runs before events are released, with now already at the new time. A single move of
    // 100 ms therefore plays all its audio before an event due at 10 ms is queued; use smaller
    // moves when that order matters.
    if (s_advanceHook && ms) s_advanceHook(from, s.now);
    releaseDue();
}

void platHeadlessPushEvent(const PlatEvent& ev) { platQueuePush(ev); }

void platHeadlessScheduleEvent(uint64_t atMs, const PlatEvent& ev) {
    st().scheduled.emplace(atMs, ev);
    // A time that has already come is queued at once, without waiting for the next clock move.
    releaseDue();
}

int platHeadlessMessageBoxCount() { return (int)st().boxes.size(); }

// The returned pointers belong to the stored strings: recording another box, clearing the list or
// calling init can end them.
bool platHeadlessMessageBox(int i, const char** text, const char** caption) {
    HeadlessState& s = st();
    if (i < 0 || (size_t)i >= s.boxes.size()) return false;
    if (text) *text = s.boxes[(size_t)i].first.c_str();
    if (caption) *caption = s.boxes[(size_t)i].second.c_str();
    return true;
}

void platHeadlessClearMessageBoxes() { st().boxes.clear(); }

// Null until something is presented; the pointer holds until the next present or init.
const uint16_t* platHeadlessFrame(int* w, int* h) {
    HeadlessState& s = st();
    if (w) *w = s.frameW;
    if (h) *h = s.frameH;
    return s.frame.empty() ? nullptr : s.frame.data();
}

void platHeadlessSetScreenSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    st().screenW = w;
    st().screenH = h;
}

void platHeadlessSetJoystick(bool present, const PlatJoyCaps& caps) {
    st().joyPresent = present;
    st().joyCaps = caps;
}

void platHeadlessSetJoystickState(const PlatJoyState& js) { st().joyState = js; }

void platHeadlessRefuseWindow(bool refuse) { st().refuseWindow = refuse; }
