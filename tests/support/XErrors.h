// What a run of the game wrote about X errors. The game goes on after an X error nobody waits for,
// writing it down, so a run's exit status alone lets one through: every run that keeps the game's
// output checks it here.
#pragma once

#include <array>
#include <string>

namespace testsupport {

// The lines of the output that report an X error ("X error, the game goes on: ...", the game's
// end on them, the error met while the window was made, Xlib's own report), each with its line
// end; "" when none. An error quoted as the cause of a failure the game reports itself ("Cannot
// create ... (X error: ...)") is not one of them: the run ends on it with the game's own status.
inline std::string XErrorsIn(const std::string& output) {
    std::string lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        end = end == std::string::npos ? output.size() : end + 1;
        const std::string line = output.substr(start, end - start);
        const bool xError =
            line.find("X error") != std::string::npos || line.find("X Error") != std::string::npos;
        if (xError && line.find("(X error: ") == std::string::npos) lines += line;
        start = end;
    }
    return lines;
}

// An X error a run may show, raised by a race with the desktop that the game cannot avoid (say
// which in a comment beside the entry): the run (test name, "Suite.Test") and the error's words
// ("BadWindow"). The run fails on any other.
struct TXErrorAllowance {
    const char* run;
    const char* error;
};
// None: every run ends without an X error.
inline constexpr std::array<TXErrorAllowance, 0> X_ERRORS_ALLOWED{};

// Whether every X error line (as XErrorsIn gives them) is one the run named may show.
inline bool XErrorsAllowed(const std::string& run, const std::string& errorLines) {
    size_t start = 0;
    while (start < errorLines.size()) {
        size_t end = errorLines.find('\n', start);
        end = end == std::string::npos ? errorLines.size() : end + 1;
        const std::string line = errorLines.substr(start, end - start);
        bool allowed = false;
        for (const TXErrorAllowance& allowance : X_ERRORS_ALLOWED)
            allowed = allowed || (run == allowance.run && line.find(allowance.error) != std::string::npos);
        if (!allowed) return false;
        start = end;
    }
    return true;
}

} // namespace testsupport
