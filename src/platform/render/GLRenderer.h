// The OpenGL 3.3 renderer: batches textured quads into the window's back buffer, at its scale, or
// into an off-screen logical framebuffer that it presents scaled.
// Internal to the platform layer.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/checkpoint_policy.h"
#include "platform/render/damage.h"
#include "platform/render/frame_record.h"
#include "platform/render/gl_rect.h"
#include "platform/render/placement.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The GL state the renderer's batches set last, so that each sets only what differs from the
// batch before it; whatever else sets GL state forgets it (TGLRenderer::ForgetGLState). The
// sentinels match nothing.
struct TGLBoundState {
    bool known = false;
    unsigned framebuffer = ~0u, program = ~0u, texture = ~0u, sampler = ~0u;
    std::optional<Blend> blend;
    TGLRect viewport{-1, -1, -1, -1}, scissor{-1, -1, -1, -1};
    // The projection each program was last given.
    float plainProjection[2] = {-1, -1}, maskedProjection[2] = {-1, -1};
};

// The frames of one image in one GL texture: a grid of cells, each frame with a one-pixel border
// copied from its own edge so filtering never reaches into a neighbour.
class TTexture {
public:
    unsigned id = 0;
    int width = 0, height = 0; // of the whole texture
    int frameW = 0, frameH = 0, columns = 1;
    std::vector<unsigned> versions; // of each frame's pixmap when uploaded
    std::vector<bool> opaque;       // whether every pixel of the frame has alpha 255
    // The longest run of rows [top, bottom) of each frame in which every pixel has alpha 255:
    // a picture that fades out at one edge is drawn there as an opaque one is.
    struct Rows {
        int top = 0, bottom = 0;
    };
    std::vector<Rows> opaqueRows;
    // Of each frame, the box of its texels that have any alpha (frame pixels; empty if none):
    // beyond it a blended draw leaves every pixel as it was.
    std::vector<TBox> ink;
    bool filtered = false, mipmapped = false;
    // Which upload of pixels the texture holds, unique in the run: draws of the same serial show
    // the same texels.
    uint64_t serial = 0;
    // The state of the renderer that made it: its name, freed, may be bound there.
    std::weak_ptr<TGLBoundState> boundBy;
    // Top-left texel of a frame's pixels.
    int FrameX(int frame) const { return (frame % columns) * (frameW + 2) + 1; }
    int FrameY(int frame) const { return (frame / columns) * (frameH + 2) + 1; }
    ~TTexture();
};

class TGLRenderer : public TRenderer {
public:
    TGLRenderer();
    ~TGLRenderer() override;

    // Where frames of width x height are drawn, and where they land in the window (for the
    // plain window, the whole drawable at the frame's size). A new target starts cleared to black;
    // the same one placed anew keeps its frame, which is then presented whole.
    void SetTarget(int width, int height, FrameTarget target, const TPlacement& place);
    FrameTarget Target() const { return frameTarget; }
    int TargetWidth() const override { return targetW; }
    int TargetHeight() const override { return targetH; }

