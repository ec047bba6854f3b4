#include "level_rules.h"
#include "numbers.h"

#include "board/TCell.h"
#include "board/TGameGrid.h"
#include "board/board_fill.h"
#include "board/board_grid.h"
#include "platform/system/random.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace levelcheck {

namespace {
namespace level_rules_cpp {

// The level that first shows an item (8..15) and the level from which ice cubes and thick ice
// may appear.
int ItemIntroduced(int code) {
    // A code missing from this map counts as introduced at level 1, so it is never reported as too
    // early.
    static const std::map<int, int> levels = {{8, 1},  {9, 2},  {14, 3}, {10, 4},
                                              {13, 5}, {12, 6}, {11, 7}, {15, 8}};
    auto it = levels.find(code);
    return it == levels.end() ? 1 : it->second;
}
constexpr int CUBES_FROM = 3;
constexpr int THICK_FROM = 9;

// Code 4 is both a cube and thick ice, so it passes this test and IsThick; callers that tell the
// two apart depend on which they ask first.
bool IsCube(int code) {
    return code == 2 || code == 4;
}
bool IsThick(int code) {
    return code == 3 || code == 4 || (code >= 28 && code <= 35);
}
// Leaves out 0, the hole, and -1, the active cell without ice.
bool IsIced(int code) {
    return (code >= 1 && code <= 4) || (code >= 8 && code <= 15) || (code >= 28 && code <= 35);
}
// Returns the item a cell holds from the start, or 0 for none. Codes 28 to 35 are the same eight
// items under thick ice, 20 higher: 31 gives item 11.
int PresetItem(int code) {
    if (code >= 8 && code <= 15) return code;
    if (code >= 28 && code <= 35) return code - 20;
    return 0;
}
// Accepts -1 to 4, 8 to 15 and 28 to 35, so 5 to 7 and 16 to 27 are refused though they lie within
// the range CheckRows reads.
bool UsedCode(int code) {
    return (code >= -1 && code <= 4) || PresetItem(code) != 0;
}

// The values of a line split at every comma, empty ones kept.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> values;
    std::string value;
    std::istringstream in(line);
    while (std::getline(in, value, ','))
        values.push_back(value);
    // getline yields nothing after a final comma, so the last empty value is added by hand: "1,2,"
    // gives "1", "2" and "". An empty line gives no values at all.
    if (!line.empty() && line.back() == ',') values.push_back("");
    return values;
}

// Holds references to the source and the problem list, so both must outlive it.
class TReporter {
public:
    TReporter(const TLevelSource& s, TProblems& p) : source(s), problems(p) {}
    void At(int line, int column, const std::string& text) {
        problems.push_back({LevelFileName(source.Level), line, column, text});
    }
    // Takes zero-based board coordinates. The column is the value's place in its comma-separated
    // row, not a character position.
    void Cell(int x, int y, const std::string& text) { At(source.RowLine(y), x + 1, text); }

private:
    const TLevelSource& source;
    TProblems& problems;
};

// The lines of the text split at line feeds, with the line feed at the end noted.
std::vector<std::string> Lines(const std::string& text, bool& finalFeed) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Nothing left over after the last line feed means the text ended with one. Text without that
    // feed still yields its last line.
    finalFeed = line.empty() && !text.empty();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Knows nothing of ranges: it only asks whether each value is a plain integer. The callers then
// test ranges for plain integers only, so one bad value is not reported twice.
void CheckPlainValues(TReporter& report, int lineNo, const std::string& line) {
    std::vector<std::string> values = Split(line);
    for (size_t i = 0; i < values.size(); ++i)
        if (!PlainInteger(values[i]))
            report.At(lineNo, int(i) + 1,
                      values[i].empty() ? "an empty value" : "\"" + values[i] + "\" is not a plain integer");
}

// Without the prefix there is no name to measure, so the check stops after that one problem.
void CheckName(TReporter& report, const std::string& line) {
    if (line.rfind("REM,", 0) != 0) {
        report.At(1, 0, "the first line is not REM,<name>");
        return;
    }
    std::string name = line.substr(4);
    // Bytes above 127 fail whether char is signed or not: they are either below 32 or not below
    // 127.
    bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c < 127; });
    if (name.empty() || name.size() > 32 || !printable || name.find(',') != std::string::npos)
        report.At(1, 0, "the name is not 1 to 32 printable characters without a comma");
}

