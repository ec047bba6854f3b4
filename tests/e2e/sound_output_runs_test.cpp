// Runs of the installed game without a working sound output: none to open, one whose reader goes
// away while the game plays, and a standard error nobody reads. The game plays on silent, says
// why once in the error log and on standard error, and quits cleanly.
#include "e2e_run.h"
#include "from_program.h"

#include <filesystem>
#include <sys/stat.h>

namespace e2e {
namespace sound_output_runs_test_cpp {

class SoundOutputRuns : public ::testing::Test {
protected:
    // How often the log holds the text.
    int Logged(const std::string& text) const {
        const std::string log = dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt");
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            count++;
        return count;
    }
    bool CleanExit() const { return std::filesystem::exists(UserFolder(dir) + "GoodExit.dat"); }
    // A run of eight seconds on the game's clock: time enough for a lost output to show.
    TRun Run(const std::string& extra, const std::string& prefix = "") const {
        return RunGame(dir, extra, prefix, "",
                       testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle",
                       "8000 close\n");
    }
    // OpenAL Soft's wave writer, feeding a pipe whose reader takes the first byte and quits.
    std::string WaveIntoAPipeReadBriefly() const {
        const std::string fifo = dir / "output.wav";
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        dir.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + fifo + "\n");
        return "(head -c 1 " + TGameCommand::Quote(fifo) + " >/dev/null &);";
    }

    testsupport::TempDir dir;
};

TEST_F(SoundOutputRuns, WithoutADeviceTheGameSaysOnceThatItPlaysSilent) {
    const std::string said = "No sound device: OpenAL Soft could open no playback device "
                             "(ALSOFT_DRIVERS=nosuchdriver); the game plays silent.";
    const TRun run = Run("ALSOFT_DRIVERS=nosuchdriver");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Sleetwhistle V1.06: " + said + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(said), run.err.rfind(said)) << "once";
    EXPECT_EQ(Logged(said), 1);
    EXPECT_TRUE(CleanExit());
}

TEST_F(SoundOutputRuns, AnOutputWhoseReaderQuitsLeavesTheGamePlayingSilent) {
    const std::string said = "The sound device stopped playing; the game plays on silent.";
    const std::string reader = WaveIntoAPipeReadBriefly();
    const TRun run =
        RunGame(dir, "ALSOFT_DRIVERS=wave ALSOFT_CONF=" + TGameCommand::Quote(dir / "alsoft.conf"), reader);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Logged(said), 1) << run.err;
    EXPECT_NE(run.err.find("Sleetwhistle V1.06: " + said + "\n"), std::string::npos) << run.err;
    EXPECT_TRUE(CleanExit());
}

// Standard error into a pipe whose reader has gone: the game's lines to it are lost, not the game.
TEST_F(SoundOutputRuns, AStandardErrorNobodyReadsKillsNothing) {
    TGameCommand game(dir.Path(), testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle");
    game.Input = dir.Write("input.txt", "2000 close\n");
    game.SilentSound = false;
    game.Extra = "ALSOFT_DRIVERS=nosuchdriver"; // a line for standard error
    const std::string line = "set -o pipefail; { sleep 0.2; " + game.Line() + "; } 2>&1 | true";
    const int status = std::system(("bash -c " + TGameCommand::Quote(line)).c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Logged("No sound device"), 1);
    EXPECT_TRUE(CleanExit());
}

} // namespace sound_output_runs_test_cpp
} // namespace e2e
