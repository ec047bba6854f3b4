// The nine looping pieces: traditional carols in the public domain, played on a music box and bells
// over a plucked bass and soft chords. Each piece is rendered on a circle (note tails that run past
// the end continue at the start), so it loops without a gap or a click.
#include "jobs.h"
#include "output.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {
namespace music_cpp {

// A token without a length lasts one beat, so "G4 E5/2" is one beat of G and two of E. The text is
// only parsed when a piece is rendered, so a wrong note name shows up as a failed job, not at
// compile time.
struct Tune {
    const char* notes; // "NOTE/BEATS" tokens, "R" for a rest, "|" between bars (ignored)
    int meter;         // beats per bar
    bool minor;
    int tonic; // pitch class of the key (0 = C)
};

// Times count beats from the start of one pass. Render adds the pass offset and the tempo, so one
// parsed list serves every pass.
struct MelodyNote {
    double beat, beats;
    int midi; // -1 for a rest
};

// Accepts a letter A to G, an optional # or b, and one octave digit from 0 to 8; other text
// throws. F#5 gives 5 + 1 = 6 semitones above C, then 12 * (5 + 1) + 6 = 78, and C4 gives 60.
int ParseMidi(const std::string& name) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note " + name);
    size_t i = 1;
    int n = semis[name[0] - 'A'];
    if (name[i] == '#')
        ++n, ++i;
    else if (name[i] == 'b')
        --n, ++i;
    // The length test comes first, so a name that stops after its accidental, such as "C#", throws
    // before a digit is looked for.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') throw std::runtime_error("bad note " + name);
    return 12 * (name[i] - '0' + 1) + n;
}

std::vector<MelodyNote> Parse(const Tune& tune, double& totalBeats) {
    std::vector<MelodyNote> out;
    std::string text = tune.notes;
    std::replace(text.begin(), text.end(), '|', ' '); // bar lines are only for the reader
    std::istringstream in(text);
    std::string tok;
    double beat = 0;
    while (in >> tok) {
        size_t slash = tok.find('/');
        double beats = slash == std::string::npos ? 1 : std::stod(tok.substr(slash + 1));
        std::string name = tok.substr(0, slash);
        out.push_back({beat, beats, name == "R" ? -1 : ParseMidi(name)});
        beat += beats;
    }
    // Harmonise and Render work in whole bars, so a leftover part of a bar would get no chord and
    // shift the next pass off the bar grid. Only the sum is tested: the bar lines are already gone
    // here, so two bars that are one beat long and one beat short pass together.
    if (std::fmod(beat, tune.meter) > 1e-9) throw std::runtime_error("a tune does not fill its last bar");
    totalBeats = beat;
    return out;
}