void CheckHeader(TReporter& report, const std::vector<std::string>& lines, int base) {
    // A line past the end reads as empty. That keeps the access in range and makes a missing size
    // or offset line fail its own check below.
    auto line = [&](int k) { return base + k < int(lines.size()) ? lines[size_t(base + k)] : std::string(); };
    for (int k = 0; k < 4; ++k)
        if (base + k < int(lines.size())) CheckPlainValues(report, base + k + 1, line(k));
    // A value that is no plain integer is reported above; here, one outside its range.
    int value = 0;
    if (PlainInteger(line(0)) && !ReadNumber(line(0), 60, 900, value))
        report.At(base + 1, 0, "the time " + line(0) + " is not 60 to 900 seconds");
    std::vector<std::string> bonus = Split(line(1));
    // A lone "0" means no bonus codes; without this exception it would be reported as outside 8 to
    // 15.
    if (line(1) != "0") {
        if (bonus.size() > 16) report.At(base + 2, 0, "more than 16 bonus codes");
        for (size_t i = 0; i < bonus.size(); ++i)
            if (PlainInteger(bonus[i]) && !ReadNumber(bonus[i], 8, 15, value))
                report.At(base + 2, int(i) + 1, "bonus code " + bonus[i] + " is not 8 to 15");
    }
    if (Split(line(2)).size() != 2) report.At(base + 3, 0, "the size line is not <width>,<height>");
    if (line(3) != "0,0") report.At(base + 4, 0, "the offset line is not 0,0");
}

void CheckRows(TReporter& report, const std::vector<std::string>& lines, int base,
               const TLevelSource& source) {
    int first = base + 4;
    int rows = int(lines.size()) - first;
    std::vector<std::string> size = Split(base + 2 < int(lines.size()) ? lines[size_t(base + 2)] : "");
    // Rows are measured only against a size the parse takes; it reports any other.
    int w = 0, h = 0;
    if (size.size() != 2 || !ReadNumber(size[0], 1, GRID_W, w) || !ReadNumber(size[1], 1, GRID_H, h)) return;
    // A file that ends before its rows makes the count negative; it is shown as 0 and the loop
    // below does not run.
    if (rows != h)
        report.At(int(lines.size()), 0,
                  std::to_string(std::max(rows, 0)) + " row lines for a height of " + std::to_string(h));
    for (int y = 0; y < rows; ++y) {
        const std::string& line = lines[size_t(first + y)];
        CheckPlainValues(report, first + y + 1, line);
        std::vector<std::string> values = Split(line);
        if (int(values.size()) != w)
            report.At(first + y + 1, 0,
                      "a row of " + std::to_string(values.size()) + " values on " + std::to_string(w) +
                          " columns");
        // Runs over the values present rather than the width, so a row that is too long has its
        // extra codes checked as well.
        for (size_t x = 0; x < values.size(); ++x) {
            int code = 0; // every code our levels use lies from -1 to 35
            if (PlainInteger(values[x]) && !(ReadNumber(values[x], -1, 35, code) && UsedCode(code)))
                report.At(first + y + 1, int(x) + 1, "cell code " + values[x] + " is not one our levels use");
        }
    }
    (void)source;
}

