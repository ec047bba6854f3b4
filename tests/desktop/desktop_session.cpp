#include "desktop_session.h"
#include "from_program.h"

#include "GLWindow.h"
#include "XErrors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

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

using Clock = std::chrono::steady_clock;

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
    {"sway", "sway"},
    {"swaylock", "swaylock"},
};

bool Lit(const platform::TPixmap& shot, int x, int y) {
    const uint8_t* p = shot.At(x, y);
    return p[0] > 16 || p[1] > 16 || p[2] > 16;
}

// "Black" leaves room for nothing but black: the bands are cleared, not drawn.
bool Black(const platform::TPixmap& shot, int x, int y) {
    const uint8_t* p = shot.At(x, y);
    return p[0] <= 4 && p[1] <= 4 && p[2] <= 4;
}

// The per-user folder below the run folder (XDG_DATA_HOME is its home/).
const std::string USER = "home/Brindlecove/Sleetwhistle/";

Display* X(void* display) {
    return static_cast<Display*>(display);
}

} // namespace

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::string Describe(const TRect& rect) {
    return std::to_string(rect.w) + "x" + std::to_string(rect.h) + " at (" + std::to_string(rect.x) + "," +
           std::to_string(rect.y) + ")";
}

bool WaitUntil(double seconds, const std::function<bool()>& condition) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (condition()) return true;
        if (Clock::now() > end) return false;
        Pause(0.1);
    }
}

std::function<TRect()> WindowArea(TXDisplay& x, const TProcess& process) {
    return [&x, &process] {
        const unsigned long window = x.WindowOfProcess(process.Pid());
        return window ? x.Geometry(window) : TRect{};
    };
}

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// ---- processes ----

bool TProcess::Start(const std::vector<std::string>& argv, const TEnvChanges& env, const std::string& log,
                     int keepFd) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string word = *e;
        const size_t eq = word.find('=');
        if (eq != std::string::npos) vars[word.substr(0, eq)] = word.substr(eq + 1);
    }
    for (const auto& [name, value] : env) {
        if (value)
            vars[name] = *value;
        else
            vars.erase(name);
    }
    std::vector<std::string> words;
    for (const auto& [name, value] : vars)
        words.push_back(name + "=" + value);
    std::vector<char*> envp, args;
    for (auto& w : words)
        envp.push_back(w.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& a : argCopy)
        args.push_back(a.data());
    args.push_back(nullptr);
    const std::string program = FindProgram(argv[0]);
    if (program.empty()) return false;

    const pid_t parent = getpid();
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        setpgid(0, 0);
        int in = open("/dev/null", O_RDONLY);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (in < 0 || out < 0) _exit(127);
        if (runUid != uid_t(-1) && (setgroups(0, nullptr) != 0 || setgid(runGid) != 0 || setuid(runUid) != 0))
            _exit(126);
        // The test may die of its timeout: nothing it started outlives it. Asked after the change
        // of user, which clears it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != keepFd) close(fd);
        execve(program.c_str(), args.data(), envp.data());
        _exit(127);
    }
    setpgid(pid, pid);
    status = -1;
    return true;
}

bool TProcess::Running() {
    if (pid <= 0) return false;
    int raw = 0;
    const pid_t r = waitpid(pid, &raw, WNOHANG);
    if (r == 0) return true;
    if (r == pid) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    // The group may hold children that outlive the leader (weston's shell and XWayland).
    kill(-pid, SIGTERM);
    pid = -1;
    return false;
}

bool TProcess::WaitExit(double seconds) {
    return WaitUntil(seconds, [this] { return !Running(); });
}

void TProcess::Stop() {
    if (pid <= 0) return;
    const pid_t group = pid;
    kill(-group, SIGTERM);
    if (!WaitExit(5.0)) {
        kill(-group, SIGKILL);
        int raw = 0;
        waitpid(group, &raw, 0);
        pid = -1;
    }
    // The rest of the group (a desktop's XWayland, KWin under its D-Bus session) had the SIGTERM
    // too: given time to end, each removes its X socket and lock file, which a SIGKILL in the
    // middle of its ending leaves behind in the temporary folder.
    if (!WaitUntil(5.0, [group] { return kill(-group, 0) != 0; })) kill(-group, SIGKILL);
}