// Picks a chord for each bar from the notes sung in it (longer notes and the downbeat count more).
std::vector<std::vector<int>> Harmonise(const Tune& tune, const std::vector<MelodyNote>& melody,
                                        double totalBeats) {
    // The prior is the score a chord starts with, which settles bars whose notes fit several
    // chords. V7 holds all of V, so with its lower prior it wins only when the bar contains its
    // extra tone.
    struct Chord {
        std::vector<int> tones; // semitones above the tonic, root first
        double prior;
    };
    // Major: I, IV, V, V7, vi, ii. Minor: i, iv, V, V7, III, VI, VII.
    std::vector<Chord> major = {{{0, 4, 7}, 0.35},    {{5, 9, 0}, 0.15}, {{7, 11, 2}, 0.25},
                                {{7, 11, 2, 5}, 0.2}, {{9, 0, 4}, 0.08}, {{2, 5, 9}, -0.1}};
    // V and V7 use the raised seventh (11), while III and VII use the natural one (10), so the
    // melody's own seventh steers the choice.
    std::vector<Chord> minor = {{{0, 3, 7}, 0.35},     {{5, 8, 0}, 0.15}, {{7, 11, 2}, 0.25},
                                {{7, 11, 2, 5}, 0.15}, {{3, 7, 10}, 0.1}, {{8, 0, 3}, 0.1},
                                {{10, 2, 5}, 0.1}};
    const std::vector<Chord>& chords = tune.minor ? minor : major;
    int bars = (int)std::lround(totalBeats / tune.meter);
    std::vector<std::vector<int>> result;
    for (int bar = 0; bar < bars; ++bar) {
        double from = bar * tune.meter, to = from + tune.meter;
        size_t best = 0;
        double bestScore = -1;
        for (size_t c = 0; c < chords.size(); ++c) {
            double score = chords[c].prior;
            for (const MelodyNote& n : melody) {
                // A note counts wholly in the bar where it starts, even if it is held beyond it.
                // The small tolerance keeps rounding from moving a note on the bar line into the
                // wrong bar.
                if (n.midi < 0 || n.beat < from - 1e-9 || n.beat >= to - 1e-9) continue;
                // Folds the note to 0 to 11 semitones above the tonic. With tonic 9, E5 is 76, and
                // 67 % 12 = 7, the fifth. The added 12 keeps a negative difference in range.
                int pc = ((n.midi - tune.tonic) % 12 + 12) % 12;
                bool in =
                    std::find(chords[c].tones.begin(), chords[c].tones.end(), pc) != chords[c].tones.end();
                // For A4 F5 E5 D5 in C, the A weighs 2 and the others 1. IV scores 0.15 + 2 + 1 -
                // 0.5 - 0.5 = 2.15, and ii scores -0.1 + 2 + 1 - 0.5 + 1 = 3.4, so ii wins despite
                // its negative prior.
                double weight = n.beats + (std::fabs(n.beat - from) < 1e-9 ? 1.0 : 0);
                score += in ? weight : -0.5 * weight;
            }
            if (bar == bars - 1 && c == 0) score += 2; // end at home
            // On a tie the earlier chord in the table stays. A bar of rests is decided by the
            // priors alone and gets the tonic chord.
            if (score > bestScore) bestScore = score, best = c;
        }
        result.push_back(chords[best].tones);
    }
    return result;
}

struct Piece {
    const char* file;
    Tune tune;
    double bpm;
    int passes;
    // Chords and bass ignore this and stay in the tune's key, so only multiples of 12 keep the
    // melody in tune with them.
    int transpose; // semitones added to the melody
    bool sleighBells;
    uint64_t seed;
};

