// The game held out of play under sway, natively on Wayland and through its XWayland: a first start
// that never gets the focus (sway's `no_focus` rule for the game, another program's window focused)
// shows its picture in its window, silent, and a click on the window gives it the focus and play; a
// seat with no keyboard, where no keyboard focus can ever come, plays; a game held on a hidden
// workspace or behind swaylock draws next to nothing (a flip a second at most) and costs a small
// share of the processor it costs in front, and goes on with its music once back; a window's close
// while held ends the game at once. The game's sound is recorded by OpenAL Soft's wave writer; its
// flips are read from the trace ("flip N" at every 60th), its processor time from /proc.
#include "lock_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace desktop {
namespace runs_held_on_wayland_test_cpp {

// The game's window as sway's criteria name it: its Wayland app_id, its X class through XWayland.
constexpr const char* NATIVE_WINDOW = "[app_id=\"com.brindlecove.Sleetwhistle\"]";
constexpr const char* X_WINDOW = "[class=\"Sleetwhistle\"]";
// How long a run stays in front and then held while its flips and processor time are counted.
constexpr double COUNTED = 6.0;
// A game held out of play flips once a second at most: over the counted span the trace notes at
// most one 60th flip, where a game drawing on notes one every second.
constexpr int HELD_FLIP_NOTES = 1;
// The processor time held, against the same span in front.
constexpr double HELD_SHARE = 0.3;
// A quit ends a held game within 0.3 s: its end begins (the trace's "ending"); the rest allows for
// the harness's look at the trace. The process is gone once the system has ended all its threads
// and freed its memory, which on a busy machine takes what the scheduler gives.
constexpr double QUIT_LINE = 0.5;
constexpr double PROCESS_GONE_LINE = 10.0;

enum class TOn {
    sway,        // natively
    swayXWayland // the game through sway's XWayland
};

std::string Criteria(TOn on) {
    return on == TOn::sway ? NATIVE_WINDOW : X_WINDOW;
}

bool StartSwayOn(TDesktopRun& run, TOn on) {
    return on == TOn::sway ? run.StartSway() : run.StartSwayWithXWayland();
}

// The run started under sway as an ordinary user (sway refuses root), the game's sound to a WAV
// file; the desktop started and made ready by `desktop`.
bool StartUnderSway(TDesktopRun& run, TOn on, bool fullScreen,
                    const std::function<bool(TDesktopRun&)>& desktop, bool loaded = false) {
    return StartTheRun(
        run, {.programs = {"sway", "swaymsg", "swaylock", "weston-flower", "xdotool"},
              .fullScreen = fullScreen,
              .ordinaryUser = true,
              .desktop = desktop ? desktop : std::function<bool(TDesktopRun&)>([on](TDesktopRun& r) {
                  return StartSwayOn(r, on);
              }),
              .videoDriver = on == TOn::sway ? "wayland" : "x11",
              .seams = run.SoundToWave(run.user.dir / "sound.wav"),
              .loaded = loaded});
}

// The number after `key` in text from `from` on, -1 where there is none.
int NumberAfter(const std::string& text, const std::string& key, size_t from) {
    const size_t at = text.find(key, from);
    if (at == std::string::npos) return -1;
    return std::atoi(text.c_str() + at + key.size());
}

// Where sway's tree names the game's window: its "name", or npos.
size_t GameNode(const std::string& tree) {
    return tree.find("\"name\": \"Sleetwhistle");
}

// The game's window as sway lays it out on the Xvfb; empty where sway names none.
TRect SwaysWindow(TDesktopRun& run) {
    const std::string tree = run.SwayMsg({"-t", "get_tree"});
    const size_t name = GameNode(tree);
    if (name == std::string::npos) return {};
    const size_t rect = tree.rfind("\"rect\":", name), inner = tree.rfind("\"window_rect\":", name);
    if (rect == std::string::npos || inner == std::string::npos || inner < rect) return {};
    return {run.output.x + NumberAfter(tree, "\"x\":", rect) + NumberAfter(tree, "\"x\":", inner),
            run.output.y + NumberAfter(tree, "\"y\":", rect) + NumberAfter(tree, "\"y\":", inner),
            NumberAfter(tree, "\"width\":", inner), NumberAfter(tree, "\"height\":", inner)};
}

// Whether sway has the game's window focused; its node's "focused" comes before its "name".
bool GameFocused(TDesktopRun& run) {
    const std::string tree = run.SwayMsg({"-t", "get_tree"});
    const size_t name = GameNode(tree), focused = tree.rfind("\"focused\":", name);
    return name != std::string::npos && focused != std::string::npos &&
           tree.compare(focused, 15, "\"focused\": true") == 0;
}

// Whether sway has a window focused (a view's node, not an empty workspace's).
bool AWindowFocused(TDesktopRun& run) {
    const std::string tree = run.SwayMsg({"-t", "get_tree"});
    const size_t focused = tree.find("\"focused\": true"), type = tree.rfind("\"type\": \"", focused);
    return focused != std::string::npos && type != std::string::npos &&
           tree.compare(type + 9, 4, "con\"") == 0;
}

// The game's processor time so far (user and system, all its threads), in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis: state is the 3rd, utime the 14th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::vector<std::string> field;
    for (std::string word; fields >> word && field.size() < 13;)
        field.push_back(word);
    if (field.size() < 13) return 0;
    return double(std::atol(field[11].c_str()) + std::atol(field[12].c_str())) / double(sysconf(_SC_CLK_TCK));
}