void TProcess::EndChildren() {
    if (pid <= 0) return;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // /proc/<pid>/stat: "pid (comm) state ppid ...", where comm may hold spaces.
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        const size_t end = stat.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream rest(stat.substr(end + 1));
        char state = 0;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == pid) kill(pid_t(std::stol(name)), SIGTERM);
    }
    WaitExit(5.0);
}

// ---- X ----

namespace {

// The windows the runs ask about belong to other programs, which may destroy them between two
// questions: a window manager that quits takes its frames along while WindowOfProcess walks the
// tree. On the runs' own connections such a window gone (BadWindow, or BadDrawable from a request
// on a drawable) answers "nothing", where Xlib's default handler would end the whole test program
// mid-run. Every other error there is the harness's own fault (a wrong atom, an image asked outside
// the screen, an event only one client may select that another holds) and fails the test, as an X
// error fails every run. A BadMatch is no window gone: the harness reads the image of the root
// alone, which never goes.
std::vector<Display*> runConnections;
XErrorHandler otherHandler = nullptr;

int WindowGone(Display* d, XErrorEvent* error) {
    if (std::find(runConnections.begin(), runConnections.end(), d) == runConnections.end())
        return otherHandler ? otherHandler(d, error) : 0;
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    char text[256] = {};
    XGetErrorText(d, error->error_code, text, sizeof text);
    ADD_FAILURE() << "X error on the harness's connection: " << text << ", request "
                  << int(error->request_code) << "." << int(error->minor_code) << ", resource "
                  << error->resourceid;
    return 0;
}

// The first value of a window's property of 32-bit items, none where the window has no such
// property (or is gone).
std::optional<unsigned long> FirstValue(Display* d, Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(d, window, property, 0, 1, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (format == 32 && count == 1) value = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
    }
    return value;
}

} // namespace

TXDisplay::TXDisplay(const std::string& name) : display(XOpenDisplay(name.c_str())) {
    if (!display) return;
    static const bool installed = [] {
        otherHandler = XSetErrorHandler(WindowGone);
        return true;
    }();
    (void)installed;
    runConnections.push_back(X(display));
}

TXDisplay::~TXDisplay() {
    if (!display) return;
    // Errors of requests still on their way belong to this connection, not to another's handler.
    XSync(X(display), False);
    runConnections.erase(std::remove(runConnections.begin(), runConnections.end(), X(display)),
                         runConnections.end());
    XCloseDisplay(X(display));
}

platform::PixmapRef TXDisplay::Screenshot() {
    Display* d = X(display);
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, root, &attributes);
    XImage* image =
        XGetImage(d, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    platform::PixmapRef shot = platform::CreatePixmap(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* p = shot->At(x, y);
            p[0] = uint8_t((pixel & image->red_mask) >> 16);
            p[1] = uint8_t((pixel & image->green_mask) >> 8);
            p[2] = uint8_t(pixel & image->blue_mask);
            p[3] = 255;
        }
    XDestroyImage(image);
    shot->Changed();
    return shot;
}

unsigned long TXDisplay::WindowOfProcess(pid_t pid) {
    Display* d = X(display);
    const Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);
    std::vector<Window> pending = {DefaultRootWindow(d)};
    while (!pending.empty()) {
        const Window w = pending.back();
        pending.pop_back();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            const bool match =
                format == 32 && count == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid;
            XFree(data);
            if (match) return w;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i)
                pending.push_back(children[i]);
            if (children) XFree(children);
        }
    }
    return 0;
}

TRect TXDisplay::Geometry(unsigned long window) {
    Display* d = X(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

bool TXDisplay::Iconic(unsigned long window) {
    Display* d = X(display);
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    return FirstValue(d, window, wmState, wmState) == 3ul; // IconicState
}

std::optional<bool> TXDisplay::SaverBlanking() {
    Display* d = X(display);
    int event = 0, error = 0;
    if (!XScreenSaverQueryExtension(d, &event, &error)) return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) return std::nullopt;
    std::optional<bool> on;
    if (XScreenSaverQueryInfo(d, DefaultRootWindow(d), info)) on = info->state == ScreenSaverOn;
    XFree(info);
    return on;
}

bool TXDisplay::HasState(unsigned long window, const std::string& name) {
    Display* d = X(display);
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False), wanted = XInternAtom(d, name.c_str(), False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        const Atom* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || atoms[i] == wanted;
        XFree(data);
    }
    return found;
}

