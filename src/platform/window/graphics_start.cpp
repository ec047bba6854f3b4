// Starting the video system, the one window and its GL context, and the graphics driver.
#include "platform/window/graphics.h"

#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/system/text.h"
#include "platform/window/graphics_state.h"
#include "platform/window/sdl_desktop.h"
#include "platform/window/wayland_connection.h"
#include "platform/window/x_error_trap.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace platform {
namespace {
namespace graphics_start_cpp {

TGraphicsDriver glDriver{"OpenGL"};
std::string problem; // why the video system, the window or the context could not be had

// A limit on the address space (ulimit -v) is the likely cause when a driver fails to load or
// start: the driver's own words then name a file it could not map, or nothing. Empty without one.
std::string AddressSpaceLimit() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return "";
    return "; the address space is limited to " + std::to_string(limit.rlim_cur / 1024) + " KiB (ulimit -v)";
}

// Keeps what failed ("an OpenGL 3.3 context"), with SDL's reason and the X error met, and writes
// it to the standard error after the verb ("Cannot create").
void Failed(const std::string& verb, const std::string& tried, const std::string& xError = "") {
    const char* reason = SDL_GetError();
    problem = tried + ": " + (reason && *reason ? reason : "no reason given") + xError + AddressSpaceLimit();
    std::cerr << verb << " " << problem << std::endl;
}

// Draws only the frames something reads (see TGLRenderer::SetDrawOnRead): only on the fake clock,
// where the run's course never depends on how long a frame takes.
bool DrawOnReadRequested() {
    return Seams().drawOnRead && FakeClockActive();
}

// The X error met, if any, to follow a message.
std::string WithXError(TXErrorTrap& trap) {
    const std::string error = trap.FirstError();
    return error.empty() ? "" : " (X error: " + error + ")";
}

// Whether the video drivers asked for (a comma-separated list; none: the system's choice) all
// draw on a desktop's display server, so that failing to start them means no display is there.
bool DriversNeedADisplay(const std::string& asked) {
    std::stringstream list(asked);
    std::string name;
    while (std::getline(list, name, ','))
        if (name != "x11" && name != "wayland") return false;
    return true;
}

} // namespace graphics_start_cpp
} // namespace

TGraphicsState& GraphicsState() {
    static TGraphicsState d;
    return d;
}

bool StartVideo() {
    TGraphicsState& d = GraphicsState();
    if (d.sdlStarted) return true;
    if (d.sdlFailed) return false;
    SetDesktopHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        graphics_start_cpp::Failed("Cannot start", "the video system");
        d.sdlFailed = true;
        return false;
    }
    d.sdlStarted = true;
    PassXErrors();
    return true;
}

SDL_Window* MakeWindow(int width, int height) {
    return SDL_CreateWindow(Latin1ToUtf8(AppTitle()).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

// The one window and GL context of the run, made hidden on first need.
bool StartContext() {
    TGraphicsState& d = GraphicsState();
    if (d.context) return true;
    if (!StartVideo()) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // An X error on the way (indirect GLX refused, a driver that fails to load) ends the run with
    // the game's own message instead of inside Xlib.
    TXErrorTrap xErrors;
    d.window = MakeWindow(800, 600);
    if (!d.window) {
        graphics_start_cpp::Failed("Cannot create", "a window", graphics_start_cpp::WithXError(xErrors));
        return false;
    }
    xErrors.Watch(d.window);
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        graphics_start_cpp::Failed("Cannot create", "an OpenGL 3.3 context",
                                   graphics_start_cpp::WithXError(xErrors));
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        return false;
    }
    const std::string xError = xErrors.FirstError();
    if (!xError.empty()) std::cerr << "X error while making the window: " << xError << std::endl;
    d.renderer = std::make_unique<TGLRenderer>();
    d.renderer->SetDrawOnRead(graphics_start_cpp::DrawOnReadRequested());
    d.presenter.Attach(d.window);
    // The reference: every batch of every frame drawn, none restored from a checkpoint.
    d.renderer->SetWholeFrames(d.presenter.WholeFrames());
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(d.window, &dw, &dh);
    d.renderer->SetWindowFramebuffer(d.presenter.WindowFramebuffer(dw, dh));
    TraceMilestone(std::string("presenting ") + d.presenter.WayName());
    return true;
}

bool VideoWithoutDisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!StartVideo()) return graphics_start_cpp::DriversNeedADisplay(asked ? asked : "");
    if (asked && *asked) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return driver == "offscreen" || driver == "dummy";
}

TGraphicsDriver* OpenGL2DDriver() {
    return StartContext() ? &graphics_start_cpp::glDriver : nullptr;
}

std::string OpenGLProblem() {
    return graphics_start_cpp::problem;
}
void SetGraphicsDriver(TGraphicsDriver*, int) {}

void CloseVideo() {
    TGraphicsState& d = GraphicsState();
    StopWatchingWaylandConnection();
    if (d.context) SDL_GL_DeleteContext(d.context);
    if (d.window) SDL_DestroyWindow(d.window);
    d.context = nullptr;
    d.window = nullptr;
    SDL_Quit();
}

} // namespace platform
