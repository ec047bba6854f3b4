// The level-complete panel: the profile after a win (checked in its file), the panel's ticks from
// opening to "Click Anywhere" and on, what the game screen leaves undrawn under it, the Ctrl keys
// that do nothing under it, the snow, and the time texts.
#include "game_fixture.h"

#include "board/board_particles.h"
#include "game/TGameFinishedScreen.h"
#include "game/particle_images.h"
#include "media/TMousePointer.h"
#include "platform/system/files.h"
#include "platform/system/random.h"
#include "profiles/TProfile.h"
#include "profiles/profile_file.h"
#include "screens/TLevelSelectScreen.h"

#include <algorithm>
#include <functional>

namespace gametest {
namespace level_complete_test_cpp {

// The helpers take one win through the values of LevelCompleteScreen->Active: WinLevel ends with
// 1, OpenPanel waits out the slide while it stays 1, and RollUp ends with 2. They must be called
// in that order, because each builds on the state the one before left. A failed ASSERT inside a
// helper returns from that helper only, so the test body carries on.
class LevelCompleteTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FillParticleImages(); // as the game screen's loading fills them
    }
    // The values go to the disk as well as to the profile in memory, so a later File() can be
    // compared with a known start. Flags are indices into HintsShown.
    void Profile(int level, int locked, std::initializer_list<int> flags = {}) {
        TProfile& p = *Game->CurrentProfile;
        p.CurrentLevel = level;
        p.LockedLevel = locked;
        p.ClearHints(); // exactly the flags given
        for (int f : flags)
            p.HintsShown[size_t(f)] = 1;
        p.Save();
    }
    // The level is played from the profile, won at once with Ctrl+J, and its outro runs out.
    void WinLevel(int level) {
        EnterLevel(level);
        RunIntro();
        CtrlKey(vk::J);
        // The loop stops on the very tick that opens the panel, so callers can count the slide's
        // ticks from zero. The limit of 3000 turns an outro that never ends into a failure instead
        // of a hang.
        for (int i = 0; i < 3000 && LevelCompleteScreen->Active == 0; ++i)
            Tick();
        ASSERT_EQ(LevelCompleteScreen->Active, 1) << "the panel opens at the end of the outro";
    }
    // The slide takes no more than 80 ticks, and the OK button becoming active is the sign that it
    // has ended.
    void OpenPanel() {
        for (int i = 0; i < 80; ++i)
            Tick();
        ASSERT_EQ(OK()->Active, 1);
    }
    void RollUp() {
        PressKey(vk::ESCAPE);
        for (int i = 0; i < 200 && LevelCompleteScreen->Active == 1; ++i)
            Tick();
        ASSERT_EQ(LevelCompleteScreen->Active, 2);
    }
    TButtonRef OK() const { return LevelCompleteScreen->Menu->FindButton("OK"); }
    // Decodes what is on the disk, not the profile in memory, so it shows whether a change was
    // really saved. A file that can't be read is decoded as an empty string.
    TProfileFields File() const {
        return DecodeProfileFile(
                   platform::ReadRegularFile(Game->ProfilePath + "Anna.dat", 1 << 20, nullptr).value_or(""))
            .fields;
    }
    void Frame() {
        recorder->calls.clear();
        Game->CurrentTScreen->Draw();
    }
    // Returns the last match, so text drawn several times in layers gives its top layer. The
    // pointer leads into recorder->calls and is invalid after the next Frame(), which clears that
    // list; null means the text was not drawn.
    const platform::DrawCall* Text(const std::string& text) const {
        const platform::DrawCall* found = nullptr;
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Text && call.text == text) found = &call;
        return found;
    }
    // A flake is told from other particles by its sine counter, which drives the sway.
    int Flakes() const {
        int n = 0;
        for (const TParticleRef& p : *Particles)
            n += p->MiscSineCounter ? 1 : 0;
        return n;
    }
};

