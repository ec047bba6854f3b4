// The system's message box, shown while the game waits for the player's answer. Internal to the
// platform layer: Notify shows its messages through it.
#pragma once

#include <string>

namespace platform {

// Shows the text (Latin-1) under the title, as an error where serious; false where no box could be
// shown (no display).
bool ShowMessageBox(bool serious, const std::string& title, const std::string& text);

} // namespace platform