// Some three consecutive active cells of the row or column hold (x, y) and at most one ice cube.
bool Reachable(const TLevelFile& f, int x, int y) {
    for (int horizontal = 0; horizontal < 2; ++horizontal)
        for (int start = -2; start <= 0; ++start) {
            int cubes = 0;
            bool whole = true;
            for (int k = 0; k < 3 && whole; ++k) {
                int cx = horizontal ? x + start + k : x, cy = horizontal ? y : y + start + k;
                // The bounds come before the cell lookup, and the loop stops at the first cell
                // that fails, so Codes is never read outside the board. A cell of -1 counts as
                // active.
                whole = cx >= 0 && cy >= 0 && cx < f.Width && cy < f.Height && f.Codes[cx][cy] != 0;
                if (whole) cubes += IsCube(f.Codes[cx][cy]);
            }
            if (whole && cubes <= 1) return true;
        }
    return false;
}

// Visits row by row from the top left. Presets and CheckReach rely on this order for which cell
// counts as first or third.
template <typename Visit> void ForCells(const TLevelFile& f, Visit visit) {
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Width; ++x)
            visit(x, y, f.Codes[x][y]);
}

int CountCells(const TLevelFile& f, bool (*test)(int)) {
    int n = 0;
    ForCells(f, [&](int, int, int code) { n += test(code); });
    return n;
}

bool Listed(const TLevelFile& f, int code) {
    return std::find(f.Bonus.begin(), f.Bonus.end(), code) != f.Bonus.end();
}

// The cells presetting an item.
std::vector<std::pair<int, int>> Presets(const TLevelFile& f, int item) {
    std::vector<std::pair<int, int>> cells;
    ForCells(f, [&](int x, int y, int code) {
        if (PresetItem(code) == item) cells.push_back({x, y});
    });
    return cells;
}

int ActiveInRow(const TLevelFile& f, int y) {
    int n = 0;
    for (int x = 0; x < f.Width; ++x)
        n += f.Codes[x][y] != 0;
    return n;
}

int ActiveInColumn(const TLevelFile& f, int x) {
    int n = 0;
    for (int y = 0; y < f.Height; ++y)
        n += f.Codes[x][y] != 0;
    return n;
}

// Diagonals count and the cell itself does not, so the most is 8, and 3 in a corner.
int IcedNeighbours(const TLevelFile& f, int x, int y) {
    int n = 0;
    for (int ax = x - 1; ax <= x + 1; ++ax)
        for (int ay = y - 1; ay <= y + 1; ++ay)
            if ((ax != x || ay != y) && ax >= 0 && ay >= 0 && ax < f.Width && ay < f.Height)
                n += IsIced(f.Codes[ax][ay]);
    return n;
}

void CheckLayout(TReporter& report, const TLevelFile& f, int panelWidth) {
    int x0, y0, x1, y1;
    if (!FrameBox(f, x0, y0, x1, y1)) {
        report.At(4, 0, "the board has no active cell");
        return;
    }
    if (x0 < panelWidth)
        report.At(4, 0,
                  "the frame reaches x " + std::to_string(x0) + ", over the panel (" +
                      std::to_string(panelWidth) + " wide)");
    // The screen is 800 by 600, so 799 and 599 are the last visible pixels and a frame that
    // touches them passes.
    if (x1 > 799) report.At(4, 0, "the frame reaches x " + std::to_string(x1) + ", past the screen");
    if (y0 < 0) report.At(4, 0, "the frame reaches y " + std::to_string(y0) + ", above the screen");
    if (y1 > 599) report.At(4, 0, "the frame reaches y " + std::to_string(y1) + ", below the screen");
}

