// The installed game from its first start to its end: the per-user folder and its files, their
// modes, an error caught once the graphics mode is about to open, an error before it, a driver
// that makes no OpenGL context, and a broken input script.
#include "FileModes.h"
#include "e2e_run.h"
#include "from_program.h"

#include "platform/render/font.h"
#include "platform/system/files.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace startup_runs_test_cpp {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Startup, AFirstStartMakesTheUserFolderWithTheDefaultsAndEndsCleanly) {
    testsupport::TempDir dir;
    TRun run = RunGame(dir, "ALSOFT_DRIVERS=null");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string folder = UserFolder(dir);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"GoodExit.dat", "Sleetwhistle.ini", "profiles"}));
    EXPECT_EQ(dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini"), SavedDefaults());
    EXPECT_TRUE(Entries(folder + "profiles").empty());
    EXPECT_EQ(run.err.find("NOTIFY"), std::string::npos) << run.err;
}

TEST(Startup, NothingTheGameMakesIsWritableByOthersEvenUnderAnOpenUmask) {
    testsupport::TempDir dir;
    TRun run = RunGame(dir, "ALSOFT_DRIVERS=null", "umask 000;");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "home/Brindlecove")) {
        EXPECT_EQ(testsupport::ModeOf(entry.path().string()) & S_IWOTH, 0u) << entry.path();
    }
    EXPECT_EQ(testsupport::ModeOf(dir / "home/Brindlecove") & S_IWOTH, 0u);
}

TEST(Startup, AnErrorOnceTheModeIsAboutToOpenIsLoggedWithItsStageAndFails) {
    testsupport::TempDir dir;
    // A display of its own, smaller than the game's mode.
    TRun run = RunGame(dir, "ALSOFT_DRIVERS=null",
                       "sh " + testsupport::FromProgram(SLEETWHISTLE_PRIVATE_DISPLAY) + " --size 640x400");
    const std::string message = "(11304) Cannot find a suitable resolution. Desktop Resolution= 640x400";
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("NOTIFY: " + message), std::string::npos) << run.err;
    std::vector<std::string> log = Lines(dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt"));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], std::string(57, '-'));
    EXPECT_EQ(log[1].rfind("Date: ", 0), 0u) << log[1];
    EXPECT_NE(log[1].find("   Time: "), std::string::npos) << log[1];
    EXPECT_EQ(log[2], message);
    EXPECT_FALSE(fs::exists(UserFolder(dir) + "GoodExit.dat"));
}

// The per-user folder cannot be made: the box (NOTIFY) and standard error, before the box waits,
// name the system's cause, as there is no log to read it in. A home the player may not write is
// tried as an ordinary user.
TEST(Startup, AnErrorBeforeTheModeFailsWithoutALogAndTheBoxNamesItsCause) {
    const struct {
        const char* what;
        const char* cause;
    } cases[] = {{"a file", "not a directory"},
                 {"a folder the player may not write", "permission denied"},
                 {"a name too long", "file name too long"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        std::string home = dir / "home";
        std::string asUser;
        if (c.cause == std::string("not a directory")) {
            home = dir.Write("home", "not a folder");
        } else if (c.cause == std::string("permission denied")) {
            fs::create_directory(home);
            fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
            fs::permissions(dir.Path(), fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);
            if (geteuid() == 0) asUser = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
        } else {
            home = dir / std::string(300, 'h');
        }
        TRun run = RunGame(dir, "ALSOFT_DRIVERS=null", asUser, home);
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string message =
            "Cannot create shared data folder " + home + "/Brindlecove/Sleetwhistle/: " + c.cause;
        EXPECT_NE(run.err.find(message + "\nNOTIFY: " + message + "\n"), std::string::npos)
            << "the line before the box: " << run.err;
        std::vector<std::string> left{"home", "input.txt", "stderr.txt"};
        if (c.cause == std::string("file name too long")) left.erase(left.begin());
        EXPECT_EQ(Entries(dir.Path()), left);
    }
}

// The game copied without its data folder, or with one that lost its packaged settings: the
// message says what is missing and where, the run fails, and nothing of the player's is written:
// neither a first settings file made of built-in values, nor a change to an earlier run's files.
TEST(Startup, WithoutItsDataFolderTheGameWritesNothingAndSaysWhereItLooked) {
    const struct {
        const char* what;
        const char* keep; // of the installed data, copied beside the game
        const char* said; // after the copy's data folder
    } cases[] = {
        {"the binary alone", nullptr, "The game's data folder is missing: it was looked for at "},
        {"the packaged settings gone", "Data/fonts", "Error loading file "},
    };
    for (const auto& c : cases) {
        for (const bool earlierRun : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (earlierRun ? ", after a run that crashed after a change" : ""));
            testsupport::TempDir dir;
            const std::string copy = dir / "copy";
            fs::create_directories(copy + "/bin");
            fs::copy(testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/bin/sleetwhistle",
                     copy + "/bin/sleetwhistle");
            if (c.keep) {
                fs::create_directories(copy + "/share/sleetwhistle/" + c.keep);
                fs::copy(testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/share/sleetwhistle/" +
                             std::string(c.keep),
                         copy + "/share/sleetwhistle/" + c.keep, fs::copy_options::recursive);
            }
            if (earlierRun) {
                dir.Write("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini", "MUSIC VOLUME=40\r\nINTRO=1\r\n");
                dir.Write("home/Brindlecove/Sleetwhistle/inichanged.dat", "");
            }
            TRun run = RunGame(dir, "ALSOFT_DRIVERS=null", "", "", copy + "/bin/sleetwhistle");
            EXPECT_EQ(run.status, 1) << run.err;
            const std::string data = fs::canonical(copy).string() + "/share/sleetwhistle/Data/";
            const std::string message = c.said + data + (c.keep ? "Default.ini" : "");
            EXPECT_NE(run.err.find("NOTIFY: " + message + "\n"), std::string::npos) << run.err;
            if (!earlierRun) {
                EXPECT_FALSE(fs::exists(dir / "home/Brindlecove")) << "nothing made in the player's folder";
                continue;
            }
            EXPECT_EQ(Entries(UserFolder(dir)),
                      (std::vector<std::string>{"ErrorLog.txt", "Sleetwhistle.ini", "inichanged.dat"}));
            EXPECT_EQ(dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini"),
                      "MUSIC VOLUME=40\r\nINTRO=1\r\n");
            EXPECT_NE(dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt").find(message),
                      std::string::npos);
        }
    }
}

