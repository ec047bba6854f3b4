// The game-wide keys, one tick at a time: pause, Escape through fades, pauses and dialogs, the
// block while typing, full screen, the quits, the framework's hot keys and the speed modes.
#include "Scoped.h"
#include "loop_fixture.h"

#include "core/game_keys.h"
#include "framework/cc_draw.h"

#include <functional>

namespace coretest {
namespace keys_test_cpp {

// Feeds key and mouse events to the game a tick at a time and checks what the game-wide keys do to
// the pause, the fades, the screen and the exit. Tick runs the whole LogicWrapper and returns its
// result, -1 when the game ends. PumpAndReadKeys runs only the event drain and ReadKeys, so that
// nothing else in the tick can move a fade or a screen on. Keys, flags and the fade are shared
// state, so tests with rows of cases put them back before each row.
class KeysTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        InitGame();
        Game->FixedRateLogic->Init();
        // Escape and a terminate lead to this screen, so it has to exist before a test presses
        // anything.
        Game->ExitScreen = std::make_shared<TExitScreen>();
    }
    static void Press(int key) { Post(platform::EVENT_KEY_DOWN, key); }
    int Tick() { return Game->LogicWrapper(); }
    // The tick's event drain and game-wide keys alone.
    static int PumpAndReadKeys() {
        // Posted keys reach the tables only through this drain, so ReadKeys would miss them if it
        // ran first.
        Game->DoPeekEvent();
        return Game->ReadKeys();
    }
    TGameFade& Fade() { return *Game->GameFade; }
    // The toggle opens a mode. Without a display (the sanitizer build runs these tests so) the game
    // refuses SDL's off-screen driver unless it is asked for by name.
    static const char* ModeDriver() {
        const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
        return noDisplay ? "offscreen" : std::getenv("SDL_VIDEODRIVER");
    }
};

TEST_F(KeysTest, PauseAndEscapeInOneTickPauseAndDropTheEscape) {
    Press(platform::vk::P);
    // Both keys are pending in the same tick. The pause is handled and the Escape thrown away, as
    // otherwise it could start a fade or end the pause at once.
    Press(platform::vk::ESCAPE);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Game->Paused, 1);
    EXPECT_EQ(Fade().Active, 0);
}

TEST_F(KeysTest, EscapeFinishesAFadeInAsAbortedAndAFadeOutAsDone) {
    // The second argument gives the direction: 0 fades in and 1 fades out.
    Fade().Init(500, 0, nullptr, 0, 0, nullptr);
    Press(platform::vk::ESCAPE);
    PumpAndReadKeys();
    EXPECT_EQ(Fade().Active, 0);
    EXPECT_EQ(Fade().FadeInAborted, 1);
    EXPECT_EQ(Fade().AbortKey, 0);

    // The destination is set before the fade-out ends, because the switch goes to whatever screen
    // is named here.
    Game->DestinationTScreen = next;
    Fade().Init(500, 1, nullptr, 0, 0, nullptr);
    Press(platform::vk::ESCAPE);
    // A whole tick is needed this time, since reading the keys only finishes the fade and the
    // screen changes later in the tick.
    Tick();
    EXPECT_EQ(Game->CurrentTScreen, next) << "the switch follows the finished fade-out";
}

TEST_F(KeysTest, EscapeWhilePausedResumesSilentlyWithoutLeaving) {
    Game->Paused = 1;
    // Drops the sounds recorded so far, so the loop below sees only what this tick plays.
    audio->Clear();
    Press(platform::vk::ESCAPE);
    Tick();
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(Fade().Active, 0);
    EXPECT_EQ(Game->CurrentTScreen, screen);
    for (const platform::TAudioEvent& e : audio->Events())
        EXPECT_NE(e.what, "cue") << "no escape sound";
}

TEST_F(KeysTest, EscapeOwnedByADialogIsPutBack) {
    Game->IgnoreEscapeKey = 1;
    Press(platform::vk::ESCAPE);
    PumpAndReadKeys();
    EXPECT_EQ(Fade().Active, 0);
    // Reading the key would normally use it up. The hit is pending again, so the dialog that owns
    // Escape can still answer it.
    EXPECT_EQ(KeyHit(platform::vk::ESCAPE), 1);
}

