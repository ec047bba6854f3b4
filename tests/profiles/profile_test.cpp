// The player profile and its file: the bytes of every field, the defaults and a hand-made file,
// hint flags, the save hooks, what loading makes of damaged, foreign or hand-edited files,
// failed saves, file modes and CreateProfile.
#include "profiles_fixture.h"

#include "FileModes.h"
#include "Unprivileged.h"
#include "profiles/THighScoreList.h"
#include "profiles/TProfile.h"
#include "profiles/player_names.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace profilestest {
namespace profile_test_cpp {

// Tests the profile from its encoded bytes up to the file on disk. The first tests turn
// TProfileFields into 440 bytes and back without a file; the later ones drive TProfile through
// Load, Save and ShowHint on Anna.dat in a temporary folder, then compare the file's bytes, the
// error log and the collected errors. Reported errors arrive as TReportedError exceptions, so a
// test can go on after one that would end the program. Doubles are compared through their bit
// patterns, which lets a NaN equal itself and tells -0.0 from 0.0.
uint64_t Bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Every field away from its default: masked fields negative and near the limits, a fractional
// time, flags 0, 19, 89 and 99 set; levels, lives and time in range so loading keeps them.
TProfileFields HandMadeFields() {
    TProfileFields f;
    f.CurrentLevel = 7;
    f.LockedLevel = 12;
    f.Score = INT32_MIN + 5;
    f.Lives = 2;
    f.Kills = INT32_MAX - 3;
    // The fraction .75 is exact in binary, so it must come back unchanged.
    f.TimeTaken = 12345.75;
    f.Difficulty = -2;
    f.TipsFlag = 0;
    f.InstructionsFlag = 7;
    for (int i : {0, 19, 89, 99})
        f.HintsShown[size_t(i)] = 1;
    return f;
}

// Each field has its own check, so a failure names the field that differs. A field added to
// TProfileFields needs a line here, or the tests will not notice when it is lost.
void ExpectSameFields(const TProfileFields& a, const TProfileFields& b) {
    EXPECT_EQ(a.CurrentLevel, b.CurrentLevel);
    EXPECT_EQ(a.LockedLevel, b.LockedLevel);
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.Lives, b.Lives);
    EXPECT_EQ(a.Kills, b.Kills);
    EXPECT_EQ(Bits(a.TimeTaken), Bits(b.TimeTaken));
    EXPECT_EQ(a.Difficulty, b.Difficulty);
    EXPECT_EQ(a.TipsFlag, b.TipsFlag);
    EXPECT_EQ(a.InstructionsFlag, b.InstructionsFlag);
    EXPECT_EQ(a.HintsShown, b.HintsShown);
}

TEST(ProfileFile, EveryFieldRoundTripsBitForBit) {
    const int32_t ints[] = {INT32_MIN, -1, 0, INT32_MAX};
    const double times[] = {0.0,
                            -0.0,
                            0.5,
                            1e12,
                            std::numeric_limits<double>::denorm_min(),
                            std::nan(""),
                            std::numeric_limits<double>::infinity()};
    std::vector<TProfileFields> table;
    for (int32_t v : ints) {
        TProfileFields f;
        // The same extreme goes into each integer field, so a mask that loses bits or fails to
        // wrap around shows up whichever field it belongs to.
        f.CurrentLevel = f.LockedLevel = f.Score = f.Lives = f.Kills = v;
        f.Difficulty = f.TipsFlag = f.InstructionsFlag = v;
        f.HintsShown.fill(v);
        table.push_back(f);
    }
    for (double t : times) {
        TProfileFields f;
        f.TimeTaken = t;
        // Every third flag holds its own index, so flags written or read in the wrong order do not
        // compare equal.
        for (size_t i = 0; i < f.HintsShown.size(); i += 3)
            f.HintsShown[i] = int32_t(i);
        table.push_back(f);
    }
    table.push_back(HandMadeFields());
    for (const TProfileFields& f : table) {
        std::string bytes = EncodeProfileFields(f);
        // 40 bytes of head and 100 flags of 4 bytes each make 440.
        ASSERT_EQ(bytes.size(), 440u);
        TProfileDecoded d = DecodeProfileBytes(bytes);
        // Decoding alone repairs nothing here, even a level of INT32_MIN or a NaN time. The range
        // checks show only in what Load returns, so the two steps must stay apart for this test to
        // pass.
        EXPECT_TRUE(d.repairs.empty());
        EXPECT_EQ(d.flagsRead, 100);
        ExpectSameFields(d.fields, f);
    }
    TProfileFields f;
    EXPECT_EQ(EncodeProfileFields(f), GoldenProfile());
    f.CurrentLevel = -1;
    // The level is stored as 0x5ccb49 plus its value, wrapping at 32 bits, low byte first. The
    // default 1 gives 4a cb 5c 00 and -1 gives 48 cb 5c 00; INT32_MIN only adds the top bit,
    // giving 49 cb 5c 80.
    EXPECT_EQ(EncodeProfileFields(f).substr(0, 4), Hex("48cb5c00"));
    f.CurrentLevel = INT32_MIN;
    EXPECT_EQ(EncodeProfileFields(f).substr(0, 4), Hex("49cb5c80"));
    f.CurrentLevel = INT32_MAX;
    EXPECT_EQ(EncodeProfileFields(f).substr(0, 4), Hex("48cb5c80"));
}