    void Draw(const DrawCall& call) override;
    void Flush() override;
    // Draws only what is read: draws go into the backlog (see AddToBacklog) and are drawn into the
    // logical frame only when something reads it (Read, or DrawBacklog before a picture changes),
    // so the pixels read are those of drawing every frame. For scripted runs on the fake clock,
    // which keep a few frames of thousands; such a run presents nothing.
    void SetDrawOnRead(bool on);
    bool DrawsOnRead() const { return drawOnRead; }
    // Draws the backlog into the logical frame.
    void DrawBacklog() override;
    // What Present put into the window's back buffer: the whole drawable, or only these
    // rectangles of it (top-down window pixels), the rest holding the frame shown before.
    struct Shown {
        bool whole = true;
        std::vector<TBox> rects;
        int drawableW = 0, drawableH = 0; // the drawable the frame was placed in (SetTarget)
    };
    // Draws the frame into its target, only where it differs from the frame the target holds
    // (see Damage); an off-screen frame then goes into the window's drawable, scaled into
    // the placement's rectangle and letterboxed in black (a scaled frame is there already; the
    // bands around the rectangle are cleared black). The frame lands where SetTarget placed it;
    // a drawable of another size than the placement's (drawableW x drawableH, as the window has
    // it now) has lost its pixels, and the frame goes in whole. backBufferAge: how many frames
    // back the window's back buffer was drawn (1: the last one presented; 0: unknown, so the
    // frame goes in whole).
    Shown Present(int drawableW, int drawableH, int backBufferAge);
    // The window's pixels may be lost (exposed, shown again, another mode): the next frame is
    // drawn and presented whole.
    void ForgetShownFrames() {
        damage.Forget();
        ForgetGLState();
    }
    // GL state was set from outside the renderer (or a texture freed): the next batch sets all of
    // its own again.
    void ForgetGLState() { glState->known = false; }
    // Every frame drawn and presented whole, none restored from a checkpoint: the reference the
    // partial presents are held to (SLEETWHISTLE_WHOLE_FRAMES=1).
    void SetWholeFrames(bool on);
    // Where the window's picture is drawn: 0, the window's back buffer, or a framebuffer of the
    // drawable's size that stands for it (the emulated swap chain); between frames only.
    void SetWindowFramebuffer(unsigned framebuffer) {
        windowFramebuffer = framebuffer;
        ForgetGLState();
    }
    // Where the frame being drawn differs from those shown before, in the logical frame's tiles.
    const TFrameDamage& Damage() const { return damage; }
    // Keeps, at each Present, the tiles that differ from the frame presented before (for the
    // damage seam); all of them when that frame is unknown.
    void KeepPresentedDamage(bool on) { keepDamage = on; }
    const std::vector<bool>& PresentedDamage() const { return presentedDamage; }
    // The frame's pixels (alpha 255) from whichever buffer holds it, clipped; null when nothing
    // lies inside.
    PixmapRef Read(int x, int y, int w, int h) override;
    // The texture of an image, uploaded or refreshed as needed.
    TTexture* Texture(TImage& image);
    void Precache(TImage& image) override { Texture(image); }
    // Draw calls sent to GL since the renderer was made.
    long DrawnBatches() const { return drawnBatches; }
    // Checkpoints taken, and frames whose changed parts were restored from one, since the
    // renderer was made (see TCheckpoint).
    long CheckpointsTaken() const { return checkpointPolicy.Taken(); }
    long CheckpointedFrames() const { return checkpointPolicy.RestoredFrames(); }
    // How many leading batches the checkpoint holds (0 without one).
    size_t CheckpointBatches() const { return checkpointPolicy.Batches(); }
    // What the checkpoint did for the frame presented last.
    TCheckpointDecision LastCheckpointDecision() const { return checkpointPolicy.LastDecision(); }
    // Whether changed parts are restored from a checkpoint (on by default; off, every changed part
    // is drawn again from the frame's first batch).
    void SetCheckpoints(bool on);

    struct Program {
        unsigned id = 0;
        int uProjection = -1;
    };

private:
    // A copy of the frame as it stood after its leading batches, kept while the frames drawn
    // begin with the same batches: a changed part of the frame is restored from it, and only the
    // batches after those are drawn again there. A board at rest redraws its pulsing shapes over
    // a copy of the cells rather than every layer under them. When it is taken and used is the
    // checkpoint policy's to say; these are its pixels.
    struct TCheckpoint {
        unsigned color = 0;        // a texture of the frame's buffer
        int width = 0, height = 0; // of that buffer: the window's drawable, or the logical frame
    };

