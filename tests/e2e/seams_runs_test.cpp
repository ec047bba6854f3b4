// The test seams' values as the installed game takes them: a value a seam can use starts the game,
// one it cannot use ends the run at once, before the per-user folder, the cache or a window is
// made, with status 2 and a message naming the variable and the value.
#include "Unprivileged.h"
#include "e2e_run.h"
#include "from_program.h"

#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace seams_runs_test_cpp {

struct TSeamCase {
    std::string name;
    std::string value; // "{dir}" stands for the test's temporary folder
    bool refused = true;
    std::string makes = ""; // a file below the test's folder a run that starts must have written
};

std::string Filled(std::string value, const testsupport::TempDir& dir) {
    const std::string mark = "{dir}";
    if (size_t at = value.find(mark); at != std::string::npos) value.replace(at, mark.size(), dir.Path());
    return value;
}

// Root reads every file: as root, the run of a file it may not read is the unprivileged user's
// (nobody's), who may pass through the test's folder to the file. The build may lie where nobody
// cannot reach it (under /root), so nobody runs a copy of the binary in the test's folder: the
// refusal comes before the game looks for its data folder.
std::string Unprivileged(const testsupport::TempDir& dir, std::string& binary) {
    if (geteuid() != 0) return "";
    chmod(dir.Path().c_str(), 0711);
    binary = dir / "sleetwhistle";
    std::filesystem::copy_file(testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle",
                               binary);
    chmod(binary.c_str(), 0755);
    return " setpriv --reuid=65534 --regid=65534 --clear-groups";
}