class ProfileTest : public ProfilesTest {
protected:
    std::string AnnaPath() const { return ProfileDir() + "Anna.dat"; }
    // Each call makes a new object with default values and reads no file, so a test can save
    // through one and load through another without sharing memory.
    TProfileRef Anna() { return TProfile::Create("Anna"); }
    // Runs the step as the user given and hands back the errors it reported, one a line, once one
    // has ended the program; "ended no program" when none did.
    std::string ErrorsEndingTheProgram(const testsupport::Unprivileged& user,
                                       const std::function<void()>& step) {
        // Errors from an earlier step would otherwise appear in the returned text.
        errors.clear();
        return user.Run([&] {
            try {
                step();
            } catch (const coretest::TReportedError&) {
                std::string lines;
                for (const std::string& error : errors)
                    lines += error + "\n";
                return lines;
            }
            return std::string("ended no program");
        });
    }
};

TEST_F(ProfileTest, AFreshObjectHoldsZerosAndCreateTheDefaults) {
    TProfile fresh;
    EXPECT_EQ(fresh.Name, "");
    ExpectSameFields(fresh.Fields(), [] {
        TProfileFields zeros;
        // These five fields have defaults other than zero; the rest of TProfileFields starts at
        // zero anyway.
        zeros.CurrentLevel = zeros.LockedLevel = zeros.Lives = zeros.TipsFlag = zeros.InstructionsFlag = 0;
        return zeros;
    }());
    EXPECT_FALSE(fresh.SaveUserFunction || fresh.LoadUserFunction || TProfile::CreateUserFunction);
    TProfileRef anna = Anna();
    EXPECT_EQ(anna->Name, "Anna");
    ExpectSameFields(anna->Fields(), TProfileFields{});
    // Create works in memory only; the file first appears with Load or Save.
    EXPECT_FALSE(FolderEntryExists(AnnaPath()));
}

TEST_F(ProfileTest, LoadWithoutAFileWritesTheDefaults) {
    TProfileRef anna = Anna();
    // Load returns 0 when it found no file and had to write one, and 1 when it read one. A missing
    // file is not damage, so the log stays without a note.
    EXPECT_EQ(anna->Load(), 0);
    ExpectSameFields(anna->Fields(), TProfileFields{});
    EXPECT_EQ(ReadBytes(AnnaPath()), GoldenProfile());
    EXPECT_EQ(anna->Load(), 1);
    EXPECT_EQ(Notes(), 0);
    ExpectNothingOutside();
}

TEST_F(ProfileTest, FixturesLoadAndSaveBackTheSameBytes) {
    for (const std::string& bytes : {GoldenProfile(), EncodeProfileFields(HandMadeFields())}) {
        WriteBytes(AnnaPath(), bytes);
        TProfileRef anna = Anna();
        EXPECT_EQ(anna->Load(), 1);
        anna->Save();
        EXPECT_EQ(ReadBytes(AnnaPath()), bytes);
    }
    // The file still holds the bytes of the loop's last round, the hand-made profile.
    TProfileRef anna = Anna();
    anna->Load();
    ExpectSameFields(anna->Fields(), HandMadeFields());
    EXPECT_EQ(Notes(), 0);
}