TEST_F(LevelCompleteTest, AWinAdvancesAndSavesTheProfileAndChoosesWhereThePanelLeads) {
    struct TCase {
        const char* name;
        int level, locked;
        std::initializer_list<int> flags;
        int levelAfter, lockedAfter;
        bool pictureHint;
        bool finished;
    };
    // A win moves LockedLevel up to the level won plus 2 if it was lower: level 3 with 4 gives 5,
    // while level 2 with 9 stays at 9. Level 55 starts over at level 1 and leaves 56 as it is. The
    // two level 5 rows differ in flag 89, which marks the picture hint as already shown.
    const TCase cases[] = {
        {"below the highest unlocked level", 2, 9, {0, 1, 2}, 3, 9, false, false},
        {"the highest unlocked level", 3, 4, {0, 1, 2}, 4, 5, false, false},
        {"level 5 the first time", 5, 6, {0, 1, 2, 3, 4}, 6, 7, true, false},
        {"level 5 again", 5, 9, {0, 1, 2, 3, 4, 89}, 6, 9, false, false},
        {"the last level", 55, 56, {}, 1, 56, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Profile(c.level, c.locked, c.flags);
        WinLevel(c.level);
        // Read as soon as the panel opens, before any key is pressed, so the progress must be on
        // the disk by then.
        TProfileFields file = File();
        EXPECT_EQ(file.CurrentLevel, c.levelAfter);
        EXPECT_EQ(file.LockedLevel, c.lockedAfter);
        // The player's level goes up even after the last level, to 56, although the saved profile
        // goes back to 1.
        EXPECT_EQ(GameScreen->Player.Level, c.level + 1);
        EXPECT_EQ(LevelCompleteScreen->GameFinished, c.finished ? 1 : 0);
        if (c.finished) {
            EXPECT_EQ(file.Score, 0);
            EXPECT_EQ(file.Lives, 3);
            EXPECT_EQ(file.Kills, 0);
            EXPECT_EQ(file.TimeTaken, 0.0);
        }
        OpenPanel();
        RollUp();
        EXPECT_EQ(HintScroll->Active, c.pictureHint ? 1 : 0);
        if (c.pictureHint) {
            EXPECT_EQ(HintScroll->Hint, 21);
            // The flag follows from the level: 88 + 5 / 5 is 89 for level 5, and 88 + 55 / 5 is 99
            // for level 55.
            EXPECT_EQ(File().HintsShown[size_t(88 + c.level / 5)], 1);
            // The hint scroll gets 80 ticks before Enter is pressed to close it, and the next loop
            // waits until it has gone.
            for (int i = 0; i < 80; ++i)
                Tick();
            PressKey(vk::RETURN);
            for (int i = 0; i < 100 && HintScroll->Active; ++i)
                Tick();
        }
        // Called directly to check the choice of screen alone, without clicking through the prompt
        // and its fade.
        LevelCompleteScreen->SetEscDestination();
        EXPECT_EQ(Game->DestinationTScreen,
                  c.finished ? TScreenRef(GameFinishedScreen) : TScreenRef(LevelSelectScreen));
        // The cases share one game, so the screen is killed and any running fade stopped before
        // the next level is entered.
        GameScreen->Kill();
        Game->GameFade->Active = 0;
    }
}

TEST_F(LevelCompleteTest, TheTitleNamesTheLevelJustWonAndTheTotalsGrowOnce) {
    Profile(6, 8, {0, 1, 2, 3, 4, 5});
    // Starting from zero makes the total equal the level's own kills after one addition; adding
    // them twice would give double.
    GameScreen->Player.TotalKills = 0;
    WinLevel(6);
    const TPlayer& player = GameScreen->Player;
    EXPECT_EQ(player.Level, 7);
    EXPECT_EQ(player.TotalKills, player.Kills);
    EXPECT_DOUBLE_EQ(player.TotalTimeTaken, double(player.TimeTaken));
    EXPECT_DOUBLE_EQ(File().TimeTaken, double(player.TimeTaken));
    OpenPanel();
    Frame();
    // The player's level is already 7 here, so the title has to be worked out from the level
    // before it.
    EXPECT_TRUE(Text("Level 6"));
}

TEST_F(LevelCompleteTest, ThePanelReadsNoInputWhileSlidingAndAnyConfirmationRollsItUp) {
    struct TCase {
        const char* name;
        std::function<void()> act;
        int clicks; // of OK's click sound
    };
    const TCase cases[] = {
        {"Escape", [] { PressKey(vk::ESCAPE); }, 1},
        {"left click anywhere", [] { ClickAt(60, 60); }, 1},
        {"right click anywhere",
         [] {
             Post(platform::EVENT_MOUSE_DOWN, 3, 60, 60);
             Post(platform::EVENT_MOUSE_UP, 3, 60, 60);
         },
         1},
        {"OK", [this] { ClickAt(OK()->x + float(OK()->w / 2), OK()->y + float(OK()->h / 2)); }, 1},
        {"Enter", [] { PressKey(vk::RETURN); }, 1},
        {"Space", [] { PressKey(vk::SPACE); }, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Profile(11, 12);
        WinLevel(11);
        EXPECT_EQ(Game->MusicFileName, "levelend.ogg");
        const std::vector<std::string> music = audio->Log(Game->MusicChannel->Id());
        EXPECT_EQ(std::count(music.begin(), music.end(), "cue levelend.ogg"), 1);
        // A click during the opening is not read.
        for (int i = 0; i < 40; ++i)
            Tick();
        // This click falls halfway through the 80 ticks. If it were kept for later instead of
        // dropped, the panel would already be rolling up when the slide ends, and the two checks
        // below would fail.
        ClickAt(60, 60);
        for (int i = 0; i < 40; ++i)
            Tick();
        EXPECT_EQ(OK()->Active, 1);
        EXPECT_EQ(LevelCompleteScreen->Unroll->Reverse, 0);
        // Leaves only the sounds of the confirmation itself to be counted.
        audio->Clear();
        c.act();
        Tick();
        EXPECT_EQ(LevelCompleteScreen->Unroll->Reverse, 1);
        EXPECT_EQ(CountCues("buttonclick"), c.clicks);
        EXPECT_EQ(OK()->Active, 0);
        GameScreen->Kill();
    }
}

TEST_F(LevelCompleteTest, ClickAnywhereContinuesOnceWithAnyButtonThroughAFadeWithTheMusic) {
    Profile(1, 2, {0, 1});
    WinLevel(1);
    OpenPanel();
    RollUp();
    Frame();
    // Text() gives the last of the draws with these words, which is why the highlight's colour is
    // what gets checked.
    const platform::DrawCall* prompt = Text("Click Anywhere");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->state.r, 255) << "the white highlight drawn last";
    audio->Clear();
    Post(platform::EVENT_MOUSE_DOWN, 3, 60, 60);
    Post(platform::EVENT_MOUSE_UP, 3, 60, 60);
    Tick();
    EXPECT_EQ(CountCues("buttonclick"), 1);
    ASSERT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->GameFade->Length, 100);
    EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);
    EXPECT_EQ(Game->DestinationTScreen, TScreenRef(LevelSelectScreen)) << "back to the map";
    // A second click during the fade must neither restart it nor change its length. Its click
    // sound is tolerated, hence a limit of 2 cues and not exactly 1.
    ClickAt(60, 60);
    Tick();
    EXPECT_EQ(Game->GameFade->Length, 100);
    EXPECT_LE(CountCues("buttonclick"), 2);
    for (int i = 0; i < 300 && Game->CurrentTScreen != LevelSelectScreen; ++i)
        Tick();
    ASSERT_EQ(Game->CurrentTScreen, TScreenRef(LevelSelectScreen));
    // The panel goes back to 0 once the map has taken over, ready for the next win.
    EXPECT_EQ(LevelCompleteScreen->Active, 0);
    EXPECT_EQ(LevelSelectScreen->Level, 2) << "the map opens on the next level";
    // Once the map has zoomed in, Enter plays that level.
    for (int i = 0; i < 400 && LevelSelectScreen->Menu->FindButton("start")->Active == 0; ++i)
        Tick();
    PressKey(vk::RETURN);
    // IntroAnim is tested for null before it is read, as the condition is polled while the screens
    // are still changing.
    const auto playing = [] {
        return Game->CurrentTScreen == GameScreen && GameScreen->IntroAnim && GameScreen->IntroAnim->Active;
    };
    for (int i = 0; i < 600 && !playing(); ++i)
        Tick();
    ASSERT_TRUE(playing());
    EXPECT_EQ(GameScreen->Player.Level, 2) << "the next level is played";
}