// The game over a span: its flips as the trace notes them (one note every 60th) and processor time.
struct TSpan {
    int flipNotes = 0;
    double cpu = 0, seconds = 0;
};

TSpan Count(TDesktopRun& run, double seconds) {
    const double from = Now(), cpuFrom = CpuSeconds(run.game.Pid());
    Pause(seconds);
    const double to = Now();
    TSpan span{0, CpuSeconds(run.game.Pid()) - cpuFrom, to - from};
    for (const TTraceLine& line : TraceLines(run))
        if (line.what.rfind("flip ", 0) == 0 && line.when >= from && line.when < to) ++span.flipNotes;
    return span;
}

std::string Told(const TSpan& span) {
    return "about " + std::to_string(span.flipNotes * 60) + " flips (" + std::to_string(span.flipNotes) +
           " notes of a 60th) and " + std::to_string(span.cpu) + " s of processor in " +
           std::to_string(span.seconds) + " s";
}

// The music plays on the title (clicked through from the loading) a few seconds on.
void ExpectTheTitlesMusic(TDesktopRun& run, const TWaveRecording& sound, const std::function<TRect()>& area,
                          const std::string& name) {
    ASSERT_TRUE(run.ToTitle(area)) << run.Logs();
    const long onTheTitle = sound.Size();
    Pause(4);
    const std::optional<double> music = RmsSince(sound, onTheTitle, 1.0);
    run.SaveShot(run.Screenshot(), name + "-title");
    std::cout << name << ": the title's music RMS " << Shown(music) << std::endl;
    EXPECT_GT(music.value_or(0), MUSIC_PLAYING) << "no music on the title" << run.Logs();
}

void QuitBySway(TDesktopRun& run, TOn on) {
    run.SwayMsg({Criteria(on), "kill"});
    run.ExpectCleanExit(30);
}

// A first start that sway never focuses: its picture shows in its window, silent, and a click gives
// it the focus and play.
struct TUnfocusedStart {
    const char* name;
    TOn on;
    bool fullScreen;
};

