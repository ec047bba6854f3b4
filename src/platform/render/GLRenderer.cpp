// The OpenGL 3.3 core renderer. Every quad is drawn texel x colour, through one of two programs
// that share the vertex shader: the plain one, and the mask blend's with its alpha test. Draws
// with the same texture, blend and viewport are batched into one call.
// The rest is beside it: texture upload in gl_textures.cpp, draw calls into quads in gl_quads.cpp,
// the logical frame's backlog in gl_backlog.cpp, the frame's record, damage, replay and presenting
// in gl_frame.cpp, the checkpoint's pixels in gl_checkpoint.cpp.
#include "platform/render/GLRenderer.h"

#include "platform/render/draw.h"
#include "platform/render/logical_frame.h"
#include "platform/render/program_cache.h"
#include "platform/system/system.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {
namespace gl_renderer_cpp {

bool texelExactSampling = true;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec4 colour;
uniform vec2 projection;
noperspective out vec2 uv;
flat out vec4 tint;
void main() {
    uv = texcoord;
    tint = colour;
    gl_Position = vec4(position.x * projection.x - 1.0, 1.0 - position.y * projection.y, 0.0, 1.0);
}
)";

// The mask blend's alpha test lives in a shader of its own: a discard anywhere in a shader
// slows every draw with it on a software renderer.
const char* kFragmentShader = R"(#version 330 core
noperspective in vec2 uv;
flat in vec4 tint;
uniform sampler2D image;
out vec4 fragment;
void main() {
    fragment = texture(image, uv) * tint;
}
)";

const char* kMaskFragmentShader = R"(#version 330 core
noperspective in vec2 uv;
flat in vec4 tint;
uniform sampler2D image;
out vec4 fragment;
void main() {
    vec4 c = texture(image, uv) * tint;
    if (c.a < 0.5) discard;
    fragment = c;
}
)";

unsigned Compile(GLenum type, const char* source) {
    unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        RuntimeError(std::string("Cannot compile the drawing shader: ") + log);
    }
    return shader;
}

// The program kept from an earlier run when there is one; else compiled, linked and kept.
TGLRenderer::Program Link(const std::string& name, const char* fragmentSource) {
    TGLRenderer::Program program;
    uint64_t key = ProgramKey(kVertexShader, fragmentSource);
    program.id = LoadCachedProgram(name, key);
    if (!program.id) {
        unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
        program.id = glCreateProgram();
        glProgramParameteri(program.id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glAttachShader(program.id, vs);
        glAttachShader(program.id, fs);
        glLinkProgram(program.id);
        // Detached, the shaders go now instead of living on with the program.
        glDetachShader(program.id, vs);
        glDetachShader(program.id, fs);
        glDeleteShader(vs);
        glDeleteShader(fs);
        SaveCachedProgram(name, key, program.id);
    }
    program.uProjection = glGetUniformLocation(program.id, "projection");
    return program;
}

GLenum GLFactor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    }
    return GL_ZERO; // not reached: every factor is named above
}

} // namespace gl_renderer_cpp
} // namespace

void SetTexelExactSampling(bool on) {
    if (TRenderer* renderer = ModeRenderer()) renderer->Flush();
    gl_renderer_cpp::texelExactSampling = on;
}

TGLRenderer::TGLRenderer() {
    plain = gl_renderer_cpp::Link("drawing", gl_renderer_cpp::kFragmentShader);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(TQuadVertex), (void*)offsetof(TQuadVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TQuadVertex), (void*)offsetof(TQuadVertex, u));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TQuadVertex),
                          (void*)offsetof(TQuadVertex, r));

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenSamplers(1, &nearestSampler);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    vertices.reserve(4 * 4096);
}

// Made and ended with the window's GL context current, which lives for the whole run.
TGLRenderer::~TGLRenderer() {
    FreeCheckpointTexture();
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &fboColor);
    glDeleteTextures(1, &whiteTexture);
    glDeleteSamplers(1, &nearestSampler);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(plain.id);
    if (masked.id) glDeleteProgram(masked.id);
}

