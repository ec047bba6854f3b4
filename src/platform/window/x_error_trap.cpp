#include "platform/window/x_error_trap.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <iostream>
#include <utility>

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

// Passed errors beyond these are counted only: a fault met every frame must not fill the log.
constexpr int ERRORS_WRITTEN = 10;
int errorsPassed = 0;

// The errors passed since the last flip, and the first one's words.
int errorsOfFlip = 0;
std::string firstOfFlip;
TXErrorFlips flips;
std::string ending;

int PassError(Display* x, XErrorEvent* error) {
    const std::string words = Describe(x, *error);
    ++errorsPassed;
    if (errorsOfFlip++ == 0) firstOfFlip = words;
    if (errorsPassed <= ERRORS_WRITTEN) std::cerr << "X error, the game goes on: " << words << std::endl;
    if (errorsPassed == ERRORS_WRITTEN) std::cerr << "Further X errors are not written." << std::endl;
    return 0;
}

} // namespace

bool TXErrorFlips::Flipped(int errors, const std::string& firstWords) {
    if (errors == 0) {
        inARow = 0;
        first.clear();
        return false;
    }
    if (inARow++ == 0) first = firstWords;
    return inARow == IN_A_ROW_TO_END;
}

void PassXErrors() {
    XSetErrorHandler(PassError);
}

int XErrorsPassed() {
    return errorsPassed;
}

void XErrorsFlipped() {
    if (flips.Flipped(errorsOfFlip, firstOfFlip)) ending = flips.first;
    errorsOfFlip = 0;
    firstOfFlip.clear();
}

std::string TakeXErrorEnding() {
    return std::exchange(ending, std::string());
}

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
