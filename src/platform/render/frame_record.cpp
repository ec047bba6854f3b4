// The frame's record.
#include "platform/render/frame_record.h"

namespace platform {

// Clears have an entry too, so positions match those in `batches`.
std::vector<uint64_t> TFrameRecord::Hashes() const {
    std::vector<uint64_t> hashes;
    hashes.reserve(batches.size());
    for (const TRecordedBatch& batch : batches)
        hashes.push_back(batch.hash);
    return hashes;
}

void TFrameRecord::Clear() {
    batches.clear();
    vertices.clear();
    quadBoxes.clear();
    // Left nonzero, Replay would skip that many leading batches of the next frame.
    replayed = 0;
}

} // namespace platform
