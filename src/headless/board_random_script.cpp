/*
 * Keeps one queue of values per exact (a, b) pair and feeds them to the board's draws through an
 * override function. Queuing installs the override; clearing empties the store and removes it.
 */
#include "headless/board_random_script.h"

#include <deque>

namespace {
namespace board_random_script_cpp {

struct TScript {
    int a, b;
    std::deque<int> values;
};

std::vector<TScript> scripts;

bool TakeScripted(int a, int b, int& out) {
    for (auto& s : scripts) {
        if (s.a != a || s.b != b || s.values.empty()) continue;
        out = s.values.front();
        s.values.pop_front();
        return true;
    }
    return false;
}

} // namespace board_random_script_cpp
} // namespace

void BoardRandScript(int a, int b, const std::vector<int>& values) {
    SetBoardRandOverride(board_random_script_cpp::TakeScripted);
    for (auto& s : board_random_script_cpp::scripts)
        if (s.a == a && s.b == b) {
            // Appending keeps a single queue per range: scripting 1, 2 and later 3 for the same
            // range yields 1, 2, 3.
            s.values.insert(s.values.end(), values.begin(), values.end());
            return;
        }
    board_random_script_cpp::scripts.push_back({a, b, std::deque<int>(values.begin(), values.end())});
}

void BoardRandClearScripts() {
    board_random_script_cpp::scripts.clear();
    SetBoardRandOverride(nullptr);
}
