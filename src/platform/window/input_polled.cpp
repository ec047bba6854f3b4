// Polled input: the layer's own key, character and mouse state, kept from the events posted while
// it is switched on.
#include "platform/window/input.h"

#include "platform/system/system.h"
#include "platform/window/graphics.h"
#include "platform/window/input_internal.h"
#include "platform/window/testing.h"

#include <array>
#include <deque>

namespace platform {
namespace {
namespace input_polled_cpp {

// Keeps a pollable picture of keys, typed characters and the mouse, built from posted events. The
// readers first call PollSystem, whose events pass through PostEvent into UpdatePolled, so an
// answer includes input that was still waiting. Hits count up until they are read or flushed,
// while the down flags follow press and release. Characters that PostEvent drops as part of a
// chord do not arrive here, and key repeats add no hits.
struct PolledState {
    bool enabled = false;
    std::array<int, 256> keyHits{};
    std::array<int, 256> keyDown{};
    // Per key, the modifiers held at its pending hits (TModifierBits), joined.
    std::array<int, 256> hitModifiers{};
    std::deque<int> chars;
    std::array<int, 4> mouseHits{};
    std::array<int, 4> mouseDown{};
    int x = 0, y = 0, z = 0;
};
PolledState polled;

} // namespace input_polled_cpp
} // namespace

namespace input_parts {

void UpdatePolled(const TEvent& e) {
    using input_polled_cpp::polled;
    if (!polled.enabled) return;
    switch (e.id) {
    case EVENT_KEY_DOWN:
        if (e.data >= 0 && e.data < 256) {
            int& modifiers = polled.hitModifiers[e.data];
            // The first pending hit replaces the old modifiers and later ones join them: Shift+A
            // then Control+A, both unread, give shift and control together.
            modifiers = (polled.keyHits[e.data] != 0 ? modifiers : 0) | HeldModifiers();
            polled.keyHits[e.data]++;
            polled.keyDown[e.data] = 1;
        }
        break;
    case EVENT_KEY_UP:
        if (e.data >= 0 && e.data < 256) polled.keyDown[e.data] = 0;
        break;
    case EVENT_KEY_CHAR:
        // With 256 characters unread, new ones are dropped and the older ones stay in order.
        if (polled.chars.size() < 256) polled.chars.push_back(e.data);
        break;
    case EVENT_MOUSE_DOWN:
        // Buttons index the arrays directly, so slot 0 stays unused; other SDL button numbers
        // arrive unchanged and must not reach the arrays.
        if (e.data >= 1 && e.data <= 3) {
            polled.mouseHits[e.data]++;
            polled.mouseDown[e.data] = 1;
        }
        break;
    case EVENT_MOUSE_UP:
        if (e.data >= 1 && e.data <= 3) polled.mouseDown[e.data] = 0;
        break;
    case EVENT_MOUSE_MOVE:
        polled.x = e.x;
        polled.y = e.y;
        break;
    case EVENT_MOUSE_WHEEL:
        polled.z += e.data;
        break;
    default:
        break;
    }
}

} // namespace input_parts

void EnablePolledInput() {
    input_polled_cpp::polled.enabled = true;
}

void DisablePolledInput() {
    // Switched off before the flushes, because their PollSystem calls may post events that would
    // otherwise still be recorded.
    input_polled_cpp::polled.enabled = false;
    FlushKeys();
    FlushMouse();
}

bool PolledInputEnabled() {
    return input_polled_cpp::polled.enabled;
}

int KeyHit(int key) {
    PollSystem();
    if (key < 0 || key >= 256) return 0;
    int n = input_polled_cpp::polled.keyHits[key];
    input_polled_cpp::polled.keyHits[key] = 0;
    input_polled_cpp::polled.hitModifiers[key] = 0;
    return n;
}

// Leaves the hits pending, so ask before KeyHit, which clears the count and the modifiers.
int PolledModifiersAtHits(int key) {
    PollSystem();
    return key >= 0 && key < 256 && input_polled_cpp::polled.keyHits[key] != 0
               ? input_polled_cpp::polled.hitModifiers[key]
               : 0;
}

int KeyDown(int key) {
    PollSystem();
    return (key >= 0 && key < 256) ? input_polled_cpp::polled.keyDown[key] : 0;
}

int GetChar() {
    PollSystem();
    if (input_polled_cpp::polled.chars.empty()) return 0;
    int c = input_polled_cpp::polled.chars.front();
    input_polled_cpp::polled.chars.pop_front();
    return c;
}

void FlushKeys() {
    // Polling first brings waiting input in to be wiped with the rest, instead of turning up after
    // the flush.
    PollSystem();
    input_polled_cpp::polled.keyHits.fill(0);
    input_polled_cpp::polled.hitModifiers.fill(0);
    input_polled_cpp::polled.keyDown.fill(0);
    input_parts::KeepHeldModifiers(input_polled_cpp::polled.keyDown);
    input_polled_cpp::polled.chars.clear();
}

void FlushMouse() {
    PollSystem();
    input_polled_cpp::polled.mouseHits.fill(0);
    // A button still held now reads as up until its next press.
    input_polled_cpp::polled.mouseDown.fill(0);
}

int MouseHit(int button) {
    PollSystem();
    if (button < 1 || button > 3) return 0;
    int n = input_polled_cpp::polled.mouseHits[button];
    input_polled_cpp::polled.mouseHits[button] = 0;
    return n;
}

int MouseDown(int button) {
    PollSystem();
    return (button >= 1 && button <= 3) ? input_polled_cpp::polled.mouseDown[button] : 0;
}

int MouseX() {
    PollSystem();
    return input_polled_cpp::polled.x;
}
int MouseY() {
    PollSystem();
    return input_polled_cpp::polled.y;
}
int MouseZ() {
    PollSystem();
    return input_polled_cpp::polled.z;
}

} // namespace platform
