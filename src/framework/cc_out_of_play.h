// Out of play outside the main loop. The main loop pauses the game itself while the desktop has it
// out of play (minimised, behind another program's window, under a screen lock), and ends it on a
// quit request it hears. A loop of its own (a splash's fades, the loading's steps, a timed wait, a
// wait for a key, the framework's box) holds here instead, with every sound held, and goes on where
// it was once the player is back.
//
// How such a loop is written: each pass either draws and ends with ccFlip, which holds here after
// showing its frame, or, drawing nothing, calls ccHoldWhileOutOfPlay itself; its clock is
// ccPlayMilliSecs, which stands still while held. Nothing else is needed: a quit heard while held
// ends the game from here, as the main loop would (the game's veto asked first, as there), however
// deep the loop is. A loop that flipped or waited through the platform itself would play on behind
// a lock: tests/layers/CheckHolds.cmake fails the file that does.
#pragma once

#include <source_location>

// Thrown by the hold when a quit request (the window's close, a terminate signal) comes while the
// game is held out of play: it unwinds to the program, which ends as after a quit in the main loop.
struct TQuitWhileHeld {};

// Waits while the game is out of play, its sounds held, and answers how many milliseconds of the
// clock that took (0 when it was in play). A quit requested before the hold or during it throws
// TQuitWhileHeld, the request still queued, unless the game vetoes it (CoreInputHooks' quitVetoed,
// asked as the main loop asks it): the vetoed request is dropped and the hold goes on. Input made
// before the return is forgotten: the click that brought the window back is no click on the screen.
float ccHoldWhileOutOfPlay();

// The clock less every millisecond held: the clock of a loop that must stand still out of play.
float ccPlayMilliSecs();

// The main loop's check of the desktop, at every tick (TGame::CheckWindow). Between two of them
// each place that shows a single frame with ccFlipInTheMainLoop shows it once; a hold looks at the
// desktop too, and starts the count again.
void ccMainLoopLooked();

// Whether a flip of ccFlipInTheMainLoop from that place is a loop's: the place flipped already since
// the main loop's last check, and the game is out of play. A loop of its own flipping there (a
// screen looping on DrawLoading, say) is one the main loop's check never reaches: the flip is to
// hold as ccFlip holds, and the error log names the place, each time, for it is a fault of the
// game's that a test of the loop sees. In play, and for every first flip of a place, false.
bool ccFlipOfALoopOutOfPlay(const std::source_location& from);
