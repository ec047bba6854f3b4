// The floor under the game's frame costs (bench/frame_cost.sh): a window opened as the game opens
// its own, cleared black and presented at the game's 60 flips a second, nothing else drawn. What
// the game costs beyond it is the game's own doing; the floor is what any window of that size costs
// the X server, Mesa and SDL.
// Usage: bench_floor_window window|full SECONDS [TRACE]
//   window: the game's 800x600 window; full: the game's full screen (the window manager's full-screen
//   state where one takes the request, else a borderless window of the desktop's size at its corner).
//   TRACE gets the game's own trace lines, "<microseconds since the Unix epoch> flip N" after the
//   first flip and every 60th, so that the script reads both alike.
// Prints the flips and the seconds they took when done.
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The few Xlib calls of the window manager check, taken from the libX11 SDL has loaded: the floor
// links SDL and libepoxy only, as the game's window needs no more.
struct TXlib {
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Window (*RootOf)(Display*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    int (*GetWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    XErrorHandler (*SetErrorHandler)(XErrorHandler) = nullptr;

    bool Load() {
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!lib) return false;
        return Take(lib, "XOpenDisplay", OpenDisplay) && Take(lib, "XCloseDisplay", CloseDisplay) &&
               Take(lib, "XDefaultRootWindow", RootOf) && Take(lib, "XInternAtom", InternAtom) &&
               Take(lib, "XGetWindowProperty", GetWindowProperty) && Take(lib, "XFree", Free) &&
               Take(lib, "XSync", Sync) && Take(lib, "XSetErrorHandler", SetErrorHandler);
    }
    template <typename F> static bool Take(void* lib, const char* name, F& f) {
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }
};

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The 32-bit items of a window's property of the type, or none.
std::vector<unsigned long> Property(const TXlib& x, Display* d, Window w, const char* name, Atom type) {
    std::vector<unsigned long> items;
    Atom property = x.InternAtom(d, name, True);
    if (property == None) return items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (x.GetWindowProperty(d, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data && actual == type && format == 32)
        items.assign(reinterpret_cast<const unsigned long*>(data),
                     reinterpret_cast<const unsigned long*>(data) + count);
    if (data) x.Free(data);
    return items;
}

// As the game decides: on Wayland the compositor takes full screen; on X11 a live EWMH window
// manager that lists the full-screen state does; a bare X server does not.
bool DesktopTakesFullScreenRequests() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "wayland") == 0) return true;
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    TXlib x;
    if (!x.Load()) return false;
    Display* d = x.OpenDisplay(nullptr);
    if (!d) return false;
    XErrorHandler previous = x.SetErrorHandler(IgnoreXError);
    const Window root = x.RootOf(d);
    bool supported = false;
    auto check = Property(x, d, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() == 1 &&
        Property(x, d, Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check) {
        const Atom fullScreen = x.InternAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
        for (unsigned long atom : Property(x, d, root, "_NET_SUPPORTED", XA_ATOM))
            supported = supported || (fullScreen != None && Atom(atom) == fullScreen);
    }
    x.Sync(d, False);
    x.SetErrorHandler(previous);
    x.CloseDisplay(d);
    return supported;
}

void Trace(FILE* trace, long flips) {
    if (!trace || (flips != 1 && flips % 60 != 0)) return;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(trace, "%lld flip %ld\n",
                 (long long)std::chrono::duration_cast<std::chrono::microseconds>(now).count(), flips);
    std::fflush(trace);
}

int Usage(const char* why) {
    std::fprintf(stderr, "bench_floor_window: %s\nusage: bench_floor_window window|full SECONDS [TRACE]\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return Usage("expected two or three arguments");
    const std::string mode = argv[1];
    if (mode != "window" && mode != "full") return Usage("the mode must be window or full");
    char* end = nullptr;
    const double seconds = std::strtod(argv[2], &end);
    if (end == argv[2] || *end || !std::isfinite(seconds) || seconds <= 0 || seconds > 86400)
        return Usage("SECONDS must be a number of seconds above 0, at most 86400");
    FILE* trace = nullptr;
    if (argc == 4 && !(trace = std::fopen(argv[3], "a"))) {
        std::fprintf(stderr, "bench_floor_window: cannot write %s\n", argv[3]);
        return 1;
    }

    // The game's hint, its hidden 800x600 window and its context.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_floor_window: cannot start the video system: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("Sleetwhistle floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_floor_window: cannot open an OpenGL 3.3 window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    if (mode == "window") {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, 800, 600);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (DesktopTakesFullScreenRequests()) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop.w = 1024, desktop.h = 768;
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowSize(window, desktop.w, desktop.h);
        SDL_SetWindowPosition(window, 0, 0);
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    // As the game asks with its default VSYNC=1; Xvfb refuses it, and the pacing below holds.
    SDL_GL_SetSwapInterval(1);

    const auto period = std::chrono::microseconds(1000000 / 60);
    const Clock::time_point start = Clock::now();
    const Clock::time_point stop = start + std::chrono::microseconds(std::llround(seconds * 1e6));
    Clock::time_point last = start;
    long flips = 0;
    bool quit = false;
    while (!quit && Clock::now() < stop) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            quit = quit || event.type == SDL_QUIT;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        ++flips;
        // The next flip a period after the last, or at once where that time has passed.
        const Clock::time_point go = std::max(last + period, Clock::now());
        std::this_thread::sleep_until(go);
        last = go;
        Trace(trace, flips);
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    std::printf("%ld flips in %.3f s (%.1f flips/s), %dx%d %s\n", flips, took, flips / took, w, h,
                mode.c_str());

    if (trace) std::fclose(trace);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
