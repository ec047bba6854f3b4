/*
 * Turns the stored runs of levels into text: a summary line for one level, warnings where
 * difficulty targets are missed, and a Markdown table by level and chapter. SetDesign first fills
 * a level's design figures from its parsed file, and the run results are held beside them. The run
 * statistics are computed afresh from those results on demand, so nothing is cached and a
 * different think time gives different times, shares and margins. The text builders group levels
 * into chapters through ordered maps of pointers into the caller's vector, which must stay
 * unchanged while they run.
 */
#include "level_report.h"

#include "chapter_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace levelcheck {

namespace {
namespace level_report_cpp {

// In percent of a level's runs. The test is strict, so 1 stuck run in 25 is exactly 4% and passes,
// while 1 in 10 warns.
constexpr int STUCK_MAX_PERCENT = 4;

// The result is cut at 31 characters, since snprintf never writes past the buffer and leaves room
// for the terminator.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes milliseconds, as WinTime returns them: 83460 gives "83.5 s". Inside TLevelFigures the name
// Seconds means the member, the level's time limit in whole seconds.
std::string Seconds(double ms) {
    return Fixed(ms / 1000.0, 1) + " s";
}

// Takes a share, not a percentage: 0.204 gives "20%". The warnings compare the unrounded value, so
// a margin of 0.396 can miss a lower bound of 40 and still print as "40%".
std::string Percent(double share) {
    return Fixed(share * 100.0, 0) + "%";
}

// No codes give "0", the same text a level file's bonus line holds when it lists none.
std::string Join(const std::vector<int>& codes) {
    if (codes.empty()) return "0";
    std::string text;
    for (int code : codes)
        text += (text.empty() ? "" : ",") + std::to_string(code);
    return text;
}

// Codes that never fired are left out: two of item 8 and one of item 13 give "8:2 13:1", and no
// item at all gives "-".
std::string FiredText(const TLevelFigures& level) {
    std::string text;
    for (int code = 8; code <= 15; ++code)
        if (level.Fired(code))
            text +=
                (text.empty() ? "" : " ") + std::to_string(code) + ":" + std::to_string(level.Fired(code));
    return text.empty() ? "-" : text;
}

// A level without runs counts as 0 rather than dividing by zero.
double WinShare(const TLevelFigures& level, int thinkMs) {
    return level.Runs.empty() ? 0.0 : double(level.WinsWithin(thinkMs)) / double(level.Runs.size());
}

} // namespace level_report_cpp
} // namespace

// Replaces the design figures and leaves Runs alone. The cell counters are set back to zero first,
// so a second call does not add to the first.
void TLevelFigures::SetDesign(const TLevelSource& source, const TFillFigures& fill) {
    const TLevelFile& f = source.File;
    Level = source.Level;
    Name = f.Name;
    Width = f.Width;
    Height = f.Height;
    Seconds = f.TimeSeconds;
    Bonus = f.Bonus;
    MeanFills = fill.MeanFills;
    Active = Gold = Thick = Cubes = 0;
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Width; ++x) {
            int code = f.Codes[x][y];
            // Code 0 is a hole: it counts neither as active nor as ice.
            if (code == 0) continue;
            ++Active;
            bool thick = code == 3 || code == 4 || code >= 21;
            bool iced = code != -1;
            // Gold counts layers of ice, not cells: thick ice gives 2, other ice 1, and the bare
            // active cell -1 gives 0. Codes 3, 1 and -1 together add 3 to Gold, 3 to Active and 1
            // to Thick.
            Gold += thick ? 2 : iced ? 1 : 0;
            Thick += thick;
            Cubes += code == 2 || code == 4;
        }
}

int TLevelFigures::Count(TRunResult::TOutcome outcome) const {
    return int(
        std::count_if(Runs.begin(), Runs.end(), [&](const TRunResult& r) { return r.Outcome == outcome; }));
}

int TLevelFigures::WinsWithin(int thinkMs) const {
    return int(std::count_if(Runs.begin(), Runs.end(),
                             [&](const TRunResult& r) { return r.WonWithin(Seconds, thinkMs); }));
}

