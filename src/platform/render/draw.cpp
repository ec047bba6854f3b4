// Drawing state and primitives: every draw becomes a DrawCall for the current renderer.
#include "platform/render/draw.h"

#include "platform/render/Renderer.h"
#include "platform/render/logical_frame.h"

#include <algorithm>

namespace platform {
namespace {
namespace draw_cpp {

// The one state the setters change. Each draw takes a copy of it in Submit, so a later setter call
// leaves draws already submitted as they were.
DrawState drawState;
int clsR = 0, clsG = 0, clsB = 0;
// While false, the viewport numbers in drawState are ignored and CurrentState puts the whole
// logical frame in their place.
bool viewportSet = false;
std::shared_ptr<TRenderer> overrideRenderer;

int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

// The viewport follows the logical frame until a caller sets one.
DrawState CurrentState() {
    // Works on a copy so that the logical size is never stored: after a change of size the next
    // draw picks up the new one.
    DrawState s = drawState;
    if (!viewportSet) {
        s.viewportX = 0;
        s.viewportY = 0;
        s.viewportW = LogicalWidth();
        s.viewportH = LogicalHeight();
    }
    return s;
}

void Submit(DrawCall& call) {
    TRenderer* renderer = CurrentRenderer();
    // Without a renderer the draw is dropped silently.
    if (!renderer) return;
    // Filled in here for every kind of draw, so the callers set only what is their own, such as
    // geometry, image or text.
    call.state = CurrentState();
    renderer->Draw(call);
}

} // namespace draw_cpp
} // namespace

void SetRenderer(std::shared_ptr<TRenderer> renderer) {
    // The renderer in use is flushed before the swap, because the assignment may release the last
    // reference to it. A null argument removes the override, and draws go to ModeRenderer again.
    if (TRenderer* old = CurrentRenderer()) old->Flush();
    draw_cpp::overrideRenderer = std::move(renderer);
}

// The pointer is borrowed: an override's may dangle once SetRenderer replaces it, so fetch it anew
// rather than keep it.
TRenderer* CurrentRenderer() {
    if (draw_cpp::overrideRenderer) return draw_cpp::overrideRenderer.get();
    return ModeRenderer();
}

// Kept apart from drawState, so ResetDrawState leaves the clear colour alone.
void SetClsColor(int r, int g, int b) {
    draw_cpp::clsR = draw_cpp::Clamp255(r);
    draw_cpp::clsG = draw_cpp::Clamp255(g);
    draw_cpp::clsB = draw_cpp::Clamp255(b);
}

void Cls() {
    DrawCall call;
    call.kind = DrawKind::Clear;
    call.clsR = draw_cpp::clsR;
    call.clsG = draw_cpp::clsG;
    call.clsB = draw_cpp::clsB;
    draw_cpp::Submit(call);
}

void SetColor(int r, int g, int b) {
    draw_cpp::drawState.r = draw_cpp::Clamp255(r);
    draw_cpp::drawState.g = draw_cpp::Clamp255(g);
    draw_cpp::drawState.b = draw_cpp::Clamp255(b);
}

void GetColor(int& r, int& g, int& b) {
    r = draw_cpp::drawState.r;
    g = draw_cpp::drawState.g;
    b = draw_cpp::drawState.b;
}

void SetAlpha(float alpha) {
    draw_cpp::drawState.alpha = std::clamp(alpha, 0.0f, 1.0f);
}
float GetAlpha() {
    return draw_cpp::drawState.alpha;
}
void SetBlend(Blend blend) {
    // A number that names no mode is ignored and the earlier blend stays. ModeOf relies on this,
    // since it indexes its table with the number less one.
    if (BlendFromNumber(static_cast<int>(blend))) draw_cpp::drawState.blend = blend;
}
Blend GetBlend() {
    return draw_cpp::drawState.blend;
}

void SetScale(float x, float y) {
    draw_cpp::drawState.scaleX = x;
    draw_cpp::drawState.scaleY = y;
}

void GetScale(float& x, float& y) {
    x = draw_cpp::drawState.scaleX;
    y = draw_cpp::drawState.scaleY;
}

void SetRotation(float degrees) {
    draw_cpp::drawState.rotation = degrees;
}
float GetRotation() {
    return draw_cpp::drawState.rotation;
}

void SetHandle(float x, float y) {
    draw_cpp::drawState.handleX = x;
    draw_cpp::drawState.handleY = y;
}

// From here the viewport stops following the logical frame, until ResetViewport. A negative size
// is stored as 0.
void SetViewport(int x, int y, int width, int height) {
    draw_cpp::viewportSet = true;
    draw_cpp::drawState.viewportX = x;
    draw_cpp::drawState.viewportY = y;
    draw_cpp::drawState.viewportW = std::max(0, width);
    draw_cpp::drawState.viewportH = std::max(0, height);
}

void GetViewport(int& x, int& y, int& width, int& height) {
    // Read through CurrentState, so without a set viewport the caller gets 0, 0 and the logical
    // frame's size, not stale numbers.
    DrawState s = draw_cpp::CurrentState();
    x = s.viewportX;
    y = s.viewportY;
    width = s.viewportW;
    height = s.viewportH;
}

void ResetViewport() {
    // The old rectangle stays in drawState, but has no effect while the flag is down.
    draw_cpp::viewportSet = false;
}

void ResetDrawState() {
    // Everything but the viewport returns to DrawState's defaults. The rectangle is carried over
    // and viewportSet is left untouched, so a set viewport stays set and an unset one goes on
    // following the logical frame.
    DrawState fresh;
    fresh.viewportX = draw_cpp::drawState.viewportX;
    fresh.viewportY = draw_cpp::drawState.viewportY;
    fresh.viewportW = draw_cpp::drawState.viewportW;
    fresh.viewportH = draw_cpp::drawState.viewportH;
    draw_cpp::drawState = fresh;
}

namespace {
namespace draw_cpp {

void SubmitShape(DrawKind kind, float x, float y, float w, float h) {
    DrawCall call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    Submit(call);
}

} // namespace draw_cpp
} // namespace

void DrawRect(float x, float y, float width, float height) {
    draw_cpp::SubmitShape(DrawKind::Rect, x, y, width, height);
}
void DrawOval(float x, float y, float width, float height) {
    draw_cpp::SubmitShape(DrawKind::Oval, x, y, width, height);
}
void Plot(float x, float y) {
    draw_cpp::SubmitShape(DrawKind::Plot, x, y, 1, 1);
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    DrawCall call;
    call.kind = DrawKind::Line;
    call.x = x1;
    call.y = y1;
    // For a line, w and h carry the end point, not a size: a line from x 10 to x 30 has w 30, not
    // 20.
    call.w = x2;
    call.h = y2;
    call.lastPixel = lastPixel;
    draw_cpp::Submit(call);
}

void DrawSubImageRect(const ImageRef& image, float x, float y, float w, float h, float sx, float sy, float sw,
                      float sh, float hx, float hy, int frame) {
    // A null image or a frame out of range draws nothing; DrawImage and DrawImageRect leave the
    // frame check to this line.
    if (!image || frame < 0 || frame >= (int)image->frames.size()) return;
    DrawCall call;
    call.kind = DrawKind::Image;
    call.image = image;
    call.frame = frame;
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    call.srcX = sx;
    call.srcY = sy;
    call.srcW = sw;
    call.srcH = sh;
    // The handle is measured at the drawn size w by h, not in the image's own pixels, so a caller
    // that stretches the picture must scale it first, as DrawImageRect does.
    call.handleX = hx;
    call.handleY = hy;
    draw_cpp::Submit(call);
}

void DrawImage(const ImageRef& image, float x, float y, int frame) {
    // Needed before the call below, whose arguments already read the image's size and handle.
    if (!image) return;
    DrawSubImageRect(image, x, y, (float)image->width, (float)image->height, 0, 0, (float)image->width,
                     (float)image->height, image->handleX, image->handleY, frame);
}

void DrawImageRect(const ImageRef& image, float x, float y, float width, float height, int frame) {
    // The image's size divides the handle below, so zero must be turned away here.
    if (!image || image->width <= 0 || image->height <= 0) return;
    // The handle grows with the picture: a handle of 8 in an image 32 wide, drawn 64 wide, becomes
    // 8 * 64 / 32 = 16 and marks the same spot.
    float hx = image->handleX * width / image->width, hy = image->handleY * height / image->height;
    DrawSubImageRect(image, x, y, width, height, 0, 0, (float)image->width, (float)image->height, hx, hy,
                     frame);
}

void DrawText(const std::string& text, float x, float y) {
    if (text.empty()) return;
    DrawCall call;
    call.kind = DrawKind::Text;
    call.x = x;
    call.y = y;
    call.text = text;
    // The font is the one current at the time of the call; with none set, the text is skipped.
    call.font = GetImageFont();
    if (!call.font) return;
    draw_cpp::Submit(call);
}

} // namespace platform
