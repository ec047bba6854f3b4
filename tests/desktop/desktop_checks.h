// What the desktop runs share: the start of a run (the Xvfb, the desktop on it and the game), the
// picture over the output, the options' switch, the mode the game shows after a change, a screen
// changed through RandR, and the window managers a run is made under.
#pragma once

#include "desktop_session.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The whole output (the Xvfb's screen as the runs start it).
TRect Output();

// A window manager the same run is made under, and how the run starts it.
struct TWindowManager {
    const char* name;
    bool (TDesktopRun::*start)();
};

// How a run starts: the programs it needs, Anna's mode, the desktop and what the game is given.
struct TRunStart {
    // Besides Xvfb (and xset with saverSeconds); each missing one is named with its package.
    std::vector<std::string> programs = {};
    bool fullScreen = true;    // Anna's FULL SCREEN
    bool intro = false;        // Anna's INTRO: the intro's slides before the loading
    bool makersSplash = true;  // Anna's FADE: the maker's splash first
    bool ordinaryUser = false; // as nobody where run by root (TDesktopRun::AsOrdinaryUser)
    bool stripBelow = false;   // the strip below the output that weston's pointer enters by
    // Started on the Xvfb; none: the bare X server.
    std::function<bool(TDesktopRun&)> desktop = {};
    int saverSeconds = 0;            // the X screen saver's timeout (xset s N N); 0: the server's
    std::string videoDriver = "x11"; // "wayland": natively on the compositor
    TEnvChanges seams = {};          // the game's only seams
    bool loaded = false;             // waits until the loading screen's work is done
};

// The X screen saver's timeout (xset s N N).
void SetTheScreenSaver(TDesktopRun& run, int seconds);

// Checks the programs, writes Anna's settings and profile, starts the Xvfb, the desktop and the
// game. False, with a fatal failure or a skip (no ordinary user), where the run cannot go on: the
// test then returns.
bool StartTheRun(TDesktopRun& run, const TRunStart& start);

// The game's picture: the output where it is full screen, else its window.
std::function<TRect()> GameArea(TDesktopRun& run, bool fullScreen);

// weston natively on a black desktop without a panel, Anna's game started in a window there and
// loaded: the window is the one lit block of the screen, 800x600. False as StartTheRun.
bool StartInAWindowOnBlackWeston(TDesktopRun& run, TRect& window);

void ExpectCovering(const TCoverage& coverage, const std::string& when);

// From the start to a level in full screen: the picture covers the area (the output) on the first
// screen after loading and in the level. The screenshots are <prefix>-full-screen-*.png.
void FullScreenToLevel(TDesktopRun& run, const std::function<TRect()>& area, const std::string& prefix);

// The options' full-screen switch as the picture in the area shows it: on or off, or none where
// the picture is not the options screen (yet).
std::optional<bool> SwitchShown(const TDesktopRun& run, const platform::PixmapRef& shot, const TRect& area);

// On the options screen, after a change of mode: the picture (over the whole output with black
// bands, or the game's 800x600 window, which windowIn finds in a screenshot), the options' switch and
// the settings file all show the mode expected. The screenshot is kept as <name>.png.
void ExpectTheMode(TDesktopRun& run, bool full,
                   const std::function<TRect(const platform::PixmapRef&)>& windowIn, const std::string& name,
                   const std::string& when);

// The X screen made screen.w x screen.h through RandR, as a player's new resolution or a monitor
// plugged or unplugged makes it (a mode of that size added to Xvfb's output first).
void SetTheScreen(TDesktopRun& run, const TRect& screen);

// "Options" on the title of the windowed game, clicked again until the options screen shows; a
// fatal failure where it does not within a minute.
void OpenTheOptions(TDesktopRun& run, const std::function<TRect(const platform::PixmapRef&)>& windowIn);

// Whether a locker's window covers the output with one colour.
bool LockerCovers(TDesktopRun& run);

// The window manager's Alt+F4 on the game, and its clean exit. openbox now and then lets the first
// pass with the game active (see the screen saver's run): as a player would, it is pressed again.
void CloseWithAltF4(TDesktopRun& run);

} // namespace desktop
