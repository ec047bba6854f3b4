// The frame's record: the batches of the frame being drawn, kept from its first draw until it is
// presented, each with what decides its pixels and the hash of it, for the damage and the replay.
// Internal to the GL renderer.
#pragma once

#include "platform/render/blend.h"
#include "platform/render/damage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class TTexture;

// A quad's corner as the vertex buffer holds it.
struct TQuadVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
// What quads share to go into one batch: the texture as GL names it, the blend and the viewport.
struct TBatchKey {
    unsigned texture = 0;
    Blend blend = Blend::Alpha;
    int vpX = 0, vpY = 0, vpW = 0, vpH = 0;
    bool operator==(const TBatchKey&) const = default;
    TBox Viewport() const { return TBox{vpX, vpY, vpX + std::max(0, vpW), vpY + std::max(0, vpH)}; }
};
// Everything that decides a batch's pixels besides its quads' corners, texture coordinates and
// colours: what ApplyBatchState draws the batch with and what its damage hash is made of
// (HashInto), so a state added here reaches both.
struct TBatchState {
    TBatchKey key;
    // Which pixels the texture holds: 0 for the white texture, the upload's serial, or never
    // the same twice when unknown. Hashed in place of the GL name, which a freed texture hands
    // on to other pixels; set only for a batch recorded for the damage.
    uint64_t texels = 0;
    bool texelExact = false; // sampled nearest: every quad lands texel for pixel
    // Feeds the state into a quad's hash, before its corners.
    void HashInto(uint64_t& hash) const {
        // Named all at once: a field added to the state does not build until it is hashed.
        const auto& [batch, texelSerial, nearest] = *this;
        const auto& [glName, blend, vpX, vpY, vpW, vpH] = batch;
        (void)glName; // stands for `texelSerial` on GL's side
        const int64_t head[7] = {
            int64_t(texelSerial), static_cast<int64_t>(blend), vpX, vpY, vpW, vpH, nearest};
        hash = HashBytes(head, sizeof head, hash);
    }
};

// A batch of the frame being drawn, held in the frame's record until the frame is presented.
struct TRecordedBatch {
    TBatchState state;
    bool clear = false;
    float clearR = 0, clearG = 0, clearB = 0;
    size_t firstQuad = 0, quads = 0;
    std::shared_ptr<TTexture> texture; // alive until drawn
    uint64_t hash = 0;                 // of everything that decides its pixels
};
// The frame's record, of the frame being drawn until Present: its batches, their quads'
// corners and each quad's reach in logical pixels, for the damage and the replay.
struct TFrameRecord {
    std::vector<TRecordedBatch> batches;
    std::vector<TQuadVertex> vertices; // four corners per quad, batch after batch
    std::vector<TBox> quadBoxes;       // of each quad
    // Batches before this are in the target already (a read mid-frame drew them).
    size_t replayed = 0;

    // Drawn in part: the rest of the frame goes in whole.
    bool InPart() const { return replayed > 0; }
    const TQuadVertex* QuadVertices(size_t quad) const { return &vertices[quad * 4]; }
    // The hashes of its batches, in order.
    std::vector<uint64_t> Hashes() const;
    void Clear();
};

} // namespace platform
