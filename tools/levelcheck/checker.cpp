/*
 * Checks a set of levels from the command line to the exit status. RunCommandLine reads the
 * arguments and hands the options to RunChecker, which gathers each level's problems from its
 * text, its design and a loaded board, then compares the levels with each other. Levels with no
 * problem of their own are then either traced for one seed or played over a row of seeds, in this
 * process or in forked children that send their runs back as text through pipes. The board is
 * started once, after the run-time error handler is set, and is reset after each level loaded for
 * the board rules.
 */
#include "checker.h"

#include "level_design.h"
#include "level_report.h"
#include "level_rules.h"
#include "level_runner.h"
#include "numbers.h"

#include "board/TGameGrid.h"
#include "framework/cc_errors.h"
#include "headless/board_headless.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace levelcheck {

namespace {
namespace checker_cpp {

constexpr int LEAST = std::numeric_limits<int>::min(), MOST = std::numeric_limits<int>::max();

// "A<separator>B", or "A" for both, each a number from low to high.
bool ReadPair(const std::string& text, char separator, int low, int high, int& a, int& b) {
    size_t at = text.find(separator);
    // A lone number fills both ends, so "7" gives 7 and 7, while "3-7" gives 3 and 7. A caller
    // that needs the separator must look for it itself, as --trace does.
    if (at == std::string::npos) return ReadNumber(text, low, high, a) && (b = a, true);
    return ReadNumber(text.substr(0, at), low, high, a) && ReadNumber(text.substr(at + 1), low, high, b);
}

// One run written as a line for the parent process, and read back.
std::string EncodeRun(int level, const TRunResult& r) {
    // The order of the fields is the contract with DecodeRun: level, outcome, ticks, actions,
    // refused, the fired counts, then the error. The error comes last because it may hold spaces
    // and takes the rest of the line.
    std::string line = std::to_string(level) + " " + std::to_string(int(r.Outcome)) + " " +
                       std::to_string(r.Ticks) + " " + std::to_string(r.Actions) + " " +
                       std::to_string(r.Refused);
    for (int fired : r.Fired)
        line += " " + std::to_string(fired);
    return line + " " + r.Error + "\n";
}

bool DecodeRun(const std::string& line, int& level, TRunResult& r) {
    std::istringstream in(line);
    int outcome = 0;
    // A line whose first five numbers can't be read is refused, and PlayInChildren then drops it.
    if (!(in >> level >> outcome >> r.Ticks >> r.Actions >> r.Refused)) return false;
    for (int& fired : r.Fired)
        in >> fired;
    r.Outcome = TRunResult::TOutcome(outcome);
    // Skipping the blanks first removes the space EncodeRun puts before the error. For a run
    // without an error nothing is left to read and r.Error keeps what it held, so callers pass a
    // fresh TRunResult.
    std::getline(in >> std::ws, r.Error);
    return true;
}

void PlaySeeds(TLevelFigures& level, const TCheckOptions& options) {
    TRunOptions run;
    run.ThinkMs = options.ThinkMs;
    run.Lookahead = options.Lookahead;
    // The seeds are consecutive: FirstSeed 1 with 10 seeds plays 1 to 10. Runs are appended, so a
    // level must come in with an empty list.
    for (int s = 0; s < options.Seeds; ++s)
        level.Runs.push_back(PlayLevel(level.Level, level.Seconds, options.FirstSeed + s, run));
}

// Plays the levels in child processes, each taking every jobs-th level; the board is global state,
// so no threads.
void PlayInChildren(std::vector<TLevelFigures*>& levels, const TCheckOptions& options) {
    std::vector<std::pair<pid_t, int>> children;
    for (int job = 0; job < options.Jobs; ++job) {
        int pipes[2];
        if (pipe(pipes) != 0) throw std::runtime_error("no pipe for a child process");
        // Pending output is flushed before the fork, or the child would start with its own copy of
        // the buffered text.
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid == 0) {
            close(pipes[0]);
            std::string out;
            // With 3 jobs and 7 levels the children take the indices 0, 3, 6, then 1, 4, then 2,
            // 5. One child plays all the seeds of a level, so its runs stay in seed order. A child
            // with no level left writes nothing.
            for (size_t i = size_t(job); i < levels.size(); i += size_t(options.Jobs)) {
                PlaySeeds(*levels[i], options);
                for (const TRunResult& r : levels[i]->Runs)
                    out += EncodeRun(levels[i]->Level, r);
            }
            // A write to a pipe may take just part of the data, so the loop goes on from the first
            // byte not yet sent.
            for (size_t done = 0; done < out.size();) {
                ssize_t n = write(pipes[1], out.data() + done, out.size() - done);
                if (n <= 0) break;
                done += size_t(n);
            }
            // Leaves without running the exit handlers or flushing the stdio buffers that the
            // child shares in copy with its parent.
            _exit(0);
        }
        // The parent must give up its write end, as a read reports the end of the data just when
        // no process holds that end open. Closing it before the next fork also keeps it out of the
        // later children.
        close(pipes[1]);
        children.push_back({pid, pipes[0]});
    }
    // The children filled their own copies of the levels, so the parent's lists are still empty;
    // the level number on each line says where a run belongs.
    std::map<int, TLevelFigures*> byLevel;
    for (TLevelFigures* level : levels)
        byLevel[level->Level] = level;
    // Each pipe is read to its end before the wait. A child with more output than the pipe holds
    // blocks in write until someone reads, so waiting first could hang both sides.
    for (auto [pid, fd] : children) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(n));
        close(fd);
        waitpid(pid, nullptr, 0);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            int level = 0;
            TRunResult r;
            if (DecodeRun(line, level, r) && byLevel.count(level)) byLevel[level]->Runs.push_back(r);
        }
    }
}

