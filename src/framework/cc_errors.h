// The one path by which errors are reported: a box drawn on the screen once graphics are open (the
// system's message box before that), an entry appended to "ErrorLog.txt", and the end of the
// program when asked. What ccRunTimeError does is a handler chosen at start-up, so tests can
// record reports and throw instead of waiting for a key.
#pragma once

#include "platform/system/system.h"

#include <functional>
#include <string>

extern int ccGraphicalErrors;       // 1: the in-place box; 0: message box and a runtime error
extern int ccWriteErrors;           // 1: log each report shown in the box
extern int ccRunTimeErrorDebugStop; // 1: stop in the debugger after a report
extern std::string ccErrorPath;     // folder of the error log, ending in "/"; "": the current folder

// Why a run ends on an error. The kind decides whether the next start keeps the settings the run
// saved or puts the packaged defaults back: FATAL_ENDS below says which for each, and why.
enum TFatalEnd {
    END_DATA_DAMAGED,     // a file of the game missing or damaged, or a folder of it unreadable
    END_SAVE_REFUSED,     // the system refused a save or a per-user folder
    END_DISPLAY_LOST,     // the X server went away
    END_FRAMES_REFUSED,   // the display refused frame after frame
    END_NO_GRAPHICS_MODE, // the graphics mode, its window or its drawing could not be had
    END_OUT_OF_MEMORY,    // memory ran out
    END_GAME_FAULT,       // a fault of the game's own, reported or not
    FATAL_END_KINDS
};
struct TFatalEndKind {
    TFatalEnd end;
    bool keepsSettings; // false: the next start restores the packaged defaults after a change
    const char* why;
};
// One row for each kind, in the enum's order. A setting is what the player changed: the defaults
// come back after an end one may have caused. A kill or a crash leaves the marker of the change
// behind with no report at all, and so restores them too.
inline constexpr TFatalEndKind FATAL_ENDS[FATAL_END_KINDS] = {
    {END_DATA_DAMAGED, true, "the install or the disk is at fault, which no setting touches"},
    {END_SAVE_REFUSED, true, "the disk or the folder refused, and the settings last saved are whole"},
    {END_DISPLAY_LOST, true, "the X server ended or closed the connection: the session, not a setting"},
    {END_FRAMES_REFUSED, false,
     "a display mode the player just chose can make the display refuse every frame"},
    {END_NO_GRAPHICS_MODE, false, "the full-screen or window mode and the frame sync are settings"},
    {END_OUT_OF_MEMORY, false, "the particles and a full screen's size, both settings, spend memory"},
    {END_GAME_FAULT, false, "as a crash: the game cannot tell which setting led it there"},
};
// Settles what the program keeps for an end of that kind before it is reported: the fatal-end
// hook runs (SetFatalEndHook). Every fatal report below calls it; the program's last-resort
// handler calls it for what reached it.
void ccFatalEnd(TFatalEnd end);
// What the program does as an end of a kind is settled, given the kind. The core drops its
// changed-settings marker where FATAL_ENDS says the kind keeps the settings. Empty: nothing.
void SetFatalEndHook(std::function<void(TFatalEnd end)> hook);

// Reports an error; ends the program (with a failure status) when endProgram is non-zero, for the
// reason `end`.
int ccRunTimeError(const std::string& message, int endProgram, TFatalEnd end);
// The game's own report: the box or message box, the log entry, the end. The default handler.
// A fatal report's line goes to standard error before its box waits for the player: a game killed
// with the box up has still told the terminal why.
int ccReportRunTimeError(const std::string& message, int endProgram);
// Replaces what ccRunTimeError does; an empty function puts back ccReportRunTimeError.
using TRunTimeErrorHandler = std::function<int(const std::string& message, int endProgram)>;
void SetRunTimeErrorHandler(TRunTimeErrorHandler handler);

// A fatal error the system gave a reason for (error: the errno of a failed save, of a per-user
// folder that could not be made or read): reported as ccRunTimeError reports it, the system's
// cause after the message ("Failed to save file ...: read-only file system") in the box too, as
// the log may live on the disk that refused and a player who started the game from a menu sees no
// standard error. Ends the program (END_SAVE_REFUSED).
int ccSystemFailure(const std::string& message, int error);

// What a report before the graphics mode throws once its line and log entry are out and its box
// closed: the start-up's handler only ends the start.
class TStartUpReport : public platform::TRuntimeError {
public:
    using TRuntimeError::TRuntimeError;
};
// An error before the graphics mode: its line on standard error, its log entry (ccStartUpLog),
// then the system's box, then TStartUpReport. Settles no fatal end: the caller does, where it has
// one. Logged before the box, as in play: a start-up killed with its box up keeps the record.
[[noreturn]] void ccStartUpFailure(const std::string& message);
// The log entry of an error before the graphics mode, once the per-user folder is known (it exists
// then); none before.
void ccStartUpLog(const std::string& message);
// A fatal error where no box can be shown (the display is gone): the settings settled for its
// kind, the log entry and the line on standard error, then the end with the failure status.
int ccEndWithoutBox(const std::string& message, TFatalEnd end);
// A problem the game plays on through: one entry in the error log, and the line on standard error.
int ccErrorNote(const std::string& message);

// A centred box of width x height pixels with the message; waits for any key or button.
int ccDialogOK(const std::string& message, int width, int height);

// Appends one entry (a rule, the date and time, the message) to ccErrorPath + "ErrorLog.txt".
int ccErrorLog(const std::string& message);
// Where the log entry's date ("09 Dec 2026") and time ("14:05:09") come from; one reading gives
// both. An empty function puts back the platform's clock.
using TDateTimeSource = std::function<void(std::string& date, std::string& time)>;
void SetErrorLogClock(TDateTimeSource source);
