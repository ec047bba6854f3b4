// What the game does with its window as the desktop changes around it, one window manager's or
// SDL's habit a row: each row a run of steps on a simulated clock, written as the glue would learn
// them, and what the game is told to do.
#include "platform/window/desktop_follow.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace desktop_follow_test_cpp {

using namespace platform;

struct TFollowCase {
    const char* what;
    // "MS word args": at MS ms,
    //   open full|window            the game opens a mode (800x600)
    //   close                       the game closes it
    //   show yes|no                 the last mode opened shows the window
    //   raise yes|no                the last mode opened raises and activates it
    //   sdl full|window             SDL's flags
    //   sdlsize W H / server W H    SDL's and the X server's size of the window
    //   sdlsize lags|takes          SDL keeps its size a while after one is told (SDL 3 waits for
    //                               the window manager), or takes it at once
    //   server holds|takes          the server keeps its size (a tiling manager), or takes the size
    //                               SDL is given (as from the start)
    //   desktop full|window|hidden  what the window manager shows
    //   focus on|off
    //   frame T L B R / noframe     the frame as told
    //   area X Y W H / noarea       the usable area of the window's screen (none: Wayland's)
    //   display N                   which screen the window is on
    //   screen X Y W H              that screen whole (its size, rotation, place)
    //   displays N                  how many screens there are
    //   window X Y W H              the window's inside, where the player moved it
    //   monitors X Y W H ...        every monitor the X server names, four numbers each (their
    //                               usable parts the same)
    //   grab on|off|unseen          another program's keyboard grab over the window (unseen: one
    //                               whose start the watch did not see: held when it began, or
    //                               first told by a focus moved under it)
    //   input                       the player touches a key, a button or the pointer (also at 0)
    //   input unknown|known         the server cannot tell the player's input (no XInput 2.2), or can
    //   saver on|off                X's own screen saver blanks the screen
    //   lock-by-focus on|off        a lock is seen only through the focus (Wayland, XWayland)
    //   seat keyboard|pointer|none  the seat's devices: a keyboard (and a pointer), a pointer or a
    //                               touch screen alone, or neither
    //   reach on|off                the pointer is over the window, or a finger was put on it
    //   cover on|off                other programs' windows cover the game's whole
    //   wm withholds|once|offers|ignores|none
    //                               the window manager withholds its full screen from a window of
    //                               fixed size, does so only until the window was first full screen,
    //                               offers it to every window, or withholds it whatever the hints;
    //                               none: no window manager (a bare X server), from the next open
    //   look [UNTIL]                the glue asks the follower (every 50 ms up to UNTIL)
    //   place X Y W H|none          the last placement asked since the last check, or none;
    //                               -1 -1 W H: SDL centres the window
    //   size W H|none               the same for the sizes told to SDL
    //   front yes|no                whether the game is in front of the player (play goes on)
    //   locked yes|no               whether a locker holds the screen
    //   offer yes|no                the size hints relaxed since the last check
    //   take full|window|none       the game takes the desktop's mode
    //   why TEXT                    the trace's word for the last placement or size told
    //   again yes|no                full screen asked of SDL again since the last check
    //   onto X Y W H|none           the monitor the full screen was last moved onto since the last
    //                               check, or none
    // Every row ends at rest: after its last step, nothing is left unchecked, and ten more seconds
    // of looks order nothing.
    std::vector<std::string> steps;
};

// The world as the glue sees it, and what the follower asked since the last check.
class TFollowRun {
public:
    explicit TFollowRun(const char* name) : what(name) {
        moment.area = moment.screen = TWindowRect{0, 0, 1920, 1080};
        moment.frame = TWindowBorders{};
        moment.sdlW = moment.serverW = 800;
        moment.sdlH = moment.serverH = 600;
        moment.focused = true;
    }

    void Step(const std::string& line) {
        std::istringstream in(line);
        std::string word, arg;
        in >> ms >> word >> arg;
        where = std::string(what) + ", at \"" + line + "\"";
        mistyped = false;
        moment.now = WatchTime(std::chrono::milliseconds(ms));
        const std::vector<int> n = Numbers(line);
        if (!(Change(word, arg, n) || Look(word, n) || Check(word, arg, n, line))) Mistyped("no such step");
    }

    // Nothing ordered is left unchecked, and ten more seconds of looks order nothing.
    void AtRest() {
        where = std::string(what) + ", at rest";
        ExpectNothingOrdered();
        Look("look", {ms + 10000});
        ExpectNothingOrdered();
    }

private:
    // A step that changes the world; false where the word is none of them.
    bool Change(const std::string& word, const std::string& arg, const std::vector<int>& n) {
        if (word == "close") {
            follow.Closed();
        } else if (word == "open") {
            const TDesktopOrders orders =
                follow.Opened(Is(arg, "full", "window"), 800, 600, manager != "none", moment);
            shown = orders.show;
            raised = orders.raise;
            untaken.reset();
            hintsFixed = true; // SDL's full screen and its sizes fix the size hints again
        } else if (word == "sdl") {
            moment.sdlFullScreen = Is(arg, "full", "window");
        } else if (word == "sdlsize" && (arg == "lags" || arg == "takes")) {
            sdlLags = arg == "lags";
        } else if (word == "sdlsize") {
            moment.sdlW = Nth(n, 0, 2), moment.sdlH = Nth(n, 1, 2);
        } else if (word == "server" && (arg == "holds" || arg == "takes")) {
            serverHolds = arg == "holds";
        } else if (word == "server") {
            moment.serverW = Nth(n, 0, 2), moment.serverH = Nth(n, 1, 2);
        } else if (word == "desktop") {
            moment.desktopFullScreen = OneOf(arg, {"full", "window", "hidden"}) == "full";
            moment.desktopHides = arg == "hidden";
        } else if (word == "focus") {
            moment.focused = Is(arg, "on", "off");
        } else if (word == "frame") {
            moment.frame = TWindowBorders{Nth(n, 0, 4), Nth(n, 1, 4), Nth(n, 2, 4), Nth(n, 3, 4)};
        } else if (word == "noframe") {
            moment.frame.reset();
        } else if (word == "area") {
            moment.area = Rect(n);
        } else if (word == "noarea") {
            moment.area.reset();
        } else if (word == "display") {
            moment.display = Nth(n, 0, 1);
        } else if (word == "screen") {
            moment.screen = Rect(n);
        } else if (word == "displays") {
            moment.displays = Nth(n, 0, 1);
        } else if (word == "window") {
            moment.window = Rect(n);
        } else if (word == "monitors") {
            Monitors(n);
        } else if (word == "grab") {
            moment.lockSigns.grabBeganUnseen = arg == "unseen";
            moment.lockSigns.grabbed = moment.lockSigns.grabBeganUnseen || Is(arg, "on", "off");
        } else if (word == "input" && !arg.empty()) {
            moment.lockSigns.inputKnown = Is(arg, "known", "unknown");
        } else if (word == "input") {
            lastInput = ms;
        } else if (word == "saver") {
            moment.lockSigns.saverOn = Is(arg, "on", "off");
        } else if (word == "lock-by-focus") {
            moment.lockSeenOnlyByFocus = Is(arg, "on", "off");
        } else if (word == "seat") {
            const std::string seat = OneOf(arg, {"keyboard", "pointer", "none"});
            moment.seatHasKeyboard = seat == "keyboard";
            moment.seatCanReach = seat != "none";
        } else if (word == "reach") {
            moment.reached = Is(arg, "on", "off");
        } else if (word == "cover") {
            moment.lockSigns.covered = Is(arg, "on", "off");
        } else if (word == "wm") {
            manager = OneOf(arg, {"withholds", "once", "offers", "ignores", "none"});
        } else {
            return false;
        }
        return true;
    }

