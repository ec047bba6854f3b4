// The system's message box, shown while the game waits for the player's answer. Internal to the
// platform layer: Notify shows its messages through it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Shows the text (Latin-1) under the title, as an error where serious; false where no box could be
// shown (no display). Lines too long for the screen are broken (BrokenForBox). Given a status to end
// with, SIGTERM, SIGINT and SIGHUP end the process at once with it while the box waits (a signal
// the game was started to ignore stays ignored).
bool ShowMessageBox(bool serious, const std::string& title, const std::string& text,
                    std::optional<int> endOnSignals = std::nullopt);

// The text with every line longer than `columns` broken into lines that are not: after the last
// '/' or blank that fits, or at `columns` where none does. The system's box sizes itself to its
// longest line and centres it: a longer line than the screen is wide loses both of its ends, and
// the end of a path too long is the cause the player must read.
std::string BrokenForBox(const std::string& text, size_t columns);

} // namespace platform