TEST_F(ProfileTest, ScoreAndKillsSurviveAtTheLimitsAndCheckedFieldsComeBackChecked) {
    for (int32_t v : {INT32_MIN, INT32_MAX}) {
        TProfileRef anna = Anna();
        anna->Score = anna->Kills = v;
        anna->CurrentLevel = v;
        anna->Lives = -5;
        anna->Save();
        TProfileRef again = Anna();
        again->Load();
        EXPECT_EQ(again->Score, v);
        EXPECT_EQ(again->Kills, v);
        // LockedLevel kept its default of 2, and the current level must lie from 1 to one below
        // it. Both extremes therefore come back as 1.
        EXPECT_EQ(again->CurrentLevel, 1);
        EXPECT_EQ(again->Lives, 0);
    }
}

TEST_F(ProfileTest, ShowHintSetsAFlagOnceAndSavesIt) {
    TProfileRef anna = Anna();
    anna->Load();
    for (int index : {0, 17, 99}) {
        EXPECT_EQ(anna->ShowHint(index, 1), 1);
        // Flags follow the 40-byte head, four bytes each and unmasked: flag 17 starts at 40 + 4 *
        // 17 = 108, and flag 99 at 436 fills the last four bytes.
        EXPECT_EQ(ReadBytes(AnnaPath()).substr(size_t(40 + 4 * index), 4), Hex("01000000"));
        const std::string before = ReadBytes(AnnaPath());
        // The marker stands in for the file so that any write by the second call would be seen.
        // The real bytes go back afterwards for the next index.
        WriteBytes(AnnaPath(), "marker");
        EXPECT_EQ(anna->ShowHint(index, 1), 0);
        EXPECT_EQ(ReadBytes(AnnaPath()), "marker");
        WriteBytes(AnnaPath(), before);
    }
    const TProfileFields before = anna->Fields();
    // -1 and 100 lie just outside the 100 flags: the call returns 0 and must not touch a
    // neighbouring field.
    EXPECT_EQ(anna->ShowHint(-1, 1), 0);
    EXPECT_EQ(anna->ShowHint(100, 1), 0);
    ExpectSameFields(anna->Fields(), before);
    EXPECT_EQ(anna->ShowHint(5, 0), 1); // set in memory only
    EXPECT_EQ(ReadBytes(AnnaPath()).substr(60, 4), Hex("00000000"));
}

TEST_F(ProfileTest, CreateProfileMakesTheCurrentPlayerWithItsFileAndSettings) {
    CreateProfile("Anna");
    EXPECT_EQ(Game->ProfileName, "Anna");
    ASSERT_TRUE(Game->CurrentProfile);
    EXPECT_EQ(Game->CurrentProfile->Name, "Anna");
    EXPECT_EQ(ReadBytes(AnnaPath()), GoldenProfile());
    // The settings file uses CR LF line ends, so the search also proves that the name ends where
    // it should.
    EXPECT_NE(ReadBytes(SettingsPath()).find("PROFILE NAME=Anna\r\n"), std::string::npos);
    EXPECT_TRUE(FolderEntryExists(UserFolder() + "inichanged.dat"));
    ExpectNothingOutside();
}

TEST_F(ProfileTest, SaveHooksAppendAndReadTheirOwnBytes) {
    TProfileRef anna = Anna();
    anna->SaveUserFunction = [](platform::TStream& s) {
        s.WriteInt(0x01020304);
        return 0;
    };
    anna->Save();
    // The hook's four bytes come after the 440 of the profile itself.
    EXPECT_EQ(platform::FileSize(AnnaPath()), 444);
    int read = 0;
    TProfileRef again = Anna();
    // The hook finds the stream just behind the last flag, so it must read in the order the save
    // hook wrote. The extra bytes do not count as damage.
    again->LoadUserFunction = [&read](platform::TStream& s) {
        read = s.ReadInt();
        return 0;
    };
    EXPECT_EQ(again->Load(), 1);
    EXPECT_EQ(read, 0x01020304);
    EXPECT_EQ(Notes(), 0);
}