void ClickedIntoPlay(const TUnfocusedStart& c) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    TProcess other;
    const std::string name = std::string("held-wayland-") + c.name;
    // The rule first, then another program's window, focused: sway gives the game's window, opened
    // beside it, no focus.
    const auto desktop = [&](TDesktopRun& r) {
        return StartSwayOn(r, c.on) && !r.SwayMsg({"no_focus", Criteria(c.on)}).empty() &&
               r.StartWaylandClient(other, {"weston-flower"}, "other.log") &&
               WaitUntil(10, [&] { return AWindowFocused(r); });
    };
    if (!StartUnderSway(run, c.on, c.fullScreen, desktop)) return;
    ASSERT_TRUE(other.Running()) << run.user.dir.Read("other.log");
    ASSERT_TRUE(run.WaitForMilestone("graphics open", 60)) << run.Logs();
    ASSERT_TRUE(WaitUntil(15, [&] { return SwaysWindow(run).w > 0; })) << "no window" << run.Logs();
    EXPECT_FALSE(GameFocused(run)) << "sway focused the game despite its rule" << run.Logs();
    ASSERT_TRUE(run.WaitForMilestone("game suspended", 15)) << "the unfocused game played" << run.Logs();
    const long soundHeld = sound.Size();
    Pause(3);
    EXPECT_EQ(run.TraceCount("game resumed"), 0) << "in play before the click" << run.Logs();
    const TRect window = SwaysWindow(run);
    // The picture's middle, away from its edges and the window's letterbox bands: not all black (a
    // first frame held may be black but for a line of text).
    const TRect picture = Letterbox(window);
    const TRect middle{picture.x + picture.w / 4, picture.y + picture.h / 4, picture.w / 2, picture.h / 2};
    const platform::PixmapRef held = run.Screenshot();
    run.SaveShot(held, name + "-held");
    const int lit = LitPixels(held, middle);
    const std::optional<double> silence = RmsSince(sound, soundHeld, MIXED_AHEAD);
    std::cout << c.name << ": the window " << Describe(window) << ", " << lit << " lit pixels of "
              << middle.w * middle.h << " in the picture's middle; the sound's RMS held " << Shown(silence)
              << std::endl;
    EXPECT_GT(lit, middle.w * middle.h / 200) << "the held window shows no picture" << run.Logs();
    EXPECT_LT(silence.value_or(0), SILENT) << "the held game played its sound" << run.Logs();

    const double clicked = Now();
    const TScreenPoint point = ScreenPoint(window, 400, 300);
    run.MoveTo(point.x - 9, point.y - 7, false);
    run.Click(point.x, point.y);
    EXPECT_TRUE(run.WaitForMilestone("game resumed", 5)) << "the click gave no play" << run.Logs();
    std::cout << c.name << ": in play " << Now() - clicked << " s after the click" << std::endl;
    ExpectTheTitlesMusic(
        run, sound, [&run] { return SwaysWindow(run); }, name);
    QuitBySway(run, c.on);
}

TEST(SwayRuns, AWindowedFirstStartNeverFocusedShowsItsPictureAndAClickPlays) {
    ClickedIntoPlay({"no-focus-windowed", TOn::sway, false});
}

// Windowed: sway focuses a window that asks for full screen on its workspace, whatever the rule.
TEST(SwayRuns, AWindowedFirstStartNeverFocusedThroughXWaylandShowsItsPictureAndAClickPlays) {
    ClickedIntoPlay({"no-focus-xwayland-windowed", TOn::swayXWayland, false});
}

// sway's seat with its pointer and no keyboard, as a kiosk's touch screen has: every device leaves
// the seat (no seat takes what no seat names), then the pointer is named back on it.
bool SwayWithoutAKeyboard(TDesktopRun& run) {
    if (!run.StartSway()) return false;
    const std::string inputs = run.SwayMsg({"-t", "get_inputs"});
    const size_t pointer = inputs.rfind("\"identifier\":", inputs.find("\"type\": \"pointer\""));
    if (pointer == std::string::npos) return false;
    const size_t from = inputs.find('"', pointer + 13) + 1;
    const std::string id = inputs.substr(from, inputs.find('"', from) - from);
    run.SwayMsg({"seat", "seat0", "fallback", "false"});
    run.SwayMsg({"seat", "seat0", "attach", id});
    // wl_seat's capabilities: 1 the pointer, 2 the keyboard.
    const int capabilities = NumberAfter(run.SwayMsg({"-t", "get_seats"}), "\"capabilities\": ", 0);
    std::cout << "sway's seat: the pointer " << id << ", capabilities " << capabilities << std::endl;
    return capabilities == 1;
}

