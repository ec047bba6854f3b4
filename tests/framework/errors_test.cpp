// The error log, the two report paths that need no window, paths and the checked loaders.
#include "framework/TIniFile.h"
#include "framework/TValueList.h"
#include "framework/cc_errors.h"
#include "framework/cc_files.h"
#include "framework/cc_input.h"

#include "TempDir.h"

#include "platform/system/system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace errors_test_cpp {

// Checks the exact bytes of the error log, the way reports travel when no window is open, the ends
// of fatal reports, the checked loaders, and the file and value list helpers. The log fixture
// sends the log to a temporary folder, fixes the clock and collects notifications, so an expected
// entry can be built in full and compared. Fatal calls run in a child process: what the child
// changes in memory is lost, but what it writes to the log stays on disk for the parent to read.
const std::string RULE = std::string(57, '-') + "\r\n";

class ErrorLogTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::vector<std::string> notified;

    void SetUp() override {
        ccErrorPath = dir.Path();
        // With 1 a report made without a window returns to its caller; with 0 it throws
        // TStartUpReport, as a test below shows.
        ccGraphicalErrors = 1;
        SetErrorLogClock([](std::string& date, std::string& time) {
            date = "09 Dec 2026";
            time = "14:05:09";
        });
        // The handler holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        platform::SetNotifyHandler([this](const std::string& text, bool) { notified.push_back(text); });
    }
    void TearDown() override {
        ccErrorPath = "";
        SetErrorLogClock(nullptr);
        platform::SetNotifyHandler(nullptr);
    }
    // Only the frame uses CRLF; line breaks inside the message stay as given. Entry("a\nb") is the
    // rule, the date line, then "a\nb\r\n".
    std::string Entry(const std::string& message) {
        return RULE + "Date: 09 Dec 2026   Time: 14:05:09\r\n" + message + "\r\n";
    }
};

TEST_F(ErrorLogTest, EntriesAreAppendedByteForByte) {
    ccErrorLog("Something broke\nsecond line");
    EXPECT_EQ(dir.Read("ErrorLog.txt"), Entry("Something broke\nsecond line"));
    ccErrorLog("Again");
    EXPECT_EQ(dir.Read("ErrorLog.txt"), Entry("Something broke\nsecond line") + Entry("Again"));
}

