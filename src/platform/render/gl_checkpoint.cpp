// The frame's checkpoint: a copy of the frame after its leading batches, which a changed part of
// the frame is restored from before the batches after them are drawn again there.
#include "platform/render/GLRenderer.h"

#include <epoxy/gl.h>

namespace platform {

void TGLRenderer::SetCheckpoints(bool on) {
    checkpointPolicy.SetEnabled(on);
    if (!on) FreeCheckpointTexture();
}

void TGLRenderer::SetWholeFrames(bool on) {
    wholeFrames = on;
    SetCheckpoints(!on);
    ForgetShownFrames();
}

TCheckpointKey TGLRenderer::CheckpointKey() const {
    return TCheckpointKey{targetW, targetH, frameTarget, placement};
}

void TGLRenderer::TakeCheckpoint(size_t batches) {
    TCheckpoint& c = checkpoint;
    const bool intoWindow = DrawingScaledIntoWindow();
    const int width = intoWindow ? placement.drawableW : targetW;
    const int height = intoWindow ? placement.drawableH : targetH;
    // A buffer of another size needs another texture; the policy has recorded this take already.
    if (c.color && (c.width != width || c.height != height)) FreeCheckpointTexture();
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
        ReplayBatch(record.batches[i], nullptr);
    record.replayed = batches;
    ForgetGLState();
    glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
    if (DrawTarget() == 0) glReadBuffer(GL_BACK);
    glBindTexture(GL_TEXTURE_2D, c.color);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

void TGLRenderer::RestoreCheckpoint(const std::vector<TBox>& clips) {
    const TCheckpoint& c = checkpoint;
    std::vector<TGLRect> scissors;
    for (const TBox& clip : clips) {
        const TGLRect s = Scissor(clip);
        if (!s.Empty()) scissors.push_back(s);
    }
    // Texel for pixel: every pixel's centre samples its own texel.
    TexturedQuad quad;
    quad.framebuffer = DrawTarget();
    quad.width = c.width;
    quad.height = c.height;
    quad.texture = c.color;
    quad.sampler = nearestSampler;
    quad.x1 = float(c.width);
    quad.y1 = float(c.height);
    DrawTexturedQuad(quad, &scissors);
    ForgetGLState();
    haveBatch = false;
}

void TGLRenderer::FreeCheckpointTexture() {
    if (checkpoint.color) glDeleteTextures(1, &checkpoint.color);
    checkpoint = TCheckpoint{};
    ForgetGLState();
}

} // namespace platform
