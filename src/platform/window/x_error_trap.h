// X errors: kept while the window and its GL context are made, and passed, counted flip by flip,
// for the rest of the run.
//
// Xlib's default handler prints an error and ends the program at once, without the game's own
// message or its error log. While the window is made, an error (indirect GLX refused by the X
// server, a Mesa driver that fails to load) is kept for the caller's message. After that an error
// nobody waits for is written to the standard error (the first ten of a run) and the game goes on:
// a desktop that resizes the window can make one frame's copy fail, and the next frame is right.
// An error on flip after flip is a fault that leaves the window showing nothing: the platform says
// so (TakeXErrorEnding) and the code that drives the flips ends the game on its fatal path.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;
struct _XDisplay; // Xlib's Display

namespace platform {

// While alive, X errors are kept instead of ending the program; the handler before it comes back
// at its end, after every request sent so far has been answered. Errors its owner has read
// (FirstError) are passed over; any met after are passed on as every other, written down and
// counted. The one way the platform passes over X errors (IgnoringXErrors in x_properties.h runs
// a read inside one). One at a time. Internal to the platform layer.
class TXErrorTrap {
public:
    TXErrorTrap();
    ~TXErrorTrap();
    TXErrorTrap(const TXErrorTrap&) = delete;
    TXErrorTrap& operator=(const TXErrorTrap&) = delete;

    // Learns the X connection of the window (nothing off X11), so that errors of requests still
    // on their way are waited for. Call once the window exists, and before it is destroyed.
    void Watch(SDL_Window* window);
    // The same for an X connection itself.
    void Watch(_XDisplay* x);
    // Waits for the answers to every request sent so far; then the first error met, in words
    // ("BadValue (...), request 152.3"), or empty.
    std::string FirstError();

private:
    void* display = nullptr;
    bool trapping = false;
};

// When X errors passed on flips in a row end the game. Errors arrive when Xlib reads the
// connection, so a flip's errors are those passed since the flip before.
struct TXErrorFlips {
    // A second of flips at 60 Hz: far more than the frame or two a resize by the desktop can
    // cost, and short enough that a player is not left long before a window showing nothing.
    static constexpr int IN_A_ROW_TO_END = 60;

    int inARow = 0;    // flips in a row, up to the last, with an error passed
    std::string first; // the first error of those flips, in words

    // One flip more, with the errors passed during it and the first one's words; true on the
    // flip that makes the flips in a row enough to end the game.
    bool Flipped(int errors, const std::string& firstWords);
};

// From here to the program's end, an X error met outside a trap is written to the standard error
// (the first ten) and the game goes on, and a lost connection goes to the display-lost handler. Call after
// the video system starts (SDL sets its own handler then), before the window is made. The handlers
// belong to the process that calls it: a child forked later (SDL's X11 message box) that loses its
// connection ends at once with status 1, and no display-lost handler runs there.
void PassXErrors();
// What ends the game once its connection to the display is lost (EndOnLostConnection): given the
// words "Lost the connection to the display :1 (...)". It must not return; if it does, or with
// none set, the words go to the standard error and the game ends with status 1. Xlib's own
// handler would end the game at once, without a word in the error log.
void SetDisplayLostHandler(std::function<void(const std::string& words)> handler);
// Ends the game for a lost connection to its display, an X server's or a Wayland compositor's
// (wayland_connection.h): the words "Lost the connection to the display <display> (<cause>)" go to
// the display-lost handler.
[[noreturn]] void EndOnLostConnection(const std::string& display, const std::string& cause);
// The cause in those words for the errno the handler found: the system's words only for what a
// network connection's own failure sets, else "the X server ended or closed it".
std::string LostConnectionCause(int error);
// How many X errors have been passed so far.
int XErrorsPassed();
// Ends a flip for the count of errors on flips in a row. Called by Flip.
void XErrorsFlipped();
// Once the flips in a row with X errors are enough to end the game: the first error's words
// ("BadMatch (...), request 62.0"), handed out once; otherwise empty. For the code that drives the
// flips, which ends the game on it.
std::string TakeXErrorEnding();
// Test seam: counts errors as passed on the flip under way, as the handler does for the server's.
void PassXErrorsForTests(int errors, const std::string& words);

} // namespace platform