// A screen that leaves for the exit screen on Escape and answers with a fade length the test
// chooses.
class TLongEscapeScreen : public TScreen {
public:
    int length = 0;
    int SetEscDestination() override {
        Game->DestinationTScreen = Game->ExitScreen;
        return length;
    }
};

TEST_F(KeysTest, EscapeFadesOutOverTheScreensLengthAndTakesTheMusicOnlyWhenAsked) {
    struct TCase {
        int length, fadeMusic;
        float expectedTicks;
        bool withMusic;
    };
    // A tick is 5 ms, so 1500 ms make 300 ticks. A length of 0 stands for the default, which comes
    // out at 100 ticks or 500 ms.
    const TCase cases[] = {{0, 1, 100.0f, true}, {1500, 1, 300.0f, true}, {0, 0, 100.0f, false}};
    for (const TCase& c : cases) {
        auto leaving = std::make_shared<TLongEscapeScreen>();
        leaving->length = c.length;
        Game->CurrentTScreen = leaving;
        Game->FadeMusic = c.fadeMusic;
        // The row before leaves its fade running, and Escape would finish that one and not start a
        // new one.
        Fade().Active = 0;
        Press(platform::vk::ESCAPE);
        PumpAndReadKeys();
        EXPECT_EQ(Fade().Active, 1);
        EXPECT_EQ(Fade().Out, 1);
        EXPECT_NEAR(float(Fade().Length), c.expectedTicks, 1.0f) << c.length;
        EXPECT_EQ(Fade().Channel != nullptr, c.withMusic);
        // Turning the music fade off holds for one Escape only: the flag is back at 1 afterwards.
        EXPECT_EQ(Game->FadeMusic, 1);
        EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
    }
}

TEST_F(KeysTest, ABlockSilencesEveryKeyButAClickStillResumes) {
    Game->BlockKeys = 1;
    // The codes are P, Escape and F, so pausing, leaving and a hot key are all tried under the
    // block.
    for (int key : {80, 27, 70})
        Press(key);
    Post(platform::EVENT_KEY_DOWN, platform::vk::LWIN);
    Post(platform::EVENT_KEY_DOWN, platform::vk::Q);
    EXPECT_EQ(PumpAndReadKeys(), 0);
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(Fade().Active, 0);
    EXPECT_EQ(Game->InstantExit, 0);

    Game->Paused = 1;
    Post(platform::EVENT_MOUSE_DOWN, 1);
    // Draining here and again in PumpAndReadKeys does not lose the click: the second drain finds
    // no new button event and leaves the hit for ReadKeys.
    Game->DoPeekEvent();
    PumpAndReadKeys();
    EXPECT_EQ(Game->Paused, 0);
}

TEST_F(KeysTest, CommandQuitsAtOnceWhileControlQAndEscapeFirstDoNot) {
    Post(platform::EVENT_KEY_DOWN, platform::vk::LCONTROL);
    Press(platform::vk::Q);
    EXPECT_EQ(Tick(), 1) << "Control+Q is no quit";

    FlushKeys();
    // Escape is handled before the quit chord. Its fade flushes the keys, so the Command+Q pressed
    // in the same tick finds nothing and the game goes on.
    Press(platform::vk::ESCAPE);
    Post(platform::EVENT_KEY_DOWN, platform::vk::LWIN);
    Press(platform::vk::Q);
    EXPECT_EQ(Tick(), 1) << "the Escape fade's flush drops the held keys";
    EXPECT_EQ(Fade().Active, 1);

    Fade().Finish();
    // Puts the usual screen back after the Escape fade, so that the quit is tested from the same
    // starting point.
    Game->CurrentTScreen = screen;
    Post(platform::EVENT_KEY_DOWN, platform::vk::RWIN);
    Press(platform::vk::Q);
    EXPECT_EQ(Tick(), -1);
    EXPECT_EQ(Fade().Active, 0) << "no fade";
}