TEST_F(ProfileTest, RefusedNamesWriteNothingAndEndTheProgram) {
    for (const std::string name : {"", "../evil", ".hidden", "a/b", "Bob\n"}) {
        TProfile profile;
        // Init takes the name as given, so the refusal has to come from Save and Load, before
        // either touches the disk.
        profile.Init(name);
        errors.clear();
        EXPECT_THROW(profile.Save(), coretest::TReportedError);
        EXPECT_THROW(profile.Load(), coretest::TReportedError);
        // One error from each call; Load ends the program too instead of treating the name as a
        // new player.
        EXPECT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0], "Could not create file '" + ProfileDir() + name + ".dat'");
    }
    EXPECT_TRUE(Entries(ProfileDir()).empty());
    ExpectNothingOutside();
}

// As root, nobody saves, into a folder and over a file that are nobody's own.
TEST_F(ProfileTest, AFailedSaveEndsTheProgramAndLeavesTheOldFile) {
    TProfileRef anna = Anna();
    // Load puts the default file on disk; the score of 99 set next exists only in memory, so the
    // old file can be told from a new one.
    anna->Load();
    anna->Score = 99;
    testsupport::Unprivileged user(dir.Path());
    if (!user.WhyNot().empty()) GTEST_SKIP() << user.WhyNot();
    // Only the folder loses its write permission, not the file. That the save still fails shows it
    // needs to make an entry in the folder rather than write into the existing file.
    chmod(ProfileDir().c_str(), 0555);
    const std::string reported = ErrorsEndingTheProgram(user, [&] { anna->Save(); });
    // Restored before the checks, so a failing one does not leave a folder that cannot be cleaned
    // up.
    chmod(ProfileDir().c_str(), 0755);
    EXPECT_EQ(reported, "Could not write file '" + AnnaPath() + "': permission denied\n");
    EXPECT_EQ(ReadBytes(AnnaPath()), GoldenProfile());
    ExpectNothingOutside();
}

TEST_F(ProfileTest, SavedFilesNeverGetTheOthersWriteBit) {
    // With a umask of 0 nothing is taken off, so the mode read back is the one the program chose.
    // Under the common 022, a request for 0666 would end as 0644 and pass unseen.
    testsupport::ScopedUmask open(0);
    TProfileRef anna = Anna();
    anna->Load();
    EXPECT_EQ(testsupport::ModeOf(AnnaPath()), mode_t(0664));
    // The second save replaces an existing file, which must end with the same mode as a new one.
    anna->ShowHint(3, 1);
    EXPECT_EQ(testsupport::ModeOf(AnnaPath()), mode_t(0664));
}

// The fields after loading a file: the head and the first flags of a hand-made profile.
TProfileFields HeadAndFlags(int flags) {
    TProfileFields f = HandMadeFields();
    // With flags = 20, for example, flags 0 and 19 stay set while 89 and 99 become 0, as if the
    // file had ended after the twentieth.
    for (int i = flags; i < kProfileMaxHints; ++i)
        f.HintsShown[size_t(i)] = 0;
    return f;
}

struct DamagedProfile {
    std::string label;
    std::string bytes;
    TProfileFields values;
    // Untouched means the file keeps the bytes it was given; Rewritten means it must equal the
    // encoding of values.
    enum { Untouched, Rewritten } after;
    int notes;
};

