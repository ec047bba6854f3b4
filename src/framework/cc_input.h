// Keyboard and mouse helpers: any key or button hit, modifier keys, switching between the game's
// event-fed tables and the platform's polled input, emptying pending input, and blocking waits.
// Key codes are Windows virtual-key numbers; mouse buttons are 1 to 3.
#pragma once

extern int ccPolledInputState; // 1 while the platform's polled input stands in for the game's tables
extern int MouseVisible;       // 1 after the pointer left the window, 0 after it entered

// Hit tests consume the hit they report.
// Any key but a modifier (Shift, Control, Alt, Command), which alone only starts a chord.
int ccAnyKeyPressed();
// Whether a key ends a blocking wait (a splash, a message box): the game's chords are read first,
// so Alt+Enter changes the mode there and ends nothing; any other key but a modifier ends it, and
// so does Command+Q, which quits.
int ccKeyEndsWait();
int ccAnyInput();
int ccControlDown();
int ccShiftDown();
int ccMouseHit();
int ccMouseButtons();
int ccMouseDown();
int ccMouseDownTotal();
int ccFlushAll();
int ccEnablePolledInput();
// Back to the game's tables; pending events are thrown away, except a request to quit.
int ccDisablePolledInput();
// Asks the system for new events, then drops every queued key, character, mouse-button and wheel
// event, so input made meanwhile reaches nobody. Pointer moves, quit and close requests, focus
// changes and the pointer entering or leaving the window stay queued.
int ccDropQueuedInput();
int ccMouseShowHide();
// Waits for a new key press (not a chord: ccKeyEndsWait) or click, in either input mode, and
// swallows it; a quit request ends the wait too, and stays queued.
int ccWaitForKeyOrMouse();
// 0 when ms milliseconds ran out, -1 when a key, a button or a quit request cut the wait short.
// The time held out of play is not the wait's.
int ccWaitForTime(float ms);
