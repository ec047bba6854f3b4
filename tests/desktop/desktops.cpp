// The desktops a run starts on its Xvfb, each with a configuration of the run's own (never the
// user's), and the check that keeps a desktop's XWayland off another namespace's display.
#include "desktop_session.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace desktop {

namespace {
namespace desktops_cpp {

// Whether an X server listens on the socket at that address: a path, or an abstract name where the
// path starts with '@'.
bool SocketAnswers(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 >= sizeof(address.sun_path)) return false;
    name.copy(address.sun_path, name.size());
    const bool abstract = name[0] == '@';
    if (abstract) address.sun_path[0] = '\0';
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 0 : 1));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0;
    const int why = errno;
    close(fd);
    // A server that keeps out this user (weston's XWayland makes its socket without write for
    // others) still lives; only a socket nobody listens on, or none, is no one's.
    return connected || (why != ECONNREFUSED && why != ENOENT);
}

// Whether a server of the display lives somewhere: in this network namespace it listens on the
// abstract socket, in another one sharing the folder on the path socket.
bool DisplayAnswers(const std::string& socket) {
    return SocketAnswers("@" + socket) || SocketAnswers(socket);
}

} // namespace desktops_cpp
} // namespace

std::string TDesktopRun::XWaylandWouldTakeALock(const std::string& folder) {
    for (int n = 0;; ++n) {
        const std::string number = std::to_string(n), socket = folder + "/.X11-unix/X" + number;
        std::ifstream lock(folder + "/.X" + number + "-lock");
        if (!lock) {
            // No lock: XWayland makes one, and moves on only where the abstract socket is taken, by
            // a server of this network namespace whether or not its path socket is here. A server
            // of another network namespace (a host's, seen from a container with a network of its
            // own) has its path socket here and no abstract one: XWayland would replace the socket,
            // and remove it at its end. A socket nobody listens on is a dead server's: whether XWayland
            // replaces it or passes over it, nobody loses a display, and the guard looks on past it.
            if (desktops_cpp::SocketAnswers("@" + socket)) continue;
            if (!fs::exists(fs::symlink_status(socket))) return "";
            if (!desktops_cpp::SocketAnswers(socket)) continue;
            return "display :" + number + " has a socket (" + socket + ") and no lock file, and no server " +
                   "answers on its abstract socket here: a desktop's XWayland would take :" + number +
                   " and remove that socket. Where that is another network namespace's display (a " +
                   "container sharing the host's /tmp/.X11-unix), run the suite without the desktop " +
                   "runs.";
        }
        // A desktop makes its lock, then writes its pid into it: a lock without a pid is one being
        // made (by another run's desktop starting at the same time), which XWayland looks on past.
        long pid = 0;
        if (!(lock >> pid) || pid <= 0) continue;
        // A process of another user's answers EPERM: it lives.
        if (kill(pid_t(pid), 0) == 0 || errno == EPERM) continue;
        // A lock naming no process whose display no server answers is a dead server's leftover (one
        // killed, as a crash leaves it): XWayland takes the number, or passes over a lock it may not
        // remove; nobody loses a display, and the guard looks on past it as past a live one.
        if (!desktops_cpp::DisplayAnswers(socket)) continue;
        return "display :" + number + "'s lock file (" + folder + "/.X" + number +
               "-lock) names no process this system shows, and a server answers on its socket: a " +
               "desktop's XWayland would take :" + number + " and remove the lock and its socket. Where " +
               "that is another pid namespace's display (a container sharing the host's /tmp/.X11-unix), " +
               "run the suite without the desktop runs.";
    }
}

