// The settings file and single ini lines, checked byte for byte on disk.
#include "framework/TIniFile.h"
#include "framework/cc_errors.h"
#include "framework/cc_ini.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>

namespace ini_test_cpp {

// Files written while it lives cannot grow past bytes, as on a full disk (this works even for
// root, whom folder permissions do not stop).
class FileSizeLimit {
public:
    // Just the soft limit is lowered. The hard limit stays as it was, which lets the destructor
    // raise the soft one again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the signal ignored, the write that crosses the limit returns the error "file too
        // large", the reason the failed save test expects in its report.
        oldSignal = std::signal(SIGXFSZ, SIG_IGN); // a failed write instead of a killed process
    }
    ~FileSizeLimit() {
        // The limit goes first and the signal handling second, so at no moment can an oversized
        // write meet the default action and kill the test process.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldSignal);
    }

private:
    rlimit saved{};
    void (*oldSignal)(int) = nullptr;
};

// Reports are recorded and thrown, so a test never waits for a key or ends.
class IniTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // GoogleTest builds a new fixture for each test, so the list starts empty and the sizes
    // checked below count that test's reports alone.
    std::vector<std::string> reports;

    void SetUp() override {
        // Throwing keeps the handler from returning to the code that reported the error, and it
        // lets a test catch the failure with EXPECT_THROW.
        SetRunTimeErrorHandler([this](const std::string& message, int) -> int {
            reports.push_back(message);
            throw std::runtime_error(message);
        });
    }
    // The handler holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { SetRunTimeErrorHandler(nullptr); }

    // Names of everything in the folder, sorted: shows that no temporary file was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, and the tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The file name is given without ".ini", which the file on disk does carry. "Sound" is
    // registered in mixed case on purpose: it comes out as SOUND, and the keys are written in the
    // order they are added here.
    TIniFile Settings() {
        TIniFile ini;
        ini.FileName = dir / "Sleetwhistle";
        ini.Add("Sound", "1");
        ini.Add("MUSIC VOLUME", "100");
        ini.Add("INTRO", "1");
        ini.Add("FADE", "0");
        return ini;
    }
};

// Matching ignores case, and a line is split at its first "=", so MUSIC VOLUME keeps "80=90".
// INTRO without "=" gets an empty value rather than its default, the last FADE line wins, and
// UNKNOWN is dropped. Whatever ended the lines before, CR LF ends them after.
TEST_F(IniTest, LoadRewritesExactlyTheRegisteredKeys) {
    dir.Write("Sleetwhistle.ini",
              "sound=0\nMUSIC VOLUME=80=90\r\nINTRO\nFade =1\r\nFADE=0\nFADE=1\r\nUNKNOWN=5");
    TIniFile ini = Settings();
    ini.Load();
    EXPECT_EQ(dir.Read("Sleetwhistle.ini"), "SOUND=0\r\nMUSIC VOLUME=80=90\r\nINTRO=\r\nFADE=1\r\n");
    EXPECT_EQ(ini.First()->Value, "0");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sleetwhistle.ini"}));
}