TEST_F(ErrorLogTest, MissingFolderIsSilent) {
    ccErrorPath = dir / "missing/";
    // A log that cannot be opened gives 0, and the folder is not created on the way.
    EXPECT_EQ(ccErrorLog("lost"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Logged before the box, which may never close (a session ended with it up); no log before the
// per-user folder is known.
TEST_F(ErrorLogTest, BeforeGraphicsTheLogThenTheMessageBoxThenAnException) {
    ccGraphicalErrors = 0;
    std::string loggedAtTheBox;
    // Reading the log from inside the handler proves the order: the entry must already be on disk
    // when the message box is asked for.
    platform::SetNotifyHandler([&](const std::string&, bool) { loggedAtTheBox = dir.Read("ErrorLog.txt"); });
    EXPECT_THROW(ccReportRunTimeError("Too early", 0), TStartUpReport);
    EXPECT_EQ(loggedAtTheBox, Entry("Too early"));

    // The first entry's file has to go, or the check below would find it and not a new write.
    std::filesystem::remove(dir / "ErrorLog.txt");
    ccErrorPath = "";
    EXPECT_THROW(ccStartUpFailure("Before the folder"), TStartUpReport);
    EXPECT_FALSE(std::filesystem::exists(dir / "ErrorLog.txt"));
    // An empty path joined to the file name would be a relative path, so the working directory is
    // checked too.
    EXPECT_FALSE(std::filesystem::exists("ErrorLog.txt"));
}

TEST_F(ErrorLogTest, WithoutAWindowTheBoxBecomesTheMessageBoxAndIsLogged) {
    // Remembered because the report must leave the input mode as it found it.
    int polled = ccPolledInputState;
    EXPECT_EQ(ccReportRunTimeError("No window yet", 0), 0);
    EXPECT_EQ(notified, (std::vector<std::string>{"No window yet"}));
    EXPECT_EQ(dir.Read("ErrorLog.txt"), Entry("No window yet"));
    EXPECT_EQ(ccPolledInputState, polled);
}

TEST_F(ErrorLogTest, HandlerReplacesTheReport) {
    std::vector<std::string> recorded;
    SetRunTimeErrorHandler([&](const std::string& m, int end) {
        recorded.push_back(m + (end ? " (end)" : ""));
        return 0;
    });
    // Though marked as ending the game, the report returns here, because the handler takes the
    // place of the log entry and the exit alike.
    ccRunTimeError("recorded", 1, END_GAME_FAULT);
    // TearDown does not clear this handler, and it refers to a local of this test, so it must be
    // removed here.
    SetRunTimeErrorHandler(nullptr);
    EXPECT_EQ(recorded, (std::vector<std::string>{"recorded (end)"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "ErrorLog.txt"));
}

using ErrorLogDeathTest = ErrorLogTest;

TEST_F(ErrorLogDeathTest, FatalReportEndsWithFailureAfterLogging) {
    EXPECT_EXIT(ccRunTimeError("Fatal", 1, END_GAME_FAULT), ::testing::ExitedWithCode(1), "");
    // The child writes under the same folder as the parent, as googletest's default death test
    // style forks with the fixture already set up.
    EXPECT_EQ(dir.Read("ErrorLog.txt"), Entry("Fatal"));
}

TEST_F(ErrorLogDeathTest, FailedLoaderEndsTheProgramNamingThePath) {
    std::string path = dir / "Data/missing image.png";
    EXPECT_EXIT(ccLoadBitmap(path, -1), ::testing::ExitedWithCode(1), "");
    // A folder where a picture should be is the same failure, not an abort.
    std::string folder = dir / "Data/folder.png";
    // The path now exists, so a check for existence alone would not catch this failure.
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(ccLoadBitmap(folder, -1), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(dir.Read("ErrorLog.txt"),
              Entry("Error loading bitmap " + path) + Entry("Error loading bitmap " + folder));
}

TEST_F(ErrorLogDeathTest, OtherLoadersUseTheirOwnMessages) {
    EXPECT_EXIT(ccLoadAnimBitmap("gone.png", 50, 50, 0, 4, -1), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(ccLoadFile("gone.txt"), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(ccLoadSample(dir.Path(), 0), ::testing::ExitedWithCode(1), ""); // a folder is no sound
    EXPECT_EQ(dir.Read("ErrorLog.txt"), Entry("Error loading anim bitmap gone.png") +
                                            Entry("Error loading file gone.txt") +
                                            Entry("Error loading sample " + dir.Path()));
    EXPECT_EQ(ccStopChannel(nullptr), 0);
}

TEST_F(ErrorLogDeathTest, FailedSettingsSaveIsFatalAndNamed) {
    // A missing folder, and a settings file the user made read-only.
    std::string readOnly = dir.Write("locked/Sleetwhistle.ini", "SOUND=0\r\n");
    // The refusal depends on running as an ordinary user, since root may write to a read-only
    // file.
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    std::string expectedLog;
    for (std::string folder : {"missing", "locked"}) {
        SCOPED_TRACE(folder);
        TIniFile ini;
        // The name is given without its extension; the locked case is refused only if the save
        // reaches the Sleetwhistle.ini written above.
        ini.FileName = dir / (folder + "/Sleetwhistle");
        ini.Add("SOUND", "1");
        const std::string said = "Failed to save file " + ini.Path() + ": " +
                                 (folder == "missing" ? "no such file or directory" : "permission denied");
        // Without the fixture's handler the headless child prints the notice to standard error as
        // a "NOTIFY: " line, where the pattern can match it. Both settings change in the child
        // only.
        EXPECT_EXIT(
            {
                platform::SetHeadless(true);
                platform::SetNotifyHandler(nullptr);
                ini.Save();
            },
            ::testing::ExitedWithCode(1), "NOTIFY: " + said);
        expectedLog += Entry(said);
    }
    EXPECT_EQ(dir.Read("ErrorLog.txt"), expectedLog);
    // A refused save must leave the old settings untouched, not emptied.
    EXPECT_EQ(dir.Read("locked/Sleetwhistle.ini"), "SOUND=0\r\n");
}

// The box, the log and standard error add what the system said to the save's own words, so a
// player can tell a full disk from a folder they may not write to. The line and the log entry come
// before the box, which waits for the player, at start as in play.
TEST_F(ErrorLogDeathTest, AFailedSaveNamesTheSystemsCauseInItsBoxAndOnStandardErrorFirst) {
    // The error numbers are passed in directly, so no disk has to be full or failing.
    const struct {
        int error;
        const char* cause;
    } cases[] = {{ENOSPC, "no space left on device"},
                 {EDQUOT, "disk quota exceeded"},
                 {EIO, "input/output error"},
                 {EROFS, "read-only file system"}};
    // The slash binds before the plus, so the full path is built first and then joined to the
    // text.
    const std::string message = "Failed to save file " + dir / "Sleetwhistle.ini";
    std::string expectedLog;
    for (const auto& c : cases) {
        for (const bool startUp : {true, false}) {
            SCOPED_TRACE(std::string(c.cause) + (startUp ? ", at start" : ", in play"));
            const std::string said = message + ": " + c.cause;
            // The pattern is anchored at both ends, so standard error must hold just two lines,
            // the plain one first. In play the first line starts with "Sleetwhistle: "; at start
            // it is the bare message.
            EXPECT_EXIT(
                {
                    platform::SetHeadless(true);
                    platform::SetNotifyHandler(nullptr);
                    ccGraphicalErrors = startUp ? 0 : 1;
                    try {
                        ccSystemFailure(message, c.error);
                    } catch (const TStartUpReport&) {
                        // At start the failure is thrown, not ended, so the child turns it into
                        // the same exit code 1 that the in-play route gives by itself.
                        std::exit(1);
                    }
                },
                ::testing::ExitedWithCode(1),
                "^" + std::string(startUp ? "" : "Sleetwhistle: ") + said + "\nNOTIFY: " + said + "\n$");
            expectedLog += Entry(said);
        }
    }
    EXPECT_EQ(dir.Read("ErrorLog.txt"), expectedLog);
}

TEST(Files, PathHelpers) {
    testsupport::TempDir dir;
    EXPECT_EQ(ccFileExists(dir.Path()), 1); // a folder counts
    EXPECT_EQ(ccFileExists(dir.Write("f", "x")), 1);
    EXPECT_EQ(ccFileExists(dir / "none"), 0);
    // An empty path becomes the root, not an empty string; a trailing backslash already counts as
    // a slash.
    EXPECT_EQ(ccAddSlash(""), "/");
    EXPECT_EQ(ccAddSlash("a/"), "a/");
    EXPECT_EQ(ccAddSlash("a\\"), "a\\");
    EXPECT_EQ(ccAddSlash("a"), "a/");
    EXPECT_EQ(ccConvertToForwardSlash("a\\b\\c"), "a/b/c");
    // Despite its name, this call also turns backslashes into forward slashes.
    EXPECT_EQ(ccConvertToBackSlash("a\\b"), "a/b");
}

TEST(Files, AppFileNonDebug) {
    struct Case {
        const char* exe;
        const char* out;
    } cases[] = {
        {"/Games/Sleetwhistle.app/Contents/MacOS/Sleetwhistle", "/Games/Sleetwhistle.app"},
        {"/Games/Sleetwhistle.debug.app/Contents/MacOS/Sleetwhistle", "/Games/Sleetwhistle.app"},
        {"/home/jo/x.apps/bin/sleetwhistle", "/home/jo/x.apps/bin/sleetwhistle"},
        {"/home/jo/my.application/sleetwhistle", "/home/jo/my.application/sleetwhistle"},
        {"/usr/bin/sleetwhistle", "/usr/bin/sleetwhistle"},
    };
    // A path inside a bundle is cut after ".app" and loses ".debug". Folders such as "x.apps" and
    // "my.application" merely contain those letters, so their paths come back unchanged.
    for (auto c : cases)
        EXPECT_EQ(ccAppFileNonDebug(c.exe), c.out) << c.exe;
}

TEST(Files, SharedFilesAreNeverWorldWritableOrExecutable) {
    testsupport::TempDir dir;
    std::string path = dir.Write("ErrorLog.txt", "x");
    // Starting from owner read alone, the write permission found below can only come from the
    // call.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    mode_t oldMask = umask(022); // a usual umask; the mode asked for never adds others' write or any exec
    ccShareFileOSX(path);
    // The mask belongs to the whole process, so it is put back before any check.
    umask(oldMask);
    using std::filesystem::perms;
    perms mode = std::filesystem::status(path).permissions();
    EXPECT_NE(mode & perms::owner_write, perms::none);
    EXPECT_EQ(mode & (perms::others_write | perms::owner_exec | perms::others_exec), perms::none);
}

TEST(Files, ValueListReadsOneValuePerLine) {
    testsupport::TempDir dir;
    TValueListRef list = TValueList::Create(dir.Write("v.txt", "SPEED=3\r\nLIVES"));
    // Must hold before going on, as the lines below dereference the entry at index 1.
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->GetValueByName("SPEED")->value, 3);
    EXPECT_EQ(list->GetValueByIndex(1)->name, "LIVES");
    // A line without "=" still makes an entry, with value 0, even when no line break ends it.
    EXPECT_EQ(list->GetValueByIndex(1)->value, 0);
    // Names are matched by case, and a name not found gives null.
    EXPECT_EQ(list->GetValueByName("speed"), nullptr);
}

} // namespace errors_test_cpp