// Nothing shows before the level that introduces it.
void CheckIntroductions(TReporter& report, const TLevelSource& s, int bonusLine) {
    const TLevelFile& f = s.File;
    int n = s.Level;
    for (size_t i = 0; i < f.Bonus.size(); ++i)
        if (n < ItemIntroduced(f.Bonus[i]))
            report.At(bonusLine, int(i) + 1,
                      "item " + std::to_string(f.Bonus[i]) + " before level " +
                          std::to_string(ItemIntroduced(f.Bonus[i])) + " introduces it");
    ForCells(f, [&](int x, int y, int code) {
        int item = PresetItem(code);
        if (item && n < ItemIntroduced(item))
            report.Cell(x, y,
                        "item " + std::to_string(item) + " before level " +
                            std::to_string(ItemIntroduced(item)) + " introduces it");
        if (IsCube(code) && n < CUBES_FROM) report.Cell(x, y, "an ice cube before level 3 introduces them");
        if (IsThick(code) && n < THICK_FROM) report.Cell(x, y, "thick ice before level 9 introduces it");
    });
}

// The item a level's hint names is listed, preset, and shows what the hint says.
void CheckHintLevel(TReporter& report, const TLevelSource& s, int bonusLine) {
    // Indexed by level number; 0 means the level needs no item, as for level 9. The range test
    // below must come before the lookup.
    static const int items[10] = {0, 8, 9, 14, 10, 13, 12, 11, 15, 0};
    const TLevelFile& f = s.File;
    int n = s.Level;
    if (n < 1 || n > 9) return;
    int item = items[n];
    if (item) {
        if (!Listed(f, item))
            report.At(bonusLine, 0,
                      "level " + std::to_string(n) + " does not list item " + std::to_string(item));
        std::vector<std::pair<int, int>> presets = Presets(f, item);
        if (presets.empty())
            report.At(4, 0, "level " + std::to_string(n) + " presets no item " + std::to_string(item));
        // Starts true when there is no preset, because that was just reported; otherwise the
        // layout problem would be added for a cell that does not exist.
        bool shown = presets.empty();
        for (auto [x, y] : presets) {
            // One suitable preset is enough. Levels 2, 4 and 6 also need room around it for the
            // effect to show; on the others any preset will do, so the text chosen below is only
            // needed for these three.
            if (n == 2)
                shown |= ActiveInRow(f, y) >= 7;
            else if (n == 4)
                shown |= ActiveInColumn(f, x) >= 7;
            else if (n == 6)
                shown |= IcedNeighbours(f, x, y) >= 6;
            else
                shown = true;
        }
        if (!shown) {
            const char* what = n == 2   ? "the cracker's row has fewer than 7 active cells"
                               : n == 4 ? "the cracker's column has fewer than 7 active cells"
                                        : "the snowman has ice on fewer than 6 of its neighbours";
            report.Cell(presets[0].first, presets[0].second, what);
        }
    }
    int cubes = CountCells(f, IsCube);
    // Cubes with either thickness of ice count: level 3 needs 3, level 7 needs 2, level 8 needs 1
    // and the rest none.
    int needCubes = n == 3 ? 3 : n == 7 ? 2 : n == 8 ? 1 : 0;
    if (cubes < needCubes)
        report.At(4, 0,
                  "level " + std::to_string(n) + " needs at least " + std::to_string(needCubes) +
                      " ice cubes");
    int thick = 0;
    // Only code 3 counts, so thick ice over a cube (4) or over an item (28 to 35) does not help
    // level 9 reach its 12.
    ForCells(f, [&](int, int, int code) { thick += code == 3; });
    if (n == 9 && thick < 12) report.At(4, 0, "level 9 needs at least 12 cells of thick ice");
}