    // "look [UNTIL]": the glue's looks every 50 ms, the manager answering the size hints as it does.
    bool Look(const std::string& word, const std::vector<int>& n) {
        if (word != "look") return false;
        const int until = n.empty() ? ms : Nth(n, 0, 1);
        for (int t = ms; t <= until; t += 50) {
            moment.now = WatchTime(std::chrono::milliseconds(t));
            moment.lockSigns.sinceInput = std::chrono::milliseconds(t - lastInput);
            everFull = everFull || moment.desktopFullScreen;
            moment.sizeFixed = hintsFixed;
            moment.windowManager = manager == "none" ? 0 : 1;
            moment.fullScreenWithheld = manager == "ignores" || (manager == "withholds" && hintsFixed) ||
                                        (manager == "once" && hintsFixed && !everFull);
            Carry(follow.Follow(moment));
        }
        return true;
    }

    // A step that checks what was ordered since the last check; false where the word is none.
    bool Check(const std::string& word, const std::string& arg, const std::vector<int>& n,
               const std::string& line) {
        const auto yesNo = [](bool b) { return std::string(b ? "yes" : "no"); };
        std::string got, want = arg;
        if (word == "place") {
            got = placed, placed = "none";
            if (arg != "none") want = Text(Rect(n));
        } else if (word == "onto") {
            got = onto, onto = "none";
            if (arg != "none") want = Text(Rect(n));
        } else if (word == "size") {
            got = sized, sized = "none";
            if (arg != "none") want = std::to_string(Nth(n, 0, 2)) + "x" + std::to_string(Nth(n, 1, 2));
        } else if (word == "front" || word == "locked" || word == "show" || word == "raise" ||
                   word == "offer" || word == "again") {
            bool& told = word == "front"    ? inFront
                         : word == "locked" ? locked
                         : word == "show"   ? shown
                         : word == "raise"  ? raised
                         : word == "offer"  ? offered
                                            : askedAgain;
            got = yesNo(told);
            OneOf(arg, {"yes", "no"});
            if (word == "offer" || word == "again") told = false;
        } else if (word == "why") {
            got = lastWhy;
            want = line.substr(line.find("why ") + 4);
        } else if (word == "take") {
            got = untaken ? (*untaken ? "full" : "window") : "none";
            untaken.reset();
            OneOf(arg, {"full", "window", "none"});
        } else {
            return false;
        }
        if (!mistyped) {
            EXPECT_EQ(got, want) << where;
        }
        return true;
    }

    void ExpectNothingOrdered() {
        EXPECT_EQ(placed, "none") << where;
        EXPECT_EQ(sized, "none") << where;
        EXPECT_EQ(onto, "none") << where;
        EXPECT_FALSE(offered) << where;
        EXPECT_FALSE(askedAgain) << where;
        EXPECT_FALSE(untaken) << where;
        placed = sized = onto = "none";
        offered = askedAgain = false;
        untaken.reset();
    }

    // The last placement asked (only the last counts: the window ends where it says); SDL takes
    // the size at once, which fixes the size hints again, the server too unless it holds its own,
    // and the window is where it was put.
    void Carry(const TDesktopOrders& orders) {
        if (orders.place) {
            const TWindowRect at = orders.place->where.value_or(TWindowRect{-1, -1, 800, 600});
            placed = Text(at);
            SdlTakes(at.w, at.h);
            if (orders.place->where) moment.window = at;
        }
        if (orders.sdlSize) {
            sized = std::to_string(orders.sdlSize->first) + "x" + std::to_string(orders.sdlSize->second);
            SdlTakes(orders.sdlSize->first, orders.sdlSize->second);
        }
        if (orders.fullScreenOnto) onto = Text(*orders.fullScreenOnto);
        if (orders.offerFullScreen) {
            offered = true;
            hintsFixed = false;
        }
        askedAgain = askedAgain || orders.fullScreenAgain;
        if (!orders.why.empty()) lastWhy = orders.why;
        inFront = orders.inFront;
        locked = orders.locked;
        KeepDesktopsMode(untaken, orders.desktopsMode);
    }

    void SdlTakes(int w, int h) {
        if (!sdlLags) moment.sdlW = w, moment.sdlH = h;
        if (!serverHolds) moment.serverW = w, moment.serverH = h;
        hintsFixed = true;
    }

    // A step written wrong fails its row once, and checks nothing more.
    void Mistyped(const std::string& why) {
        if (!mistyped) ADD_FAILURE() << why << ": " << where;
        mistyped = true;
    }

    // A step's argument, which must be one of the words given.
    std::string OneOf(const std::string& arg, std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (arg == word) return arg;
        Mistyped("no such argument \"" + arg + "\"");
        return arg;
    }
    bool Is(const std::string& arg, const char* yes, const char* no) { return OneOf(arg, {yes, no}) == yes; }

    // The step's i-th number of count.
    int Nth(const std::vector<int>& n, size_t i, size_t count) {
        if (n.size() != count) Mistyped("wants " + std::to_string(count) + " numbers");
        return i < n.size() ? n[i] : 0;
    }
    void Monitors(const std::vector<int>& n) {
        if (n.empty() || n.size() % 4 != 0) Mistyped("wants four numbers a monitor");
        moment.monitors.clear();
        for (size_t i = 0; i + 4 <= n.size(); i += 4) {
            const TWindowRect whole{n[i], n[i + 1], n[i + 2], n[i + 3]};
            moment.monitors.push_back(TMonitorAreas{whole, whole});
        }
    }
    TWindowRect Rect(const std::vector<int>& n) {
        return TWindowRect{Nth(n, 0, 4), Nth(n, 1, 4), Nth(n, 2, 4), Nth(n, 3, 4)};
    }
    static std::string Text(const TWindowRect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
               std::to_string(r.h);
    }
    // The numbers after the step's word; a word among them fails the count.
    std::vector<int> Numbers(const std::string& line) {
        std::istringstream rest(line);
        std::string skip, token;
        rest >> skip >> skip;
        std::vector<int> values;
        while (rest >> token) {
            char* end = nullptr;
            const long v = std::strtol(token.c_str(), &end, 10);
            if (*end != '\0') return values;
            values.push_back(int(v));
        }
        return values;
    }

    const char* what;
    std::string where;
    bool mistyped = false;
    int ms = 0;
    int lastInput = 0; // the player last touched something
    TDesktopFollow follow;
    TDesktopMoment moment;
    std::string placed = "none", sized = "none", onto = "none", lastWhy;
    bool askedAgain = false, offered = false, inFront = false, locked = false, shown = false, raised = false;
    std::optional<bool> untaken;
    std::string manager = "offers";
    bool hintsFixed = true, everFull = false, serverHolds = false, sdlLags = false;
};

