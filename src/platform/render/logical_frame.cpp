#include "platform/render/logical_frame.h"

#include "platform/render/Renderer.h"

#include <cmath>

namespace platform {
namespace {

TRenderer* modeRenderer = nullptr;
float unopenedW = 0, unopenedH = 0;

} // namespace

void SetModeRenderer(TRenderer* renderer) {
    modeRenderer = renderer;
}

TRenderer* ModeRenderer() {
    return modeRenderer;
}

void SetUnopenedFrameSize(float width, float height) {
    unopenedW = width;
    unopenedH = height;
}

int LogicalWidth() {
    if (modeRenderer) return modeRenderer->TargetWidth();
    return unopenedW > 0 ? int(std::lround(unopenedW)) : 800;
}

int LogicalHeight() {
    if (modeRenderer) return modeRenderer->TargetHeight();
    return unopenedH > 0 ? int(std::lround(unopenedH)) : 600;
}

PixmapRef GrabPixmap(int x, int y, int width, int height) {
    if (!modeRenderer) return nullptr;
    return modeRenderer->Read(x, y, width, height);
}

} // namespace platform