void CheckReach(TReporter& report, const TLevelSource& s) {
    const TLevelFile& f = s.File;
    // Items 13 and 15 can clear ice that no line reaches, whether they come from the bonus line or
    // lie on the board at the start.
    bool snowball = Listed(f, 13) || Listed(f, 15) || !Presets(f, 13).empty() || !Presets(f, 15).empty();
    int unreached = 0;
    ForCells(f, [&](int x, int y, int code) {
        if (!IsIced(code) || Reachable(f, x, y)) return;
        // The order of the branches decides the message and the count. Code 4 is reported as a
        // cube, not as thick ice, and neither cubes nor thick ice may ever be out of reach. Only
        // the last condition raises the counter, so it counts ordinary panes from level 5 on, in a
        // level with item 13 or 15; two are allowed.
        if (IsCube(code)) {
            report.Cell(x, y, "an ice cube no line can reach");
        } else if (IsThick(code)) {
            report.Cell(x, y, "thick ice no line can reach");
        } else if (s.Level < 5) {
            report.Cell(x, y, "ice no line can reach before level 5");
        } else if (!snowball) {
            report.Cell(x, y, "ice no line can reach without a snowball or sack");
        } else if (++unreached > 2) {
            report.Cell(x, y, "a third pane no line can reach");
        }
    });
    // Panes already refused for want of a snowball were not counted, so a level 5 without one gets
    // this problem as well.
    if (s.Level == 5 && unreached == 0) report.At(4, 0, "level 5 has no ice that only a snowball reaches");
}

void CheckBonusLine(TReporter& report, const TLevelSource& s, int bonusLine) {
    const TLevelFile& f = s.File;
    bool onlyMatchsticks =
        !f.Bonus.empty() && std::all_of(f.Bonus.begin(), f.Bonus.end(), [](int c) { return c == 14; });
    // A line with a single 14 is left alone; "14,14" is reported.
    if (onlyMatchsticks && f.Bonus.size() >= 2)
        report.At(bonusLine, 0, "a bonus line of matchsticks only, whose draw never ends");
    if (Listed(f, 14) && CountCells(f, IsCube) == 0)
        report.At(bonusLine, 0, "matchsticks listed in a level without ice cubes");
}

} // namespace level_rules_cpp
} // namespace

// Zero means unknown for both numbers, and that part is left out: a problem with neither reads
// "data/levels/7.txt: missing from the set".
std::string TProblem::Format() const {
    std::string text = File;
    if (Line > 0) text += ":" + std::to_string(Line);
    text += ": ";
    if (Column > 0) text += "column " + std::to_string(Column) + ": ";
    return text + Text;
}

std::string LevelFileName(int level) {
    return "data/levels/" + std::to_string(level) + ".txt";
}

int TLevelSource::RowLine(int y) const {
    bool rem = Text.size() >= 4 && (Text.compare(0, 4, "REM,") == 0 || Text.compare(0, 4, "rem,") == 0);
    return (rem ? 5 : 4) + y + 1;
}

bool FrameBox(const TLevelFile& f, int& x0, int& y0, int& x1, int& y1) {
    // The board is centred on the screen and then moved 60 pixels right; y is only centred. The
    // frame follows the active cells, so empty outer columns do not widen it.
    int sx = (800 - CELL_SIZE * f.Width) / 2 + 60, sy = (600 - CELL_SIZE * f.Height) / 2;
    bool any = false;
    level_rules_cpp::ForCells(f, [&](int x, int y, int code) {
        if (code == 0) return;
        // The frame goes 4 pixels beyond the cell's origin and ends at 57 inclusive, 62 pixels in
        // all for a single cell.
        int left = sx + CELL_SIZE * x - 4, top = sy + CELL_SIZE * y - 4;
        int right = sx + CELL_SIZE * x + 57, bottom = sy + CELL_SIZE * y + 57;
        // The first active cell sets all four values and later ones only widen them. A board of
        // holes leaves the caller's variables untouched and returns false.
        x0 = any ? std::min(x0, left) : left;
        y0 = any ? std::min(y0, top) : top;
        x1 = any ? std::max(x1, right) : right;
        y1 = any ? std::max(y1, bottom) : bottom;
        any = true;
    });
    return any;
}