// A row's steps: the first, then the rest.
std::vector<std::string> After(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// A split output, the window on its left monitor.
const std::vector<std::string> ON_THE_LEFT = {"0 displays 2", "0 display 0", "0 screen 0 0 640 720",
                                              "0 area 0 0 640 720", "0 monitors 0 0 640 720 640 0 640 720"};

void RunCases(const std::vector<TFollowCase>& cases) {
    for (const TFollowCase& c : cases) {
        TFollowRun run(c.what);
        for (const std::string& step : c.steps)
            run.Step(step);
        run.AtRest();
    }
}

// Alt+Enter from the game's full screen to a window, as each pair of window manager and SDL
// answers it: SDL 2 leaves full screen in its flags at once, SDL 3 only once the window manager
// answered (within 100 ms, or later on a busy machine).
TEST(DesktopFollow, PlacesTheWindowOnceOutOfFullScreenAndAgainForALateFrame) {
    RunCases({
        {"SDL 2 under openbox: placed at once, the frame counted",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 place none", "2000 sdl window",
          "2000 frame 20 1 1 1", "2000 open window", "2000 look", "2000 place 560 249 800 600",
          "2050 desktop window", "2050 look 6000", "6000 place none", "6000 take none"}},
        {"openbox on a busy machine tells the frame only after the placement (on 640x480)",
         {"0 area 0 0 640 480", "0 noframe", "0 open window", "0 look", "0 place 0 0 640 480",
          "300 frame 20 1 1 1", "300 look", "300 place 14 20 612 459", "350 look 4000", "4000 place none"}},
        {"a frame told after the frame's moment is the window manager's own: nothing moves",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 look 3000", "3050 frame 20 1 1 1",
          "3050 look 4000", "4000 place none"}},
        {"a frame told at the frame's moment's last look is a late one",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 look 2950", "3000 frame 20 1 1 1",
          "3000 look", "3000 place 560 249 800 600"}},
        {"a game switched to a window 5 s into the run, the desktop silent: placed for a late frame until "
         "the answer's time is up, then the desktop's full screen is its word",
         {"0 look 5000",          "5000 sdl full",    "5000 desktop full",
          "5000 open full",       "5000 look 7000",   "7000 sdl window",
          "7000 open window",     "7000 look",        "7000 place 560 240 800 600",
          "9900 frame 20 1 1 1",  "9900 look",        "9900 place 560 249 800 600",
          "10950 frame 21 1 1 1", "10950 look",       "10950 place 560 250 800 600",
          "11000 frame 22 1 1 1", "11000 look 11900", "11900 place none",
          "11900 take full",      "11900 open full",  "11900 sdl full"}},
        {"SDL 3 keeps full screen until the window manager answers: placed once it has",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 open window", "2000 look 2300",
          "2300 place none", "2300 sdl window", "2300 desktop window", "2300 frame 20 1 1 1", "2300 look",
          "2300 place 560 249 800 600", "2350 look 6000", "6000 take none"}},
        {"the game's Alt+Enter just after the taskbar's minimise: left minimised, placed once the restore "
         "shows it out of full screen",
         {"0 sdl full",       "0 desktop full",      "0 open full",         "0 show yes",
          "0 raise no",       "0 look 2000",         "2000 desktop hidden", "2000 look",
          "2100 open window", "2100 show no",        "2100 raise no",       "2100 look 2500",
          "2500 place none",  "2500 desktop full",   "2500 look 2700",      "2700 place none",
          "2700 sdl window",  "2700 desktop window", "2700 look",           "2700 place 560 240 800 600",
          "2750 look 3000",   "3000 take none"}},
        {"the first show takes no focus the desktop does not give; the player's switch raises",
         {"0 sdl full", "0 desktop full", "0 open full", "0 show yes", "0 raise no", "0 look 2000",
          "2000 open window", "2000 show yes", "2000 raise yes", "2000 sdl window", "2000 desktop window",
          "2000 look", "2000 place 560 240 800 600", "2050 look 6000", "6000 take none"}},
        {"with no window manager nothing hides the window: a switch shows it",
         {"0 wm none", "0 open full", "0 look", "0 desktop hidden", "0 open window", "0 show yes", "0 look",
          "0 desktop window", "0 look", "0 place 560 240 800 600"}},
        {"a minimise while SDL 3 still holds full screen: placed once SDL has left it",
         {"0 sdl full", "0 desktop full", "0 open window", "0 look", "100 desktop hidden", "100 look 1000",
          "1000 place none", "1000 sdl window", "1000 look", "1000 place 560 240 800 600"}},
    });
}

// The desktop's own full screen (xfwm4's Alt+F11, its window menu, i3's Mod+f, a pager's request)
// on a window the game placed: xfwm4 drops the frame as it makes the window full screen, which is
// no late frame to place the window again for; the desktop's state is the player's mode.
TEST(DesktopFollow, TheDesktopsOwnFullScreenIsNeverPlacedOver) {
    RunCases({
        {"xfwm4's Alt+F11 1.5 s after the game's Alt+Enter to a window",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 sdl window",
          "2000 frame 24 4 4 4", "2000 open window", "2000 look", "2000 place 560 250 800 600",
          "2050 desktop window", "2050 look 3500", "3500 desktop full", "3500 frame 0 0 0 0",
          "3500 server 1920 1080", "3500 look 4000", "4000 place none", "4000 take full", "4000 open full",
          "4000 sdl full"}},
        {"xfwm4's Alt+F11 half a second after the game's Alt+Enter: the desktop's word once the answer's "
         "time is up",
         {"0 sdl full",
          "0 desktop full",
          "0 open full",
          "0 look 2000",
          "2000 sdl window",
          "2000 frame 24 4 4 4",
          "2000 open window",
          "2000 look",
          "2000 place 560 250 800 600",
          "2100 desktop window",
          "2100 look 2500",
          "2500 desktop full",
          "2500 frame 0 0 0 0",
          "2500 server 1920 1080",
          "2500 look 3500",
          "3500 size 1920 1080",
          "3500 look 5000",
          "5000 place none",
          "5000 take none",
          "5000 look 6100",
          "6100 take full",
          "6100 open full",
          "6100 sdl full"}},
        {"xfwm4's Alt+F11 twice 1.5 s apart on the game's full screen",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 desktop window",
          "2000 frame 24 4 4 4", "2000 look 2100", "2100 take window", "2100 sdl window", "2100 open window",
          "2100 look", "2100 place 560 250 800 600", "2150 look 3500", "3500 desktop full",
          "3500 frame 0 0 0 0", "3500 look 4000", "4000 place none", "4000 take full"}},
        {"a window, full screen, a window again before the desktop left its full screen: placed",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 sdl full", "1000 desktop full",
          "1000 open full", "1000 look 3000", "3000 sdl window", "3000 open window", "3000 look",
          "3000 place 560 240 800 600", "3050 desktop window", "3050 look 4000"}},
        {"xfwm4's Alt+F11 in and out within the frame's moment: the frame it dropped is no late frame",
         {"0 frame 24 4 4 4", "0 open window", "0 look", "0 place 560 250 800 600", "0 look 1000",
          "1000 desktop full", "1000 frame 0 0 0 0", "1000 look 1500", "1500 desktop window", "1500 look",
          "1550 frame 24 4 4 4", "1550 look 2500", "2500 place none"}},
        {"the desktop's own full screen in and out while SDL 3 still held the switch's: left where the "
         "desktop put it, offered full screen anew by a manager that withholds it whatever the hints",
         {"0 wm ignores",
          "0 open window",
          "0 look",
          "0 place 560 240 800 600",
          "0 look 100",
          "100 offer yes",
          "1000 sdl full",
          "1000 desktop full",
          "1000 open full",
          "1000 look 2000",
          "2000 screen 0 0 1280 720",
          "2000 area 0 0 1280 720",
          "2000 look 3000",
          "3000 open window",
          "3000 desktop window",
          "3000 look",
          "3100 desktop full",
          "3100 look",
          "3200 desktop window",
          "3200 sdl window",
          "3200 look",
          "3200 place none",
          "3200 offer yes"}},
        {"i3's Mod+f on the window and again: nothing placed, each state taken",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 look 2000", "2000 desktop full",
          "2000 look 2100", "2100 take full", "2100 place none", "2100 open full", "2100 sdl full",
          "2100 look 3500", "3500 desktop window", "3500 sdl window", "3500 look 3600", "3600 take window"}},
        {"a minimise while the frame may still come late: the restore's frame is no late frame",
         {"0 open window", "0 look", "0 place 560 240 800 600", "500 desktop hidden", "500 frame 0 0 0 0",
          "500 look 1500", "1500 desktop window", "1500 frame 20 1 1 1", "1500 look 2500", "2500 place none",
          "2500 take none"}},
    });
}

