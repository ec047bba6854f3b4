// What the game does with its window as the desktop around it changes: the rules alone, fed with what
// the glue reads at a moment (SDL's view, the X server's, the window manager's, the screen's), so
// that every window manager's habit is a row of a table rather than a hunt through the glue.
#pragma once

#include "platform/window/full_screen_watch.h"
#include "platform/window/window_place.h"

#include <chrono>
#include <optional>
#include <string>

namespace platform {

// What is known of the window at a moment.
struct TDesktopMoment {
    WatchTime now{};
    // SDL's flags say full screen: on X11, where the game waits for SDL to leave it before placing.
    bool sdlFullScreen = false;
    int sdlW = 0, sdlH = 0;       // SDL's size of the window
    int serverW = 0, serverH = 0; // the X server's size of it; 0 where there is none to read
    bool desktopFullScreen = false;
    bool desktopHides = false; // minimised
    bool focused = false;
    std::optional<TWindowBorders> frame; // what the window manager draws around it, as told now
    std::optional<TWindowRect> area;     // the usable area of the screen the window is on
    int display = 0;                     // which screen that is
};

// What to do now; nothing where every field is empty.
struct TDesktopOrders {
    struct TPlace {
        int width = 0, height = 0;        // the mode's size
        std::optional<TWindowRect> where; // the window's inside; none: SDL centres it at that size
    };
    std::optional<TPlace> place;
    // The size to tell SDL: the one the desktop has kept giving the window.
    std::optional<std::pair<int, int>> sdlSize;
    // Full screen to ask of SDL again, where its flags have lost it.
    bool fullScreenAgain = false;
    // Why, for the trace.
    std::string why;
};

class TDesktopFollow {
public:
    // How long the server shows a window at a size other than SDL's before that size is the
    // desktop's word rather than a request of the game's on its way.
    static constexpr std::chrono::milliseconds OTHER_SIZE_TAKEN{1000};
    // How long after a placement a frame the window manager tells is one it had not told yet,
    // rather than a manager's own change later on (a player's new theme, another manager).
    static constexpr std::chrono::milliseconds FRAME_TOLD_WITHIN{3000};

    // The game opened a mode of width x height and asked the desktop for it. watched: the desktop
    // takes full-screen requests, and what it does with the state by itself is followed.
    void Opened(bool fullScreen, int width, int height, bool watched, WatchTime now);
    // No mode is open.
    void Closed();
    // What to do, given what is known now; called whenever the glue learns something.
    TDesktopOrders Follow(const TDesktopMoment& moment);
    // The state the desktop gave the window by itself and the game has not taken yet; taken once.
    std::optional<bool> TakeDesktopsMode() { return watch.TakeChange(); }
    // Whether the screen saver is held off: while the game is shown and has the focus.
    bool HoldsScreenSaver() const { return holdSaver; }

private:
    TDesktopOrders Place(const TDesktopMoment& m, const char* why);
    void FollowTheSize(const TDesktopMoment& m, TDesktopOrders& orders);
    // The desktop shows the window full screen by itself, not the old state of the game's switch.
    bool DesktopsOwnFullScreen(const TDesktopMoment& m) const;

    TFullScreenWatch watch;
    bool open = false, fullScreen = false, watched = false;
    int width = 0, height = 0;
    WatchTime openedAt{};
    // Since the game's switch to a window the desktop has shown it as one.
    bool windowSeen = false;
    // The window waits to be placed until SDL has it out of full screen: SDL 3 waits 100 ms for
    // the window manager's answer meanwhile, and a place asked then made it ask for full screen again.
    bool placePending = false;
    // The frame counted at the last placement, while a late one may still come.
    std::optional<TWindowBorders> frameAtPlace;
    WatchTime placedAt{};
    // The screen's area at the last placement, and which screen.
    std::optional<TWindowRect> areaAtPlace;
    int displayAtPlace = 0;
    std::optional<WatchTime> otherSizeSince;
    int otherW = 0, otherH = 0;
    bool holdSaver = true;
    // The desktop hid the window since it was last seen shown.
    bool hiddenSeen = false;
};

} // namespace platform