TEST_F(LevelCompleteTest, AtRestTheHeaderRowsAndOKStandInPlaceAndTheGameScreenDrawsLittleUnderIt) {
    Profile(11, 12);
    WinLevel(11);
    Frame();
    EXPECT_FLOAT_EQ(LevelCompleteScreen->Header->y, -90.0f) << "fully out as it opens";
    OpenPanel();
    Frame();
    EXPECT_FLOAT_EQ(LevelCompleteScreen->Header->y, 90.0f);
    EXPECT_FLOAT_EQ(OK()->y, 399.0f);
    // The rows stand 32 pixels apart.
    const float rows[] = {289, 321, 353};
    const char* labels[] = {"Score", "Matches", "Time"};
    for (int i = 0; i < 3; ++i) {
        const platform::DrawCall* label = Text(labels[i]);
        ASSERT_TRUE(label) << labels[i];
        EXPECT_FLOAT_EQ(label->y, rows[i]);
    }
    EXPECT_FALSE(Text("Hint")) << "the game screen's buttons are not drawn";
    EXPECT_EQ(GameGrid->mx, -1) << "no hover highlight";
}

TEST_F(LevelCompleteTest, CtrlQRAndJChangeNothingUnderThePanel) {
    Profile(2, 3, {0, 1});
    WinLevel(2);
    OpenPanel();
    // Taken once the panel is at rest, so a difference afterwards can only come from the keys or
    // the ticks in the loop below.
    const std::vector<TGemSnapshot> board = BoardSnapshot();
    for (int key : {vk::Q, vk::R, vk::J}) {
        CtrlKey(key);
        Tick();
    }
    EXPECT_EQ(BoardSnapshot(), board);
    EXPECT_EQ(GameScreen->Player.Alive, 1);
    EXPECT_EQ(GameScreen->Player.Level, 3);
    // The profile was given flags 0 and 1 only, so index 2 would turn to 1 if one of the keys had
    // started level 3.
    EXPECT_EQ(Game->CurrentProfile->HintsShown[2], 0) << "level 3's item hint is not taken";
    EXPECT_EQ(LevelCompleteScreen->Active, 1);
    EXPECT_EQ(CountCues("alarm"), 0);
}