TEST_F(IniTest, TheLastLineReadsTheSameWhateverEndsIt) {
    // The four endings are none, CR alone, LF alone and CR LF. A stray CR left on the value would
    // show up as "Holly\r" in the comparisons below.
    for (std::string end : {"", "\r", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        dir.Write("Sleetwhistle.ini", "FADE=1\r\nPROFILE NAME=Holly" + end);
        EXPECT_EQ(ccReadIniLine(dir / "Sleetwhistle.ini", "PROFILE NAME"), "Holly");
        TIniFile ini = Settings();
        ini.Add("PROFILE NAME", "Player1");
        ini.Load();
        EXPECT_EQ(ini.Last()->Value, "Holly");
        EXPECT_EQ(dir.Read("Sleetwhistle.ini"),
                  "SOUND=1\r\nMUSIC VOLUME=100\r\nINTRO=1\r\nFADE=1\r\nPROFILE NAME=Holly\r\n");
        dir.Write("user.ini", "A=1\r\nB=2" + end);
        // Source and destination are the same file. B is not the key being changed, yet its line
        // is written back with CR LF even where it had no ending.
        EXPECT_EQ(ccWriteIniLine(dir / "user.ini", dir / "user.ini", "A", "3"), 1);
        EXPECT_EQ(dir.Read("user.ini"), "A=3\r\nB=2\r\n");
    }
}

TEST_F(IniTest, MissingFileIsCreatedWithTheDefaults) {
    TIniFile ini = Settings();
    // Load does not stop at a missing file: it leaves the registered values as they are and writes
    // them out.
    ini.Load();
    EXPECT_EQ(dir.Read("Sleetwhistle.ini"), "SOUND=1\r\nMUSIC VOLUME=100\r\nINTRO=1\r\nFADE=0\r\n");
}

// Entries are not merged. The 7 from the single line on disk reaches both, and the file then holds
// the key twice.
TEST_F(IniTest, KeyRegisteredTwiceGetsTheValueInBothEntries) {
    dir.Write("Sleetwhistle.ini", "FADE=7\r\n");
    TIniFile ini = Settings();
    ini.Add("fade", "0");
    ini.Load();
    EXPECT_EQ(ini.Last()->Value, "7");
    EXPECT_EQ(dir.Read("Sleetwhistle.ini"), "SOUND=1\r\nMUSIC VOLUME=100\r\nINTRO=1\r\nFADE=7\r\nFADE=7\r\n");
}

TEST_F(IniTest, LineBreaksInAValueCannotBreakTheFile) {
    TIniFile ini = Settings();
    // CR and LF each become one space, which is why two spaces stand in the result. Written as
    // they are, they would make "FADE=9" a line of its own.
    ini.First()->Value = "Jo\r\nFADE=9";
    ini.Save();
    EXPECT_EQ(dir.Read("Sleetwhistle.ini"), "SOUND=Jo  FADE=9\r\nMUSIC VOLUME=100\r\nINTRO=1\r\nFADE=0\r\n");
}

TEST_F(IniTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    dir.Write("Sleetwhistle.ini", "SOUND=0\r\n");
    TIniFile ini = Settings();
    // The folder does not exist, so the save fails before there is a file to write to.
    ini.FileName = dir / "missing/Sleetwhistle";
    EXPECT_THROW(ini.Save(), std::runtime_error);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              "Failed to save file " + dir / "missing/Sleetwhistle.ini: no such file or directory");
    // A disk that fills up halfway through the new file: reported, and the old file stays whole.
    ini.FileName = dir / "Sleetwhistle";
    {
        // Eight bytes are too few even for the first line, as "SOUND=1" with CR LF takes nine. The
        // limit holds for the whole process, so the inner block ends it before the test goes on.
        FileSizeLimit full(8);
        EXPECT_THROW(ini.Save(), std::runtime_error);
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], "Failed to save file " + dir / "Sleetwhistle.ini: file too large");
    EXPECT_EQ(dir.Read("Sleetwhistle.ini"), "SOUND=0\r\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sleetwhistle.ini"}));
}

// The first match wins here, while TIniFile::Load lets the last one win. A missing key and a
// missing file both give an empty string, which a caller cannot tell from a key with an empty
// value.
TEST_F(IniTest, ReadIniLineFirstDuplicateWins) {
    std::string path = dir.Write("a.ini", "Name=first\r\nNAME=second\r\nOther=x=y");
    EXPECT_EQ(ccReadIniLine(path, "name"), "first");
    EXPECT_EQ(ccReadIniLine(path, "OTHER"), "x=y");
    EXPECT_EQ(ccReadIniLine(path, "none"), "");
    EXPECT_EQ(ccReadIniLine(dir / "missing.ini", "name"), "");
}

TEST_F(IniTest, WriteIniLineReplacesEveryMatchAndAddsNothing) {
    std::string source = dir.Write("default.ini", "SOUND=1\nProfile Name=Player1\r\nPROFILE NAME=x\r\n");
    chmod(source.c_str(), 0444); // the packaged defaults are read-only
    // Both spellings of the key match and are written back in capitals. SOUND, which does not
    // match, keeps its text but gets CR LF.
    EXPECT_EQ(ccWriteIniLine(source, dir / "user.ini", "profile name", "Holly"), 1);
    EXPECT_EQ(dir.Read("user.ini"), "SOUND=1\r\nPROFILE NAME=Holly\r\nPROFILE NAME=Holly\r\n");
    // A key that is not found is no failure: the result is 1, the lines are copied with their
    // spelling unchanged and no new line is added.
    EXPECT_EQ(ccWriteIniLine(source, dir / "user2.ini", "missing", "v"), 1);
    EXPECT_EQ(dir.Read("user2.ini"), "SOUND=1\r\nProfile Name=Player1\r\nPROFILE NAME=x\r\n");
}

