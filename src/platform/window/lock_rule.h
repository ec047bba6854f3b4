// Whether the game is in front of the player, and whether a screen locker (or X's screen saver) holds
// the screen, look by look: the rule alone, fed with what the lock watch (lock_watch.h) read, made
// the rule's by the lock feed (lock_feed.h), and with what SDL reads at each look, so that every
// locker's and window manager's habit is a row of a table (tests/platform/lock_rule_test.cpp, its
// rows made by scripts/record_lock_habit.sh).
//
// The game is in front while it is shown, has the focus (or no window manager gives the focus) and
// is not locked. The screen saver is never held off: the desktop's idle time is the player's, whose
// own keys and moves keep it awake, and X's saver on (its blank or its pictures) is away as a lock
// is. A lock is another program's keyboard grab held either while other programs' windows cover all
// of the game's the player can see, for grabLocksAfter, or for idleLocksAfter with the
// player touching nothing anywhere over all of it, where the server can tell the player's input at
// all. Chosen from what each locker and window manager was seen to do here:
//   - i3lock, slock, xsecurelock and xscreensaver hold the keyboard and cover the screen with
//     windows of their own (xsecurelock's obscurer 1 px short of every edge, its lock window where
//     the window tree does not list it; xscreensaver's one per monitor): the cover is measured over
//     what can be seen (screen_cover.h);
//   - a title-bar drag, a window menu, the desktop's menu and Alt+Tab grab the keyboard for as long
//     as the player holds them and leave the game in sight: the manager's outlines and switchers
//     (xfwm4's wireframe, metacity's outline) are the manager's own windows, which cover nothing. A
//     manager that locks the screen itself draws its own windows too: it is seen as xtrlock is;
//   - xtrlock holds the keyboard and the pointer and draws nothing: a grab held a minute with no
//     input over all of it locks, where the player holding a drag or a switcher moves or presses
//     something, and a hotkey's grab of a moment after a minute away is no lock;
//   - a grab whose start the watch did not see locks at once with the cover: one held before the
//     watch began (a lock taken before the game started, or before a new mode's window), or first
//     told by a focus moved under it (a lock taken while another program's window had the focus,
//     that window then closed, the manager giving the game the focus). No hotkey or window manager
//     grabs at the very moment a window opens, nor holds its grab while the focus moves to the game.
// The focus away under a grab counts only after focusAwayUnderAGrab: mutter passes it to each
// window its Alt+Tab goes by. A grab alone for less than a minute, and a cover alone (another window
// over the game, which then has lost the focus anyway) lock nothing; a focus moved under a lock
// leaves it locked, since the grab and the cover stay.
// On Wayland, natively or through XWayland, none of that is seen: a locker is a Wayland client, and
// the compositor only takes the focus from the game (sway's swaylock). There a game that has not yet
// had the focus is held as under a lock from its first look (it may have opened behind one, and
// "never in front" alone would keep it in play) until the compositor first gives it the focus. A
// seat without a keyboard is given no focus ever: there the pointer's or a finger's arrival on the
// window stands for the first (no locker lets either reach a window under it), and with neither a
// pointer nor a touch screen nothing can come, and the shown window is the one in front.
#pragma once

#include "platform/window/full_screen_watch.h"

#include <chrono>
#include <optional>

namespace platform {

// What the lock watch tells at a look, made the rule's by the feed (lock_feed.h).
struct TLockSigns {
    // Another program holds the keyboard by a grab that took it from the game's window: a locker, a
    // hotkey's or a media key's for a moment, or the window manager's while the player drags a
    // window, opens a menu or holds Alt+Tab.
    bool grabbed = false;
    // That grab began where the watch could not see it begin (focus_grab.h).
    bool grabBeganUnseen = false;
    // Other programs' windows cover all of the game's the player can see. Read only while a grab holds.
    bool covered = false;
    // How long the player has touched nothing anywhere on the server, and whether the server tells
    // the player's input at all (XInput 2.2): where it cannot, sinceInput means nothing.
    std::chrono::milliseconds sinceInput{0};
    bool inputKnown = true;
    bool saverOn = false; // X's own screen saver blanks the screen or shows its pictures
};

// What is known at a look: the watch's signs, and the window's.
struct TLockLook : TLockSigns {
    WatchTime now{};
    bool shown = true;   // not minimised
    bool focused = true; // SDL's keyboard focus is on the window
    // A window manager runs that gives the focus; with none, the shown window is the one in front.
    bool focusGiven = true;
    // The desktop's lock can be seen only through the focus: on Wayland, natively or through
    // XWayland, a locker is a Wayland client, and the compositor gives the game no focus under it.
    bool lockSeenOnlyByFocus = false;
    // The seat has a keyboard, whose focus the compositor gives; where it has none (a touch screen
    // or a pointer alone), no focus ever comes.
    bool seatHasKeyboard = true;
    // The seat has a pointer or a touch screen that can reach the window, and one is on it at this
    // look (the pointer over the window, a finger put on it since the look before).
    bool seatCanReach = true;
    bool reached = false;
};

struct TLockAnswer {
    // A locker holds the screen, or X's screen saver is on: out of play, even where the game never
    // was in front (a lock held as it started). Where the lock is seen only through the focus, a
    // game that has never had the focus counts as locked: it may have opened behind a lock.
    bool locked = false;
    // The game is in front of the player: play goes on.
    bool inFront = false;
};

// The rule's times; the defaults are the game's.
struct TLockLines {
    // How long another program's keyboard grab lasts with the game's window covered before the game
    // counts as out of play, as behind a screen locker, which holds both for as long as the lock
    // lasts. A grab and a cover of a moment (a hotkey's popup) pause nothing. At the line, a lock lets
    // the clock run 2 s.
    std::chrono::milliseconds grabLocksAfter{2000};
    // How long the focus may be away from the game under another program's grab before the game
    // counts as left: mutter moves the focus to each window its Alt+Tab passes, for 10-20 ms at a
    // quick press, while the player goes nowhere.
    std::chrono::milliseconds focusAwayUnderAGrab{250};
    // How long another program's grab lasts with no input from the player over all of it before it
    // counts as a lock whatever covers the game (xtrlock): far longer than any drag or switcher held
    // still. Both count: a hotkey's grab of a moment after a long while untouched is no lock.
    std::chrono::milliseconds idleLocksAfter{60000};
};

class TLockRule {
public:
    explicit TLockRule(TLockLines given = {}) : lines(given) {}

    // The idle line, shortened by a run that cannot wait a minute.
    void SetIdleLockLine(std::chrono::milliseconds line) { lines.idleLocksAfter = line; }
    const TLockLines& Lines() const { return lines; }

    // The answers at this look; looks come in time order.
    TLockAnswer Look(const TLockLook& look);

private:
    // Whether the grab has held with the game covered for the lock's line.
    bool CoveredLock(const TLockLook& look);
    // Whether the grab has held the idle line with nothing touched.
    bool IdleLock(const TLockLook& look);
    // Whether the game has the focus, or lost it only a moment ago under a grab.
    bool FocusedForThePlayer(const TLockLook& look);

    TLockLines lines;
    // Since when another program's grab has held the keyboard with the game's window covered.
    std::optional<WatchTime> coveredSince;
    // Since when another program's grab has held the keyboard, covered or not.
    std::optional<WatchTime> grabbedSince;
    // The focus as last looked at, and since when it has been away under a grab.
    bool focusedBefore = false;
    std::optional<WatchTime> focusAwayUnderGrabSince;
    // The game has had the focus at some look.
    bool everFocused = false;
};

} // namespace platform