TEST_F(LevelCompleteTest, ParticleDetailSetsTheNumberOfFlakes) {
    // The number is four fifths of the detail, cut down to a whole number: 99 gives 79.2 and so 79
    // flakes.
    const int expected[][2] = {{100, 80}, {80, 64}, {50, 40}, {99, 79}, {0, 0}};
    for (const auto& e : expected) {
        Particles->Clear();
        Game->Particles = e[0];
        LevelCompleteScreen->MakeSnowFlakes();
        EXPECT_EQ(Flakes(), e[1]) << "detail " << e[0];
    }
}

TEST_F(LevelCompleteTest, EachFlakeIsBuiltFromItsDrawsInOrder) {
    Particles->Clear();
    Game->Particles = 5; // four flakes
    platform::SeedRnd(1234);
    LevelCompleteScreen->MakeSnowFlakes();
    // Seeding again with the same number replays the sequence MakeSnowFlakes has just used. The
    // draws below must keep its order and ranges: one draw added, dropped or moved shifts the
    // values after it, for this flake and the following ones.
    platform::SeedRnd(1234);
    std::vector<TParticleRef> flakes;
    for (const TParticleRef& p : *Particles)
        flakes.push_back(p);
    ASSERT_EQ(flakes.size(), 4u);
    // The drawn kind picks both the image slot and the scale range at the same index, so kind 1
    // means slot 5 at a scale from 0.3 to 0.7.
    const int slots[] = {4, 5, 14, 15};
    const double scales[][2] = {{0.5, 1.1}, {0.3, 0.7}, {0.5, 1.1}, {0.4, 1.1}};
    for (const TParticleRef& flake : flakes) {
        const int direction = platform::Rand(0, 1) == 0 ? -1 : 1;
        const float dx = float(platform::Rnd(-0.2, 0.2));
        const float dy = float(platform::Rnd(0.2, 0.5));
        const int kind = platform::Rand(0, 3);
        const float scale = float(platform::Rnd(scales[kind][0], scales[kind][1]));
        const float spin = float(platform::Rnd(0.5, 1.0));
        // The height is drawn before the horizontal place; swapping these two lines would break
        // the replay.
        const int y = platform::Rand(1, 600);
        const int x = platform::Rand(1, 800);
        const int phase = platform::Rand(0, 360);
        EXPECT_EQ(flake->DoRotate, direction);
        EXPECT_FLOAT_EQ(flake->dx, dx);
        EXPECT_FLOAT_EQ(flake->dy, dy);
        ASSERT_TRUE(flake->image);
        EXPECT_EQ(flake->image, ParticleImages[slots[kind]]);
        EXPECT_FLOAT_EQ(flake->ScaleX, scale);
        EXPECT_FLOAT_EQ(flake->ScaleY, scale);
        EXPECT_FLOAT_EQ(flake->RotationSpeed, spin);
        EXPECT_FLOAT_EQ(flake->x, float(x));
        EXPECT_FLOAT_EQ(flake->y, float(y));
        // A flake starts with its sway line at its own x; only the first move adds the sway.
        EXPECT_FLOAT_EQ(flake->cx, float(x));
        ASSERT_TRUE(flake->MiscSineCounter);
        EXPECT_FLOAT_EQ(flake->MiscSineCounter->Counter, float(phase));
        EXPECT_FLOAT_EQ(flake->MiscSineCounter->Speed, 0.4f);
        EXPECT_EQ(flake->NoOutOfBounds, 1);
        EXPECT_EQ(flake->UseAlpha, 0);
    }
}

