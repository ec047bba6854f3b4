// The checkpoint's policy over frames of batch hashes: when a checkpoint is taken, when a frame is
// restored from it, and when it is forgotten.
#include "platform/render/checkpoint_policy.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace checkpoint_policy_test_cpp {

using namespace platform;

// The targets a frame may go into, by name: the plain window (the frame at its own size), off
// screen and scaled into the window's buffer, each of those two at two placements.
const std::map<std::string, TCheckpointKey> kTargets = {
    {"window", {800, 600, FrameTarget::Window, {800, 600, 0, 0, 800, 600}}},
    {"offscreen", {800, 600, FrameTarget::Offscreen, {1024, 768, 0, 0, 1024, 768}}},
    {"offscreen-wide", {800, 600, FrameTarget::Offscreen, {1280, 768, 128, 0, 1024, 768}}},
    {"scaled", {800, 600, FrameTarget::WindowScaled, {1024, 768, 0, 0, 1024, 768}}},
    {"scaled-wide", {800, 600, FrameTarget::WindowScaled, {1280, 768, 128, 0, 1024, 768}}},
};

// Runs frames through Decide, as Present does. `script` is words: a frame's batches, one letter
// each (the same letter, the same hash), after "~" for a frame drawn in part and "=" for one
// that changed nowhere; "@name" draws the frames after it into that target (off screen until
// one is named); "!" is a new target, as the renderer tells it; "off" and "on" switch checkpoints.
// `covering` is how many leading batches cover every tile (0: none do). Gives each frame's
// outcome: "T<n>" a checkpoint of n batches taken, "U<n>" restored from one of n, "-" neither.
std::string Outcomes(const std::string& script, size_t covering) {
    TCheckpointPolicy policy;
    TCheckpointKey target = kTargets.at("offscreen");
    auto covered = [&](size_t batches) { return covering > 0 && batches >= covering; };
    std::istringstream words(script);
    std::string word, outcomes;
    while (words >> word) {
        if (word[0] == '@') {
            target = kTargets.at(word.substr(1));
            continue;
        }
        if (word == "!" || word == "off" || word == "on") {
            if (word == "!") policy.NewTarget();
            if (word != "!") policy.SetEnabled(word == "on");
            continue;
        }
        TCheckpointFrame frame;
        frame.key = target;
        frame.drawnInPart = word[0] == '~';
        frame.unchanged = word[0] == '=';
        if (frame.drawnInPart || frame.unchanged) word.erase(0, 1);
        frame.batches.assign(word.begin(), word.end());
        const TCheckpointDecision decision = policy.Decide(frame, covered);
        std::string outcome = "-";
        if (decision.act == TCheckpointDecision::Act::Take) outcome = "T" + std::to_string(decision.batches);
        if (decision.act == TCheckpointDecision::Act::Restore)
            outcome = "U" + std::to_string(decision.batches);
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
    {"an off-screen frame placed anew keeps its checkpoint", "ABa ABb ABc ABd @offscreen-wide ABe ABf", 1,
     "- - - T2 U2 U2"},
    {"a frame scaled into the window placed anew takes another",
     "@scaled ABa ABb ABc ABd @scaled-wide ABe ABf", 1, "- - - T2 T2 U2"},
    {"drawn into the window, not off screen, takes another", "ABa ABb ABc ABd @scaled ABe ABf", 1,
     "- - - T2 T2 U2"},
    {"the plain window: taken once the batches held, then restored from", "@window ABa ABb ABc ABd ABe ABf",
     1, "- - - T2 U2 U2"},
    {"the plain window's checkpoint fits no frame off screen", "@window ABa ABb ABc ABd @offscreen ABe ABf",
     1, "- - - T2 T2 U2"},
    {"a scaled frame's checkpoint fits no frame in the plain window",
     "@scaled ABa ABb ABc ABd @window ABe ABf", 1, "- - - T2 T2 U2"},
    {"none while checkpoints are off; the frames hold again from on",
     "ABa ABb ABc ABd off ABe ABf ABg ABh on ABi ABj ABk ABl ABm", 1, "- - - T2 - - - - - - - T2 U2"},
    {"a frame drawn in part neither takes nor restores, but counts as held",
     "ABa ABb ABc ~ABd ABe ABf ~ABg ABh", 1, "- - - - T2 U2 - U2"},
    {"a frame that changed nowhere neither takes nor restores, but counts as held",
     "ABa ABb ABc =ABd ABe ABf =ABg ABh", 1, "- - - - T2 U2 - U2"},
};

TEST(CheckpointPolicy, FramesOfBatchHashes) {
    for (const TCase& c : kCases)
        EXPECT_EQ(Outcomes(c.script, c.covering), c.outcomes) << c.name;
}

// The counts the trace reports: checkpoints taken, frames restored from one, and the batches held.
TEST(CheckpointPolicy, CountsWhatItTookAndRestored) {
    TCheckpointPolicy policy;
    auto covered = [](size_t) { return true; };
    TCheckpointFrame frame;
    frame.batches = {7, 8, 9};
    frame.key = kTargets.at("window");
    for (int f = 0; f < 6; ++f)
        policy.Decide(frame, covered);
    EXPECT_EQ(policy.Taken(), 1);
    EXPECT_EQ(policy.RestoredFrames(), 2);
    EXPECT_EQ(policy.Batches(), 3u);
    policy.NewTarget();
    EXPECT_EQ(policy.Batches(), 0u);
}

} // namespace checkpoint_policy_test_cpp