TEST_F(IniTest, WriteIniLineOntoItsOwnSource) {
    std::string path = dir.Write("user.ini", "A=1\r\nB=2\r\n");
    // The source has to be read completely before the destination is replaced, or line A would be
    // lost here.
    EXPECT_EQ(ccWriteIniLine(path, path, "b", "3"), 1);
    EXPECT_EQ(dir.Read("user.ini"), "A=1\r\nB=3\r\n");
}

TEST_F(IniTest, WriteIniLineFailuresLeaveTheDestination) {
    dir.Write("user.ini", "KEEP=me\r\n");
    // A missing source returns 0 before the destination is touched. No report is raised either,
    // because the fixture's handler would have thrown.
    EXPECT_EQ(ccWriteIniLine(dir / "missing.ini", dir / "user.ini", "KEEP", "x"), 0);
    EXPECT_EQ(dir.Read("user.ini"), "KEEP=me\r\n");
    std::string source = dir.Write("src.ini", "A=1\r\n");
    EXPECT_EQ(ccWriteIniLine(source, dir / "nofolder/user.ini", "A", "2"), 0);
}

TEST_F(IniTest, IniStringsAndSections) {
    // The first "=" divides key from value, and later ones belong to the value. Without one the
    // whole line is the key and the value is empty.
    EXPECT_EQ(ccIniFirstString("A=b=c"), "A");
    EXPECT_EQ(ccIniLastString("A=b=c"), "b=c");
    EXPECT_EQ(ccIniFirstString("INTRO"), "INTRO");
    EXPECT_EQ(ccIniLastString("INTRO"), "");

    TStringArray lines = {"a", "", "[NEXT]", "b"};
    int index = 0;
    // Reading stops at a line that opens a new section and leaves the index on it, here 2. Empty
    // lines inside the section are kept.
    EXPECT_EQ(ccLoadSectionArrayFromArray(lines, index), (TStringArray{"a", ""}));
    EXPECT_EQ(index, 2);
    index = -1;
    EXPECT_TRUE(ccLoadSectionArrayFromArray(lines, index).empty());
    // Two calls move the index from 3 to 5 although the array has four lines: it advances past the
    // end too, and the text is then empty. An empty result alone therefore does not tell a caller
    // that the lines have run out.
    index = 3;
    EXPECT_EQ(ccLoadSectionStringFromArray(lines, index), "b");
    EXPECT_EQ(ccLoadSectionStringFromArray(lines, index), "");
    EXPECT_EQ(index, 5);

    platform::TMemoryStream stream("x\r\ny\r\n[B]\r\nz");
    std::string last;
    // A stream has no index to leave on the header, so the header is consumed and handed back
    // through last. The next call starts behind it, at "z".
    EXPECT_EQ(ccLoadSectionArrayFromFile(stream, last), (TStringArray{"x", "y"}));
    EXPECT_EQ(last, "[B]");
    EXPECT_EQ(ccLoadSectionArrayFromFile(stream, last), (TStringArray{"z"})); // the last line belongs

    platform::TMemoryStream out;
    ccWriteIniNumber(out, "lives", -3);
    ccWriteIniString(out, "name", "Jo");
    EXPECT_EQ(out.Bytes(), "LIVES=-3\r\nNAME=Jo\r\n");
}

TEST_F(IniTest, SectionHeaderMismatchIsFatal) {
    // The first argument is the bare name and the second the line with its brackets; case does not
    // matter. "[LEVELS]" below fails, so a matching beginning is not enough.
    EXPECT_NO_THROW(ccTestSectionHeader("LEVEL", "[level]"));
    EXPECT_THROW(ccTestSectionHeader("LEVEL", "[LEVELS]"), std::runtime_error);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "[LEVEL] header hot found");
}

} // namespace ini_test_cpp
