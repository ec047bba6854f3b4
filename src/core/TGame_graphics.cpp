// The graphics mode with its fall-backs, the virtual resolution, the run-time switches (full
// screen, vertical sync, driver), the window's coordinates and the system pointer's placing.
#include "core/TGame.h"

#include "core/graphics_mode.h"
#include "core/program_state.h"
#include "framework/cc_draw.h"
#include "framework/cc_errors.h"
#include "framework/cc_input.h"
#include "framework/cc_system.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"

#include <algorithm>

// The first candidate whose height fits wins, and the width is not tested. A desktop 650 pixels
// high gives 800x600 in full screen, but only 640x480 in a window, where 580 pixels are left.
// Below 480 available pixels the answer is empty, and the caller has to deal with that.
std::optional<TModeSize> ChooseModeSize(int desktopHeight, int fullScreen) {
    static const TModeSize kCandidates[] = {{800, 600}, {1024, 768}, {800, 600}, {640, 480}};
    int available = fullScreen != 0 ? desktopHeight : desktopHeight - 70;
    for (const TModeSize& size : kCandidates)
        if (size.height <= available) return size;
    return std::nullopt;
}

std::string NoSuitableResolutionMessage(int desktopWidth, int desktopHeight) {
    return "Cannot find a suitable resolution. Desktop Resolution= " + std::to_string(desktopWidth) + "x" +
           std::to_string(desktopHeight);
}

std::string NoRoomForAWindowNote(int desktopWidth, int desktopHeight) {
    return "No window fits the desktop (" + std::to_string(desktopWidth) + "x" +
           std::to_string(desktopHeight) + "): full screen for this start; the setting for a window is kept.";
}

std::string NoDriverMessage(const std::string& problem) {
    const std::string message = "No DirectX or OpenGL 3D Drivers Found!";
    return problem.empty() ? message : message + " (tried " + problem + ")";
}

namespace {
namespace game_graphics_cpp {

// Full screen at the deepest depth that exists: 32, 24, then 16.
bool OpenFullScreen(TGame& game) {
    static const int kDepths[] = {32, 24, 16};
    // The markers run 114, 115, 116 for the three depths, and GraphicsCreate carries on with 117.
    int stage = 114;
    for (int depth : kDepths) {
        DebugInt = stage++;
        // A depth the display does not offer is passed over. One that is offered may still fail to
        // open, and then the next is tried. Depth is written only on success.
        if (!platform::GraphicsModeExists(game.WindowWidth, game.WindowHeight, depth, 0)) continue;
        if (platform::Graphics(game.WindowWidth, game.WindowHeight, depth, game.Hertz, 0)) {
            game.Depth = depth;
            return true;
        }
    }
    return false;
}

} // namespace game_graphics_cpp
} // namespace