void TXDisplay::RequestFullScreen(unsigned long window, bool fullScreen) {
    Display* d = X(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = fullScreen ? 1 : 0; // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
    event.xclient.data.l[1] = long(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 2; // from a pager
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(d);
}

unsigned long TXDisplay::Focus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(X(display), &focus, &revert);
    return focus;
}

unsigned long TXDisplay::ActiveWindow() {
    Display* d = X(display);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    return FirstValue(d, DefaultRootWindow(d), active, XA_WINDOW).value_or(0);
}

bool TXDisplay::HasWindowManager() {
    Display* d = X(display);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    return FirstValue(d, DefaultRootWindow(d), check, XA_WINDOW).has_value();
}

TRect TXDisplay::LargestTopLevel() {
    Display* d = X(display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    TRect largest;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return largest;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width * attributes.height > largest.w * largest.h)
            largest = {attributes.x, attributes.y, attributes.width, attributes.height};
    }
    if (children) XFree(children);
    return largest;
}

// ---- the picture on the screen ----

TRect Letterbox(const TRect& area) {
    // The larger scale that fits both ways, as whole pixels: 800 x 600 times the smaller ratio.
    if (area.w * 600 <= area.h * 800) {
        const int h = area.w * 600 / 800;
        return {area.x, area.y + (area.h - h) / 2, area.w, h};
    }
    const int w = area.h * 800 / 600;
    return {area.x + (area.w - w) / 2, area.y, w, area.h};
}

TScreenPoint ScreenPoint(const TRect& area, int logicalX, int logicalY) {
    const TRect picture = Letterbox(area);
    return {picture.x + logicalX * picture.w / 800, picture.y + logicalY * picture.h / 600};
}

TCoverage CheckLetterbox(const platform::PixmapRef& shot, const TRect& area) {
    TCoverage result;
    if (!shot) {
        result.detail = "no screenshot";
        return result;
    }
    // A window a window manager made larger than the screen (metacity rounding a size up to the
    // size hints' steps) is no picture on it, and its pixels lie outside the screenshot.
    if (area.x < 0 || area.y < 0 || area.x + area.w > shot->width || area.y + area.h > shot->height) {
        result.detail = "the area " + Describe(area) + " does not lie on the screen";
        return result;
    }
    const TRect picture = Letterbox(area);
    std::ostringstream detail;
    // The bands: every pixel of the area outside the picture (one pixel of slack for rounding).
    int notBlack = 0, bandPixels = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const bool inPicture = x >= picture.x - 1 && x <= picture.x + picture.w && y >= picture.y - 1 &&
                                   y <= picture.y + picture.h;
            if (inPicture) continue;
            ++bandPixels;
            if (!Black(*shot, x, y)) ++notBlack;
        }
    result.bandsBlack = notBlack == 0;
    detail << notBlack << " of " << bandPixels << " pixels beside the picture are not black";
    // The picture's edges, one pixel inside: most of each line lit.
    auto litShare = [&](int x0, int y0, int dx, int dy, int n) {
        int lit = 0;
        for (int i = 0; i < n; ++i)
            lit += Lit(*shot, x0 + dx * i, y0 + dy * i) ? 1 : 0;
        return double(lit) / double(n);
    };
    const double left = litShare(picture.x + 1, picture.y, 0, 1, picture.h);
    const double right = litShare(picture.x + picture.w - 2, picture.y, 0, 1, picture.h);
    const double top = litShare(picture.x, picture.y + 1, 1, 0, picture.w);
    const double bottom = litShare(picture.x, picture.y + picture.h - 2, 1, 0, picture.w);
    result.pictureFilled = left > 0.5 && right > 0.5 && top > 0.5 && bottom > 0.5;
    detail << "; the picture " << Describe(picture)
           << " has its edges lit (left, right, top, bottom): " << left << ", " << right << ", " << top
           << ", " << bottom;
    result.detail = detail.str();
    return result;
}

