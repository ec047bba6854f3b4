// The checker's rules on small fixture sets, each breaking one rule, the layout on full rectangles
// beside the panel, and the real level files.
#include "from_program.h"
#include "levels_fixture.h"

#include "level_design.h"
#include "level_rules.h"
#include "manifest.h"

#include <random>

namespace levelstest {
namespace rules_test_cpp {

// One run of the checker: Set is a folder below the fixture directory, and Args follow the
// --prefix that RunCheck puts in front.
struct TRuleCase {
    const char* Set;
    std::vector<std::string> Args;
    const char* Message; // a whole line of the output
};

TEST(LevelRules, EachBrokenRuleIsReportedWithItsFileAndLine) {
    // Most sets hold a single level. For rules that apply only later, the set counts as 12 long
    // but the check is confined to level 12. Both lists leave out play, which these rules do not
    // need.
    const std::vector<std::string> one = {"--count", "1", "--no-play"};
    const std::vector<std::string> twelve = {"--count", "12", "--levels", "12-12", "--no-play"};
    // The messages carry the line, the column and the figures found, so an edit to a fixture that
    // moves a row or alters a count must be followed here.
    const TRuleCase cases[] = {
        {"gap", {"--count", "3", "--no-play"}, "data/levels/2.txt: missing from the set"},
        {"stray_56", one, "data/levels/56.txt: not a level of the set (1.txt to 1.txt)"},
        {"leading_zero", one, "data/levels/01.txt: not a level of the set (1.txt to 1.txt)"},
        {"stray_file", one, "data/levels/x: not a level of the set (1.txt to 1.txt)"},
        {"size_14", one, "data/levels/1.txt:4: the size 14 x 7 is not 1 to 13 columns and 1 to 12 rows"},
        {"typo_1l", one, "data/levels/1.txt:8: column 3: \"1l\" is not a plain integer"},
        {"carriage_return", one, "data/levels/1.txt:1: a carriage return (lines end with a line feed only)"},
        {"short_row", one, "data/levels/1.txt:9: a row of 6 values on 7 columns"},
        {"no_rem", one, "data/levels/1.txt:1: the first line is not REM,<name>"},
        {"time_0", one, "data/levels/1.txt:2: the time 0 is not 60 to 900 seconds"},
        {"time_1000", one, "data/levels/1.txt:2: the time 1000 is not 60 to 900 seconds"},
        {"bonus_16", one, "data/levels/1.txt:3: column 2: bonus code 16 is not 8 to 15"},
        {"bonus_2147483648", one, "data/levels/1.txt:3: column 2: bonus code 2147483648 is not 8 to 15"},
        // A first line without its comma is no name: the time line is read as the bonus line.
        {"damaged_rem", one, "data/levels/1.txt:2: column 1: bonus code 2147483648 is not 8 to 15"},
        {"matchsticks_only",
         {"--count", "3", "--levels", "3-3", "--no-play"},
         "data/levels/3.txt:3: a bonus line of matchsticks only, whose draw never ends"},
        {"matchstick_without_cubes", twelve,
         "data/levels/12.txt:3: matchsticks listed in a level without ice cubes"},
        {"snowball_in_3",
         {"--count", "3", "--levels", "3-3", "--no-play"},
         "data/levels/3.txt:3: column 4: item 13 before level 5 introduces it"},
        {"thick_in_8",
         {"--count", "8", "--levels", "8-8", "--no-play"},
         "data/levels/8.txt:8: column 2: thick ice before level 9 introduces it"},
        {"no_pudding", one, "data/levels/1.txt:4: level 1 presets no item 8"},
        {"twelve_rows", twelve, "data/levels/12.txt:4: the frame reaches y -4, above the screen"},
        {"unreached_in_2",
         {"--count", "2", "--levels", "2-2", "--no-play"},
         "data/levels/2.txt:6: column 1: ice no line can reach before level 5"},
        {"third_unreached_in_5",
         {"--count", "5", "--levels", "5-5", "--no-play"},
         "data/levels/5.txt:13: column 1: a third pane no line can reach"},
        {"cube_on_entry", twelve, "data/levels/12.txt:6: column 4: ice cube on an entry cell"},
        {"gold_10", twelve, "data/levels/12.txt: only 10 ice layers (at least 15)"},
        {"three_by_one", twelve, "data/levels/12.txt: 200 of 200 seeds: no fill has a move in 1000 tries"},
    };
    // Only the named message is looked for, so a set may cause further problems without failing.
    // The expectations do not stop the loop, so one run shows every case that differs.
    for (const TRuleCase& c : cases) {
        TCheckRun run = RunCheck(testsupport::FromProgram(LEVELS_TEST_DIR) + c.Set, c.Args);
        EXPECT_EQ(run.Status, levelcheck::EXIT_PROBLEMS) << c.Set;
        EXPECT_TRUE(run.Says(c.Message)) << c.Set << " said:\n" << run.Output;
    }
}

TEST(LevelRules, AFixtureSetThatKeepsEveryRulePassesAndIsPlayed) {
    // Play is left on here, with two seeds for each level. "2/2 won" asks that both games of level
    // 2 be won, while the end of the line, after "within", is left open.
    TCheckRun run =
        RunCheck(testsupport::FromProgram(LEVELS_TEST_DIR) + "passes", {"--count", "2", "--seeds", "2"});
    EXPECT_EQ(run.Status, levelcheck::EXIT_CLEAN) << run.Output;
    EXPECT_NE(run.Output.find("level 2 \"Cracker Row\": 2/2 won within"), std::string::npos) << run.Output;
}

TEST(LevelRules, BadUsageIsRefused) {
    // Each entry pairs the arguments with the message expected after "levelcheck: ". The range 9-3
    // is refused because it runs backwards.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--seeds", "0"}, "bad value for --seeds: 0"},
        {{"--seeds", "4294967297", "--no-play"},
         "bad value for --seeds: 4294967297"}, // past the int range, not 1
        {{"--levels", "9-3"}, "bad value for --levels: 9-3"},
        {{"--trace", "12"}, "bad value for --trace: 12"},
        {{"--bogus", "1"}, "unknown option --bogus"},
        {{"--no-play", "--bogus"}, "unknown option --bogus"}, // last, where a value would be missing
        {{"--count"}, "--count needs a value"}};
    // These runs point at the real levels, so the usage status shows that the arguments were
    // refused and not that a level was at fault.
    for (const auto& [args, message] : cases) {
        TCheckRun run = RunCheck(testsupport::FromProgram(LEVELS_SOURCE_PREFIX), args);
        EXPECT_EQ(run.Status, levelcheck::EXIT_USAGE) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.Says("levelcheck: " + message)) << ::testing::PrintToString(args) << " said:\n"
                                                        << run.Output;
    }
}

