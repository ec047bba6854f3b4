// A recording written as a row of the lock rule's table (tests/platform/lock_rule_test.cpp), in
// the table's own helpers: a step at each look where something changed (the focus events, the
// windows above the game's, the focus, the player's touch, X's saver, the window shown), with the
// answers the rule gives there. The windows wholly beside the game's are left out, and so are the
// insides of the window manager's own windows that hold none of another program's: neither changes
// what covers the game.
#pragma once

#include "lock_replay.h"

#include <string>
#include <vector>

namespace lockrecorder {

struct TRecording {
    std::string what;
    TStart start;
    std::vector<TSeen> looks; // one every LOOK_MS from 0
};

// The windows above the game's as the cover sees them, less what can change nothing.
std::vector<platform::TStackedWindow> Trimmed(const platform::TCoverScene& scene);

// The row, as C++ text for the table.
std::string WriteRow(const TRecording& r);

} // namespace lockrecorder
