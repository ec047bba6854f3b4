// The debug overlay, its counters' reset, and the screenshot. The overlay never shows in this
// game (its key is off), but the stopwatches run every frame.
#include "core/TGame.h"

#include "core/TScreen.h"
#include "framework/cc_draw.h"
#include "framework/cc_screenshots.h"
#include "framework/cc_system.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/system/system.h"
#include "platform/system/text.h"
#include "widgets/TTextCursor.h"

#include <vector>

// Clears the clock's recorded maximum and restarts the three stopwatches and the frame counter.
// The clock itself keeps running, because only its maximum is touched. All five objects must
// already exist.
int TGame::DebugReset() {
    FixedRateLogic->maximum = 0;
    LogicTime->Init();
    DrawTime->Init();
    CodeTime->Init();
    FPS->Init();
    return 0;
}

// Stores a placement pair for the overlay. OverlayLines prints it only while GraphicPlacement is
// non-zero.
int TGame::SetGP(int x, int y) {
    gpX = x;
    gpY = y;
    return 0;
}

int TGame::TakeScreenshot() {
    // With UseCorrectPath off the folder passed on is empty instead of the per-user SubPath.
    ccScreenShot(UseCorrectPath != 0 ? SubPath : "");
    FlushKeys();
    // Saving a picture takes real time. Restarting the clock keeps that time from being counted as
    // logic ticks to catch up on.
    FixedRateLogic->Init();
    return 0;
}

namespace {
namespace game_debug_cpp {

std::string OnOff(int on) {
    return on != 0 ? "on" : "off";
}

// "Win Mem" line: used and total MB and the load; a total of 0 (no memory figures on this
// platform) shows a load of 0.
std::string MemoryLine() {
    std::shared_ptr<TMemoryStatus> status = ccGetMemoryStatus();
    // Both divisions drop the remainder, so the line shows whole megabytes, rounded down.
    int total = status->dwTotalPhys / 1024 / 1024;
    int used = (status->dwTotalPhys - status->dwAvailPhys) / 1024 / 1024;
    std::string load = "0";
    if (total > 0) {
        // The test above keeps a total of 0 out of the division. The percentage is cut at the
        // decimal point, not rounded: 683 MB used of 1024 MB gives 66.699219 and shows as "66".
        load = std::to_string(float(used) / float(total) * 100.0f);
        load = load.substr(0, load.find('.'));
    }
    return "Win Mem " + std::to_string(used) + "MB Used/" + std::to_string(total) + "MB Total = " + load +
           "% Load";
}

std::string GraphicsDriverLine(const TGame& game) {
    // GraphicsCreate sets Driver to 1 once it has an OpenGL driver, so after that this line
    // answers and the DirectX flags are not read.
    if (game.Driver != 0) return "Gfx Drv OpenGL";
    std::string line = "Gfx Drv DirectX " + game.DirectXVersion + " (using DX";
    if (game.DriverDX7 != 0) line += "7)";
    if (game.DriverDX9 != 0) line += "9)";
    return line;
}

std::string MouseLine(const char* label, int value, int stored, int storedX) {
    std::string line = std::string(label) + std::to_string(value);
    // A storedX of -1 means no position is stored, and it decides for both axes, which is why the
    // Y line passes it too. With 400 stored and the pointer at 420, the X line reads "Mouse X 420
    // (Diff = 20)".
    if (storedX != -1) line += " (Diff = " + std::to_string(value - stored) + ")";
    return line;
}

// Every line of the full overlay, in order.
std::vector<std::string> OverlayLines(TGame& game) {
    // No screen may be current yet, in which case the name is left blank.
    const std::string screen = game.CurrentTScreen ? game.CurrentTScreen->name : "";
    std::vector<std::string> lines = {
        game.LogicTime->GetDisplay(),
        game.DrawTime->GetDisplay(),
        game.FPS->GetDisplay(),
        "Desk Hz " + std::to_string(game.DesktopRefreshRate),
        "Game Hz " + std::to_string(game.GameRefreshRate),
        game.FixedRateLogic->GetDisplay(),
        "Flip    " + std::to_string(ccFlipSync),
        "Fast    " + std::to_string(game.Fast),
        "Slow    " + std::to_string(game.SlowMotion),
        "VSync   " + std::to_string(game.VSync),
        "Timing  " + std::to_string(game.NoTiming == 0 ? 1 : 0),
        GraphicsDriverLine(game),
        "Snd Drv " + game.SoundDriver,
        "Os Ver  " + game.OSVersion,
        "GC Mem  " + std::to_string(platform::GCMemAlloced()),
        MemoryLine(),
        "M. Vol. " + std::to_string(game.MusicVolume) + " (" + OnOff(game.Music) + ")",
        "S. Vol. " + std::to_string(game.SoundVolume) + " (" + OnOff(game.Sound) + ")",
        "Sp. Vol." + std::to_string(game.SpeechVolume) + " (" + OnOff(game.Speech) + ")",
        MouseLine("Mouse X ", game.Mouse->x, game.storedX, game.storedX),
        MouseLine("Mouse Y ", game.Mouse->y, game.storedY, game.storedX),
        "Screen  " + screen,
        "Handle  " + std::to_string(game.WindowHandle),
        "Debug1  " + std::to_string(game.Debug1),
        "Debug2  " + std::to_string(game.Debug2),
        "Debug3  " + platform::FloatToText(game.Debug3),
        "Debug4  " + platform::FloatToText(game.Debug4),
        "Stored X " + std::to_string(game.storedX),
        "Stored Y " + std::to_string(game.storedY),
    };
    // These two lines raise the total from 29 to 31. DebugPrint sizes its panel with the same two
    // numbers, so a line added or removed here must be counted there as well.
    if (game.GraphicPlacement != 0) {
        lines.push_back("GP X    " + std::to_string(game.gpX));
        lines.push_back("GP Y    " + std::to_string(game.gpY));
    }
    return lines;
}

} // namespace game_debug_cpp
} // namespace

// Answers 1 only when the frame rate alone was drawn, and 0 both for the full overlay and when the
// overlay is off.
int TGame::DebugPrint() {
    if (Debug == 0) return 0;
    int lineCount = GraphicPlacement != 0 ? 31 : 29;
    if (DebugShowFPSOnly != 0) lineCount = 1;
    // The panel allows 12 pixels a line, the default of DebugImageFontGap, plus 10 for the
    // margins: 29 lines make 358 pixels, the frame rate alone 22. A DebugPanel of 0 leaves it out.
    if (DebugPanel > 0) {
        platform::SetAlpha(DebugPanel);
        platform::SetColor(0, 0, 0);
        platform::DrawRect(float(DebugDisplayX - 5), float(DebugDisplayY - 5), 350,
                           float(lineCount * 12 + 10));
        // Colour and alpha stay set in the drawing layer, so without this the text would come out
        // black and see-through.
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1.0f);
    }
    platform::SetImageFont(DebugImageFont);
    FPS->Calc();
    TTextCursor cursor;
    cursor.Init(DebugDisplayX, DebugDisplayY, DebugImageFontGap);
    if (DebugShadow != 0) {
        cursor.Shadow = 1;
        ccShadowTextSet(1.0f, 1.0f, 1.0f);
    }
    if (DebugShowFPSOnly != 0) {
        cursor.OutputNL(FPS->GetDisplay());
        return 1;
    }
    for (const std::string& line : game_debug_cpp::OverlayLines(*this))
        cursor.OutputNL(line);
    return 0;
}
