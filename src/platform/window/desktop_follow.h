// What the game does with its window as the desktop around it changes: the rules alone, fed with what
// the glue reads at a moment (SDL's view, the X server's, the window manager's, the screen's), so
// that every window manager's habit is a row of a table rather than a hunt through the glue.
//
// Decided here, and nowhere else:
//   - where the window is placed, and when again: once SDL has it out of full screen, for a frame
//     told late, on a changed screen, within a usable area that no longer holds it; one placed
//     while the area could not be read (Wayland, or a busy X server) goes by the area read last;
//   - the monitor the player put the window on, given back out of full screen where the window
//     lies on it as much as on any other, and wherever it lies with no window manager (whose
//     full screen is the game's own, over the first output or the whole X screen),
//     and the game's own full screen moved back onto it where the desktop put it on another (SDL 3
//     moves the window to its display's corner first, and a split output is one display to it);
//   - a size the game made smaller for a screen that could not hold the mode's, given back as
//     soon as the screen holds a larger one, the player's place kept as far as it fits;
//   - the size the desktop keeps giving the window, told to SDL;
//   - full screen asked of SDL again at the restore where SDL lost it;
//   - the window manager's own full screen offered to a window of fixed size;
//   - the full-screen state the desktop gave the window by itself (full_screen_watch.h);
//   - whether the game is in front of the player (the pause, both ways: the game goes out of play
//     when the answer falls and back only when it rises; SDL's focus events only make the glue
//     read the moment again), and whether a locker or X's screen saver holds the screen: the lock
//     rule's answers (lock_rule.h), given the moment;
//   - whether a new mode shows the window, or leaves it minimised, and whether it raises it: only
//     at a switch the player made, the first show taking no focus the desktop does not give.
// Every answer leaves by the orders of Opened and Follow.
//
// The desktop's habits left outside, each where it is read or carried out:
//   - desktop_follow_glue.cpp: SDL's full-screen flag is read on X11 only (on Wayland it keeps
//     saying full screen); the state is read at once after a window event and every 250 ms besides;
//     full screen asked again is not asked of SDL where its flags have it.
//   - desktop_glue.cpp: SDL 2 on X11 keeps a size the window manager refused, so the window's size
//     is the one the X server has.
//   - desktop_states.cpp: the full-screen state is the window manager's _NET_WM_STATE on X11 (SDL 2
//     keeps the one it asked for) and SDL's flags on Wayland; a minimise is also the manager's
//     iconic or hidden state, which a taskbar sets before SDL hears of it.
//   - manager_full_screen.cpp: xfwm4, whose Alt+F11 refuses a window of fixed size that its allowed
//     actions list, is named there; the size hints are relaxed and fixed again there; full screen
//     is left by asking the manager before SDL puts back the size hints (xfwm4's repaint).
//   - screen_area.cpp: SDL 2 keeps the display's bounds it saw at start, so the screen is the X
//     server's less _NET_WORKAREA; where the X server names another count of monitors (RandR 1.5)
//     than SDL 2 has displays (an output split in two, an output turned off or on since SDL
//     started), its monitors are read there (x_monitors.cpp), and a work area that leaves the
//     window's monitor out (xfwm4 gives the first monitor's) leaves it whole.
//   - x_screen_saver.cpp: whether X's own saver is on, asked of the server at each look (its
//     extension once a connection, by the lock watch);
//   - desktop_follow_glue.cpp: whether a lock is seen only through the focus, decided at each new
//     mode's window: natively on Wayland (sdl_desktop.cpp's OnWayland) or through XWayland
//     (desktop_states.cpp's OnXWayland asks the X server);
//     sdl_desktop.cpp: SDL is told to leave the saver alone (it holds it off from the start).
//   - graphics.cpp: the switch itself. A window never shown is made anew before its first full
//     screen on Wayland (Mesa's software renderer keeps the first back buffer, KWin takes that
//     frame as the answer); it is shown before full screen is asked there (Mir and SDL 2 count a
//     hidden window as full screen) and resizable while full screen (Mir, SDL 2.26); only the
//     game's own full screen is left at a close, one the desktop gave is the next mode's.
//   - sdl_desktop.cpp: the hints SDL is given for the desktop (libdecor on Wayland, no pointer
//     warp by locking); a window SDL 2.26 leaves unmapped on Wayland is shown anew.
//   - input_sdl.cpp: SDL's focus events have the state read again at the end of the poll; they
//     pause and resume nothing themselves (SDL tells a focus moved under a locker's grab as gained).
//   - lock_watch.cpp: another program's keyboard grab, as X reports it (a grab held before the
//     watch began asked of the server), the player's input on the whole server, and what covers
//     the game's window; lock_feed.cpp: what the rule is told of them (the moment's lockSigns),
//     begun with the watch, the cover read on the cadence of the looks, and at once when a grab is
//     first seen.
//   - window_place.cpp: where in an area a window of a mode's size goes, and which monitor a window
//     lies on.
#pragma once

