// Events as the game sees them, and scripts of timed events: the test seams' input, read and
// checked as text. The queue that delivers events is the window side's (input.h).
#pragma once

#include <string>
#include <vector>

namespace platform {

enum : int {
    EVENT_APP_SUSPEND = 0x101,
    EVENT_APP_RESUME = 0x102,
    EVENT_APP_TERMINATE = 0x103,
    EVENT_KEY_DOWN = 0x201,
    EVENT_KEY_UP = 0x202,
    EVENT_KEY_CHAR = 0x203,
    EVENT_KEY_REPEAT = 0x204,
    EVENT_MOUSE_DOWN = 0x401,
    EVENT_MOUSE_UP = 0x402,
    EVENT_MOUSE_MOVE = 0x403,
    EVENT_MOUSE_WHEEL = 0x404,
    EVENT_MOUSE_ENTER = 0x405,
    EVENT_MOUSE_LEAVE = 0x406,
    EVENT_WINDOW_CLOSE = 0x4003,
};

struct TEvent {
    int id = 0, data = 0, x = 0, y = 0;
};

// ---- scripted input ----
// Parses one script line into an event and its time; false when it is not a valid line.
bool ParseInputScriptLine(const std::string& line, int& ms, TEvent& event, std::string* error = nullptr);
// A script's event and its time (ms).
struct TScriptedEvent {
    int ms = 0;
    TEvent event;
};
// Reads and checks a whole script: its events in the order of their times (those of one time in
// the order of their lines). False, with the reason and the line's number in error, when the file
// cannot be read or a line is not valid.
bool ReadInputScript(const std::string& path, std::vector<TScriptedEvent>& events,
                     std::string* error = nullptr);

} // namespace platform
