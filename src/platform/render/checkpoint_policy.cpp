// The checkpoint's policy over the hashes of the frames' batches (see checkpoint_policy.h).
#include "platform/render/checkpoint_policy.h"

#include <algorithm>

namespace platform {
namespace {
namespace checkpoint_policy_cpp {

// Frames the leading batches must have held before a checkpoint of them is taken: a picture
// that changes every frame or two underneath (a cascade breaking cells) would cost a checkpoint
// per frame, each a whole frame drawn.
constexpr size_t kHoldToTake = 3;
// Frames longer leading batches must have held before the checkpoint is taken again to hold
// them: a boundary that wavers (shapes starting to pulse and stopping) would cost one each time.
constexpr size_t kHoldToGrow = 8;

} // namespace checkpoint_policy_cpp
} // namespace

bool TCheckpointKey::Same(const TCheckpointKey& o) const {
    if (width != o.width || height != o.height || target != o.target) return false;
    switch (target) {
    case FrameTarget::WindowScaled:
        return placement == o.placement; // the pixels are drawn at the placement's scale
    case FrameTarget::Window:
    case FrameTarget::Offscreen:
        return true; // at the frame's own size, wherever it is shown
    }
    return false; // not reached: every target is named above
}

void TCheckpointPolicy::SetEnabled(bool on) {
    enabled = on;
    heldLeads.clear(); // the frames hold from now
    lastBatches.clear();
    if (!on) Drop();
}

size_t TCheckpointPolicy::NoteLeadingBatches(const std::vector<uint64_t>& batches) {
    size_t same = 0;
    while (same < lastBatches.size() && same < batches.size() && lastBatches[same] == batches[same])
        ++same;
    heldLeads.push_back(same);
    if (heldLeads.size() > checkpoint_policy_cpp::kHoldToGrow) heldLeads.erase(heldLeads.begin());
    lastBatches = batches;
    return same;
}

bool TCheckpointPolicy::Fits(const TCheckpointFrame& frame) const {
    const std::vector<uint64_t>& batches = frame.batches;
    if (checkpoint.empty() || checkpoint.size() > batches.size()) return false;
    return checkpointKey.Same(frame.key) && std::equal(checkpoint.begin(), checkpoint.end(), batches.begin());
}

size_t TCheckpointPolicy::ToTake(const TCheckpointFrame& frame, const Covered& covered) const {
    // The fewest leading batches the last `frames` frames shared with the one before each.
    auto held = [&](size_t frames) -> size_t {
        if (heldLeads.size() < frames) return 0;
        return *std::min_element(heldLeads.end() - long(frames), heldLeads.end());
    };
    const bool fits = Fits(frame);
    const size_t lead = held(checkpoint_policy_cpp::kHoldToTake),
                 longer = held(checkpoint_policy_cpp::kHoldToGrow);
    if (!fits && lead > 0 && covered(lead)) return lead;
    if (fits && longer > checkpoint.size() && covered(longer)) return longer;
    return 0;
}

TCheckpointDecision TCheckpointPolicy::Decide(const TCheckpointFrame& frame, const Covered& covered) {
    NoteLeadingBatches(frame.batches);
    last = TCheckpointDecision{};
    if (!enabled || frame.drawnInPart || frame.unchanged) return last;
    if (const size_t take = ToTake(frame, covered)) {
        checkpoint.assign(frame.batches.begin(), frame.batches.begin() + long(take));
        checkpointKey = frame.key;
        ++taken;
        last = {TCheckpointDecision::Act::Take, take};
    } else if (Fits(frame) && covered(checkpoint.size())) {
        ++restoredFrames;
        last = {TCheckpointDecision::Act::Restore, checkpoint.size()};
    }
    return last;
}

void TCheckpointPolicy::Drop() {
    checkpoint.clear();
    checkpointKey = TCheckpointKey{};
}

void TCheckpointPolicy::NewTarget() {
    Drop();
    heldLeads.clear();
    lastBatches.clear();
}

} // namespace platform
