#include "platform/window/desktop_follow.h"

namespace platform {

void TDesktopFollow::Opened(bool full, int w, int h, bool watchIt, WatchTime now) {
    open = true;
    fullScreen = full;
    width = w;
    height = h;
    watched = watchIt;
    openedAt = now;
    windowSeen = false;
    placePending = !full;
    frameAtPlace.reset();
    areaAtPlace.reset();
    screenAtPlace.reset();
    placedForScreenAt.reset();
    otherSizeSince.reset();
    hiddenSeen = false;
    fullScreenOffered = false;
    if (watched) watch.Asked(full, now);
}

void TDesktopFollow::Closed() {
    open = false;
    watch.Stop();
}

bool TDesktopFollow::DesktopsOwnFullScreen(const TDesktopMoment& m) const {
    // Until the desktop has shown the window the game asked for, full screen is the state it is
    // leaving, unless it never answers.
    return m.desktopFullScreen && (windowSeen || m.now - openedAt >= TFullScreenWatch::ANSWER_TIMEOUT);
}

// One answer for the pause and the screen saver alike. A grab over a game that is not in front
// anyway changes nothing.
void TDesktopFollow::FollowThePlayersView(const TDesktopMoment& m) {
    if (!m.keyboardGrabbedAway)
        grabbedSince.reset();
    else if (!grabbedSince)
        grabbedSince = m.now;
    const bool locked = grabbedSince && m.now - *grabbedSince >= GRAB_LOCKS_AFTER;
    inFront = m.focused && !m.desktopHides && !locked;
}

TDesktopOrders TDesktopFollow::Follow(const TDesktopMoment& m) {
    if (!open) return {};
    FollowThePlayersView(m);
    if (watched) {
        if (m.desktopHides)
            watch.Hidden();
        else
            watch.Seen(m.desktopFullScreen, m.now);
    }
    TDesktopOrders orders;
    // SDL asks for full screen again at the restore of a window minimised in it, but SDL 3 loses
    // a full screen asked while the window was minimised (an Alt+Enter taken just after the
    // taskbar's minimise): the window would come back as one, and the game take that for the
    // desktop's word once the answer's time ran out.
    const bool restored = hiddenSeen && !m.desktopHides;
    hiddenSeen = m.desktopHides;
    if (restored && fullScreen && watched && !m.sdlFullScreen && !m.desktopFullScreen)
        orders.fullScreenAgain = true;
    if (!fullScreen) {
        if (!m.desktopFullScreen && !m.desktopHides) windowSeen = true;
        if (DesktopsOwnFullScreen(m)) {
            // The desktop's full screen drops the frame (xfwm4): no late frame, and the window
            // waits for nothing over it.
            placePending = false;
            frameAtPlace.reset();
        } else if (placePending) {
            // Hidden too: a window not shown yet is placed before it is, and a minimised one
            // where the restore will show it.
            if (!m.sdlFullScreen) return Place(m, "window placed once out of full screen");
        } else if (m.desktopHides) {
            frameAtPlace.reset();
        } else if (frameAtPlace && m.now - placedAt > FRAME_TOLD_WITHIN) {
            frameAtPlace.reset();
        } else if (frameAtPlace && m.frame && *m.frame != *frameAtPlace) {
            // Told only after the placement (openbox leaving full screen on a busy machine): a
            // window placed to fill the screen's height without it would have its title bar off it.
            return Place(m, "window placed again for its frame");
        }
        const bool shownAsAWindow = !m.sdlFullScreen && !m.desktopFullScreen && !m.desktopHides;
        if (!placePending && shownAsAWindow && areaAtPlace && m.area) {
            if (const char* why = ScreenChanged(m)) return Place(m, why);
        }
        if (!placePending && shownAsAWindow) OfferFullScreen(m, orders);
    }
    FollowTheSize(m, orders);
    return orders;
}

const char* TDesktopFollow::ScreenChanged(const TDesktopMoment& m) {
    if (m.display != displayAtPlace) {
        // Moved to another screen by the player: it stays where it was put.
        areaAtPlace = m.area;
        screenAtPlace = m.screen;
        displayAtPlace = m.display;
        displaysAtPlace = m.displays;
        return nullptr;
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
    if (!m.window) return nullptr;
    const TWindowBorders frame = m.frame.value_or(TWindowBorders{});
    const TWindowRect& in = *m.window;
    const TWindowRect& area = *m.area;
    const bool within = in.x - frame.left >= area.x && in.y - frame.top >= area.y &&
                        in.x + in.w + frame.right <= area.x + area.w &&
                        in.y + in.h + frame.bottom <= area.y + area.h;
    return within ? nullptr : "window placed within the screen's changed area";
}

// Once each time the window manager withholds it: where relaxing the hints changes nothing to its
// word, they are not relaxed again and again. metacity says it only until the window has been full
// screen once, and withholds it all the same each time the hints fix the size again.
void TDesktopFollow::OfferFullScreen(const TDesktopMoment& m, TDesktopOrders& orders) {
    if (m.fullScreenWithheld && m.sizeFixed) withholdingManager = m.windowManager;
    const bool withheld = m.fullScreenWithheld ||
                          (m.sizeFixed && m.windowManager != 0 && m.windowManager == withholdingManager);
    if (!withheld) {
        fullScreenOffered = false;
        return;
    }
    if (fullScreenOffered) return;
    fullScreenOffered = true;
    orders.offerFullScreen = true;
    // A frame told from now on is the manager's answer to the relaxed hints (fluxbox draws a grip
    // under a window that may be resized), not a late one: placed again for it, the window would
    // have its hints fixed again, be offered full screen again, and so on for good.
    frameAtPlace.reset();
}

TDesktopOrders TDesktopFollow::Place(const TDesktopMoment& m, const char* why) {
    TDesktopOrders orders;
    orders.why = why;
    orders.place = TDesktopOrders::TPlace{width, height, std::nullopt};
    placePending = false;
    // The size SDL sets fixes the size hints again.
    fullScreenOffered = false;
    if (!m.area) {
        frameAtPlace.reset();
        areaAtPlace.reset();
        return orders;
    }
    const TWindowBorders frame = m.frame.value_or(TWindowBorders{});
    orders.place->where = PlaceWindow(*m.area, frame, width, height);
    frameAtPlace = frame;
    placedAt = m.now;
    areaAtPlace = m.area;
    screenAtPlace = m.screen;
    displayAtPlace = m.display;
    displaysAtPlace = m.displays;
    return orders;
}

// SDL 2 on X11 keeps a size it asked for that the window manager refused, and holds the pointer
// within it: a click on the picture outside it lands on its edge. A size the server has kept for a
// while unlike SDL's (the tile of a manager started after the game) is told to SDL, which asks the
// window manager for the size the window already has.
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
    orders.sdlSize = std::make_pair(m.serverW, m.serverH);
    orders.why = "desktop gave the window " + std::to_string(m.serverW) + "x" + std::to_string(m.serverH);
}

} // namespace platform
