/*
 * Answers questions about the machine, the desktop and the window. Some functions pass the
 * question to the platform layer: data folder, graphics modes, cursor, window and desktop
 * geometry, icon. The others do no work and return a fixed result, which may be 0, an empty
 * string, a newly made record or a null pointer, so a caller must know which kind it gets. The
 * only state kept between calls is the last icon error in ccSetIcon.
 */
#include "framework/cc_system.h"

#include "framework/cc_errors.h"
#include "platform/system/files.h"
#include "platform/system/system.h"
#include "platform/window/desktop_identity.h"
#include "platform/window/graphics.h"

std::string ccGetMacProfileUserDataFolder() {
    return platform::UserDataHome();
}
// The same folder as ccGetMacProfileUserDataFolder, so files stored through both share one set of
// names.
std::string ccGetSharedUserDataFolder() {
    return platform::UserDataHome();
}

int ccPrintGraphicsModes() {
    for (int i = 0; i < platform::CountGraphicsModes(); ++i) {
        int w = 0, h = 0, d = 0, hz = 0;
        platform::GetGraphicsMode(i, w, h, d, hz);
        platform::Print(std::to_string(i) + " Width: " + std::to_string(w) + " Height: " + std::to_string(h) +
                        " Depth: " + std::to_string(d) + " Hertz: " + std::to_string(hz));
    }
    return 0;
}

int ccEnableMaximize(int) {
    return 0;
}
int ccEnableMinimize(int) {
    return 0;
}
std::string ccGetDirectXVersion() {
    return "";
}
std::string ccGetEnvVar(const std::string&) {
    return "";
}
std::string ccGetSpecialFolder(int) {
    return "";
}
std::string ccGetVersionString() {
    return "";
}
int ccVWait() {
    return 0;
}

long ccGetActiveWindowOSX() {
    return platform::ActiveWindow();
}

// Each call makes a new point, a snapshot that does not follow the cursor afterwards.
std::shared_ptr<TPoint> ccGetCursorPosOSX() {
    auto point = std::make_shared<TPoint>();
    platform::CursorPos(point->X, point->Y);
    return point;
}

int ccGetDesktopSize(int& width, int& height) {
    platform::DesktopSize(width, height);
    return 1;
}

std::shared_ptr<TPoint> ccGetWindowOriginOSX(long window) {
    auto point = std::make_shared<TPoint>();
    platform::WindowOrigin(window, point->X, point->Y);
    return point;
}

// Flips a vertical position between measuring from the top and from the bottom of the desktop: y
// 100, height 300 on a desktop of 1080 gives 680. Applied twice, it gives y back.
int ccFixMacWindowY(int y, int desktopHeight, int height) {
    return desktopHeight - y - height;
}

// All four values must match exactly, the refresh rate too. A mode the platform fails to describe
// is passed over.
int ccFindScreenRes(int width, int height, int depth, int hertz) {
    for (int i = 0; i < platform::CountGraphicsModes(); ++i) {
        int w = 0, h = 0, d = 0, hz = 0;
        if (platform::GetGraphicsMode(i, w, h, d, hz) && w == width && h == height && d == depth &&
            hz == hertz)
            return 1;
    }
    return 0;
}

// The pixel is read and dropped at once; nothing uses its value.
int ccFixLagDX9() {
    platform::GrabPixmap(1, 1, 1, 1);
    return 0;
}

// Refuses only the listed versions, so any other string passes, including the "" that
// ccGetDirectXVersion returns: the answer here is 1.
int ccDirectXVersionIsValid() {
    std::string v = ccGetDirectXVersion();
    return (v == "1.0" || v == "2.0" || v == "3.0" || v == "5.0" || v == "6.0") ? 0 : 1;
}

int ccCreateMutex(const std::string&) {
    return 0;
}
int ccCentreWindowHandle(long) {
    return 0;
}
int ccMinimiseWindow(long) {
    return 0;
}
int ccSetIcon() {
    // The icon installed for the desktop, in the icon theme beside the data folder. A game without
    // it runs as well: one entry in the error log, and not again for the same fault.
    static std::string reported;
    const std::string& id = platform::AppId();
    if (id.empty()) return 0;
    // A program in /opt/game/bin with the id abc looks for
    // /opt/game/share/icons/hicolor/128x128/apps/abc.png.
    std::string icon =
        platform::ExtractDir(platform::AppFile()) + "/../share/icons/hicolor/128x128/apps/" + id + ".png";
    std::string error;
    if (platform::SetWindowIcon(platform::NormalPath(icon), error)) {
        // Forgetting the fault after a success lets the same one be logged again if it returns
        // later.
        reported.clear();
    } else if (error != reported) {
        ccErrorLog("Window icon not set: " + error);
        reported = error;
    }
    return 0;
}
int ccSetPriority(int, int) {
    return 0;
}
std::shared_ptr<TMemoryStatus> ccGetMemoryStatus() {
    // No memory figures are read here: every field is 0, the record's size included.
    auto status = std::make_shared<TMemoryStatus>();
    status->dwLength = 0;
    return status;
}
int ccCentreWindow() {
    return 0;
}
int ccGetVideoMemory() {
    return 0;
}
int ccGiveDirectoryFullAccess() {
    return 0;
}
int ccSetWallpaper() {
    return 0;
}
// The cursor is not read here, unlike in ccGetCursorPosOSX; the point is as its constructor leaves
// it.
std::shared_ptr<TPoint> ccGetCursorPos() {
    return std::make_shared<TPoint>();
}
std::shared_ptr<TWindowInfo> ccGetWindowInfo() {
    return std::make_shared<TWindowInfo>();
}
std::shared_ptr<TWindowInfo> ccGetWindowInfoHandle() {
    return std::make_shared<TWindowInfo>();
}

int ccWindowActive() {
    auto info = std::make_shared<TWindowInfo>(); // made and dropped, as ever
    return 0;
}

// Null, where ccGetCursorPos and ccGetWindowInfo give an object: test the result before reading
// it.
std::shared_ptr<TPoint> ccWindowPosition() {
    return nullptr;
}
std::shared_ptr<TPoint> ccWindowPositionHandle() {
    return nullptr;
}
