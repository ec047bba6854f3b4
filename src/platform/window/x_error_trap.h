// X errors met while the window and its GL context are made. Xlib's default handler prints the
// error and ends the program at once: a driver that cannot make a context (indirect GLX refused
// by the X server, a Mesa driver that fails to load) would end the run there, without the game's
// own message or its error log. Internal to the platform layer.
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// While alive, X errors are kept instead of ending the program; the handler before it comes back
// at its end, after every request sent so far has been answered. One at a time.
class TXErrorTrap {
public:
    TXErrorTrap();
    ~TXErrorTrap();
    TXErrorTrap(const TXErrorTrap&) = delete;
    TXErrorTrap& operator=(const TXErrorTrap&) = delete;

    // Learns the X connection of the window (nothing off X11), so that errors of requests still
    // on their way are waited for. Call once the window exists, and before it is destroyed.
    void Watch(SDL_Window* window);
    // Waits for the answers to every request sent so far; then the first error met, in words
    // ("BadValue (...), request 152.3"), or empty.
    std::string FirstError();

private:
    void* display = nullptr;
    bool trapping = false;
};

// From here to the program's end, an X error met outside a trap is written to the standard error
// and the game goes on. Xlib's default handler would end the program at once, as it did when a
// rectangle that Mesa's software renderer copied, as the desktop resized the window, reached past
// the buffer it still held at the old size: one frame is lost, and the next is drawn for the new
// size. Call after the video system starts (SDL sets its own handler then), before the window is
// made.
void PassXErrors();
// How many X errors have been passed so far.
int XErrorsPassed();

} // namespace platform