TProblems CheckSet(const std::string& prefix, int count, int first, int last) {
    TProblems problems;
    std::filesystem::path folder = std::filesystem::path(prefix) / "data" / "levels";
    std::error_code error;
    std::set<int> present;
    // With the error code given, a missing folder does not throw: the loop is skipped, the problem
    // is added below, and the requested levels are then listed as missing too.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : "";
        int n = 0;
        // A leading zero is refused, so "07.txt" does not pass for level 7.
        bool number = !stem.empty() && stem[0] != '0' && ReadNumber(stem, 1, count, n);
        bool text = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
        if (!number || !text) {
            problems.push_back({"data/levels/" + name, 0, 0,
                                "not a level of the set (1.txt to " + std::to_string(count) + ".txt)"});
            continue;
        }
        present.insert(n);
    }
    if (error) problems.push_back({"data/levels/", 0, 0, "no such folder under " + prefix});
    // The range asked for is cut to 1 up to count. Foreign files are reported for the whole folder
    // whatever the range.
    for (int n = std::max(first, 1); n <= std::min(last, count); ++n)
        if (!present.count(n)) problems.push_back({LevelFileName(n), 0, 0, "missing from the set"});
    // Directory order is not defined, so sorting keeps the output repeatable. It compares text,
    // which puts 10.txt before 2.txt.
    std::sort(problems.begin(), problems.end(),
              [](const TProblem& a, const TProblem& b) { return a.File < b.File; });
    return problems;
}

TLevelSource ReadLevel(const std::string& prefix, int level, TProblems& problems) {
    std::ifstream in(prefix + LevelFileName(level), std::ios::binary);
    if (!in) {
        // A file that cannot be opened adds no problem here. The source comes back unparsed with
        // empty text; CheckSet is what reports a missing level.
        TLevelSource source;
        source.Level = level;
        return source;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevel(level, text.str(), problems);
}

TLevelSource ParseLevel(int level, const std::string& text, TProblems& problems) {
    TLevelSource source;
    source.Level = level;
    source.Text = text;
    TLevelFile::TError error;
    // Success is exactly 1; with any other result the parser's own line and reason become the
    // problem.
    source.Parsed = TLevelFile::Parse(source.Text, source.File, error) == 1;
    if (!source.Parsed) problems.push_back({LevelFileName(level), error.Line, 0, error.Reason});
    return source;
}

TProblems CheckStyle(const TLevelSource& source) {
    TProblems problems;
    level_rules_cpp::TReporter report(source, problems);
    bool finalFeed = false;
    std::vector<std::string> lines = level_rules_cpp::Lines(source.Text, finalFeed);
    size_t cr = source.Text.find('\r');
    // Only the first carriage return is reported, so a file with such endings throughout gives one
    // problem instead of one per line. Its line is the number of line feeds before it plus 1.
    if (cr != std::string::npos)
        report.At(int(std::count(source.Text.begin(), source.Text.begin() + long(cr), '\n')) + 1, 0,
                  "a carriage return (lines end with a line feed only)");
    // lines[0] is read below, so an empty file has to stop here.
    if (lines.empty()) {
        report.At(0, 0, "the file is empty");
        return problems;
    }
    if (!finalFeed) report.At(int(lines.size()), 0, "no line feed at the end of the file");
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].empty()) report.At(int(i) + 1, 0, "a blank line");
    level_rules_cpp::CheckName(report, lines[0]);
    int base = lines[0].rfind("REM,", 0) == 0 ? 1 : 0;
    level_rules_cpp::CheckHeader(report, lines, base);
    level_rules_cpp::CheckRows(report, lines, base, source);
    return problems;
}

TProblems CheckDesign(const TLevelSource& source, int panelWidth) {
    TProblems problems;
    if (!source.Parsed) return problems;
    level_rules_cpp::TReporter report(source, problems);
    int bonusLine = source.RowLine(0) - 3;
    level_rules_cpp::CheckLayout(report, source.File, panelWidth);
    level_rules_cpp::CheckIntroductions(report, source, bonusLine);
    level_rules_cpp::CheckHintLevel(report, source, bonusLine);
    level_rules_cpp::CheckReach(report, source);
    level_rules_cpp::CheckBonusLine(report, source, bonusLine);
    return problems;
}