Buffer Render(const Piece& p) {
    double totalBeats = 0;
    std::vector<MelodyNote> melody = Parse(p.tune, totalBeats);
    std::vector<std::vector<int>> chords = Harmonise(p.tune, melody, totalBeats);
    // The tempo counts the tune's own beats: Silent Night at 132 counts eighth notes, so its bar
    // of six lasts about 2.7 seconds.
    double spb = 60.0 / p.bpm;
    double passLen = totalBeats * spb;
    // The length is a whole number of passes with nothing added for the last notes to fade, so the
    // loop comes round exactly on a bar line.
    Buffer b(passLen * p.passes, true);
    Rng rng(p.seed);
    int meter = p.tune.meter;
    for (int pass = 0; pass < p.passes; ++pass) {
        double t0 = pass * passLen;
        // Odd passes are the bright ones. A piece with one pass has none, and one with three has
        // only the middle one, so it loops from a plain pass to a plain pass.
        bool bright = pass % 2 == 1;
        // The tune: music box first, bells an octave up on the repeat.
        for (const MelodyNote& n : melody) {
            if (n.midi < 0) continue;
            int midi = n.midi + p.transpose + (bright ? 12 : 0);
            double t = t0 + n.beat * spb;
            AddNote(b, bright ? Voice::Bell : Voice::MusicBox, t, n.beats * spb, MidiFreq(midi),
                    bright ? 0.30 : 0.42, -0.15, true);
            if (bright) AddNote(b, Voice::MusicBox, t, n.beats * spb, MidiFreq(midi - 12), 0.18, 0.1, true);
        }
        // Accompaniment, one chord per bar.
        for (size_t bar = 0; bar < chords.size(); ++bar) {
            const std::vector<int>& ch = chords[bar];
            double bt = t0 + bar * meter * spb;
            // Chord tones are offsets from the tonic, and the octave drop keeps the bass low: V in
            // G gives 48 + 7 + 7 = 62, lowered to 50.
            int root = 48 + p.tune.tonic + ch[0];
            if (root > 55) root -= 12;
            AddNote(b, Voice::Bass, bt, spb, MidiFreq(root - 12 + 12), 0.32, 0.05, true);
            // Bars of four and six get a second bass note halfway, a fifth above the root or the
            // same note an octave lower. Bars of three have only the first.
            int half = meter == 6 ? 3 : meter == 4 ? 2 : 0;
            if (half)
                AddNote(b, Voice::Bass, bt + half * spb, spb, MidiFreq(root + 7 - (root + 7 > 57 ? 12 : 0)),
                        0.24, 0.05, true);
            // Soft held chord.
            for (int tone : ch) {
                // Tones above 67 drop an octave, which turns the chord over instead of letting it
                // climb: IV in C becomes 65, 57 and 60.
                int m = 60 + p.tune.tonic + tone;
                if (m > 67) m -= 12;
                AddNote(b, Voice::Pad, bt, meter * spb * 0.95, MidiFreq(m), 0.05, 0.3, true);
            }
            // Plucked broken chord on the off-beats.
            double step = meter == 6 ? 1 : 0.5;
            int k = 0;
            // Alternates the chord's second and third tones, so every chord needs at least three;
            // the seventh of V7 is heard only in the held chord. Four beats give plucks at 0.5,
            // 1.5, 2.5 and 3.5, and six beats give them at 1 to 5.
            for (double x = step; x < meter - 1e-9; x += step * (meter == 6 ? 1 : 2), ++k) {
                int tone = ch[(k % 2) + 1];
                int m = 64 + p.tune.tonic + tone;
                if (m > 72) m -= 12;
                AddNote(b, Voice::Pluck, bt + x * spb, step * spb, MidiFreq(m), bright ? 0.12 : 0.09, 0.35,
                        true);
            }
            if (p.sleighBells)
                for (int beat = 0; beat < meter; ++beat)
                    AddJingle(b, bt + beat * spb, beat % 2 ? 0.28 : 0.16, rng, 0.4, true);
        }
    }
    Normalise(b, 0.15);
    return b;
}

// ---- The carols (public domain), written with quarter notes as beats. ----

const Tune JingleBells{
    "G4 E5 D5 C5 | G4/3 G4/0.5 G4/0.5 | G4 E5 D5 C5 | A4/4 | A4 F5 E5 D5 | B4/4 | G5 G5 F5 D5 | E5/4 |"
    "G4 E5 D5 C5 | G4/4 | G4 E5 D5 C5 | A4/3 A4 | A4 F5 E5 D5 | G5 G5 G5 G5 | A5 G5 F5 D5 | C5/2 G5/2 |"
    "E5 E5 E5/2 | E5 E5 E5/2 | E5 G5 C5/1.5 D5/0.5 | E5/4 | F5 F5 F5/1.5 F5/0.5 | F5 E5 E5 E5/0.5 E5/0.5 |"
    "E5 D5 D5 E5 | D5/2 G5/2 | E5 E5 E5/2 | E5 E5 E5/2 | E5 G5 C5/1.5 D5/0.5 | E5/4 | F5 F5 F5 F5 |"
    "F5 E5 E5 E5/0.5 E5/0.5 | G5 G5 F5 D5 | C5/4",
    4, false, 0};

