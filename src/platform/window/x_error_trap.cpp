#include "platform/window/x_error_trap.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {
namespace {

using XHandler = int (*)(Display*, XErrorEvent*);

XHandler previous = nullptr;
std::string firstError;

// The error in words, with the failed request's major and minor opcodes, as Xlib's own handler
// names them.
std::string Describe(Display* x, const XErrorEvent& error) {
    char text[256] = "";
    XGetErrorText(x, error.error_code, text, sizeof text);
    return std::string(text) + ", request " + std::to_string(int(error.request_code)) + "." +
           std::to_string(int(error.minor_code));
}

int KeepError(Display* x, XErrorEvent* error) {
    if (firstError.empty()) firstError = Describe(x, *error);
    return 0;
}

} // namespace

TXErrorTrap::TXErrorTrap() {
    firstError.clear();
    previous = XSetErrorHandler(KeepError);
    trapping = true;
}

TXErrorTrap::~TXErrorTrap() {
    if (display) XSync(static_cast<Display*>(display), False);
    if (trapping) XSetErrorHandler(previous);
}

void TXErrorTrap::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        display = info.info.x11.display;
}

std::string TXErrorTrap::FirstError() {
    if (display) XSync(static_cast<Display*>(display), False);
    return firstError;
}

} // namespace platform
