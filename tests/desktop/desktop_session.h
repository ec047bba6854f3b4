// Runs of the installed game under real desktops: a private Xvfb, a compositor or window manager
// started on it (weston or KWin, natively or through their XWayland, cage, sway, Mir's miral-shell, or
// i3), the game started in real time with real pointer and key events sent by xdotool, and what the
// screen and the X windows show. Every process started here is ended when its owner goes, also when a
// check fails half-way.
#pragma once

#include "game_runs.h"

#include "platform/render/TPixmap.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

// The output every run uses: wider than 4:3, so a full-screen picture has side bands.
constexpr int OUTPUT_W = 1280;
constexpr int OUTPUT_H = 720;
// The rows of Xvfb below weston's output, where the pointer goes to enter the output anew.
constexpr int STRIP_H = 80;

struct TRect {
    int x = 0, y = 0, w = 0, h = 0;
};
std::string Describe(const TRect& rect);

// Variables set (a value) or removed (nullopt) on top of the test's own environment.
using TEnvChanges = std::map<std::string, std::optional<std::string>>;

// A started program in a process group of its own, killed with the test if the test dies.
class TProcess {
public:
    TProcess() = default;
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;
    ~TProcess() { Stop(); }

    // The programs started from now on run as this user and group (an ordinary user's desktop).
    void RunAs(uid_t user, gid_t group) {
        runUid = user;
        runGid = group;
    }
    // Starts argv[0] (searched on PATH) with standard output and error appended to log; keepFd
    // stays open in the child. False when it could not start.
    bool Start(const std::vector<std::string>& argv, const TEnvChanges& env, const std::string& log,
               int keepFd = -1);
    bool Running();
    // Waits up to the deadline for the program to end; true when it ended.
    bool WaitExit(double seconds);
    // The exit status as a shell gives it: the exit code, or 128 + the signal that ended it.
    int ExitStatus() const { return status; }
    // SIGTERM to the group, then SIGKILL when it has not gone in a few seconds.
    void Stop();
    // SIGTERM to the program's own children, and a few seconds for it to end after them.
    void EndChildren();
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int status = -1;
    uid_t runUid = uid_t(-1);
    gid_t runGid = gid_t(-1);
};

// Polls the condition every 100 ms until it holds or the deadline passes.
bool WaitUntil(double seconds, const std::function<bool()>& condition);
// Lets the time pass: what a desktop is given to act, or to show it does not, where no sign tells.
void Pause(double seconds);

// The program's path on PATH, or "" when it is not installed.
std::string FindProgram(const std::string& name);

// An X connection, closed with the object.
class TXDisplay {
public:
    explicit TXDisplay(const std::string& name);
    ~TXDisplay();
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;
    bool Open() const { return display != nullptr; }

    // The whole screen, as the X server holds it.
    platform::PixmapRef Screenshot();
    // The top-level client window whose _NET_WM_PID is pid (searched through the whole tree, since
    // a window manager reparents its clients into frames); 0 when there is none.
    unsigned long WindowOfProcess(pid_t pid);
    // The window's rectangle in root coordinates (its inside, without a frame).
    TRect Geometry(unsigned long window);
    bool HasState(unsigned long window, const std::string& atom);
    // Whether the window manager has the window in the ICCCM's iconic state (minimised).
    bool Iconic(unsigned long window);
    // Whether the X screen saver is on now (blanking the screen), as XScreenSaverQueryInfo says;
    // none where the server has no such extension.
    std::optional<bool> SaverBlanking();
    // Asks the window manager to put the window into its full-screen state or out of it, as a
    // pager does: the EWMH _NET_WM_STATE client message to the root window.
    void RequestFullScreen(unsigned long window, bool fullScreen);
    // The window with the input focus.
    unsigned long Focus();
    // The window the window manager holds active (_NET_ACTIVE_WINDOW on the root): the one its
    // keys, Alt+F4 among them, act on. 0 when it names none.
    unsigned long ActiveWindow();
    // Whether a window manager announces itself on the root (_NET_SUPPORTING_WM_CHECK).
    bool HasWindowManager();
    // The size of the largest mapped child of the root, or none.
    TRect LargestTopLevel();
    // The connection itself (a Display*), for a request the questions above do not make.
    void* Connection() const { return display; }

private:
    void* display = nullptr; // Display*
};

// The rectangle of the process's window on the display (its inside, as Geometry gives it) at each
// call, none while it has no window there: the area of a windowed game's picture.
std::function<TRect()> WindowArea(TXDisplay& x, const TProcess& process);

// Where the logical 800x600 picture lies when scaled to fit and centred in a rectangle.
TRect Letterbox(const TRect& area);
// A logical point of the picture as a point of the screen.
struct TScreenPoint {
    int x = 0, y = 0;
};
TScreenPoint ScreenPoint(const TRect& area, int logicalX, int logicalY);

