// The renderer's frame: its batches recorded until Present, the damage they make, their replay
// where the frame changed, and presenting it into the window; reads of the frame.
#include "platform/render/GLRenderer.h"

#include "platform/render/draw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// ---- the frame's record ---------------------------------------------------------------------

void TGLRenderer::RecordBatch() {
    TRecordedBatch batch;
    batch.state = CurrentBatchState();
    batch.firstQuad = record.quadBoxes.size();
    batch.quads = vertices.size() / 4;
    batch.texture = batchTexture;
    // What decides every quad's pixels besides its corners: which texels, how they are sampled
    // and blended, and where the viewport clips.
    const TBatchKey& key = batch.state.key;
    uint64_t& texels = batch.state.texels;
    texels = (1ull << 63) | ++unknownTexels; // never the same twice
    if (key.texture == whiteTexture)
        texels = 0;
    else if (batchTexture && batchTexture->id == key.texture)
        texels = batchTexture->serial;
    uint64_t seed = 0;
    batch.state.HashInto(seed);
    batch.hash = seed;
    const auto index = uint32_t(record.batches.size());
    const TBox frame{0, 0, targetW, targetH};
    const TBox viewport = key.Viewport().Intersect(frame);
    for (size_t q = 0; q < batch.quads; ++q) {
        const TQuadVertex* v = &vertices[q * 4];
        float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, v[i].x);
            y0 = std::min(y0, v[i].y);
            x1 = std::max(x1, v[i].x);
            y1 = std::max(y1, v[i].y);
        }
        TBox reach = PixelsReached(x0, y0, x1, y1).Intersect(viewport);
        // Beyond its ink a blended picture changes nothing: no tile there is marked by it, nor
        // drawn again for it.
        if (quadInk[q]) reach = reach.Intersect(*quadInk[q]);
        record.quadBoxes.push_back(reach);
        // A solid upright quad sets every pixel whose centre it holds, whatever lay there.
        TBox covers;
        const bool upright = v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x;
        if (ModeOf(key.blend).quadCoversTiles && upright)
            covers = TBox{int(std::ceil(x0)), int(std::ceil(y0)), int(std::floor(x1)), int(std::floor(y1))}
                         .Intersect(viewport);
        const uint64_t hash = HashBytes(v, 4 * sizeof(TQuadVertex), seed);
        damage.Mark(reach, hash, covers, index);
        batch.hash = HashBytes(&hash, sizeof hash, batch.hash);
    }
    record.vertices.insert(record.vertices.end(), vertices.begin(), vertices.end());
    record.batches.push_back(std::move(batch));
}

void TGLRenderer::RecordClear(const DrawCall& call) {
    TRecordedBatch batch;
    batch.clear = true;
    batch.clearR = call.clsR / 255.0f;
    batch.clearG = call.clsG / 255.0f;
    batch.clearB = call.clsB / 255.0f;
    batch.firstQuad = record.quadBoxes.size();
    const TBox frame{0, 0, targetW, targetH};
    const int64_t colour[4] = {-1, call.clsR, call.clsG, call.clsB};
    batch.hash = HashBytes(colour, sizeof colour, 0);
    damage.Mark(frame, batch.hash, frame, uint32_t(record.batches.size()));
    record.batches.push_back(batch);
    haveBatch = false;
}

void TGLRenderer::Replay(const std::vector<TBox>& clips) {
    for (size_t i = record.replayed; i < record.batches.size(); ++i) {
        if (clips.empty()) ReplayBatch(record.batches[i], nullptr);
        for (const TBox& clip : clips)
            ReplayBatch(record.batches[i], &clip);
    }
    record.replayed = record.batches.size();
    haveBatch = false;
}

