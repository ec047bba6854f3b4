// The logical frame's backlog: the draws held for the logical frame while what is drawn now does
// not reach it (a scaled frame, or drawing only what is read), drawn into it when it is read.
#include "platform/render/GLRenderer.h"

#include "platform/render/draw.h"

namespace platform {

bool TGLRenderer::UsesBacklog() const {
    return drawOnRead || Ways().atWindowScale;
}

void TGLRenderer::SetDrawOnRead(bool on) {
    if (!on) DrawBacklog();
    drawOnRead = on;
}

void TGLRenderer::AddToBacklog(const DrawCall& call) {
    if (HidesTarget(call)) backlog.clear();
    backlog.push_back(call);
    // A screen that never hides its last frame would keep every draw of the run.
    constexpr size_t kMostBacklog = 20000;
    if (backlog.size() >= kMostBacklog) DrawBacklog();
}

bool TGLRenderer::HidesTarget(const DrawCall& call) const {
    if (call.kind == DrawKind::Clear) return true;
    const DrawState& s = call.state;
    if (!ModeOf(s.blend).hidesBacklog || s.rotation != 0.0f || s.scaleX <= 0.0f || s.scaleY <= 0.0f)
        return false;
    if (s.viewportX > 0 || s.viewportY > 0 || s.viewportX + s.viewportW < targetW ||
        s.viewportY + s.viewportH < targetH)
        return false;
    float handleX = s.handleX, handleY = s.handleY;
    if (call.kind == DrawKind::Image) {
        if (!call.image || call.frame < 0 || call.frame >= (int)call.image->frames.size()) return false;
        handleX = call.handleX;
        handleY = call.handleY;
    } else if (call.kind != DrawKind::Rect) {
        return false;
    }
    float left = call.x + s.originX - handleX * s.scaleX, top = call.y + s.originY - handleY * s.scaleY;
    float right = left + call.w * s.scaleX, bottom = top + call.h * s.scaleY;
    return left <= 0.0f && top <= 0.0f && right >= float(targetW) && bottom >= float(targetH);
}

void TGLRenderer::DrawBacklog() {
    if (backlog.empty()) return;
    Flush(); // what goes into the window
    if (!fbo && Ways().atWindowScale) MakeLogicalFramebuffer();
    std::vector<DrawCall> calls;
    calls.swap(backlog);
    drawingBacklog = true;
    for (const DrawCall& call : calls)
        DrawNow(call);
    Flush();
    drawingBacklog = false;
    haveBatch = false;
}

void TGLRenderer::CatchUpLogicalFrame() {
    if (!fbo && Ways().atWindowScale) MakeLogicalFramebuffer();
    DrawBacklog();
}

} // namespace platform
