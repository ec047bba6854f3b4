// Events and polled input. Key codes are Windows virtual-key numbers 0..255 (left and right
// modifiers apart; Super stands for the Command key); typed characters are 8-bit codes.
// Mouse coordinates are pixels of the open mode.
// SLEETWHISTLE_INPUT=FILE replays scripted events on the game clock; real input is then ignored.
#pragma once

#include "platform/system/events.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The oldest queued event without removing it; asks the system first when the queue is empty.
const TEvent* PeekEvent();
// Removes the oldest event and makes it current; its id, or 0 when none.
int PollEvent();
int EventID();
int EventData();
int EventX();
int EventY();

// Polled input: the layer's own key, character and mouse state, kept while switched on.
void EnablePolledInput();
void DisablePolledInput();
bool PolledInputEnabled();
int KeyHit(int key);  // presses since the last call, then 0
int KeyDown(int key); // 1 while held
int GetChar();        // next typed character, 0 when none
void FlushKeys();
void FlushMouse();
int MouseHit(int button); // presses since the last call, then 0
int MouseDown(int button);
int MouseX();
int MouseY();
int MouseZ();

// The most events the queue holds; beyond it the oldest go, except quit, window-close and
// focus events.
constexpr size_t kMaxQueuedEvents = 4096;
// Puts an event at the end of the queue (and into the polled state), as the system would. A mouse
// move right after another queued move replaces it. A character typed with Alt or Command held is
// their chord's and is dropped (AltGr's characters are typed).
void PostEvent(const TEvent& event);
// Drops every queued event for which keep returns false.
void FilterEvents(bool (*keep)(const TEvent&));
// 1 while the key is down on the keyboard, as the key events posted so far tell (the system's, or
// the script's while one runs). No flush and no dropped event changes it: a flush forgets presses,
// not the keys the player still holds.
int KeyHeld(int key);
// Shift, Control, Alt or Command, either side: a key that only changes what another key means.
bool IsModifierKey(int key);
// The modifiers, either side of the keyboard, as bits of a chord.
enum TModifierBits : int { MODIFIER_SHIFT = 1, MODIFIER_CONTROL = 2, MODIFIER_ALT = 4, MODIFIER_COMMAND = 8 };
// Whether a key pressed with these modifiers held belongs to their chord rather than being the key
// itself: Alt or Command held. So a letter pressed with them reaches no screen as that letter, and
// what it types reaches no text field (PostEvent), but for AltGr's own characters: Right Alt, which
// SDL names alike, types what the layout gives it there, which is not the key's letter either.
bool IsChordPress(int modifiers);
// The modifiers held as the key went down, joined over its pending polled hits; 0 when none is
// pending. A chord let go before it is read still shows; a key pressed before its modifier does not.
int PolledModifiersAtHits(int key);
// Asks the system for new events, then whether the game is out of play: the last focus event
// posted (the desktop's answer that the game is no longer in front of the player, or a script's)
// was EVENT_APP_SUSPEND rather than EVENT_APP_RESUME. A state, not an event: no flush or filter of
// the queue changes it.
bool OutOfPlay();
// Asks the system for new events, then whether a request to quit (EVENT_APP_TERMINATE or
// EVENT_WINDOW_CLOSE) waits in the queue. Consumes nothing: the game's event pump still sees it.
bool QuitRequested();

// The Windows virtual-key codes the game reads. Typed control characters (GetChar) carry the code
// of their key: BACK, TAB, RETURN and ESCAPE.
namespace vk {
constexpr int BACK = 8, TAB = 9, RETURN = 13, ESCAPE = 27, SPACE = 32, PRIOR = 33, NEXT = 34, END = 35,
              HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DEL = 46, LWIN = 91,
              RWIN = 92, F1 = 112, F12 = 123, LSHIFT = 160, RSHIFT = 161, LCONTROL = 162, RCONTROL = 163,
              LMENU = 164, RMENU = 165, OEM_PLUS = 187, OEM_MINUS = 189;
// Letters are their upper-case character codes.
constexpr int A = 'A', B = 'B', C = 'C', D = 'D', E = 'E', F = 'F', G = 'G', H = 'H', I = 'I', J = 'J',
              K = 'K', L = 'L', M = 'M', N = 'N', O = 'O', P = 'P', Q = 'Q', R = 'R', S = 'S', T = 'T',
              U = 'U', V = 'V', W = 'W', X = 'X', Y = 'Y', Z = 'Z';
} // namespace vk

// ---- test seams ----
// Reads a script of timed events ("MS EVENT ARGS" lines, MS counted from the clock's time now);
// events are released when the clock reaches their time. Returns false (with a message in error)
// on a bad file or line. A script from SLEETWHISTLE_INPUT counts from the start of the run.
bool LoadInputScript(const std::string& path, std::string* error = nullptr);
// Drops what is left of a loaded script and takes real input again.
void UnloadInputScript();
// Forgets which keys are down, as between the cases of a test; loading or dropping a script
// does it too, as the keys one source held say nothing of the other's.
void ReleaseHeldKeys();
// Takes the game back into play, as between the cases of a test; loading or dropping a script does
// it too.
void ForgetOutOfPlay();
// Translates a key event or typed text of the system's as it would come from the keyboard, the key
// and its scancode named as SDL names them ("Right Alt", "Q"), so a test can press keys the way a
// layout sends them.
void TranslateSystemKey(const char* keyName, const char* scancodeName, bool down);
void TranslateSystemText(const char* utf8);
// Whether real keyboard, mouse and focus events are dropped (on while a script runs).
void IgnoreOsInput(bool on);
bool OsInputIgnored();

} // namespace platform