void TGLRenderer::ReplayBatch(const TRecordedBatch& batch, const TBox* clip) {
    if (batch.clear) {
        ForgetGLState();
        // The whole frame (in the window, its placement only: Present keeps the bands black).
        const TGLRect scissor = Scissor(clip ? *clip : TBox{0, 0, targetW, targetH});
        glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor.x, scissor.y, scissor.w, scissor.h);
        glClearColor(batch.clearR, batch.clearG, batch.clearB, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const TQuadVertex* first = record.QuadVertices(batch.firstQuad);
    size_t count = batch.quads * 4;
    if (clip) {
        clipped.clear();
        for (size_t q = 0; q < batch.quads; ++q)
            if (record.quadBoxes[batch.firstQuad + q].Overlaps(*clip))
                clipped.insert(clipped.end(), first + q * 4, first + q * 4 + 4);
        if (clipped.empty()) return;
        first = clipped.data();
        count = clipped.size();
    }
    ApplyBatchState(batch.state, clip);
    DrawVertices(first, count);
}

TBox TGLRenderer::ToWindow(const TBox& logical) const {
    return TopDown(Scissor(logical), DrawingScaledIntoWindow() ? placement.drawableH : targetH);
}

TBox TGLRenderer::ScaledCopyReach(const TBox& logical) const {
    const int x = placement.x, y = placement.y, w = placement.w, h = placement.h;
    // A filtered sample reaches a texel past the one under it: a changed texel shows in the
    // window pixels around its own, up to a texel's width beyond. The frame's texture is clamped
    // at its edges, so nothing reaches across the picture to its far side.
    const double sx = double(w) / targetW, sy = double(h) / targetH;
    const TBox reach{
        x + int(std::floor((logical.x0 - 1) * sx)) - 1, y + int(std::floor((logical.y0 - 1) * sy)) - 1,
        x + int(std::ceil((logical.x1 + 1) * sx)) + 1, y + int(std::ceil((logical.y1 + 1) * sy)) + 1};
    return reach.Intersect(TBox{x, y, x + w, y + h});
}

// ---- presenting ------------------------------------------------------------------------------

TGLRenderer::Shown TGLRenderer::Present(int drawableW, int drawableH, int backBufferAge) {
    Flush();
    ForgetGLState(); // the window's side sets GL state between frames
    Shown shown;
    if (!ready) return shown;
    // The frame goes into the drawable it was placed in, whatever size the window has now.
    shown.drawableW = placement.drawableW;
    shown.drawableH = placement.drawableH;
    // A window resized since the frame was placed has lost its pixels; the frame goes in whole
    // where it was placed, its bands with it, and the next one is placed anew.
    if (wholeFrames || drawableW != placement.drawableW || drawableH != placement.drawableH) damage.Forget();
    // The software renderer learns a window's new size when a viewport is set.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableW, drawableH);
    const std::vector<TBox> changed = DrawChanges(backBufferAge);
    PutIntoWindow(backBufferAge, changed, shown);
    haveBatch = false;
    if (keepDamage) presentedDamage = damage.ChangedTiles(1);
    damage.EndFrame();
    record.Clear();
    ForgetGLState();
    return shown;
}

std::vector<TBox> TGLRenderer::DrawChanges(int backBufferAge) {
    // The logical framebuffer holds the last frame; the window's back buffer, the one of its age.
    const int targetAge = Ways().offscreen ? 1 : backBufferAge;
    const TBox frame{0, 0, targetW, targetH};
    const std::vector<TBox> changed = damage.Changed(targetAge);
    const bool whole = changed.size() == 1 && changed[0] == frame;
    TCheckpointFrame facts;
    facts.batches = record.Hashes();
    facts.key = CheckpointKey();
    // Drawn in part after a read mid-frame: the rest goes in whole (the damage still holds).
    facts.drawnInPart = record.InPart();
    facts.unchanged = changed.empty();
    auto covered = [&](size_t batches) { return damage.CoveredWithin(batches); };
    const TCheckpointDecision decision = checkpointPolicy.Decide(facts, covered);
    switch (decision.act) {
    case TCheckpointDecision::Act::Take:
        // Its leading batches go in whole, so the rest does too.
        TakeCheckpoint(decision.batches);
        Replay({});
        break;
    case TCheckpointDecision::Act::Restore: {
        // The same pixels as drawing it all: what the checkpoint holds is what the leading
        // batches draw into this buffer, over nothing older (they cover the frame).
        const std::vector<TBox> parts = whole ? std::vector<TBox>{frame} : changed;
        RestoreCheckpoint(parts);
        record.replayed = decision.batches;
        Replay(parts);
        break;
    }
    case TCheckpointDecision::Act::None:
        if (facts.drawnInPart || whole)
            Replay({});
        else if (!changed.empty())
            Replay(changed);
        break;
    }
    return changed;
}

void TGLRenderer::PutIntoWindow(int backBufferAge, const std::vector<TBox>& changed, Shown& shown) {
    const bool unknown = damage.Unknown(backBufferAge);
    switch (frameTarget) {
    case FrameTarget::Offscreen:
        if (unknown) {
            CopyFrameIntoWindow(nullptr);
        } else {
            shown.whole = false;
            for (const TBox& part : damage.Changed(backBufferAge)) {
                const TBox reach = ScaledCopyReach(part);
                if (reach.Empty()) continue;
                CopyFrameIntoWindow(&reach);
                shown.rects.push_back(reach);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return;
    case FrameTarget::WindowScaled:
        if (unknown) ClearBands();
        break;
    case FrameTarget::Window:
        break;
    }
    // The frame is in the window's buffer already, where it changed since the back buffer's frame.
    if (unknown) return;
    shown.whole = false;
    for (const TBox& part : changed)
        shown.rects.push_back(ToWindow(part));
}

// The frame drawn as one quad through the drawing shader rather than blitted: Mesa's software
// renderer blits through internal shaders its shader cache never keeps. Whole, the drawable is
// cleared black around it first; else only `clip` (top-down window pixels) is drawn.
void TGLRenderer::CopyFrameIntoWindow(const TBox* clip) {
    TexturedQuad quad;
    quad.framebuffer = windowFramebuffer;
    quad.width = placement.drawableW;
    quad.height = placement.drawableH;
    quad.texture = fboColor;
    quad.filter = (placement.w == targetW && placement.h == targetH) ? GL_NEAREST : GL_LINEAR;
    quad.x0 = float(placement.x);
    quad.y0 = float(placement.y);
    quad.x1 = float(placement.x + placement.w);
    quad.y1 = float(placement.y + placement.h);
    quad.clearFirst = true;
    if (clip) {
        const std::vector<TGLRect> scissor = {BottomUp(*clip, placement.drawableH)};
        DrawTexturedQuad(quad, &scissor);
    } else {
        DrawTexturedQuad(quad, nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
}

void TGLRenderer::ClearBands() {
    const auto& [drawableW, drawableH, x, y, w, h] = placement;
    ForgetGLState();
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // Below, above, left and right of the placement.
    const TBox bands[4] = {{0, y + h, drawableW, drawableH},
                           {0, 0, drawableW, y},
                           {0, y, x, y + h},
                           {x + w, y, drawableW, y + h}};
    for (const TBox& band : bands) {
        const TGLRect rect = BottomUp(band, drawableH);
        if (rect.Empty()) continue;
        glScissor(rect.x, rect.y, rect.w, rect.h);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

PixmapRef TGLRenderer::Read(int x, int y, int w, int h) {
    CatchUpLogicalFrame();
    Flush();
    // A scaled frame is read from its backlog; else the frame's target holds it once the
    // recorded draws are in.
    if (!Ways().atWindowScale) Replay({});
    ForgetGLState();
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(targetW, x + w), y1 = std::min(targetH, y + h);
    if (x1 <= x0 || y1 <= y0 || !ready) return nullptr;
    int rw = x1 - x0, rh = y1 - y0;
    auto pixmap = std::make_shared<TPixmap>(rw, rh, false);
    std::vector<uint8_t> pixels(size_t(rw) * rh * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, FrameFramebuffer());
    if (FrameFramebuffer() == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const TGLRect area = BottomUp(TBox{x0, y0, x1, y1}, targetH);
    glReadPixels(area.x, area.y, area.w, area.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int row = 0; row < rh; ++row) {
        std::memcpy(pixmap->At(0, row), &pixels[size_t(rh - 1 - row) * rw * 4], size_t(rw) * 4);
        for (int col = 0; col < rw; ++col)
            pixmap->At(col, row)[3] = 255;
    }
    return pixmap;
}

} // namespace platform
