// The graphics side's test seams (testing.h).
#include "platform/window/testing.h"

#include "platform/render/logical_frame.h"
#include "platform/window/graphics_state.h"

#include <set>
#include <string>

namespace platform {

namespace {
namespace graphics_seams_cpp {
// Depths that the mode checks are to be told are missing; being a set, naming one twice changes
// nothing.
std::set<int> missingDepths;
} // namespace graphics_seams_cpp
} // namespace

void CaptureFrames(const std::string& spec) {
    GraphicsState().frameSeams.SetFrames(spec);
}

// Asks for the frame of the coming flip: after 7 flips it adds 8 and returns 8. As flips counts up
// from 0, a result of 0 can only mean that AddFrame refused.
long CaptureNextFrame() {
    TGraphicsState& d = GraphicsState();
    d.frameSeams.Configure();
    return d.frameSeams.AddFrame(d.flips + 1) ? d.flips + 1 : 0;
}

// The frame is placed again at once, so the forced target counts for the mode already open.
void ForceFrameTarget(FrameTarget target) {
    GraphicsState().frameTargetForced = target;
    PlaceFrame();
}

void ChooseFrameTargetFreely() {
    GraphicsState().frameTargetForced = std::nullopt;
    PlaceFrame();
}

bool FrameOffscreen() {
    TGraphicsState& d = GraphicsState();
    return d.mode && d.renderer && d.renderer->Target() == FrameTarget::Offscreen;
}

// The renderer stays owned by the graphics state, and is withheld while no mode is open even if it
// exists.
TGLRenderer* ActiveGLRenderer() {
    TGraphicsState& d = GraphicsState();
    return d.mode ? d.renderer.get() : nullptr;
}

void SetFakeDesktop(int width, int height) {
    GraphicsState().fakeDesktopW = width;
    GraphicsState().fakeDesktopH = height;
}

// Calls add up: 16 and then 32 leaves both missing until a 0 clears the set, so depth 0 itself
// never counts as missing.
void SetFakeMissingDepth(int depth) {
    if (depth == 0)
        graphics_seams_cpp::missingDepths.clear();
    else
        graphics_seams_cpp::missingDepths.insert(depth);
}

bool FakeModeDepthMissing(int depth) {
    return graphics_seams_cpp::missingDepths.count(depth) > 0;
}

} // namespace platform