// --help anywhere prints the usage alone and succeeds, checking nothing.
TEST(LevelRules, HelpPrintsTheUsageAndSucceeds) {
    // The last case puts --help behind a valid option, so it must be found wherever it stands and
    // not only in front.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--seeds", "3", "--help"}}) {
        TCheckRun run = RunCheck(testsupport::FromProgram(LEVELS_SOURCE_PREFIX), args);
        EXPECT_EQ(run.Status, levelcheck::EXIT_CLEAN) << args.back();
        EXPECT_EQ(run.Output, levelcheck::Usage()) << args.back();
    }
}

TEST(LevelRules, TheGamesFiftyFiveLevelsKeepEveryRule) {
    // No --count is given, so the checker's default options decide how many levels the set has.
    TCheckRun run = RunCheck(testsupport::FromProgram(LEVELS_SOURCE_PREFIX), {"--no-play"});
    EXPECT_EQ(run.Status, levelcheck::EXIT_CLEAN) << run.Output;
}

// A full rectangle of plain cells, w x h, as level 12 (no hint rules apply).
levelcheck::TLevelSource Rectangle(int w, int h) {
    // Built in memory, with no text behind it, so Parsed is set by hand for the rules to accept it
    // as a level that was read. Codes is indexed by column first, and -1 is a plain cell.
    levelcheck::TLevelSource source;
    source.Level = 12;
    source.Parsed = true;
    source.File.Width = w;
    source.File.Height = h;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            source.File.Codes[x][y] = -1;
    return source;
}

