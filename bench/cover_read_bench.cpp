// What one look at a locker's cover costs the game's main loop: the windows above the game's read
// off the X server and measured against what can be seen of it, with none, 100 and 500 windows
// mapped over it (500: a busy desktop with many popups and notifications). Run under a display
// (Xvfb); the windows are override-redirect, so no window manager is needed.
#include "platform/window/lock_watch.h"
#include "platform/window/screen_cover.h"

#include <X11/Xlib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

namespace cover_read_bench_cpp {

using namespace platform;

Window Shown(Display* x, int left, int top, int w, int h) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    const Window window = XCreateWindow(x, DefaultRootWindow(x), left, top, unsigned(w), unsigned(h), 0,
                                        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &a);
    XMapRaised(x, window);
    return window;
}

// The display, asked again for a moment: a busy server turns a connection away now and then.
Display* Open() {
    for (int tries = 0; tries < 20; ++tries) {
        if (Display* x = XOpenDisplay(nullptr)) return x;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

void CoverRead(benchmark::State& state) {
    Display* x = Open();
    if (!x) {
        state.SkipWithError("no X display");
        return;
    }
    const Window game = Shown(x, 100, 100, 800, 600);
    // Small windows scattered over the game, none covering it whole.
    for (int i = 0; i < state.range(0); ++i)
        Shown(x, 100 + (i * 37) % 700, 100 + (i * 53) % 500, 40, 30);
    XSync(x, False);
    TLockWatch watch;
    watch.Watch(DisplayString(x), game);
    bool covered = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(covered = watch.Covered());
    if (covered) state.SkipWithError("the scattered windows read as a cover");
    watch.Stop();
    XCloseDisplay(x);
}
BENCHMARK(CoverRead)->Arg(0)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The arithmetic alone, over the same windows as read.
void CoverArithmetic(benchmark::State& state) {
    TCoverScene scene{{100, 100, 800, 600}, {}, {0, 0, 1280, 720}, {}};
    for (int i = 0; i < state.range(0); ++i) {
        const TWindowRect r{100 + (i * 37) % 700, 100 + (i * 53) % 500, 40, 30};
        scene.above.push_back({r, {r}, {r}, false, {}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CoveredWhole(scene));
}
BENCHMARK(CoverArithmetic)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace cover_read_bench_cpp

BENCHMARK_MAIN();
