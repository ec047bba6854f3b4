// The sound device opened on a thread of its own and waited for a bounded time. A sound server that
// hangs (held stopped, deadlocked) would otherwise hold the caller, and so the game's start, for as
// long as the driver's own time-outs: half a minute for each of OpenAL Soft's back ends that reach it.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Opens a device; null when there is none, and `why` says so. Runs on the opening thread.
using TDeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& why)>;

class TDeviceOpening {
public:
    // The device the opener gave within waitMs, or null with `why` (the opener's words, or that the
    // device did not answer). An open still under way from an earlier call is waited for again
    // instead of starting another, so a hung server holds one thread at most. An open that answers
    // after its wait was given up closes its device on its own thread; one that never answers holds
    // only its own thread, which the program's end does not wait for.
    std::unique_ptr<AudioBackend> Open(const TDeviceOpener& opener, int waitMs, std::string& why);

    struct TAttempt; // what the opening thread and the caller share

private:
    std::shared_ptr<TAttempt> pending; // the open given up on, while it has not answered
};

} // namespace platform