// Builds the whole graphics mode from FullScreen: finds a driver, picks a size, opens full screen
// or a window, then sets scaling, coordinates and priority. It runs again for each change of mode
// or driver, so every step must stand being repeated. The argument is ignored.
int TGame::GraphicsCreate(int) {
    // DebugInt is a progress marker: its value tells which step of the set-up was reached last.
    DebugInt = 100;
    // Without a display the game would run unseen for ever.
    if (platform::VideoWithoutDisplay())
        platform::RuntimeError("No display found: Sleetwhistle needs a graphical desktop session.");
    if (platform::CountGraphicsModes() <= 0)
        platform::RuntimeError("No 3D Hardware Found (could not count graphics modes.)");
    DriverDX7 = 0;
    DriverDX9 = 0;
    DebugInt = 10901;
    platform::TGraphicsDriver* driver = platform::OpenGL2DDriver();
    DebugInt = 10902;
    if (driver) {
        platform::SetGraphicsDriver(driver, platform::GFX_BACKBUFFER);
        Driver = 1;
        DebugInt = 110;
        // Saves the driver choice. The 0 means that no "inichanged.dat" is written, since the
        // player changed nothing. At this point FullScreen still holds the wish, not yet a
        // fall-back.
        IniUpdate(0);
    }
    DebugInt = 111;
    if (!driver) platform::RuntimeError(NoDriverMessage(platform::OpenGLProblem()));
    DebugInt = 112;
    // The desktop is measured on the first call only; later switches reuse these figures.
    if (FirstTime != 0) {
        // Only measures: a 10 x 10 window opened and closed would just flash on this desktop.
        FirstTime = 0;
        DesktopRefreshRate = 60;
        ccGetDesktopSize(DesktopWidth, DesktopHeight);
    }
    DebugInt = 11301;
    std::optional<TModeSize> size = ChooseModeSize(DesktopHeight, FullScreen);
    // A desktop too small for a window (a scaled output: 1080 pixels at 200 %) may still hold
    // full screen: that start plays there rather than stopping every start the same way.
    if (!size && FullScreen == 0 && (size = ChooseModeSize(DesktopHeight, 1))) {
        // On a desktop 540 pixels high a window would have 470, too few even for 640x480, while
        // full screen fits. ForceFullScreen then makes ToggleFullScreen refuse to go back to a
        // window.
        FullScreen = 1;
        ForceFullScreen = 1;
        ccErrorNote(NoRoomForAWindowNote(DesktopWidth, DesktopHeight));
    }
    DebugInt = 11304;
    if (!size) platform::RuntimeError(NoSuitableResolutionMessage(DesktopWidth, DesktopHeight));
    DebugInt = 11303;
    // The size must be stored before a mode is opened, because OpenFullScreen and
    // DoSetVirtualResolution read it from these fields.
    WindowWidth = size->width;
    WindowHeight = size->height;
    if (FullScreen != 0) {
        if (!game_graphics_cpp::OpenFullScreen(*this)) {
            DebugInt = 117;
            // No depth opened. The latch stops ToggleFullScreen from trying full screen again, and
            // clearing FullScreen leads into the window branch below.
            ForceWindowedMode = 1;
            FullScreen = 0;
        } else {
            DebugInt = 117;
            DoSetVirtualResolution();
        }
    }
    // A test of its own rather than an else, so that it also catches a full-screen attempt that
    // has just failed.
    if (FullScreen == 0) {
        DebugInt = 118;
        bool opened = platform::Graphics(WindowWidth, WindowHeight, 0, DesktopRefreshRate, 0) != nullptr;
        Depth = 0;
        DebugInt = 11801;
        if (!opened)
            platform::RuntimeError("Cannot create Windowed Mode at " + std::to_string(ScreenWidth) + "x" +
                                   std::to_string(ScreenHeight) + " " + std::to_string(DesktopRefreshRate) +
                                   "Hz");
        DoSetVirtualResolution();
        DebugInt = 119;
        // The order matters from here: centring needs the handle, and the coordinates are read
        // only after centring has moved the window.
        WindowHandle = ccGetActiveWindowOSX();
        DebugInt = 130;
        ccCentreWindowHandle(WindowHandle);
        DebugInt = 131;
        SetWindowCoords();
        SetClientCoords();
        DebugInt = 132;
        ccEnableMinimize();
    } else {
        DebugInt = 133;
        WindowHandle = 0;
    }
    DebugInt = 134;
    ccDisablePolledInput();
    DebugInt = 135;
    // Comes after the fall-backs, because the priorities are picked by the final value of
    // FullScreen.
    SetPriority();
    DebugInt = 138;
    ccSetIcon();
    DebugInt = 139;
    // The colour object is made once and kept, but it is applied again to each new mode.
    if (!ClsColor) ClsColor = TColor::Create(0, 0, 0, 1.0f);
    platform::SetClsColor(ClsColor->R, ClsColor->G, ClsColor->B);
    return 0;
}

// Sets the factors between logical and window pixels; only the heights decide whether scaling is
// needed. A logical screen of 800x600 on a 640x480 mode, for example, would give 1.25 for both
// ratios.
int TGame::DoSetVirtualResolution() {
    if (WindowHeight == ScreenHeight) {
        // The same height as the logical screen: no scaling, whatever the last mode needed.
        UsingVirtualResolution = 0;
        VirtualRatioX = 1.0f;
        VirtualRatioY = 1.0f;
        return 0;
    }
    platform::SetVirtualResolution(float(ScreenWidth), float(ScreenHeight));
    platform::SetViewport(0, 0, ScreenWidth, ScreenHeight);
    VirtualRatioX = float(ScreenWidth) / float(WindowWidth);
    VirtualRatioY = float(ScreenHeight) / float(WindowHeight);
    UsingVirtualResolution = 1;
    return 0;
}

int TGame::SetDXDriver(int) {
    return 0;
}

// Takes logical coordinates. Under scaling they are divided by the ratios and truncated: at a
// ratio of 1.25, 301 becomes 240.
int TGame::DoMoveMouse(int x, int y) {
    if (UsingVirtualResolution == 1) {
        int windowY = int(float(y) / VirtualRatioY);
        int windowX = int(float(x) / VirtualRatioX);
        platform::MoveMouse(windowX, windowY);
    } else {
        platform::MoveMouse(x, y);
    }
    return 0;
}

