/*
 * Judges a level's design by its cells: whether the ice forms a pattern, whether the board keeps
 * to its chapter's plan, and whether two levels share an outline. Cell codes are first reduced to
 * four classes. The pattern and outline checks work on a grid of these classes cropped to the
 * active cells, while the plan check counts over the full board. Levels that did not parse are
 * passed over. Nothing is kept between calls, and the shuffles are seeded by the level number, so
 * the same file gets the same verdict each time.
 */
#include "level_design.h"

#include "chapter_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace levelcheck {

namespace {
namespace level_design_cpp {

// 0 a hole, 1 plain, 2 a pane, 3 thick ice; ice cubes and preset items count as the ice below.
int CellClass(int code) {
    if (code == 0) return 0;
    if (code == -1) return 1;
    // Codes 3, 4 and those from 21 up are thick; the rest are panes, so 2 and 20 give 2 while 21
    // gives 3.
    return code == 3 || code == 4 || code >= 21 ? 3 : 2;
}

// The classes of the cells inside the box around the active cells, indexed [x][y].
using TGrid = std::vector<std::vector<int>>;

TGrid Classes(const TLevelFile& f) {
    // The limits start inside out, so a board without active cells leaves x1 below x0 and yields
    // an empty grid. Cropping makes the result independent of where the shape lies: cells on x 2
    // to 5 and y 1 to 3 give 4 columns of 3.
    int x0 = f.Width, y0 = f.Height, x1 = -1, y1 = -1;
    for (int x = 0; x < f.Width; ++x)
        for (int y = 0; y < f.Height; ++y)
            if (f.Codes[x][y] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    TGrid grid;
    for (int x = x0; x <= x1; ++x) {
        grid.emplace_back();
        for (int y = y0; y <= y1; ++y)
            grid.back().push_back(CellClass(f.Codes[x][y]));
    }
    return grid;
}

// One of the eight symmetries of the rectangle: bit 2 swaps the axes, bits 0 and 1 mirror x and y.
TGrid Transform(const TGrid& g, int k) {
    int w = int(g.size()), h = w ? int(g[0].size()) : 0;
    TGrid t = g;
    // The swap comes before the mirrors, so those act on the new axes. Swap and one mirror (5 or
    // 6) make a quarter turn, both mirrors alone (3) a half turn, and 0 leaves a plain copy.
    if (k & 4) {
        t.assign(size_t(h), std::vector<int>(size_t(w)));
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                t[size_t(y)][size_t(x)] = g[size_t(x)][size_t(y)];
    }
    if (k & 1) std::reverse(t.begin(), t.end());
    if (k & 2)
        for (auto& column : t)
            std::reverse(column.begin(), column.end());
    return t;
}

// Counts the pairs of side neighbours with the same class, looking just towards higher x and y so
// that no pair counts twice. Holes never agree. A 2 x 2 block of one class gives 4, and changing
// one of its cells leaves 2.
int Agreeing(const TGrid& g) {
    int n = 0;
    for (size_t x = 0; x < g.size(); ++x)
        for (size_t y = 0; y < g[x].size(); ++y) {
            if (!g[x][y]) continue;
            if (x + 1 < g.size() && g[x + 1][y] == g[x][y]) ++n;
            if (y + 1 < g[x].size() && g[x][y + 1] == g[x][y]) ++n;
        }
    return n;
}

double BestSymmetry(const TGrid& g) {
    int active = 0;
    for (const auto& column : g)
        active += int(std::count_if(column.begin(), column.end(), [](int c) { return c != 0; }));
    double best = 0.0;
    // Starts at 1 because the unchanged copy would always match in full. Without active cells the
    // loop does not run, which avoids the division by zero and the look at t[0] in an empty grid.
    for (int k = 1; k < 8 && active; ++k) {
        TGrid t = Transform(g, k);
        // Swapping the axes of a box that is not square changes its size, so a 9 x 10 box is tried
        // with the three mirrorings alone and a 9 x 9 box with all seven.
        if (t.size() != g.size() || t[0].size() != g[0].size()) continue;
        int same = 0;
        for (size_t x = 0; x < g.size(); ++x)
            for (size_t y = 0; y < g[x].size(); ++y)
                same += g[x][y] != 0 && t[x][y] == g[x][y];
        // The share of active cells that land on their own class: 36 of 40 give 0.9.
        best = std::max(best, double(same) / active);
    }
    return best;
}

// The outline of active cells, the same text for every turned or mirrored copy.
std::string OutlineKey(const TLevelFile& f) {
    TGrid g = Classes(f);
    std::string best;
    for (int k = 0; k < 8; ++k) {
        TGrid t = Transform(g, k);
        // The size keeps shapes apart whose cells read alike: a full 1 x 4 and a full 2 x 2 are
        // both "####". Ice classes are left out, so levels that differ just in their ice share a
        // key.
        std::string key = std::to_string(t.size()) + "x" + std::to_string(t.empty() ? 0 : t[0].size()) + ":";
        for (const auto& column : t)
            for (int c : column)
                key += c ? '#' : '.';
        // All copies of a shape produce the same eight texts, so the smallest one is common to
        // them.
        if (best.empty() || key < best) best = key;
    }
    return best;
}

// The unit follows both numbers: 20 to 35 with "%" reads "20%-35%".
std::string Range(TRange range, const char* unit = "") {
    return std::to_string(range.Low) + unit + "-" + std::to_string(range.High) + unit;
}

bool Within(int value, TRange range) {
    return value >= range.Low && value <= range.High;
}

} // namespace level_design_cpp
} // namespace

// Measures how far the agreement between neighbours lies above chance. The same ice is dealt out
// again at random over the same active cells, and Z is the distance from the mean of those deals
// in standard deviations: 60 agreeing pairs against a mean of 45 and a deviation of 5 give 3.
TPatternFigures PatternFigures(const TLevelFile& file, unsigned seed) {
    TPatternFigures figures;
    level_design_cpp::TGrid g = level_design_cpp::Classes(file);
    figures.Agreeing = level_design_cpp::Agreeing(g);
    figures.Symmetry = level_design_cpp::BestSymmetry(g);
    std::vector<int> cells;
    for (const auto& column : g)
        for (int c : column)
            if (c) cells.push_back(c);
    std::mt19937 random(seed);
    double sum = 0.0, squares = 0.0;
    for (int s = 0; s < DESIGN_SHUFFLES; ++s) {
        // A Fisher-Yates shuffle, which keeps the number of cells in each class. The generator's
        // output is fixed by the standard and reduced by a plain remainder, so a seed gives the
        // same deals with any standard library.
        for (size_t i = cells.size(); i > 1; --i)
            std::swap(cells[i - 1], cells[random() % i]);
        level_design_cpp::TGrid shuffled = g;
        size_t next = 0;
        for (auto& column : shuffled)
            for (int& c : column)
                if (c) c = cells[next++];
        double n = level_design_cpp::Agreeing(shuffled);
        sum += n, squares += n * n;
    }
    figures.ShuffleMean = sum / DESIGN_SHUFFLES;
    figures.ShuffleSd =
        std::sqrt(std::max(0.0, squares / DESIGN_SHUFFLES - figures.ShuffleMean * figures.ShuffleMean));
    // With a single class each shuffle agrees equally, the deviation is 0 and Z keeps its initial
    // value.
    if (figures.ShuffleSd > 1e-9) figures.Z = (figures.Agreeing - figures.ShuffleMean) / figures.ShuffleSd;
    return figures;
}

TProblems CheckPattern(const TLevelSource& source) {
    if (!source.Parsed) return {};
    TPatternFigures p = PatternFigures(source.File, unsigned(source.Level));
    // Either measure is enough: ice grouped in patches passes by Z, and a scattered but mirrored
    // design by its symmetry.
    if (p.Z >= DESIGN_MIN_Z || p.Symmetry >= DESIGN_MIN_SYMMETRY) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "the ice reads as a scatter: neighbours agree at z %+.1f over %d shuffles (at least +%.1f) "
                  "and the best symmetry holds %.0f%% (at least %.0f%%)",
                  p.Z, DESIGN_SHUFFLES, DESIGN_MIN_Z, p.Symmetry * 100.0, DESIGN_MIN_SYMMETRY * 100.0);
    return {{LevelFileName(source.Level), 0, 0, text}};
}

