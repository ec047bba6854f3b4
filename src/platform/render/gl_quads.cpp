// Draw calls into the renderer's quads: pictures (whole or in slices), text, lines, ovals and
// rectangles.
#include "platform/render/GLRenderer.h"

#include "platform/render/TImageFont.h"
#include "platform/render/draw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace platform {

// The alpha a quad's vertices carry.
uint8_t TGLRenderer::AlphaByte(const DrawState& s) {
    if (ModeOf(s.blend).fullAlpha) return 255;
    return uint8_t(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f));
}

namespace {
namespace gl_quads_cpp {

// The whole of a texture, clockwise from top-left: a quad of the white texture samples only white.
const float kWholeUV[8] = {0, 0, 1, 0, 1, 1, 0, 1};

// Whether a quad covers whole pixels texel for texel: unturned, unscaled, on whole pixels and
// whole texels. Each pixel centre then falls on a texel centre, where a linear filter takes that
// texel alone: sampling it nearest gives the same pixels for less work on a software renderer.
bool TexelExact(const float pos[8], const float uv[8], float texW, float texH) {
    if (texW <= 0 || texH <= 0) return true;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    bool axisAligned = pos[1] == pos[3] && pos[2] == pos[4] && pos[5] == pos[7] && pos[6] == pos[0] &&
                       uv[1] == uv[3] && uv[2] == uv[4] && uv[5] == uv[7] && uv[6] == uv[0];
    if (!axisAligned) return false;
    float w = pos[2] - pos[0], h = pos[5] - pos[1];
    float tw = (uv[2] - uv[0]) * texW, th = (uv[5] - uv[1]) * texH;
    return whole(pos[0]) && whole(pos[1]) && whole(uv[0] * texW) && whole(uv[1] * texH) &&
           std::fabs(std::fabs(w) - std::fabs(tw)) < 1e-3f && std::fabs(std::fabs(h) - std::fabs(th)) < 1e-3f;
}

} // namespace gl_quads_cpp
} // namespace

// local: four corners relative to the draw point before scale and rotation (x0 y0 x1 y1 x2 y2 x3 y3,
// clockwise from top-left); uv: their texture coordinates.
void TGLRenderer::Quad(const DrawState& s, float x, float y, const float local[8], const float uv[8],
                       unsigned texture, float texW, float texH, const std::shared_ptr<TTexture>& owner,
                       const std::optional<TBox>& inkReach) {
    Begin(TBatchKey{texture, s.blend, s.viewportX, s.viewportY, s.viewportW, s.viewportH});
    // Named with each quad: a draw of several batches (a picture in slices) flushes the earlier
    // ones on its way, and a batch recorded without its texture's upload is never the same twice.
    if (owner) batchTexture = owner;
    if (vertices.empty()) batchTexelExact = true;
    float rad = s.rotation * float(M_PI) / 180.0f;
    float c = std::cos(rad), sn = std::sin(rad);
    float px = x + s.originX, py = y + s.originY;
    TQuadVertex v[4];
    float pos[8];
    uint8_t a = AlphaByte(s);
    for (int i = 0; i < 4; ++i) {
        float lx = local[i * 2] * s.scaleX, ly = local[i * 2 + 1] * s.scaleY;
        pos[i * 2] = px + lx * c - ly * sn;
        pos[i * 2 + 1] = py + lx * sn + ly * c;
        v[i] = TQuadVertex{pos[i * 2],   pos[i * 2 + 1], uv[i * 2],    uv[i * 2 + 1],
                           uint8_t(s.r), uint8_t(s.g),   uint8_t(s.b), a};
    }
    batchTexelExact = batchTexelExact && gl_quads_cpp::TexelExact(pos, uv, texW, texH);
    vertices.insert(vertices.end(), v, v + 4);
    quadInk.push_back(ModeOf(s.blend).clearTexelKeepsPixel ? inkReach : std::nullopt);
}

void TGLRenderer::Draw(const DrawCall& call) {
    if (!ready) return;
    if (UsesBacklog()) AddToBacklog(call);
    if (!drawOnRead) DrawNow(call);
}