// Works on all wins, including those slower than the level's time, so the result can exceed the
// limit. Returns 0 without a win, which Margin takes as its sign that there is none.
double TLevelFigures::WinTime(double quantile, int thinkMs) const {
    std::vector<double> times;
    for (const TRunResult& r : Runs)
        if (r.Outcome == TRunResult::WON) times.push_back(r.TimeMs(thinkMs));
    if (times.empty()) return 0.0;
    std::sort(times.begin(), times.end());
    // An even number of wins has no middle one, so the median is the mean of the two around the
    // middle: of 4 wins, the second and third.
    if (quantile == 0.5 && times.size() % 2 == 0)
        return (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2.0;
    // Nearest rank, turned into a zero-based index: the 90th percentile of 10 wins is the ninth
    // fastest, and of 5 wins ceil(4.5) - 1 = 4, the slowest.
    size_t index = size_t(std::ceil(quantile * double(times.size()))) - 1;
    return times[std::min(index, times.size() - 1)];
}

int TLevelFigures::MedianActions() const {
    std::vector<int> actions;
    for (const TRunResult& r : Runs)
        if (r.Outcome == TRunResult::WON) actions.push_back(r.Actions);
    if (actions.empty()) return 0;
    std::sort(actions.begin(), actions.end());
    // With an even number of wins this takes the lower of the two middle values instead of their
    // mean, so the result stays a whole count that really occurred: of 4 wins, the second
    // smallest.
    return actions[(actions.size() - 1) / 2];
}

// A median of 120000 ms against 150 s gives 1 - 0.8 = 0.2. Because late wins count in the median,
// the margin turns negative when the median win is over the limit.
double TLevelFigures::Margin(int thinkMs) const {
    double median = WinTime(0.5, thinkMs);
    return median > 0.0 && Seconds > 0 ? 1.0 - median / (Seconds * 1000.0) : 0.0;
}

// The code is used directly as an index into the run's counters and is not checked here; FiredText
// passes 8 to 15.
int TLevelFigures::Fired(int code) const {
    int n = 0;
    for (const TRunResult& r : Runs)
        n += r.Fired[size_t(code)];
    return n;
}

int TLevelFigures::Refused() const {
    int n = 0;
    for (const TRunResult& r : Runs)
        n += r.Refused;
    return n;
}

// "Over" is the wins less those within the time, so 9 wins with 7 in time read as 7 won and 2
// over. Errors are named only when there are some.
std::string SummaryLine(const TLevelFigures& level, int thinkMs) {
    int seeds = int(level.Runs.size());
    std::string line = "level " + std::to_string(level.Level) + " \"" + level.Name +
                       "\": " + std::to_string(level.WinsWithin(thinkMs)) + "/" + std::to_string(seeds) +
                       " won within " + std::to_string(level.Seconds) + " s (" +
                       std::to_string(level.Count(TRunResult::WON) - level.WinsWithin(thinkMs)) + " over, " +
                       std::to_string(level.Count(TRunResult::STUCK)) + " stuck, " +
                       std::to_string(level.Count(TRunResult::STOPPED)) + " stopped";
    if (level.Failed()) line += ", " + std::to_string(level.Failed()) + " errors";
    line += "), median " + level_report_cpp::Seconds(level.WinTime(0.5, thinkMs)) + ", 90th " +
            level_report_cpp::Seconds(level.WinTime(0.9, thinkMs)) + ", margin " +
            level_report_cpp::Percent(level.Margin(thinkMs)) + ", median " +
            std::to_string(level.MedianActions()) + " actions, items " + level_report_cpp::FiredText(level) +
            ", refused " + std::to_string(level.Refused()) + ", fills " +
            level_report_cpp::Fixed(level.MeanFills, 2);
    if (level.Fails(thinkMs)) line += ": FAILS (fewer than half the seeds won within the time)";
    return line;
}

std::vector<std::string> TargetWarnings(const std::vector<TLevelFigures>& levels, int thinkMs) {
    std::vector<std::string> warnings;
    std::map<int, std::vector<const TLevelFigures*>> chapters;
    for (const TLevelFigures& level : levels) {
        // A level that was not run is left out of its chapter too, so it cannot pull the chapter's
        // mean margin towards 0.
        if (level.Runs.empty()) continue;
        chapters[ChapterOf(level.Level)].push_back(&level);
        const TChapterPlan& target = ChapterPlan(level.Level);
        std::string name = "level " + std::to_string(level.Level) + ": ";
        double wins = level_report_cpp::WinShare(level, thinkMs), margin = level.Margin(thinkMs);
        if (wins * 100.0 < target.Wins)
            warnings.push_back(name + level_report_cpp::Percent(wins) + " won within the time (target " +
                               std::to_string(target.Wins) + "%)");
        if (margin * 100.0 < target.Margin.Low || margin * 100.0 > target.Margin.High)
            warnings.push_back(name + "margin " + level_report_cpp::Percent(margin) + " (target " +
                               std::to_string(target.Margin.Low) + "-" + std::to_string(target.Margin.High) +
                               "%)");
        if (level.Count(TRunResult::STUCK) * 100 >
            level_report_cpp::STUCK_MAX_PERCENT * int(level.Runs.size()))
            warnings.push_back(name + std::to_string(level.Count(TRunResult::STUCK)) +
                               " runs ended without a move (at most " +
                               std::to_string(level_report_cpp::STUCK_MAX_PERCENT) + "%)");
    }
    // A margin is always below 1, so 2.0 stands above any real mean and the first chapter never
    // warns. The map runs in rising chapter order; "the chapter before" is the previous one with
    // runs, which need not be the adjacent number.
    double previous = 2.0;
    for (const auto& [chapter, members] : chapters) {
        double sum = 0.0, lowest = 2.0;
        for (const TLevelFigures* level : members) {
            sum += level->Margin(thinkMs);
            lowest = std::min(lowest, level->Margin(thinkMs));
        }
        double mean = sum / double(members.size());
        std::string name = "chapter " + std::to_string(chapter) + ": ";
        if (mean >= previous)
            warnings.push_back(name + "mean margin " + level_report_cpp::Percent(mean) +
                               " not below the chapter before (" + level_report_cpp::Percent(previous) + ")");
        previous = mean;
        const TLevelFigures* last = members.back();
        // Only a last member whose number divides by 5 is held to this, which spares a chapter
        // whose final listed level is another one. A tie for the lowest margin passes. The last
        // member is the last in the caller's order, so the levels must come in rising order.
        if (last->Level % 5 == 0 && last->Margin(thinkMs) > lowest)
            warnings.push_back(name + "level " + std::to_string(last->Level) +
                               " is not the chapter's lowest margin");
    }
    return warnings;
}

// Seeds are shown as an inclusive range: first seed 1 with 10 seeds prints "1-10".
std::string DifficultyTable(const std::vector<TLevelFigures>& levels, int firstSeed, int seeds, int thinkMs) {
    std::string table = "# Difficulty of the levels\n\nSeeds " + std::to_string(firstSeed) + "-" +
                        std::to_string(firstSeed + seeds - 1) + ", think time " + std::to_string(thinkMs) +
                        " ms per action, no double power.\n\n";
    table += "| Level | Name | Size | Active | Gold | Thick | Cubes | Bonus line | Time | Won within | Stuck "
             "| Median | "
             "90th | Margin | Actions | Items fired |\n";
    table += "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::map<int, std::vector<const TLevelFigures*>> chapters;
    for (const TLevelFigures& l : levels) {
        // Unlike the warnings, the table keeps levels without runs. They show 0/0 and enter their
        // chapter's means with a win share and margin of 0.
        chapters[ChapterOf(l.Level)].push_back(&l);
        table += "| " + std::to_string(l.Level) + " | " + l.Name + " | " + std::to_string(l.Width) + "x" +
                 std::to_string(l.Height) + " | " + std::to_string(l.Active) + " | " +
                 std::to_string(l.Gold) + " | " + std::to_string(l.Thick) + " | " + std::to_string(l.Cubes) +
                 " | " + level_report_cpp::Join(l.Bonus) + " | " + std::to_string(l.Seconds) + " s | " +
                 std::to_string(l.WinsWithin(thinkMs)) + "/" + std::to_string(l.Runs.size()) + " | " +
                 std::to_string(l.Count(TRunResult::STUCK)) + " | " +
                 level_report_cpp::Seconds(l.WinTime(0.5, thinkMs)) + " | " +
                 level_report_cpp::Seconds(l.WinTime(0.9, thinkMs)) + " | " +
                 level_report_cpp::Percent(l.Margin(thinkMs)) + " | " + std::to_string(l.MedianActions()) +
                 " | " + level_report_cpp::FiredText(l) + " |\n";
    }
    table += "\n| Chapter | Levels | Mean Gold | Mean thick share | Mean cubes | Won within | Target | Mean "
             "margin | "
             "Target |\n|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [chapter, members] : chapters) {
        double gold = 0, thick = 0, cubes = 0, wins = 0, margin = 0;
        for (const TLevelFigures* l : members) {
            gold += l->Gold;
            int iced = l->Gold - l->Thick; // each iced cell gives a layer, thick ice a second
            // With 40 iced cells, 10 of them thick, Gold is 50, iced is 50 - 10 = 40 and the share
            // is 25%. The chapter shows the mean of its levels' shares, so a small level weighs as
            // much as a large one.
            thick += iced > 0 ? double(l->Thick) / double(iced) : 0.0;
            cubes += l->Cubes;
            wins += level_report_cpp::WinShare(*l, thinkMs);
            margin += l->Margin(thinkMs);
        }
        double n = double(members.size());
        // Chapter numbers start at 1 and the plan array at 0.
        const TChapterPlan& t = CHAPTER_PLAN[chapter - 1];
        table += "| " + std::to_string(chapter) + " | " + std::to_string(members.front()->Level) + "-" +
                 std::to_string(members.back()->Level) + " | " + level_report_cpp::Fixed(gold / n, 0) +
                 " | " + level_report_cpp::Percent(thick / n) + " | " +
                 level_report_cpp::Fixed(cubes / n, 1) + " | " + level_report_cpp::Percent(wins / n) + " | " +
                 std::to_string(t.Wins) + "% | " + level_report_cpp::Percent(margin / n) + " | " +
                 std::to_string(t.Margin.Low) + "-" + std::to_string(t.Margin.High) + "% |\n";
    }
    return table;
}

} // namespace levelcheck