// When the parse failed, figures is left as the caller passed it.
TProblems CheckOnBoard(const TLevelSource& source, TFillFigures& figures) {
    TProblems problems;
    if (!source.Parsed) return problems;
    level_rules_cpp::TReporter report(source, problems);
    // The fill functions work on the global grid, so it must be created and loaded before anything
    // below. Load gets only the level number, not the text held in source.
    GameGrid = TGameGrid::Create();
    GameGrid->Load(source.Level);
    if (GameGrid->Gold < 15)
        report.At(0, 0, "only " + std::to_string(GameGrid->Gold) + " ice layers (at least 15)");
    for (int x = 0; x < GameGrid->levelwidth; ++x)
        for (int k = 0; k < TopRowCount[x] && k < TOP_ROWS; ++k) {
            TCell* entry = CellAt(x, TopRowY[x][k]);
            if (entry && entry->gemlocked) report.Cell(x, TopRowY[x][k], "ice cube on an entry cell");
        }
    figures = TFillFigures();
    figures.Seeds = FILL_SEEDS;
    int total = 0;
    for (int seed = 1; seed <= FILL_SEEDS; ++seed) {
        // Seeding before each fill makes a seed's result repeatable and independent of the seeds
        // before it.
        platform::SeedRnd(seed);
        int fills = FillGridWithMove(1000);
        if (fills == 0) ++figures.NoMove;
        figures.MaxFills = std::max(figures.MaxFills, fills);
        // A fill result of 0 means no attempt gave a move. It enters the mean as the full 1000
        // attempts, since adding 0 would make the worst seeds look like the best.
        total += fills == 0 ? 1000 : fills;
        if (GameGrid->DoMatches(1, 0) > 0) ++figures.LinesStanding;
        // Clears what DoMatches marked before the next seed fills the same grid.
        GameGrid->ClearMatches();
    }
    figures.MeanFills = double(total) / FILL_SEEDS;
    auto seeds = [](int n) { return std::to_string(n) + " of " + std::to_string(FILL_SEEDS) + " seeds: "; };
    if (figures.NoMove > 0) report.At(0, 0, seeds(figures.NoMove) + "no fill has a move in 1000 tries");
    // The limits on fills are only tested when each seed found a move; otherwise the 1000 put in
    // for a failure would raise the mean and report the same trouble again.
    if (figures.NoMove == 0 && figures.MaxFills > 20)
        report.At(0, 0, "a start needs " + std::to_string(figures.MaxFills) + " fills (at most 20)");
    if (figures.NoMove == 0 && figures.MeanFills > 1.5)
        report.At(0, 0,
                  "starts need " + std::to_string(figures.MeanFills).substr(0, 4) +
                      " fills on average (at most 1.5)");
    if (figures.LinesStanding > 0)
        report.At(0, 0, seeds(figures.LinesStanding) + "a line of three stands after the fill");
    // Drops the globals so that the next level starts without this board.
    GameGrid = nullptr;
    GemList = nullptr;
    return problems;
}

TProblems CheckUniqueNames(const std::vector<TLevelSource>& sources) {
    TProblems problems;
    std::map<std::string, int> seen;
    for (const TLevelSource& s : sources) {
        if (!s.Parsed || s.File.Name.empty()) continue;
        // insert keeps the first level with a name. If levels 3, 8 and 12 share one and come in
        // that order, 8 and 12 are reported and both point to 3. Names must match exactly, case
        // included.
        auto [it, fresh] = seen.insert({s.File.Name, s.Level});
        if (!fresh)
            problems.push_back(
                {LevelFileName(s.Level), 1, 0,
                 "the name \"" + s.File.Name + "\" is also level " + std::to_string(it->second) + "'s"});
    }
    return problems;
}

} // namespace levelcheck
