#include "desktop_session.h"
#include "from_program.h"

#include "GLWindow.h"
#include "XErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace desktop {

namespace {
namespace desktop_session_cpp {

// The Debian package of each program the runs start.
const std::map<std::string, std::string> PACKAGES = {
    {"Xvfb", "xvfb"},
    {"weston", "weston"},
    {"weston-simple-shm", "weston"},
    {"weston-flower", "weston"},
    {"Xwayland", "xwayland"},
    {"i3", "i3-wm"},
    {"xdotool", "xdotool"},
    {"xmessage", "x11-utils"},
    {"kwin_wayland", "kwin-wayland"},
    {"dbus-run-session", "dbus-daemon"},
    {"cage", "cage"},
    {"miral-shell", "mir-demos"},
    {"openbox", "openbox"},
    {"xfwm4", "xfwm4"},
    {"metacity", "metacity"},
    {"xrandr", "x11-xserver-utils"},
    {"xset", "x11-xserver-utils"},
    {"i3lock", "i3lock"},
    {"xsecurelock", "xsecurelock"},
    {"xtrlock", "xtrlock"},
    {"xautolock", "xautolock"},
    {"sway", "sway"},
    {"swaymsg", "sway"},
    {"swaylock", "swaylock"},
};

// The per-user folder below the run folder (XDG_DATA_HOME is its home/).
const std::string USER = "home/Brindlecove/Sleetwhistle/";

} // namespace desktop_session_cpp
} // namespace

// ---- the run ----

