// The checks the desktop runs share: the picture over the output, the options' switch, the mode the
// game shows after a change, a screen changed through RandR, and the window managers a run is made under.
#pragma once

#include "desktop_session.h"

#include <functional>
#include <optional>
#include <string>

namespace desktop {

// The whole output (the Xvfb's screen as the runs start it).
TRect Output();

// A window manager the same run is made under, and how the run starts it.
struct TWindowManager {
    const char* name;
    bool (TDesktopRun::*start)();
};

void ExpectCovering(const TCoverage& coverage, const std::string& when);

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

// The window manager's Alt+F4 on the game, and its clean exit. openbox now and then lets the first
// pass with the game active (see the screen saver's run): as a player would, it is pressed again.
void CloseWithAltF4(TDesktopRun& run);

} // namespace desktop
