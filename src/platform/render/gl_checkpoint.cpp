// The frame's checkpoint: a copy of the frame after its leading batches, which a changed part of
// the frame is restored from before the batches after them are drawn again there.
#include "platform/render/GLRenderer.h"

#include "platform/render/gl_internal.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform {
namespace {

// Frames the leading batches must have held before a checkpoint of them is taken: a picture
// that changes every frame or two underneath (a cascade breaking cells) would cost a checkpoint
// per frame, each a whole frame drawn.
constexpr size_t kHoldToTake = 3;
// Frames longer leading batches must have held before the checkpoint is taken again to hold
// them: a boundary that wavers (shapes starting to pulse and stopping) would cost one each time.
constexpr size_t kHoldToGrow = 8;

} // namespace

void TGLRenderer::SetCheckpoints(bool on) {
    checkpoints = on;
    heldLeads.clear(); // the frames hold from now
    lastBatches.clear();
    if (!on) DropCheckpoint();
}

size_t TGLRenderer::NoteLeadingBatches() {
    size_t same = 0;
    while (same < lastBatches.size() && same < frameRecord.size() &&
           lastBatches[same] == frameRecord[same].hash)
        ++same;
    heldLeads.push_back(same);
    if (heldLeads.size() > kHoldToGrow) heldLeads.erase(heldLeads.begin());
    lastBatches.clear();
    for (const RecordedBatch& batch : frameRecord)
        lastBatches.push_back(batch.hash);
    return same;
}

bool TGLRenderer::CheckpointFits() const {
    const TCheckpoint& c = checkpoint;
    if (!c.color || c.batches.empty() || c.batches.size() > frameRecord.size()) return false;
    if (c.targetW != targetW || c.targetH != targetH || c.intoWindow != IntoWindow() ||
        c.windowBuffer != IntoWindowBuffer())
        return false;
    if (c.intoWindow && !(c.placement == placement)) return false;
    for (size_t i = 0; i < c.batches.size(); ++i)
        if (c.batches[i] != frameRecord[i].hash) return false;
    return true;
}

size_t TGLRenderer::CheckpointToTake() const {
    if (!checkpoints || !GLContextAlive()) return 0;
    // The fewest leading batches the last `frames` frames shared with the one before each.
    auto held = [&](size_t frames) -> size_t {
        if (heldLeads.size() < frames) return 0;
        return *std::min_element(heldLeads.end() - long(frames), heldLeads.end());
    };
    const bool fits = CheckpointFits();
    const size_t lead = held(kHoldToTake), longer = held(kHoldToGrow);
    if (!fits && lead > 0 && damage.CoveredWithin(lead)) return lead;
    if (fits && longer > checkpoint.batches.size() && damage.CoveredWithin(longer)) return longer;
    return 0;
}

size_t TGLRenderer::UsableCheckpoint() const {
    if (!checkpoints || !CheckpointFits() || !damage.CoveredWithin(checkpoint.batches.size())) return 0;
    return checkpoint.batches.size();
}

void TGLRenderer::TakeCheckpoint(size_t batches) {
    TCheckpoint& c = checkpoint;
    const bool intoWindow = IntoWindow();
    const int width = intoWindow ? placement.drawableW : targetW;
    const int height = intoWindow ? placement.drawableH : targetH;
    if (c.color && (c.width != width || c.height != height)) DropCheckpoint();
    ForgetGLState();
    if (!c.color) {
        glGenTextures(1, &c.color);
        glBindTexture(GL_TEXTURE_2D, c.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        c.width = width;
        c.height = height;
    }
    // Drawn into the frame's own buffer and copied from it: the software renderer rounds some
    // blends into a framebuffer object apart from the window's own buffer.
    for (size_t i = 0; i < batches; ++i)
        ReplayBatch(frameRecord[i], nullptr);
    replayed = batches;
    ForgetGLState();
    glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
    if (DrawTarget() == 0) glReadBuffer(GL_BACK);
    glBindTexture(GL_TEXTURE_2D, c.color);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    c.targetW = targetW;
    c.targetH = targetH;
    c.intoWindow = intoWindow;
    c.windowBuffer = IntoWindowBuffer();
    c.placement = placement;
    c.batches.clear();
    for (size_t i = 0; i < batches; ++i)
        c.batches.push_back(frameRecord[i].hash);
    ++checkpointsTaken;
}

void TGLRenderer::RestoreCheckpoint(const std::vector<TBox>& clips) {
    const TCheckpoint& c = checkpoint;
    ForgetGLState();
    glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
    glViewport(0, 0, c.width, c.height);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(plain.id);
    glUniform2f(plain.uProjection, 2.0f / c.width, 2.0f / c.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, c.color);
    glBindSampler(0, nearestSampler);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Texel for pixel: every pixel's centre samples its own texel. The rows run bottom-up in the
    // texture as in the buffer it was copied from.
    const float w = float(c.width), h = float(c.height);
    const Vertex quad[4] = {
        {0, 0, 0, 1, 255, 255, 255, 255},
        {w, 0, 1, 1, 255, 255, 255, 255},
        {w, h, 1, 0, 255, 255, 255, 255},
        {0, h, 0, 0, 255, 255, 255, 255},
    };
    for (const TBox& clip : clips) {
        const TBox s = Scissor(clip);
        if (s.Empty()) continue;
        glScissor(s.x0, s.y0, s.Width(), s.Height());
        DrawVertices(quad, 4);
    }
    ForgetGLState();
    haveBatch = false;
}

void TGLRenderer::DropCheckpoint() {
    if (checkpoint.color && GLContextAlive()) glDeleteTextures(1, &checkpoint.color);
    checkpoint = TCheckpoint{};
    ForgetGLState();
}

} // namespace platform
