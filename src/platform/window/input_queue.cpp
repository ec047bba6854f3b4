// The event queue: what is posted, the keys held, the chords that type nothing, and the current
// event.
#include "platform/window/input.h"

#include "platform/window/graphics.h"
#include "platform/window/input_internal.h"
#include "platform/window/testing.h"

#include <algorithm>
#include <array>
#include <deque>

namespace platform {
namespace {
namespace input_queue_cpp {

std::deque<TEvent> queue;
TEvent currentEvent;
// Per key code, whether it is down on the keyboard; only posted key events change it.
std::array<int, 256> held{};
// Whether the last focus event posted took the game out of play.
bool outOfPlay = false;

// The character the key pressed last types by itself, lower case; 0 when it types none.
int pressedKeyOwnChar = 0;

bool HeldEither(int left, int right) {
    return held[size_t(left)] != 0 || held[size_t(right)] != 0;
}

bool AltHeld() {
    return HeldEither(vk::LMENU, vk::RMENU);
}

// Latin-1 lower case.
int FoldCase(int c) {
    bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? c + 32 : c;
}

// What a key types by itself, as far as its virtual-key code tells (the system's keys say more).
int OwnCharOfVirtualKey(int key) {
    if (key >= 'A' && key <= 'Z') return key - 'A' + 'a';
    if ((key >= '0' && key <= '9') || key == vk::SPACE) return key;
    return 0;
}

void NoteHeldKey(const TEvent& e) {
    if (e.data < 0 || e.data >= 256) return;
    if (e.id == EVENT_KEY_DOWN) {
        held[size_t(e.data)] = 1;
        if (!IsModifierKey(e.data)) pressedKeyOwnChar = OwnCharOfVirtualKey(e.data);
    }
    if (e.id == EVENT_KEY_UP) held[size_t(e.data)] = 0;
}

// What is typed with Alt or Command held belongs to their chord, not to a text field: Return
// pressed with Alt is the full-screen chord, and Alt+x or Command+z type nothing. Right Alt is
// AltGr on many layouts, which SDL names Right Alt all the same: there the key types a character
// of its own (AltGr+q types '@' on a German layout), and that is typed; the key's own character,
// any case, is the Alt chord's. Backspace, Tab and Escape are typed as always.
bool IsChordChar(const TEvent& e) {
    if (e.id != EVENT_KEY_CHAR) return false;
    if (e.data == vk::RETURN) return AltHeld();
    if (e.data < 32 || !IsChordPress(input_parts::HeldModifiers())) return false;
    if (held[vk::LMENU] != 0 || HeldEither(vk::LWIN, vk::RWIN)) return true;
    return FoldCase(e.data) == pressedKeyOwnChar; // Right Alt alone: AltGr types the layout's others
}

// Quitting, closing the window and focus changes are never dropped: losing one would leave the
// game running when asked to stop, or paused or playing against the user's wish.
bool MustKeep(const TEvent& e) {
    return e.id == EVENT_APP_TERMINATE || e.id == EVENT_WINDOW_CLOSE || e.id == EVENT_APP_SUSPEND ||
           e.id == EVENT_APP_RESUME;
}

// Makes room when the queue is over its cap (nobody is reading it, as while polled input is
// on): the oldest event that may go is dropped.
void TrimQueue() {
    if (queue.size() <= kMaxQueuedEvents) return;
    auto oldest = std::find_if(queue.begin(), queue.end(), [](const TEvent& e) { return !MustKeep(e); });
    if (oldest != queue.end()) queue.erase(oldest);
}

} // namespace input_queue_cpp
} // namespace

namespace input_parts {

int HeldModifiers() {
    using namespace input_queue_cpp;
    return (HeldEither(vk::LSHIFT, vk::RSHIFT) ? MODIFIER_SHIFT : 0) |
           (HeldEither(vk::LCONTROL, vk::RCONTROL) ? MODIFIER_CONTROL : 0) | (AltHeld() ? MODIFIER_ALT : 0) |
           (HeldEither(vk::LWIN, vk::RWIN) ? MODIFIER_COMMAND : 0);
}

// A flush keeps the modifiers that are still held: the next key pressed with them is their chord.
void KeepHeldModifiers(std::array<int, 256>& down) {
    for (int key = 0; key < 256; ++key)
        if (IsModifierKey(key)) down[size_t(key)] = input_queue_cpp::held[size_t(key)];
}

void NotePressedKeyCode(int keycode) {
    input_queue_cpp::pressedKeyOwnChar =
        keycode >= 32 && keycode < 256 ? input_queue_cpp::FoldCase(keycode) : 0;
}

} // namespace input_parts

void PostEvent(const TEvent& event) {
    input_queue_cpp::NoteHeldKey(event);
    // Kept as a state the moment it is posted: a screen that drops or never reads its events
    // (a splash, the loading, a wait for a key) cannot lose it.
    if (event.id == EVENT_APP_SUSPEND || event.id == EVENT_APP_RESUME)
        input_queue_cpp::outOfPlay = event.id == EVENT_APP_SUSPEND;
    if (input_queue_cpp::IsChordChar(event)) return;
    // A move right after a move only updates where the pointer went.
    if (event.id == EVENT_MOUSE_MOVE && !input_queue_cpp::queue.empty() &&
        input_queue_cpp::queue.back().id == EVENT_MOUSE_MOVE)
        input_queue_cpp::queue.back() = event;
    else
        input_queue_cpp::queue.push_back(event);
    input_queue_cpp::TrimQueue();
    input_parts::UpdatePolled(event);
}

void FilterEvents(bool (*keep)(const TEvent&)) {
    input_queue_cpp::queue.erase(std::remove_if(input_queue_cpp::queue.begin(), input_queue_cpp::queue.end(),
                                                [&](const TEvent& e) { return !keep(e); }),
                                 input_queue_cpp::queue.end());
}

int KeyHeld(int key) {
    return key >= 0 && key < 256 ? input_queue_cpp::held[size_t(key)] : 0;
}

bool IsChordPress(int modifiers) {
    return (modifiers & (MODIFIER_ALT | MODIFIER_COMMAND)) != 0;
}

bool IsModifierKey(int key) {
    switch (key) {
    case vk::LSHIFT:
    case vk::RSHIFT:
    case vk::LCONTROL:
    case vk::RCONTROL:
    case vk::LMENU:
    case vk::RMENU:
    case vk::LWIN:
    case vk::RWIN:
        return true;
    default:
        return false;
    }
}

bool QuitRequested() {
    PollSystem();
    return std::any_of(input_queue_cpp::queue.begin(), input_queue_cpp::queue.end(), [](const TEvent& e) {
        return e.id == EVENT_APP_TERMINATE || e.id == EVENT_WINDOW_CLOSE;
    });
}

const TEvent* PeekEvent() {
    if (input_queue_cpp::queue.empty()) PollSystem();
    return input_queue_cpp::queue.empty() ? nullptr : &input_queue_cpp::queue.front();
}

int PollEvent() {
    if (input_queue_cpp::queue.empty()) PollSystem();
    if (input_queue_cpp::queue.empty()) {
        input_queue_cpp::currentEvent = TEvent{};
        return 0;
    }
    input_queue_cpp::currentEvent = input_queue_cpp::queue.front();
    input_queue_cpp::queue.pop_front();
    return input_queue_cpp::currentEvent.id;
}

int EventID() {
    return input_queue_cpp::currentEvent.id;
}
int EventData() {
    return input_queue_cpp::currentEvent.data;
}
int EventX() {
    return input_queue_cpp::currentEvent.x;
}
int EventY() {
    return input_queue_cpp::currentEvent.y;
}

bool OutOfPlay() {
    PollSystem();
    return input_queue_cpp::outOfPlay;
}

void ReleaseHeldKeys() {
    input_queue_cpp::held.fill(0);
}

void ForgetOutOfPlay() {
    input_queue_cpp::outOfPlay = false;
}

} // namespace platform
