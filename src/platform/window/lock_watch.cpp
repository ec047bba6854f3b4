#include "platform/window/lock_watch.h"

// Before Xlib's headers, whose macros would clash with their names.
#include "platform/system/system.h"
#include "platform/window/screen_cover.h"
#include "platform/window/x_error_trap.h"
#include "platform/window/x_lock_signs.h"
#include "platform/window/x_screen_saver.h"
#include "platform/window/x_window_stack.h"

#include <X11/Xlib.h>

#include <utility>

namespace platform {
namespace {
namespace lock_watch_cpp {

Display* Connection(void* display) {
    return static_cast<Display*>(display);
}

// Takes what the connection holds (XPending reads what came, asking the server nothing) into the
// reading: the player's input, and the focus events in their order.
void TakeEvents(Display* x, int inputOpcode, TLockReading& reading) {
    const Window root = DefaultRootWindow(x);
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == GenericEvent && event.xcookie.extension == inputOpcode) {
            reading.touched = true;
        } else if (event.type == FocusIn || event.type == FocusOut) {
            const XFocusChangeEvent& e = event.xfocus;
            reading.focus.push_back(TFocusNote{e.type, e.mode, e.detail, e.window == root});
        }
    }
}

} // namespace lock_watch_cpp
} // namespace

std::optional<TGrab> TLockWatch::Watch(const std::string& name, unsigned long xWindow) {
    if (display && name == displayName && xWindow == window) return std::nullopt;
    if (name == unopened) return std::nullopt;
    Stop();
    Display* x = XOpenDisplay(name.c_str());
    if (!x) {
        unopened = name;
        failedBefore = true;
        Tell("screen lockers not watched: cannot open a connection to the display " + name);
        return TGrab{};
    }
    if (std::exchange(failedBefore, false))
        Tell("screen lockers watched again: a connection to the display " + name + " opened");
    display = x;
    displayName = name;
    window = xWindow;
    // The events selected before the grab is asked, so that no ungrab falls between the two: the
    // probe's own grab, where it succeeds, reads as a grab taken and given back.
    XSelectInput(x, Window(window), FocusChangeMask);
    XSelectInput(x, DefaultRootWindow(x), FocusChangeMask);
    inputOpcode = SelectThePlayersInput(x);
    if (inputOpcode < 0 && !std::exchange(inputUnknownTold, true))
        Tell("the player's input cannot be read on the display " + name +
             " (no XInput 2.2): a grab with nothing over the game is never taken for a lock");
    // Asked once here, never at a look: on a server without the extension (XWayland among them)
    // each of libXss's calls would write a warning to the standard error.
    const std::string saverUnreadable = XScreenSaverUnreadable(x);
    saverReadable = saverUnreadable.empty();
    if (!saverReadable && !std::exchange(saverUnknownTold, true))
        Tell("X's screen saver cannot be read on the display " + name + " (" + saverUnreadable +
             "): the saver is taken as off");
    XSync(x, False);
    const bool held = KeyboardHeldByAnother(x);
    return TGrab{held, held};
}

void TLockWatch::Tell(const std::string& words) {
    notices.push_back(words);
    TraceMilestone(words);
}

std::string TLockWatch::TakeNotice() {
    if (notices.empty()) return "";
    std::string first = notices.front();
    notices.erase(notices.begin());
    return first;
}

void TLockWatch::Stop() {
    drained = TLockReading{};
    if (display) XCloseDisplay(lock_watch_cpp::Connection(display));
    display = nullptr;
    window = 0;
    saverReadable = false;
}

void TLockWatch::Drain() {
    if (Display* x = lock_watch_cpp::Connection(display)) lock_watch_cpp::TakeEvents(x, inputOpcode, drained);
}

TLockReading TLockWatch::Read(TClock::time_point now) {
    TLockReading reading = std::exchange(drained, TLockReading{});
    reading.now = now;
    reading.inputKnown = display && inputOpcode >= 0;
    Display* x = lock_watch_cpp::Connection(display);
    if (!x) return reading;
    // The server sent its focus events to every client at once: once it answers here, the events
    // SDL was told of before this call are here too.
    XSync(x, False);
    lock_watch_cpp::TakeEvents(x, inputOpcode, reading);
    reading.saverOn = saverReadable && XScreenSaverOn(display);
    return reading;
}

bool TLockWatch::Covered() {
    Display* x = lock_watch_cpp::Connection(display);
    if (!x) return false;
    TCoverScene scene;
    // Windows come and go between the questions: an error for one gone is no fault.
    TXErrorTrap gone;
    const bool read = ReadCoverScene(x, window, scene);
    XSync(x, False);
    gone.FirstError();
    return read && CoveredWhole(scene);
}

} // namespace platform