TProblems CheckChapterPlan(const TLevelSource& source) {
    const TLevelFile& f = source.File;
    if (!source.Parsed || source.Level < 1) return {};
    const TChapterPlan& plan = ChapterPlan(source.Level);
    std::string file = LevelFileName(source.Level),
                in = " (chapter " + std::to_string(ChapterOf(source.Level)) + ": ";
    TProblems problems;
    int shortSide = std::min(f.Width, f.Height), longSide = std::max(f.Width, f.Height);
    // The sides are compared sorted by length, so 7 x 9 and 9 x 7 are judged alike. Levels past
    // the last chapter are held to its row.
    if (!level_design_cpp::Within(shortSide, plan.ShortSide) ||
        !level_design_cpp::Within(longSide, plan.LongSide))
        problems.push_back({file, source.RowLine(0) - 2, 0,
                            "the size " + std::to_string(f.Width) + " x " + std::to_string(f.Height) +
                                " leaves the plan" + in + std::to_string(plan.LongSide.Low) + "x" +
                                std::to_string(plan.ShortSide.Low) + " to " +
                                std::to_string(plan.LongSide.High) + "x" +
                                std::to_string(plan.ShortSide.High) + ", either way round)"});
    int gold = 0, thick = 0, iced = 0;
    for (int x = 0; x < f.Width; ++x)
        for (int y = 0; y < f.Height; ++y) {
            int c = level_design_cpp::CellClass(f.Codes[x][y]);
            // A pane is worth 1 Gold and thick ice 2, so 40 panes and 20 thick cells make 80 Gold
            // and a thick share of 33%, which fits chapter 3.
            iced += c >= 2, thick += c == 3, gold += c == 3 ? 2 : c == 2 ? 1 : 0;
        }
    if (!level_design_cpp::Within(gold, plan.Gold))
        problems.push_back({file, 0, 0,
                            "Gold " + std::to_string(gold) + " leaves the plan" + in +
                                level_design_cpp::Range(plan.Gold) + ")"});
    // The share is rounded before the test, so 35.4% still fits a limit of 35. Without ice it is
    // 0, which passes just where the plan's range starts at 0.
    int share = iced ? int(std::lround(100.0 * thick / iced)) : 0;
    if (!level_design_cpp::Within(share, plan.Thick))
        problems.push_back({file, 0, 0,
                            "thick ice on " + std::to_string(share) + "% of the iced cells leaves the plan" +
                                in + level_design_cpp::Range(plan.Thick, "%") + ")"});
    return problems;
}

TProblems CheckUniqueOutlines(const std::vector<TLevelSource>& sources) {
    TProblems problems;
    std::map<std::string, int> seen;
    for (const TLevelSource& s : sources) {
        if (!s.Parsed) continue;
        // The insert keeps the first level with an outline, so if levels 4, 9 and 12 share one,
        // both 9 and 12 are reported against 4.
        auto [it, fresh] = seen.insert({level_design_cpp::OutlineKey(s.File), s.Level});
        if (!fresh)
            problems.push_back({LevelFileName(s.Level), 0, 0,
                                "the outline of holes is also level " + std::to_string(it->second) +
                                    "'s (turned or mirrored)"});
    }
    return problems;
}

} // namespace levelcheck
