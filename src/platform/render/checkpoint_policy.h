// When the renderer's checkpoint is taken and when a frame is restored from it, decided from the
// hashes of each frame's batches, the target the frame is drawn into and how many of its leading
// batches cover every tile. The policy alone decides when a checkpoint stops fitting: by the key of
// each frame (a frame placed anew is told by its placement), and by a new target, the one thing
// the renderer tells it. The checkpoint's pixels are the renderer's (gl_checkpoint.cpp): it frees
// their texture, never the checkpoint. Internal to the platform layer.
#pragma once

#include "platform/render/placement.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Where a frame is drawn, as far as the pixels of its leading batches depend on it: a checkpoint
// fits only frames of the same key.
struct TCheckpointKey {
    int width = 0, height = 0; // the logical frame's size
    FrameTarget target = FrameTarget::Window;
    TPlacement placement; // counts only for a frame drawn at the window's scale
    bool Same(const TCheckpointKey& o) const;
};

// What the checkpoint does for one frame: nothing, taken of the frame's first `batches` batches
// (the frame is then drawn whole), or the frame's changed parts restored from it, which holds
// `batches` batches.
struct TCheckpointDecision {
    enum class Act { None, Take, Restore };
    Act act = Act::None;
    size_t batches = 0;
    bool operator==(const TCheckpointDecision&) const = default;
};

// A frame as the decision sees it.
struct TCheckpointFrame {
    std::vector<uint64_t> batches; // the hashes of its batches, in order
    TCheckpointKey key;
    // Batches of it were drawn already (a read mid-frame): the rest goes in whole.
    bool drawnInPart = false;
    // Nothing of it differs from the frame its buffer holds: nothing is drawn.
    bool unchanged = false;
};

class TCheckpointPolicy {
public:
    // Whether every tile of the frame is covered whole by a draw of its first `batches` batches:
    // their pixels then owe nothing to an older frame.
    using Covered = std::function<bool(size_t batches)>;

    // Off, no checkpoint is taken or used. Either way the frames hold from now.
    void SetEnabled(bool on);
    // Notes the frame and decides, once for each frame presented, what the checkpoint does for
    // it; a checkpoint taken is held from here and a restore counted. A checkpoint is taken of
    // the leading batches that have held a few frames when the checkpoint fits the frame no more,
    // or of longer ones that have held longer, only where they cover every tile; it is taken
    // before it is used, and neither is done for a frame drawn in part or unchanged.
    TCheckpointDecision Decide(const TCheckpointFrame& frame, const Covered& covered);
    // What Decide decided last.
    TCheckpointDecision LastDecision() const { return last; }
    // The frames go into another target, cleared: the checkpoint and the batches held were of the
    // old one.
    void NewTarget();

    // How many leading batches the checkpoint holds (0 without one).
    size_t Batches() const { return checkpoint.size(); }
    long Taken() const { return taken; }
    long RestoredFrames() const { return restoredFrames; }

private:
    void Drop();
    // Notes the frame's batch hashes; gives how many leading batches it shares with the frame
    // noted before it.
    size_t NoteLeadingBatches(const std::vector<uint64_t>& batches);
    // Whether the frame begins with the checkpoint's batches, drawn under the same key.
    bool Fits(const TCheckpointFrame& frame) const;
    size_t ToTake(const TCheckpointFrame& frame, const Covered& covered) const;

    bool enabled = true;
    // The hashes of the batches of the frame noted last, and how many leading batches each of the
    // last frames shared with the one before it (newest last).
    std::vector<uint64_t> lastBatches;
    std::vector<size_t> heldLeads;
    std::vector<uint64_t> checkpoint; // the hashes of the batches it holds, in order
    TCheckpointKey checkpointKey;
    TCheckpointDecision last;
    long taken = 0, restoredFrames = 0;
};

} // namespace platform
