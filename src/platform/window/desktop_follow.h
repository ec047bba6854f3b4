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
    // Another program holds the keyboard by a grab that took it from the game's window: a locker,
    // or for a moment a hotkey's, a media key's or the window manager's Alt+Tab.
    bool keyboardGrabbedAway = false;
    std::optional<TWindowBorders> frame; // what the window manager draws around it, as told now
    std::optional<TWindowRect> area;     // the usable area of the screen the window is on
    std::optional<TWindowRect> screen;   // that screen whole: its size, rotation and place
    int displays = 1;                    // how many screens there are
    int display = 0;                     // which screen the window is on
    std::optional<TWindowRect> window;   // the window's inside on the screen, where known
    // The window manager says it withholds its own full screen (its key, its menu, a pager's
    // request) from the window as its size hints make it now.
    bool fullScreenWithheld = false;
    bool sizeFixed = false;          // the size hints leave the window one size
    unsigned long windowManager = 0; // which manager runs (its check window), 0 none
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
    // The size hints to relax so that the window manager offers its full screen to the window.
    bool offerFullScreen = false;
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
    // The same for the usable area after a placement on a changed screen: the X server tells the
    // screen's new size before the window manager has worked out its new area (openbox).
    static constexpr std::chrono::milliseconds AREA_TOLD_WITHIN{3000};
    // How long another program's keyboard grab lasts before the game counts as out of play, as
    // behind a screen locker, which holds its grab for as long as the lock lasts. A hotkey's, a
    // media key's and the window manager's Alt+Tab's last as long as the keys are held: a press,
    // or a second or so of cycling through windows. At the line, a lock lets the clock run 2 s.
    static constexpr std::chrono::milliseconds GRAB_LOCKS_AFTER{2000};

    // The game opened a mode of width x height and asked the desktop for it. watched: the desktop
    // takes full-screen requests, and what it does with the state by itself is followed.
    void Opened(bool fullScreen, int width, int height, bool watched, WatchTime now);
    // No mode is open.
    void Closed();
    // What to do, given what is known now; called whenever the glue learns something.
    TDesktopOrders Follow(const TDesktopMoment& moment);
    // The state the desktop gave the window by itself and the game has not taken yet; taken once.
    std::optional<bool> TakeDesktopsMode() { return watch.TakeChange(); }
    // Whether the game is in front of the player: shown, with the focus, and no locker's grab
    // over it. Out of front, play pauses and the screen saver is let run.
    bool InFrontOfPlayer() const { return inFront; }

private:
    TDesktopOrders Place(const TDesktopMoment& m, const char* why);
    void FollowTheSize(const TDesktopMoment& m, TDesktopOrders& orders);
    // The desktop shows the window full screen by itself, not the old state of the game's switch.
    bool DesktopsOwnFullScreen(const TDesktopMoment& m) const;
    void FollowThePlayersView(const TDesktopMoment& m);
    // A window placed again where its screen changed: its size, rotation or monitors, or its
    // usable area where the window no longer lies wholly within it.
    const char* ScreenChanged(const TDesktopMoment& m);
    void OfferFullScreen(const TDesktopMoment& m, TDesktopOrders& orders);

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
    // The screen's area at the last placement, and which screen and its shape.
    std::optional<TWindowRect> areaAtPlace, screenAtPlace;
    // When the window was last placed for a changed screen.
    std::optional<WatchTime> placedForScreenAt;
    int displayAtPlace = 0, displaysAtPlace = 1;
    std::optional<WatchTime> otherSizeSince;
    int otherW = 0, otherH = 0;
    bool inFront = false;
    std::optional<WatchTime> grabbedSince;
    // The size hints were relaxed since the window manager last withheld its full screen.
    bool fullScreenOffered = false;
    // The manager seen withholding it from a window of fixed size.
    unsigned long withholdingManager = 0;
    // The desktop hid the window since it was last seen shown.
    bool hiddenSeen = false;
};

} // namespace platform
