/*
 * Turns text lines of the form "time event values" into timed events. ReadInputScript walks the
 * file, skips blank and comment-only lines and hands each other line to ParseInputScriptLine,
 * which looks the name up in a table and reads as many numbers as its entry asks for. The first
 * bad line ends the read, and sorting happens only once every line has passed.
 */
#include "platform/system/events.h"

#include "platform/system/text.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

bool ParseInputScriptLine(const std::string& rawLine, int& ms, TEvent& event, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why + ": \"" + rawLine + "\"";
        return false;
    };
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream in(line);
    std::string name;
    if (!(in >> ms >> name)) return fail("expected a time and an event");
    if (ms < 0) return fail("negative time");
    struct Kind {
        const char* name;
        int id;
        int args; // 0, 1 (data) or 2 (x y)
    };
    static const Kind kinds[] = {
        {"key_down", EVENT_KEY_DOWN, 1},     {"key_up", EVENT_KEY_UP, 1},
        {"char", EVENT_KEY_CHAR, 1},         {"mouse_move", EVENT_MOUSE_MOVE, 2},
        {"mouse_down", EVENT_MOUSE_DOWN, 1}, {"mouse_up", EVENT_MOUSE_UP, 1},
        {"wheel", EVENT_MOUSE_WHEEL, 1},     {"suspend", EVENT_APP_SUSPEND, 0},
        {"resume", EVENT_APP_RESUME, 0},     {"terminate", EVENT_APP_TERMINATE, 0},
        {"close", EVENT_WINDOW_CLOSE, 0},
    };
    for (const Kind& k : kinds) {
        if (name != k.name) continue;
        // Overwrites the caller's event before its values are checked, so after a false return it
        // may be half filled.
        event = TEvent{k.id, 0, 0, 0};
        if (k.args == 1 && !(in >> event.data)) return fail("missing value");
        if (k.args == 2 && !(in >> event.x >> event.y)) return fail("missing coordinates");
        if ((k.id == EVENT_KEY_DOWN || k.id == EVENT_KEY_UP) && (event.data < 0 || event.data > 255))
            return fail("key code out of range");
        if (k.id == EVENT_KEY_CHAR && (event.data < 1 || event.data > 255))
            return fail("character out of range");
        std::string extra;
        // Catches a number read only in part: "5 key_down 65.5" gives 65 and leaves ".5" here.
        if (in >> extra) return fail("unexpected text");
        return true;
    }
    return fail("unknown event");
}

bool ReadInputScript(const std::string& path, std::vector<TScriptedEvent>& events, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read it";
        return false;
    }
    // Cleared only once the file is open; a bad line later leaves the events before it, unsorted.
    events.clear();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so errors give the line's place in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line.substr(0, line.find('#'))).empty()) continue;
        TScriptedEvent s;
        std::string why;
        if (!ParseInputScriptLine(line, s.ms, s.event, &why)) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        events.push_back(s);
    }
    // Stable, so times 20, 10, 20 come out as the second line, the first, then the third.
    std::stable_sort(events.begin(), events.end(),
                     [](const TScriptedEvent& a, const TScriptedEvent& b) { return a.ms < b.ms; });
    return true;
}

} // namespace platform