std::vector<DamagedProfile> DamagedProfiles() {
    const std::string hand = EncodeProfileFields(HandMadeFields());
    std::vector<DamagedProfile> cases;
    // Below 40 bytes the head is incomplete, and nothing of it is used: the player gets the
    // defaults.
    for (size_t n = 0; n < 40; ++n)
        cases.push_back({std::to_string(n) + " bytes", hand.substr(0, n), TProfileFields{},
                         DamagedProfile::Rewritten, 1});
    for (size_t n = 40; n < 440; ++n) {
        // A file may end after any whole flag, but not right after the head. 44 bytes hold one
        // flag and stay as they are; 46 bytes hold one flag and two stray bytes, so (46 - 40) / 4
        // = 1 flag is kept and the file is rewritten. Exactly 40 bytes keep the head but are still
        // rewritten.
        const bool whole = n > 40 && (n - 40) % 4 == 0;
        cases.push_back({std::to_string(n) + " bytes", hand.substr(0, n), HeadAndFlags(int(n - 40) / 4),
                         whole ? DamagedProfile::Untouched : DamagedProfile::Rewritten, whole ? 0 : 1});
    }
    // Bytes past 440 are left in place, as a save hook may have put them there. 65536 bytes is the
    // largest size still read.
    for (size_t n : {441, 1000, 65536})
        cases.push_back({std::to_string(n) + " bytes", hand + std::string(n - 440, 'x'), HandMadeFields(),
                         DamagedProfile::Untouched, 0});
    // One byte more and the content is dropped for the defaults, although its first 440 bytes are
    // sound.
    cases.push_back({"65537 bytes", hand + std::string(65537 - 440, 'x'), TProfileFields{},
                     DamagedProfile::Rewritten, 1});
    // Each row gives the current and locked level as stored, then as loaded. The locked level is
    // brought into 2 to 56 first, then the current one into 1 to locked - 1. So 10, 5 becomes 4,
    // 5, and 1000, 1000 becomes 55, 56.
    const std::pair<int32_t, int32_t> levels[][2] = {{{0, 2}, {1, 2}},     {{-5, 1}, {1, 2}},
                                                     {{56, 56}, {55, 56}}, {{1000, 1000}, {55, 56}},
                                                     {{10, 5}, {4, 5}},    {{INT32_MIN, INT32_MAX}, {1, 56}}};
    for (const auto& [given, checked] : levels) {
        TProfileFields f = HandMadeFields(), want = f;
        f.CurrentLevel = given.first;
        f.LockedLevel = given.second;
        want.CurrentLevel = checked.first;
        want.LockedLevel = checked.second;
        cases.push_back({"levels " + std::to_string(given.first) + ", " + std::to_string(given.second),
                         EncodeProfileFields(f), want, DamagedProfile::Rewritten, 1});
    }
    TProfileFields lives = HandMadeFields(), livesWant = lives;
    lives.Lives = -1;
    livesWant.Lives = 0;
    cases.push_back({"lives -1", EncodeProfileFields(lives), livesWant, DamagedProfile::Rewritten, 1});
    // A time that is not finite, negative or too large becomes 0 rather than the nearest limit;
    // the other fields stay.
    for (double t : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0, 1.5e12}) {
        TProfileFields f = HandMadeFields(), want = f;
        f.TimeTaken = t;
        want.TimeTaken = 0.0;
        cases.push_back(
            {"time " + std::to_string(t), EncodeProfileFields(f), want, DamagedProfile::Rewritten, 1});
    }
    // Score, kills and hint flags have no range check, so odd values such as a flag of 2 are kept
    // and cause no rewrite.
    TProfileFields kept = HandMadeFields();
    kept.Score = -7;
    kept.Kills = INT32_MIN;
    kept.HintsShown[4] = 2;
    cases.push_back({"kept as read", EncodeProfileFields(kept), kept, DamagedProfile::Untouched, 0});
    return cases;
}

TEST_F(ProfileTest, DamagedFilesAreRepairedOnceAndSoundOnesLeftAlone) {
    for (const DamagedProfile& c : DamagedProfiles()) {
        SCOPED_TRACE(c.label);
        WriteBytes(AnnaPath(), c.bytes);
        // The log is removed for each case, so Notes() counts this load alone.
        platform::DeleteFile(ErrorLogPath());
        TProfileRef anna = Anna();
        EXPECT_EQ(anna->Load(), 1);
        ExpectSameFields(anna->Fields(), c.values);
        const std::string after = ReadBytes(AnnaPath());
        // For a damaged file this also proves that the repair reached the disk, so the next load
        // finds a sound file.
        EXPECT_EQ(after, c.after == DamagedProfile::Untouched ? c.bytes : EncodeProfileFields(c.values));
        EXPECT_EQ(Notes(), c.notes);
        if (c.notes > 0) {
            EXPECT_NE(ReadBytes(ErrorLogPath()).find("Damaged profile file '" + AnnaPath() + "' repaired: "),
                      std::string::npos);
        }
        ExpectNothingOutside();
    }
    // A repair goes to the log only; it must not be reported as an error, which would end the
    // program.
    EXPECT_TRUE(errors.empty());
}

