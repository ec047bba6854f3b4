/*
 * Keeps the application id in one process-wide string, passes it to SDL through the environment,
 * and turns a PNG into the window's icon. The two halves sit on either side of the window's
 * creation: the id has to be set before it, while the icon needs the window to exist and fails
 * with a reason otherwise.
 */
#include "platform/window/desktop_identity.h"

#include "platform/render/TPixmap.h"
#include "platform/window/graphics_internal.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {
namespace {
namespace desktop_identity_cpp {
std::string appId;
} // namespace desktop_identity_cpp
} // namespace

void SetAppId(const std::string& id) {
    desktop_identity_cpp::appId = id;
    // SDL reads these when it makes the window; 0: a value the user gave is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

const std::string& AppId() {
    return desktop_identity_cpp::appId;
}

bool SetWindowIcon(const std::string& pngPath, std::string& error) {
    SDL_Window* window = GameWindow();
    if (!window) {
        error = "no window to give the icon '" + pngPath + "'";
        return false;
    }
    PixmapRef icon = LoadPixmap(pngPath);
    if (!icon) {
        error = "cannot read the window icon '" + pngPath + "'";
        return false;
    }
    // The surface borrows the icon's pixels rather than copying them, so icon must outlive it.
    // RGBA32 means the bytes R, G, B, A in memory on either endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height,
                                                              32, icon->pitch, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = "cannot use the window icon '" + pngPath + "': " + SDL_GetError();
        return false;
    }
    SDL_SetWindowIcon(window, surface); // SDL keeps a copy
    SDL_FreeSurface(surface);
    return true;
}

} // namespace platform