// A screen changed under the window (RandR's size or rotation, a monitor added or removed): the
// window is placed on the screen as it is now, centred, made smaller at 4:3 where it cannot hold
// the mode. In full screen the desktop gives the window the new output, and nothing is placed.
TEST(DesktopFollow, AScreenChangedUnderTheWindowPlacesItOnTheNewOne) {
    RunCases({
        {"openbox, 1920x1080 made 1280x720",
         {"0 frame 20 1 1 1", "0 open window", "0 look", "0 place 560 249 800 600", "0 look 5000",
          "5000 area 0 0 1280 720", "5000 screen 0 0 1280 720", "5000 look 5500",
          "5500 place 240 69 800 600"}},
        {"a portrait screen turned back to landscape",
         {"0 frame 20 1 1 1", "0 area 0 0 1080 1920", "0 screen 0 0 1080 1920", "0 open window", "0 look",
          "0 place 140 669 800 600", "0 look 5000", "5000 area 0 0 1920 1080", "5000 screen 0 0 1920 1080",
          "5000 look 5500", "5500 place 560 249 800 600"}},
        {"a screen that cannot hold 800x600, a panel at its top",
         {"0 frame 20 1 1 1", "0 open window", "0 look", "0 look 5000", "5000 area 0 30 640 450",
          "5000 screen 0 0 640 480", "5000 look", "5000 place 34 50 572 429", "5050 look 9000",
          "9000 place none"}},
        {"the player's move to another screen is no change of the screen",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 look 5000", "5000 display 1",
          "5000 area 1920 0 1280 1024", "5000 screen 1920 0 1280 1024", "5000 look 6000", "6000 place none",
          "6000 screen 1920 0 1024 768", "6000 area 1920 0 1024 768", "6000 look",
          "6000 place 2032 84 800 600", "6000 why window placed on the changed screen"}},
        {"a monitor unplugged under the window: the manager moved it to the screen left, where it stays",
         {"0 displays 2", "0 display 1", "0 area 1920 0 1280 1024", "0 screen 1920 0 1280 1024",
          "0 open window", "0 look", "0 place 2160 212 800 600", "1000 displays 1", "1000 display 0",
          "1000 area 0 0 1920 1080", "1000 screen 0 0 1920 1080", "1000 window 100 100 800 600",
          "1000 look 3000", "3000 place none"}},
        {"a monitor unplugged under the window, the manager moving it only partly onto the screen left: "
         "placed on it, and again for openbox's late area",
         {"0 displays 2",
          "0 display 1",
          "0 area 1920 0 1280 1024",
          "0 screen 1920 0 1280 1024",
          "0 open window",
          "0 look",
          "0 place 2160 212 800 600",
          "1000 displays 1",
          "1000 display 0",
          "1000 area 0 0 1920 1080",
          "1000 screen 0 0 1920 1080",
          "1000 window 1840 212 800 600",
          "1000 look",
          "1000 place 560 240 800 600",
          "1000 why window placed on the changed screen",
          "1000 window 560 240 800 600",
          "1050 look 2000",
          "2000 area 0 40 1920 1040",
          "2000 look",
          "2000 place 560 260 800 600",
          "2000 why window placed again for the changed screen's area"}},
        {"the area unread for a moment (a busy server): nothing placed",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 noarea", "1000 look 2000",
          "2000 area 0 0 1920 1080", "2000 look 3000", "3000 place none"}},
        {"placed with no area known, then one read: nothing to compare it with",
         {"0 noarea", "0 open window", "0 look", "0 place -1 -1 800 600", "1000 area 0 0 1920 1080",
          "1000 look 2000", "2000 place none"}},
        {"a dock soon after a switch that followed a changed screen: the window stays",
         {"0 open window",
          "0 look",
          "0 place 560 240 800 600",
          "1000 screen 0 0 1280 720",
          "1000 area 0 0 1280 720",
          "1000 look",
          "1000 place 240 60 800 600",
          "1500 sdl full",
          "1500 desktop full",
          "1500 open full",
          "1500 look 1700",
          "1700 sdl window",
          "1700 desktop window",
          "1700 open window",
          "1700 look",
          "1700 place 240 60 800 600",
          "1750 look 2000",
          "2000 area 0 40 1280 680",
          "2000 look 3000",
          "3000 place none"}},
        {"the screen's new size told before openbox's new area: placed again once the area comes",
         {"0 frame 20 1 1 1", "0 area 0 0 540 720", "0 screen 0 0 540 720", "0 open window", "0 look",
          "0 place 1 168 538 403", "0 look 5000", "5000 screen 0 0 1280 720", "5000 look",
          "5000 place 1 168 538 403", "5050 look 8000", "8000 area 0 0 1280 720", "8000 look",
          "8000 place 240 69 800 600", "8000 why window placed again for the changed screen's area",
          "8050 look 9000", "9000 place none"}},
        {"a dock a little later than the area's moment is the player's desktop: the window stays",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 look 5000", "5000 screen 0 0 1280 720",
          "5000 area 0 0 1280 720", "5000 look", "5000 place 240 60 800 600", "5050 look 8000",
          "8050 area 0 40 1280 680", "8050 look 9000", "9000 place none"}},
        {"in full screen the picture follows the output: nothing placed",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 area 0 0 1280 720",
          "2000 screen 0 0 1280 720", "2000 server 1280 720", "2000 look 5000", "5000 place none",
          "5000 size none"}},
        {"a screen changed before the desktop answered the switch to a window: placed once it has",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 sdl window", "2000 open window",
          "2000 look", "2000 place 560 240 800 600", "2050 screen 0 0 1280 720", "2050 area 0 0 1280 720",
          "2050 look 2500", "2500 place none", "2500 desktop window", "2500 look",
          "2500 place 240 60 800 600"}},
        {"no area where the program cannot place its window (Wayland): SDL centres it",
         {"0 noarea", "0 noframe", "0 open window", "0 look", "0 place -1 -1 800 600"}},
        {"a frame told late while the area is unread (X11, a busy server): centred once",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 noarea", "1000 frame 20 1 1 1",
          "1000 look", "1000 place -1 -1 800 600", "1000 why window placed again for its frame",
          "1050 look 3500", "3500 place none", "3500 area 0 0 1920 1080", "3500 look 4000",
          "4000 place none"}},
        {"placed while the area was unread: the screen changed later places the window again",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 noarea", "1000 frame 20 1 1 1",
          "1000 look", "1000 place -1 -1 800 600", "2000 area 0 0 1920 1080", "2000 look 5000",
          "5000 place none", "5000 screen 0 0 1280 720", "5000 area 0 0 1280 720", "5000 look",
          "5000 place 240 69 800 600"}},
        {"placed before any area was read: the first one read is the window's, a later change places it",
         {"0 noarea", "0 open window", "0 look", "0 place -1 -1 800 600", "1000 area 0 0 1920 1080",
          "1000 look 2000", "2000 place none", "2000 screen 0 0 1280 720", "2000 area 0 0 1280 720",
          "2000 look", "2000 place 240 60 800 600"}},
        {"out of full screen with the area unread, the screen changed meanwhile: placed once it is read",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 noarea",
          "2000 screen 0 0 1280 720", "2000 sdl window", "2000 desktop window", "2000 open window",
          "2000 look", "2000 place -1 -1 800 600", "2050 look 3000", "3000 area 0 0 1280 720", "3000 look",
          "3000 place 240 60 800 600", "3000 why window placed on the changed screen"}},
    });
}

