// Runs the installed game under the test seams: headless message boxes, a seeded generator, a
// fake clock of 16 ms a frame, a temporary per-user folder and cache, and a script that ends with
// a close.
#pragma once

#include "TempDir.h"
#include "from_program.h"
#include "game_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace e2e {

struct TRun {
    int status = -1;
    std::string err; // standard error
};

// The per-user folder below the run's data home.
inline std::string UserFolder(const testsupport::TempDir& dir) {
    return dir / "home/Brindlecove/Sleetwhistle/";
}

// Runs the game with the seams and extra environment; shellPrefix goes before everything (a
// umask, or tests/support/private_display.sh for a display of its own); binary is the installed game unless
// given, and script the input (a close after two seconds unless given).
inline TRun RunGame(const testsupport::TempDir& dir, const std::string& extra = "",
                    const std::string& shellPrefix = "", const std::string& dataHome = "",
                    const std::string& binary = testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) +
                                                "/bin/sleetwhistle",
                    const std::string& script = "# the player closes the window\n2000 close\n") {
    TGameCommand game(dir.Path(), binary);
    game.Input = dir.Write("input.txt", script);
    if (!dataHome.empty()) game.DataHome = dataHome;
    game.SilentSound = false;
    game.Extra = extra;
    game.Prefix = shellPrefix;
    game.Log = dir / "stderr.txt";
    game.LogOutput = false;
    TRun run;
    run.status = game.Run();
    run.err = dir.Read("stderr.txt");
    return run;
}

// The status of a shell that runs the game (the game's own, or 128 + the signal that ended it) once
// it ends within the time given; else the game is killed and -1 returned.
inline int ShellEnded(pid_t shell, pid_t game, std::chrono::seconds within) {
    int status = 0;
    for (auto until = std::chrono::steady_clock::now() + within; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(50)))
        if (waitpid(shell, &status, WNOHANG) == shell) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    kill(game, SIGKILL);
    waitpid(shell, &status, 0);
    return -1;
}

// The lines of a text, each without its CR LF or LF.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The installed packaged defaults, as the game saves them: every graphics creation selects
// OpenGL and stores DRIVER=1; the name given goes on the PROFILE NAME line.
inline std::string SavedDefaults(const std::string& name = "") {
    std::ifstream in(testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) +
                         "/share/sleetwhistle/Data/Default.ini",
                     std::ios::binary);
    std::stringstream packaged;
    packaged << in.rdbuf();
    std::string text;
    for (std::string line : Lines(packaged.str())) {
        if (line.rfind("DRIVER=", 0) == 0) line = "DRIVER=1";
        if (line.rfind("PROFILE NAME=", 0) == 0) line = "PROFILE NAME=" + name;
        text += line + "\r\n";
    }
    return text;
}

} // namespace e2e
