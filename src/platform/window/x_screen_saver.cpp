#include "platform/window/x_screen_saver.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

namespace platform {
namespace {
namespace x_screen_saver_cpp {

// What the extension's query fills (XScreenSaverQueryInfo's XScreenSaverInfo, as libXss lays it
// out); only the state is read.
struct TSaverInfo {
    Window window;
    int state; // off 0, on 1, disabled 3
    int kind;
    unsigned long tilOrSince;
    unsigned long idle;
    unsigned long eventMask;
};
constexpr int SAVER_ON = 1;
constexpr char EXTENSION[] = "MIT-SCREEN-SAVER";

using Query = Status (*)(Display*, Drawable, TSaverInfo*);

// Loaded as SDL loads it: the game needs nothing else of the extension, and a player's system
// without it loses only this.
Query LoadTheQuery() {
    void* library = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<Query>(dlsym(library, "XScreenSaverQueryInfo")) : nullptr;
}

Query TheQuery() {
    static const Query query = LoadTheQuery();
    return query;
}

} // namespace x_screen_saver_cpp
} // namespace

std::string XScreenSaverUnreadable(void* connection) {
    Display* x = static_cast<Display*>(connection);
    if (!x) return "no connection";
    // XQueryExtension answers quietly where libXss's own calls would warn.
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(x, x_screen_saver_cpp::EXTENSION, &opcode, &event, &error))
        return std::string("no ") + x_screen_saver_cpp::EXTENSION + " extension";
    if (!x_screen_saver_cpp::TheQuery()) return "libXss.so.1 cannot be loaded";
    return "";
}

bool XScreenSaverOn(void* connection) {
    Display* x = static_cast<Display*>(connection);
    const x_screen_saver_cpp::Query query = x_screen_saver_cpp::TheQuery();
    x_screen_saver_cpp::TSaverInfo info{};
    return x && query && query(x, DefaultRootWindow(x), &info) && info.state == x_screen_saver_cpp::SAVER_ON;
}

} // namespace platform
