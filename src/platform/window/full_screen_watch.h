// Whether the desktop changed the window's full-screen state by itself (its own key, its window
// menu, a pager's request), told apart from its answers to the modes the game opened. Pure
// bookkeeping on times, so the rules are tested without a display.
#pragma once

#include <chrono>
#include <optional>

namespace platform {

using WatchTime = std::chrono::steady_clock::time_point;

class TFullScreenWatch {
public:
    // How long the desktop shows the state the game asked for before its answer counts as given:
    // some compositors answer a request first in the old state (Mir answers full screen with the
    // output's size in the windowed state, then with full screen), and a window manager may take
    // two requests made one after the other in turn.
    static constexpr std::chrono::milliseconds SETTLE{1000};
    // How long the game waits for an answer at most: what the desktop shows then is its word.
    static constexpr std::chrono::milliseconds ANSWER_TIMEOUT{4000};

    // The game opened full screen or a window and asked the desktop for it.
    void Asked(bool fullScreen, WatchTime now);
    // What the desktop shows now; called again and again, changed or not.
    void Seen(bool fullScreen, WatchTime now);
    // The desktop hides the window (minimised): what it shows meanwhile is no change of mode. SDL
    // takes a minimised window out of full screen and asks for it again at the restore, so once
    // shown again the desktop has an answer's time to bring back the mode the game opened.
    void Hidden();
    // The state the desktop gave the window by itself and the game has not taken yet; taken once.
    std::optional<bool> TakeChange();
    // No mode is open: nothing is asked or watched until the next one.
    void Stop();

private:
    bool watching = false;
    bool asked = false;
    bool shown = false;
    bool answering = false; // the desktop has not answered the game's last request yet
    bool hidden = false;
    WatchTime askedAt{}, shownSince{};
    std::optional<bool> change;
};

} // namespace platform
