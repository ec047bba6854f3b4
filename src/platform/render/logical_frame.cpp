#include "platform/render/logical_frame.h"

#include "platform/render/Renderer.h"

#include <cmath>

namespace platform {
namespace {

TRenderer* modeRenderer = nullptr;
float virtualW = 0, virtualH = 0;

// The virtual resolution's side, rounded, where one is asked.
int Side(float asked, int otherwise) {
    return asked > 0 ? int(std::lround(asked)) : otherwise;
}

} // namespace

void SetModeRenderer(TRenderer* renderer) {
    modeRenderer = renderer;
}

TRenderer* ModeRenderer() {
    return modeRenderer;
}

void SetVirtualFrameSize(float width, float height) {
    virtualW = width;
    virtualH = height;
}

void FrameSizeIn(int modeW, int modeH, int& width, int& height) {
    width = Side(virtualW, modeW);
    height = Side(virtualH, modeH);
}

int LogicalWidth() {
    if (modeRenderer) return modeRenderer->TargetWidth();
    return Side(virtualW, 800);
}

int LogicalHeight() {
    if (modeRenderer) return modeRenderer->TargetHeight();
    return Side(virtualH, 600);
}

PixmapRef GrabPixmap(int x, int y, int width, int height) {
    if (!modeRenderer) return nullptr;
    return modeRenderer->Read(x, y, width, height);
}

} // namespace platform
