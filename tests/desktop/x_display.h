// The runs' own questions to an X server: the screen's pixels, the windows' places and states, the
// focus and the screen saver, on a connection whose errors fail the test but for a window gone.
#pragma once

#include "desktop_process.h"
#include "screen_picture.h"

#include "platform/render/TPixmap.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace desktop {

// An X connection, closed with the object.
class TXDisplay {
public:
    explicit TXDisplay(const std::string& name);
    ~TXDisplay();
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;
    bool Open() const { return display != nullptr; }

    // The whole screen, as the X server holds it.
    platform::PixmapRef Screenshot();
    // The top-level client window whose _NET_WM_PID is pid (searched through the whole tree, since
    // a window manager reparents its clients into frames); 0 when there is none.
    unsigned long WindowOfProcess(pid_t pid);
    // The window's rectangle in root coordinates (its inside, without a frame).
    TRect Geometry(unsigned long window);
    // The window's inside with the frame the window manager draws around it (_NET_FRAME_EXTENTS).
    TRect WithFrame(unsigned long window, const TRect& inside);
    bool HasState(unsigned long window, const std::string& atom);
    // Whether the window manager has the window in the ICCCM's iconic state (minimised).
    bool Iconic(unsigned long window);
    // Whether the X screen saver is on now (blanking the screen), as XScreenSaverQueryInfo says;
    // none where the server has no such extension.
    std::optional<bool> SaverBlanking();
    // Asks the window manager to put the window into its full-screen state or out of it, as a
    // pager does: the EWMH _NET_WM_STATE client message to the root window.
    void RequestFullScreen(unsigned long window, bool fullScreen);
    // Asks the window manager to close the window, as a panel's or a pager's close does (wmctrl -c):
    // the EWMH _NET_CLOSE_WINDOW client message to the root window.
    void RequestClose(unsigned long window);
    // The window with the input focus.
    unsigned long Focus();
    // The window the window manager holds active (_NET_ACTIVE_WINDOW on the root): the one its
    // keys, Alt+F4 among them, act on. 0 when it names none.
    unsigned long ActiveWindow();
    // Whether a window manager announces itself on the root (_NET_SUPPORTING_WM_CHECK).
    bool HasWindowManager();
    // The size of the largest mapped child of the root, or none.
    TRect LargestTopLevel();
    // Whether another client holds the keyboard: the server refuses a grab of this connection's as
    // already grabbed. One granted is let go at once, a grab of a moment.
    bool KeyboardHeldByAnother();
    // Whether the top of the root's stack is a mapped window over the whole rectangle, as a
    // locker's cover is.
    bool TopWindowCovers(const TRect& rect);
    // The connection itself (a Display*), for a request the questions above do not make.
    void* Connection() const { return display; }

private:
    void* display = nullptr; // Display*
};

// The rectangle of the process's window on the display (its inside, as Geometry gives it) at each
// call, none while it has no window there: the area of a windowed game's picture.
std::function<TRect()> WindowArea(TXDisplay& x, const TProcess& process);

} // namespace desktop