TEST(Startup, AMissingOrDamagedFontEndsTheRunWithItsPathInTheLog) {
    const std::optional<std::string> whole = platform::ReadRegularFile(
        testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX) + "/share/sleetwhistle/Data/fonts/card.ttf",
        platform::kMaxFontFileBytes);
    ASSERT_TRUE(whole);
    // A font cut short still opens, but its glyphs come out empty: every text would be blank.
    const std::pair<const char*, std::optional<std::string>> fonts[] = {
        {"missing", std::nullopt},
        {"not a font", "not a font"},
        {"cut to half its length", whole->substr(0, whole->size() / 2)},
    };
    for (const auto& [name, bytes] : fonts) {
        SCOPED_TRACE(name);
        testsupport::TempDir dir;
        // A copy of the installed tree without its font, or with a damaged one: a plain copy, as
        // hard links cannot reach a temporary folder on another filesystem.
        const std::string copy = dir / "copy";
        fs::copy(testsupport::FromProgram(SLEETWHISTLE_E2E_PREFIX), copy, fs::copy_options::recursive);
        fs::remove(copy + "/share/sleetwhistle/Data/fonts/card.ttf");
        if (bytes) dir.Write("copy/share/sleetwhistle/Data/fonts/card.ttf", *bytes);
        TRun run = RunGame(dir, "ALSOFT_DRIVERS=null", "", "", copy + "/bin/sleetwhistle");
        EXPECT_EQ(run.status, 1) << run.err;
        // The whole path as it is on disk, with no ".." step from bin/.
        const std::string message =
            "Error loading file " + fs::canonical(copy).string() + "/share/sleetwhistle/Data/fonts/card.ttf";
        EXPECT_NE(run.err.find("NOTIFY: " + message + "\n"), std::string::npos) << run.err;
        std::vector<std::string> log = Lines(dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt"));
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0], std::string(57, '-'));
        EXPECT_EQ(log[2], message);
    }
}

TEST(Startup, WithoutADisplayTheRunEndsAtOnceWithAClearError) {
    // The video driver the system picks, and one the user asks for that needs a display.
    for (const std::string driver : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=x11"}) {
        SCOPED_TRACE(driver);
        testsupport::TempDir dir;
        TRun run = RunGame(dir, "ALSOFT_DRIVERS=null", "env -u DISPLAY -u WAYLAND_DISPLAY " + driver);
        const std::string message = "No display found: Sleetwhistle needs a graphical desktop session.";
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_NE(dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt").find(message), std::string::npos);
    }
}

TEST(Startup, WhereNoOpenGLContextCanBeMadeTheRunEndsWithTheDriversBoxAndLog) {
    // Each way a context is refused: Mesa offering no OpenGL 3.3, no driver to load, and indirect
    // GLX (what a remote X session gets), which the X server refuses with an X error that Xlib's
    // own handler would end the program on; and an address space too small to map the driver in.
    struct Way {
        const char* name;
        const char* environment;
        const char* line; // the platform's own line on standard error
        const char* shell = "";
        const char* because = ""; // what the box says of the cause, besides what was tried
    };
    const Way ways[] = {
        {"no OpenGL 3.3", "MESA_GL_VERSION_OVERRIDE=3.2", "Cannot create an OpenGL 3.3 context: "},
        {"indirect GLX", "LIBGL_ALWAYS_INDIRECT=1", "Cannot create an OpenGL 3.3 context: "},
        // Mesa then falls back on indirect GLX, or finds no GLX at all.
        {"no driver to load", "LIBGL_DRIVERS_PATH=/nonexistent", "Cannot create "},
        {"too little address space", "", "Cannot create ", "ulimit -v 200000;",
         "; the address space is limited to 200000 KiB (ulimit -v))\n"},
    };
    const std::string message = "(111) No DirectX or OpenGL 3D Drivers Found!";
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        testsupport::TempDir dir;
        TRun run = RunGame(dir, std::string("ALSOFT_DRIVERS=null ") + way.environment, way.shell);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(way.line), std::string::npos) << run.err;
        // The box says what was tried and why it failed.
        EXPECT_NE(run.err.find("NOTIFY: " + message + " (tried "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(way.because), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("X Error of failed request"), std::string::npos) << run.err;
        EXPECT_NE(dir.Read("home/Brindlecove/Sleetwhistle/ErrorLog.txt").find(message), std::string::npos);
    }
}

TEST(Startup, ABrokenInputScriptIsRefusedWithAClearError) {
    testsupport::TempDir dir;
    std::string script = dir.Write("broken.txt", "100 fly_away\n");
    TRun run = RunGame(dir, "SLEETWHISTLE_INPUT=" + script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("line 1: unknown event"), std::string::npos) << run.err;
}

} // namespace startup_runs_test_cpp
} // namespace e2e
