/*
 * Draws a scene either on the GL renderer, which a null renderer selects, and grabs the frame, or
 * into a recorder and returns its calls; both paths reset the drawing state first.
 */
#include "GLScene.h"

#include "platform/render/draw.h"
#include "platform/render/image.h"
#include "platform/window/graphics.h"

namespace testsupport {

void OpenSceneWindow() {
    if (!platform::CurrentGraphics() || platform::CurrentGraphics()->width != 800)
        platform::Graphics(800, 600, 0, 60);
}

void ResetSceneDrawing() {
    platform::SetRenderer(nullptr);
    platform::ResetDrawState();
    platform::ResetViewport();
}

platform::PixmapRef DrawScene(const std::function<void()>& draw) {
    platform::SetRenderer(nullptr);
    platform::ResetDrawState();
    draw();
    // Draws the renderer still holds must reach the frame before the grab reads it.
    if (platform::CurrentRenderer()) platform::CurrentRenderer()->Flush();
    return platform::GrabPixmap(0, 0, 800, 600);
}

std::vector<platform::DrawCall> RecordScene(const std::shared_ptr<platform::TRecordingRenderer>& recorder,
                                            const std::function<void()>& draw) {
    // Calls left from an earlier scene would otherwise be returned with this one's.
    recorder->calls.clear();
    platform::SetRenderer(recorder);
    platform::ResetDrawState();
    draw();
    platform::SetRenderer(nullptr);
    return recorder->calls;
}

// Alpha is left out: 0xFF102030 gives 16 + 32 + 48 = 96, and white gives 765.
int Brightness(uint32_t pixel) {
    return int((pixel >> 16) & 255) + int((pixel >> 8) & 255) + int(pixel & 255);
}

} // namespace testsupport
