#include "platform/window/full_screen_watch.h"

#include <algorithm>

namespace platform {

void TFullScreenWatch::Asked(bool fullScreen, WatchTime now) {
    watching = true;
    asked = fullScreen;
    askedAt = now;
    answering = true;
    // The game's own switch comes after whatever the desktop did before it.
    change.reset();
}

void TFullScreenWatch::Seen(bool fullScreen, WatchTime now) {
    if (!watching) return;
    if (hidden) {
        hidden = false;
        Asked(asked, now);
    }
    if (fullScreen != shown) {
        shown = fullScreen;
        shownSince = now;
        // A change and its undoing before the game took it leave nothing to take.
        if (!answering) change = shown != asked ? std::optional<bool>(shown) : std::nullopt;
    }
    if (!answering) return;
    if (shown == asked && now - std::max(askedAt, shownSince) >= SETTLE) {
        answering = false;
    } else if (now - askedAt >= ANSWER_TIMEOUT) {
        // No answer, another one, or the desktop changed it again while answering: it has the last word.
        answering = false;
        if (shown != asked) change = shown;
    }
}

void TFullScreenWatch::Hidden() {
    if (watching) hidden = true;
}

std::optional<bool> TFullScreenWatch::TakeChange() {
    std::optional<bool> taken = change;
    change.reset();
    if (taken) asked = *taken;
    return taken;
}

void TFullScreenWatch::Stop() {
    watching = false;
    answering = false;
    hidden = false;
    change.reset();
}

} // namespace platform
