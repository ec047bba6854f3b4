// lock_recorder: what the desktop does around the game's window, a look every 250 ms as the game
// takes them, written out as a row of the lock rule's table (row_writer.h). Run beside the game
// (scripts/record_lock_habit.sh finds its window) while the habit is carried out: a locker taken,
// a drag, a menu, Alt+Tab. Reads on a connection of its own, as the game's lock watch does: the
// focus events of the game's window and of the root, the player's raw input, the input focus, the
// window's map state, X's saver and the windows above the game's.
// Usage: lock_recorder --window ID --seconds S --what TEXT [--display NAME] [--no-manager]
#include "row_writer.h"

#include "platform/window/x_error_trap.h"
#include "platform/window/x_lock_signs.h"
#include "platform/window/x_screen_saver.h"
#include "platform/window/x_window_stack.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {
namespace main_cpp {

struct TArgs {
    unsigned long window = 0;
    int seconds = 0;
    std::string what, display;
    bool manager = true;
};

bool ReadArgs(int argc, char** argv, TArgs& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--no-manager") {
            a.manager = false;
            continue;
        }
        if (!value) return false;
        if (arg == "--window")
            a.window = std::strtoul(value, nullptr, 0);
        else if (arg == "--seconds")
            a.seconds = std::atoi(value);
        else if (arg == "--what")
            a.what = value;
        else if (arg == "--display")
            a.display = value;
        else
            return false;
        ++i;
    }
    return a.window != 0 && a.seconds > 0 && !a.what.empty();
}

// The focus is on the window or on one within it.
bool FocusWithin(Display* x, Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    for (Window w = focus; w > PointerRoot;) {
        if (w == window) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x, w, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        w = parent;
    }
    return false;
}

// The events since the look before: the grab's focus events and whether the player touched anything.
void ReadEvents(Display* x, Window window, int inputOpcode, lockrecorder::TSeen& seen) {
    XSync(x, False);
    const Window root = DefaultRootWindow(x);
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        if (event.type == GenericEvent && event.xcookie.extension == inputOpcode) {
            seen.touched = true;
        } else if ((event.type == FocusIn || event.type == FocusOut) &&
                   (event.xfocus.window == window || event.xfocus.window == root)) {
            const XFocusChangeEvent& e = event.xfocus;
            seen.focus.push_back({e.type, e.mode, e.detail, e.window == root});
        }
    }
}

// False where the game's window is gone.
// saverReadable: the server has the saver's extension, asked once at the start.
bool Look(Display* x, Window window, int inputOpcode, bool saverReadable, lockrecorder::TSeen& seen) {
    ReadEvents(x, window, inputOpcode, seen);
    platform::TXErrorTrap gone; // windows come and go between the questions
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, window, &attributes)) return false;
    seen.shown = attributes.map_state == IsViewable;
    seen.focused = FocusWithin(x, window);
    seen.saverOn = saverReadable && platform::XScreenSaverOn(x);
    const bool read = platform::ReadCoverScene(x, window, seen.scene);
    XSync(x, False);
    gone.FirstError();
    return read;
}

} // namespace main_cpp
} // namespace

int main(int argc, char** argv) {
    using namespace main_cpp;
    TArgs args;
    if (!ReadArgs(argc, argv, args)) {
        std::cerr
            << "usage: lock_recorder --window ID --seconds S --what TEXT [--display NAME] [--no-manager]\n";
        return 2;
    }
    Display* x = XOpenDisplay(args.display.empty() ? nullptr : args.display.c_str());
    if (!x) {
        std::cerr << "lock_recorder: cannot open the display " << XDisplayName(args.display.c_str()) << "\n";
        return 1;
    }
    const Window window = args.window;
    // The events selected before the grab is asked, as the game's watch does.
    XSelectInput(x, window, FocusChangeMask);
    XSelectInput(x, DefaultRootWindow(x), FocusChangeMask);
    const int inputOpcode = platform::SelectThePlayersInput(x);
    const std::string saverUnreadable = platform::XScreenSaverUnreadable(x);
    if (!saverUnreadable.empty())
        std::cerr << "lock_recorder: X's screen saver cannot be read (" << saverUnreadable
                  << "): it is taken as off\n";
    XSync(x, False);
    lockrecorder::TRecording recording;
    recording.what = args.what;
    recording.start.grabHeld = platform::KeyboardHeldByAnother(x);
    recording.start.inputKnown = inputOpcode >= 0;
    recording.start.focusGiven = args.manager;
    // The probe's own grab, where it succeeded, reads as a grab taken and given back: passed over.
    lockrecorder::TSeen probe;
    ReadEvents(x, window, inputOpcode, probe);
    const auto started = std::chrono::steady_clock::now();
    const int looks = args.seconds * 1000 / lockrecorder::LOOK_MS;
    for (int i = 0; i <= looks; ++i) {
        std::this_thread::sleep_until(started + std::chrono::milliseconds(i * lockrecorder::LOOK_MS));
        lockrecorder::TSeen seen;
        if (!Look(x, window, inputOpcode, saverUnreadable.empty(), seen)) {
            std::cerr << "lock_recorder: the window " << window << " is gone\n";
            break;
        }
        recording.looks.push_back(seen);
    }
    XCloseDisplay(x);
    if (recording.looks.empty()) return 1;
    std::cout << lockrecorder::WriteRow(recording);
    return 0;
}
