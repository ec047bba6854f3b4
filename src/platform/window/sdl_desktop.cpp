#include "platform/window/sdl_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace platform {

bool VideoDriverIs(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, name) == 0;
}

bool OnWayland() {
    return VideoDriverIs("wayland");
}

void SetDesktopHints() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Never imitate a pointer move on Wayland by locking the pointer: showing the cursor after such
    // a lock crashes inside libwayland-client. MoveMouse does not ask there in the first place.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    // Decorations through libdecor from the start, which asks the compositor to draw them and
    // draws them itself where it answers "client-side". Left to SDL, a compositor's "client-side"
    // makes SDL 2.26 drop the window's toplevel (ShowGameWindow brings it back) and SDL 2.30 on
    // wait inside SDL_ShowWindow for good. A player's own setting of the hint stands.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
    // The desktop's idle time is the player's: SDL would hold the screen saver off from the start.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window shown takes the focus only where the desktop gives it: SDL 3 would ask for it (the
    // hint named as SDL 3 names it, which SDL 2's headers lack; SDL 2 asks nothing at a show).
    SDL_SetHint("SDL_WINDOW_ACTIVATE_WHEN_SHOWN", "0");
}

namespace {
namespace sdl_desktop_cpp {

// Whether the window has its xdg-shell toplevel, the role that lets the compositor show it.
bool HasToplevel(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND &&
           info.info.wl.xdg_toplevel != nullptr;
}

} // namespace sdl_desktop_cpp
} // namespace

void ShowGameWindow(SDL_Window* window) {
    SDL_ShowWindow(window);
    if (!OnWayland() || sdl_desktop_cpp::HasToplevel(window)) return;
    // SDL dropped the toplevel to redo it with libdecor while the window still counted as hidden.
    SDL_HideWindow(window);
    SDL_ShowWindow(window);
}

void SwitchFullScreen(SDL_Window* window, bool fullScreen, bool throughXWayland) {
    const bool hidden = throughXWayland && SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
    if (hidden) SDL_ShowCursor(SDL_ENABLE);
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (hidden) SDL_ShowCursor(SDL_DISABLE);
}

bool SystemPointerMovable() {
    return !OnWayland();
}

} // namespace platform