// The screen as a screenshot shows it around the game.
struct TCoverage {
    bool bandsBlack = false;    // everything of the area beside the picture is black
    bool pictureFilled = false; // the picture's four edge lines are lit: it reaches its full size
    std::string detail;
};
TCoverage CheckLetterbox(const platform::PixmapRef& shot, const TRect& area);
// The logical 800x600 picture as the screen shows it letterboxed in the area, sampled back to its
// own size (each pixel from the middle of its place on the screen).
platform::PixmapRef PictureIn(const platform::PixmapRef& shot, const TRect& area);
// The rectangle of lit pixels on a black screen: rows and columns with many lit pixels, so that a
// pointer or a window's title text does not count.
TRect LitBlock(const platform::PixmapRef& shot);
int LitPixels(const platform::PixmapRef& shot, const TRect& rect);
// The screenshot with every pixel that differs from the desktop's own screenshot by more than a
// shade lit, and the rest black: a window's picture on a desktop that is not black, without the
// shadow around it, ready for LitBlock.
platform::PixmapRef ChangedPixels(const platform::PixmapRef& shot, const platform::PixmapRef& desktop);

// One run: its folder (the player's homes, the runtime folder, logs, the trace), a private Xvfb,
// the desktop on it and the game.
class TDesktopRun {
public:
    TDesktopRun();
    // Stops the game, the desktop and the Xvfb; a failure of the test names any process the run
    // started that still runs then (it is ended).
    ~TDesktopRun();

    // Missing programs, each named with the Debian package that has it; "" when all are there.
    static std::string Missing(const std::vector<std::string>& programs);
    // Why no desktop with an XWayland may start, or "". A desktop's XWayland takes the lowest display
    // number whose lock file (in folder) names no live process, removing that lock, or that has no
    // lock file and whose abstract socket is free, replacing its path socket (in folder/.X11-unix).
    // A host's display seen from a container that shares its X sockets looks so: from another pid
    // namespace its lock names no process, from another network namespace its abstract socket is
    // not there; the desktop would take the host's display and remove its socket.
    static std::string XWaylandWouldTakeALock(const std::string& folder = "/tmp");

    // The settings (the installed defaults, the intro off, Anna playing, full screen or not) and
    // Anna's profile at level 1.
    void PrepareAnna(bool fullScreen);
    // The Xvfb: the output's size, with a strip below it for weston.
    bool StartXvfb(bool stripBelow);
    // weston's x11 backend on the Xvfb, one output of OUTPUT_W x OUTPUT_H; its [shell] section
    // of weston.ini as given. With xwayland, XDisplay names XWayland's display afterwards.
    bool StartWeston(const std::string& shellConfig, bool xwayland);
    // i3 with a config of its own: no bar, Alt+Shift+Q closes the focused window, Super+F (Mod4+f)
    // toggles its full screen.
    bool StartI3();
    // openbox with its packaged configuration (never the user's), or xfwm4 (its compositor off)
    // in a D-Bus session of its own for xfconf's daemon, its settings in the run's folder.
    bool StartOpenbox();
    bool StartXfwm4();
    // metacity (no compositor), its settings read through GIO's keyfile backend from the run's own
    // folder (never the user's dconf), with its toggle-fullscreen key, unbound by default, bound to
    // Alt+F11.
    bool StartMetacity();
    // KWin nested on the Xvfb, in a D-Bus session of its own, one output of OUTPUT_W x OUTPUT_H,
    // with its XWayland (XDisplay names it afterwards).
    bool StartKWin();
    // The cage kiosk on the Xvfb (its X11 back end and pixman), its output a window of its own
    // size; output names where it lies. cage refuses to run as root: see AsOrdinaryUser.
    bool StartCage();
    // sway on the Xvfb (wlroots' X11 back end and pixman, as cage), with a config of the run's own:
    // one output of OUTPUT_W x OUTPUT_H, no XWayland, no bindings; output names where it lies.
    bool StartSway();
    // Mir's demonstration shell, miral-shell, on the Xvfb (Mir's X11 platform), one output of
    // OUTPUT_W x OUTPUT_H with the shell's wallpaper; output names where it lies.
    bool StartMir();
    // As root, what the desktop, the game and their clients start from now on runs as nobody, and
    // the run's folder becomes nobody's; the game tree is copied there where nobody cannot read
    // it. Not as root, nothing changes. Why it cannot be done here, or "".
    std::string AsOrdinaryUser();
    // The seams that have the game's sound written to the WAV file at path by OpenAL Soft's wave
    // writer instead of played (scripts/test.sh, like StartGame, gives OpenAL no output at all).
    TEnvChanges SoundToWave(const std::string& path);
    // The game tree's binary on the desktop: "wayland" natively on weston, "x11" on XDisplay.
    // Seams given in `seams` reach it; no other.
    bool StartGame(const std::string& videoDriver, const TEnvChanges& seams = {});
    // Where LD_LIBRARY_PATH names a folder with an SDL 2 library, the game loaded that one.
    bool LoadsTheNamedSdl(pid_t pid, const std::string& program);
    // A Wayland client of the compositor's (its socket and runtime folder).
    bool StartWaylandClient(TProcess& process, const std::vector<std::string>& argv, const std::string& log);
    // An X client of the desktop's, on XDisplay.
    bool StartXClient(TProcess& process, const std::vector<std::string>& argv, const std::string& log);