void TGLRenderer::DrawNow(const DrawCall& call) {
    const DrawState& s = call.state;
    switch (call.kind) {
    case DrawKind::Clear:
        Flush();
        if (IntoRecord()) {
            RecordClear(call);
            break;
        }
        // The backlog, into the logical frame: all of it.
        ForgetGLState();
        glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
        glDisable(GL_SCISSOR_TEST);
        glClearColor(call.clsR / 255.0f, call.clsG / 255.0f, call.clsB / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        haveBatch = false;
        break;
    case DrawKind::Rect: {
        float x0 = -s.handleX, y0 = -s.handleY, x1 = call.w - s.handleX, y1 = call.h - s.handleY;
        float local[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
        Quad(s, call.x, call.y, local, gl_quads_cpp::kWholeUV, whiteTexture);
        break;
    }
    case DrawKind::Plot: {
        DrawState unscaled = s;
        unscaled.scaleX = unscaled.scaleY = 1;
        unscaled.rotation = 0;
        float local[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        Quad(unscaled, std::floor(call.x), std::floor(call.y), local, gl_quads_cpp::kWholeUV, whiteTexture);
        break;
    }
    case DrawKind::Line:
        DrawLine(call);
        break;
    case DrawKind::Oval:
        DrawOval(call);
        break;
    case DrawKind::Image:
        DrawImage(call);
        break;
    case DrawKind::Text:
        DrawText(call);
        break;
    }
}

void TGLRenderer::DrawImage(const DrawCall& call) {
    TTexture* texture = Texture(*call.image);
    if (!texture || call.frame < 0 || call.frame >= (int)texture->versions.size()) return;
    float tw = float(texture->width), th = float(texture->height);
    float fx = float(texture->FrameX(call.frame)), fy = float(texture->FrameY(call.frame));
    float u0 = (fx + call.srcX) / tw, v0 = (fy + call.srcY) / th;
    float u1 = (fx + call.srcX + call.srcW) / tw, v1 = (fy + call.srcY + call.srcH) / th;
    float x0 = -call.handleX, y0 = -call.handleY, x1 = call.w - call.handleX, y1 = call.h - call.handleY;
    float local[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
    // An opaque frame drawn at full alpha may have a cheaper mode to the same pixels: under alpha
    // it covers what lies under it, and blending would read every pixel under it only to weigh it
    // by zero, so it is drawn as a solid copy. Its opaque rows alone are drawn so in slices.
    const DrawState& s = call.state;
    const Blend opaqueAs = ModeOf(s.blend).opaqueDrawsAs;
    const bool cheaper = opaqueAs != s.blend && AlphaByte(s) == 255;
    if (cheaper && texture->opaque[call.frame]) {
        DrawState solid = s;
        solid.blend = opaqueAs;
        Quad(solid, call.x, call.y, local, uv, texture->id, tw, th, call.image->texture);
    } else if (cheaper && DrawInSlices(call, *texture, local, uv)) {
    } else {
        Quad(s, call.x, call.y, local, uv, texture->id, tw, th, call.image->texture,
             InkReach(call, *texture));
    }
}

std::optional<TBox> TGLRenderer::InkReach(const DrawCall& call, const TTexture& texture) const {
    const DrawState& s = call.state;
    if (texture.mipmapped || s.rotation != 0.0f || call.srcW <= 0.0f || call.srcH <= 0.0f)
        return std::nullopt;
    const TBox& ink = texture.ink[call.frame];
    if (ink.Empty()) return TBox{}; // reaches nothing
    // A filter blends the texels around a sample: a pixel whose sample lies within a texel of
    // the ink may take some of it.
    const float margin = texture.filtered ? 1.0f : 0.0f;
    const float tx0 = std::max(float(ink.x0) - margin, call.srcX);
    const float tx1 = std::min(float(ink.x1) + margin, call.srcX + call.srcW);
    const float ty0 = std::max(float(ink.y0) - margin, call.srcY);
    const float ty1 = std::min(float(ink.y1) + margin, call.srcY + call.srcH);
    if (tx1 <= tx0 || ty1 <= ty0) return TBox{};
    // Texels to the quad's corners, then as Quad places them (unturned: scaled about the origin).
    auto placeX = [&](float t) {
        const float local = -call.handleX + (t - call.srcX) * call.w / call.srcW;
        return call.x + s.originX + local * s.scaleX;
    };
    auto placeY = [&](float t) {
        const float local = -call.handleY + (t - call.srcY) * call.h / call.srcH;
        return call.y + s.originY + local * s.scaleY;
    };
    const float x0 = std::min(placeX(tx0), placeX(tx1)), x1 = std::max(placeX(tx0), placeX(tx1));
    const float y0 = std::min(placeY(ty0), placeY(ty1)), y1 = std::max(placeY(ty0), placeY(ty1));
    return PixelsReached(x0, y0, x1, y1);
}

bool TGLRenderer::DrawInSlices(const DrawCall& call, const TTexture& texture, const float local[8],
                               const float uv[8]) {
    // Slicing costs a batch or two; it pays only where a large area is spared the blend.
    constexpr float MIN_SOLID_AREA = 65536.0f;
    // A turned quad's slices would interpolate their texture coordinates a rounding apart from
    // the whole quad's; mip-mapped pictures mix rows in their smaller levels.
    if (texture.mipmapped || call.state.rotation != 0.0f || call.srcH <= 0.0f) return false;
    TTexture::Rows rows = texture.opaqueRows[call.frame];
    // A filter reads one texel beyond the sample, which must stay opaque; the frame's own edge
    // is repeated in its border, so only an inner end of the run gives way.
    const int margin = texture.filtered ? 1 : 0;
    if (rows.top > 0) rows.top += margin;
    if (rows.bottom < texture.frameH) rows.bottom -= margin;
    const float top = std::max(float(rows.top), call.srcY);
    const float bottom = std::min(float(rows.bottom), call.srcY + call.srcH);
    if ((bottom - top) * call.srcW < MIN_SOLID_AREA) return false;
    // Each cut lies at the same place along the quad's left and right edges, in space and texture.
    const float fy = float(texture.FrameY(call.frame)), th = float(texture.height);
    const std::optional<TBox> inkReach = InkReach(call, texture);
    auto sliceAt = [&](float from, float to, Blend blend) {
        if (to <= from) return;
        const float h = local[5] - local[1];
        const float y0 = local[1] + (from - call.srcY) * h / call.srcH;
        const float y1 = local[1] + (to - call.srcY) * h / call.srcH;
        const float v0 = from == call.srcY ? uv[1] : (fy + from) / th;
        const float v1 = to == call.srcY + call.srcH ? uv[5] : (fy + to) / th;
        const float part[8] = {local[0], y0, local[2], y0, local[4], y1, local[6], y1};
        const float partUv[8] = {uv[0], v0, uv[2], v0, uv[4], v1, uv[6], v1};
        DrawState s = call.state;
        s.blend = blend;
        Quad(s, call.x, call.y, part, partUv, texture.id, float(texture.width), th, call.image->texture,
             inkReach);
    };
    const Blend blended = call.state.blend;
    sliceAt(call.srcY, top, blended);
    sliceAt(top, bottom, ModeOf(blended).opaqueDrawsAs);
    sliceAt(bottom, call.srcY + call.srcH, blended);
    return true;
}

void TGLRenderer::DrawText(const DrawCall& call) {
    const TImageFont& font = *call.font;
    if (!font.atlas) return;
    TTexture* texture = Texture(*font.atlas);
    if (!texture) return;
    const DrawState& s = call.state;
    float tw = float(texture->width), th = float(texture->height);
    float ax = float(texture->FrameX(0)), ay = float(texture->FrameY(0));
    float pen = 0;
    for (unsigned char ch : call.text) {
        const TGlyph& g = font.Glyph(ch);
        if (g.width > 0 && g.height > 0) {
            float x0 = pen + g.offsetX - s.handleX, y0 = g.offsetY - s.handleY;
            float x1 = x0 + g.width, y1 = y0 + g.height;
            float local[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
            float u0 = (ax + g.atlasX) / tw, v0 = (ay + g.atlasY) / th;
            float u1 = (ax + g.atlasX + g.width) / tw, v1 = (ay + g.atlasY + g.height) / th;
            float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
            Quad(s, call.x, call.y, local, uv, texture->id, tw, th, font.atlas->texture);
        }
        pen += g.advance;
    }
}

// A one-pixel-wide quad through the pixel centres of both end points.
void TGLRenderer::DrawLine(const DrawCall& call) {
    const DrawState& s = call.state;
    float rad = s.rotation * float(M_PI) / 180.0f;
    float c = std::cos(rad), sn = std::sin(rad);
    auto place = [&](float lx, float ly, float& ox, float& oy) {
        lx = (lx - s.handleX) * s.scaleX;
        ly = (ly - s.handleY) * s.scaleY;
        ox = s.originX + lx * c - ly * sn + 0.5f;
        oy = s.originY + lx * sn + ly * c + 0.5f;
    };
    float ax, ay, bx, by;
    place(call.x, call.y, ax, ay);
    place(call.w, call.h, bx, by);
    float dx = bx - ax, dy = by - ay;
    float len = std::sqrt(dx * dx + dy * dy);
    float ux = 1, uy = 0;
    if (len > 0) {
        ux = dx / len;
        uy = dy / len;
    }
    float start = -0.5f, end = len + (call.lastPixel ? 0.5f : -0.5f);
    if (end <= start) return;
    float nx = -uy * 0.5f, ny = ux * 0.5f;
    float sx0 = ax + ux * start, sy0 = ay + uy * start, ex = ax + ux * end, ey = ay + uy * end;
    DrawState unscaled = s;
    unscaled.originX = unscaled.originY = 0;
    unscaled.scaleX = unscaled.scaleY = 1;
    unscaled.rotation = 0;
    float local[8] = {sx0 + nx, sy0 + ny, ex + nx, ey + ny, ex - nx, ey - ny, sx0 - nx, sy0 - ny};
    Quad(unscaled, 0, 0, local, gl_quads_cpp::kWholeUV, whiteTexture);
}

// A filled ellipse in the rectangle (x, y, w, h), as thin quads around its centre.
void TGLRenderer::DrawOval(const DrawCall& call) {
    const DrawState& s = call.state;
    float rx = call.w / 2, ry = call.h / 2;
    float cx = rx - s.handleX, cy = ry - s.handleY;
    int segments = std::clamp(int(std::max(std::fabs(rx), std::fabs(ry)) * 2), 12, 128);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * float(M_PI) * i / segments, a1 = 2 * float(M_PI) * (i + 1) / segments;
        float local[8] = {cx,
                          cy,
                          cx + rx * std::cos(a0),
                          cy + ry * std::sin(a0),
                          cx + rx * std::cos(a1),
                          cy + ry * std::sin(a1),
                          cx,
                          cy};
        Quad(s, call.x, call.y, local, gl_quads_cpp::kWholeUV, whiteTexture);
    }
}

} // namespace platform
