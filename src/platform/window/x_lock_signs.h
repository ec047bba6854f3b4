// What the X server tells of a screen locker beyond the focus events, on a connection of one's own:
// whether another client holds the keyboard now, and the player's own input whoever holds it. Read
// by the lock watch (lock_watch.h) and by the recorder of lockers' habits (tools/lockrecorder).
// Internal to the window module.
#pragma once

struct _XDisplay; // Xlib's Display

namespace platform {

// Whether another client holds the keyboard now: a grab taken before one listened sent its focus
// events to nobody. A grab of ours that succeeds is let go at once.
bool KeyboardHeldByAnother(_XDisplay* x);

// Selects the player's keys, buttons and pointer as the devices give them, to whichever client
// holds them: XInput 2.2's raw events reach a client that selects them on the root whatever grab
// is held. The extension's opcode, or -1 where the server has no such events.
int SelectThePlayersInput(_XDisplay* x);

} // namespace platform
