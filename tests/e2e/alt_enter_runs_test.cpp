// Alt+Enter in the whole game as a player presses it: Alt held over several Returns, in a name
// prompt, on the player manager's delete question, as a screen fades in and during the maker's
// splash. Each Return made with Alt down changes the mode and reaches no screen as Enter, and the
// letter of an Alt or Command chord types nothing into a name.
#include "TempDir.h"
#include "player_run.h"

#include "platform/render/TPixmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace alt_enter_runs_test_cpp {

namespace fs = std::filesystem;
using namespace e2eframes;
using namespace e2escript;

struct TRun {
    testsupport::TempDir dir;
    int status = -1;

    // Runs the installed game with the script, keeping the frames named and the trace.
    void Play(const std::string& script, const std::string& frames) {
        status = e2e::PlayScript(dir, script, frames, true);
    }
    std::string UserPath(const std::string& name) const { return e2e::UserFolder(dir) + name; }
    // Frame n, also kept under the build's test output for a person to look at.
    platform::PixmapRef Frame(int n, const std::string& keep) const {
        platform::PixmapRef frame = KeptFrame(dir.Path(), n, "e2e-alt-enter-" + keep);
        EXPECT_TRUE(frame) << n;
        return frame;
    }
    // How many trace lines hold the text.
    int Traced(const std::string& text) const {
        const std::vector<std::string> lines = e2e::Lines(dir.Read("trace.txt"));
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    // The changes of mode: each ends the mode it leaves with a line of its checkpoints.
    int ModeChanges() const { return Traced("checkpoints "); }
    std::string Settings() const { return dir.Read("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini"); }
};

std::string Event(int ms, const std::string& what, int value) {
    return std::to_string(ms) + " " + what + " " + std::to_string(value) + "\n";
}
// Return pressed at each time with its typed Enter, as the keyboard sends it, while Alt is held
// from the first press to 100 ms after the last.
std::string ReturnsWithAltHeld(std::initializer_list<int> times) {
    std::string script = Event(*times.begin() - 20, "key_down", platform::vk::LMENU);
    for (int ms : times)
        script += Event(ms, "key_down", platform::vk::RETURN) + Event(ms, "char", platform::vk::RETURN) +
                  Event(ms + 40, "key_up", platform::vk::RETURN);
    return script + Event(*(times.end() - 1) + 100, "key_up", platform::vk::LMENU);
}

// A first start: Alt+Enter in the name prompt keeps the prompt and its text, and a plain Return
// then takes the name; Alt held over two Returns on the title and on the delete question changes
// the mode twice each and presses neither Play nor Yes; Alt+Enter as the title fades in after the
// map changes the mode and does not open the map again.
TEST(AltEnterRuns, EveryReturnMadeWithAltChangesTheModeAndReachesNoScreen) {
    TRun run;
    const std::string script = ClicksUntil(6000) + ClickAt(9000, 400, 532) + // past the loading screen
                               Type(10000, "Ann") + ReturnsWithAltHeld({10420}) +
                               KeyAt(11000, platform::vk::RETURN, platform::vk::RETURN) + // Ann made
                               ReturnsWithAltHeld({13000, 14500}) +                       // on the title
                               ClickAt(16500, CHANGE_X, CHANGE_Y) + ClickAt(18000, CREATE_X, BUTTONS_Y) +
                               NameAt(19000, "tmp") + ClickAt(21000, CHANGE_X, CHANGE_Y) +
                               ClickAt(22500, 400, RowY(1)) +
                               KeyAt(23500, platform::vk::DEL) + // the question
                               ReturnsWithAltHeld({24500, 26000}) + KeyAt(27000, platform::vk::N, 'n') +
                               ClickAt(28000, CANCEL_X, BUTTONS_Y) + PlayAt(30000) + // the map
                               KeyAt(37000, platform::vk::ESCAPE, platform::vk::ESCAPE) +
                               ReturnsWithAltHeld({37850}) + "45000 close\n";
    // The prompt before and after its Alt+Enter; the question before and after its two; the title
    // as it fades in, at the last Alt+Enter, and faded in.
    run.Play(script, "640,675,1485,1650,2364,2450");
    ASSERT_EQ(run.status, 0) << run.dir.Read("out.txt");
    EXPECT_LT(DifferentShare(run.Frame(640, "prompt"), run.Frame(675, "prompt-after")), 0.01)
        << "the prompt stays with its text";
    EXPECT_LT(DifferentShare(run.Frame(1485, "question"), run.Frame(1650, "question-after")), 0.01)
        << "the question still asks";
    EXPECT_GT(DifferentShare(run.Frame(2364, "title-fading-in"), run.Frame(2450, "title")), 0.5)
        << "the title was no longer fading in at the last Alt+Enter";
    EXPECT_TRUE(fs::exists(run.UserPath("profiles/Ann.dat"))) << "the plain Return took the name";
    EXPECT_TRUE(fs::exists(run.UserPath("profiles/Tmp.dat"))) << "the question was answered Yes";
    EXPECT_EQ(run.Traced("map-browsing"), 1) << "the title's Play, once, by its click";
    EXPECT_EQ(run.ModeChanges(), 2 + 2 + 1) << run.dir.Read("trace.txt");
    EXPECT_NE(run.Settings().find("PROFILE NAME=Tmp\r\n"), std::string::npos);
    EXPECT_NE(run.Settings().find("FULL SCREEN=0\r\n"), std::string::npos);
}

// Alt pressed as the intro's first slide fades in starts a chord, not a skip: the mode changes
// and the slide show goes on, so the loading screen is still to come when the run ends.
TEST(AltEnterRuns, AnAltEnterAsTheIntroFadesInChangesTheModeAndSkipsNothing) {
    TRun run;
    run.Play(ReturnsWithAltHeld({5000}) + "12000 close\n", "310,400,700");
    ASSERT_EQ(run.status, 0) << run.dir.Read("out.txt");
    EXPECT_GT(DifferentShare(run.Frame(310, "intro-fading-in"), run.Frame(400, "intro")), 0.5)
        << "the first slide was no longer fading in at the Alt+Enter";
    run.Frame(700, "intro-later");
    EXPECT_EQ(run.ModeChanges(), 1) << run.dir.Read("trace.txt");
    EXPECT_NE(run.Settings().find("FULL SCREEN=0\r\n"), std::string::npos);
    EXPECT_EQ(run.Traced("loading-finished"), 0) << "the intro was skipped";
}

// Alt+x and Command+z in the name prompt of a first start type nothing; the plain letter after
// them types, and the name is the one typed without the chords.
TEST(AltEnterRuns, AChordsLetterTypesNothingIntoAName) {
    TRun run;
    const std::string script = ClicksUntil(6000) + ClickAt(9000, 400, 532) + Type(10000, "bo") +
                               HeldAround(10200, platform::vk::LMENU, platform::vk::X, 'x') +
                               HeldAround(10400, platform::vk::LWIN, platform::vk::Z, 'z') +
                               Type(10600, "n") + KeyAt(10800, platform::vk::RETURN, platform::vk::RETURN) +
                               "13000 close\n";
    run.Play(script, "");
    ASSERT_EQ(run.status, 0) << run.dir.Read("out.txt");
    std::vector<std::string> profiles;
    for (const auto& entry : fs::directory_iterator(run.UserPath("profiles")))
        profiles.push_back(entry.path().filename());
    EXPECT_EQ(profiles, std::vector<std::string>{"Bon.dat"});
    EXPECT_NE(run.Settings().find("PROFILE NAME=Bon\r\n"), std::string::npos);
    EXPECT_EQ(run.ModeChanges(), 0);
}

// Alt+Enter during the maker's splash changes the mode there and skips nothing: the splash goes
// on, and the intro's slides come at the flips they come at without the chord.
TEST(AltEnterRuns, AnAltEnterDuringTheMakersSplashChangesTheModeAndSkipsNothing) {
    TRun plain, chord;
    // The splash fading in after the chord, the first slide fading in, and the slide shown.
    const std::string frames = "90,310,400";
    plain.Play("7000 close\n", frames);
    chord.Play(ReturnsWithAltHeld({1000}) + "7000 close\n", frames);
    ASSERT_EQ(plain.status, 0) << plain.dir.Read("out.txt");
    ASSERT_EQ(chord.status, 0) << chord.dir.Read("out.txt");
    for (int flip : {90, 310, 400})
        EXPECT_LT(DifferentShare(plain.Frame(flip, "splash-plain-" + std::to_string(flip)),
                                 chord.Frame(flip, "splash-chord-" + std::to_string(flip))),
                  0.01)
            << flip;
    EXPECT_EQ(chord.ModeChanges(), 1) << chord.dir.Read("trace.txt");
    EXPECT_NE(chord.Settings().find("FULL SCREEN=0\r\n"), std::string::npos);
}

// Command+Q during the maker's splash quits at once, as on the title: no frame after it.
TEST(AltEnterRuns, ACommandQDuringTheMakersSplashQuits) {
    TRun run;
    run.Play(HeldAround(1000, platform::vk::LWIN, platform::vk::Q, 'q') + "20000 close\n", "200");
    ASSERT_EQ(run.status, 0) << run.dir.Read("out.txt");
    EXPECT_FALSE(fs::exists(run.dir / "frames/frame-200.png")) << "the game went on after the splash";
}

} // namespace alt_enter_runs_test_cpp
