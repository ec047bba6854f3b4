// The game's window on the X server: its display's name and its id there, its size as the server
// has it, and its icon's name. Each answers false, or does nothing, off X11. Internal to the
// platform layer.
#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// The X display's name and the window's id there.
bool X11WindowName(SDL_Window* window, std::string& display, unsigned long& xWindow);

// The X window's size as the server has it now.
bool WindowSizeOnServer(SDL_Window* window, int& w, int& h);

// Names the X window's icon (_NET_WM_ICON_NAME, WM_ICON_NAME) with its title, which SDL 2 leaves
// unnamed: a task list that shows icon names (jwm's) showed the window's class instead.
void NameTheWindowsIcon(SDL_Window* window, const std::string& utf8);

} // namespace platform
