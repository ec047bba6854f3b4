// Seeded mutation fuzzing of the two file decoders: whatever the bytes, no exception escapes,
// every checked value lands in range, and the repaired result encodes to a file that decodes
// again to the same values with no repair. One input in 50 also goes through the real Load.
// SLEETWHISTLE_FUZZ_RUNS sets the number of inputs per decoder (20,000 by default).
#include "profiles_fixture.h"

#include "decoder_checks.h"

#include "profiles/THighScoreList.h"
#include "profiles/TProfile.h"
#include "profiles/highscore_file.h"
#include "profiles/profile_file.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace profilestest {

namespace fuzz_test_cpp {

// Makes inputs from a set of seeds: each Next copies a random seed and puts one to four random
// changes on it. The generator starts from a fixed number, so the same build makes the same inputs
// in the same order, and a failing input number comes back on the next run. A draw added or taken
// away shifts the inputs after it.
class Mutator {
public:
    Mutator(std::vector<std::string> seeds, uint32_t seed) : seeds_(std::move(seeds)), rng_(seed) {}

    std::string Next() {
        std::string s = Pick();
        const int steps = Int(1, 4);
        for (int i = 0; i < steps; ++i)
            Mutate(s);
        return s;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Needs at least one seed: with none the range would be 0 to -1, which the distribution does
    // not allow.
    const std::string& Pick() { return seeds_[size_t(Int(0, int(seeds_.size()) - 1))]; }
    // An index inside s, or 0 when s is empty. There resize, insert and substr still accept 0, but
    // no byte may be changed, hence the empty checks in cases 0 and 1.
    size_t At(const std::string& s) { return s.empty() ? 0 : size_t(Int(0, int(s.size()) - 1)); }

    void Mutate(std::string& s) {
        static const char kBytes[] = {0, char(0xFF), 17, char(0x80)};
        switch (Int(0, 6)) {
        case 0:
            if (!s.empty()) s[At(s)] ^= char(1 << Int(0, 7));
            break;
        case 1:
            if (!s.empty()) s[At(s)] = kBytes[Int(0, 3)];
            break;
        case 2:
            // The index is below the size, so a string that is not empty gets shorter, down to
            // nothing at 0.
            s.resize(At(s));
            break;
        case 3:
            for (int n = Int(1, 64); n > 0; --n)
                s.push_back(char(Int(0, 255)));
            break;
        case 4: { // a chunk duplicated
            // The length is held to what is left after from: in 10 bytes with from at 7, at most 3
            // are copied. An empty string gives 0 and stays empty.
            size_t from = At(s), len = std::min(s.size() - std::min(from, s.size()), size_t(Int(1, 40)));
            s.insert(At(s), s.substr(from, len));
            break;
        }
        case 5: { // two chunks swapped
            if (s.size() < 8) break;
            size_t a = At(s), b = At(s), len = size_t(Int(1, 4));
            // A chunk that would run past the end cancels the swap. Both chunks have one length,
            // so the first replace does not move b and the size stays the same.
            if (a + len <= s.size() && b + len <= s.size()) {
                std::string chunk = s.substr(a, len);
                s.replace(a, len, s.substr(b, len));
                s.replace(b, len, chunk);
            }
            break;
        }
        default: { // a splice of two seeds
            const std::string& other = Pick();
            s = s.substr(0, At(s)) + other.substr(std::min(At(other), other.size()));
            break;
        }
        }
    }

    std::vector<std::string> seeds_;
    std::mt19937 rng_;
};

int FuzzRuns() {
    const char* runs = std::getenv("SLEETWHISTLE_FUZZ_RUNS");
    // atoi gives 0 for text that is no number, and max turns that, 0 and negative counts into one
    // run.
    return runs ? std::max(1, std::atoi(runs)) : 20000;
}

class FuzzTest : public ProfilesTest {};

TEST_F(FuzzTest, ProfileDecoderAndLoadSurviveMutatedFiles) {
    TProfileFields odd;
    odd.CurrentLevel = 9;
    odd.LockedLevel = 30;
    odd.Score = -7;
    odd.TimeTaken = 77.25;
    odd.HintsShown[19] = 1;
    // Two whole files, two cut short and one with bytes after its end.
    Mutator mutator({GoldenProfile(), EncodeProfileFields(odd), GoldenProfile().substr(0, 17),
                     GoldenProfile().substr(0, 120), GoldenProfile() + "tail"},
                    1234);
    const std::string path = ProfileDir() + "Anna.dat";
    const int runs = FuzzRuns();
    for (int i = 0; i < runs; ++i) {
        const std::string input = mutator.Next();
        ASSERT_EQ(FuzzProfileFile(reinterpret_cast<const uint8_t*>(input.data()), input.size()), "")
            << "input " << i;
        // Inputs 0, 50, 100 and so on go through the disk: 400 of the default 20,000.
        if (i % 50 != 0) continue;
        WriteBytes(path, input);
        TProfileRef anna = TProfile::Create("Anna");
        anna->Load();
        const std::string after = ReadBytes(path);
        // Load either leaves the file byte for byte or replaces it with the encoding of the fields
        // it now holds.
        ASSERT_TRUE(after == input || after == EncodeProfileFields(anna->Fields())) << "input " << i;
        const std::string log = ReadBytes(ErrorLogPath());
        // A fresh profile loading the result must find nothing more to repair: the same bytes and
        // no new line in the log.
        TProfile::Create("Anna")->Load();
        ASSERT_EQ(ReadBytes(path), after);
        ASSERT_EQ(ReadBytes(ErrorLogPath()), log);
        ASSERT_EQ(Entries(ProfileDir()), std::vector<std::string>{"Anna.dat"});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FuzzTest, HighScoreDecoderAndLoadSurviveMutatedFiles) {
    std::vector<THighScore> odd = {{"../x", -1, 1000}, {"", 5, -3}, {std::string(64, 'z'), INT32_MAX, 0}};
    const std::string golden = GoldenHighScores();
    // The cut at 86 falls exactly after the sixth row and the one at 100 inside the seventh. The
    // empty seed reaches the branches of Mutate for empty strings.
    Mutator mutator({golden, EncodeHighScoreRows(odd), golden.substr(0, 100), golden.substr(0, 86), ""},
                    4321);
    const int runs = FuzzRuns();
    for (int i = 0; i < runs; ++i) {
        const std::string input = mutator.Next();
        ASSERT_EQ(FuzzHighScoreFile(reinterpret_cast<const uint8_t*>(input.data()), input.size()), "")
            << "input " << i;
        if (i % 50 != 0) continue;
        WriteBytes(SwPath(), input);
        THighScoreList table;
        table.Create(Game->SubPath + "sw", 10);
        table.Load();
        std::vector<THighScore> rows;
        for (const auto& row : table)
            rows.push_back(*row);
        const std::string after = ReadBytes(SwPath());
        ASSERT_TRUE(after == input || after == EncodeHighScoreRows(rows)) << "input " << i;
        const std::string log = ReadBytes(ErrorLogPath());
        // Loading again into the same table must settle too, with the file and the log unchanged.
        table.Load();
        ASSERT_EQ(ReadBytes(SwPath()), after);
        ASSERT_EQ(ReadBytes(ErrorLogPath()), log);
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace fuzz_test_cpp
} // namespace profilestest