void Trace(const TCheckOptions& options, int seconds, std::ostream& out) {
    TRunOptions run;
    run.ThinkMs = options.ThinkMs;
    run.Lookahead = options.Lookahead;
    run.Trace = &out;
    TRunResult r = PlayLevel(options.TraceLevel, seconds, options.TraceSeed, run);
    // Indexed by the outcome's number, so the names must stay in the order of TOutcome.
    static const char* outcomes[] = {"won", "stuck", "stopped", "error"};
    out << "level " << options.TraceLevel << " seed " << options.TraceSeed << ": " << outcomes[r.Outcome]
        << " after " << r.Actions << " actions, " << r.Ticks << " ticks"
        << (r.Error.empty() ? "" : ": " + r.Error) << "\n";
}

} // namespace checker_cpp
} // namespace

const char* Usage() {
    return "usage: levelcheck [--prefix DIR] [--count N] [--levels A-B] [--seeds N] [--first-seed S]\n"
           "                  [--think-ms MS] [--lookahead 0|1] [--jobs N] [--table FILE] [--trace L:S]\n"
           "                  [--no-play] [--help]\n";
}

// Works through the arguments from left to right, so a repeated option keeps its last value, and
// on a failure the options read before it stay changed. Each entry of the table stores its own
// value, which makes a new option with a value one more entry here and a line in Usage.
bool ParseArguments(int argc, char** argv, TCheckOptions& options, std::string& error) {
    // The options that take a value, each reading it into the options; false: a bad value.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--prefix",
         [&](const std::string& value) {
             // Adds the final slash that the prefix needs, so "sets" becomes "sets/". An empty
             // prefix stays empty, since a lone slash would name the root folder.
             options.Prefix = value.empty() || value.back() == '/' ? value : value + "/";
             return true;
         }},
        {"--count",
         [&](const std::string& value) { return ReadNumber(value, 1, checker_cpp::MOST, options.Count); }},
        {"--levels",
         [&](const std::string& value) {
             // A single number checks one level, "4-9" checks six, and "9-4" is refused.
             return checker_cpp::ReadPair(value, '-', 1, checker_cpp::MOST, options.First, options.Last) &&
                    options.Last >= options.First;
         }},
        {"--seeds",
         [&](const std::string& value) { return ReadNumber(value, 1, checker_cpp::MOST, options.Seeds); }},
        {"--first-seed",
         [&](const std::string& value) {
             return ReadNumber(value, checker_cpp::LEAST, checker_cpp::MOST, options.FirstSeed);
         }},
        {"--think-ms",
         [&](const std::string& value) { return ReadNumber(value, 0, checker_cpp::MOST, options.ThinkMs); }},
        {"--lookahead", [&](const std::string& value) { return ReadNumber(value, 0, 1, options.Lookahead); }},
        {"--jobs",
         [&](const std::string& value) { return ReadNumber(value, 1, checker_cpp::MOST, options.Jobs); }},
        {"--table",
         [&](const std::string& value) {
             options.Table = value;
             return true;
         }},
        {"--trace",
         [&](const std::string& value) {
             // ReadPair alone would take "12" as level 12 with seed 12, hence the search for the
             // colon. The level must be at least 1 because 0 stands for no trace; the seed may be
             // negative.
             return checker_cpp::ReadPair(value, ':', checker_cpp::LEAST, checker_cpp::MOST,
                                          options.TraceLevel, options.TraceSeed) &&
                    options.TraceLevel >= 1 && value.find(':') != std::string::npos;
         }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            // Stops at once, so arguments after --help are not looked at, while a bad one before
            // it has already been refused.
            return true;
        }
        if (arg == "--no-play") {
            options.Play = false;
            continue;
        }
        auto option = valued.find(arg);
        if (option == valued.end()) return error = "unknown option " + arg, false;
        if (i + 1 >= argc) return error = arg + " needs a value", false;
        // The next argument is the value whatever it looks like: "--table --no-play" names a file
        // and leaves play on.
        std::string value = argv[++i];
        if (!option->second(value)) return error = "bad value for " + arg + ": " + value, false;
    }
    return true;
}

