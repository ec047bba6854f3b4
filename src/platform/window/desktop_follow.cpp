#include "platform/window/desktop_follow.h"

#include <algorithm>

namespace platform {
namespace {
namespace desktop_follow_cpp {

// The one placement that keeps the window's place.
constexpr char SIZE_GIVEN_BACK[] = "window given its mode's size again";

// The lock rule's part of the moment.
TLockLook LockLook(const TDesktopMoment& m, bool focusGiven) {
    TLockLook look;
    static_cast<TLockSigns&>(look) = m.lockSigns;
    look.now = m.now;
    look.shown = !m.desktopHides;
    look.focused = m.focused;
    look.focusGiven = focusGiven;
    look.lockSeenOnlyByFocus = m.lockSeenOnlyByFocus;
    look.seatHasKeyboard = m.seatHasKeyboard;
    look.seatCanReach = m.seatCanReach;
    look.reached = m.reached;
    return look;
}

} // namespace desktop_follow_cpp
} // namespace

TDesktopOrders TDesktopFollow::Opened(bool full, int w, int h, bool watchIt, const TDesktopMoment& m) {
    TDesktopOrders orders;
    // A switch the game takes after the desktop minimised the window (Alt+Enter pressed just
    // before) leaves it minimised: showing or raising it would undo the player's minimise.
    orders.show = !(everOpened && watched && m.desktopHides);
    orders.raise = orders.show && everOpened;
    everOpened = true;
    open = true;
    fullScreen = full;
    width = w;
    height = h;
    watched = watchIt;
    openedAt = m.now;
    windowSeen = false;
    placePending = !full;
    frameAtPlace.reset();
    areaAtPlace.reset();
    screenAtPlace.reset();
    placedForScreenAt.reset();
    fullScreenMoved = false;
    otherSizeSince.reset();
    hiddenSeen = false;
    fullScreenOffered = false;
    if (watched) watch.Asked(full, m.now);
    return orders;
}

void TDesktopFollow::Closed() {
    open = false;
    watch.Stop();
}

// The rules of the window's place are tried in this order; the first to decide ends the list:
//   - the desktop's own full screen: nothing is placed over it;
//   - a window waiting for SDL to leave full screen is placed once it has;
//   - a minimised window waits for its restore;
//   - a frame told late after a placement places the window again;
//   - a changed screen places it again;
//   - the window manager's full screen is offered where it is withheld.
// The size the desktop keeps giving the window is followed unless the window was placed.
TDesktopOrders TDesktopFollow::Follow(const TDesktopMoment& told) {
    if (!open) return {};
    // With no window manager nobody moves the game's own full screen, which covers the first output
    // or the whole X screen: out of it, the window goes back to the player's monitor wherever it lies.
    const TDesktopMoment m = OnThePlayersMonitor(told, !watched && placePending);
    TDesktopOrders orders;
    NoteTheState(m, orders);
    NoteTheScreen(m);
    NoteThePlayersMonitor(m);
    static constexpr TRule WINDOW_RULES[] = {
        &TDesktopFollow::LeaveTheDesktopsFullScreenAlone,
        &TDesktopFollow::PlaceOnceOutOfFullScreen,
        &TDesktopFollow::WaitWhileHidden,
        &TDesktopFollow::PlaceAgainForALateFrame,
        &TDesktopFollow::PlaceOnAChangedScreen,
        &TDesktopFollow::OfferFullScreen,
    };
    TStep step = TStep::next;
    for (const TRule rule : WINDOW_RULES) {
        if (fullScreen || step != TStep::next) break;
        step = (this->*rule)(m, orders);
    }
    KeepTheFullScreenOnThePlayersMonitor(m, orders);
    if (step != TStep::placed) FollowTheSize(m, orders);
    return orders;
}

void TDesktopFollow::NoteTheState(const TDesktopMoment& m, TDesktopOrders& orders) {
    // One answer for the pause. With no window manager to give the focus (a bare X server) the
    // shown window is the one in front.
    const TLockAnswer answer = lockRule.Look(desktop_follow_cpp::LockLook(m, watched));
    orders.locked = answer.locked;
    orders.inFront = answer.inFront;
    if (watched) {
        if (m.desktopHides)
            watch.Hidden();
        else
            watch.Seen(m.desktopFullScreen, m.now);
        orders.desktopsMode = watch.TakeChange();
    }
    // SDL asks for full screen again at the restore of a window minimised in it, but SDL 3 loses
    // a full screen asked while the window was minimised (an Alt+Enter taken just after the
    // taskbar's minimise): the window would come back as one, and the game take that for the
    // desktop's word once the answer's time ran out.
    const bool restored = hiddenSeen && !m.desktopHides;
    hiddenSeen = m.desktopHides;
    orders.fullScreenAgain = restored && fullScreen && watched && !m.sdlFullScreen && !m.desktopFullScreen;
    if (!fullScreen && !m.desktopFullScreen && !m.desktopHides) windowSeen = true;
}

bool TDesktopFollow::DesktopsOwnFullScreen(const TDesktopMoment& m) const {
    // Until the desktop has shown the window the game asked for, full screen is the state it is
    // leaving, unless it never answers.
    return m.desktopFullScreen && (windowSeen || m.now - openedAt >= TFullScreenWatch::ANSWER_TIMEOUT);
}

// The desktop's full screen drops the frame (xfwm4): no late frame, and the window waits for
// nothing over it.
TDesktopFollow::TStep TDesktopFollow::LeaveTheDesktopsFullScreenAlone(const TDesktopMoment& m,
                                                                      TDesktopOrders&) {
    if (!DesktopsOwnFullScreen(m)) return TStep::next;
    placePending = false;
    frameAtPlace.reset();
    return TStep::waits;
}

// Hidden too: a window not shown yet is placed before it is, and a minimised one where the
// restore will show it.
TDesktopFollow::TStep TDesktopFollow::PlaceOnceOutOfFullScreen(const TDesktopMoment& m,
                                                               TDesktopOrders& orders) {
    if (!placePending) return TStep::next;
    if (m.sdlFullScreen) return TStep::waits;
    Place(m, "window placed once out of full screen", orders);
    return TStep::placed;
}

// The restore's frame is no late one.
TDesktopFollow::TStep TDesktopFollow::WaitWhileHidden(const TDesktopMoment& m, TDesktopOrders&) {
    if (!m.desktopHides) return TStep::next;
    frameAtPlace.reset();
    return TStep::waits;
}

// Told only after the placement (openbox leaving full screen on a busy machine): a window placed
// to fill the screen's height without it would have its title bar off it.
TDesktopFollow::TStep TDesktopFollow::PlaceAgainForALateFrame(const TDesktopMoment& m,
                                                              TDesktopOrders& orders) {
    if (!frameAtPlace) return TStep::next;
    if (m.now - placedAt > FRAME_TOLD_WITHIN) {
        frameAtPlace.reset();
        return TStep::next;
    }
    if (!m.frame || *m.frame == *frameAtPlace) return TStep::next;
    Place(m, "window placed again for its frame", orders);
    return TStep::placed;
}

// SDL's full screen and the desktop's have the output, not a place on it.
TDesktopFollow::TStep TDesktopFollow::PlaceOnAChangedScreen(const TDesktopMoment& m, TDesktopOrders& orders) {
    if (m.sdlFullScreen || m.desktopFullScreen || !areaAtPlace || !m.area) return TStep::next;
    const char* why = RebaseOrWhyPlaceAgain(m);
    if (!why) return TStep::next;
    Place(m, why, orders, why == desktop_follow_cpp::SIZE_GIVEN_BACK);
    return TStep::placed;
}

const char* TDesktopFollow::RebaseOrWhyPlaceAgain(const TDesktopMoment& m) {
    if (m.display != displayAtPlace) {
        // A monitor that came or went renumbers the screens: the manager moved the window, maybe only
        // partly onto the screen left (openbox). Else moved to another screen by the player: it
        // stays where it was put.
        if (m.displays != displaysAtPlace && !WhollyWithinTheArea(m)) {
            placedForScreenAt = m.now;
            return "window placed on the changed screen";
        }
        RebaseOn(m);
        return ScreenHoldsALargerWindow(m) ? desktop_follow_cpp::SIZE_GIVEN_BACK : nullptr;
    }
    if (m.screen != screenAtPlace || m.displays != displaysAtPlace) {
        placedForScreenAt = m.now;
        return "window placed on the changed screen";
    }
    if (*m.area == *areaAtPlace) return nullptr;
    if (placedForScreenAt && m.now - *placedForScreenAt <= AREA_TOLD_WITHIN)
        return "window placed again for the changed screen's area";
    // A panel or a dock came or went: a window the player put where it still fits stays there.
    areaAtPlace = m.area;
    if (!WhollyWithinTheArea(m)) return "window placed within the screen's changed area";
    return ScreenHoldsALargerWindow(m) ? desktop_follow_cpp::SIZE_GIVEN_BACK : nullptr;
}

// A size the game chose is never larger than the mode's: a larger one fits only where the game
// made it smaller.
bool TDesktopFollow::ScreenHoldsALargerWindow(const TDesktopMoment& m) const {
    return placedWhere &&
           PlaceWindow(*m.area, m.frame.value_or(TWindowBorders{}), width, height).w > placedWhere->w;
}

bool TDesktopFollow::WhollyWithinTheArea(const TDesktopMoment& m) const {
    if (!m.window) return true;
    const TWindowBorders frame = m.frame.value_or(TWindowBorders{});
    const TWindowRect& in = *m.window;
    const TWindowRect& area = *m.area;
    return in.x - frame.left >= area.x && in.y - frame.top >= area.y &&
           in.x + in.w + frame.right <= area.x + area.w && in.y + in.h + frame.bottom <= area.y + area.h;
}

// Once each time the window manager withholds it: where relaxing the hints changes nothing to its
// word, they are not relaxed again and again. metacity says it only until the window has been full
// screen once, and withholds it all the same each time the hints fix the size again.
TDesktopFollow::TStep TDesktopFollow::OfferFullScreen(const TDesktopMoment& m, TDesktopOrders& orders) {
    if (m.sdlFullScreen || m.desktopFullScreen) return TStep::next;
    if (m.fullScreenWithheld && m.sizeFixed) withholdingManager = m.windowManager;
    const bool withheld = m.fullScreenWithheld ||
                          (m.sizeFixed && m.windowManager != 0 && m.windowManager == withholdingManager);
    if (!withheld) {
        fullScreenOffered = false;
        return TStep::next;
    }
    if (fullScreenOffered) return TStep::next;
    fullScreenOffered = true;
    orders.offerFullScreen = true;
    // A frame told from now on is the manager's answer to the relaxed hints (fluxbox draws a grip
    // under a window that may be resized), not a late one: placed again for it, the window would
    // have its hints fixed again, be offered full screen again, and so on for good.
    frameAtPlace.reset();
    return TStep::next;
}

void TDesktopFollow::Place(const TDesktopMoment& m, const char* why, TDesktopOrders& orders, bool keepPlace) {
    orders.why = why;
    orders.place = TDesktopOrders::TPlace{width, height, std::nullopt};
    placePending = false;
    // The size SDL sets fixes the size hints again.
    fullScreenOffered = false;
    if (!m.area) {
        // SDL centres the window at the mode's size: no frame of ours to be told late.
        frameAtPlace.reset();
        placedWhere.reset();
        if (screenRead)
            RebaseOn(*screenRead);
        else
            rebaseAtNextRead = true;
        return;
    }
    const TWindowBorders frame = m.frame.value_or(TWindowBorders{});
    TWindowRect where = PlaceWindow(*m.area, frame, width, height);
    if (keepPlace) where = ThePlayersPlace(m, frame, where);
    orders.place->where = placedWhere = where;
    frameAtPlace = frame;
    placedAt = m.now;
    RebaseOn(m);
}

// Where the player moved the window since the game placed it, it stays there as far as the area
// lets it.
TWindowRect TDesktopFollow::ThePlayersPlace(const TDesktopMoment& m, const TWindowBorders& frame,
                                            TWindowRect where) const {
    const TWindowRect now = m.window.value_or(*placedWhere);
    if (now.x == placedWhere->x && now.y == placedWhere->y) return where;
    where.x = now.x;
    where.y = now.y;
    return MoveWithin(*m.area, frame, where);
}

// A window nowhere known lies on every monitor alike.
TDesktopMoment TDesktopFollow::OnThePlayersMonitor(const TDesktopMoment& m, bool wherever) const {
    const TWindowRect window = m.window.value_or(TWindowRect{});
    long most = 0, onThePlayers = -1;
    int players = -1;
    for (int i = 0; i < int(m.monitors.size()); ++i) {
        const TMonitorAreas& monitor = m.monitors[size_t(i)];
        const TWindowRect on = Overlap(monitor.whole, window);
        const long area = long(on.w) * on.h;
        most = std::max(most, area);
        if (playersMonitor == monitor.whole) {
            players = i;
            onThePlayers = area;
        }
    }
    if (onThePlayers < 0 || (!wherever && onThePlayers < most)) return m;
    TDesktopMoment on = m;
    on.area = m.monitors[size_t(players)].usable;
    on.screen = m.monitors[size_t(players)].whole;
    return on;
}

// Not while the game waits to place the window: it may still lie where full screen had it.
void TDesktopFollow::NoteThePlayersMonitor(const TDesktopMoment& m) {
    if (fullScreen || placePending || !m.screen) return;
    playersMonitor = m.screen;
}

// Once, within the answer's time of the switch: a full screen the player moves to another monitor
// later is the player's.
void TDesktopFollow::KeepTheFullScreenOnThePlayersMonitor(const TDesktopMoment& m, TDesktopOrders& orders) {
    if (!fullScreen || !watched || fullScreenMoved || !m.desktopFullScreen ||
        m.now - openedAt >= TFullScreenWatch::ANSWER_TIMEOUT)
        return;
    // m has the player's monitor for its screen wherever the window lies on it as much as on any other.
    const bool listed = std::any_of(m.monitors.begin(), m.monitors.end(), [&](const TMonitorAreas& monitor) {
        return playersMonitor == monitor.whole;
    });
    if (!listed || m.screen == playersMonitor) return;
    fullScreenMoved = true;
    orders.fullScreenOnto = playersMonitor;
    orders.why = "full screen moved onto the player's monitor";
}

void TDesktopFollow::RebaseOn(const TDesktopMoment& m) {
    areaAtPlace = m.area;
    screenAtPlace = m.screen;
    displayAtPlace = m.display;
    displaysAtPlace = m.displays;
}

void TDesktopFollow::NoteTheScreen(const TDesktopMoment& m) {
    if (!m.area) return;
    screenRead = m;
    if (rebaseAtNextRead) RebaseOn(m);
    rebaseAtNextRead = false;
}

// SDL 2 keeps a size it asked for that the window manager refused (on X11) or the compositor
// replaced (on Wayland, a tile), and holds the pointer within it: a click on the picture outside it
// lands on its edge. A size the server or the compositor has kept for a while unlike SDL's (the tile
// of a manager started after the game, sway's tile out of full screen) is told to SDL, which asks
// the desktop for the size the window already has.
void TDesktopFollow::FollowTheSize(const TDesktopMoment& m, TDesktopOrders& orders) {
    const bool other = !m.desktopHides && !m.sdlFullScreen && m.serverW > 0 && m.serverH > 0 &&
                       (m.serverW != m.sdlW || m.serverH != m.sdlH);
    if (!other) {
        otherSizeSince.reset();
        return;
    }
    if (!otherSizeSince || m.serverW != otherW || m.serverH != otherH) {
        otherSizeSince = m.now;
        otherW = m.serverW;
        otherH = m.serverH;
        return;
    }
    if (m.now - *otherSizeSince < OTHER_SIZE_TAKEN) return;
    otherSizeSince.reset();
    fullScreenOffered = false;
    placedWhere.reset(); // the desktop's size, no longer the game's
    orders.sdlSize = std::make_pair(m.serverW, m.serverH);
    orders.why = "desktop gave the window " + std::to_string(m.serverW) + "x" + std::to_string(m.serverH);
}

} // namespace platform