// A letter a screen or a dialog takes (LetterHit) is its plain press, or one with Shift or Control:
// pressed with Alt or Command held, either side, it is their chord's, and its hit goes unanswered,
// in the tables as in a blocking wait's polled input. The pause key is such a letter.
TEST_F(KeysTest, ALetterPressedWithAltOrCommandIsNoLetterOfAScreen) {
    using namespace platform::vk;
    struct TRow {
        const char* name;
        int modifier; // 0: none
        int letter;   // LetterHit's answer
    };
    const TRow rows[] = {{"plain", 0, 1},           {"Shift", LSHIFT, 1},    {"Control", RCONTROL, 1},
                         {"left Alt", LMENU, 0},    {"right Alt", RMENU, 0}, {"left Command", LWIN, 0},
                         {"right Command", RWIN, 0}};
    for (bool polled : {false, true}) {
        for (const TRow& row : rows) {
            const std::string name = std::string(row.name) + (polled ? ", polled" : "");
            // Both calls are needed: a flush keeps modifiers that are still held, so a modifier
            // from the row before has to be released first.
            platform::ReleaseHeldKeys();
            FlushKeys();
            // Polled input is switched on before the keys are posted, because the platform's state
            // knows only the presses made after that.
            if (polled) ccEnablePolledInput();
            if (row.modifier != 0) Post(platform::EVENT_KEY_DOWN, row.modifier);
            Press(Y);
            // The letter and its modifier are both up again before the drain. The answer must
            // therefore come from the modifiers noted at the press, not from what is held now.
            Post(platform::EVENT_KEY_UP, Y);
            if (row.modifier != 0) Post(platform::EVENT_KEY_UP, row.modifier);
            Game->DoPeekEvent();
            EXPECT_EQ(LetterHit(Y), row.letter) << name;
            EXPECT_EQ(KeyHit(Y), 0) << name << ": the hit is taken either way";
            // Back to the tables before the next row, whose FlushKeys would otherwise clear the
            // platform's state and leave theirs.
            if (polled) ccDisablePolledInput();
        }
    }
    // Alt pressed after the letter makes no chord of it.
    platform::ReleaseHeldKeys();
    FlushKeys();
    Press(Y);
    Post(platform::EVENT_KEY_DOWN, LMENU);
    Game->DoPeekEvent();
    EXPECT_EQ(LetterHit(Y), 1);
    platform::ReleaseHeldKeys();
    FlushKeys();
    // Alt+P pauses nothing; P does.
    Post(platform::EVENT_KEY_DOWN, LMENU);
    Press(P);
    Tick();
    EXPECT_EQ(Game->Paused, 0);
    // Alt has to be up before the next P goes down, or that press would belong to the chord as
    // well.
    Post(platform::EVENT_KEY_UP, LMENU);
    Press(P);
    Tick();
    EXPECT_EQ(Game->Paused, 1);
}

TEST_F(KeysTest, AltEnterHeldTogglesFullScreenOnce) {
    testsupport::ScopedEnv driver("SDL_VIDEODRIVER", ModeDriver());
    Game->FullScreen = 0;
    Post(platform::EVENT_KEY_DOWN, platform::vk::LMENU);
    Press(platform::vk::RETURN);
    PumpAndReadKeys();
    // Keeps whatever the first tick led to, so the second check asks just one thing: the chord,
    // still held, does not toggle again.
    int after = Game->FullScreen;
    PumpAndReadKeys();
    EXPECT_EQ(Game->FullScreen, after);
}

// Reads Enter as a typed character, as a text field does, and leaves the key's hit pending.
class TTypedEnterScreen : public TScreen {
public:
    int typedEnters = 0;
    int SpecificKeys() override {
        // Reads up to the 0 that marks the end, so every Enter typed since the last flush is
        // counted and other characters are dropped.
        for (int c = GetChar(); c != 0; c = GetChar())
            if (c == platform::vk::RETURN) ++typedEnters;
        return 0;
    }
};