// A size the game made smaller for a screen that could not hold the mode's goes as soon as the
// screen holds a larger one (the monitor removed, the output split no more), whichever rule notices
// the change: the window gets its mode's size, centred as placed, or where the player moved it as
// far as it fits.
TEST(DesktopFollow, ASizeMadeForASmallerScreenGoesWhenTheScreenHoldsALargerOne) {
    RunCases({
        {"openbox on 1024x768, the only monitor partly past the screen's corner, then removed: the area "
         "read as a panel gone",
         {"0 frame 20 1 1 1", "0 screen 0 0 1024 768", "0 area 0 0 1024 768", "0 open window", "0 look",
          "0 place 112 93 800 600", "1000 area 800 500 224 268", "1000 look", "1000 place 801 560 222 166",
          "1050 look 4000", "4000 place none", "4000 area 0 0 1024 768", "4000 look",
          "4000 place 112 93 800 600", "4000 why window given its mode's size again"}},
        {"an output split in two undone under a window made smaller on its right half and moved down by "
         "the player: 800x600 where the player put it, as far as it fits",
         {"0 frame 20 1 1 1", "0 displays 2", "0 display 1", "0 screen 512 0 512 768", "0 area 512 0 512 768",
          "0 open window", "0 look", "0 place 513 202 510 382", "1000 window 513 20 510 382",
          "1000 look 2000", "2000 place none", "2000 displays 1", "2000 display 0",
          "2000 screen 0 0 1024 768", "2000 area 0 0 1024 768", "2000 look", "2000 place 223 20 800 600",
          "2000 why window given its mode's size again"}},
        {"no window manager, two 1x1 monitors removed under the 1x1 window made for the second",
         {"0 wm none", "0 displays 2", "0 display 1", "0 screen 1 0 1 1", "0 area 1 0 1 1", "0 open window",
          "0 look", "0 place 1 0 1 1", "1000 displays 1", "1000 display 0", "1000 screen 0 0 1024 768",
          "1000 area 0 0 1024 768", "1000 look", "1000 place 112 84 800 600"}},
        {"a size SDL gave as it centred the window while the area was unread is the mode's: a dock gone "
         "later moves nothing",
         {"0 area 0 0 1920 500", "0 open window", "0 look", "0 place 627 0 666 500", "1000 noarea",
          "1000 frame 20 1 1 1", "1000 look", "1000 place -1 -1 800 600", "1000 window 560 240 800 600",
          "2000 area 0 0 1920 500", "2000 look 3000", "3000 area 0 0 1920 1080", "3000 look 4000",
          "4000 place none"}},
        {"a panel gone from a screen still too small: larger, yet smaller than the mode's",
         {"0 frame 20 1 1 1", "0 area 0 30 640 450", "0 screen 0 0 640 480", "0 open window", "0 look",
          "0 place 34 50 572 429", "1000 area 0 0 640 480", "1000 look", "1000 place 14 20 612 459"}},
        {"a size the desktop gave the window is the desktop's: a screen that grows leaves it",
         {"0 frame 20 1 1 1", "0 area 0 30 640 450", "0 screen 0 0 640 480", "0 open window", "0 look",
          "0 place 34 50 572 429", "500 server holds", "500 server 600 400", "500 look 1500",
          "1500 size 600 400", "2000 area 0 0 640 480", "2000 look 3000", "3000 place none"}},
    });
}

// The monitor the player put the window on comes back out of full screen: the game's own full
// screen with no window manager covers every monitor alike, where the monitors' list gives the tie
// to the first or the primary.
TEST(DesktopFollow, TheMonitorThePlayerPutTheWindowOnComesBackOutOfFullScreen) {
    // Placed on the left monitor, moved by the player onto the right one.
    const std::vector<std::string> movedRight =
        After(ON_THE_LEFT, {"0 open window", "0 look", "0 place 0 120 640 480", "1000 display 1",
                            "1000 screen 640 0 640 720", "1000 area 640 0 640 720",
                            "1000 window 640 120 640 480", "1000 look 2000", "2000 place none"});
    // The game's own full screen with no window manager: the X screen's size, over every monitor.
    const auto overAll = [](const char* at) {
        const std::string t = at;
        return std::vector<std::string>{t + " open full", t + " window 0 0 1280 720", t + " sdlsize 1280 720",
                                        t + " server 1280 720", t + " display 0"};
    };
    RunCases({
        {"no window manager, a split output, the window moved onto the right monitor: Alt+Enter twice",
         After(After({"0 wm none"}, movedRight),
               After(overAll("2000"),
                     {"2000 screen 0 0 640 720", "2000 area 0 0 640 720", "2000 look 3000", "3000 place none",
                      "3000 open window", "3000 look", "3000 place 640 120 640 480",
                      "3000 why window placed once out of full screen"}))},
        {"no window manager, four monitors in a square, the window on the last: full screen and back",
         After({"0 wm none", "0 displays 4", "0 display 3", "0 screen 640 360 640 360",
                "0 area 640 360 640 360",
                "0 monitors 0 0 640 360 640 0 640 360 0 360 640 360 640 360 640 360", "0 open window",
                "0 look", "0 place 720 360 480 360", "0 look 500"},
               After(overAll("1000"), {"1000 screen 0 0 640 360", "1000 area 0 0 640 360", "1000 look 2000",
                                       "2000 open window", "2000 look", "2000 place 720 360 480 360"}))},
        {"no window manager, two outputs: the full screen covers the first, left: back on the right one",
         After(After({"0 wm none"}, movedRight),
               {"2000 open full", "2000 window 0 0 640 720", "2000 display 0", "2000 screen 0 0 640 720",
                "2000 area 0 0 640 720", "2000 look 3000", "3000 open window", "3000 look",
                "3000 place 640 120 640 480"})},
        {"out of a full screen the player moved to the other monitor later: placed where it lies",
         After(ON_THE_LEFT,
               {"0 open window", "0 look", "0 place 0 120 640 480", "0 look 500", "1000 sdl full",
                "1000 desktop full", "1000 open full", "1000 look 6000", "6000 display 1",
                "6000 screen 640 0 640 720", "6000 area 640 0 640 720", "6000 window 640 0 640 720",
                "6000 look 7000", "7000 sdl window", "7000 desktop window", "7000 window 660 120 640 480",
                "7000 open window", "7000 look", "7000 place 640 120 640 480"})},
        {"the player's monitor gone while full screen: placed on the monitor the window lies most on",
         After(After({"0 wm none"}, movedRight),
               After(overAll("2000"), {"2000 screen 0 0 1280 720", "2000 area 0 0 1280 720",
                                       "2000 displays 1", "2000 monitors 0 0 1280 720", "2000 look 3000",
                                       "3000 open window", "3000 look", "3000 place 240 60 800 600"}))},
    });
}

// The game's own full screen covers the monitor the window is on: SDL 3 moves the window to its
// display's corner as it asks for full screen, and a split output is one display to it, so the
// window manager gives it the first monitor; it is moved back onto the player's once, within the
// answer's time.
TEST(DesktopFollow, TheGamesFullScreenCoversThePlayersMonitor) {
    const std::vector<std::string> onTheRight =
        After(ON_THE_LEFT, {"0 display 1", "0 screen 640 0 640 720", "0 area 640 0 640 720", "0 open window",
                            "0 look", "0 place 640 120 640 480", "0 look 1000", "1000 sdl full",
                            "1000 open full", "1000 look 1100"});
    const auto row = [&](const char* what, const std::vector<std::string>& steps) {
        return TFollowCase{what, After(onTheRight, steps)};
    };
    const std::vector<std::string> onTheLeft = {"1100 desktop full", "1100 display 0",
                                                "1100 screen 0 0 640 720", "1100 area 0 0 640 720",
                                                "1100 window 0 0 640 720"};
    const auto then = [&](const std::vector<std::string>& steps) { return After(onTheLeft, steps); };
    RunCases({
        row("SDL 3 under openbox: on the first monitor, moved onto the right, and back there after",
            then({"1100 look",
                  "1100 onto 640 0 640 720",
                  "1100 why full screen moved onto the player's monitor",
                  "1150 display 1",
                  "1150 screen 640 0 640 720",
                  "1150 area 640 0 640 720",
                  "1150 window 640 0 640 720",
                  "1150 look 3000",
                  "3000 sdl window",
                  "3000 desktop window",
                  "3000 window 640 120 640 480",
                  "3000 open window",
                  "3000 look",
                  "3000 place 640 120 640 480",
                  "3050 look 4000",
                  "4000 sdl full",
                  "4000 open full",
                  "4000 look 4100",
                  "4100 desktop full",
                  "4100 display 0",
                  "4100 screen 0 0 640 720",
                  "4100 area 0 0 640 720",
                  "4100 window 0 0 640 720",
                  "4100 look",
                  "4100 onto 640 0 640 720",
                  "4150 window 640 0 640 720",
                  "4150 display 1",
                  "4150 screen 640 0 640 720",
                  "4150 area 640 0 640 720",
                  "4150 look 5000"})),
        row("a window manager that keeps it on the first monitor: moved once, nothing as it is left, and the "
            "window back across the seam goes to the player's monitor",
            then({"1100 look", "1100 onto 640 0 640 720", "1150 look 3000", "3000 onto none",
                  "3000 open window", "3000 look 3300", "3300 onto none", "3300 sdl window",
                  "3300 desktop window", "3300 window 320 120 640 480", "3300 display 1",
                  "3300 screen 640 0 640 720", "3300 area 640 0 640 720", "3300 look",
                  "3300 place 640 120 640 480"})),
        row("SDL 2: on the right monitor at once, nothing moved",
            {"1100 desktop full", "1100 window 640 0 640 720", "1100 look 5000", "5000 onto none"}),
        row("an answer after the answer's time is no longer the switch's: left where it is",
            then({"5000 look", "5000 onto none"})),
        row("the player's monitor gone meanwhile: left where it is",
            then({"1100 displays 1", "1100 monitors 0 0 1280 720", "1100 screen 0 0 1280 720",
                  "1100 window 0 0 1280 720", "1100 look 3000", "3000 onto none"})),
    });
}

