// Scripted runs of the installed game where what the player set, chose or deleted is what the game
// shows and keeps: a deleted current player stays deleted whichever way the game quits with the
// player manager open; a letter pressed with Alt or Command answers no question and opens no
// page; Alt+Enter over the name prompt's error box changes the mode and closes nothing; a slider
// change on the options is kept whichever way the game quits there; the longest names' greeting
// stays inside the picture. The quits and the chords are tables of rows.
#include "player_run.h"

#include <algorithm>
#include <filesystem>

namespace e2e {
namespace kept_choices_runs_test_cpp {

namespace fs = std::filesystem;
using namespace e2eframes;

// F4, which the desktop's Alt+F4 closes the window with.
constexpr int F4 = platform::vk::F1 + 3;

// A way of quitting at ms, as the game hears it: Command+Q is the game's own chord; Alt+F4 and the
// desktop's close button are a window close (the desktop's, Alt still held for Alt+F4); SIGTERM
// is the terminate request SDL makes of it.
struct TQuit {
    const char* label;
    const char* tag; // of the kept frames' names
    std::string (*script)(int ms);
};
const TQuit QUITS[] = {
    {"Command+Q", "command-q",
     [](int ms) { return HeldAround(ms, platform::vk::LWIN, platform::vk::Q, 'q'); }},
    {"Alt+F4", "alt-f4",
     [](int ms) { return HeldAround(ms, platform::vk::LMENU, F4) + std::to_string(ms + 60) + " close\n"; }},
    {"the desktop closes the window", "window-closed",
     [](int ms) { return std::to_string(ms) + " close\n"; }},
    {"SIGTERM", "sigterm", [](int ms) { return std::to_string(ms) + " terminate\n"; }},
};

// A returning player's run (PlayerRun: Anna's settings and file) whose milestones are traced.
class KeptChoices : public PlayerRun {
public:
    using PlayerRun::dir;
    using PlayerRun::ExpectCleanUserFolder;
    using PlayerRun::SetUp;
    using PlayerRun::UserFileText;
    void TestBody() override {}
    int Play(const std::string& script, const std::string& frames) {
        return PlayScript(dir, script, frames, true);
    }
    void AddPlayer(const std::string& name) {
        dir.Write("home/Brindlecove/Sleetwhistle/profiles/" + name + ".dat",
                  EncodeProfileFields(TProfileFields{}));
    }
    std::vector<std::string> Players() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(UserFolder(dir) + "profiles"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool FrameKept(int n) const { return fs::exists(dir / ("frames/frame-" + std::to_string(n) + ".png")); }
    // The changes of mode: each ends the mode it leaves with a line of its checkpoints.
    int ModeChanges() const {
        const std::vector<std::string> lines = Lines(dir.Read("trace.txt"));
        return int(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("checkpoints ") != std::string::npos;
        }));
    }
    // Frame n kept under the build's test output as e2e-kept-<keep>.png.
    platform::PixmapRef Keep(int n, const std::string& keep) const {
        platform::PixmapRef frame = KeptFrame(dir.Path(), n, "e2e-kept-" + keep);
        EXPECT_TRUE(frame) << n;
        return frame;
    }
};

// The title's picture shows in a box of the frame (no other screen over it).
bool TitleShows(const platform::PixmapRef& frame) {
    return ShareShowing(frame, 0, 200, 100, 100, "graphics/title.jpg", 0, 200) > 0.8;
}

// Anna, the current player, deleted in the manager (Bob is left, and selected): whichever way the
// game quits with the manager still open, the settings name Bob, and the next start greets him and
// makes no file for Anna.
TEST(KeptChoicesRuns, ADeletedCurrentPlayerStaysDeletedWhicheverWayTheGameQuitsWithTheManagerOpen) {
    for (const TQuit& quit : QUITS) {
        SCOPED_TRACE(quit.label);
        KeptChoices run;
        run.SetUp();
        run.AddPlayer("Bob");
        const std::string script = ClicksUntil(2000) + ClickAt(2500, CHANGE_X, CHANGE_Y) +
                                   KeyAt(4000, platform::vk::DEL) + // Anna is selected, as current
                                   KeyAt(5000, platform::vk::Y, 'y') + quit.script(6500) + "20000 close\n";
        // The manager after Anna's deletion, and a frame long after the quit.
        ASSERT_EQ(run.Play(script, "390,600"), 0) << run.dir.Read("out.txt");
        run.Keep(390, std::string("manager-after-delete-") + quit.tag);
        EXPECT_FALSE(run.FrameKept(600)) << "the game went on after the quit";
        EXPECT_EQ(run.Players(), std::vector<std::string>{"Bob.dat"});
        EXPECT_EQ(SettingOf(run.UserFileText("Sleetwhistle.ini"), "PROFILE NAME"), "Bob");
        run.ExpectCleanUserFolder();

        // The next start.
        ASSERT_EQ(run.Play(ClicksUntil(2000) + "4000 close\n", "220"), 0) << run.dir.Read("out.txt");
        run.Keep(220, std::string("next-start-") + quit.tag);
        EXPECT_EQ(run.Players(), std::vector<std::string>{"Bob.dat"}) << "Anna came back";
        EXPECT_EQ(SettingOf(run.UserFileText("Sleetwhistle.ini"), "PROFILE NAME"), "Bob");
    }
}

// A letter key pressed with Alt or Command held, as each side's key and as Right Alt typing the
// key's own letter (an Alt chord where no AltGr is): on the title H opens no instructions; on the
// delete question Y answers no Yes and N no No. Plain N then answers No and the player's file
// stays; plain H on the title opens the instructions. A run for each row.
TEST(KeptChoicesRuns, ALetterPressedWithAltOrCommandAnswersNoQuestionAndOpensNoPage) {
    struct TChord {
        const char* label;
        int modifier;
    };
    const TChord chords[] = {{"left-alt", platform::vk::LMENU},
                             {"right-alt", platform::vk::RMENU},
                             {"left-command", platform::vk::LWIN},
                             {"right-command", platform::vk::RWIN}};
    for (const TChord& chord : chords) {
        SCOPED_TRACE(chord.label);
        KeptChoices run;
        run.SetUp();
        run.AddPlayer("Bob");
        const std::string script =
            ClicksUntil(2000) + ClickAt(2500, CHANGE_X, CHANGE_Y) + ClickAt(4000, 400, RowY(1)) + // Bob
            KeyAt(5000, platform::vk::DEL) + // the question
            HeldAround(6000, chord.modifier, platform::vk::Y, 'y') +
            HeldAround(6500, chord.modifier, platform::vk::N, 'n') + KeyAt(7500, platform::vk::N, 'n') +
            ClickAt(8500, CANCEL_X, BUTTONS_Y) + HeldAround(10000, chord.modifier, platform::vk::H, 'h') +
            KeyAt(11500, platform::vk::H, 'h') + "14000 close\n";
        // The question before and after its chords, the manager after the plain N, the title after
        // the chord's H, the instructions after the plain H.
        ASSERT_EQ(run.Play(script, "362,450,500,668,781"), 0) << run.dir.Read("out.txt");
        const std::string tag = std::string("-") + chord.label;
        const platform::PixmapRef question = run.Keep(362, "question" + tag);
        EXPECT_LT(DifferentShare(question, run.Keep(450, "question-after-chords" + tag)), 0.01)
            << "the chord's Y or N answered";
        EXPECT_GT(DifferentShare(question, run.Keep(500, "manager-after-n" + tag)), 0.05) << "N answered";
        EXPECT_TRUE(TitleShows(run.Keep(668, "title-after-chord" + tag)))
            << "the chord's H opened the instructions";
        EXPECT_FALSE(TitleShows(run.Keep(781, "instructions-after-h" + tag)))
            << "plain H opens the instructions";
        EXPECT_EQ(run.Players(), (std::vector<std::string>{"Anna.dat", "Bob.dat"}));
        EXPECT_EQ(SettingOf(run.UserFileText("Sleetwhistle.ini"), "PROFILE NAME"), "Anna");
        run.ExpectCleanUserFolder();
    }
}

// The manager's "Create" with a name that exists: the "already exists" box. Alt held over two
// Returns, then one more Alt+Enter, change the mode three times and close neither the box nor the
// prompt: a plain Return then closes the box, and the prompt takes another name.
TEST(KeptChoicesRuns, AltEnterOverTheNamePromptsErrorBoxChangesTheModeAndClosesNothing) {
    KeptChoices run;
    run.SetUp();
    const auto altReturns = [](std::initializer_list<int> times) {
        std::string script =
            std::to_string(*times.begin() - 20) + " key_down " + std::to_string(platform::vk::LMENU) + "\n";
        for (int ms : times)
            script += KeyAt(ms, platform::vk::RETURN, platform::vk::RETURN, 40);
        return script + std::to_string(*(times.end() - 1) + 100) + " key_up " +
               std::to_string(platform::vk::LMENU) + "\n";
    };
    std::string script = ClicksUntil(2000) + ClickAt(2500, CHANGE_X, CHANGE_Y) +
                         ClickAt(4000, CREATE_X, BUTTONS_Y) + NameAt(5000, "anna") + // the box
                         altReturns({6500, 7500}) + altReturns({9000}) +
                         KeyAt(10000, platform::vk::RETURN, platform::vk::RETURN) + // the box closes
                         KeyAt(11000, platform::vk::BACK, platform::vk::BACK) +
                         KeyAt(11100, platform::vk::BACK, platform::vk::BACK) +
                         KeyAt(11200, platform::vk::BACK, platform::vk::BACK) +
                         KeyAt(11300, platform::vk::BACK, platform::vk::BACK) + NameAt(11500, "cy") +
                         "14000 close\n";
    // The box, after each Alt+Enter, the prompt after the plain Return.
    ASSERT_EQ(run.Play(script, "400,450,500,600,660"), 0) << run.dir.Read("out.txt");
    const platform::PixmapRef box = run.Keep(400, "exists-box");
    for (int flip : {450, 500, 600})
        EXPECT_LT(DifferentShare(box, run.Keep(flip, "exists-box-" + std::to_string(flip))), 0.01)
            << flip << ": the box was closed";
    EXPECT_GT(DifferentShare(box, run.Keep(660, "prompt-after-box")), 0.02) << "the plain Return closed it";
    EXPECT_EQ(run.ModeChanges(), 3) << run.dir.Read("trace.txt");
    EXPECT_EQ(SettingOf(run.UserFileText("Sleetwhistle.ini"), "FULL SCREEN"), "0");
    EXPECT_EQ(run.Players(), (std::vector<std::string>{"Anna.dat", "Cy.dat"}));
    EXPECT_EQ(SettingOf(run.UserFileText("Sleetwhistle.ini"), "PROFILE NAME"), "Cy");
    run.ExpectCleanUserFolder();
}

// Music dragged to 0 and the detail to 20 on the options from the title: whichever way the game
// quits there, the settings keep what the player last heard and saw.
TEST(KeptChoicesRuns, ASliderChangeIsKeptWhicheverWayTheGameQuitsFromTheOptions) {
    for (const TQuit& quit : QUITS) {
        SCOPED_TRACE(quit.label);
        KeptChoices run;
        run.SetUp();
        const std::string script = ClicksUntil(2000) + ClickAt(2500, 594, 550) + // the options
                                   HoldAt(4500, 112, 230) + HoldAt(5000, 164, 386) +
                                   "5300 mouse_move 600 300\n" + quit.script(6000) + "20000 close\n";
        ASSERT_EQ(run.Play(script, "360,560"), 0) << run.dir.Read("out.txt");
        run.Keep(360, std::string("options-before-quit-") + quit.tag);
        EXPECT_FALSE(run.FrameKept(560)) << "the game went on after the quit";
        const std::string settings = run.UserFileText("Sleetwhistle.ini");
        EXPECT_EQ(SettingOf(settings, "MUSIC VOLUME"), "0");
        EXPECT_EQ(SettingOf(settings, "PARTICLES"), "20");
        EXPECT_EQ(SettingOf(settings, "SOUND VOLUME"), "100");
        run.ExpectCleanUserFolder();
    }
}

// The greeting of the longest names the prompt accepts (twelve of the widest letter, the first one
// capital as the prompt makes it) lies inside the picture: drawn smaller, it leaves the picture's
// outer columns as a one-letter name's run shows them.
TEST(KeptChoicesRuns, TheLongestNamesGreetingStaysInsideThePicture) {
    const auto title = [](const std::string& name, const std::string& keep) {
        KeptChoices run;
        run.SetUp();
        std::string settings = run.UserFileText("Sleetwhistle.ini");
        settings.replace(settings.find("PROFILE NAME=Anna"), 17, "PROFILE NAME=" + name);
        run.dir.Write("home/Brindlecove/Sleetwhistle/Sleetwhistle.ini", settings);
        run.AddPlayer(name);
        EXPECT_EQ(run.Play(ClicksUntil(2000) + "4000 close\n", "220"), 0) << run.dir.Read("out.txt");
        return run.Keep(220, "greeting-" + keep);
    };
    const platform::PixmapRef reference = title("I", "one-letter");
    ASSERT_TRUE(reference);
    for (const char* name : {"Wwwwwwwwwwww", "WWWWWWWWWWWW"}) {
        SCOPED_TRACE(name);
        const platform::PixmapRef frame = title(name, name);
        ASSERT_TRUE(frame);
        // The greeting's columns: where its band differs from the one-letter name's.
        int left = 800, right = -1;
        for (int y = 440; y < 510; ++y)
            for (int x = 0; x < 800; ++x)
                if (Rgb(frame, x, y) != Rgb(reference, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(left, 1) << "the greeting runs off the left side";
        EXPECT_LE(right, 798) << "the greeting runs off the right side";
        EXPECT_LT(left, 60) << "a greeting as wide as the picture";
        EXPECT_GT(right, 740) << "a greeting as wide as the picture";
    }
}

} // namespace kept_choices_runs_test_cpp
} // namespace e2e
