#include "platform/window/x_error_trap.h"

// Before Xlib's headers, whose macros (CurrentTime) would clash with its names.
#include "platform/system/system.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <iostream>
#include <unistd.h>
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

// The errors a trap kept, those of them its owner has read (FirstError), and the first one since.
int kept = 0;
int keptRead = 0;
std::string firstUnread;

int KeepError(Display* x, XErrorEvent* error) {
    const std::string words = Describe(x, *error);
    if (firstError.empty()) firstError = words;
    if (kept++ == keptRead) firstUnread = words;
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

// Counts and writes down errors nobody waits for, the first of them in words.
void Pass(int errors, const std::string& words) {
    if (errorsOfFlip == 0) firstOfFlip = words;
    errorsOfFlip += errors;
    for (int i = 0; i < errors; ++i) {
        ++errorsPassed;
        if (errorsPassed <= ERRORS_WRITTEN)
            std::cerr << "X error, the game goes on: " << (i == 0 ? words : "another after it") << std::endl;
        if (errorsPassed == ERRORS_WRITTEN) std::cerr << "Further X errors are not written." << std::endl;
    }
}

int PassError(Display* x, XErrorEvent* error) {
    Pass(1, Describe(x, *error));
    return 0;
}

std::function<void(const std::string&)> displayLost;

// The process that set the handlers: the game's. A child forked with them (SDL's X11 message box
// runs in one, on a connection of its own) has no game to end.
pid_t gamesProcess = 0;

// Xlib calls this once the connection fails and ends the program should it return. In a child
// the game's end (its log entry, its markers settled) is the game's own process's to do, when its
// own connection fails: the child leaves quietly, and the game hears of a box that failed.
int EndOnLostDisplay(Display* x) {
    const int error = errno; // before anything else can change it
    if (getpid() != gamesProcess) _exit(FATAL_STATUS);
    const char* name = x ? DisplayString(x) : nullptr;
    EndOnLostConnection(name ? name : "", LostConnectionCause(error));
}

} // namespace

void EndOnLostConnection(const std::string& display, const std::string& cause) {
    const std::string words = "Lost the connection to the display " + display + " (" + cause + ")";
    if (displayLost) displayLost(words);
    std::cerr << AppTitle() << ": " << words << std::endl;
    End(FATAL_STATUS);
}

// Xlib sets no errno of its own on a lost connection: where the server ended or closed it, the
// read that found it closed returned nothing and left errno as an earlier call left it (ENOENT
// from a file looked for, EINTR from an interrupted wait, EAGAIN from the last empty read), and a
// reset or a broken pipe says no more than that. So a cause is named only where errno holds what
// nothing but a network connection's failure sets, which no file, wait or allocation of the game
// leaves behind (not ETIMEDOUT: timed waits set it too).
std::string LostConnectionCause(int error) {
    switch (error) {
    case ECONNABORTED:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETRESET:
    case ENETUNREACH:
        return SystemErrorText(error);
    default:
        return "the X server ended or closed it";
    }
}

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
    gamesProcess = getpid();
    XSetErrorHandler(PassError);
    XSetIOErrorHandler(EndOnLostDisplay);
}

void SetDisplayLostHandler(std::function<void(const std::string& words)> handler) {
    displayLost = std::move(handler);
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

void PassXErrorsForTests(int errors, const std::string& words) {
    Pass(errors, words);
}

TXErrorTrap::TXErrorTrap() {
    firstError.clear();
    kept = keptRead = 0;
    previous = XSetErrorHandler(KeepError);
    trapping = true;
}

TXErrorTrap::~TXErrorTrap() {
    if (display) XSync(static_cast<Display*>(display), False);
    if (trapping) XSetErrorHandler(previous);
    // Errors kept after the owner last read them (or never read) are passed as any other: written
    // down and counted, not dropped with the trap.
    if (kept > keptRead) Pass(kept - keptRead, firstUnread);
}

void TXErrorTrap::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        display = info.info.x11.display;
}

void TXErrorTrap::Watch(Display* x) {
    display = x;
}

std::string TXErrorTrap::FirstError() {
    if (display) XSync(static_cast<Display*>(display), False);
    keptRead = kept;
    return firstError;
}

} // namespace platform
