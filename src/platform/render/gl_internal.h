// What the renderer's source files (GLRenderer.cpp and the gl_*.cpp beside it) share. Internal to
// the renderer.
#pragma once

namespace platform {

// Whether a GL context exists: textures can be made and freed (SetGLContextAlive).
bool GLContextAlive();

} // namespace platform