int TGame::GetActiveWindowSafe() {
    return 0;
}

int TGame::SetPriority() {
    if (FullScreen != 0) return ccSetPriority(FullScreenProcess, FullScreenThread);
    return ccSetPriority(WindowedProcess, WindowedThread);
}

// Flips the mode and rebuilds it, unless a latch from an earlier fall-back forbids the new one;
// then nothing changes and nothing is saved.
int TGame::ToggleFullScreen() {
    if (FullScreen != 0) {
        if (ForceFullScreen != 0) return 0;
        FullScreen = 0;
    } else {
        if (ForceWindowedMode != 0) return 0;
        FullScreen = 1;
        if (CustomMousePointer != 0) platform::HideMouse();
    }
    // Going to a window, the full-screen mode is closed and the system polled before the window is
    // opened.
    if (FullScreen == 0) {
        platform::EndGraphics();
        platform::PollSystem();
    }
    Mouse->ClearButtons();
    GraphicsCreate(0);
    // Must follow GraphicsCreate, since the pointer is placed with the new mode's ratios.
    RestoreMouseCoords();
    IniUpdate(1);
    // A mode switch takes a while. The clock starts afresh and forgets its history, so the gap
    // does not turn into a burst of ticks.
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    return 0;
}

int TGame::FollowDesktopFullScreen() {
    std::optional<bool> desktop = platform::DesktopFullScreenChange();
    // Empty means the desktop reported no change. A report that matches FullScreen needs no
    // action, and toggling on it would undo the mode just reached.
    if (!desktop || (*desktop ? 1 : 0) == FullScreen) return 0;
    return ToggleFullScreen();
}

int TGame::ReportDesktopNotices() {
    for (std::string notice = platform::TakeDesktopNotice(); !notice.empty();
         notice = platform::TakeDesktopNotice())
        ccErrorNote(notice);
    return 0;
}

// Needs no new graphics mode: SetFlipSync passes the setting on through ccFlipSync.
int TGame::ToggleVSync() {
    VSync = VSync == 0 ? 1 : 0;
    IniUpdate(1);
    SetFlipSync();
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    return 0;
}

int TGame::SetDriver(int driver) {
    // Any non-zero number counts as 1. The answer is 0 when that driver is already in use, and 1
    // after the mode has been rebuilt.
    int wanted = driver == 0 ? 0 : 1;
    if (Driver == wanted) return 0;
    Driver = wanted;
    platform::EndGraphics();
    GraphicsCreate(0);
    DoMoveMouse(Mouse->x, Mouse->y);
    IniUpdate(1);
    FixedRateLogic->Init();
    FixedRateLogic->HistoryClear();
    ccFlushAll();
    return 1;
}

int TGame::SetFlipSync() {
    ccFlipSync = VSync != 0 ? 1 : 0;
    return 0;
}

int TGame::SetWindowCoords() {
    std::shared_ptr<TPoint> origin = ccGetWindowOriginOSX(WindowHandle);
    WindowX = origin->X;
    WindowY = origin->Y;
    // The origin counts from the bottom of the desktop, so it is turned into a top-down position.
    // With a desktop height of 1080, a window height of 600 and an origin of 100, WindowY becomes
    // 380.
    if (FullScreen == 0) WindowY = DesktopHeight - WindowY - WindowHeight;
    return 0;
}

int TGame::SetClientCoords() {
    std::shared_ptr<TPoint> origin = ccGetWindowOriginOSX(WindowHandle);
    ClientX = origin->X;
    ClientY = origin->Y;
    if (FullScreen == 0) {
        // The same turn as in SetWindowCoords, so DesktopHeight and WindowHeight must be current
        // here too.
        ClientY = DesktopHeight - ClientY - WindowHeight;
    } else {
        ClientY = ScreenHeight - ClientY - ScreenHeight;
    }
    return 0;
}

int TGame::RestoreMouseCoords() {
    // In full screen the pointer is held inside the logical screen, whose last pixel is the size
    // less one. In a window its position is used as it stands.
    if (FullScreen == 1) {
        Mouse->x = std::clamp(Mouse->x, 0, ScreenWidth - 1);
        Mouse->y = std::clamp(Mouse->y, 0, ScreenHeight - 1);
    }
    return DoMoveMouse(Mouse->x, Mouse->y);
}