TEST(Seams, AValueASeamCannotUseIsRefusedAtStartWithStatusTwo) {
    const std::vector<TSeamCase> cases = {
        {"SLEETWHISTLE_CLOCK", "1", false},
        {"SLEETWHISTLE_CLOCK", "1000", false},
        {"SLEETWHISTLE_CLOCK", "0"},
        {"SLEETWHISTLE_CLOCK", "-16"},
        {"SLEETWHISTLE_CLOCK", "abc"},
        {"SLEETWHISTLE_CLOCK", "16ms"},
        {"SLEETWHISTLE_CLOCK", "1001"},
        // What atoi or strtol would take
        {"SLEETWHISTLE_CLOCK", "+16"},
        {"SLEETWHISTLE_CLOCK", " 16"},
        {"SLEETWHISTLE_CLOCK", "99999999999999999999"},
        {"SLEETWHISTLE_SEED", "0", false},
        {"SLEETWHISTLE_SEED", "-2147483648", false},
        {"SLEETWHISTLE_SEED", "2147483648"},
        {"SLEETWHISTLE_SEED", "7.5"},
        {"SLEETWHISTLE_SEED", "x"},
        {"SLEETWHISTLE_AUTOPLAY", "1", false},
        {"SLEETWHISTLE_AUTOPLAY", "0"},
        {"SLEETWHISTLE_AUTOPLAY", "-600"},
        {"SLEETWHISTLE_AUTOPLAY_LEVELS", "3", false},
        {"SLEETWHISTLE_AUTOPLAY_LEVELS", "0"},
        {"SLEETWHISTLE_AUTOPLAY_LEVELS", "many"},
        {"SLEETWHISTLE_AUTOPLAY_SAME_LEVEL", "1", false},
        {"SLEETWHISTLE_AUTOPLAY_SAME_LEVEL", "yes"},
        {"SLEETWHISTLE_AUDIO_DELAY", "0", false},
        {"SLEETWHISTLE_AUDIO_DELAY", "1000", false},
        {"SLEETWHISTLE_AUDIO_DELAY", "-1"},
        {"SLEETWHISTLE_AUDIO_DELAY", "1001"},
        {"SLEETWHISTLE_AUDIO_DELAY", "soon"},
        {"SLEETWHISTLE_INPUT", "{dir}"},
        {"SLEETWHISTLE_INPUT", "{dir}missing.txt"},
        {"SLEETWHISTLE_INPUT", "{dir}locked.txt"},
        {"SLEETWHISTLE_INPUT", "{dir}malformed.txt"},
        // The flips are numbers as above, from 1 up, and a comma may end the list; none at all is
        // for the level bot, which names its own. The folder is made at the first frame kept.
        {"SLEETWHISTLE_FRAMES", "{dir}:", false},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:1,30,", false, "new/frames/frame-30.png"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:abc"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:0"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:-5"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:+5"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:1, 30"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:1,,30"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames:99999999999999999999"},
        {"SLEETWHISTLE_FRAMES", "{dir}new/frames"},
        {"SLEETWHISTLE_FRAMES", ":30"},
        {"SLEETWHISTLE_FRAMES", "{dir}malformed.txt:30"},
        {"SLEETWHISTLE_FRAMES", "{dir}malformed.txt/frames:30"},
        {"SLEETWHISTLE_FRAMES", "{dir}locked:30"},
        {"SLEETWHISTLE_FRAMES", "{dir}locked/frames:30"},
        // A file the run may append to, or make in a folder that is there (at its first present:
        // these runs present nothing).
        {"SLEETWHISTLE_DAMAGE", "{dir}damage.txt", false},
        {"SLEETWHISTLE_DAMAGE", "{dir}"},
        {"SLEETWHISTLE_DAMAGE", "{dir}new/damage.txt"},
        {"SLEETWHISTLE_DAMAGE", "{dir}malformed.txt/damage.txt"},
        {"SLEETWHISTLE_DAMAGE", "{dir}locked.txt"},
        {"SLEETWHISTLE_DAMAGE", "{dir}locked/damage.txt"},
        // The emulated swap chain's back buffers: 1 to 8.
        {"SLEETWHISTLE_SWAP_CHAIN", "3", false},
        {"SLEETWHISTLE_SWAP_CHAIN", "0"},
        {"SLEETWHISTLE_SWAP_CHAIN", "9"},
        {"SLEETWHISTLE_SWAP_CHAIN", "two"},
        // The zlib level of the frames kept: 0 to 9.
        {"SLEETWHISTLE_FRAME_PNG_LEVEL", "1", false},
        {"SLEETWHISTLE_FRAME_PNG_LEVEL", "10"},
        {"SLEETWHISTLE_FRAME_PNG_LEVEL", "fast"},
        // The switches: 0 or 1 and nothing else.
        {"SLEETWHISTLE_HEADLESS", "1", false},
        {"SLEETWHISTLE_HEADLESS", "yes"},
        {"SLEETWHISTLE_DRAW_ON_READ", "0", false},
        {"SLEETWHISTLE_DRAW_ON_READ", "true"},
        {"SLEETWHISTLE_OFFSCREEN_FRAME", "1", false},
        {"SLEETWHISTLE_OFFSCREEN_FRAME", "no"},
        {"SLEETWHISTLE_WHOLE_FRAMES", "0", false},
        {"SLEETWHISTLE_WHOLE_FRAMES", "2"},
        {"SLEETWHISTLE_WHOLE_FRAMES", " 1"},
        // The trace's file, as the damage's.
        {"SLEETWHISTLE_TRACE", "{dir}trace.txt", false, "trace.txt"},
        {"SLEETWHISTLE_TRACE", "{dir}"},
        {"SLEETWHISTLE_TRACE", "{dir}new/trace.txt"},
        {"SLEETWHISTLE_TRACE", "{dir}locked.txt"},
    };
    for (const TSeamCase& c : cases) {
        SCOPED_TRACE(c.name + "=" + c.value);
        testsupport::TempDir dir;
        const std::string value = Filled(c.value, dir);
        chmod(dir.Write("locked.txt", "2000 close\n").c_str(), 0);
        std::filesystem::create_directory(dir / "locked");
        chmod((dir / "locked").c_str(), 0555);
        dir.Write("malformed.txt", "# a line of no event the game knows\n100 frobnicate 3\n2000 close\n");
        // A refused value must end the run before any display is asked for: without one, a run
        // that went on would end with the no-display error (status 1) instead. A value taken starts
        // the game on the test's display and the script closes it at 600 ms, past the 30th flip
        // a frames' case keeps. A run that hangs is killed: a run of a clock of 1 ms draws 600
        // frames, and 2,000 took over 30 seconds on a busy machine.
        std::string prefix =
            "timeout -s KILL 120" +
            std::string(c.refused ? " env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11" : "");
        std::string binary = testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle";
        if (c.value.starts_with("{dir}locked")) {
            // As root with a TMPDIR closed to others, nobody cannot reach the test's folder.
            if (const std::string why = testsupport::Unprivileged(dir.Path()).WhyNot(); !why.empty()) {
                std::cout << "[ NOT RUN  ] " << c.name << "=" << c.value << ": " << why << std::endl;
                continue;
            }
            prefix += Unprivileged(dir, binary);
        }
        TRun run = RunGame(dir, "ALSOFT_DRIVERS=null " + c.name + "='" + value + "'", prefix, "", binary,
                           "# the player closes the window\n600 close\n");
        if (!c.refused) {
            EXPECT_EQ(run.status, 0) << run.err;
            if (!c.makes.empty()) {
                EXPECT_TRUE(std::filesystem::exists(dir / c.makes)) << c.makes;
            }
            continue;
        }
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.name), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(value), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "the run went on to make the user folder";
        EXPECT_FALSE(std::filesystem::exists(dir / "cache")) << "the run went on to make the cache";
        EXPECT_FALSE(std::filesystem::exists(dir / "new")) << "the run made the frames folder";
    }
}

} // namespace seams_runs_test_cpp
} // namespace e2e