TEST(SwayRuns, ASeatWithoutAKeyboardPlays) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    if (!StartUnderSway(run, TOn::sway, true, SwayWithoutAKeyboard)) return;
    ASSERT_TRUE(run.WaitForMilestone("graphics open", 60)) << run.Logs();
    EXPECT_TRUE(run.WaitForMilestone("loading-finished", 60)) << "the loading held" << run.Logs();
    ExpectTheTitlesMusic(
        run, sound, [&run] { return run.output; }, "held-wayland-no-keyboard");
    // Held a moment is the start's look at the desktop; held longer, the game waits for a keyboard.
    double suspended = 0;
    for (const TTraceLine& line : TraceLines(run)) {
        if (line.what == "game suspended" && suspended == 0) suspended = line.when;
        if (line.what == "game resumed" && suspended > 0) {
            EXPECT_LT(line.when - suspended, 3.0) << "held for want of a keyboard" << run.Logs();
            suspended = 0;
        }
    }
    EXPECT_EQ(suspended, 0) << "still held for want of a keyboard" << run.Logs();
    QuitBySway(run, TOn::sway);
}

// The title left for a hidden workspace or behind swaylock, and back.
enum class TAway { workspace, swaylock };

struct THeldAway {
    const char* name;
    TOn on;
    TAway away;
};

// Waits for the milestone to come more often than the trace had it before.
bool Another(TDesktopRun& run, const std::string& milestone, int before, double seconds) {
    return WaitUntil(seconds, [&] { return run.TraceCount(milestone) > before || !run.game.Running(); }) &&
           run.TraceCount(milestone) > before;
}

// The player leaves the title in play; whether the game went out of play.
bool Leave(TDesktopRun& run, TAway away, TProcess& locker) {
    const int before = run.TraceCount("game suspended");
    if (away == TAway::workspace) {
        run.SwayMsg({"workspace", "2"});
    } else {
        EXPECT_TRUE(run.StartWaylandClient(locker, {"swaylock"}, "swaylock.log"));
        EXPECT_TRUE(WaitUntil(10, [&] { return LockerCovers(run); })) << "swaylock shows no cover";
    }
    return Another(run, "game suspended", before, 10);
}

// The window's close (sway's kill) while held ends the game at once, cleanly.
void CloseWhileHeld(TDesktopRun& run, TOn on, const std::string& name) {
    Pause(2);
    run.SwayMsg({Criteria(on), "kill"});
    const double closed = Now();
    const bool ended = run.game.WaitExit(PROCESS_GONE_LINE);
    const double gone = Now() - closed;
    const std::optional<double> ending = run.TraceTime("ending");
    const double took = ending ? *ending - closed : gone;
    std::cout << name << ": its end began " << took << " s after the window's close, the process gone after "
              << gone << " s" << std::endl;
    EXPECT_TRUE(ended) << "the close was lost" << run.Logs();
    EXPECT_TRUE(ending) << "the game's end never began" << run.Logs();
    EXPECT_LE(took, QUIT_LINE) << "the held game took its time to end" << run.Logs();
    run.ExpectCleanExit(10);
}