platform::PixmapRef PictureIn(const platform::PixmapRef& shot, const TRect& area) {
    const TRect picture = Letterbox(area);
    if (!shot || picture.w <= 0 || picture.h <= 0) return nullptr;
    platform::PixmapRef logical = platform::CreatePixmap(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const int sx = std::clamp(picture.x + (2 * x + 1) * picture.w / 1600, 0, shot->width - 1);
            const int sy = std::clamp(picture.y + (2 * y + 1) * picture.h / 1200, 0, shot->height - 1);
            std::memcpy(logical->At(x, y), shot->At(sx, sy), 4);
        }
    logical->Changed();
    return logical;
}

TRect LitBlock(const platform::PixmapRef& shot) {
    if (!shot) return {};
    std::vector<int> rows(size_t(shot->height), 0), columns(size_t(shot->width), 0);
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x)
            if (Lit(*shot, x, y)) {
                ++rows[size_t(y)];
                ++columns[size_t(x)];
            }
    // A window's picture lights most of its lines; a pointer or a title's text a few pixels.
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    for (int x = 0; x < shot->width; ++x)
        if (columns[size_t(x)] >= 300) {
            if (x0 < 0) x0 = x;
            x1 = x;
        }
    for (int y = 0; y < shot->height; ++y)
        if (rows[size_t(y)] >= 400) {
            if (y0 < 0) y0 = y;
            y1 = y;
        }
    if (x0 < 0 || y0 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

int LitPixels(const platform::PixmapRef& shot, const TRect& rect) {
    int lit = 0;
    for (int y = std::max(rect.y, 0); shot && y < std::min(rect.y + rect.h, shot->height); ++y)
        for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.w, shot->width); ++x)
            lit += Lit(*shot, x, y) ? 1 : 0;
    return lit;
}

namespace {

// The desktop's pixel darkened by the same factor in every channel, within rounding, as a shadow
// laid over it darkens it (the same pixel is a shade too).
bool Shade(const uint8_t* pixel, const uint8_t* desktop) {
    int brightest = 0;
    for (int c = 1; c < 3; ++c)
        if (desktop[c] > desktop[brightest]) brightest = c;
    if (desktop[brightest] < 16)
        return pixel[0] <= desktop[0] + 3 && pixel[1] <= desktop[1] + 3 && pixel[2] <= desktop[2] + 3;
    const double factor = double(pixel[brightest]) / desktop[brightest];
    if (factor > 1.0) return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - desktop[c] * factor) > 3.0) return false;
    return true;
}

} // namespace

platform::PixmapRef ChangedPixels(const platform::PixmapRef& shot, const platform::PixmapRef& desktop) {
    if (!shot || !desktop || shot->width != desktop->width || shot->height != desktop->height) return nullptr;
    platform::PixmapRef changed = platform::CreatePixmap(shot->width, shot->height);
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            const uint8_t value = Shade(shot->At(x, y), desktop->At(x, y)) ? 0 : 255;
            uint8_t* p = changed->At(x, y);
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    changed->Changed();
    return changed;
}

// ---- the run ----

namespace {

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
    if (xvfbPid > 0) XServers({"end_x_run", xRun.Path()});
    ExpectNoXErrors();
}

void TDesktopRun::ExpectNoXErrors() const {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
    const std::string errors = testsupport::XErrorsIn(user.dir.Read("game.log"));
    EXPECT_TRUE(testsupport::XErrorsAllowed(name, errors)) << "the game met X errors:\n" << errors << Logs();
}

std::vector<std::string> TDesktopRun::RunProcesses() const {
    return XServers({"run_processes", RunMark()});
}

std::string TDesktopRun::RunMark() const {
    return "XDG_RUNTIME_DIR=" + runtimeDir;
}

void TDesktopRun::NoteDisplay(const std::string& display) {
    if (xvfbPid > 0) XServers({"note_display", xRun.Path(), display.substr(display.find(':') + 1)});
}

namespace {

// Whether an X server listens on the abstract socket of that name in this network namespace.
bool AbstractSocketAnswers(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 >= sizeof(address.sun_path)) return false;
    name.copy(address.sun_path + 1, name.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0;
    close(fd);
    return answers;
}

} // namespace

