// How a lost Wayland connection is named in the words that end the game: the compositor's socket
// as libwayland found it, and the cause libwayland kept.
#include "platform/window/wayland_connection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace wayland_connection_test_cpp {

using namespace platform;

TEST(WaylandConnection, ALostConnectionIsNamedByItsSocketAndTheCauseLibwaylandKept) {
    const struct {
        const char* waylandDisplay; // null: unset
        int error;
        const char* display;
        const char* cause;
    } cases[] = {
        // The compositor gone: a read found its end closed, or a write failed there.
        {nullptr, EPIPE, "wayland-0", "the compositor ended or closed it"},
        {"wayland-1", ECONNRESET, "wayland-1", "the compositor ended or closed it"},
        {"/run/user/1000/wayland-2", EPROTO, "/run/user/1000/wayland-2",
         "the compositor refused a request and closed it"},
        // Any other failure in the system's words.
        {"wayland-1", ENOMEM, "wayland-1", "cannot allocate memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(WaylandDisplayName(c.waylandDisplay), c.display);
        EXPECT_EQ(WaylandLostCause(c.error), c.cause) << "errno " << c.error;
    }
}

} // namespace wayland_connection_test_cpp