TEST_F(KeysTest, AChordCountsEachPressMadeWithItsModifiersAndTakesItsKey) {
    using namespace platform::vk;
    enum : int { D = platform::EVENT_KEY_DOWN, U = platform::EVENT_KEY_UP, R = platform::EVENT_KEY_REPEAT };
    struct TKey {
        int id, key;
    };
    struct TCase {
        const char* name;
        std::vector<std::vector<TKey>> ticks; // the events before each tick
        int toggles, quit;
        int enter; // the screen gets the Return: its typed Enter and its pending hit
        // At 1 the framework's own hot keys are off. Rows that set 0 show that Command+Shift+F
        // toggles once though F is a hot key too, and that X quits with Control but not alone.
        int ignoreFrameworkKeys = 1;
        int typing = 0; // a text field has the keys (BlockKeys)
    };
    // The row with three taps shows the counting: ticks 1, 2 and 3 each bring a new Return while
    // Alt is down and toggle once. The repeat in tick 4 and the releases in tick 5 add nothing, so
    // the total is 3.
    const TCase cases[] = {
        {"Alt+Return tapped", {{{D, LMENU}, {D, RETURN}, {U, RETURN}}}, 1, 0, 0},
        {"Alt let go before the tick", {{{D, RMENU}, {D, RETURN}, {U, RETURN}, {U, RMENU}}}, 1, 0, 0},
        {"Alt+Return held, repeating",
         {{{D, LMENU}, {D, RETURN}}, {{R, RETURN}}, {{R, LMENU}, {R, RETURN}}, {{U, RETURN}, {U, LMENU}}},
         1,
         0,
         0},
        {"Return alone", {{{D, RETURN}, {U, RETURN}}}, 0, 0, 1},
        {"Return before Alt", {{{D, RETURN}, {D, LMENU}, {U, RETURN}, {U, LMENU}}}, 0, 0, 1},
        {"Alt after a pending Return", {{{D, RETURN}, {U, RETURN}}, {{D, LMENU}}}, 0, 0, 1},
        {"Command+Shift+F tapped",
         {{{D, LWIN}, {D, RSHIFT}, {D, F}, {U, F}, {U, RSHIFT}, {U, LWIN}}},
         1,
         0,
         0},
        {"Command+Shift+F tapped, F a hot key too",
         {{{D, LWIN}, {D, LSHIFT}, {D, F}, {U, F}, {U, LSHIFT}, {U, LWIN}}},
         1,
         0,
         0,
         0},
        {"Command+F", {{{D, LWIN}, {D, F}, {U, F}, {U, LWIN}}}, 0, 0, 0},
        {"Command+Q tapped", {{{D, RWIN}, {D, Q}, {U, Q}, {U, RWIN}}}, 0, 1, 0},
        {"Q alone", {{{D, Q}, {U, Q}}}, 0, 0, 0},
        {"Control+X tapped", {{{D, LCONTROL}, {D, X}, {U, X}, {U, LCONTROL}}}, 0, 1, 0, 0},
        {"X alone", {{{D, X}, {U, X}}}, 0, 0, 0, 0},
        {"Alt held, Return tapped twice",
         {{{D, LMENU}, {D, RETURN}, {U, RETURN}}, {{D, RETURN}, {U, RETURN}}, {{U, LMENU}}},
         2,
         0,
         0},
        {"Alt held, Return tapped three times, the last one held",
         {{{D, RMENU}, {D, RETURN}, {U, RETURN}},
          {{D, RETURN}, {U, RETURN}},
          {{D, RETURN}},
          {{R, RETURN}},
          {{U, RETURN}, {U, RMENU}}},
         3,
         0,
         0},
        {"Alt let go after a toggle, then Return",
         {{{D, LMENU}, {D, RETURN}, {U, RETURN}}, {{U, LMENU}}, {{D, RETURN}, {U, RETURN}}},
         1,
         0,
         1},
        {"Alt+Return while typing", {{{D, LMENU}, {D, RETURN}, {U, RETURN}, {U, LMENU}}}, 0, 0, 0, 1, 1},
        {"Return while typing", {{{D, RETURN}, {U, RETURN}}}, 0, 0, 1, 1, 1},
    };
    testsupport::ScopedEnv driver("SDL_VIDEODRIVER", ModeDriver());
    Game->FullScreen = 0;
    for (const TCase& c : cases) {
        platform::ReleaseHeldKeys();
        FlushKeys();
        auto typing = std::make_shared<TTypedEnterScreen>();
        Game->CurrentTScreen = typing;
        Game->InstantExit = 0;
        Game->IgnoreFrameworkKeys = c.ignoreFrameworkKeys;
        Game->BlockKeys = c.typing;
        int toggles = 0;
        for (const std::vector<TKey>& tick : c.ticks) {
            for (TKey k : tick) {
                Post(k.id, k.key);
                // A real Return also arrives as a typed character, so one is posted with each
                // press. This lets the test see whether a chord took the character along with the
                // hit.
                if (k.id == D && k.key == RETURN) Post(platform::EVENT_KEY_CHAR, RETURN);
            }
            // Compared tick by tick, because two toggles bring FullScreen back to where it began
            // and a check at the end would miss them.
            const int before = Game->FullScreen;
            PumpAndReadKeys();
            toggles += Game->FullScreen != before ? 1 : 0;
        }
        typing->SpecificKeys(); // what a text field would read now
        EXPECT_EQ(toggles, c.toggles) << c.name;
        EXPECT_EQ(Game->InstantExit, c.quit) << c.name;
        EXPECT_EQ(typing->typedEnters, c.enter) << c.name;
        // The typed Enter and the pending hit must agree: a chord takes both from the screen, and
        // a plain Return leaves it both.
        EXPECT_EQ(KeyHit(RETURN), c.enter) << c.name;
    }
}

