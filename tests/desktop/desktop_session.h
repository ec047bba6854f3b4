// One run of the installed game under a real desktop: a private Xvfb, a compositor or window manager
// started on it (weston or KWin, natively or through their XWayland, cage, sway, Mir's miral-shell,
// i3, openbox, xfwm4 or metacity; desktops.cpp), the game started in real time with real pointer and
// key events sent by xdotool, and what the screen and the X windows show (x_display.h,
// screen_picture.h). Every process started here is ended when its owner goes, also when a check
// fails half-way.
#pragma once

#include "desktop_process.h"
#include "game_runs.h"
#include "screen_picture.h"
#include "x_display.h"

#include "platform/render/TPixmap.h"

#include <functional>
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
    // number whose lock file (in folder) names a process that is gone, removing that lock (a lock
    // with no pid yet is one being made: it is passed over), or that has no lock file and whose
    // abstract socket is free, replacing its path socket (in folder/.X11-unix).
    // A host's display seen from a container that shares its X sockets looks so: from another pid
    // namespace its lock names no process, from another network namespace its abstract socket is
    // not there; the desktop would take the host's display and remove its socket. Its server still
    // answers on the path socket, which a dead server's leftovers (a lock naming a gone process, a
    // socket nobody listens on) do not: those are no one's, and never refuse a desktop.
    static std::string XWaylandWouldTakeALock(const std::string& folder = "/tmp");

    // The settings (the installed defaults, the intro on or off, the maker's splash or none, Anna
    // playing, full screen or not) and Anna's profile at level 1.
    void PrepareAnna(bool fullScreen, bool intro = false, bool makersSplash = true);
    // The Xvfb: the output's size, with a strip below it for weston.
    bool StartXvfb(bool stripBelow);
    // weston's x11 backend on the Xvfb, one output of OUTPUT_W x OUTPUT_H; its [shell] section
    // of weston.ini as given. With xwayland, XDisplay names XWayland's display afterwards.
    bool StartWeston(const std::string& shellConfig, bool xwayland);
    // i3 with a config of its own: no bar, Alt+Shift+Q closes the focused window, Super+F (Mod4+f)
    // toggles its full screen; i3Rules are added to it.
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
    // one output of OUTPUT_W x OUTPUT_H (or output's size, set before the Xvfb starts) at
    // swayScale, no XWayland, no bindings; output names where it lies.
    bool StartSway();
    // The same with its XWayland (XDisplay names it afterwards).
    bool StartSwayWithXWayland();
    // swaymsg's answer to the arguments ("-t", "get_tree"; a command), "" where sway gave none.
    std::string SwayMsg(const std::vector<std::string>& args);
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
    // When the game first noted the milestone (seconds of the system clock), if it has.
    std::optional<double> TraceTime(const std::string& milestone) const;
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
    int swayScale = 1;                      // sway's scale of its output
    std::string i3Rules;                    // lines of i3's config besides the run's own

private:
    // The times of the milestone in the trace, the first first.
    std::vector<double> TraceTimes(const std::string& milestone) const;
    // The processes that carry the run's runtime folder in their environment ("pid command").
    std::vector<std::string> RunProcesses() const;
    // Writes down a display the desktop said it made (its XWayland's, ":N"), with the process its
    // lock file names, so that its files go with the run however it ends.
    void NoteDisplay(const std::string& display);
    std::vector<std::string> MoveWords(int x, int y, bool reenter) const;
    // Clicks the logical point of the picture in the area until the milestone comes or the game
    // ends, waiting so long after each click; whether it came within a minute.
    bool ClickUntil(const std::function<TRect()>& area, const TScreenPoint& logical,
                    const std::string& milestone, double afterClick);
    bool StartSwayWith(bool xwayland);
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