    static uint8_t AlphaByte(const DrawState& s);
    // Draws go into the frame's record rather than to GL; the backlog drawn into the logical
    // frame for a read goes to GL at once.
    bool IntoRecord() const { return !drawingBacklog; }
    void RecordBatch();
    void RecordClear(const DrawCall& call);
    // Draws the recorded batches not drawn yet: whole (clips empty), or only inside each of the
    // disjoint logical rectangles.
    void Replay(const std::vector<TBox>& clips);
    void ReplayBatch(const TRecordedBatch& batch, const TBox* clip);
    // Where the frame is drawn now, as the checkpoint policy tells targets apart.
    TCheckpointKey CheckpointKey() const;
    // Draws the frame's first `batches` batches whole into its buffer and copies it.
    void TakeCheckpoint(size_t batches);
    // Copies the checkpoint's pixels into the frame's buffer inside each logical rectangle.
    void RestoreCheckpoint(const std::vector<TBox>& clips);
    // Frees the checkpoint's pixels only: whether a checkpoint is held is the policy's to say.
    void FreeCheckpointTexture();
    // The logical rectangle in the window's drawable, top-down, edges rounded as the scaled
    // scissor's are.
    TBox ToWindow(const TBox& logical) const;
    // The drawable's pixels that a scaled copy of the logical frame takes from `logical`.
    TBox ScaledCopyReach(const TBox& logical) const;
    // Draws the frame where it changed since its buffer's frame (whole, restored from the
    // checkpoint or taking one, as the checkpoint policy decides); gives the changed parts.
    std::vector<TBox> DrawChanges(int backBufferAge);
    // Puts the drawn frame into the window's buffer where it changed since the back buffer's
    // frame (`changed`, for a frame drawn there) and says where in `shown`.
    void PutIntoWindow(int backBufferAge, const std::vector<TBox>& changed, Shown& shown);
    void CopyFrameIntoWindow(const TBox* clip);
    void DrawNow(const DrawCall& call);
    // Whether the draw sets every pixel of the target whatever was there.
    bool HidesTarget(const DrawCall& call) const;
    // The logical frame's backlog: draw calls held for the logical frame while what is drawn now
    // does not reach it (draws are drawn only on a read, or go scaled into the window). The
    // logical frame is its framebuffer plus the backlog, which DrawBacklog draws into it. Not the
    // frame's record, which holds the batches drawn for the frame being presented. The draws a
    // clear or a solid draw over the whole frame hides are dropped.
    void AddToBacklog(const DrawCall& call);
    bool UsesBacklog() const;
    // Brings the logical frame up to date for a read: made where a scaled frame has none yet, and
    // its backlog drawn into it.
    void CatchUpLogicalFrame();
    // What the frame's target asks of the renderer, said for every target in one switch
    // (WaysOf), so that a new target does not build until it is said there.
    struct TargetWays {
        // Drawn into the window's buffer at the placement's scale: that buffer is not the logical
        // frame, which the backlog (drawn into a framebuffer made for a read) holds instead.
        bool atWindowScale = false;
        // Drawn into the logical framebuffer, which holds the last frame, and copied scaled into
        // the window.
        bool offscreen = false;
    };
    static TargetWays WaysOf(FrameTarget target);
    TargetWays Ways() const { return WaysOf(frameTarget); }
    // Draws go scaled into the window now, not into the logical frame.
    bool DrawingScaledIntoWindow() const { return Ways().atWindowScale && !drawingBacklog; }
    // The framebuffer draws go into: the window's, or the logical one.
    unsigned DrawTarget() const { return DrawingScaledIntoWindow() || !fbo ? windowFramebuffer : fbo; }
    // The framebuffer that holds the logical frame: the logical one, or the window's.
    unsigned FrameFramebuffer() const { return fbo ? fbo : windowFramebuffer; }
    void MakeLogicalFramebuffer();
    // The same target, placed elsewhere in the window.
    void PlaceAnew(const TPlacement& where);
    // The bands of the drawable around the placement's rectangle, cleared black.
    void ClearBands();
    void Begin(const TBatchKey& key);
    // texW x texH: the texture's size in texels (0 x 0 for one of a single colour, which any
    // filter samples alike); owner: the picture's texture, kept until the batch is drawn and
    // naming the texels it holds (none for the white texture); inkReach: where a blended draw of
    // the picture can change pixels (see InkReach), none when anywhere it covers.
    void Quad(const DrawState& s, float x, float y, const float local[8], const float uv[8], unsigned texture,
              float texW = 0, float texH = 0, const std::shared_ptr<TTexture>& owner = nullptr,
              const std::optional<TBox>& inkReach = std::nullopt);
    void DrawImage(const DrawCall& call);
    // Where an image's draw can change a pixel: the frame's ink, a texel of filtering around it,
    // placed as the draw places the frame; none (anywhere it covers) for a turned or mip-mapped one.
    std::optional<TBox> InkReach(const DrawCall& call, const TTexture& texture) const;
    // Draws the image's quad in horizontal slices, the opaque rows solid and the rest blended.
    bool DrawInSlices(const DrawCall& call, const TTexture& texture, const float local[8], const float uv[8]);
    void DrawText(const DrawCall& call);
    void DrawLine(const DrawCall& call);
    void DrawOval(const DrawCall& call);
    // Binds a batch's state for drawing into the window, scaled, or into the logical frame,
    // scissored to its viewport and to `clip` (logical pixels) when given.
    void ApplyBatchState(const TBatchState& state, const TBox* clip);
    // The state of the batch being gathered (its texels left unknown).
    TBatchState CurrentBatchState() const;
    // The scissor of the bound target for a logical rectangle.
    TGLRect Scissor(const TBox& logical) const;
    void DrawVertices(const TQuadVertex* first, size_t count);
    // One opaque quad of a whole texture through the plain program, into a framebuffer whose
    // viewport is all of its width x height.
    struct TexturedQuad {
        unsigned framebuffer = 0;
        int width = 0, height = 0;
        unsigned texture = 0, sampler = 0;
        int filter = 0;                       // set on the texture first where not 0
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // where, in the framebuffer's pixels, top-down
        bool clearFirst = false;              // unscissored, the framebuffer is cleared black first
    };
    // Draws the quad inside each of the scissors, or unscissored without them. The texture's rows
    // run bottom-up, as in the buffer it was copied from.
    void DrawTexturedQuad(const TexturedQuad& quad, const std::vector<TGLRect>* scissors);

