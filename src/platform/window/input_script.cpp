// Scripted input: a script's events posted on the game clock, while the system's own input is
// ignored.
#include "platform/window/input.h"

#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/window/graphics_internal.h"
#include "platform/window/input_internal.h"
#include "platform/window/testing.h"

#include <vector>

namespace platform {
namespace {
namespace input_script_cpp {

std::vector<TScriptedEvent> script;
size_t scriptNext = 0;
// The clock's time when the script was loaded: its times count from there.
long long scriptStart = 0;
bool ignoreOs = false;
bool scriptChecked = false;

// Plays the events of a script whose times count from startMs on the clock.
void StartScript(std::vector<TScriptedEvent> events, long long startMs) {
    script = std::move(events);
    scriptNext = 0;
    scriptStart = startMs;
    scriptChecked = true;
    ignoreOs = true;
    // What the system's events said of the keys and of the game's place says nothing of the script's.
    ReleaseHeldKeys();
    ForgetOutOfPlay();
}

} // namespace input_script_cpp
} // namespace

namespace input_parts {

// The script from the environment was read and checked with the other seams at start; it counts
// from the start of the run.
void LoadScriptFromEnvironment() {
    using namespace input_script_cpp;
    if (scriptChecked) return;
    scriptChecked = true;
    if (const auto& events = Seams().inputScript) StartScript(*events, 0);
}

void ReleaseScriptedEvents() {
    using namespace input_script_cpp;
    long long now = MilliSecs();
    while (scriptNext < script.size() && scriptStart + script[scriptNext].ms <= now)
        PostScriptedEvent(script[scriptNext++].event);
}

} // namespace input_parts

void PostScriptedEvent(TEvent e) {
    if (e.id == EVENT_MOUSE_MOVE) {
        LogicalToMode(float(e.x), float(e.y), e.x, e.y);
        NoteMousePosition(e.x, e.y);
    }
    PostEvent(e);
}

void IgnoreOsInput(bool on) {
    input_script_cpp::ignoreOs = on;
}

bool OsInputIgnored() {
    return input_script_cpp::ignoreOs;
}

bool LoadInputScript(const std::string& path, std::string* error) {
    std::vector<TScriptedEvent> events;
    std::string why;
    if (!ReadInputScript(path, events, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    input_script_cpp::StartScript(std::move(events), MilliSecs());
    return true;
}

void UnloadInputScript() {
    input_script_cpp::script.clear();
    input_script_cpp::scriptNext = 0;
    input_script_cpp::ignoreOs = false;
    ReleaseHeldKeys();
    ForgetOutOfPlay();
}

} // namespace platform