const Tune DeckTheHalls{
    "G5/1.5 F5/0.5 E5 D5 | C5 D5 E5 C5 | D5/0.5 E5/0.5 F5/0.5 D5/0.5 E5/1.5 D5/0.5 | C5 B4 C5/2 |"
    "G5/1.5 F5/0.5 E5 D5 | C5 D5 E5 C5 | D5/0.5 E5/0.5 F5/0.5 D5/0.5 E5/1.5 D5/0.5 | C5 B4 C5/2 |"
    "D5/1.5 E5/0.5 F5 D5 | E5/1.5 F5/0.5 G5 D5 | E5/0.5 F#5/0.5 G5 A5/0.5 B5/0.5 C6 | B5 A5 G5/2 |"
    "G5/1.5 F5/0.5 E5 D5 | C5 D5 E5 C5 | A5/0.5 A5/0.5 A5/0.5 A5/0.5 G5/1.5 F5/0.5 | E5 D5 C5/2",
    4, false, 0};

// The closing G4 is the upbeat to the opening C5, so it leads into the next pass and across the
// loop point.
const Tune WeWish{
    "C5 C5/0.5 D5/0.5 C5/0.5 B4/0.5 | A4 A4 A4 | D5 D5/0.5 E5/0.5 D5/0.5 C5/0.5 | B4 G4 G4 |"
    "E5 E5/0.5 F5/0.5 E5/0.5 D5/0.5 | C5 A4 G4/0.5 G4/0.5 | A4 D5 B4 | C5/2 G4 |"
    "C5 C5 C5 | B4/2 B4 | C5 B4 A4 | G4/2 D5 | E5 D5 C5 | G5 G4 G4/0.5 G4/0.5 | A4 D5 B4 | C5/2 G4",
    3, false, 0};

const Tune GodRestYe{
    "A4 E5 E5 D5 | C5 B4 A4 G4 | A4 B4 C5 D5 | E5/3 A4 | A4 E5 E5 D5 | C5 B4 A4 G4 | A4 B4 C5 D5 | E5/3 E5 |"
    "F5 D5 E5 F5 | G5 A5 E5 D5 | C5 A4 B4 C5 | D5/2 C5 D5 | E5/2 D5 C5 | B4 A4 G4/2 |"
    "A4/0.5 B4/0.5 C5 B4 A4 | A4/3 A4",
    4, true, 9};

const Tune OChristmasTree{
    "C5/0.75 C5/0.25 C5/1.5 D5/0.5 | E5/0.75 E5/0.25 E5/1.5 E5/0.5 | D5/0.5 E5/0.5 F5 B4 | D5 C5 G4 |"
    "C5/0.75 C5/0.25 C5/1.5 D5/0.5 | E5/0.75 E5/0.25 E5/1.5 E5/0.5 | D5/0.5 E5/0.5 F5 B4 | D5 C5 G5 |"
    "G5/0.5 E5/0.5 A5/1.5 G5/0.5 | G5/0.5 F5/0.5 F5/1.5 F5/0.5 | F5/0.5 D5/0.5 G5/1.5 F5/0.5 | F5/0.5 E5/0.5 "
    "E5 G4 |"
    "C5/0.75 C5/0.25 C5/1.5 D5/0.5 | E5/0.75 E5/0.25 E5/1.5 E5/0.5 | D5/0.5 E5/0.5 F5 B4 | D5 C5 G4",
    3, false, 0};

const Tune GoodKing{
    "C5 C5 C5 D5 | C5 C5 G4/2 | A4 G4 A4 B4 | C5/2 C5/2 | C5 C5 C5 D5 | C5 C5 G4/2 | A4 G4 A4 B4 | C5/2 C5/2 "
    "|"
    "G5 F5 E5 D5 | E5 D5 C5/2 | A4 G4 A4 B4 | C5/2 C5/2 | G4 G4 A4 B4 | C5 C5 D5/2 | G5 F5 E5 D5 |"
    "C5/2 F5/2 | C5/4",
    4, false, 0};