#include "platform/window/full_screen_watch.h"
#include "platform/window/lock_rule.h"
#include "platform/window/window_place.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What is known of the window at a moment.
struct TDesktopMoment {
    WatchTime now{};
    // SDL's flags say full screen: on X11, where the game waits for SDL to leave it before placing.
    bool sdlFullScreen = false;
    int sdlW = 0, sdlH = 0; // SDL's size of the window
    // The X server's size of it, or on Wayland out of full screen its surface's; 0 where there is
    // none to read.
    int serverW = 0, serverH = 0;
    bool desktopFullScreen = false;
    bool desktopHides = false; // minimised
    bool focused = false;      // SDL's keyboard focus is on the window
    // What the lock watch tells (another program's keyboard grab, the cover, the player's untouched
    // time, X's saver), as the lock feed made it the rule's; on X11 only, none elsewhere.
    TLockSigns lockSigns;
    // A lock can be seen only through the focus (Wayland, natively or through XWayland).
    bool lockSeenOnlyByFocus = false;
    // The seat's devices (natively on Wayland; elsewhere taken as a keyboard's and a pointer's), and
    // whether the pointer is over the window or a finger was put on it since the last look.
    bool seatHasKeyboard = true;
    bool seatCanReach = true;
    bool reached = false;
    std::optional<TWindowBorders> frame; // what the window manager draws around it, as told now
    std::optional<TWindowRect> area;     // the usable area of the screen the window is on
    std::optional<TWindowRect> screen;   // that screen whole: its size, rotation and place
    int displays = 1;                    // how many screens there are
    int display = 0;                     // which screen the window is on
    std::optional<TWindowRect> window;   // the window's inside on the screen, where known
    std::vector<TMonitorAreas> monitors; // where the X server names more than one
    // The window manager says it withholds its own full screen (its key, its menu, a pager's
    // request) from the window as its size hints make it now.
    bool fullScreenWithheld = false;
    bool sizeFixed = false;          // the size hints leave the window one size
    unsigned long windowManager = 0; // which manager runs (its check window), 0 none
};

// What to do now, and the answers the game goes by.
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
    // The monitor (whole) the game's own full screen is to be moved onto.
    std::optional<TWindowRect> fullScreenOnto;
    // The size hints to relax so that the window manager offers its full screen to the window.
    bool offerFullScreen = false;
    // At a new mode: the window is shown (not where the desktop hides it).
    bool show = false;
    // And raised and activated: at a switch the player made, never at the first show, where the
    // focus is the desktop's to give.
    bool raise = false;
    // The game is in front of the player: play goes on.
    bool inFront = false;
    // A locker holds the screen, or X's screen saver is on: out of play, even where the game never
    // was in front (a lock held as it started).
    bool locked = false;
    // The state the desktop gave the window by itself, told once: the game's mode to take.
    std::optional<bool> desktopsMode;
    // Why, for the trace.
    std::string why;
};

// Keeps the desktop's mode an order told until the game takes it: a change the desktop undid before
// then leaves nothing to take (each change told is the other state of the one before it).
inline void KeepDesktopsMode(std::optional<bool>& kept, const std::optional<bool>& told) {
    if (told) kept = kept ? std::nullopt : told;
}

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
    // The idle line, shortened by a run that cannot wait a minute.
    void SetIdleLockLine(std::chrono::milliseconds line) { lockRule.SetIdleLockLine(line); }

    // The game opened a mode of width x height and asked the desktop for it. watched: a window
    // manager runs, takes full-screen requests and gives the focus; what it does with the state by
    // itself is followed. m: the window as it is at the switch (is it hidden).
    TDesktopOrders Opened(bool fullScreen, int width, int height, bool watched, const TDesktopMoment& m);
    // No mode is open.
    void Closed();
    // What to do, given what is known now; called whenever the glue learns something.
    TDesktopOrders Follow(const TDesktopMoment& told);

