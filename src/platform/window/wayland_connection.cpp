#include "platform/window/wayland_connection.h"

#include "platform/system/system.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/x_error_trap.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace platform {
namespace {
namespace wayland_connection_cpp {

using GetError = int (*)(void* display);

// What is known of the window's connection: asked of SDL once a window, as the window keeps its
// connection for its life.
struct TWatched {
    SDL_Window* window = nullptr;
    void* display = nullptr;     // the wl_display, null off Wayland
    GetError getError = nullptr; // wl_display_get_error
    std::string name;
};
TWatched watched;

void Watch(SDL_Window* window) {
    watched = TWatched{};
    watched.window = window;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    // SDL's copy of libwayland-client, never loaded by the game itself: the game needs it nowhere
    // else, and off Wayland it need not be installed.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    watched.getError = reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"));
    watched.display = info.info.wl.display;
    watched.name = WaylandDisplayName(std::getenv("WAYLAND_DISPLAY"));
}

// The game's thread may never poll again once the connection failed: SDL's swap waits for the
// compositor's go-ahead for the next frame, and where that event was read before the failure and
// not yet handed out, libwayland hands out nothing more and the wait turns round for good (SDL 3
// as the title starts, at a core's full use). So a thread of its own looks a few times a second;
// it leaves the end to the game's thread for a while, then ends the game itself.
constexpr auto LOOK_EVERY = std::chrono::milliseconds(250);
constexpr auto LEFT_TO_THE_GAME = std::chrono::milliseconds(500);

// The one end: whichever thread comes second waits for the first's, so that the game's thread
// never goes on to hear SDL's quit as the player's and end as after a quit.
std::atomic<bool> ending{false};

[[noreturn]] void EndOnce(const std::string& name, int error) {
    if (ending.exchange(true))
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    EndOnLostConnection(name, WaylandLostCause(error));
}

// The connection is SDL's until the game closes its video at its end: a look from aside is made
// under this lock, and none after the close.
std::mutex closing;
bool closed = false;

// The connection's error, or 0; -1 once the video is closed.
int LookedAt(void* display, GetError getError) {
    const std::lock_guard<std::mutex> lock(closing);
    return closed ? -1 : getError(display);
}

void LookFromAside(void* display, GetError getError, std::string name) {
    for (;;) {
        std::this_thread::sleep_for(LOOK_EVERY);
        const int error = LookedAt(display, getError);
        if (error == 0) continue;
        if (error < 0) return;
        std::this_thread::sleep_for(LEFT_TO_THE_GAME);
        const int lost = LookedAt(display, getError);
        if (!ending && lost > 0) EndOnce(name, lost);
        return;
    }
}

} // namespace wayland_connection_cpp
} // namespace

void EndIfWaylandConnectionLost() {
    using namespace wayland_connection_cpp;
    SDL_Window* window = GameWindow();
    if (!window) return;
    if (window != watched.window) {
        Watch(window);
        static bool lookingFromAside = false;
        if (watched.getError && watched.display && !lookingFromAside) {
            lookingFromAside = true;
            std::thread(LookFromAside, watched.display, watched.getError, watched.name).detach();
        }
    }
    if (!watched.getError || !watched.display) return;
    // Set once the connection failed, and kept: one lock and a read, cheap at every poll.
    if (const int error = watched.getError(watched.display)) EndOnce(watched.name, error);
}

void StopWatchingWaylandConnection() {
    const std::lock_guard<std::mutex> lock(wayland_connection_cpp::closing);
    wayland_connection_cpp::closed = true;
}

std::string WaylandDisplayName(const char* waylandDisplay) {
    return waylandDisplay ? waylandDisplay : "wayland-0";
}

// libwayland sets EPIPE where a read found the compositor's end closed (it ended, or closed the
// connection) and keeps the system's error of a write that failed there; EPROTO follows an error
// the compositor sent about a request, after which it closes the connection.
std::string WaylandLostCause(int error) {
    switch (error) {
    case EPIPE:
    case ECONNRESET:
        return "the compositor ended or closed it";
    case EPROTO:
        return "the compositor refused a request and closed it";
    default:
        return SystemErrorText(error);
    }
}

} // namespace platform
