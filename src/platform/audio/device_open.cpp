// The bounded wait for a sound device opened on a thread of its own.
#include "platform/audio/device_open.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

// What the opening thread and the waiting caller share; it lives as long as either holds it.
struct TDeviceOpening::TAttempt {
    std::mutex lock;
    std::condition_variable answered;
    bool finished = false;  // the opener returned (and a device nobody waited for is closed)
    bool abandoned = false; // nobody waits: the opening thread closes what it gets
    bool closed = false;    // it answered while abandoned: whatever it got is gone
    std::unique_ptr<AudioBackend> device;
    std::string why;
};

namespace {
namespace device_open_cpp {

void RunOpener(const std::shared_ptr<TDeviceOpening::TAttempt>& attempt, const TDeviceOpener& opener) {
    std::string why;
    std::unique_ptr<AudioBackend> device = opener(why);
    std::unique_lock<std::mutex> guard(attempt->lock);
    if (attempt->abandoned) {
        // Closed here and not under the lock: a waiter that comes meanwhile still finds the open
        // unfinished, so no second open starts before this device is gone.
        guard.unlock();
        device.reset();
        guard.lock();
        attempt->closed = true;
    }
    attempt->device = std::move(device);
    attempt->why = why;
    attempt->finished = true;
    attempt->answered.notify_all();
}

std::string NoAnswer(int waitMs) {
    return "the sound device did not answer within " + std::to_string((waitMs + 999) / 1000) + " s";
}

} // namespace device_open_cpp
} // namespace

std::unique_ptr<AudioBackend> TDeviceOpening::Open(const TDeviceOpener& opener, int waitMs,
                                                   std::string& why) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    std::shared_ptr<TAttempt> attempt = std::move(pending);
    pending.reset();
    for (;;) {
        if (attempt) {
            std::lock_guard<std::mutex> guard(attempt->lock);
            // An answer that came while nobody waited is stale: whatever it held is closed.
            if (attempt->finished) attempt.reset();
        }
        if (!attempt) {
            attempt = std::make_shared<TAttempt>();
            try {
                std::thread(device_open_cpp::RunOpener, attempt, opener).detach();
            } catch (const std::system_error&) {
                return opener(why); // no thread to be had: the open takes as long as it takes
            }
        }
        std::unique_lock<std::mutex> guard(attempt->lock);
        attempt->abandoned = false;
        if (!attempt->answered.wait_until(guard, deadline, [&] { return attempt->finished; })) {
            attempt->abandoned = true;
            pending = attempt;
            why = device_open_cpp::NoAnswer(waitMs);
            return nullptr;
        }
        if (!attempt->closed) {
            why = attempt->why;
            return std::move(attempt->device);
        }
        // It answered just as the last wait was given up, and closed what it got: open again.
        guard.unlock();
        attempt.reset();
    }
}

} // namespace platform