void TGLRenderer::SetTarget(int width, int height, FrameTarget target, const TPlacement& where) {
    if (ready && width == targetW && height == targetH && target == frameTarget) {
        if (where == placement) return;
        PlaceAnew(where);
        return;
    }
    backlog.clear(); // drawn or not, they are gone with the old target
    Flush();
    record.Clear();
    damage.Reset(width, height);
    // The checkpoint is of the old target's buffer, and the batches held were drawn there: the
    // next one is taken of frames drawn into the new target.
    checkpointPolicy.NewTarget();
    FreeCheckpointTexture();
    if (fbo) {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &fboColor);
        fbo = fboColor = 0;
    }
    targetW = width;
    targetH = height;
    frameTarget = target;
    placement = where;
    ready = true;
    if (Ways().offscreen) MakeLogicalFramebuffer();
    ForgetGLState();
    glBindFramebuffer(GL_FRAMEBUFFER, FrameFramebuffer());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    haveBatch = false;
}

TGLRenderer::TargetWays TGLRenderer::WaysOf(FrameTarget target) {
    switch (target) {
    case FrameTarget::Window:
        return TargetWays{.atWindowScale = false, .offscreen = false};
    case FrameTarget::WindowScaled:
        return TargetWays{.atWindowScale = true, .offscreen = false};
    case FrameTarget::Offscreen:
        return TargetWays{.atWindowScale = false, .offscreen = true};
    }
    return TargetWays{}; // not reached: every target is named above
}

// Whether the checkpoint still fits is the policy's to say, from the placement in each frame's key.
void TGLRenderer::PlaceAnew(const TPlacement& where) {
    // The frame keeps its pixels and its record; the window around it is another, and gets the
    // frame whole.
    damage.Forget();
    placement = where;
}

// Made cleared to black, as every target starts.
void TGLRenderer::MakeLogicalFramebuffer() {
    ForgetGLState();
    glGenTextures(1, &fboColor);
    glBindTexture(GL_TEXTURE_2D, fboColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetW, targetH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Scaled up, the window's outermost pixels sample half a texel past the frame's edge: that is
    // the edge again, never the frame's far side, which a partial present would leave stale.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        RuntimeError("Cannot create the off-screen frame buffer");
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void TGLRenderer::Begin(const TBatchKey& key) {
    if (haveBatch && key == current) return;
    Flush();
    current = key;
    haveBatch = true;
}

TGLRect TGLRenderer::Scissor(const TBox& logical) const {
    if (!DrawingScaledIntoWindow()) return BottomUp(logical, targetH);
    // The logical frame's coordinates map onto the placement through the viewport; the scissor
    // is the logical one scaled the same way, each edge rounded from the bottom up.
    const int bottom = placement.drawableH - (placement.y + placement.h);
    auto sx = [&](int v) { return placement.x + int(std::lround(double(v) * placement.w / targetW)); };
    auto sy = [&](int v) { return bottom + int(std::lround(double(targetH - v) * placement.h / targetH)); };
    const int x0 = sx(logical.x0), y0 = sy(logical.y1);
    return TGLRect{x0, y0, std::max(0, sx(logical.x1) - x0), std::max(0, sy(logical.y0) - y0)};
}

void TGLRenderer::ApplyBatchState(const TBatchState& state, const TBox* clip) {
    const TBatchKey& batch = state.key;
    const bool intoWindow = DrawingScaledIntoWindow();
    BoundState& bound = *glState;
    if (!bound.known) {
        bound = BoundState{};
        bound.known = true;
        glEnable(GL_SCISSOR_TEST);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
    }
    if (DrawTarget() != bound.framebuffer) {
        bound.framebuffer = DrawTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, bound.framebuffer);
    }
    const TGLRect viewport =
        intoWindow ? BottomUp(PlacedBox(placement), placement.drawableH) : TGLRect{0, 0, targetW, targetH};
    if (!(viewport == bound.viewport)) {
        bound.viewport = viewport;
        glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
    }
    TGLRect scissor = Scissor(batch.Viewport());
    if (clip) scissor = scissor.Intersect(Scissor(*clip));
    if (!(scissor == bound.scissor)) {
        bound.scissor = scissor;
        glScissor(scissor.x, scissor.y, scissor.w, scissor.h);
    }
    // The mask blend's program is linked at its first use: few screens draw with it, and the
    // first frame comes sooner without it.
    const BlendMode& mode = ModeOf(batch.blend);
    if (mode.alphaTest && !masked.id)
        masked = gl_renderer_cpp::Link("mask", gl_renderer_cpp::kMaskFragmentShader);
    const bool mask = mode.alphaTest;
    const Program& program = mask ? masked : plain;
    if (program.id != bound.program) {
        bound.program = program.id;
        glUseProgram(program.id);
    }
    float* projection = mask ? bound.maskedProjection : bound.plainProjection;
    const float px = 2.0f / targetW, py = 2.0f / targetH;
    if (projection[0] != px || projection[1] != py) {
        projection[0] = px;
        projection[1] = py;
        glUniform2f(program.uProjection, px, py);
    }
    if (batch.blend != bound.blend) {
        bound.blend = batch.blend;
        if (const auto& f = mode.factors) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(
                gl_renderer_cpp::GLFactor(f->srcColor), gl_renderer_cpp::GLFactor(f->dstColor),
                gl_renderer_cpp::GLFactor(f->srcAlpha), gl_renderer_cpp::GLFactor(f->dstAlpha));
        } else {
            glDisable(GL_BLEND);
        }
    }
    if (batch.texture != bound.texture) {
        bound.texture = batch.texture;
        glBindTexture(GL_TEXTURE_2D, batch.texture);
    }
    // Scaled, no quad lands texel for pixel.
    const unsigned sampler = !intoWindow && state.texelExact ? nearestSampler : 0;
    if (sampler != bound.sampler) {
        bound.sampler = sampler;
        glBindSampler(0, sampler);
    }
}