    Program plain, masked;
    using BoundState = TGLBoundState;
    // Shared with the textures made, which forget it when they free their name (and free nothing
    // once the renderer is gone).
    std::shared_ptr<BoundState> glState = std::make_shared<BoundState>();
    unsigned vao = 0, vbo = 0, ibo = 0, whiteTexture = 0;
    // Sampled nearest: used for a batch whose every quad lands texel for pixel (see Quad).
    unsigned nearestSampler = 0;
    bool batchTexelExact = true;
    // The logical framebuffer: 0 while frames go straight into the window's back buffer at their
    // size; made when frames are drawn off screen, or scaled once something reads the frame.
    unsigned fbo = 0, fboColor = 0;
    unsigned windowFramebuffer = 0;
    FrameTarget frameTarget = FrameTarget::Window;
    bool drawingBacklog = false; // the backlog is being drawn into the logical frame
    TPlacement placement;
    int targetW = 0, targetH = 0;
    bool ready = false; // a target is set
    TBatchKey current;
    bool haveBatch = false;
    // The texture the pending batch draws with, kept alive until it is drawn: an image may be
    // dropped right after its draw.
    std::shared_ptr<TTexture> batchTexture;
    std::vector<TQuadVertex> vertices; // four corners per quad, clockwise from top-left
    // Of each quad of the batch, where a blended draw of it can change pixels (see InkReach); none
    // when anywhere it covers.
    std::vector<std::optional<TBox>> quadInk;
    bool drawOnRead = false;
    bool wholeFrames = false;
    std::vector<DrawCall> backlog; // draw calls not in the logical frame yet, in order
    TFrameRecord record;
    TCheckpoint checkpoint;
    TCheckpointPolicy checkpointPolicy;
    std::vector<TQuadVertex> clipped; // the quads of a batch inside one rectangle
    TFrameDamage damage;
    uint64_t unknownTexels = 0;
    bool keepDamage = false;
    std::vector<bool> presentedDamage;
    long drawnBatches = 0;
    // In vertices: the vertex buffer's size, and how much of it batches have filled since it was
    // last orphaned.
    static constexpr size_t kFirstVertexCapacity = 4 * 16384;
    size_t vboCapacity = 0, vboUsed = 0, quadIndexCapacity = 0;
};

// Quads that land texel for pixel are sampled nearest, which gives the pixels a linear filter
// would; off, every quad keeps its picture's own filter, so tests can compare both.
void SetTexelExactSampling(bool on);

} // namespace platform