bool TDesktopRun::StartWeston(const std::string& shellConfig, bool xwayland) {
    if (xwayland && !(refused = XWaylandWouldTakeALock()).empty()) return false;
    // The test's own configuration, never the user's weston.ini; no idle blanking.
    const std::string config =
        user.dir.Write("weston.ini", "[core]\nidle-time=0\n\n[shell]\nlocking=false\n" + shellConfig + "\n");
    waylandName = "wl-sleetwhistle";
    std::vector<std::string> argv = {"weston",
                                     "--config=" + config,
                                     "--backend=x11-backend.so",
                                     "--width=" + std::to_string(OUTPUT_W),
                                     "--height=" + std::to_string(OUTPUT_H),
                                     "--use-pixman",
                                     "--socket=" + waylandName};
    if (xwayland) argv.push_back("--xwayland");
    const std::string log = user.dir / "weston.log";
    if (!desktopProcess.Start(
            argv, {{"DISPLAY", xvfbDisplay}, {"XDG_RUNTIME_DIR", runtimeDir}, {"WAYLAND_DISPLAY", {}}}, log))
        return false;
    // Ready: the socket is there and the output's window covers the Xvfb.
    const bool ready = WaitUntil(30, [&] {
        const TRect window = screen->LargestTopLevel();
        return fs::exists(runtimeDir + "/" + waylandName) && window.w == OUTPUT_W && window.h == OUTPUT_H;
    });
    if (!ready || !xwayland) return ready;
    return WaitUntil(30, [&] {
        const std::string text = user.dir.Read("weston.log");
        const std::string said = "xserver listening on display ";
        const size_t at = text.find(said);
        if (at == std::string::npos) return false;
        XDisplay = text.substr(at + said.size(), text.find('\n', at) - at - said.size());
        NoteDisplay(XDisplay);
        return true;
    });
}

bool TDesktopRun::StartI3() {
    // No bar; a binding that closes the focused window. A config given on the command line keeps
    // i3's first-start wizard away.
    const std::string config = user.dir.Write("i3.config", "# i3 config file (v4)\n"
                                                           "font pango:DejaVu Sans 9\n"
                                                           "focus_follows_mouse no\n"
                                                           "bindsym Mod1+Shift+q kill\n"
                                                           "bindsym Mod4+f fullscreen toggle\n" +
                                                               i3Rules);
    if (!desktopProcess.Start({"i3", "-c", config},
                              {{"DISPLAY", xvfbDisplay}, {"XDG_RUNTIME_DIR", runtimeDir}},
                              user.dir / "i3.log"))
        return false;
    return WaitUntil(30, [&] { return screen->HasWindowManager(); });
}

bool TDesktopRun::StartOpenbox() {
    if (!desktopProcess.Start({"openbox", "--sm-disable"},
                              {{"DISPLAY", xvfbDisplay},
                               {"XDG_RUNTIME_DIR", runtimeDir},
                               {"XDG_CONFIG_HOME", user.dir / "config"}},
                              user.dir / "wm.log"))
        return false;
    return WaitUntil(30, [&] { return screen->HasWindowManager(); });
}

bool TDesktopRun::StartXfwm4() {
    if (!desktopProcess.Start({"dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"},
                              {{"DISPLAY", xvfbDisplay},
                               {"XDG_RUNTIME_DIR", runtimeDir},
                               {"XDG_CONFIG_HOME", user.dir / "config"},
                               {"DBUS_SESSION_BUS_ADDRESS", {}}},
                              user.dir / "wm.log"))
        return false;
    // xfwm4 takes the screen only after its session bus has started the accessibility bus and
    // xfconf's daemon for it: on a busy machine that takes longer than a bare window manager.
    return WaitUntil(60, [&] { return screen->HasWindowManager(); });
}

bool TDesktopRun::StartMetacity() {
    // GSettings' keyfile backend reads $XDG_CONFIG_HOME/glib-2.0/settings/keyfile: no D-Bus session,
    // no dconf database of anyone's.
    user.dir.Write("config/glib-2.0/settings/keyfile",
                   "[org/gnome/desktop/wm/keybindings]\ntoggle-fullscreen=['<Alt>F11']\n");
    if (!desktopProcess.Start({"metacity", "--sm-disable", "--compositor=none"},
                              {{"DISPLAY", xvfbDisplay},
                               {"XDG_RUNTIME_DIR", runtimeDir},
                               {"XDG_CONFIG_HOME", user.dir / "config"},
                               {"GSETTINGS_BACKEND", "keyfile"}},
                              user.dir / "wm.log"))
        return false;
    return WaitUntil(30, [&] { return screen->HasWindowManager(); });
}