// A size the desktop keeps giving the window (i3's tile, a maximise) is told to SDL after a second;
// never one of a minimised window or of SDL's own full screen.
TEST(DesktopFollow, ASizeTheDesktopKeepsGivingTheWindowIsToldToSdl) {
    RunCases({
        {"i3 started after the game tiles its window",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 server 1920 1058", "1000 look 1950",
          "1950 size none", "2000 look", "2000 size 1920 1058"}},
        {"a tile of the window's width and another height",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 server 800 1000", "1000 look 2000",
          "2000 size 800 1000"}},
        {"SDL slow to take a size told: told again only a second later",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 server holds", "0 sdlsize lags",
          "1000 server 1920 1058", "1000 look 2000", "2000 size 1920 1058", "2050 look 2950",
          "2950 size none", "3050 look", "3050 size 1920 1058", "3050 sdlsize 1920 1058"}},
        {"a size the desktop gave and took back counts anew",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 server 1000 700", "1000 look 1500",
          "1550 server 800 600", "1550 look", "1600 server 1000 700", "1600 look 2550", "2550 size none",
          "2600 look", "2600 size 1000 700"}},
        {"a size the desktop keeps is a second anew after the game's new mode",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 server holds", "1000 server 1920 1058",
          "1000 look 1500", "1500 open window", "1500 look", "1500 place 560 240 800 600", "1550 look 2500",
          "2500 size none", "2550 look", "2550 size 1920 1058"}},
        {"a tile that changes only its height is a new size",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 server 1000 700", "1000 look 1500",
          "1500 server 1000 800", "1500 look 2450", "2450 size none", "2500 look", "2500 size 1000 800"}},
        {"a tile that changes only its width is a new size",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 server 1000 700", "1000 look 1500",
          "1500 server 900 700", "1500 look 2450", "2450 size none", "2500 look", "2500 size 900 700"}},
        {"a placement the server holds back is told to SDL as the desktop's size",
         {"0 server holds", "0 area 0 30 640 450", "0 screen 0 0 640 480", "0 frame 20 1 1 1",
          "0 open window", "0 look", "0 place 34 50 572 429", "0 look 950", "950 size none", "1000 look",
          "1000 size 800 600"}},
        {"a size that keeps changing is not yet the desktop's word",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 server 1000 700", "1000 look 1800",
          "1800 server 1100 800", "1800 look 2750", "2750 size none", "2800 look", "2800 size 1100 800"}},
        {"minimised or in SDL's full screen, another size is no word of the desktop's",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 desktop hidden", "0 server 1 1",
          "0 look 3000", "3000 size none", "3000 desktop full", "3000 sdl full", "3000 server 1920 1080",
          "3000 look 6000", "6000 size none", "6000 take none", "6000 look 7000", "7000 take full"}},
    });
}

// A full-screen game minimised by the taskbar comes back full screen: SDL asks for it again at the
// restore, where it still has it in its flags.
TEST(DesktopFollow, AsksForFullScreenAgainAtTheRestoreWhereSdlLostIt) {
    RunCases({
        {"SDL 3 takes the game's Alt+Enter after the minimise: asked again, and the answer is no change",
         {"0 sdl window", "0 desktop hidden", "0 open full", "0 look 3000", "3000 again no",
          "3000 desktop window", "3000 look", "3000 again yes", "3000 sdl full", "3300 desktop full",
          "3300 look 8000", "8000 again no", "8000 take none", "8000 place none"}},
        {"SDL slow to take it again: asked once at the restore",
         {"0 sdl window", "0 desktop hidden", "0 open full", "0 look 3000", "3000 desktop window",
          "3000 look", "3000 again yes", "3000 look 3500", "3500 again no", "3500 sdl full",
          "3500 desktop full", "3500 look 8000", "8000 take none"}},
        {"SDL 3 lost full screen in its flags, the desktop restores it: nothing asked",
         {"0 sdl window", "0 desktop hidden", "0 open full", "0 look 3000", "3000 desktop full", "3000 look",
          "3000 again no", "3000 sdl full", "3000 look 8000", "8000 take none"}},
        {"SDL 2 keeps full screen in its flags while minimised: nothing asked",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 desktop hidden",
          "2000 look 4000", "4000 desktop window", "4000 look", "4100 desktop full", "4100 look 9000",
          "9000 again no", "9000 take none"}},
        {"a window minimised and restored: nothing asked",
         {"0 open window", "0 look", "0 place 560 240 800 600", "100 desktop hidden", "100 look 1000",
          "1000 desktop window", "1000 look 2000", "2000 again no", "2000 take none"}},
    });
}

// A panel or a dock that comes or goes changes the screen's usable area, not the screen: a window
// the player moved stays where it is while it still lies wholly within the area. A second monitor
// is a changed screen.
TEST(DesktopFollow, APanelLeavesAWindowWhereThePlayerPutIt) {
    RunCases({
        {"a 40 px dock at the top comes and goes over a window moved to 60,86",
         {"0 frame 20 1 1 1", "0 open window", "0 look", "0 place 560 249 800 600",
          "1000 window 60 86 800 600", "1000 look 2000", "2000 area 0 40 1920 1040", "2000 look 6000",
          "6000 place none", "6000 area 0 0 1920 1080", "6000 look 10000", "10000 place none"}},
        {"a dock came, then the player moved the window under it: it stays where put",
         {"0 frame 20 1 1 1", "0 open window", "0 look", "0 place 560 249 800 600",
          "2000 area 0 40 1920 1040", "2000 look 3000", "3000 place none", "3000 window 60 30 800 600",
          "3000 look 4000", "4000 place none"}},
        {"docks at the left, the top and the right, each on the frame's very edge",
         {"0 frame 20 1 1 1", "0 open window", "0 look", "0 place 560 249 800 600",
          "1000 window 41 60 800 600", "1000 look", "2000 area 40 0 1880 1080", "2000 look 2500",
          "2500 place none", "3000 area 40 40 1880 1040", "3000 look 3500", "3500 place none",
          "4000 area 40 40 802 1040", "4000 look 4500", "4500 place none", "5000 area 40 40 801 1040",
          "5000 look", "5000 place 41 270 799 599",
          "5000 why window placed within the screen's changed area"}},
        {"a dock over the window's title bar places it within the area left",
         {"0 frame 20 1 1 1", "0 open window", "0 look", "0 place 560 249 800 600",
          "1000 window 60 30 800 600", "1000 look 2000", "2000 area 0 40 1920 1040", "2000 look",
          "2000 place 560 269 800 600", "2050 look 6000", "6000 place none"}},
        {"a dock at the foot where the frame's bottom edge ends on its top row",
         {"0 frame 20 1 1 1", "0 open window", "0 look", "0 place 560 249 800 600",
          "1000 window 60 478 800 600", "1000 look 2000", "2000 area 0 0 1920 1080",
          "2000 area 0 0 1920 1079", "2000 look 3000", "3000 place none", "3000 area 0 0 1920 1078",
          "3000 look", "3000 place 560 248 800 600"}},
        {"after a dock, RandR's new size still places the window",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 window 60 86 800 600",
          "1000 area 0 40 1920 1040", "1000 look 3000", "3000 place none", "3000 screen 0 0 1280 720",
          "3000 area 0 40 1280 680", "3000 look", "3000 place 240 80 800 600"}},
        {"a window whose place is nowhere known is left where it is when a dock comes",
         {"0 noarea", "0 open window", "0 look", "0 place -1 -1 800 600", "1000 area 0 0 1920 1080",
          "1000 look 2000", "2000 area 0 40 1920 1040", "2000 look 3000", "3000 place none"}},
        {"a second monitor on the same X screen, the window's bounds the same",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 window 60 86 800 600",
          "1000 displays 2", "1000 look", "1000 place 560 240 800 600"}},
    });
}

