// Sleetwhistle: the program body runs the whole game; the process ends with its exit status.
#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"
#include "program/program.h"

#include <csignal>
#include <malloc.h>

namespace {
namespace main_cpp {

// A hang-up (the terminal closed, an ssh session dropped) asks the game to end, as SIGTERM does:
// passed on as SIGTERM, whose handler (the video system's) makes it a quit like a closed window.
void PassHangUpOn(int) {
    std::raise(SIGTERM);
}

// Started to ignore hang-ups (nohup), the game goes on ignoring them.
void HandleHangUps() {
    struct sigaction hangUp {};
    if (sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler != SIG_DFL) return;
    hangUp.sa_handler = PassHangUpOn;
    sigemptyset(&hangUp.sa_mask);
    hangUp.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &hangUp, nullptr);
}

} // namespace main_cpp
} // namespace

int main() {
    // A reader that went away (a sound driver's pipe, a closed terminal) makes a write fail, which
    // the writer handles; by default it would kill the game on the spot, settings unsaved.
    std::signal(SIGPIPE, SIG_IGN);
    main_cpp::HandleHangUps();
    // Pictures and files are read into large buffers that live for a moment. A fixed threshold
    // keeps such buffers mapped apart, so they go back to the system when freed; glibc's moving
    // threshold would put them on the heap after the first one and keep that memory for good.
    // Fixing it also fixes the heap's trim threshold, which then must be as high as the moving
    // one gets: the software renderer takes and frees megabytes of small blocks every frame,
    // and trimming them away would have every frame grow the heap again, page by page. The free
    // pages go back at each screen switch instead (platform::ReleaseFreeMemory).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // A test seam set to a value it cannot use ends the run here, before any file or window.
    platform::Seams();
    const int status = RunProgram();
    // The window goes with the game's end, not with the process's (graphics.h).
    platform::CloseVideo();
    platform::End(status);
}