// Recognises the problem by part of its wording. If the checker's message changes, this returns
// false for every level, and the 12-row expectations below fail to show it.
bool FrameProblem(const levelcheck::TProblems& problems) {
    for (const levelcheck::TProblem& p : problems)
        if (p.Text.find("the frame reaches") != std::string::npos) return true;
    return false;
}

TEST(LevelRules, EveryWidthFitsBesideThePanelWithElevenRowsButNotTwelve) {
    const assetgen::Entry* panel = assetgen::FindEntry("graphics/panel.png");
    ASSERT_NE(panel, nullptr);
    // All 13 widths the size rule allows are tried, each at the last height that fits and the
    // first that does not.
    for (int w = 1; w <= 13; ++w) {
        EXPECT_FALSE(FrameProblem(levelcheck::CheckDesign(Rectangle(w, 11), panel->width))) << w << " x 11";
        EXPECT_TRUE(FrameProblem(levelcheck::CheckDesign(Rectangle(w, 12), panel->width))) << w << " x 12";
    }
    // FrameBox fills these in, so its result is asserted before they are read. The largest layout
    // that fits spans 131 to 792 across and 21 to 582 down. A twelfth row lifts the top by 25,
    // from 21 to the -4 that the twelve_rows case reports.
    int x0, y0, x1, y1;
    ASSERT_TRUE(levelcheck::FrameBox(Rectangle(13, 11).File, x0, y0, x1, y1));
    EXPECT_EQ(x0, 131);
    EXPECT_EQ(x1, 792);
    EXPECT_EQ(y0, 21);
    EXPECT_EQ(y1, 582);
}

// Level n of w x h whose cell (x, y) has the code code(x, y).
template <typename Code> levelcheck::TLevelSource Drawn(int n, int w, int h, Code code) {
    // The rectangle supplies the size and the parsed state; its level and all its codes are then
    // replaced.
    levelcheck::TLevelSource source = Rectangle(w, h);
    source.Level = n;
    source.Text = "REM,"; // rows from line 6, as in our files
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            source.File.Codes[x][y] = code(x, y);
    return source;
}

const int CLASSES[3] = {-1, 1, 3}; // plain, pane, thick

TEST(LevelDesign, StripesAndMirrorsPassButAScatterReadsAsNoise) {
    // The seed is fixed, and the standard fixes the numbers this generator gives, so the scatter
    // is the same in every run. The remainder is used because a library's distributions may differ
    // from one platform to another.
    std::mt19937 random(34);
    int scatter[13][11];
    for (auto& column : scatter)
        for (int& code : column)
            code = CLASSES[random() % 3];
    // The stripes are two rows deep: rows 0 and 1 are plain, 2 and 3 panes, 4 and 5 thick, then
    // plain and panes again. In the mirrored case column 7 reads column 10 - 7 = 3, and column 5
    // is its own mirror.
    struct TCase {
        const char* Name;
        levelcheck::TLevelSource Source;
        bool Passes;
    } cases[] = {
        {"stripes", Drawn(12, 11, 10, [](int, int y) { return CLASSES[y / 2 % 3]; }), true},
        {"scatter", Drawn(12, 11, 10, [&](int x, int y) { return scatter[x][y]; }), false},
        // The same noise mirrored about the middle column: no agreement, but a symmetry.
        {"mirrored scatter", Drawn(12, 11, 10, [&](int x, int y) { return scatter[std::min(x, 10 - x)][y]; }),
         true},
        // Mirrored on the upper half only.
        {"half mirrored scatter",
         Drawn(12, 11, 10, [&](int x, int y) { return scatter[y < 5 ? std::min(x, 10 - x) : x][y]; }), false},
    };
    for (const TCase& c : cases) {
        levelcheck::TProblems problems = levelcheck::CheckPattern(c.Source);
        EXPECT_EQ(problems.empty(), c.Passes) << c.Name;
        // The second condition keeps problems[0] from being read when the expectation above has
        // just failed on an empty list.
        if (!c.Passes && !problems.empty()) {
            EXPECT_NE(problems[0].Text.find("the ice reads as a scatter"), std::string::npos)
                << problems[0].Text;
        }
    }
    // The figures are taken by position in the table, 0 for the stripes and 2 for the mirrored
    // scatter, so reordering the cases changes what is measured.
    levelcheck::TPatternFigures stripes = levelcheck::PatternFigures(cases[0].Source.File, 1);
    EXPECT_GT(stripes.Z, 5.0);
    // Eleven columns make 10 side-by-side pairs in each of 10 rows, 100 in all. Each of the 5
    // stripes adds one upright pair per column, 55, for a total of 155.
    EXPECT_EQ(stripes.Agreeing, 10 * 10 + 11 * 5); // every row pair and every column pair inside a stripe
    levelcheck::TPatternFigures mirrored = levelcheck::PatternFigures(cases[2].Source.File, 1);
    EXPECT_DOUBLE_EQ(mirrored.Symmetry, 1.0);
    // The low figure shows that the mirrored scatter passes by its symmetry alone, as its
    // neighbours agree hardly more than chance would have it.
    EXPECT_LT(mirrored.Z, 2.0);
}

