// What the input side needs of the window: coordinate mapping and the last pointer position.
// Internal to the platform layer.
#pragma once

struct SDL_Window;

namespace platform {

// Window pixels (of the SDL window) to mode pixels, through the letterbox.
void WindowToMode(int px, int py, int& mx, int& my);
// Logical pixels (the virtual resolution) to mode pixels.
void LogicalToMode(float lx, float ly, int& mx, int& my);
// The pointer's last known position in mode pixels, kept for the native cursor query.
void NoteMousePosition(int mx, int my);
// The pointer moved to mode pixels without the system's pointer: the motion the system would have
// reported, posted as a real one (so dropped while scripted input replaces the real).
void PostPointerMoved(int mx, int my);
// The window's pixels may be gone (exposed, shown again, resized): the next frame is presented
// whole, and the window's size is asked of the system again.
void WindowPixelsLost();
// The window may have changed its state on the desktop (an event said it was resized, moved,
// shown, restored, focused): what is known of it is read at the next look.
void DesktopStateMayHaveChanged();
// A finger was put on the window: where the seat has no keyboard, it stands for the focus.
void WindowTouched();
// Follows what the desktop does with the window, after the system's events are in: reads what is
// known of it (at once after a window event, else a few times a second) and, as TDesktopFollow
// says, tells SDL the size the desktop gave it, places it on the screen, notes a full screen the
// desktop chose, and tells the pause as the game goes out of play and back.
void FollowTheDesktop();
// Whether SDL's video side is up (events can be pumped).
bool VideoStarted();
// The run's one window; null before it is made.
SDL_Window* GameWindow();

} // namespace platform