bool TDesktopRun::StartKWin() {
    if (!(refused = XWaylandWouldTakeALock()).empty()) return false;
    // A plain copy of KWin's binary: the installed one carries a file capability that a container
    // may refuse to grant ("Operation not permitted").
    const std::string installed = FindProgram("kwin_wayland"), copy = user.dir / "kwin_wayland";
    std::error_code error;
    fs::copy_file(installed, copy, fs::copy_options::overwrite_existing, error);
    if (error) return false;
    chmod(copy.c_str(), 0755);
    // KWin starts this with its XWayland's display in DISPLAY: the display's name is written down.
    // KWin runs as long as it does, and starts it in a session of its own that no signal to the
    // desktop's group reaches: it waits for the lock KWin holds on its Wayland socket while it
    // lives, so it ends with KWin however KWin ends.
    waylandName = "wl-sleetwhistle";
    const std::string told = user.dir / "kwin-display";
    const std::string tell = user.dir.Write("tell-display.sh", "#!/bin/sh\necho \"$DISPLAY\" > '" + told +
                                                                   "'\nexec flock \"$XDG_RUNTIME_DIR/" +
                                                                   waylandName + ".lock\" true\n");
    chmod(tell.c_str(), 0755);
    // A configuration folder of the run's own, never the user's; KDE_DEBUG keeps KDE's crash
    // handler away, so that a crash ends KWin instead of leaving it waiting on a dialog.
    const std::string config = user.dir / "kwin-config";
    fs::create_directories(config);
    if (!desktopProcess.Start({"dbus-run-session", "--", copy, "--xwayland", "--socket", waylandName,
                               "--width", std::to_string(OUTPUT_W), "--height", std::to_string(OUTPUT_H),
                               tell},
                              {{"DISPLAY", xvfbDisplay},
                               {"XDG_RUNTIME_DIR", runtimeDir},
                               {"WAYLAND_DISPLAY", {}},
                               {"XDG_CONFIG_HOME", config},
                               {"KDE_DEBUG", "1"}},
                              user.dir / "kwin.log"))
        return false;
    return WaitUntil(60, [&] {
        const TRect window = screen->LargestTopLevel();
        std::string name = user.dir.Read("kwin-display");
        while (!name.empty() && (name.back() == '\n' || name.back() == ' '))
            name.pop_back();
        if (name.empty() || window.w != OUTPUT_W || window.h != OUTPUT_H) return false;
        XDisplay = name;
        NoteDisplay(XDisplay);
        return fs::exists(runtimeDir + "/" + waylandName);
    });
}

bool TDesktopRun::StartCage() {
    if (!(refused = XWaylandWouldTakeALock()).empty()) return false;
    waylandName = "";
    desktopEndsWithItsProgram = true;
    // cage names its socket itself (the first free wayland-N in its runtime folder) and shows the
    // newest window; it runs as long as its own program, which writes down the DISPLAY cage gave it
    // (its XWayland's, or the Xvfb's where it has none) and does nothing.
    const std::string told = user.dir / "cage-display";
    if (!StartAsUser(
            desktopProcess,
            {"cage", "--", "sh", "-c", "echo \"$DISPLAY\" > \"$1\" && exec sleep 100000", "tell", told},
            {{"DISPLAY", xvfbDisplay},
             {"XDG_RUNTIME_DIR", runtimeDir},
             {"WAYLAND_DISPLAY", {}},
             {"WLR_BACKENDS", "x11"},
             {"WLR_RENDERER", "pixman"}},
            user.dir / "cage.log"))
        return false;
    std::string display;
    const bool ready = WaitUntil(30, [&] {
        for (const auto& entry : fs::directory_iterator(runtimeDir))
            if (entry.path().filename().string().rfind("wayland-", 0) == 0 &&
                entry.path().extension() != ".lock")
                waylandName = entry.path().filename();
        output = screen->LargestTopLevel();
        display = user.dir.Read("cage-display");
        // One echo writes the line whole.
        return !waylandName.empty() && output.w > 0 && !display.empty() && display.back() == '\n';
    });
    if (!ready) return false;
    display.pop_back();
    if (!display.empty() && display != xvfbDisplay) NoteDisplay(display);
    return true;
}

bool TDesktopRun::StartSway() {
    return StartSwayWith(false);
}

bool TDesktopRun::StartSwayWithXWayland() {
    return StartSwayWith(true);
}

