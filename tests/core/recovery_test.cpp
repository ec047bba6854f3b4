// The markers of the last run and the restoring of the packaged defaults after a run that changed
// its settings and did not end cleanly.
#include "core_fixture.h"

#include "board/TGameGrid.h"
#include "board/board_fill.h"
#include "core/TScreen.h"
#include "core/fonts.h"
#include "framework/cc_draw.h"
#include "framework/cc_files.h"
#include "framework/cc_ini.h"
#include "media/TGameFade.h"
#include "media/TImageBank.h"
#include "media/TSoundBank.h"
#include "media/TSplashScreen.h"
#include "platform/system/TStream.h"
#include "platform/system/seams.h"
#include "platform/system/system.h"
#include "platform/window/x_error_trap.h"
#include "profiles/TGameText.h"
#include "profiles/THighScoreList.h"
#include "profiles/TProfile.h"
#include "profiles/title_players.h"
#include "program/program.h"

#include <cerrno>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

namespace coretest {
namespace recovery_test_cpp {

class RecoveryTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SetPaths();
        platform::CreateDir(UserFolder(), true);
    }
    bool Exists(const std::string& name) const { return platform::FileType(UserFolder() + name) != 0; }
    void Put(const std::string& name, const std::string& text = "") const {
        dir.Write("home/Brindlecove/Sleetwhistle/" + name, text);
    }
    std::string Settings() const { return dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini"); }
    // The packaged defaults with the name on their PROFILE NAME line, as the file holds them.
    static std::string DefaultsNamed(const std::string& name) {
        std::string text;
        platform::LoadText(DataPrefixForTests() + "Data/Default.ini", text);
        std::string out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("PROFILE NAME=", 0) == 0) line = "PROFILE NAME=" + name;
            out += line + "\r\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }
    // A run that starts on the changed settings and changes them again, saved with the marker.
    void RunThatChangesTheSettings() {
        Put("Sleetwhistle.ini", changed);
        Game->CheckGoodExit();
        Game->Init(0, 1);
        Game->MusicVolume = 30; // the player's change this run, saved with its marker
        Game->IniUpdate(1);
        ASSERT_TRUE(Exists("inichanged.dat"));
    }
    const std::string changed = "MUSIC VOLUME=40\r\nFULL SCREEN=0\r\nPROFILE NAME=Anna\r\n";
};

TEST_F(RecoveryTest, TheMarkersDecideWhetherTheDefaultsComeBack) {
    struct TCase {
        const char* what;
        bool goodExit, iniChanged, restored;
    };
    const TCase cases[] = {
        {"clean exit after a change", true, true, false},
        {"clean exit", true, false, false},
        {"bad exit after a change", false, true, true},
        {"bad exit without a change, or the first run", false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        Put("Sleetwhistle.ini", changed);
        if (c.goodExit) Put("GoodExit.dat");
        if (c.iniChanged) Put("inichanged.dat");
        Game->CheckGoodExit();
        EXPECT_EQ(Settings(), c.restored ? DefaultsNamed("Anna") : changed);
        EXPECT_EQ(notices, c.restored ? std::vector<std::string>{"Default ini file restored!"}
                                      : std::vector<std::string>{});
        EXPECT_FALSE(Exists("GoodExit.dat"));
        EXPECT_FALSE(Exists("inichanged.dat"));
        EXPECT_EQ(Entries(UserFolder()).size(), 1u); // no temporary file left
    }
}

// The restore's box waits for the player before the graphics start, where a terminate, an
// interrupt or a hang-up ends the game at once: a game ended over the box has restored and saved
// the defaults and, as the box's OK, leaves no marker to restore them and ask again.
TEST_F(RecoveryTest, AGameEndedOverTheRestoresBoxLeavesItDoneAsItsOK) {
    struct TEndedOverTheBox {};
    platform::SetNotifyHandler([](const std::string&, bool) { throw TEndedOverTheBox{}; });
    Put("Sleetwhistle.ini", changed);
    Put("inichanged.dat");
    EXPECT_THROW(Game->CheckGoodExit(), TEndedOverTheBox);
    EXPECT_EQ(Settings(), DefaultsNamed("Anna"));
    EXPECT_FALSE(Exists("inichanged.dat")) << "the next start would restore and ask again";

    platform::SetNotifyHandler([this](const std::string& text, bool) { notices.push_back(text); });
    Game->CheckGoodExit(); // the next start
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Settings(), DefaultsNamed("Anna"));
}

TEST_F(RecoveryTest, ReadOnlyMarkersStillCount) {
    Put("Sleetwhistle.ini", changed);
    Put("inichanged.dat");
    chmod((UserFolder() + "inichanged.dat").c_str(), 0444);
    Game->CheckGoodExit();
    EXPECT_EQ(Settings(), DefaultsNamed("Anna"));
    Put("GoodExit.dat");
    chmod((UserFolder() + "GoodExit.dat").c_str(), 0444);
    Put("inichanged.dat");
    Put("Sleetwhistle.ini", changed);
    Game->CheckGoodExit();
    EXPECT_EQ(Settings(), changed);
}

TEST_F(RecoveryTest, TheNameIsAddedWhenTheDefaultsHaveNoLineForIt) {
    Game->DataPrefix = dir / "pack/";
    dir.Write("pack/data/default.ini", "SOUND=1\r\nMUSIC=0\r\n");
    Put("Sleetwhistle.ini", changed);
    Put("inichanged.dat");
    Game->CheckGoodExit();
    EXPECT_EQ(Settings(), "SOUND=1\r\nMUSIC=0\r\nPROFILE NAME=Anna\r\n");
}

TEST_F(RecoveryTest, WithoutDefaultsTheNameAloneIsWrittenAndTheBuiltInDefaultsFillTheRest) {
    Game->DataPrefix = dir / "nowhere/";
    Put("Sleetwhistle.ini", changed);
    Put("inichanged.dat");
    Game->CheckGoodExit();
    EXPECT_EQ(Settings(), "PROFILE NAME=Anna\r\n");
    EXPECT_EQ(notices.size(), 1u);
    Game->Init(0, 1);
    EXPECT_EQ(Game->ProfileName, "Anna");
    EXPECT_EQ(Game->MusicVolume, 100);
    EXPECT_EQ(Game->FullScreen, 1);
}

TEST_F(RecoveryTest, ASettingsFileThatCannotBeReplacedIsLeftAloneWithoutANotice) {
    // A folder in the settings file's place: nothing can be renamed over it, not even by root.
    platform::CreateDir(UserFolder() + "Sleetwhistle.ini");
    Put("Sleetwhistle.ini/keep.txt", "x");
    Put("inichanged.dat");
    Game->CheckGoodExit();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini/keep.txt"), "x");
    EXPECT_FALSE(Exists("inichanged.dat"));
    EXPECT_EQ(Entries(UserFolder()).size(), 1u);
}

// A save the disk refuses ends the run through its box, and a clean-exit marker the disk refuses
// is only logged; neither is a crash a setting may have caused, so the next start keeps the
// settings the player changed this run. A run that ends unhandled still gets the defaults back.
TEST_F(RecoveryTest, AFailedSaveOrMarkerKeepsTheSettingsAtTheNextStart) {
    struct TWriter {
        const char* what;
        std::function<void()> write;
        bool ends; // through the box
    };
    const TWriter writers[] = {
        {"the settings", [] { Game->IniUpdate(1); }, true},
        {"a profile",
         [] {
             TProfile profile;
             profile.Init("Anna");
             profile.Save();
         },
         true},
        {"the high scores",
         [] {
             THighScoreList scores;
             scores.Create(Game->SubPath + "highscores", 10);
             scores.Add("Anna", 500, 2);
             scores.Save();
         },
         true},
        {"the clean-exit marker", [] { TGame::MakeGoodExit(); }, false},
    };
    for (const TWriter& writer : writers) {
        // A full disk, a quota, a failing disk, a file the user made read-only: each leaves the
        // folder able to lose the marker. (A folder made read-only meanwhile keeps it too.)
        for (int error : {ENOSPC, EDQUOT, EIO, EACCES}) {
            SCOPED_TRACE(std::string(writer.what) + ": " + platform::SystemErrorText(error));
            ASSERT_NO_FATAL_FAILURE(RunThatChangesTheSettings());
            const std::string saved = Settings();
            platform::SetWriteFault(platform::TWriteFault{error, 0});
            errors.clear();
            if (writer.ends) {
                EXPECT_THROW(writer.write(), TReportedError);
            } else {
                writer.write();
            }
            platform::SetWriteFault(std::nullopt);
            EXPECT_EQ(errors.size(), writer.ends ? 1u : 0u);
            EXPECT_EQ(Settings(), saved) << "the old file stays whole";
            notices.clear();
            Game->CheckGoodExit(); // the next start
            Game->Init(0, 1);
            EXPECT_TRUE(notices.empty());
            EXPECT_EQ(Game->MusicVolume, 30);
            EXPECT_EQ(Game->FullScreen, 0);
            for (const std::string& name : Entries(UserFolder()))
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        }
    }
    // Killed after the change: nothing handled the end, and the defaults come back.
    Put("Sleetwhistle.ini", changed);
    Game->Init(0, 1);
    Game->IniUpdate(1);
    notices.clear();
    Game->CheckGoodExit();
    EXPECT_EQ(notices, std::vector<std::string>{"Default ini file restored!"});
    EXPECT_EQ(Settings(), DefaultsNamed("Anna"));
}

// A fatal end the game handled and no setting caused: a file of its own missing or damaged, met by
// each of its loaders, or the display gone. The next start keeps the settings changed this run.
TEST_F(RecoveryTest, AHandledFatalEndKeepsTheSettingsAtTheNextStart) {
    const std::string none = dir / "none/";
    const std::string damaged = dir / "damaged/";
    dir.Write("damaged/data/levels/1.txt", "REM,Cut\n90\n8\n7,7\n0,0\n-1,-1,-1,-1,-1,-1,-1\n-1,1,1\n");
    const struct {
        const char* what;
        std::function<void()> end;
        std::string said; // the report, "" for an end without one
    } ends[] = {
        {"a missing picture", [&] { ccLoadBitmap(none + "title.png", -1); }, "Error loading bitmap " + none},
        {"a missing animated picture", [&] { ccLoadAnimBitmap(none + "gems.png", 50, 50, 0, 4, -1); },
         "Error loading anim bitmap " + none},
        {"a missing sound", [&] { ccLoadSample(none + "click.wav", 0); }, "Error loading sample " + none},
        {"a missing file of music or text", [&] { ccLoadFile(none + "title.ogg"); },
         "Error loading file " + none},
        {"a missing font", [&] { LoadGameFonts(none); }, "Error loading file " + none},
        {"a missing level",
         [&] {
             Game->DataPrefix = none;
             TGameGrid::Create()->Load(1);
         },
         "Error loading file " + none + "data/levels/1.txt"},
        {"a level cut short",
         [&] {
             Game->DataPrefix = damaged;
             TGameGrid::Create()->Load(1);
         },
         "Error loading file " + damaged + "data/levels/1.txt, line 7: a row of 3 values on 7 columns"},
        {"the display lost",
         [] { ccEndWithoutBox("Lost the connection to the display :9 (broken pipe)", END_DISPLAY_LOST); },
         ""},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        Game->DataPrefix = DataPrefixForTests();
        ASSERT_NO_FATAL_FAILURE(RunThatChangesTheSettings());
        errors.clear();
        EXPECT_ANY_THROW(end.end());
        ASSERT_EQ(errors.size(), end.said.empty() ? 0u : 1u);
        for (const std::string& error : errors)
            EXPECT_EQ(error.rfind(end.said, 0), 0u) << error;
        notices.clear();
        Game->DataPrefix = DataPrefixForTests();
        Game->CheckGoodExit(); // the next start
        Game->Init(0, 1);
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(Game->MusicVolume, 30);
        EXPECT_EQ(Game->FullScreen, 0);
    }
}

// Every kind of fatal end, met where the game meets it: the next start keeps the settings the run
// changed where no setting can have caused the end, and puts the packaged defaults back where one
// can. A kill or a crash runs none of this and restores them (the run-end tests show it).
TEST_F(RecoveryTest, EachKindOfFatalEndKeepsOrRestoresTheSettingsAsDecided) {
    const std::string none = dir / "none/";
    const auto caught = [](std::exception_ptr error) { return [error] { HandleGeneralError(error); }; };
    const struct {
        TFatalEnd kind;
        const char* what;
        std::function<void()> end;
        bool kept;
    } ends[] = {
        // No setting touches the install, the disk or the session.
        {END_DATA_DAMAGED, "a missing sound", [&] { ccLoadSample(none + "click.wav", 0); }, true},
        {END_SAVE_REFUSED, "a save the disk refused",
         [] {
             platform::SetWriteFault(platform::TWriteFault{ENOSPC, 0});
             Game->MusicVolume = 20;
             Game->IniUpdate(1);
         },
         true},
        {END_SAVE_REFUSED, "the profiles folder unreadable",
         [&] {
             Game->ProfilePath = none;
             Game->ProfileFolderInUse();
         },
         true},
        {END_DISPLAY_LOST, "the display lost",
         [] { ccEndWithoutBox("Lost the connection to the display :9 (broken pipe)", END_DISPLAY_LOST); },
         true},
        // A mode, the frame sync, the particles: settings can be behind these.
        {END_FRAMES_REFUSED, "an X error on every frame for a second",
         [] {
             ccFlip(); // a flip without one: the flips in a row count from here
             for (int flip = 0; flip < platform::TXErrorFlips::IN_A_ROW_TO_END; ++flip) {
                 platform::PassXErrorsForTests(1, "BadMatch (invalid parameter attributes), request 73.0");
                 ccFlip();
             }
         },
         false},
        {END_NO_GRAPHICS_MODE, "the graphics mode refused",
         caught(std::make_exception_ptr(platform::TRuntimeError("Cannot create Windowed Mode at 800x600"))),
         false},
        {END_OUT_OF_MEMORY, "memory ran out", caught(std::make_exception_ptr(std::bad_alloc())), false},
        {END_GAME_FAULT, "an exception nobody reported",
         caught(std::make_exception_ptr(std::logic_error("fault"))), false},
    };
    std::set<int> kinds;
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        kinds.insert(end.kind);
        ASSERT_NO_FATAL_FAILURE(RunThatChangesTheSettings());
        errors.clear();
        try {
            end.end();
        } catch (...) {
        }
        platform::SetWriteFault(std::nullopt);
        notices.clear();
        Game->CheckGoodExit(); // the next start
        Game->Init(0, 1);
        EXPECT_EQ(notices, end.kept ? std::vector<std::string>{}
                                    : std::vector<std::string>{"Default ini file restored!"});
        EXPECT_EQ(Game->MusicVolume, end.kept ? 30 : 100);
        EXPECT_EQ(Game->FullScreen, end.kept ? 0 : 1);
    }
    EXPECT_EQ(kinds.size(), size_t(FATAL_END_KINDS)) << "a row for every kind";
}

