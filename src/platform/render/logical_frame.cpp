/*
 * Answers how large the logical frame is and reads its pixels back, from two pieces of file-wide
 * state: a borrowed renderer pointer and the virtual size asked for. While a renderer is set, its
 * target decides the size and the stored virtual size is not consulted. Without one, the virtual
 * size counts, then fixed defaults, and a grab gives null.
 */
#include "platform/render/logical_frame.h"

#include "platform/render/Renderer.h"

#include <cmath>

namespace platform {
namespace {
namespace logical_frame_cpp {

TRenderer* modeRenderer = nullptr;
float virtualW = 0, virtualH = 0;

// The virtual resolution's side, rounded, where one is asked.
int Side(float asked, int otherwise) {
    // Each side is decided alone: with 0 x 720 asked in a 1920 x 1080 mode, FrameSizeIn gives 1920
    // x 720.
    return asked > 0 ? int(std::lround(asked)) : otherwise;
}

} // namespace logical_frame_cpp
} // namespace

void SetModeRenderer(TRenderer* renderer) {
    logical_frame_cpp::modeRenderer = renderer;
}

TRenderer* ModeRenderer() {
    return logical_frame_cpp::modeRenderer;
}

void SetVirtualFrameSize(float width, float height) {
    logical_frame_cpp::virtualW = width;
    logical_frame_cpp::virtualH = height;
}

void FrameSizeIn(int modeW, int modeH, int& width, int& height) {
    width = logical_frame_cpp::Side(logical_frame_cpp::virtualW, modeW);
    height = logical_frame_cpp::Side(logical_frame_cpp::virtualH, modeH);
}

int LogicalWidth() {
    if (logical_frame_cpp::modeRenderer) return logical_frame_cpp::modeRenderer->TargetWidth();
    return logical_frame_cpp::Side(logical_frame_cpp::virtualW, 800);
}

int LogicalHeight() {
    if (logical_frame_cpp::modeRenderer) return logical_frame_cpp::modeRenderer->TargetHeight();
    return logical_frame_cpp::Side(logical_frame_cpp::virtualH, 600);
}

PixmapRef GrabPixmap(int x, int y, int width, int height) {
    if (!logical_frame_cpp::modeRenderer) return nullptr;
    return logical_frame_cpp::modeRenderer->Read(x, y, width, height);
}

} // namespace platform
