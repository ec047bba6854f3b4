// How the game's window names itself to the desktop: the application id that its desktop entry,
// its window class and its icon share, and the window icon itself.
#pragma once

#include <string>

namespace platform {

// The application id (reverse-DNS, the desktop entry's name). Set before the window is made, it
// also becomes the window's X11 class and Wayland app id, so that docks and task switchers match
// the window to its entry; SDL's own variables for these, when the user set them, win.
void SetAppId(const std::string& id);
const std::string& AppId();

// Gives the window the PNG picture at pngPath as its icon (_NET_WM_ICON on X11). False, with the
// reason in error, when there is no window yet or the file is not a readable picture.
bool SetWindowIcon(const std::string& pngPath, std::string& error);

} // namespace platform