TBatchState TGLRenderer::CurrentBatchState() const {
    TBatchState state;
    state.key = current;
    state.texelExact = batchTexelExact && gl_renderer_cpp::texelExactSampling;
    return state;
}

void TGLRenderer::Flush() {
    if (vertices.empty() || !ready) {
        vertices.clear();
        quadInk.clear();
        batchTexture.reset();
        return;
    }
    if (IntoRecord()) {
        RecordBatch();
    } else {
        ApplyBatchState(CurrentBatchState(), nullptr);
        DrawVertices(vertices.data(), vertices.size());
    }
    vertices.clear();
    quadInk.clear();
    batchTexture.reset();
}

// With the vertex array and buffer bound; count is four corners per quad. Each quad's two
// triangles share two corners through an index buffer: a third fewer vertices to send and shade.
// Batches are appended behind one another in one vertex buffer, so no write lands on vertices an
// earlier draw may still read (a driver would copy them, or wait); when the buffer is full it is
// orphaned: draws still reading the old store keep it until they end. Orphaned at every frame
// instead, the software renderer would allocate and fault in a fresh store per frame.
void TGLRenderer::DrawVertices(const TQuadVertex* first, size_t count) {
    if (vboUsed + count > vboCapacity) {
        if (count > vboCapacity) vboCapacity = std::max({count, 2 * vboCapacity, kFirstVertexCapacity});
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity * sizeof(TQuadVertex)), nullptr, GL_STREAM_DRAW);
        vboUsed = 0;
    }
    size_t quads = count / 4;
    if (quads > quadIndexCapacity) {
        quadIndexCapacity = std::max(quads, quadIndexCapacity * 2);
        std::vector<uint32_t> indices;
        indices.reserve(quadIndexCapacity * 6);
        for (uint32_t q = 0; q < quadIndexCapacity; ++q)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(q * 4 + corner);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(vboUsed * sizeof(TQuadVertex)),
                    GLsizeiptr(count * sizeof(TQuadVertex)), first);
    glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr, GLint(vboUsed));
    vboUsed += count;
    ++drawnBatches;
}

void TGLRenderer::DrawTexturedQuad(const TexturedQuad& q, const std::vector<TGLRect>* scissors) {
    ForgetGLState();
    glBindFramebuffer(GL_FRAMEBUFFER, q.framebuffer);
    glViewport(0, 0, q.width, q.height);
    if (scissors) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
        if (q.clearFirst) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    glDisable(GL_BLEND);
    glUseProgram(plain.id);
    glUniform2f(plain.uProjection, 2.0f / q.width, 2.0f / q.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    glBindSampler(0, q.sampler);
    if (q.filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, q.filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, q.filter);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const TQuadVertex quad[4] = {
        {q.x0, q.y0, 0, 1, 255, 255, 255, 255},
        {q.x1, q.y0, 1, 1, 255, 255, 255, 255},
        {q.x1, q.y1, 1, 0, 255, 255, 255, 255},
        {q.x0, q.y1, 0, 0, 255, 255, 255, 255},
    };
    if (!scissors) {
        DrawVertices(quad, 4);
        return;
    }
    for (const TGLRect& s : *scissors) {
        glScissor(s.x, s.y, s.w, s.h);
        DrawVertices(quad, 4);
    }
}

} // namespace platform
