/*
 * Turns queued window events into state that the rest of the game can poll. DoPeekEvent drains the
 * queue and records keys and characters in the tables, and mouse events in the game's pointer.
 * Readers then consume hits through the hooks, while down states last until a key-up or a flush.
 * Each hit also keeps the modifiers held at that moment, so a chord can be told from a plain
 * letter even after its keys are released.
 */
#include "core/input_state.h"

#include "core/TGame.h"
#include "framework/cc_input.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "media/TMousePointer.h"
#include "platform/window/input.h"

std::array<int, 256> Keys{};
std::array<int, 256> KeyStates{};
std::array<int, 256> charQueue{};
// Both counters only grow between flushes, and the low eight bits pick the slot: counter 256 lands
// in slot 0 again.
int charGet = 0;
int charPut = 0;

namespace {
namespace input_state_cpp {

// Per key code, the modifiers held at its pending hits; read only while Keys has a hit.
std::array<int, 256> hitModifiers{};

bool ValidKey(int key) {
    return key >= 0 && key <= 255;
}

bool EitherDown(int left, int right) {
    return KeyStates[size_t(left)] != 0 || KeyStates[size_t(right)] != 0;
}

// Reads the recorded states, not the keyboard, so the answer fits the point reached in the event
// queue. Left Shift with right Control gives MOD_SHIFT | MOD_CONTROL.
int ModifiersDown() {
    using namespace platform::vk;
    return (EitherDown(LSHIFT, RSHIFT) ? MOD_SHIFT : 0) | (EitherDown(LCONTROL, RCONTROL) ? MOD_CONTROL : 0) |
           (EitherDown(LMENU, RMENU) ? MOD_ALT : 0) | (EitherDown(LWIN, RWIN) ? MOD_COMMAND : 0);
}

} // namespace input_state_cpp
} // namespace

// Takes all pending hits at once: a key pressed three times since the last look answers 1 once,
// then 0.
int TableKeyHit(int key) {
    if (!input_state_cpp::ValidKey(key) || Keys[size_t(key)] == 0) return 0;
    Keys[size_t(key)] = 0;
    return 1;
}

int TableKeyDown(int key) {
    return input_state_cpp::ValidKey(key) ? KeyStates[size_t(key)] : 0;
}

int TableKeyPressed() {
    for (int key = 0; key < 256; ++key)
        if (Keys[size_t(key)] == 1 && !platform::IsModifierKey(key)) return key;
    return -1;
}

int TableGetChar() {
    if (charGet == charPut) return 0;
    int code = charQueue[size_t(charGet & 255)];
    charGet += 1;
    return code;
}

void TableFlushKeys() {
    Keys.fill(0);
    input_state_cpp::hitModifiers.fill(0);
    // The presses go, but a modifier the player still holds stays down, so the next key pressed
    // with it is its chord: Alt held with Return tapped twice is two Alt+Returns.
    for (int key = 0; key < 256; ++key)
        KeyStates[size_t(key)] = platform::IsModifierKey(key) ? platform::KeyHeld(key) : 0;
    // Equal counters mean an empty ring, so the old characters can stay in their slots unread.
    charGet = 0;
    charPut = 0;
}

int AnyKeyPressed() {
    return TableKeyPressed() >= 0 ? 1 : 0;
}

// A key still held reads as up from here until its next key-down event.
int FlushKey(int key) {
    if (!input_state_cpp::ValidKey(key)) return 0;
    Keys[size_t(key)] = 0;
    KeyStates[size_t(key)] = 0;
    input_state_cpp::hitModifiers[size_t(key)] = 0;
    return 0;
}

// The test of Keys matters because TableKeyHit clears the count but leaves the old modifiers
// behind.
int ModifiersAtHits(int key) {
    return input_state_cpp::ValidKey(key) && Keys[size_t(key)] != 0
               ? input_state_cpp::hitModifiers[size_t(key)]
               : 0;
}

int HeldAtHits(int key) {
    return ccPolledInputState != 0 ? platform::PolledModifiersAtHits(key) : ModifiersAtHits(key);
}

int LetterHit(int key) {
    // Must come before KeyHit, which consumes the hit; after that ModifiersAtHits would answer 0
    // and the chord would pass as a plain letter.
    const bool chord = platform::IsChordPress(HeldAtHits(key));
    return KeyHit(key) != 0 && !chord ? 1 : 0;
}

