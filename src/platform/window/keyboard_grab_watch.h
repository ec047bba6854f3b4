// Whether another program's grab has taken the keyboard from the game's window, as a screen
// locker's does (i3lock, xscreensaver, slock): X tells it only through focus events of the grab's
// own mode, which SDL drops as a hotkey's. A connection of its own selects them, each client
// having its own events on a window, so SDL's are left as they are. Internal to the window module.
#pragma once

#include <string>

namespace platform {

class TKeyboardGrabWatch {
public:
    TKeyboardGrabWatch() = default;
    TKeyboardGrabWatch(const TKeyboardGrabWatch&) = delete;
    TKeyboardGrabWatch& operator=(const TKeyboardGrabWatch&) = delete;
    ~TKeyboardGrabWatch() { Stop(); }

    // Watches the X window on the display named; a window newly watched counts as not grabbed.
    // Does nothing where it watches that window already or where the display cannot be opened.
    void Watch(const std::string& displayName, unsigned long window);
    void Stop();
    // What the server told since the last call: whether the grab lasts.
    bool GrabbedAway();

private:
    void* display = nullptr; // Display*
    std::string displayName;
    unsigned long window = 0;
    bool grabbed = false;
};

} // namespace platform