// Every flush the game makes forgets the presses and the keys let go, but keeps a modifier that is
// still held down: the next Return pressed with it is Alt+Return. An Alt let go while its key-up
// was thrown away is up afterwards.
TEST_F(KeysTest, AFlushKeepsTheModifiersStillHeldForTheNextChord) {
    using namespace platform::vk;
    struct TFlush {
        const char* name;
        std::function<void()> flush;
    };
    const TFlush flushes[] = {
        {"FlushKeys", [] { FlushKeys(); }},
        {"ccFlushAll", [] { ccFlushAll(); }},
        {"a fade's start", [this] { Fade().Init(500, 0, nullptr, 0, 0, nullptr); }},
        {"a fade's end", [this] { Fade().Finish(); }},
        {"a splash's end",
         [] {
             // Flushes once under polled input and once on the tables, as each keeps its own
             // record of the keys, then drops the events still waiting in the queue.
             ccEnablePolledInput();
             ccFlushAll();
             ccDisablePolledInput();
             ccFlushAll();
             ccDropQueuedInput();
         }},
        {"queued input dropped",
         [] {
             ccDropQueuedInput();
             ccFlushAll();
         }},
    };
    for (const TFlush& f : flushes) {
        for (bool letGo : {false, true}) {
            const std::string name = std::string(f.name) + (letGo ? ", Alt let go" : ", Alt held");
            platform::ReleaseHeldKeys();
            FlushKeys();
            // The row that starts a fade leaves it running, and the keys pressed below would act
            // on it.
            Fade().Active = 0;
            Post(platform::EVENT_KEY_DOWN, LMENU);
            // An ordinary key goes down beside Alt: the flush has to forget A, both held and hit,
            // while it keeps the modifier.
            Press(A);
            Game->DoPeekEvent();
            if (letGo) Post(platform::EVENT_KEY_UP, LMENU); // queued: some flushes drop it unread
            f.flush();
            // Some flushes leave the queued key-up for this drain and others have thrown it away.
            // Alt must be up in both cases.
            Game->DoPeekEvent();
            EXPECT_EQ(KeyDown(LMENU), letGo ? 0 : 1) << name;
            EXPECT_EQ(KeyDown(A), 0) << name;
            EXPECT_EQ(KeyHit(A), 0) << name;
            Press(RETURN);
            Game->DoPeekEvent();
            // Shows what the flush is judged by: the next Return carries Alt only if Alt is really
            // still down.
            EXPECT_EQ(ModifiersAtHits(RETURN), letGo ? 0 : int(MOD_ALT)) << name;
        }
    }
}

// A modifier alone ends no fade: it starts a chord. Alt+Return during a fade-in changes the mode
// and leaves the fade running; any other key still ends it as a skip.
TEST_F(KeysTest, AModifierAloneEndsNoFadeAndAnAltEnterInAFadeInPressesNothing) {
    using namespace platform::vk;
    testsupport::ScopedEnv driver("SDL_VIDEODRIVER", ModeDriver());
    Game->FullScreen = 0;
    // Long enough to outlast the few ticks of this test, so that only a key can end the fade.
    Fade().Init(2000, 0, nullptr, 0, 0, nullptr);
    // Alt comes last and stays down for the Return below. The other three are released first,
    // which leaves a chord of Alt alone.
    for (int key : {LSHIFT, RCONTROL, RWIN, LMENU}) {
        Post(platform::EVENT_KEY_DOWN, key);
        Tick();
        EXPECT_EQ(Fade().Active, 1) << key;
    }
    for (int key : {LSHIFT, RCONTROL, RWIN})
        Post(platform::EVENT_KEY_UP, key);
    Press(RETURN);
    Post(platform::EVENT_KEY_CHAR, RETURN);
    Post(platform::EVENT_KEY_UP, RETURN);
    Tick();
    EXPECT_EQ(Game->FullScreen, 1);
    EXPECT_EQ(Fade().Active, 1);
    EXPECT_EQ(Fade().FadeInAborted, 0);
    // With Alt released, Space is a plain key. It ends the fade, which is marked as aborted with
    // Space as the key.
    Post(platform::EVENT_KEY_UP, LMENU);
    Press(SPACE);
    Tick();
    EXPECT_EQ(Fade().Active, 0);
    EXPECT_EQ(Fade().FadeInAborted, 1);
    EXPECT_EQ(Fade().AbortKey, SPACE);
}