private:
    // What one rule of the window's place makes of the moment.
    enum class TStep {
        next,   // the next rule decides
        placed, // the window is placed: nothing more this look
        waits,  // nothing is placed nor offered this look
    };
    using TRule = TStep (TDesktopFollow::*)(const TDesktopMoment&, TDesktopOrders&);

    // Each look: the player's view, the desktop's state, the restore.
    void NoteTheState(const TDesktopMoment& m, TDesktopOrders& orders);
    // The rules of a window's place, tried in order (see Follow).
    TStep LeaveTheDesktopsFullScreenAlone(const TDesktopMoment& m, TDesktopOrders& orders);
    TStep PlaceOnceOutOfFullScreen(const TDesktopMoment& m, TDesktopOrders& orders);
    TStep WaitWhileHidden(const TDesktopMoment& m, TDesktopOrders& orders);
    TStep PlaceAgainForALateFrame(const TDesktopMoment& m, TDesktopOrders& orders);
    TStep PlaceOnAChangedScreen(const TDesktopMoment& m, TDesktopOrders& orders);
    TStep OfferFullScreen(const TDesktopMoment& m, TDesktopOrders& orders);
    // In the game's own full screen: back onto the player's monitor.
    void KeepTheFullScreenOnThePlayersMonitor(const TDesktopMoment& m, TDesktopOrders& orders);
    // Then, unless the window was placed: the size the desktop keeps giving it.
    void FollowTheSize(const TDesktopMoment& m, TDesktopOrders& orders);

    // keepPlace: the window keeps its place as far as the area lets it, at the size placed.
    void Place(const TDesktopMoment& m, const char* why, TDesktopOrders& orders, bool keepPlace = false);
    // The window's place as the player left it, within the area, where the player moved it.
    TWindowRect ThePlayersPlace(const TDesktopMoment& m, const TWindowBorders& frame,
                                TWindowRect where) const;
    // The moment with the player's monitor as the window's screen, where the window lies on it as
    // much as on any other (the glue gives a tie to the primary or the first); else as told.
    // wherever: the player's monitor wherever the window lies, where it is still listed.
    TDesktopMoment OnThePlayersMonitor(const TDesktopMoment& m, bool wherever = false) const;
    // Each look in the window mode: the screen the window is shown on is the player's.
    void NoteThePlayersMonitor(const TDesktopMoment& m);
    // The window has the size the game made smaller than the mode's, and the area now holds a
    // larger one.
    bool ScreenHoldsALargerWindow(const TDesktopMoment& m) const;
    // The desktop shows the window full screen by itself, not the old state of the game's switch.
    bool DesktopsOwnFullScreen(const TDesktopMoment& m) const;
    // Why the window is placed again on its screen as it is now; none where it stays, the screen
    // then taken as the one it was placed on where the player moved it or a dock came or went.
    const char* RebaseOrWhyPlaceAgain(const TDesktopMoment& m);
    // The screen of the moment taken as the one the window was placed on.
    void RebaseOn(const TDesktopMoment& m);
    // The window with its frame lies wholly within the moment's area, or is nowhere known.
    bool WhollyWithinTheArea(const TDesktopMoment& m) const;
    // Each look: the screen as last read, for a placement made while it cannot be read.
    void NoteTheScreen(const TDesktopMoment& m);

    TFullScreenWatch watch;
    bool open = false, fullScreen = false, watched = false;
    bool everOpened = false;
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
    // The window's inside as the game last placed it; none where SDL centred it or the desktop
    // has given it a size of its own since.
    std::optional<TWindowRect> placedWhere;
    // The screen (whole) the window was last seen on in the window mode, kept across modes.
    std::optional<TWindowRect> playersMonitor;
    // The game's own full screen was moved onto it since the mode opened.
    bool fullScreenMoved = false;
    // The last moment the screen's area was read in. A placement made while it cannot be read (a
    // busy server, SDL's bounds of a display clipped to nothing) counts it as the screen it was
    // placed on, or else the first read after it, so that a later change of the screen places the
    // window again, as on Wayland none ever comes.
    std::optional<TDesktopMoment> screenRead;
    bool rebaseAtNextRead = false;
    std::optional<WatchTime> otherSizeSince;
    int otherW = 0, otherH = 0;
    // In front of the player, and locked: the lock rule's answers.
    TLockRule lockRule;
    // The size hints were relaxed since the window manager last withheld its full screen.
    bool fullScreenOffered = false;
    // The manager seen withholding it from a window of fixed size.
    unsigned long withholdingManager = 0;
    // The desktop hid the window since it was last seen shown.
    bool hiddenSeen = false;
};

} // namespace platform
