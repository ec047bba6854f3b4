// The settings file: what start-up reads from it and writes back, the change marker, the pause
// rule, and the checked player's name.
#include "core_fixture.h"

#include "program/program.h"

namespace coretest {
namespace settings_test_cpp {

// The order matters: FileWith walks this list and the tests compare whole files, so a key that is
// added or moved in the saved file needs the same change here.
const char* const kDefaultLines[] = {"VERSION NO=1.06",
                                     "FULL SCREEN=1",
                                     "SOUND=1",
                                     "MUSIC=1",
                                     "SPEECH=1",
                                     "SOUND VOLUME=100",
                                     "MUSIC VOLUME=100",
                                     "SPEECH VOLUME=100",
                                     "FADE=1",
                                     "PARTICLES=80",
                                     "PORTAL SPLASH=0",
                                     "PORTAL SPLASH2=0",
                                     "INTRO=0",
                                     "VSYNC=1",
                                     "DRIVER=0",
                                     "SOUND DRIVER=FreeAudio",
                                     "FULL SCREEN PROCESS PRIORITY=0",
                                     "FULL SCREEN THREAD PRIORITY=0",
                                     "WINDOWED PROCESS PRIORITY=0",
                                     "WINDOWED THREAD PRIORITY=0",
                                     "PROFILE NAME=",
                                     "REGION=0",
                                     "SUB-REGION=0",
                                     "CUSTOM MOUSE POINTER=1"};

// The default lines, with some replaced by key, as the file bytes (CR LF).
std::string FileWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string text;
    for (std::string line : kDefaultLines) {
        // The key is cut from the default line once, before any replacement, so if a key is given
        // twice in changes the last value stands.
        std::string key = line.substr(0, line.find('='));
        // The match is exact, including letter case. A key that is not in the default lines
        // changes nothing and raises no error.
        for (const auto& [k, v] : changes)
            if (k == key) line = key + "=" + v;
        text += line + "\r\n";
    }
    return text;
}

class SettingsTest : public CoreTest {
protected:
    // Start-up's reading of the file holding text; no packaged default is copied over it.
    void StartWith(const std::string& text) {
        SetPaths();
        Game->DataPrefix = dir / "nodata/";
        // The file has to exist before Init, which reads it and writes the settings back; Saved
        // then shows the result.
        dir.Write("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini", text);
        Game->Init(0, 1);
    }
    // Reads the disk on each call, so it shows what was really written and not what the game
    // object holds.
    std::string Saved() const { return dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini"); }
};

TEST_F(SettingsTest, WithoutAnyFileTheDefaultsAreWrittenInOrder) {
    SetPaths();
    Game->DataPrefix = dir / "nodata/";
    Game->Init(0, 1);
    EXPECT_EQ(Saved(), FileWith({}));
}

TEST_F(SettingsTest, LinesAreReadAsTheyStandAndWrittenBackInTheKeyOrder) {
    struct TCase {
        const char* what;
        std::string file;
        std::string saved;
    };
    // A value that ends up at its default is not listed in saved: SPEECH VOLUME=2000000000 is
    // clamped to 100, which is the default, so only the other two keys appear. In the duplicates
    // row FADE goes 0 then 1 and INTRO 1 then 0, both ending at their defaults; that row also uses
    // bare LF line ends. $1F is 16 + 15 = 31 and %101 is 4 + 1 = 5. A bare FADE gives 0, although
    // a missing FADE would keep 1.
    const std::vector<TCase> cases = {
        {"any letter case", "music volume=40\r\n", FileWith({{"MUSIC VOLUME", "40"}})},
        {"unknown key dropped", "FOO=1\r\nSOUND=0\r\n", FileWith({{"SOUND", "0"}})},
        {"a blank before = is another key", "Sound =0\r\n", FileWith({})},
        {"further = belong to the value", "MUSIC VOLUME=80=90\r\n", FileWith({{"MUSIC VOLUME", "80"}})},
        {"the later duplicate wins", "FADE=0\nFADE=1\nINTRO=1\nINTRO=0\n", FileWith({})},
        {"a line without = is a key with no value", "FADE\r\n", FileWith({{"FADE", "0"}})},
        {"hexadecimal", "REGION=$1F\r\n", FileWith({{"REGION", "31"}})},
        {"binary", "REGION=%101\r\n", FileWith({{"REGION", "5"}})},
        {"no number", "SOUND=yes\r\n", FileWith({{"SOUND", "0"}})},
        {"percentages clamped", "SOUND VOLUME=250\r\nPARTICLES=-3\r\nSPEECH VOLUME=2000000000\r\n",
         FileWith({{"SOUND VOLUME", "100"}, {"PARTICLES", "0"}})},
        {"other numbers kept", "REGION=-7\r\nSUB-REGION=250\r\n",
         FileWith({{"REGION", "-7"}, {"SUB-REGION", "250"}})},
        {"the version is the program's", "Version No=0.5\r\n", FileWith({})},
        {"both splash keys kept by the reading", "PORTAL SPLASH=1\r\nPORTAL SPLASH2=1\r\n",
         FileWith({{"PORTAL SPLASH", "1"}, {"PORTAL SPLASH2", "1"}})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game object for each case, so that no setting read in an earlier case can pass for
        // a default in this one.
        Game = std::make_shared<TGame>();
        StartWith(c.file);
        EXPECT_EQ(Saved(), c.saved);
    }
}

TEST_F(SettingsTest, ForcingTheFixedSettingsClearsOnlyTheFirstSplash) {
    StartWith("PORTAL SPLASH=1\r\nPORTAL SPLASH2=1\r\n");
    // Acts on the global Game and saves by itself: the file read next already lacks the first
    // splash, with no call to IniUpdate here.
    ForceIniSettings();
    EXPECT_EQ(Game->PortalSplash, 0);
    EXPECT_EQ(Saved(), FileWith({{"PORTAL SPLASH2", "1"}}));
    EXPECT_FALSE(platform::FileType(UserFolder() + "inichanged.dat"));
}

TEST_F(SettingsTest, OnlyAChangeByThePlayerWritesTheChangeMarker) {
    StartWith("");
    // Setting the field writes nothing; the new value reaches the file only through the IniUpdate
    // that follows.
    Game->MusicVolume = 40;
    Game->IniUpdate(0);
    EXPECT_EQ(Saved(), FileWith({{"MUSIC VOLUME", "40"}}));
    // The call with 0 has to come first, because once the marker exists its absence can no longer
    // be checked.
    EXPECT_FALSE(platform::FileType(UserFolder() + "inichanged.dat"));
    Game->IniUpdate(1);
    EXPECT_EQ(platform::FileType(UserFolder() + "inichanged.dat"), platform::FILETYPE_FILE);
}

TEST_F(SettingsTest, WhilePausedOrAwayTheSavedMusicAndSpeechStatesAreWritten) {
    StartWith("");
    // The pointer to member lets the same check run twice, once with only Paused set and once with
    // only Suspended, so each flag is shown to be enough by itself.
    for (int TGame::*flag : {&TGame::Paused, &TGame::Suspended}) {
        Game->Paused = Game->Suspended = 0;
        Game->Music = Game->Speech = 0; // switched off by the pause
        // The saved states differ from the live switches for music only: 1 against 0. MUSIC
        // therefore stays at its default 1 in the file, and SPEECH=0 is the single change.
        Game->PausedMusicState = 1;
        Game->PausedSpeechState = 0;
        (*Game).*flag = 1;
        Game->IniUpdate(0);
        EXPECT_EQ(Saved(), FileWith({{"SPEECH", "0"}}));
    }
    // With both flags clear the live switches count again. PausedMusicState is still 1 here, yet
    // MUSIC=0 is written.
    Game->Paused = Game->Suspended = 0;
    Game->IniUpdate(0);
    EXPECT_EQ(Saved(), FileWith({{"MUSIC", "0"}, {"SPEECH", "0"}}));
}

TEST_F(SettingsTest, APlayersNameThatCouldNotNameAFileMeansNoPlayer) {
    // The rejected names hold a path separator of either kind, a leading dot, a control character,
    // or thirteen letters. The doubled backslash is one character in the name. Each of them leaves
    // an empty name, not a shortened or repaired one.
    const std::pair<std::string, std::string> cases[] = {
        {"Anna", "Anna"}, {"", ""},     {"../x", ""},          {"a/b", ""},
        {".hidden", ""},  {"a\\b", ""}, {"abcdefghijklm", ""}, {std::string("an\x01na"), ""},
    };
    for (const auto& [name, kept] : cases) {
        SCOPED_TRACE(name);
        Game = std::make_shared<TGame>();
        // The name goes in through the file, so it is the reading at start-up that is tested.
        StartWith("PROFILE NAME=" + name + "\r\n");
        EXPECT_EQ(Game->ProfileName, kept);
    }
}

TEST_F(SettingsTest, ParticlesAreClampedAndSavedOnlyWithTheFlagOne) {
    StartWith("");
    // The save value 2 is there to show that the marker needs exactly 1, not just something other
    // than zero. The values run from below the range (-5 becomes 0) through 50, which is kept, to
    // above it (150 becomes 100).
    const struct {
        int value, save, stored;
        bool marker;
    } cases[] = {{-5, 0, 0, false}, {50, 2, 50, false}, {150, 1, 100, true}};
    for (const auto& c : cases) {
        // Removes a marker left by an earlier case or run of the loop, so the check below sees
        // only this call's effect.
        platform::DeleteFile(UserFolder() + "inichanged.dat");
        Game->ParticlesSet(c.value, c.save);
        EXPECT_EQ(Game->Particles, c.stored);
        EXPECT_EQ(platform::FileType(UserFolder() + "inichanged.dat") != 0, c.marker) << c.value;
    }
}

} // namespace settings_test_cpp
} // namespace coretest