// Written from D4 to D5; the 12 in its Pieces row lifts the tune an octave, clear of the held
// chords.
const Tune OComeAll{
    "G4/2 D4 G4 | A4/2 D4/2 | B4 A4 B4 C5 | B4/2 A4 G4 | G4/2 F#4 E4 | F#4 G4 A4 B4 | F#4/2 E4/1.5 D4/0.5 |"
    "D4/4 | D5/2 C5 B4 | C5/2 B4/2 | A4 B4 G4 A4 | F#4/1.5 E4/0.5 D4 G4 | G4 F#4 G4 A4 | G4/2 D4 B4 |"
    "B4 A4 B4 C5 | B4/2 A4 B4 | C5 B4 A4 G4 | F#4/2 G4 C5 | B4/2 A4/1.5 G4/0.5 | G4/3 G4",
    4, false, 7};

const Tune JoyToTheWorld{
    "C5/2 B4/1.5 A4/0.5 | G4/3 F4 | E4/2 D4/2 | C4/3 G4 | A4/3 A4 | B4/3 B4 | C5/3 C5 | C5 B4 A4 G4 |"
    "G4/1.5 F4/0.5 E4 C5 | C5 B4 A4 G4 | G4/1.5 F4/0.5 E4 E4 | E4 E4 E4 E4/0.5 F4/0.5 | G4/3 F4/0.5 E4/0.5 |"
    "D4 D4 D4 D4/0.5 E4/0.5 | F4/3 E4/0.5 D4/0.5 | C4 C5/2 A4 | G4/1.5 F4/0.5 E4 F4 | E4/2 D4/2 | C4/4",
    4, false, 0};

// In eighth notes, six to the bar.
const Tune SilentNight{
    "G4/1.5 A4/0.5 G4 E4/3 | G4/1.5 A4/0.5 G4 E4/3 | D5/2 D5 B4/3 | C5/2 C5 G4/3 |"
    "A4/2 A4 C5/1.5 B4/0.5 A4 | G4/1.5 A4/0.5 G4 E4/3 | A4/2 A4 C5/1.5 B4/0.5 A4 | G4/1.5 A4/0.5 G4 E4/3 |"
    "D5/2 D5 F5/1.5 D5/0.5 B4 | C5/3 E5/3 | C5 G4 E4 G4/1.5 F4/0.5 D4 | C4/6",
    6, false, 0};

// Tune length, tempo and passes together must land in the manifest's range for the file. Deck the
// Halls has 64 beats, 32 seconds at 120, so two passes give 64 seconds, within the 55 to 95
// allowed.
const Piece Pieces[] = {
    {"music/title.ogg", DeckTheHalls, 120, 2, 0, true, 1},
    {"music/level1.ogg", JingleBells, 160, 2, 0, true, 2},
    {"music/level2.ogg", GodRestYe, 132, 3, 0, false, 3},
    {"music/level3.ogg", OChristmasTree, 96, 3, 0, false, 4},
    {"music/level4.ogg", GoodKing, 116, 2, 0, false, 5},
    {"music/level5.ogg", OComeAll, 104, 2, 12, false, 6},
    {"music/levelend.ogg", JoyToTheWorld, 116, 1, 12, true, 7},
    {"music/gameover.ogg", SilentNight, 132, 1, 12, false, 8},
    {"music/gameend.ogg", WeWish, 160, 2, 0, true, 9},
};

} // namespace music_cpp
} // namespace

void AddMusicJobs(Jobs& jobs) {
    int serial = 2000;
    for (const music_cpp::Piece& p : music_cpp::Pieces) {
        // Numbers follow the table order, from 2000 for the first piece to 2008 for the last, so
        // they do not depend on which thread runs first.
        int s = serial++;
        // The piece and its number are captured by value because the job runs after this loop has
        // ended. The cost of 10 puts these jobs ahead of those left at the default of 1.
        jobs.push_back({{p.file}, [p, s] { WriteFileBytes(p.file, OggBytes(Render(p), s, 0.4f)); }, 10});
    }
}

} // namespace assetgen