namespace {
namespace desktop_session_cpp {

// The suite's X servers' script (tests/support/x_servers.sh) run with the arguments: its standard
// output's lines.
std::vector<std::string> XServers(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return {};
    }
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> words = {"sh", testsupport::FromProgram(SLEETWHISTLE_X_SERVERS)};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv("/bin/sh", argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            text.append(buffer, size_t(got));
        else if (errno != EINTR)
            break;
    close(out[0]);
    waitpid(child, nullptr, 0);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace desktop_session_cpp
} // namespace

TDesktopRun::TDesktopRun() {
    const char* override = std::getenv("SLEETWHISTLE_DESKTOP_GAME");
    gameTree =
        override && *override ? std::string(override) : testsupport::FromProgram(SLEETWHISTLE_DESKTOP_TREE);
    runtimeDir = user.dir / "runtime";
    fs::create_directories(runtimeDir);
    chmod(runtimeDir.c_str(), 0700);
    fs::create_directories(user.dir / "cache");
}

TDesktopRun::~TDesktopRun() {
    // The game first, then the clients' desktop, then the display they all draw on.
    game.Stop();
    if (desktopEndsWithItsProgram) desktopProcess.EndChildren();
    desktopProcess.Stop();
    // Nothing the run started outlives it, whatever session a desktop started it in: given a
    // moment to follow the desktop, what is left is ended and named.
    WaitUntil(3.0, [this] { return RunProcesses().empty(); });
    const std::vector<std::string> left = RunProcesses();
    for (const std::string& process : left)
        kill(pid_t(std::stol(process)), SIGKILL);
    EXPECT_TRUE(left.empty()) << "still running after the run:" << [&] {
        std::string names;
        for (const std::string& process : left)
            names += "\n  " + process;
        return names;
    }();
    screen.reset();
    if (xvfbPid > 0) desktop_session_cpp::XServers({"end_x_run", xRun.Path()});
    ExpectNoXErrors();
}

void TDesktopRun::ExpectNoXErrors() const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
    const std::string errors = testsupport::XErrorsIn(user.dir.Read("game.log"));
    EXPECT_TRUE(testsupport::XErrorsAllowed(name, errors)) << "the game met X errors:\n" << errors << Logs();
}

std::vector<std::string> TDesktopRun::RunProcesses() const {
    return desktop_session_cpp::XServers({"run_processes", RunMark()});
}

std::string TDesktopRun::RunMark() const {
    return "XDG_RUNTIME_DIR=" + runtimeDir;
}

void TDesktopRun::NoteDisplay(const std::string& display) {
    if (xvfbPid > 0)
        desktop_session_cpp::XServers({"note_display", xRun.Path(), display.substr(display.find(':') + 1)});
}

std::string TDesktopRun::Missing(const std::vector<std::string>& programs) {
    std::string missing;
    for (const std::string& program : programs)
        if (FindProgram(program).empty())
            missing +=
                "\n  " + program + " (Debian package " + desktop_session_cpp::PACKAGES.at(program) + ")";
    return missing.empty() ? "" : "these programs are not installed:" + missing;
}

void TDesktopRun::PrepareAnna(bool fullScreen, bool intro, bool makersSplash) {
    // The defaults of the tree that runs, as the player's settings file (CR LF).
    std::ifstream in(gameTree + "/share/sleetwhistle/Data/Default.ini", std::ios::binary);
    std::stringstream packaged;
    packaged << in.rdbuf();
    ASSERT_FALSE(packaged.str().empty()) << "no Default.ini in " << gameTree;
    std::string settings, line;
    while (std::getline(packaged, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("INTRO=", 0) == 0) line = intro ? "INTRO=1" : "INTRO=0";
        if (line.rfind("FADE=", 0) == 0) line = makersSplash ? "FADE=1" : "FADE=0";
        if (line.rfind("PROFILE NAME=", 0) == 0) line = "PROFILE NAME=Anna";
        if (line.rfind("FULL SCREEN=", 0) == 0) line = fullScreen ? "FULL SCREEN=1" : "FULL SCREEN=0";
        settings += line + "\r\n";
    }
    user.dir.Write(desktop_session_cpp::USER + "Sleetwhistle.ini", settings);
    anna = gameruns::FixtureProfileAtLevel(1);
    user.dir.Write(desktop_session_cpp::USER + "profiles/Anna.dat", EncodeProfileFields(anna));
}

bool TDesktopRun::StartXvfb(bool stripBelow) {
    // weston's x11 backend moves its pointer by the X pointer's steps, from where the X pointer last
    // entered its window: a strip of Xvfb below the output lets the pointer enter it anew.
    pointerEntryY = stripBelow ? output.h + STRIP_H / 2 : -1;
    const std::string size =
        std::to_string(output.w) + "x" + std::to_string(output.h + (stripBelow ? STRIP_H : 0));
    // Outside the test's processes, watched until the test has gone, whatever ended it: then what
    // still runs of the run is killed, the Xvfb ended and the run's folder removed.
    const std::vector<std::string> said =
        desktop_session_cpp::XServers({"start", xRun.Path(), std::to_string(getpid()), "--size", size,
                                       "--mark", RunMark(), "--remove", user.dir.Path(), "-br"});
    std::istringstream words(said.empty() ? "" : said.back());
    std::string number;
    if (!(words >> number >> xvfbPid)) return false;
    xvfbDisplay = ":" + number;
    XDisplay = xvfbDisplay;
    screen = std::make_unique<TXDisplay>(xvfbDisplay);
    return screen->Open();
}

std::string TDesktopRun::AsOrdinaryUser() {
    if (geteuid() != 0) return "";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return "the system has no user nobody";
    // nobody must pass through every folder above the run's.
    fs::path runFolder = user.dir.Path();
    if (!runFolder.has_filename()) runFolder = runFolder.parent_path();
    for (fs::path folder = runFolder.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        struct stat info;
        if (stat(folder.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return "nobody cannot pass through " + folder.string() + " (a TMPDIR closed to others)";
        if (folder == folder.root_path()) break;
    }
    runUid = nobody->pw_uid;
    runGid = nobody->pw_gid;
    // The game tree as an ordinary user's copy: the build's may lie where nobody cannot read.
    const std::string copy = user.dir / "game";
    std::error_code error;
    fs::copy(gameTree, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) return "cannot copy the game tree: " + error.message();
    gameTree = copy;
    for (const auto& entry : fs::recursive_directory_iterator(runFolder))
        if (lchown(entry.path().c_str(), runUid, runGid) != 0)
            return "cannot give " + entry.path().string() + " to nobody";
    if (chown(runFolder.c_str(), runUid, runGid) != 0) return "cannot give the run's folder to nobody";
    return "";
}

bool TDesktopRun::StartAsUser(TProcess& process, const std::vector<std::string>& argv, const TEnvChanges& env,
                              const std::string& log) {
    process.RunAs(runUid, runGid);
    TEnvChanges withHome = env;
    if (runUid != uid_t(-1)) {
        withHome["HOME"] = user.dir / "home";
        withHome["USER"] = "nobody";
    }
    return process.Start(argv, withHome, log);
}

namespace {
namespace desktop_session_cpp {

// The folder of LD_LIBRARY_PATH that holds an SDL 2 library, if any: where the suite runs against
// another SDL than the system's.
fs::path NamedSdlFolder() {
    const char* path = std::getenv("LD_LIBRARY_PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && fs::exists(fs::path(folder) / "libSDL2-2.0.so.0"))
            return fs::canonical(folder);
    return {};
}

// The folder of the SDL 2 library the program mapped, once the process runs it; empty if it did
// not within the time.
fs::path LoadedSdlFolder(pid_t pid, const std::string& program) {
    const std::string proc = "/proc/" + std::to_string(pid);
    fs::path folder;
    WaitUntil(10, [&] {
        std::error_code error;
        // Before the exec the child maps what the test itself loaded.
        if (fs::read_symlink(proc + "/exe", error) != fs::weakly_canonical(program)) return false;
        std::ifstream maps(proc + "/maps");
        std::string line;
        while (std::getline(maps, line)) {
            const size_t at = line.find('/');
            if (at != std::string::npos && line.find("/libSDL2-2.0.so", at) != std::string::npos) {
                folder = fs::path(line.substr(at)).parent_path();
                return true;
            }
        }
        return false;
    });
    return folder;
}

} // namespace desktop_session_cpp
} // namespace

// The loader passes over a folder of LD_LIBRARY_PATH that the run's user cannot read, without a
// word: a run meant for another SDL would test the system's.
bool TDesktopRun::LoadsTheNamedSdl(pid_t pid, const std::string& program) {
    const fs::path named = desktop_session_cpp::NamedSdlFolder();
    if (named.empty()) return true;
    const fs::path loaded = desktop_session_cpp::LoadedSdlFolder(pid, program);
    if (loaded == named) return true;
    ADD_FAILURE() << "the game loaded SDL from " << (loaded.empty() ? "nowhere" : loaded.string())
                  << ", not from " << named.string() << ", which LD_LIBRARY_PATH names";
    return false;
}

TEnvChanges TDesktopRun::SoundToWave(const std::string& path) {
    const std::string config = user.dir.Write("alsoft.conf", "[wave]\nfile = " + path + "\n");
    // Readable by the run's user, whoever that becomes.
    chmod(config.c_str(), 0644);
    return {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", config}};
}

bool TDesktopRun::StartGame(const std::string& videoDriver, const TEnvChanges& seams) {
    TEnvChanges env = seams;
    env.insert({
        {"SDL_VIDEODRIVER", videoDriver},
        {"XDG_RUNTIME_DIR", runtimeDir},
        {"SLEETWHISTLE_HEADLESS", "1"},
        {"SLEETWHISTLE_TRACE", user.dir / "trace.txt"},
        {"ALSOFT_DRIVERS", "null"},
        {"XDG_DATA_HOME", user.dir / "home"},
        {"XDG_CACHE_HOME", user.dir / "cache"},
        {"MESA_SHADER_CACHE_DIR", user.dir / "cache"},
    });
    if (videoDriver == "wayland") {
        env["DISPLAY"] = std::nullopt;
        env["WAYLAND_DISPLAY"] = waylandName;
    } else {
        env["DISPLAY"] = XDisplay;
        env["WAYLAND_DISPLAY"] = std::nullopt;
    }
    // Real time and real input: no seam of the scripted runs reaches the game.
    for (char** e = environ; *e; ++e) {
        const std::string word = *e;
        const std::string name = word.substr(0, word.find('='));
        if (name.rfind("SLEETWHISTLE_", 0) == 0 && !env.count(name)) env[name] = std::nullopt;
    }
    if (!StartAsUser(game, {gameTree + "/bin/sleetwhistle"}, env, user.dir / "game.log")) return false;
    return LoadsTheNamedSdl(game.Pid(), gameTree + "/bin/sleetwhistle");
}

bool TDesktopRun::StartWaylandClient(TProcess& process, const std::vector<std::string>& argv,
                                     const std::string& log) {
    return StartAsUser(process, argv,
                       {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", waylandName}, {"XDG_RUNTIME_DIR", runtimeDir}},
                       user.dir / log);
}

bool TDesktopRun::StartXClient(TProcess& process, const std::vector<std::string>& argv,
                               const std::string& log) {
    return process.Start(argv, {{"DISPLAY", XDisplay}, {"XDG_RUNTIME_DIR", runtimeDir}}, user.dir / log);
}

std::string TDesktopRun::Setting(const std::string& key) const {
    std::istringstream lines(user.dir.Read(desktop_session_cpp::USER + "Sleetwhistle.ini"));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "";
}

bool TDesktopRun::TraceHas(const std::string& milestone) const {
    return TraceCount(milestone) > 0;
}

std::vector<double> TDesktopRun::TraceTimes(const std::string& milestone) const {
    std::istringstream lines(user.dir.Read("trace.txt"));
    std::string line;
    std::vector<double> times;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, milestone.size(), milestone) == 0)
            times.push_back(std::atof(line.substr(0, space).c_str()) / 1e6);
    }
    return times;
}

int TDesktopRun::TraceCount(const std::string& milestone) const {
    return int(TraceTimes(milestone).size());
}

std::optional<double> TDesktopRun::TraceTime(const std::string& milestone) const {
    const std::vector<double> times = TraceTimes(milestone);
    if (times.empty()) return std::nullopt;
    return times.front();
}

bool TDesktopRun::WaitForMilestone(const std::string& milestone, double seconds) {
    return WaitUntil(seconds, [&] { return TraceHas(milestone) || !game.Running(); }) && TraceHas(milestone);
}

namespace {
namespace desktop_session_cpp {

void RunXdotool(const std::string& display, const std::vector<std::string>& args, const std::string& log) {
    TProcess xdotool;
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    if (xdotool.Start(argv, {{"DISPLAY", display}}, log)) xdotool.WaitExit(10);
}

} // namespace desktop_session_cpp
} // namespace

std::vector<std::string> TDesktopRun::MoveWords(int x, int y, bool reenter) const {
    std::vector<std::string> words;
    if (reenter && pointerEntryY >= 0)
        words = {"mousemove", std::to_string(x), std::to_string(pointerEntryY), "sleep", "0.1"};
    words.insert(words.end(), {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1"});
    return words;
}

void TDesktopRun::MoveTo(int x, int y, bool reenter) {
    desktop_session_cpp::RunXdotool(xvfbDisplay, MoveWords(x, y, reenter), user.dir / "xdotool.log");
}

void TDesktopRun::Click(int x, int y) {
    // Down and up a moment apart: the game reads the buttons once a tick.
    std::vector<std::string> words = MoveWords(x, y, true);
    words.insert(words.end(), {"mousedown", "1", "sleep", "0.1", "mouseup", "1"});
    desktop_session_cpp::RunXdotool(xvfbDisplay, words, user.dir / "xdotool.log");
}

void TDesktopRun::Xdotool(const std::vector<std::string>& args) {
    desktop_session_cpp::RunXdotool(xvfbDisplay, args, user.dir / "xdotool.log");
}

void TDesktopRun::Press(const std::vector<std::string>& keys) {
    std::string combo;
    for (const std::string& key : keys)
        combo += (combo.empty() ? "" : "+") + key;
    // Held long enough for a tick of the game to see every key down at once.
    desktop_session_cpp::RunXdotool(xvfbDisplay, {"keydown", combo, "sleep", "0.2", "keyup", combo},
                                    user.dir / "xdotool.log");
}

bool TDesktopRun::ClickUntil(const std::function<TRect()>& area, const TScreenPoint& logical,
                             const std::string& milestone, double afterClick) {
    return WaitUntil(60,
                     [&] {
                         if (TraceHas(milestone) || !game.Running()) return true;
                         const TScreenPoint point = ScreenPoint(area(), logical.x, logical.y);
                         Click(point.x, point.y);
                         return WaitForMilestone(milestone, afterClick);
                     }) &&
           TraceHas(milestone);
}

bool TDesktopRun::ToTitle(const std::function<TRect()>& area) {
    // Loading takes seconds of software drawing, more on a busy machine.
    if (!WaitForMilestone("loading-finished", 90)) return false;
    return ClickUntil(area, {400, 530}, "title-started", 2);
}

bool TDesktopRun::TitleToLevel(const std::function<TRect()>& area) {
    // "play" does nothing while the title fades in: clicked again until the map opens.
    if (!ClickUntil(area, {400, 538}, "map-browsing", 4)) return false;
    Press({"Return"});
    return WaitForMilestone("level-started", 30);
}

platform::PixmapRef TDesktopRun::Screenshot() {
    return screen->Screenshot();
}

void TDesktopRun::SaveShot(const platform::PixmapRef& shot, const std::string& name) const {
    if (shot) testsupport::SaveTestOutput(shot, "desktop/" + name + ".png");
}

platform::PixmapRef
TDesktopRun::WaitForScreen(const std::string& name, double seconds,
                           const std::function<bool(const platform::PixmapRef&)>& settled) {
    platform::PixmapRef shot;
    WaitUntil(seconds, [&] {
        shot = Screenshot();
        return settled(shot) || !game.Running();
    });
    SaveShot(shot, name);
    return shot;
}

TCoverage TDesktopRun::WaitForCoverage(const std::function<TRect()>& area, const std::string& name,
                                       double seconds) {
    // The picture fades in from black: it is checked until it is all there.
    const platform::PixmapRef shot = WaitForScreen(name, seconds, [&](const platform::PixmapRef& s) {
        const TCoverage coverage = CheckLetterbox(s, area());
        return coverage.bandsBlack && coverage.pictureFilled;
    });
    return CheckLetterbox(shot, area());
}

void TDesktopRun::ExpectCleanExit(double seconds) {
    const bool ended = game.WaitExit(seconds);
    EXPECT_TRUE(ended) << "the game did not end within " << seconds << " s" << Logs();
    if (!ended) return;
    EXPECT_EQ(game.ExitStatus(), 0) << Logs();
    EXPECT_TRUE(fs::exists(user.UserPath("GoodExit.dat"))) << "no GoodExit.dat" << Logs();
    EXPECT_EQ(TraceCount("desktop made the window"), desktopChanges)
        << "changes of the full-screen state taken for the desktop's own" << Logs();
    const std::string bytes = user.dir.Read(desktop_session_cpp::USER + "profiles/Anna.dat");
    ASSERT_FALSE(bytes.empty()) << "Anna's profile is gone" << Logs();
    const TProfileDecoded saved = DecodeProfileFile(bytes);
    EXPECT_TRUE(saved.repairs.empty()) << "Anna's profile needed repairs: " << saved.repairs.front();
    EXPECT_EQ(saved.fields.CurrentLevel, anna.CurrentLevel);
    EXPECT_EQ(saved.fields.LockedLevel, anna.LockedLevel);
    // A hint the level showed is marked seen; none marked before may be lost.
    for (size_t flag = 0; flag < anna.HintsShown.size(); ++flag)
        if (anna.HintsShown[flag] != 0) {
            EXPECT_NE(saved.fields.HintsShown[flag], 0) << "hint flag " << flag;
        }
}

std::string TDesktopRun::Logs() const {
    return (refused.empty() ? "" : "\nno desktop started: " + refused) + "\n--- trace ---\n" +
           user.dir.Read("trace.txt") + "--- game ---\n" + user.dir.Read("game.log") + "--- desktop ---\n" +
           user.dir.Read("weston.log") + user.dir.Read("i3.log") + user.dir.Read("kwin.log") +
           user.dir.Read("cage.log") + user.dir.Read("sway.log") + user.dir.Read("mir.log") +
           user.dir.Read("wm.log");
}

} // namespace desktop
