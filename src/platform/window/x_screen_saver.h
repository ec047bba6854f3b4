// The X server's own screen saver, which SDL 2 leaves held. Internal to the platform layer.
#pragma once

struct SDL_Window;

namespace platform {

// Gives the X screen saver back after SDL_EnableScreenSaver: SDL held it through the X server's own
// extension where the session bus had no saver to ask (no bus, or a desktop without the service),
// and gives back only what it held through the bus. Does nothing where the saver is not held, or
// off X11.
void LetTheXScreenSaverRun(SDL_Window* window);

} // namespace platform