TEST_F(KeysTest, ATerminateEndsAtTheExitScreenEvenDuringAFadeIn) {
    Game->FadeOnExit = 0;
    Post(platform::EVENT_APP_TERMINATE, 0);
    // Without a fade on exit the terminate ends the game in the very tick that reads it.
    EXPECT_EQ(Tick(), -1);

    Game->FadeOnExit = 1;
    // Clears what the first terminate may have set, so the second one has to go through the fade.
    Game->InstantExit = 0;
    Fade().Init(2000, 0, nullptr, 0, 0, nullptr);
    Post(platform::EVENT_APP_TERMINATE, 0);
    // The game goes on for now: the running fade-in is ended and a fade-out to the exit screen
    // takes its place in the same tick.
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Fade().FadeInAborted, 0) << "the fade-in ends unmarked";
    EXPECT_EQ(Fade().Out, 1);
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
    int ticks = 0;
    // Runs the fade-out to its end. The limit keeps the test from hanging if the game never
    // reports -1.
    while (Tick() != -1 && ticks < 1000)
        ++ticks;
    EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
}

TEST_F(KeysTest, FrameworkKeysCycleFlipSyncAndSoundDriverAndWaitForDebug) {
    Game->IgnoreFrameworkKeys = 0;
    Press(platform::vk::T);
    PumpAndReadKeys();
    EXPECT_EQ(Game->Fast, 0);
    EXPECT_EQ(KeyHit(platform::vk::T), 1) << "T stays pending while Debug is 0";

    Game->Debug = 1;
    // Starting from 1, three presses go to -1, then 0, then back to 1, a full round.
    ccFlipSync = 1;
    std::vector<int> syncs;
    for (int i = 0; i < 3; ++i) {
        Press(platform::vk::I);
        PumpAndReadKeys();
        syncs.push_back(ccFlipSync);
    }
    EXPECT_EQ(syncs, (std::vector<int>{-1, 0, 1}));

    Game->SoundDriver = "None";
    Press(platform::vk::H);
    PumpAndReadKeys();
    EXPECT_EQ(Game->SoundDriver, "FreeAudio");
    // A name outside the cycle has no successor and is kept. The A pressed along with H shows that
    // the key flush happens even then.
    Game->SoundDriver = "Unknown";
    Press(platform::vk::H);
    Press(platform::vk::A);
    PumpAndReadKeys();
    EXPECT_EQ(Game->SoundDriver, "Unknown");
    EXPECT_EQ(KeyHit(platform::vk::A), 0) << "flushed all the same";
}

TEST_F(KeysTest, DebugKeyWithShiftShowsTheFrameRateOnly) {
    Game->IgnoreDebugKey = 0;
    // Shift is posted before D, so it is already down when D is read.
    Post(platform::EVENT_KEY_DOWN, platform::vk::LSHIFT);
    Press(platform::vk::D);
    PumpAndReadKeys();
    EXPECT_EQ(Game->Debug, 1);
    EXPECT_EQ(Game->DebugShowFPSOnly, 1);
}

TEST_F(KeysTest, SlowMotionKeepsTheTickCountOfALength) {
    Game->SlowMotionOn();
    EXPECT_FLOAT_EQ(Game->FixedRateLogic->MS, 20.0f);
    // A length of 1000 ms stays at 200 ticks, the count at 5 ms, although a tick now takes 20 ms.
    // Dividing by 20 would give 50 and the animation would not slow down.
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(1000), 200.0f);
    Game->SlowMotionOff();
    EXPECT_FLOAT_EQ(Game->FixedRateLogic->MS, 5.0f);
    Game->FastOff();
    EXPECT_EQ(Game->Fast, 0);
}

} // namespace keys_test_cpp
} // namespace coretest
