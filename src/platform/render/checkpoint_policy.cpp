// The checkpoint's policy over the hashes of the frames' batches (see checkpoint_policy.h).
#include "platform/render/checkpoint_policy.h"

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

bool TCheckpointTarget::Same(const TCheckpointTarget& o) const {
    if (width != o.width || height != o.height || scaledIntoWindow != o.scaledIntoWindow ||
        windowBuffer != o.windowBuffer)
        return false;
    return !scaledIntoWindow || placement == o.placement;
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
    if (heldLeads.size() > kHoldToGrow) heldLeads.erase(heldLeads.begin());
    lastBatches = batches;
    return same;
}

bool TCheckpointPolicy::Fits(const std::vector<uint64_t>& batches, const TCheckpointTarget& target) const {
    if (checkpoint.empty() || checkpoint.size() > batches.size()) return false;
    return checkpointTarget.Same(target) && std::equal(checkpoint.begin(), checkpoint.end(), batches.begin());
}

size_t TCheckpointPolicy::ToTake(const std::vector<uint64_t>& batches, const TCheckpointTarget& target,
                                 const Covered& covered) const {
    if (!enabled) return 0;
    // The fewest leading batches the last `frames` frames shared with the one before each.
    auto held = [&](size_t frames) -> size_t {
        if (heldLeads.size() < frames) return 0;
        return *std::min_element(heldLeads.end() - long(frames), heldLeads.end());
    };
    const bool fits = Fits(batches, target);
    const size_t lead = held(kHoldToTake), longer = held(kHoldToGrow);
    if (!fits && lead > 0 && covered(lead)) return lead;
    if (fits && longer > checkpoint.size() && covered(longer)) return longer;
    return 0;
}

size_t TCheckpointPolicy::Usable(const std::vector<uint64_t>& batches, const TCheckpointTarget& target,
                                 const Covered& covered) const {
    if (!enabled || !Fits(batches, target) || !covered(checkpoint.size())) return 0;
    return checkpoint.size();
}

void TCheckpointPolicy::Took(const std::vector<uint64_t>& batches, size_t leading,
                             const TCheckpointTarget& target) {
    checkpoint.assign(batches.begin(), batches.begin() + long(leading));
    checkpointTarget = target;
    ++taken;
}

void TCheckpointPolicy::Drop() {
    checkpoint.clear();
    checkpointTarget = TCheckpointTarget{};
}

void TCheckpointPolicy::ForgetTarget() {
    Drop();
    heldLeads.clear();
    lastBatches.clear();
}

} // namespace platform