// The title in front, then held: its flips and processor time over the same span each way. Back,
// the music goes on; held again, the window's close ends it.
void HeldCostsLittle(const THeldAway& c) {
    TDesktopRun run;
    const TWaveRecording sound(run.user.dir / "sound.wav");
    const std::string name = std::string("held-wayland-") + c.name;
    if (!StartUnderSway(run, c.on, true, {})) return;
    const auto output = [&run] { return run.output; };
    ASSERT_TRUE(run.ToTitle(output)) << run.Logs();
    Pause(2);
    const TSpan front = Count(run, COUNTED);

    TProcess locker;
    ASSERT_TRUE(Leave(run, c.away, locker)) << "the game played on" << run.Logs();
    const int resumed = run.TraceCount("game resumed");
    Pause(1);
    const long soundHeld = sound.Size();
    const TSpan held = Count(run, COUNTED);
    run.SaveShot(run.Screenshot(), name + "-held");
    const std::optional<double> silence = RmsSince(sound, soundHeld, 0);
    const double share = front.cpu > 0 ? held.cpu / front.cpu : 1;
    std::cout << c.name << ": in front " << Told(front) << "; held " << Told(held) << "; held/front " << share
              << "; the sound's RMS held " << Shown(silence) << std::endl;
    EXPECT_LE(held.flipNotes, HELD_FLIP_NOTES) << "the held game drew on" << run.Logs();
    EXPECT_LE(share, HELD_SHARE) << "the held game cost as much as in front";
    EXPECT_LT(silence.value_or(0), SILENT) << "the held game played its sound";
    EXPECT_EQ(run.TraceCount("game resumed"), resumed) << "back in play while away" << run.Logs();

    const long back = sound.Size();
    const int resumedAway = run.TraceCount("game resumed");
    if (c.away == TAway::workspace)
        run.SwayMsg({"workspace", "1"});
    else
        locker.Stop();
    EXPECT_TRUE(Another(run, "game resumed", resumedAway, 10)) << "not back in play" << run.Logs();
    Pause(4);
    const std::optional<double> music = RmsSince(sound, back, 1.0);
    run.SaveShot(run.Screenshot(), name + "-back");
    std::cout << c.name << ": the music's RMS back " << Shown(music) << std::endl;
    EXPECT_GT(music.value_or(0), MUSIC_PLAYING) << "the music did not go on" << run.Logs();

    TProcess again;
    ASSERT_TRUE(Leave(run, c.away, again)) << "the game played on" << run.Logs();
    CloseWhileHeld(run, c.on, c.name);
}

TEST(SwayRuns, TheTitleHeldOnAHiddenWorkspaceDrawsNothingAndEndsAtItsClose) {
    HeldCostsLittle({"hidden-workspace", TOn::sway, TAway::workspace});
}

TEST(SwayRuns, TheTitleHeldOnAHiddenWorkspaceThroughXWaylandDrawsNothingAndEndsAtItsClose) {
    HeldCostsLittle({"hidden-workspace-xwayland", TOn::swayXWayland, TAway::workspace});
}

TEST(SwayRuns, TheTitleHeldBehindSwaylockDrawsNothingAndEndsAtItsClose) {
    HeldCostsLittle({"swaylock", TOn::sway, TAway::swaylock});
}

TEST(SwayRuns, TheTitleHeldBehindSwaylockThroughXWaylandDrawsNothingAndEndsAtItsClose) {
    HeldCostsLittle({"swaylock-xwayland", TOn::swayXWayland, TAway::swaylock});
}

// The loading's end waits for a click ("Click here"); held there on a hidden workspace, the
// window's close ends the game at once.
TEST(SwayRuns, TheWindowsCloseOnAHiddenWorkspaceEndsTheHeldGameAtOnce) {
    TDesktopRun run;
    if (!StartUnderSway(run, TOn::sway, true, {}, true)) return;
    TProcess unused;
    ASSERT_TRUE(Leave(run, TAway::workspace, unused)) << "the game played on" << run.Logs();
    CloseWhileHeld(run, TOn::sway, "click-here");
}

} // namespace runs_held_on_wayland_test_cpp
} // namespace desktop