// Takes the options by value, so the caller's defaults stay as they were. Usage goes to out when
// asked for and to err after a bad argument.
int RunCommandLine(int argc, char** argv, TCheckOptions options, int panelWidth, std::ostream& out,
                   std::ostream& err) {
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) {
        err << "levelcheck: " << error << "\n" << Usage();
        return EXIT_USAGE;
    }
    if (options.Help) {
        out << Usage();
        return EXIT_CLEAN;
    }
    return RunChecker(options, panelWidth, out);
}

// The rules run even on a source that did not parse, so each of them must cope with that. The
// order they are joined in matters later: RunChecker sorts by line but keeps this order within one
// line.
TProblems CheckFileRules(const TLevelSource& source, const TProblems& parse, int panelWidth) {
    TProblems problems = parse;
    TProblems style = CheckStyle(source);
    // The parse's refusal says once more what the style check found on its line.
    if (!problems.empty() && std::any_of(style.begin(), style.end(),
                                         [&](const TProblem& p) { return p.Line == problems[0].Line; }))
        problems.clear();
    for (const TProblems& more :
         {style, CheckDesign(source, panelWidth), CheckPattern(source), CheckChapterPlan(source)})
        problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}

int RunChecker(const TCheckOptions& options, int panelWidth, std::ostream& out) {
    auto start = std::chrono::steady_clock::now();
    // The default Last of 0 means up to Count, so "--count 20" alone checks levels 1 to 20.
    int last = options.Last > 0 ? options.Last : options.Count;
    // Turns a run-time error into an exception, which the catch around CheckOnBoard below can make
    // a problem of one level. It must be in place before the board starts.
    SetRunTimeErrorHandler([](const std::string& message, int) -> int { throw std::runtime_error(message); });
    BoardHeadlessStart(options.Prefix, 0);
    TProblems problems = CheckSet(options.Prefix, options.Count, options.First, last);
    std::vector<TLevelSource> sources;
    std::vector<TLevelFigures> figures;
    for (int n = options.First; n <= last; ++n) {
        TProblems own;
        TLevelSource source = ReadLevel(options.Prefix, n, own);
        // With neither text nor a parse there is nothing to hold rules against, so the read's own
        // problems are reported and the level is left out of the later comparisons.
        if (source.Text.empty() && !source.Parsed) {
            problems.insert(problems.end(), own.begin(), own.end());
            continue;
        }
        own = CheckFileRules(source, own, panelWidth);
        TFillFigures fill;
        if (source.Parsed) {
            try {
                TProblems board = CheckOnBoard(source, fill);
                own.insert(own.end(), board.begin(), board.end());
            } catch (const std::exception& error) {
                // An exception from the board becomes a problem of this level and the loop goes on
                // to the next one. The reset that follows runs either way, so no level starts on
                // what another left behind.
                own.push_back({LevelFileName(n), 0, 0, error.what()});
            }
            BoardResetGlobals();
        }
        std::stable_sort(own.begin(), own.end(),
                         [](const TProblem& a, const TProblem& b) { return a.Line < b.Line; });
        problems.insert(problems.end(), own.begin(), own.end());
        sources.push_back(source);
        // Just levels free of problems of their own get figures, and figures decide what is traced
        // or played. Problems of the set, or a name or outline shared with another level, do not
        // keep a level out.
        if (own.empty()) {
            figures.emplace_back();
            figures.back().SetDesign(source, fill);
        }
    }
    // Comparing levels needs the whole list, so this waits for the end of the loop. Levels with
    // problems of their own take part too.
    for (const TProblems& more : {CheckUniqueNames(sources), CheckUniqueOutlines(sources)})
        problems.insert(problems.end(), more.begin(), more.end());
    for (const TProblem& problem : problems)
        out << problem.Format() << "\n";

    // A trace takes the place of the normal play, table and total, and its exit status rests on
    // the problems alone. A level outside the checked range, or with problems of its own, has no
    // figures and gives no trace.
    if (options.TraceLevel > 0) {
        for (const TLevelFigures& level : figures)
            if (level.Level == options.TraceLevel) checker_cpp::Trace(options, level.Seconds, out);
        SetRunTimeErrorHandler(nullptr);
        return problems.empty() ? EXIT_CLEAN : EXIT_PROBLEMS;
    }
    int failing = 0, errors = 0;
    long long ticks = 0;
    if (options.Play) {
        // These pointers hold because figures no longer grows; adding a level after this point
        // could move the elements.
        std::vector<TLevelFigures*> toPlay;
        for (TLevelFigures& level : figures)
            toPlay.push_back(&level);
        if (options.Jobs > 1)
            checker_cpp::PlayInChildren(toPlay, options);
        else
            for (TLevelFigures* level : toPlay)
                checker_cpp::PlaySeeds(*level, options);
        for (const TLevelFigures& level : figures) {
            out << SummaryLine(level, options.ThinkMs) << "\n";
            for (const TRunResult& r : level.Runs) {
                ticks += r.Ticks;
                if (r.Outcome == TRunResult::FAILED)
                    out << LevelFileName(level.Level) << ": " << r.Error << "\n";
            }
            failing += level.Fails(options.ThinkMs);
            errors += level.Failed();
        }
        // Warnings are printed but not counted, so a level that misses its targets does not change
        // the exit status by that.
        for (const std::string& warning : TargetWarnings(figures, options.ThinkMs))
            out << "warning: " << warning << "\n";
        if (!options.Table.empty()) {
            std::ofstream table(options.Table);
            table << DifficultyTable(figures, options.FirstSeed, options.Seeds, options.ThinkMs);
            // A table that could not be opened counts as an error, which turns the exit status
            // into EXIT_PROBLEMS.
            if (!table) out << options.Table << ": the table could not be written\n", ++errors;
        }
    }
    BoardResetGlobals();
    SetRunTimeErrorHandler(nullptr);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Counts the levels admitted to play times the seeds: 50 levels with 10 seeds make 500 runs.
    // The wall time also covers the checks before the play, so the rates printed are those of the
    // whole command.
    int runs = options.Play ? int(figures.size()) * options.Seeds : 0;
    char total[256];
    std::snprintf(
        total, sizeof total,
        "%d levels checked, %zu problems, %d runs, %d run errors, %d failing levels; wall time %.1f s "
        "(%.1f games/s, %.0f ticks/s)\n",
        last - options.First + 1, problems.size(), runs, errors, failing, wall, runs / wall,
        double(ticks) / wall);
    out << total;
    return problems.empty() && failing == 0 && errors == 0 ? EXIT_CLEAN : EXIT_PROBLEMS;
}

} // namespace levelcheck