// A symbolic link in place of a player's file or the high-score table, pointing out of the
// per-user folder: a save replaces the link with the file and never writes through it.
TEST_F(ProfileTest, ALinkInPlaceOfAFileIsReplacedAndItsTargetLeftAlone) {
    struct LinkRow {
        const char* label;
        std::string link;
        std::function<void()> save;
        std::string saved;
    };
    const LinkRow rows[] = {
        {"profile", AnnaPath(), [this] { Anna()->Save(); }, GoldenProfile()},
        {"high scores", SwPath(),
         [] {
             // Create names the table's file and CreateDefault fills and saves it, so the order
             // matters.
             Game->HighScores->Create(Game->SubPath + "sw", 10);
             Game->HighScores->CreateDefault();
         },
         GoldenHighScores()},
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string outside = dir.Write(std::string("outside-") + row.label, "keep me");
        // symlink fails if the path is already taken, so no earlier step may have created the
        // file.
        ASSERT_EQ(::symlink(outside.c_str(), row.link.c_str()), 0);
        row.save();
        EXPECT_EQ(ReadBytes(outside), "keep me");
        struct stat st;
        // lstat describes the entry itself; stat would follow a link and report a regular file
        // even if the link were still there.
        ASSERT_EQ(::lstat(row.link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(ReadBytes(row.link), row.saved);
        ::unlink(outside.c_str());
    }
}

TEST_F(ProfileTest, AnEntryThatIsNoReadableFileIsNotedNeverRepairedThenEndsTheProgram) {
    ASSERT_TRUE(platform::CreateDir(AnnaPath(), false));
    EXPECT_THROW(Anna()->Load(), coretest::TReportedError);
    // Load notes the entry in the log, then goes on to write a profile in its place; it is this
    // write that fails and ends the program.
    EXPECT_EQ(errors, std::vector<std::string>{"Could not write file '" + AnnaPath() + "': is a directory"});
    EXPECT_EQ(ReadBytes(ErrorLogPath()).find("repaired"), std::string::npos);
    EXPECT_NE(ReadBytes(ErrorLogPath()).find("Profile file '" + AnnaPath() + "' is not a readable file"),
              std::string::npos);
    // The path must be free again before a file can be put there.
    platform::DeleteDir(AnnaPath());
    // A file of mode 000, the user's own (as root, nobody's: root reads files of any mode).
    testsupport::Unprivileged user(dir.Path());
    // The directory half has already run by now, so the skip gives up only the half about the
    // unreadable file.
    if (!user.WhyNot().empty()) GTEST_SKIP() << "the file of mode 000: " << user.WhyNot();
    WriteBytes(AnnaPath(), GoldenProfile());
    chmod(AnnaPath().c_str(), 0);
    const std::string reported = ErrorsEndingTheProgram(user, [this] { Anna()->Load(); });
    // Readable again, so the test itself can compare the content below.
    chmod(AnnaPath().c_str(), 0644);
    EXPECT_EQ(reported, "Could not write file '" + AnnaPath() + "': permission denied\n");
    EXPECT_EQ(Notes(), 1);
    EXPECT_EQ(ReadBytes(AnnaPath()), GoldenProfile());
}

TEST_F(ProfileTest, AReadOnlyProfileIsNotWrittenAndSaysSo) {
    WriteBytes(AnnaPath(), GoldenProfile());
    // The folder stays writable, and replacing an entry needs permission on the folder only. The
    // refusal therefore has to come from looking at the file's own mode, which a change to how
    // files are replaced must keep.
    chmod(AnnaPath().c_str(), 0444);
    TProfileRef anna = Anna();
    anna->Score = 99;
    EXPECT_THROW(anna->Save(), coretest::TReportedError);
    EXPECT_EQ(errors,
              std::vector<std::string>{"Could not write file '" + AnnaPath() + "': permission denied"});
    EXPECT_EQ(ReadBytes(AnnaPath()), GoldenProfile());
    chmod(AnnaPath().c_str(), 0644);
}

} // namespace profile_test_cpp
} // namespace profilestest
