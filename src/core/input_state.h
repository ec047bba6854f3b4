// The game's input state, fed by the event pump (TGame::DoPeekEvent) once per logic tick: a hit
// counter and a down state per key code 0..255 and a ring of typed characters. The framework's
// KeyHit, KeyDown, KeyPressed, GetChar, FlushKeys and FlushMouse read them through the hooks that
// InstallInputHooks puts in place. A key code outside 0..255 touches nothing and answers 0.
#pragma once

#include "platform/window/input.h"

#include <array>

extern std::array<int, 256> Keys;      // key-down events not yet consumed, per key code
extern std::array<int, 256> KeyStates; // 1 from a key's down event to its up event
extern std::array<int, 256> charQueue; // ring of typed characters
extern int charGet;                    // read counter; the slot is charGet AND 255
extern int charPut;                    // write counter; charPut - charGet are waiting

// Points the framework's input functions at these tables (and at Game's pointer and setting).
void InstallInputHooks();

// 1 when some key other than a modifier has exactly one pending hit; consumes nothing.
int AnyKeyPressed();
// Clears one key's hits and down state, in either input mode.
int FlushKey(int key);

// The tables' side of the framework's functions, used while polled input is off.
int TableKeyHit(int key);
int TableKeyDown(int key);
// The lowest key with exactly one pending hit, -1 when none. A modifier alone is no press: it
// starts a chord, so it ends no fade.
int TableKeyPressed();
int TableGetChar();
// Forgets every pending hit and typed character and every key's down state, but for the modifiers
// still held on the keyboard (platform::KeyHeld).
void TableFlushKeys();
// The modifier keys, as bits of a chord (either side of the keyboard).
enum TModifier : int {
    MOD_SHIFT = platform::MODIFIER_SHIFT,
    MOD_CONTROL = platform::MODIFIER_CONTROL,
    MOD_ALT = platform::MODIFIER_ALT,
    MOD_COMMAND = platform::MODIFIER_COMMAND
};
// The modifiers that were held as the key went down, joined over its pending hits; 0 when none is
// pending. A chord let go before the tick reads it still shows, a key pressed before its modifier
// does not.
int ModifiersAtHits(int key);
// The same in the input mode that reads the keys now: the platform's polled input during a blocking
// wait, else the tables.
int HeldAtHits(int key);
// A letter key as a screen or a dialog takes it (Y and N of a question, H on the title): 1 for its
// pending hit, which it consumes; 0, the hit consumed all the same, when Alt or Command was held as
// the key went down (platform::IsChordPress, the rule that keeps a chord's letter out of a name):
// Alt+Y or Command+Y answers no question. The game's own chords read their keys before the screens.
int LetterHit(int key);

// Records one event of the platform's queue.
void RecordKeyDown(int key);
void RecordKeyUp(int key);
void RecordChar(int code);