void RecordKeyDown(int key) {
    if (!input_state_cpp::ValidKey(key)) return;
    int& modifiers = input_state_cpp::hitModifiers[size_t(key)];
    // The first pending hit starts afresh and later ones add to it: a key hit with Shift and again
    // with Alt holds both bits. This runs before the key's own state and count change, so a
    // modifier pressed alone does not record itself, and an old value is not taken for a pending
    // one.
    modifiers = (Keys[size_t(key)] != 0 ? modifiers : 0) | input_state_cpp::ModifiersDown();
    KeyStates[size_t(key)] = 1;
    Keys[size_t(key)] += 1;
}

// The pending hit stays, so a key pressed and released within one tick is still seen.
void RecordKeyUp(int key) {
    if (input_state_cpp::ValidKey(key)) KeyStates[size_t(key)] = 0;
}

void RecordChar(int code) {
    // With charPut at 300 and charGet at 44, 256 characters wait and the next is lost; storing it
    // would overwrite the oldest unread one.
    if (charPut - charGet >= 256) return; // a full ring drops the newcomer
    charQueue[size_t(charPut & 255)] = code;
    charPut += 1;
}

// The hooks look at Game when they are called, so they can be installed before it exists. Until
// then the pointer setting answers 1, the chord and veto hooks answer 0, and the others do
// nothing.
void InstallInputHooks() {
    TCoreInputHooks hooks;
    hooks.keyHit = TableKeyHit;
    hooks.keyDown = TableKeyDown;
    hooks.keyPressed = TableKeyPressed;
    hooks.getChar = TableGetChar;
    hooks.flushKeys = TableFlushKeys;
    hooks.flushMouse = [] {
        if (Game) Game->Mouse->ClearButtons();
    };
    hooks.customMousePointer = [] { return Game ? Game->CustomMousePointer : 1; };
    hooks.readWaitChords = [] { return Game ? Game->ReadWaitChords() : 0; };
    hooks.quitVetoed = [] {
        return Game && Game->TerminatedUserFunction ? Game->TerminatedUserFunction() : 0;
    };
    hooks.drawHeld = [] {
        if (Game) Game->ShowHeld();
    };
    SetCoreInputHooks(hooks);
}

namespace {
namespace input_state_cpp {

// A release clears the down state but keeps the hit, so a quick click is not lost. Buttons other
// than 1 to 3 are ignored.
void SetButton(TMousePointer& mouse, int button, int down) {
    int* state = button == 1 ? &mouse.b1 : button == 2 ? &mouse.b2 : button == 3 ? &mouse.b3 : nullptr;
    int* hits = button == 1 ? &mouse.h1 : button == 2 ? &mouse.h2 : button == 3 ? &mouse.h3 : nullptr;
    if (!state) return;
    *state = down;
    if (down != 0) *hits += 1;
}

void RecordMouseMove(TGame& game) {
    TMousePointer& mouse = *game.Mouse;
    if (game.UsingVirtualResolution != 0) {
        // Scales window coordinates to the virtual resolution: at a ratio of 0.8, an event at 1000
        // becomes 800.
        mouse.x = ccRound(float(platform::EventX()) * game.VirtualRatioX);
        mouse.y = ccRound(float(platform::EventY()) * game.VirtualRatioY);
    } else {
        mouse.x = platform::EventX();
        mouse.y = platform::EventY();
    }
}

} // namespace input_state_cpp
} // namespace

int TGame::DoPeekEvent() {
    TMousePointer& mouse = *Mouse;
    while (platform::PeekEvent()) {
        platform::PollEvent();
        int data = platform::EventData();
        switch (platform::EventID()) {
        case platform::EVENT_APP_TERMINATE:
        case platform::EVENT_WINDOW_CLOSE:
            // Only leaves a mark; the events behind it are still handled.
            TerminatedEvent = 1;
            break;
        case platform::EVENT_KEY_DOWN:
            RecordKeyDown(data);
            break;
        case platform::EVENT_KEY_UP:
            RecordKeyUp(data);
            break;
        case platform::EVENT_KEY_CHAR:
            RecordChar(data);
            break;
        case platform::EVENT_MOUSE_DOWN:
            mouse.ClearMouseHit(); // one press per tick: the later one wins
            input_state_cpp::SetButton(mouse, data, 1);
            mouse.CalcButtonTotals();
            break;
        case platform::EVENT_MOUSE_UP:
            input_state_cpp::SetButton(mouse, data, 0);
            mouse.CalcButtonTotals();
            break;
        case platform::EVENT_MOUSE_MOVE:
            input_state_cpp::RecordMouseMove(*this);
            break;
        case platform::EVENT_MOUSE_WHEEL:
            // Wheel steps add up across events instead of replacing each other.
            mouse.z += data;
            break;
        default:
            break; // key repeats among them: holding a key is one hit
        }
    }
    return 0;
}
