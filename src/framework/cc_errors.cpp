#include "framework/cc_errors.h"

#include "framework/cc_files.h"
#include "framework/cc_input.h"
#include "framework/cc_out_of_play.h"
#include "platform/system/TStream.h"
#include "platform/system/system.h"
#include "platform/window/graphics.h"

#include <cstdio>

int ccGraphicalErrors = 1;
int ccWriteErrors = 1;
int ccRunTimeErrorDebugStop = 0;
std::string ccErrorPath;

namespace {
namespace cc_errors_cpp {

TRunTimeErrorHandler runTimeErrorHandler;
std::function<void(TFatalEnd)> fatalEndHook;
TDateTimeSource errorLogClock;

void Log(const std::string& message) {
    if (ccWriteErrors) ccErrorLog(message);
}

// A line for whoever started the game from a terminal.
void PrintLine(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", platform::AppTitle().c_str(), message.c_str());
    std::fflush(stderr);
}

void End(int endProgram) {
    if (ccRunTimeErrorDebugStop) platform::DebugStop();
    if (endProgram) platform::End(platform::FATAL_STATUS);
}

} // namespace cc_errors_cpp
} // namespace

namespace {
namespace cc_errors_cpp {

constexpr bool RowsInOrder() {
    for (int i = 0; i < FATAL_END_KINDS; ++i)
        if (FATAL_ENDS[i].end != i) return false;
    return true;
}
static_assert(RowsInOrder(), "FATAL_ENDS holds one row for each kind, in the enum's order");

} // namespace cc_errors_cpp
} // namespace

void ccFatalEnd(TFatalEnd end) {
    if (cc_errors_cpp::fatalEndHook) cc_errors_cpp::fatalEndHook(end);
}

void SetFatalEndHook(std::function<void(TFatalEnd end)> hook) {
    cc_errors_cpp::fatalEndHook = std::move(hook);
}

int ccRunTimeError(const std::string& message, int endProgram, TFatalEnd end) {
    if (endProgram) ccFatalEnd(end);
    if (cc_errors_cpp::runTimeErrorHandler) return cc_errors_cpp::runTimeErrorHandler(message, endProgram);
    return ccReportRunTimeError(message, endProgram);
}

void SetRunTimeErrorHandler(TRunTimeErrorHandler handler) {
    cc_errors_cpp::runTimeErrorHandler = std::move(handler);
}

int ccReportRunTimeError(const std::string& message, int endProgram) {
    int polled = ccPolledInputState;
    if (!ccGraphicalErrors) ccStartUpFailure(message);
    if (endProgram) cc_errors_cpp::PrintLine(message);
    // Logged before the box: a session that ends while the box is up keeps the record.
    cc_errors_cpp::Log(message);
    if (!platform::CurrentGraphics()) {
        // No window to draw the box in (graphical errors are switched on just before the mode
        // opens): the system's message box instead.
        if (endProgram) {
            platform::NotifyFatal(message);
        } else {
            platform::Notify(message, false);
        }
        cc_errors_cpp::End(endProgram);
        return 0;
    }
    ccEnablePolledInput();
    try {
        ccDialogOK(message, 600, 100);
    } catch (const TQuitWhileHeld&) {
        // A quit while the box was held out of play: a fatal report ends as it would have.
        if (!endProgram) throw;
    }
    cc_errors_cpp::End(endProgram);
    if (polled) {
        ccEnablePolledInput();
    } else {
        ccDisablePolledInput();
    }
    return 0;
}

int ccSystemFailure(const std::string& message, int error) {
    return ccRunTimeError(message + ": " + platform::SystemErrorText(error), 1, END_SAVE_REFUSED);
}

void ccStartUpFailure(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    ccStartUpLog(message);
    platform::NotifyFatal(message); // the start ends on it, whatever the report
    throw TStartUpReport(message);  // unwinds to the start-up's handler
}

void ccStartUpLog(const std::string& message) {
    if (!ccErrorPath.empty()) ccErrorLog(message);
}

int ccEndWithoutBox(const std::string& message, TFatalEnd end) {
    ccFatalEnd(end);
    ccErrorNote(message);
    platform::End(platform::FATAL_STATUS);
    return 0;
}

int ccErrorNote(const std::string& message) {
    ccErrorLog(message);
    cc_errors_cpp::PrintLine(message);
    return 0;
}

void SetErrorLogClock(TDateTimeSource source) {
    cc_errors_cpp::errorLogClock = std::move(source);
}

int ccErrorLog(const std::string& message) {
    std::string path = ccErrorPath + "ErrorLog.txt";
    std::string date, time;
    if (cc_errors_cpp::errorLogClock) {
        cc_errors_cpp::errorLogClock(date, time);
    } else {
        platform::CurrentDateTime(date, time);
    }
    std::string entry =
        std::string(57, '-') + "\r\n" + "Date: " + date + "   Time: " + time + "\r\n" + message + "\r\n";
    if (platform::AppendText(path, entry)) ccShareFileOSX(path);
    return 0;
}