// Every way the game ends fatally, met where the game meets it, names the kind of its end, which
// decides what the next start keeps (the test above shows what each kind does).
TEST_F(RecoveryTest, EveryWayTheGameEndsFatallyNamesItsKind) {
    const std::string none = dir / "none/";
    dir.Write("damaged/data/levels/1.txt", "REM,Cut\n90\n8\n7,7\n0,0\n-1,-1,-1,-1,-1,-1,-1\n-1,1,1\n");
    dir.Write("damaged/text/nokey.txt", "[TEXT]\n[TEXT]\nkey\n");
    // Three cells in a row: no fill of it holds a move.
    dir.Write("damaged/data/levels/2.txt", "REM,No move\n60\n0\n3,1\n0,0\n1,1,1\n");
    const auto onAFullDisk = [](std::function<void()> save) {
        return [save] {
            platform::SetWriteFault(platform::TWriteFault{ENOSPC, 0});
            save();
        };
    };
    const auto caught = [](std::exception_ptr error) { return [error] { HandleGeneralError(error); }; };
    const struct {
        TFatalEnd kind;
        const char* what;
        std::function<void()> end;
    } ends[] = {
        {END_DATA_DAMAGED, "a missing picture, sound, music or text file",
         [&] { ccLoadSample(none + "a.wav", 0); }},
        {END_DATA_DAMAGED, "a missing font", [&] { LoadGameFonts(none); }},
        {END_DATA_DAMAGED, "a missing level",
         [&] {
             Game->DataPrefix = none;
             TGameGrid::Create()->Load(1);
         }},
        {END_DATA_DAMAGED, "a level cut short",
         [&] {
             Game->DataPrefix = dir / "damaged/";
             TGameGrid::Create()->Load(1);
         }},
        {END_DATA_DAMAGED, "a level no fill of which holds a move",
         [&] {
             Game->DataPrefix = dir / "damaged/";
             BoardLevelStart(2);
         }},
        {END_DATA_DAMAGED, "a text file's section without its key",
         [&] {
             Game->TextPath = dir / "damaged/text/";
             TGameText::Create("nokey.txt");
         }},
        {END_DATA_DAMAGED, "a section's header not found", [] { ccTestSectionHeader("TEXT", "[NOTE]"); }},
        {END_DATA_DAMAGED, "the splash folder unreadable",
         [&] {
             Game->DataPrefix = none;
             ShowSplashSequence("branding", 750, 750, 750);
         }},
        {END_SAVE_REFUSED, "the settings saved on a full disk", onAFullDisk([] { Game->IniUpdate(1); })},
        {END_SAVE_REFUSED, "a profile saved on a full disk", onAFullDisk([] {
             TProfile profile;
             profile.Init("Anna");
             profile.Save();
         })},
        {END_SAVE_REFUSED, "the high scores saved on a full disk", onAFullDisk([] {
             Game->HighScores->Create(Game->SubPath + "sw", 10);
             Game->HighScores->Save();
         })},
        {END_SAVE_REFUSED, "a per-user folder that cannot be made",
         [&] {
             Game->SubPath = dir.Write("file", "") + "/Sleetwhistle/";
             Game->Init(0, 1);
         }},
        {END_SAVE_REFUSED, "a profiles folder that cannot be made",
         [&] {
             Game->ProfilePath = dir.Write("file", "") + "/profiles/";
             Game->Init(0, 1);
         }},
        {END_SAVE_REFUSED, "the profiles folder unreadable",
         [&] {
             Game->ProfilePath = none;
             Game->ProfileFolderInUse();
         }},
        {END_SAVE_REFUSED, "the profiles folder unreadable as the title picks the player",
         [&] {
             Game->ProfilePath = none;
             ChooseStartProfile();
         }},
        {END_DISPLAY_LOST, "the display lost",
         [] { ccEndWithoutBox("Lost the connection to the display :9 (broken pipe)", END_DISPLAY_LOST); }},
        {END_FRAMES_REFUSED, "an X error on every frame for a second",
         [] {
             ccFlip(); // a flip without one: the flips in a row count from here
             for (int flip = 0; flip < platform::TXErrorFlips::IN_A_ROW_TO_END; ++flip) {
                 platform::PassXErrorsForTests(1, "BadMatch (invalid parameter attributes), request 73.0");
                 ccFlip();
             }
         }},
        {END_NO_GRAPHICS_MODE, "the graphics mode refused",
         caught(std::make_exception_ptr(platform::TRuntimeError("Cannot create Windowed Mode at 800x600")))},
        {END_OUT_OF_MEMORY, "memory ran out", caught(std::make_exception_ptr(std::bad_alloc()))},
        {END_GAME_FAULT, "an image looked up by a name never loaded",
         [] {
             images = std::make_shared<TImageBank>();
             images->Find("nosuch");
         }},
        {END_GAME_FAULT, "a sound looked up by a name never loaded",
         [] {
             sounds = std::make_shared<TSoundBank>();
             sounds->Find("nosuch");
         }},
        {END_GAME_FAULT, "a player's name that makes no file name",
         [] {
             TProfile profile;
             profile.Init("a/b");
             profile.Save();
         }},
        {END_GAME_FAULT, "a fade-out that leads to no screen",
         [] {
             Game->CurrentTScreen = std::make_shared<TScreen>();
             Game->DestinationTScreen = nullptr;
             Game->GameFade->Init(500, 1, nullptr, 0, 0, nullptr);
             Game->GameFade->Finish();
             Game->ScreenChange();
         }},
        {END_GAME_FAULT, "an exception nobody reported",
         caught(std::make_exception_ptr(std::logic_error("fault")))},
    };
    std::vector<TFatalEnd> met;
    SetFatalEndHook([&](TFatalEnd end) { met.push_back(end); });
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        SetPaths();
        met.clear();
        try {
            end.end();
        } catch (...) {
        }
        platform::SetWriteFault(std::nullopt);
        EXPECT_EQ(met, std::vector<TFatalEnd>{end.kind});
    }
}

} // namespace recovery_test_cpp
} // namespace coretest
