// The checkpoint's policy over frames of batch hashes: when a checkpoint is taken, when a frame is
// restored from it, and when it is forgotten.
#include "platform/render/checkpoint_policy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The targets a frame may go into: 0 and 1 off screen (placed apart in the window), 2 and 3
// scaled into the window's buffer at those placements.
const TCheckpointTarget kTargets[] = {
    {800, 600, false, false, {1024, 768, 0, 0, 1024, 768}},
    {800, 600, false, false, {1280, 768, 128, 0, 1024, 768}},
    {800, 600, true, true, {1024, 768, 0, 0, 1024, 768}},
    {800, 600, true, true, {1280, 768, 128, 0, 1024, 768}},
};

// Runs frames as Present does. `script` is words: a frame's batches, one letter each (the same
// letter, the same hash); "@N" draws the frames after it into target N; "!" makes the renderer's
// target anew; "off" and "on" switch checkpoints. `covering` is how many leading batches cover
// every tile (0: none do). Gives each frame's outcome: "T<n>" a checkpoint of n batches taken,
// "U<n>" restored from one of n, "-" neither.
std::string Outcomes(const std::string& script, size_t covering) {
    TCheckpointPolicy policy;
    TCheckpointTarget target = kTargets[0];
    auto covered = [&](size_t batches) { return covering > 0 && batches >= covering; };
    std::istringstream words(script);
    std::string word, outcomes;
    while (words >> word) {
        if (word[0] == '@') {
            target = kTargets[std::stoi(word.substr(1))];
            continue;
        }
        if (word == "!" || word == "off" || word == "on") {
            if (word == "!") policy.ForgetTarget();
            if (word != "!") policy.SetEnabled(word == "on");
            continue;
        }
        const std::vector<uint64_t> batches(word.begin(), word.end());
        policy.NoteLeadingBatches(batches);
        std::string outcome = "-";
        if (size_t take = policy.ToTake(batches, target, covered)) {
            policy.Took(batches, take, target);
            outcome = "T" + std::to_string(take);
        } else if (size_t used = policy.Usable(batches, target, covered)) {
            policy.Restored();
            outcome = "U" + std::to_string(used);
        }
        outcomes += (outcomes.empty() ? "" : " ") + outcome;
    }
    return outcomes;
}

struct TCase {
    const char* name;
    const char* script;
    size_t covering;
    const char* outcomes;
};

const TCase kCases[] = {
    {"taken once the leading batches held three frames, then restored from", "ABa ABb ABc ABd ABe ABf", 1,
     "- - - T2 U2 U2"},
    {"none while nothing holds", "Aa Bb Cc Dd Ee Ff", 1, "- - - - - -"},
    {"none while the batches that hold leave a tile uncovered", "ABa ABb ABc ABd ABe", 3, "- - - - -"},
    {"none where no batches cover the frame", "ABa ABb ABc ABd ABe", 0, "- - - - -"},
    {"taken again of the batches before one that changed", "ABa ABb ABc ABd ABe AXf AXg AXh", 1,
     "- - - T2 U2 T1 U1 U1"},
    {"longer leading batches taken again after eight frames",
     "Aa Ab Ac Ad ABe ABf ABg ABh ABi ABj ABk ABl ABm ABn", 1, "- - - T1 U1 U1 U1 U1 U1 U1 U1 U1 T2 U2"},
    {"dropped with the target and taken again of the new one's frames",
     "ABa ABb ABc ABd ABe ! ABf ABg ABh ABi ABj", 1, "- - - T2 U2 - - - T2 U2"},
    {"an off-screen frame placed anew keeps its checkpoint", "ABa ABb ABc ABd @1 ABe ABf", 1,
     "- - - T2 U2 U2"},
    {"a frame scaled into the window placed anew takes another", "@2 ABa ABb ABc ABd @3 ABe ABf", 1,
     "- - - T2 T2 U2"},
    {"drawn into the window, not off screen, takes another", "ABa ABb ABc ABd @2 ABe ABf", 1,
     "- - - T2 T2 U2"},
    {"none while checkpoints are off; the frames hold again from on",
     "ABa ABb ABc ABd off ABe ABf ABg ABh on ABi ABj ABk ABl ABm", 1, "- - - T2 - - - - - - - T2 U2"},
};

TEST(CheckpointPolicy, FramesOfBatchHashes) {
    for (const TCase& c : kCases)
        EXPECT_EQ(Outcomes(c.script, c.covering), c.outcomes) << c.name;
}

// The counts the trace reports: checkpoints taken, frames restored from one, and the batches held.
TEST(CheckpointPolicy, CountsWhatItTookAndRestored) {
    TCheckpointPolicy policy;
    const TCheckpointTarget target = kTargets[0];
    auto covered = [](size_t) { return true; };
    const std::vector<uint64_t> frame = {7, 8, 9};
    for (int f = 0; f < 6; ++f) {
        policy.NoteLeadingBatches(frame);
        if (size_t take = policy.ToTake(frame, target, covered))
            policy.Took(frame, take, target);
        else if (policy.Usable(frame, target, covered))
            policy.Restored();
    }
    EXPECT_EQ(policy.Taken(), 1);
    EXPECT_EQ(policy.RestoredFrames(), 2);
    EXPECT_EQ(policy.Batches(), 3u);
    policy.ForgetTarget();
    EXPECT_EQ(policy.Batches(), 0u);
}

} // namespace