std::string TDesktopRun::XWaylandWouldTakeALock(const std::string& folder) {
    for (int n = 0;; ++n) {
        const std::string number = std::to_string(n), socket = folder + "/.X11-unix/X" + number;
        std::ifstream lock(folder + "/.X" + number + "-lock");
        if (!lock) {
            // No lock: XWayland makes one, and moves on only where the abstract socket is taken. A
            // server of another network namespace (a host's, seen from a container with a network
            // of its own) has its path socket here and no abstract one: XWayland would replace the
            // socket, and remove it at its end.
            if (!fs::exists(fs::symlink_status(socket))) return "";
            if (AbstractSocketAnswers(socket)) continue;
            return "display :" + number + " has a socket (" + socket + ") and no lock file, and no server " +
                   "answers on its abstract socket here: a desktop's XWayland would take :" + number +
                   " and remove that socket. Where that is another network namespace's display (a " +
                   "container sharing the host's /tmp/.X11-unix), run the suite without the desktop " +
                   "runs; where the socket is stale, remove it.";
        }
        long pid = 0;
        lock >> pid;
        // A process of another user's answers EPERM: it lives.
        if (pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
        return "display :" + number + "'s lock file (" + folder + "/.X" + number +
               "-lock) names no process this system shows: a desktop's XWayland would take :" + number +
               " and remove the lock and its socket. Where that is another pid namespace's display (a " +
               "container sharing the host's /tmp/.X11-unix), run the suite without the desktop runs; " +
               "where the lock is stale, remove it.";
    }
}

std::string TDesktopRun::Missing(const std::vector<std::string>& programs) {
    std::string missing;
    for (const std::string& program : programs)
        if (FindProgram(program).empty())
            missing += "\n  " + program + " (Debian package " + PACKAGES.at(program) + ")";
    return missing.empty() ? "" : "these programs are not installed:" + missing;
}

void TDesktopRun::PrepareAnna(bool fullScreen) {
    // The defaults of the tree that runs, as the player's settings file (CR LF).
    std::ifstream in(gameTree + "/share/sleetwhistle/Data/Default.ini", std::ios::binary);
    std::stringstream packaged;
    packaged << in.rdbuf();
    ASSERT_FALSE(packaged.str().empty()) << "no Default.ini in " << gameTree;
    std::string settings, line;
    while (std::getline(packaged, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("INTRO=", 0) == 0) line = "INTRO=0";
        if (line.rfind("PROFILE NAME=", 0) == 0) line = "PROFILE NAME=Anna";
        if (line.rfind("FULL SCREEN=", 0) == 0) line = fullScreen ? "FULL SCREEN=1" : "FULL SCREEN=0";
        settings += line + "\r\n";
    }
    user.dir.Write(USER + "Sleetwhistle.ini", settings);
    anna = gameruns::FixtureProfileAtLevel(1);
    user.dir.Write(USER + "profiles/Anna.dat", EncodeProfileFields(anna));
}

bool TDesktopRun::StartXvfb(bool stripBelow) {
    // weston's x11 backend moves its pointer by the X pointer's steps, from where the X pointer last
    // entered its window: a strip of Xvfb below the output lets the pointer enter it anew.
    pointerEntryY = stripBelow ? OUTPUT_H + STRIP_H / 2 : -1;
    const std::string size =
        std::to_string(OUTPUT_W) + "x" + std::to_string(OUTPUT_H + (stripBelow ? STRIP_H : 0));
    // Outside the test's processes, watched until the test has gone, whatever ended it: then what
    // still runs of the run is killed, the Xvfb ended and the run's folder removed.
    const std::vector<std::string> said =
        XServers({"start", xRun.Path(), std::to_string(getpid()), "--size", size, "--mark", RunMark(),
                  "--remove", user.dir.Path(), "-br"});
    std::istringstream words(said.empty() ? "" : said.back());
    std::string number;
    if (!(words >> number >> xvfbPid)) return false;
    xvfbDisplay = ":" + number;
    XDisplay = xvfbDisplay;
    screen = std::make_unique<TXDisplay>(xvfbDisplay);
    return screen->Open();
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
                                                           "bindsym Mod4+f fullscreen toggle\n");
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
    return WaitUntil(30, [&] { return screen->HasWindowManager(); });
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
    waylandName = "";
    const std::string config = user.dir.Write("sway.config", "output * mode " + std::to_string(OUTPUT_W) +
                                                                 "x" + std::to_string(OUTPUT_H) +
                                                                 " bg #203040 solid_color\n"
                                                                 "xwayland disable\n"
                                                                 "default_border none\n");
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
        return !waylandName.empty() && output.w == OUTPUT_W && output.h == OUTPUT_H;
    });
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

