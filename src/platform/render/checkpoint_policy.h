// When the renderer's checkpoint is taken and when a frame may be restored from it, decided from
// the hashes of each frame's batches, the target the frame is drawn into and how many of its
// leading batches cover every tile. The checkpoint's pixels are the renderer's
// (gl_checkpoint.cpp). Internal to the platform layer.
#pragma once

#include "platform/render/placement.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Where a frame is drawn, as far as the pixels of its leading batches depend on it.
struct TCheckpointTarget {
    int width = 0, height = 0;     // the logical frame's size
    bool scaledIntoWindow = false; // drawn at the window's scale into `placement`
    bool windowBuffer = false;     // into the window's buffer rather than the logical framebuffer
    TPlacement placement;          // counts only for a frame scaled into the window
    bool Same(const TCheckpointTarget& o) const;
};

class TCheckpointPolicy {
public:
    // Whether every tile of the frame is covered whole by a draw of its first `batches` batches:
    // their pixels then owe nothing to an older frame.
    using Covered = std::function<bool(size_t batches)>;

    // Off, no checkpoint is taken or used. Either way the frames hold from now.
    void SetEnabled(bool on);
    // Notes the frame's batch hashes, in order; returns how many leading batches it shares with
    // the frame noted before it.
    size_t NoteLeadingBatches(const std::vector<uint64_t>& batches);
    // Whether the frame begins with the checkpoint's batches, drawn into the same target.
    bool Fits(const std::vector<uint64_t>& batches, const TCheckpointTarget& target) const;
    // How many leading batches to take a checkpoint of now: those that have held a few frames
    // when the checkpoint fits the frame no more, or longer ones that have held longer; only
    // where they cover every tile. 0: none.
    size_t ToTake(const std::vector<uint64_t>& batches, const TCheckpointTarget& target,
                  const Covered& covered) const;
    // The checkpoint's batches when it fits the frame and they cover it; else 0.
    size_t Usable(const std::vector<uint64_t>& batches, const TCheckpointTarget& target,
                  const Covered& covered) const;
    // A checkpoint was taken of the frame's first `leading` batches.
    void Took(const std::vector<uint64_t>& batches, size_t leading, const TCheckpointTarget& target);
    // A frame's changed parts were restored from the checkpoint.
    void Restored() { ++restoredFrames; }
    // The checkpoint is gone.
    void Drop();
    // The frames go into another target: the checkpoint and the batches held were of the old one.
    void ForgetTarget();

    // How many leading batches the checkpoint holds (0 without one).
    size_t Batches() const { return checkpoint.size(); }
    long Taken() const { return taken; }
    long RestoredFrames() const { return restoredFrames; }

private:
    bool enabled = true;
    // The hashes of the batches of the frame noted last, and how many leading batches each of the
    // last frames shared with the one before it (newest last).
    std::vector<uint64_t> lastBatches;
    std::vector<size_t> heldLeads;
    std::vector<uint64_t> checkpoint; // the hashes of the batches it holds, in order
    TCheckpointTarget checkpointTarget;
    long taken = 0, restoredFrames = 0;
};

} // namespace platform