TEST(LevelDesign, AnOutlineTurnedOrMirroredIsTheSameLayout) {
    // Code 0 is a hole. A quarter turn clockwise takes the top left corner of 6 x 4 to the top
    // right of 4 x 6, which is x 3, y 0.
    auto notched = [](int n, bool turned) {
        // 6 x 4 with a hole at its top-left corner, or the same turned a quarter into 4 x 6.
        return Drawn(n, turned ? 4 : 6, turned ? 6 : 4,
                     [&](int x, int y) { return (turned ? x == 3 && y == 0 : x == 0 && y == 0) ? 0 : -1; });
    };
    // The third outline has its hole at x 2 on the edge, where no turn or mirroring brings a
    // corner, so just one pair matches. The problem is reported on the later level, 12, and names
    // the earlier.
    std::vector<levelcheck::TLevelSource> sources = {
        notched(11, false), notched(12, true),
        Drawn(13, 6, 4, [](int x, int y) { return x == 2 && y == 0 ? 0 : -1; })};
    levelcheck::TProblems problems = levelcheck::CheckUniqueOutlines(sources);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Format(),
              "data/levels/12.txt: the outline of holes is also level 11's (turned or mirrored)");
}

TEST(LevelDesign, ALevelOutsideItsChaptersPlanIsAnError) {
    // Returns every problem as its printed line, so comparing the whole list also fails on an
    // extra message or a different order. Gold counts 1 for a pane and 2 for a thick cell: 143
    // panes give 143, and 60 panes with 30 thick give 120.
    auto texts = [](const levelcheck::TLevelSource& source) {
        std::vector<std::string> lines;
        for (const levelcheck::TProblem& p : levelcheck::CheckChapterPlan(source))
            lines.push_back(p.Format());
        return lines;
    };
    // Level 12 in chapter 3: 10x9 to 11x10, Gold 60-100, thick 20-35% of the iced cells.
    EXPECT_EQ(
        texts(Drawn(12, 13, 11, [](int, int) { return 1; })),
        (std::vector<std::string>{
            "data/levels/12.txt:4: the size 13 x 11 leaves the plan (chapter 3: 10x9 to 11x10, either way "
            "round)",
            "data/levels/12.txt: Gold 143 leaves the plan (chapter 3: 60-100)",
            "data/levels/12.txt: thick ice on 0% of the iced cells leaves the plan (chapter 3: 20%-35%)"}));
    // 9 x 10 is 10 x 9 turned; 30 thick cells of 90 iced give Gold 120 and a third thick.
    EXPECT_EQ(texts(Drawn(12, 9, 10, [](int x, int) { return x < 3 ? 3 : 1; })),
              (std::vector<std::string>{"data/levels/12.txt: Gold 120 leaves the plan (chapter 3: 60-100)"}));
    // Here 16 thick cells and 35 panes give Gold 67, and 16 of 51 iced cells is about 31% thick,
    // so size, Gold and share all keep the plan.
    EXPECT_TRUE(texts(Drawn(12, 9, 10, [](int x, int y) {
                    return x < 2 && y < 8 ? 3 : y < 5 ? 1 : -1;
                })).empty());
}

} // namespace rules_test_cpp
} // namespace levelstest