// The window manager's own full screen is offered to the window of fixed size (metacity leaves it
// out of the window's allowed actions, xfwm4's key refuses it): the size hints are relaxed once
// each time it is withheld, the placements' sizes fix them again, and a manager whose word the
// hints do not change is not asked again and again.
TEST(DesktopFollow, OffersTheWindowManagersFullScreenOnceEachTimeItIsWithheld) {
    RunCases({
        {"metacity: offered once the window is shown, again after a placement",
         {"0 wm withholds", "0 desktop hidden", "0 open window", "0 look", "0 place 560 240 800 600",
          "0 look 500", "500 offer no", "500 desktop window", "500 look 3000", "3000 offer yes",
          "3000 screen 0 0 1280 720", "3000 area 0 0 1280 720", "3000 look", "3000 place 240 60 800 600",
          "3050 look 5000", "5000 offer yes", "5000 look 9000", "9000 offer no"}},
        {"metacity says it only before the window was first full screen: offered after that all the same",
         {"0 wm once",
          "0 open window",
          "0 look 1000",
          "1000 offer yes",
          "1000 desktop full",
          "1000 look 2000",
          "2000 take full",
          "2000 open full",
          "2000 sdl full",
          "2000 look 3000",
          "3000 desktop window",
          "3000 sdl window",
          "3000 look 3100",
          "3100 take window",
          "3100 open window",
          "3100 look",
          "3100 place 560 240 800 600",
          "3150 look 5000",
          "5000 offer yes",
          "5000 look 9000",
          "9000 offer no"}},
        {"fluxbox draws a grip under a window that may be resized: no late frame, nothing placed again",
         {"0 wm withholds", "0 frame 21 1 1 1", "0 open window", "0 look", "0 place 560 250 800 600",
          "0 look 100", "100 offer yes", "150 frame 21 1 8 1", "150 look 3000", "3000 place none",
          "3000 offer no"}},
        {"a manager that withholds it whatever the hints: offered once, and again after each size set",
         {"0 wm ignores",
          "0 open window",
          "0 look 5000",
          "5000 place 560 240 800 600",
          "5000 offer yes",
          "5000 look 9000",
          "9000 offer no",
          "9000 screen 0 0 1280 720",
          "9000 area 0 0 1280 720",
          "9000 look",
          "9000 place 240 60 800 600",
          "9050 look",
          "9050 offer yes",
          "10000 server 1280 690",
          "10000 server holds",
          "10000 look 11000",
          "11000 size 1280 690",
          "11000 why desktop gave the window 1280x690",
          "11050 look",
          "11050 offer yes",
          "11050 look 12000",
          "12000 offer no"}},
        {"a manager whose word comes back after it offered it: offered again",
         {"0 wm withholds", "0 open window", "0 look", "0 place 560 240 800 600", "0 look 100",
          "100 offer yes", "1000 wm ignores", "1000 look", "1000 offer yes", "1050 look 3000",
          "3000 offer no"}},
        {"metacity answering a switch to a window late: offered once it shows a window",
         {"0 wm withholds", "0 sdl full", "0 desktop full", "0 open full", "0 look 2000", "2000 sdl window",
          "2000 open window", "2000 look", "2000 place 560 240 800 600", "2050 look 2500", "2500 offer no",
          "2500 desktop window", "2500 look", "2500 offer yes"}},
        {"openbox and i3 offer it: nothing to relax",
         {"0 wm offers", "0 open window", "0 look 5000", "5000 offer no", "5000 place 560 240 800 600"}},
        {"nothing offered in the game's full screen, nor minimised",
         {"0 wm withholds", "0 sdl full", "0 desktop full", "0 open full", "0 look 3000", "3000 offer no",
          "3000 desktop hidden", "3000 look 5000", "5000 offer no"}},
    });
}

// Between modes nothing is followed: the screen changes, the desktop's state changes, nothing is
// ordered and nothing is told.
TEST(DesktopFollow, OrdersNothingWhileNoModeIsOpen) {
    RunCases({
        {"a window closed, then the screen and the desktop's state change",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 close", "1000 screen 0 0 1280 720",
          "1000 area 0 0 1280 720", "1000 desktop full", "1000 server 1280 720", "1000 look 6000",
          "6000 place none", "6000 size none", "6000 take none"}},
    });
}

