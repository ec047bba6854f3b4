#include "platform/system/message_box.h"

#include "platform/system/text.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <iterator>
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

// SDL's X11 box draws with a fixed font of 6 to 9 pixels a character: 100 fit on a screen 1024
// pixels wide.
constexpr size_t BOX_COLUMNS = 100;

// The signals that end a session: a plain kill, a Ctrl+C, a logout or a closed terminal.
constexpr int SESSION_ENDS[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t statusOnSignal = 0;

void EndAtOnce(int) {
    _exit(statusOnSignal);
}

// While it lives, the signals that end a session end the process at once with the status given.
// Once the video has started, SDL's own handler would make SIGTERM and SIGINT a quit that nobody
// reads while the box waits; before, they would kill the game without its status. A signal the
// game was started to ignore (nohup's SIGHUP) stays ignored.
class TSignalsEndTheBox {
public:
    explicit TSignalsEndTheBox(std::optional<int> status) {
        if (!status) return;
        statusOnSignal = *status;
        for (size_t i = 0; i < std::size(SESSION_ENDS); ++i) {
            sigaction(SESSION_ENDS[i], nullptr, &before[i]);
            if (!(before[i].sa_flags & SA_SIGINFO) && before[i].sa_handler == SIG_IGN) continue;
            struct sigaction end {};
            end.sa_handler = EndAtOnce;
            sigfillset(&end.sa_mask);
            taken[i] = sigaction(SESSION_ENDS[i], &end, nullptr) == 0;
        }
    }
    ~TSignalsEndTheBox() {
        for (size_t i = 0; i < std::size(SESSION_ENDS); ++i)
            if (taken[i]) sigaction(SESSION_ENDS[i], &before[i], nullptr);
    }
    TSignalsEndTheBox(const TSignalsEndTheBox&) = delete;
    TSignalsEndTheBox& operator=(const TSignalsEndTheBox&) = delete;

private:
    struct sigaction before[std::size(SESSION_ENDS)]{};
    bool taken[std::size(SESSION_ENDS)] = {};
};

} // namespace message_box_cpp
} // namespace

std::string BrokenForBox(const std::string& text, size_t columns) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (line.size() > columns) {
            size_t cut = line.find_last_of("/ ", columns - 1);
            cut = cut == std::string::npos ? columns : cut + 1;
            out += line.substr(0, cut) + "\n";
            line.erase(0, cut);
        }
        out += line;
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

bool ShowMessageBox(bool serious, const std::string& title, const std::string& text,
                    std::optional<int> endOnSignals) {
    static const bool registered = pthread_atfork(nullptr, nullptr, message_box_cpp::BindChildToParent) == 0;
    (void)registered;
    const message_box_cpp::TSignalsEndTheBox signalsEnd(endOnSignals);
    message_box_cpp::boxParent = getpid();
    const Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    const bool shown =
        SDL_ShowSimpleMessageBox(flags, Latin1ToUtf8(title).c_str(),
                                 Latin1ToUtf8(BrokenForBox(text, message_box_cpp::BOX_COLUMNS)).c_str(),
                                 nullptr) == 0;
    message_box_cpp::boxParent = 0;
    return shown;
}

} // namespace platform
