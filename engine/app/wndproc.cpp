// The window procedure: input forwarding, typed words, activation and
// closing.
#include "engine/app/wndproc.h"

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/snd/snd.h"

namespace {

// Set while the system cursor is shown because the pointer is over the
// frame; the client area hides it again.
constinit uint8_t s_frameCursorShown = 0;
constinit AppPauseHook s_pauseHook = nullptr;

void pauseAll(int active) {
    if (s_pauseHook)
        s_pauseHook(active);
    else
        sndPauseAll(active);
}

// Events that arrive while g_inputEnabled is 0 are dropped, not queued, so a key released in that
// time never reports its key up.
void forward(uint32_t code, uintptr_t wParam, intptr_t lParam) {
    if (g_inputEnabled) appDispatchInput(code, wParam, lParam);
}

// A negative g_appMinimize marks a window that deactivate() minimized; turning it back to 1 lets
// the next loss of focus minimize again. Zero stays zero, so minimizing remains off.
void activate() {
    g_appActive = 1;
    if (g_appMinimize < 0) g_appMinimize = 1;
}

// Minimizes only while g_appMinimize is positive. The -1 stored afterwards keeps a second
// deactivation, such as a size message after the activation one, from minimizing again. If the
// platform still reports the window active, the value goes to 1 and g_appActive is restored.
void deactivate() {
    g_appActive = 0;
    if (g_appMinimize > 0) {
        platMinimizeWindow();
        g_appMinimize = platIsWindowActive() ? 1 : -1;
        if (g_appMinimize == 1) g_appActive = 1;
    }
}

}  // namespace

void appSetPauseHook(AppPauseHook hook) { s_pauseHook = hook; }

intptr_t appWndProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case PLATMSG_LBUTTONDOWN:
        case PLATMSG_LBUTTONDBLCLK:
            // Mouse buttons travel as key codes 1, 2 and 4 in the same events as the keyboard. A
            // double click counts as another press, so two quick clicks give down, up, down, up.
            forward(APP_INPUT_KEYDOWN, 1, lParam);
            break;
        case PLATMSG_LBUTTONUP:
            forward(APP_INPUT_KEYUP, 1, lParam);
            break;
        case PLATMSG_RBUTTONDOWN:
        case PLATMSG_RBUTTONDBLCLK:
            forward(APP_INPUT_KEYDOWN, 2, lParam);
            break;
        case PLATMSG_RBUTTONUP:
            forward(APP_INPUT_KEYUP, 2, lParam);
            break;
        case PLATMSG_MBUTTONDOWN:
        case PLATMSG_MBUTTONDBLCLK:
            forward(APP_INPUT_KEYDOWN, 4, lParam);
            break;
        case PLATMSG_MBUTTONUP:
            forward(APP_INPUT_KEYUP, 4, lParam);
            break;
        case PLATMSG_MOUSEMOVE:
            forward(APP_INPUT_MOUSEMOVE, wParam, lParam);
            break;
        case PLATMSG_KEYDOWN:
        case PLATMSG_SYSKEYDOWN:
            forward(APP_INPUT_KEYDOWN, wParam, lParam);
            break;
        case PLATMSG_KEYUP:
        case PLATMSG_SYSKEYUP:
            forward(APP_INPUT_KEYUP, wParam, lParam);
            break;
        case PLATMSG_CHAR:
            // Returns before the typed words see the value, and is the only path with a nonzero
            // result.
            if (wParam == 0xFFFF) return 1;
            // Typed debug words work from the start and swallow their last
            // character.
            if (appTypedWordStep(wParam)) break;
            forward(APP_INPUT_CHAR, wParam, lParam);
            break;
        case APP_MSG_IME_CHAR:
            forward(APP_INPUT_CHAR, wParam, lParam);
            break;
        case PLATMSG_ACTIVATEAPP:
            if (wParam == 1 || wParam == 2) activate();
            else deactivate();
            // Passes g_appActive rather than wParam, because deactivate() may have set it back to
            // 1.
            pauseAll(g_appActive);
            return 0;
        case PLATMSG_SIZE:
            if (wParam == PLATSIZE_MINIMIZED || wParam == PLATSIZE_MAXHIDE) deactivate();
            else activate();
            pauseAll(g_appActive);
            break;
        case PLATMSG_NCMOUSEMOVE:
            // The flag is set only when the cursor was hidden before, so the hit test below never
            // hides one that other code had shown.
            if (!g_systemCursorShown) {
                appShowSystemCursor(1);
                s_frameCursorShown = 1;
            }
            break;
        case PLATMSG_NCHITTEST:
            if (s_frameCursorShown) {
                appShowSystemCursor(0);
                s_frameCursorShown = 0;
            }
            break;
        case PLATMSG_CLOSE:
            // Closing destroys the window; the position is kept for the
            // per-user game.ini while in a window.
            if (!g_appFullScreen && platWindowExists()) {
                // The position has to be read before platDestroyWindow() below, while the window
                // still exists.
                int px = 0, py = 0;
                platGetWindowPos(&px, &py);
                g_appWindowRect.x = px;
                g_appWindowRect.y = py;
            }
            if (platWindowExists()) platDestroyWindow();
            g_appWindow = 0;
            g_appQuitPosted = 1;
            return 0;
        default:
            break;
    }
    return 0;
}