TEST_F(LevelCompleteTest, FlakesSwayAroundTheirLineReenterAtTheTopAndWrapAtTheSides) {
    Particles->Clear();
    // Four fifths of 2 is 1.6, cut down to a single flake.
    Game->Particles = 2; // one flake
    LevelCompleteScreen->MakeSnowFlakes();
    ASSERT_EQ(Flakes(), 1);
    TParticle& flake = *Particles->First();
    // Fixed speeds replace the random ones, so the distance of each move is known.
    flake.dx = 0.1f;
    flake.dy = 0.4f;
    const float cx = flake.cx;
    LevelCompleteScreen->MoveSnowFlakes();
    EXPECT_FLOAT_EQ(flake.cx, cx + 0.1f);
    // The sway reaches 30 * 0.4 = 12 pixels to either side of cx, which itself drifts by dx.
    EXPECT_FLOAT_EQ(flake.x, flake.cx + 30.0f * 0.4f * flake.MiscSineCounter->ratio);

    // Half the scaled height and width: a flake wraps only once it is wholly outside the 800 x 600
    // screen.
    const float a = flake.ScaleY * float(flake.image->h) / 2.0f;
    const float b = flake.ScaleX * float(flake.image->w) / 2.0f;
    // Just inside the lower limit: falling by 0.4 brings y to 600 + a + 0.3, past the edge. The
    // flake then starts at exactly -a, without the 0.3 carried over.
    flake.y = 600.0f + a - 0.1f;
    LevelCompleteScreen->MoveSnowFlakes();
    EXPECT_FLOAT_EQ(flake.y, -a) << "back at the top";
    // The drift of 0.1 is too small to bring the line back from 1 pixel outside, so this move has
    // to wrap it.
    flake.cx = -b - 1.0f;
    LevelCompleteScreen->MoveSnowFlakes();
    EXPECT_FLOAT_EQ(flake.cx, 800.0f + b) << "the sway line wraps to the right";
    flake.cx = 800.0f + b + 1.0f;
    LevelCompleteScreen->MoveSnowFlakes();
    EXPECT_FLOAT_EQ(flake.cx, -b) << "and to the left";
}

TEST_F(LevelCompleteTest, TheSnowFadesWithTheSlidingScroll) {
    Profile(11, 12);
    // Must be set before the win, since the flakes are made with the detail in force at that time.
    Game->Particles = 100;
    WinLevel(11);
    for (int i = 0; i < 20; ++i)
        Tick();
    Frame();
    // Read after the frame is drawn and with no tick between, so it is the ratio the drawing used.
    const float r = LevelCompleteScreen->Unroll->GetRatio();
    bool seen = false;
    for (const platform::DrawCall& call : recorder->calls)
        if (call.kind == platform::DrawKind::Image && call.image == ParticleImages[4]->image) {
            EXPECT_NEAR(call.state.alpha, 1.0f - r, 0.01f);
            seen = true;
        }
    // Without this the test would pass when no flake was drawn. With 80 flakes of four equally
    // likely kinds, one without slot 4 is practically impossible.
    EXPECT_TRUE(seen);
}

TEST_F(LevelCompleteTest, ThePlayTimeReadsInMinutesAndPaddedSeconds) {
    struct TCase {
        float seconds;
        const char* text;
    };
    for (TCase c :
         {TCase{0.0f, "0: 00"}, TCase{59.9f, "0: 59"}, TCase{65.0f, "1: 05"}, TCase{600.0f, "10: 00"}})
        EXPECT_EQ(TLevelCompleteScreen::TimeText(c.seconds * 200.0f), c.text) << c.seconds;
}

} // namespace level_complete_test_cpp
} // namespace gametest