namespace {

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

} // namespace

// The loader passes over a folder of LD_LIBRARY_PATH that the run's user cannot read, without a
// word: a run meant for another SDL would test the system's.
bool TDesktopRun::LoadsTheNamedSdl(pid_t pid, const std::string& program) {
    const fs::path named = NamedSdlFolder();
    if (named.empty()) return true;
    const fs::path loaded = LoadedSdlFolder(pid, program);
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
    std::istringstream lines(user.dir.Read(USER + "Sleetwhistle.ini"));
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

int TDesktopRun::TraceCount(const std::string& milestone) const {
    std::istringstream lines(user.dir.Read("trace.txt"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, milestone.size(), milestone) == 0) ++count;
    }
    return count;
}

bool TDesktopRun::WaitForMilestone(const std::string& milestone, double seconds) {
    return WaitUntil(seconds, [&] { return TraceHas(milestone) || !game.Running(); }) && TraceHas(milestone);
}

namespace {

void RunXdotool(const std::string& display, const std::vector<std::string>& args, const std::string& log) {
    TProcess xdotool;
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    if (xdotool.Start(argv, {{"DISPLAY", display}}, log)) xdotool.WaitExit(10);
}

} // namespace

std::vector<std::string> TDesktopRun::MoveWords(int x, int y, bool reenter) const {
    std::vector<std::string> words;
    if (reenter && pointerEntryY >= 0)
        words = {"mousemove", std::to_string(x), std::to_string(pointerEntryY), "sleep", "0.1"};
    words.insert(words.end(), {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1"});
    return words;
}

void TDesktopRun::MoveTo(int x, int y, bool reenter) {
    RunXdotool(xvfbDisplay, MoveWords(x, y, reenter), user.dir / "xdotool.log");
}

void TDesktopRun::Click(int x, int y) {
    // Down and up a moment apart: the game reads the buttons once a tick.
    std::vector<std::string> words = MoveWords(x, y, true);
    words.insert(words.end(), {"mousedown", "1", "sleep", "0.1", "mouseup", "1"});
    RunXdotool(xvfbDisplay, words, user.dir / "xdotool.log");
}

void TDesktopRun::Xdotool(const std::vector<std::string>& args) {
    RunXdotool(xvfbDisplay, args, user.dir / "xdotool.log");
}

void TDesktopRun::Press(const std::vector<std::string>& keys) {
    std::string combo;
    for (const std::string& key : keys)
        combo += (combo.empty() ? "" : "+") + key;
    // Held long enough for a tick of the game to see every key down at once.
    RunXdotool(xvfbDisplay, {"keydown", combo, "sleep", "0.2", "keyup", combo}, user.dir / "xdotool.log");
}

bool TDesktopRun::ToTitle(const std::function<TRect()>& area) {
    // Loading takes seconds of software drawing, more on a busy machine.
    if (!WaitForMilestone("loading-finished", 90)) return false;
    return WaitUntil(60,
                     [&] {
                         if (TraceHas("title-started") || !game.Running()) return true;
                         const TScreenPoint button = ScreenPoint(area(), 400, 530);
                         Click(button.x, button.y);
                         return WaitForMilestone("title-started", 2);
                     }) &&
           TraceHas("title-started");
}

bool TDesktopRun::TitleToLevel(const std::function<TRect()>& area) {
    // "play" does nothing while the title fades in: clicked again until the map opens.
    const bool map = WaitUntil(60,
                               [&] {
                                   if (TraceHas("map-browsing") || !game.Running()) return true;
                                   const TScreenPoint play = ScreenPoint(area(), 400, 538);
                                   Click(play.x, play.y);
                                   return WaitForMilestone("map-browsing", 4);
                               }) &&
                     TraceHas("map-browsing");
    if (!map) return false;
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
    const std::string bytes = user.dir.Read(USER + "profiles/Anna.dat");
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
