#include "platform/window/x_screen_saver.h"

#include "platform/window/x_properties.h"

#include <dlfcn.h>

namespace platform {

void LetTheXScreenSaverRun(SDL_Window* window) {
    Display* x = nullptr;
    Window xWindow = 0;
    int opcode = 0, event = 0, error = 0;
    if (!X11Window(window, x, xWindow) || !XQueryExtension(x, "MIT-SCREEN-SAVER", &opcode, &event, &error))
        return;
    // Loaded as SDL loads it: the game itself needs no more of the extension.
    using Suspend = void (*)(Display*, Bool);
    static const Suspend suspend = [] {
        void* library = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<Suspend>(dlsym(library, "XScreenSaverSuspend")) : nullptr;
    }();
    if (!suspend) return;
    // The server counts the holds of each connection: SDL's own is the one that holds it.
    suspend(x, False);
    XFlush(x);
}

} // namespace platform