bool TDesktopRun::StartSwayWith(bool xwayland) {
    if (xwayland && !(refused = XWaylandWouldTakeALock()).empty()) return false;
    waylandName = "";
    // With XWayland, sway starts this with its display in DISPLAY: the display's name is written
    // down, then it does nothing for as long as sway runs.
    const std::string told = user.dir / "sway-display";
    const int width = output.w, height = output.h;
    const std::string config = user.dir.Write(
        "sway.config", "output * mode " + std::to_string(width) + "x" + std::to_string(height) + " scale " +
                           std::to_string(swayScale) + " bg #203040 solid_color\n" +
                           (xwayland ? "xwayland enable\n" : "xwayland disable\n") + "default_border none\n" +
                           (xwayland ? "exec sh -c 'echo \"$DISPLAY\" > \"$1\"' tell '" + told + "'\n" : ""));
    if (!StartAsUser(desktopProcess, {"sway", "--config", config},
                     {{"DISPLAY", xvfbDisplay},
                      {"XDG_RUNTIME_DIR", runtimeDir},
                      {"WAYLAND_DISPLAY", {}},
                      {"SWAYSOCK", {}},
                      {"WLR_BACKENDS", "x11"},
                      {"WLR_RENDERER", "pixman"}},
                     user.dir / "sway.log"))
        return false;
    // sway names its socket itself (the first free wayland-N in its runtime folder).
    return WaitUntil(30, [&] {
        for (const auto& entry : fs::directory_iterator(runtimeDir))
            if (entry.path().filename().string().rfind("wayland-", 0) == 0 &&
                entry.path().extension() != ".lock")
                waylandName = entry.path().filename();
        output = screen->LargestTopLevel();
        if (waylandName.empty() || output.w != width || output.h != height) return false;
        if (!xwayland) return true;
        // One echo writes the line whole.
        std::string display = user.dir.Read("sway-display");
        if (display.empty() || display.back() != '\n') return false;
        display.pop_back();
        if (display.empty() || display == xvfbDisplay) return false;
        if (XDisplay != display) {
            XDisplay = display;
            NoteDisplay(XDisplay);
        }
        return true;
    });
}

std::string TDesktopRun::SwayMsg(const std::vector<std::string>& args) {
    std::string socket;
    for (const auto& entry : fs::directory_iterator(runtimeDir))
        if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0) socket = entry.path();
    if (socket.empty()) return "";
    std::vector<std::string> argv = {"swaymsg"};
    argv.insert(argv.end(), args.begin(), args.end());
    TProcess message;
    user.dir.Write("swaymsg.log", "");
    if (!StartAsUser(message, argv, {{"SWAYSOCK", socket}, {"XDG_RUNTIME_DIR", runtimeDir}},
                     user.dir / "swaymsg.log") ||
        !message.WaitExit(10))
        return "";
    return user.dir.Read("swaymsg.log");
}

bool TDesktopRun::StartMir() {
    // Mir names its socket after WAYLAND_DISPLAY; a configuration folder of the run's own, never
    // the user's miral-shell.config.
    waylandName = "wl-sleetwhistle";
    const std::string config = user.dir / "mir-config";
    fs::create_directories(config);
    if (!desktopProcess.Start(
            {"miral-shell", "--x11-output=" + std::to_string(OUTPUT_W) + "x" + std::to_string(OUTPUT_H)},
            {{"DISPLAY", xvfbDisplay},
             {"XDG_RUNTIME_DIR", runtimeDir},
             {"WAYLAND_DISPLAY", waylandName},
             {"XDG_CONFIG_HOME", config}},
            user.dir / "mir.log"))
        return false;
    // Ready: the socket is there and the output's window shows the wallpaper, still, after the
    // shell's turning splash.
    platform::PixmapRef last;
    return WaitUntil(30, [&] {
        output = screen->LargestTopLevel();
        if (!fs::exists(runtimeDir + "/" + waylandName) || output.w != OUTPUT_W || output.h != OUTPUT_H)
            return false;
        Pause(0.5);
        const platform::PixmapRef shot = Screenshot();
        const bool still = last && shot && last->pixels == shot->pixels;
        last = shot;
        return still && LitPixels(shot, output) > OUTPUT_W * OUTPUT_H / 2;
    });
}

} // namespace desktop
