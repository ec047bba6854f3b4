// What the renderer's source files (GLRenderer.cpp and the gl_*.cpp beside it) share. Internal to
// the renderer.
#pragma once

namespace platform {

// Whether a GL context exists: textures can be made and freed (SetGLContextAlive).
bool GLContextAlive();
// Whether a batch whose every quad lands texel for pixel is sampled nearest (SetTexelExactSampling).
bool TexelExactSampling();

} // namespace platform
