#include "platform/system/message_box.h"

#include "platform/system/text.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {
namespace {
namespace message_box_cpp {

// The system's message box may run in a child process of its own (SDL's X11 box does, and a
// helper program may show it); while the game waits for it, such a child is bound to end with the
// game, whatever ends the game, rather than stay on the screen with nobody to answer it.
std::atomic<pid_t> boxParent{0};

void BindChildToParent() {
    const pid_t parent = boxParent.load();
    if (parent == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1); // the game ended before the binding took hold
}

} // namespace message_box_cpp
} // namespace

bool ShowMessageBox(bool serious, const std::string& title, const std::string& text) {
    static const bool registered = pthread_atfork(nullptr, nullptr, message_box_cpp::BindChildToParent) == 0;
    (void)registered;
    message_box_cpp::boxParent = getpid();
    const Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    const bool shown = SDL_ShowSimpleMessageBox(flags, Latin1ToUtf8(title).c_str(),
                                                Latin1ToUtf8(text).c_str(), nullptr) == 0;
    message_box_cpp::boxParent = 0;
    return shown;
}

} // namespace platform