    // The Xvfb's server, and the environment word every process of the run carries, and no other
    // (its runtime folder).
    pid_t XvfbPid() const { return xvfbPid; }
    std::string RunMark() const;

    // The value of a line of the player's settings file, "" when it has none.
    std::string Setting(const std::string& key) const;

    bool TraceHas(const std::string& milestone) const;
    // How many milestones of the trace begin so.
    int TraceCount(const std::string& milestone) const;
    bool WaitForMilestone(const std::string& milestone, double seconds);

    // Real input on the Xvfb through xdotool. Under weston a click's pointer goes to the point
    // through the strip, so that weston's pointer lands where the X pointer is; a move without
    // reenter stays on the output, as a player's hand moves it: weston's pointer takes the same
    // steps, unless a client holds it.
    void MoveTo(int x, int y, bool reenter);
    void Click(int x, int y);
    // Keys held down together for a moment, then released in reverse order ("super", "q").
    void Press(const std::vector<std::string>& keys);
    // xdotool's own command on the Xvfb ("windowminimize", "<id>").
    void Xdotool(const std::vector<std::string>& args);

    // From the first frame to the title: clicks on the loading screen's button until the title
    // starts. The game's picture lies in the area given (the output, or its window).
    bool ToTitle(const std::function<TRect()>& area);
    // "play" on the title, then Enter on the map: the level starts.
    bool TitleToLevel(const std::function<TRect()>& area);
    // Waits until a screenshot shows the game's picture filling the area, bands black; keeps the
    // last screenshot as test-output/desktop/<name>.png.
    TCoverage WaitForCoverage(const std::function<TRect()>& area, const std::string& name, double seconds);
    // Waits until a screenshot satisfies the condition (a window drawn where the X server says it
    // is, say), keeps the last one as test-output/desktop/<name>.png and returns it.
    platform::PixmapRef WaitForScreen(const std::string& name, double seconds,
                                      const std::function<bool(const platform::PixmapRef&)>& settled);
    platform::PixmapRef Screenshot();
    void SaveShot(const platform::PixmapRef& shot, const std::string& name) const;

    // The game has ended with status 0, left GoodExit.dat and Anna's profile as it was, and took
    // as many changes of the full-screen state for the desktop's own as desktopChanges says: none
    // where only the game switched, whatever the desktop answered.
    void ExpectCleanExit(double seconds);
    std::string Logs() const;
    // The game's output holds no X error, unless the test is allowed one for a race it meets
    // (XErrors.h).
    void ExpectNoXErrors() const;

    gameruns::TGameRun user; // the run folder, the per-user folder and Anna's profile
    TProcess desktopProcess, game;
    int desktopChanges = 0; // the desktop's own full-screen commands the run sends
    // cage ends when its own program does, and a SIGTERM makes it abort instead (an assertion in
    // libwayland's wl_display_terminate), leaving its X socket and lock file behind.
    bool desktopEndsWithItsProgram = false;
    std::string xvfbDisplay;           // ":N"
    std::string XDisplay;              // the display X clients of the desktop use (XWayland's or the Xvfb)
    std::string waylandName;           // the compositor's socket
    std::string runtimeDir;            // XDG_RUNTIME_DIR of the desktop and its clients
    std::unique_ptr<TXDisplay> screen; // the Xvfb
    std::string gameTree;
    TRect output{0, 0, OUTPUT_W, OUTPUT_H}; // where the compositor's output lies on the Xvfb

private:
    // The processes that carry the run's runtime folder in their environment ("pid command").
    std::vector<std::string> RunProcesses() const;
    // Writes down a display the desktop said it made (its XWayland's, ":N"), with the process its
    // lock file names, so that its files go with the run however it ends.
    void NoteDisplay(const std::string& display);
    std::vector<std::string> MoveWords(int x, int y, bool reenter) const;
    // Starts a process of the desktop's user (see AsOrdinaryUser).
    bool StartAsUser(TProcess& process, const std::vector<std::string>& argv, const TEnvChanges& env,
                     const std::string& log);
    uid_t runUid = uid_t(-1);
    gid_t runGid = gid_t(-1);
    TProfileFields anna;
    int pointerEntryY = -1;
    // What the suite's X servers' script knows of the run (tests/support/x_servers.sh): the Xvfb,
    // the displays the desktop said it made, the processes to end should the test die before its
    // end.
    testsupport::TempDir xRun;
    pid_t xvfbPid = -1;
    std::string refused; // why a desktop was not started
};

} // namespace desktop
