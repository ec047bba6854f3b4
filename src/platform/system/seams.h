// The test seams of the platform layer: the variables the scripted runs set, read from the
// environment and checked in one place. Each is off when unset or empty.
//   SLEETWHISTLE_HEADLESS=0|1        no message box: messages go to standard error only
//   SLEETWHISTLE_TRACE=FILE          milestones appended to FILE: a file the run may write, or one
//                                    it may make in a folder there
//   SLEETWHISTLE_DRAW_ON_READ=0|1    on the fake clock, draws only the frames something reads
//   SLEETWHISTLE_OFFSCREEN_FRAME=0|1 every frame drawn at the window's scale (0) or off screen (1);
//                                    unset, off screen where the picture has more pixels than the frame
//   SLEETWHISTLE_WHOLE_FRAMES=0|1    every frame drawn and presented whole, no checkpoint taken
//   SLEETWHISTLE_CLOCK=MS            the fake clock's step a flip: 1 to 1000
//   SLEETWHISTLE_SEED=N              every seed the game passes replaced: any int
//   SLEETWHISTLE_AUTOPLAY=MS         the level bot's wait after each rest: 1 or more
//   SLEETWHISTLE_AUTOPLAY_LEVELS=N   the levels the bot wins before it closes: 1 or more
//   SLEETWHISTLE_AUTOPLAY_SAME_LEVEL=0|1  the bot chooses the level it won again on the map, instead
//                                    of the next: a long run that plays one level throughout
//   SLEETWHISTLE_AUDIO_DELAY=MS      the most a refill round of the streams waits: 0 to 1000
//   SLEETWHISTLE_INPUT=FILE          scripted input: a file that can be read, every line valid
//   SLEETWHISTLE_FRAMES=DIR:N1,N2    frames kept: flips from 1 up, in a folder there or one that can
//                                    be made (made at the first frame kept)
//   SLEETWHISTLE_WINDOW_FRAMES=DIR:N1,N2  the same, of the window's pixels as shown
//   SLEETWHISTLE_FRAME_PNG_LEVEL=N   the zlib level the frames kept are written at: 0 to 9 (6 unset);
//                                    the pixels are the same, the runs that keep hundreds of frames
//                                    write them faster
//   SLEETWHISTLE_DAMAGE=FILE         the tiles each presented frame changed, appended to FILE: a
//                                    file the run may write, or one it may make in a folder there
//   SLEETWHISTLE_SWAP_CHAIN=N        frames presented through an emulated chain of N back buffers:
//                                    1 to 8
//   SLEETWHISTLE_IDLE_LOCK=S         the seconds another program's grab lasts with no input before
//                                    it counts as a screen lock: 1 to 60 (60 unset)
//   SLEETWHISTLE_WRITE_FAULT=E[@MS]  from MS on the game's clock (0 unset), every file saved or
//                                    appended to fails with error E, as a full or failing disk:
//                                    ENOSPC, EDQUOT, EIO, EFBIG, EROFS, EACCES or EPERM
// A value a seam cannot use ends the program: a line naming the variable and the value on
// standard error, and exit status 2. A value read in silently as something else would change
// what the run tests (a clock step of 0 never ticks the game at all). The ceilings are a second:
// no player sees a longer frame, and a refill round held back longer keeps the game's close
// waiting for it.
#pragma once

#include "platform/system/events.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The frames a run keeps: the logical frame after each of the flips, written into the folder.
struct TFrameCapture {
    std::string dir;
    std::set<long> flips; // none: only the frames the program names as it runs (the level bot's)
};

// Writes refused on purpose: from fromMs on the game's clock (MilliSecs), every SaveTextAtomic and
// AppendText fails with `error`. A full disk, a quota or an I/O error takes the first half of the
// bytes and then fails, as a disk that fills mid-write; any other error refuses the file at once.
struct TWriteFault {
    int error = 0;
    long long fromMs = 0;
};
// Replaces SLEETWHISTLE_WRITE_FAULT's fault for the rest of the run; none: writes go through.
void SetWriteFault(std::optional<TWriteFault> fault);

struct TSeams {
    std::optional<int> clockMs;
    std::optional<int> seed;
    std::optional<int> autoplayMs;
    std::optional<int> autoplayLevels;
    bool autoplaySameLevel = false;
    std::optional<int> audioDelayMs;
    std::optional<std::vector<TScriptedEvent>> inputScript; // none: no script
    std::optional<TFrameCapture> frames;                    // none: no frame kept
    std::optional<TFrameCapture> windowFrames;              // none: no window pixels kept
    std::optional<int> framePngLevel;                       // none: 6
    std::string damageLog;                                  // empty: none
    std::optional<int> swapChain;                           // none: the window's own buffers
    std::optional<int> idleLockSeconds;                     // none: a minute
    bool headless = false;
    std::string trace; // empty: none
    bool drawOnRead = false;
    std::optional<bool> offscreenFrame; // none: chosen by the picture's size
    bool wholeFrames = false;
    std::optional<TWriteFault> writeFault; // none: writes go through
};

// The seams, read and checked on the first call. The program calls it first thing, so a
// refused value ends the run before a file or a window is made.
const TSeams& Seams();

// "DIR:N1,N2,...", as SLEETWHISTLE_FRAMES gives it; none, and why, when the text is not one or the
// folder can neither be written into nor made.
std::optional<TFrameCapture> ReadFrameCapture(const std::string& text, std::string& why);
// Makes the folder, and the folders above it that are missing; whether it is a folder now.
bool MakeFolder(const std::string& dir);

} // namespace platform