// One answer for the pause and the screen saver: the game is in front of the player while it is
// shown, has the focus and no screen locker holds the screen. A locker holds the keyboard by a grab
// that moves no focus and covers the screen with a window of its own while it does; a hotkey's
// grab lasts a moment, and the window manager's (a title-bar drag, a window menu, the desktop's
// menu, Alt+Tab) as long as the player holds it, with the game's window in sight.
TEST(DesktopFollow, IsInFrontOfThePlayerOnlyWhileShownWithTheFocusAndUnlocked) {
    RunCases({
        {"in play, minimised, restored, the focus elsewhere and back",
         {"0 open window",
          "0 look",
          "0 place 560 240 800 600",
          "0 front yes",
          "100 desktop hidden",
          "100 focus off",
          "100 look",
          "100 front no",
          "200 desktop window",
          "200 look",
          "200 front no",
          "300 focus on",
          "300 look",
          "300 front yes",
          "400 focus off",
          "400 look",
          "400 front no",
          "500 focus on",
          "500 look",
          "500 front yes"}},
        {"with no window manager the shown window is in front without the focus",
         {"0 wm none", "0 focus off", "0 open window", "0 look", "0 place 560 240 800 600", "0 front yes",
          "100 desktop hidden", "100 look", "100 front no", "200 desktop window", "200 look",
          "200 front yes"}},
        {"a window minimised that keeps the focus",
         {"0 open full", "0 look", "100 desktop hidden", "100 look", "100 front no"}},
        {"a locker's grab and cover: out of play at its second second, back at the unlock",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 grab on", "1000 cover on",
          "1000 look 2950", "2950 front yes", "2950 locked no", "3000 look", "3000 front no",
          "3000 locked yes", "3000 look 9000", "9000 front no", "9000 grab off", "9000 cover off",
          "9000 look", "9000 front yes", "9000 locked no", "9000 place none"}},
        {"a locker that covers the screen after its grab: its two seconds count from the cover",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look", "1000 grab on", "1000 look 1500",
          "1500 cover on", "1500 look 3450", "3450 front yes", "3500 look", "3500 front no"}},
        {"the window manager's grab held long (a title-bar drag, a menu, Alt+Tab) pauses nothing",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 grab on", "1000 look 9000",
          "9000 front yes", "9000 locked no", "9000 grab off", "9000 look", "9000 front yes"}},
        {"another window over the game without a grab is no lock: the focus it takes decides",
         {"0 sdl full", "0 desktop full", "0 open full", "0 look", "1000 cover on", "1000 look 4000",
          "4000 front yes", "4000 focus off", "4000 look", "4000 front no", "4000 locked no"}},
        {"a hotkey's grab and cover of 0.2 s and an Alt+Tab's held for 1.9 s pause nothing",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 grab on", "1000 cover on",
          "1000 look 1200", "1200 grab off", "1200 cover off", "1250 look 2000", "2000 grab on",
          "2000 cover on", "2000 look 3900", "3900 front yes", "3900 grab off", "3950 look 6000",
          "6000 front yes"}},
        {"a lock's time counts anew: two grabs with a gap are no lock",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 cover on", "1000 grab on",
          "1000 look 2500", "2550 grab off", "2550 look", "2600 grab on", "2600 look 4550", "4550 front yes",
          "4600 look", "4600 front no"}},
        {"the focus moved under a lock (a window opened and closed, a client's focus) keeps it locked",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 grab on", "1000 cover on",
          "1000 look 3000", "3000 front no", "4000 focus off", "4000 look", "4000 front no", "6000 focus on",
          "6000 look 9000", "9000 front no", "9000 locked yes", "9000 grab off", "9000 cover off",
          "9000 look", "9000 front yes"}},
        {"a lock held as the game starts, before it ever had the focus: locked all the same",
         {"0 grab on", "0 cover on", "0 focus off", "0 sdl full", "0 desktop full", "0 open full",
          "0 look 1950", "1950 front no", "1950 locked no", "2000 look", "2000 locked yes", "2000 focus on",
          "2000 look 5000", "5000 front no", "5000 grab off", "5000 cover off", "5000 look", "5000 front yes",
          "5000 locked no"}},
        {"on Wayland a game that has never had the focus may be behind a lock: locked until its first "
         "focus, then only away without it",
         {"0 lock-by-focus on", "0 focus off", "0 sdl full", "0 desktop full", "0 open full", "0 look",
          "0 front no", "0 locked yes", "3000 focus on", "3000 look", "3000 front yes", "3000 locked no",
          "4000 focus off", "4000 look", "4000 front no", "4000 locked no"}},
        {"on Wayland a seat with a pointer alone is given no focus: the pointer's arrival on the window "
         "stands for it",
         {"0 lock-by-focus on", "0 seat pointer", "0 focus off", "0 sdl full", "0 desktop full",
          "0 open full", "0 look", "0 front no", "0 locked yes", "3000 reach on", "3000 look",
          "3000 front yes", "3000 locked no", "4000 reach off", "4000 look", "4000 front yes"}},
        {"on Wayland a seat with neither a keyboard nor a pointer: the shown window is in front at once",
         {"0 lock-by-focus on", "0 seat none", "0 focus off", "0 sdl full", "0 desktop full", "0 open full",
          "0 look", "0 front yes", "0 locked no"}},
        {"a lock held before the watch began locks at the first look, and its end gives the game back",
         {"0 grab unseen", "0 cover on", "0 focus off", "0 sdl full", "0 desktop full", "0 open full",
          "0 look", "0 front no", "0 locked yes", "3000 grab off", "3000 cover off", "3000 focus on",
          "3000 look", "3000 front yes", "3000 locked no"}},
        {"a grab held before the watch began with the window in sight locks nothing",
         {"0 grab unseen", "0 open window", "0 look", "0 place 560 240 800 600", "0 look 5000",
          "5000 front yes", "5000 locked no"}},
        {"a locker over a game opened later than the clock's start",
         {"0 look", "7000 sdl full", "7000 desktop full", "7000 open full", "7000 look 8000", "8000 grab on",
          "8000 cover on", "8000 look 9950", "9950 front yes", "10000 look", "10000 front no"}},
        {"a lock taken while another window had the focus, told as the manager gives the game the "
         "focus under it: no moment back in play",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 focus off", "1000 look 5000",
          "5000 front no", "5000 grab unseen", "5000 cover on", "5000 focus on", "5000 look", "5000 front no",
          "5000 locked yes", "5000 look 9000", "9000 front no", "9000 grab off", "9000 cover off",
          "9000 look", "9000 front yes"}},
        {"a grab held a minute with nothing touched and nothing over the game (xtrlock) locks, "
         "and its end gives the game back",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 grab on", "1000 look 60950",
          "60950 front yes", "61000 look", "61000 front no", "61000 locked yes", "61000 look 65000",
          "65000 front no", "65000 grab off", "65000 input", "65000 look", "65000 front yes"}},
        {"a hotkey's grab of a second after seventy seconds untouched is no lock: the grab's own "
         "minute counts",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 look 70000", "70000 grab on",
          "70000 look 71000", "71000 front yes", "71000 locked no", "71000 grab off", "71050 look",
          "71050 front yes"}},
        {"where the server cannot tell the player's input a grab alone is never a lock; a locker's "
         "cover still is",
         {"0 input unknown", "0 open window", "0 look", "0 place 560 240 800 600", "1000 grab on",
          "1000 look 90000", "90000 front yes", "90000 locked no", "90000 cover on", "90000 look 92000",
          "92000 front no", "92000 locked yes", "92000 grab off", "92000 cover off", "92000 look",
          "92000 front yes"}},
        {"X's screen saver on is away until it ends, in a window or full screen",
         {"0 open window",   "0 look",         "0 place 560 240 800 600",
          "1000 saver on",   "1000 look",      "1000 front no",
          "1000 locked yes", "1000 look 5000", "5000 front no",
          "5000 saver off",  "5000 look",      "5000 front yes",
          "5000 locked no",  "6000 sdl full",  "6000 desktop full",
          "6000 open full",  "6000 look",      "7000 saver on",
          "7000 look",       "7000 front no",  "7000 saver off",
          "7000 look",       "7000 front yes"}},
        {"the idle minute counts from the player's last touch: a drag or a switcher held and moved "
         "locks nothing",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 grab on", "1000 look 30000",
          "30000 input", "30000 look 89950", "89950 front yes", "89950 locked no", "90000 look",
          "90000 front no"}},
        {"the focus passed to another window for a moment under a switcher's grab (mutter's Alt+Tab) "
         "leaves the game in front; away longer, it is out of play until the focus comes back",
         {"0 open window",  "0 look",         "0 place 560 240 800 600",
          "1000 grab on",   "1000 look",      "1010 focus off",
          "1010 look",      "1010 front yes", "1030 focus on",
          "1030 look",      "1030 front yes", "2000 focus off",
          "2000 look 2200", "2200 front yes", "2250 look",
          "2250 front no",  "3800 focus on",  "3800 look",
          "3800 front yes", "4000 grab off",  "4000 look",
          "4000 front yes"}},
        {"a game that never had the focus is not in front for a moment under a grab",
         {"0 grab on", "0 focus off", "0 open window", "0 look", "0 place 560 240 800 600", "0 front no",
          "0 look 1000", "1000 front no"}},
        {"the focus lost with no grab held: out of play at once",
         {"0 open window", "0 look", "0 place 560 240 800 600", "1000 focus off", "1000 look",
          "1000 front no"}},
        {"a player away a minute with no grab held is no lock",
         {"0 open window", "0 look", "0 place 560 240 800 600", "0 look 70000", "70000 front yes",
          "70000 locked no"}},
    });
}

// The table itself: a step mistyped fails its row rather than reading as another step.
TEST(DesktopFollow, AMistypedStepFailsItsRow) {
    for (const char* step : {"0 desktop fulll", "0 focus of", "0 place 1 2 3", "0 area 0 0 640 x",
                             "0 wm metacity", "0 take fullscreen", "0 looks", "0 monitors 0 0 640"}) {
        SCOPED_TRACE(step);
        EXPECT_NONFATAL_FAILURE(TFollowRun("mistyped").Step(step), "mistyped");
    }
}

} // namespace desktop_follow_test_cpp
