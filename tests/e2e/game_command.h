// The one command line of every scripted run of the whole game: the test seams (headless message
// boxes, a seeded generator, the fake clock, OpenAL's null output, the input script, the frames
// and trace asked for) and a data home and a cache home of the run's own, so that no run reads or
// writes the user's folders, nor another run's. A run that shows an X error fails.
#pragma once

#include "XErrors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace e2e {

struct TGameCommand {
    // The binary run with the homes of a run folder (ending in "/"): home/ and cache/.
    TGameCommand(const std::string& runFolder, std::string binary)
        : Binary(std::move(binary)), DataHome(runFolder + "home"), CacheHome(runFolder + "cache"),
          RunCache(runFolder + "cache"), RunFolder(runFolder) {}

    std::string Binary;
    std::string DataHome; // XDG_DATA_HOME: the per-user folder is below it
    // XDG_CACHE_HOME: the drawing programs kept, and Mesa's own cache. Empty unsets it, so that the
    // game falls back to HOME/.cache: only for a run whose HOME is its own.
    std::string CacheHome;
    // Mesa keeps its shader cache below the cache home given, or else below the home folder of the
    // user's passwd entry, whatever HOME says: the real user's. So every run names Mesa's folder
    // itself: the cache home, or the run folder's cache/ when the cache home is unset.
    std::string RunCache;
    std::string Input;       // the input script
    std::string Frames;      // "folder:flip,flip,...", or empty for none
    std::string Trace;       // the milestones' file, or empty for none
    int ClockMs = 16;        // per flip
    bool SilentSound = true; // OpenAL's null output
    std::string Extra;       // more VAR=value words; they come after the seams, so they win
    std::string Prefix;      // shell words before everything: a umask, cd, or a launcher (private_display.sh)
    std::string Wrapper;     // a command the game runs under (a time limit)
    std::string Log;         // the file for standard error, and standard output too when LogOutput
    bool LogOutput = true;
    std::string RunFolder; // Run keeps the output here (output.txt) when no Log is named

    // The value in single quotes for the shell.
    static std::string Quote(const std::string& value) {
        std::string quoted = "'";
        for (char c : value)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    std::string Line() const {
        std::string line =
            Prefix + " env" + (CacheHome.empty() ? " -u XDG_CACHE_HOME" : "") +
            " SLEETWHISTLE_HEADLESS=1 SLEETWHISTLE_SEED=7 SLEETWHISTLE_CLOCK=" + std::to_string(ClockMs) +
            (SilentSound ? " ALSOFT_DRIVERS=null" : "") + " SLEETWHISTLE_INPUT=" + Quote(Input);
        if (!Frames.empty()) line += " SLEETWHISTLE_FRAMES=" + Quote(Frames);
        if (!Trace.empty()) line += " SLEETWHISTLE_TRACE=" + Quote(Trace);
        line += " XDG_DATA_HOME=" + Quote(DataHome);
        if (!CacheHome.empty()) line += " XDG_CACHE_HOME=" + Quote(CacheHome);
        line += " MESA_SHADER_CACHE_DIR=" + Quote(CacheHome.empty() ? RunCache : CacheHome);
        line += " " + Extra + " " + Wrapper + " " + Quote(Binary);
        if (!Log.empty()) line += (LogOutput ? " >" + Quote(Log) + " 2>&1" : " 2>" + Quote(Log));
        return line;
    }

    // Runs the line; the game's exit status, or -1 when it did not exit. Every run's output is
    // read for X errors: one without a Log keeps it in the run folder for that.
    int Run() const {
        TGameCommand logged = *this;
        if (logged.Log.empty()) logged.Log = RunFolder + "output.txt";
        int status = std::system(logged.Line().c_str());
        logged.ExpectNoXErrors();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The log shows no X error, whatever the status, unless the test is allowed one (XErrors.h).
    void ExpectNoXErrors() const {
        if (Log.empty()) return;
        std::ifstream in(Log, std::ios::binary);
        std::stringstream log;
        log << in.rdbuf();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string run = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
        const std::string errors = testsupport::XErrorsIn(log.str());
        EXPECT_TRUE(testsupport::XErrorsAllowed(run, errors)) << "X errors in the run:\n" << errors;
    }
};

} // namespace e2e
