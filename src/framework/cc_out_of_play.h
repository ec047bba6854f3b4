// Out of play outside the main loop. The main loop pauses the game itself while the desktop has it
// out of play (minimised, behind another program's window, under a screen lock); the screens that
// run loops of their own (a splash, the loading steps, a wait for a key, the framework's box) hold
// here instead, with every sound held, and go on where they were once the player is back.
#pragma once

// Waits while the game is out of play, its sounds held, and answers how many milliseconds of the
// clock that took (0 when it was in play), so that the caller's own clock can stand still. A quit
// asked for meanwhile ends the wait, and stays queued. Input made before the return is forgotten:
// the click that brought the window back is no click on the screen.
float ccHoldWhileOutOfPlay();
