// The level map as the player meets it: entry from the title and from play, the opening zoom and
// its pointer, what counts during the fade-in and the zooms, hover, locked dots, every way of
// choosing a level and where each leads, the ways back, and what a browsing frame draws.
#include "screens_fixture.h"

#include "platform/render/draw.h"

#include <cmath>

namespace screentest {
namespace level_map_test_cpp {

// Dot 1 on screen after the zoom onto level 1, dot 2 beside it.
constexpr int DOT1_X = 87, DOT1_Y = 363;

// Drives the real level map screen through posted input and frames, then reads its fields, the
// recorded sounds, the saved profile and the requested destination. A visit passes through the
// fade-in, the opening zoom (ZoomIn 1), browsing, and the zoom after a choice (ZoomIn 0). Tests
// that loop over cases go back to the title screen after each one, so that every case makes a
// fresh entry.
class LevelMapTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        game = std::make_shared<TStandInScreen>("game");
        // Level 1 is current and level 2 is the first locked one, so dot 2 is locked unless a test
        // sets other progress. The last argument leaves the instructions flag clear.
        SetProgress(1, 2, false);
    }
    // The map entered from the title, browsing when asked.
    void EnterMap(bool untilBrowsing = true) {
        // Entry depends on the screen being left, so a test that cares sets Game->CurrentTScreen
        // before calling this.
        SwitchTo(LevelSelectScreen);
        if (untilBrowsing) UntilBrowsing();
    }

    // Stands for play: a current screen that is not the title.
    std::shared_ptr<TStandInScreen> game;
};

// The wind belongs to the opening zoom, so it is silent until the fade-in has ended and then
// sounds once. The pointer stays off until browsing starts.
TEST_F(LevelMapTest, EntryLoadsTheTitleMusicOnlyWhenNotComingFromTheTitle) {
    struct TCase {
        bool fromTitle;
    };
    for (TCase c : {TCase{true}, TCase{false}}) {
        SCOPED_TRACE(c.fromTitle ? "from the title" : "from play");
        // A marker name: it survives if the entry loads no music and becomes title.ogg if it does.
        Game->MusicName = "none";
        Game->CurrentTScreen = c.fromTitle ? TScreenRef(TitleScreen) : TScreenRef(game);
        audio->Clear();
        EnterMap(false);
        EXPECT_EQ(Game->MusicName, c.fromTitle ? "none" : "title.ogg");
        EXPECT_EQ(Game->FadeMusic, 0);
        EXPECT_EQ(Game->Mouse->Active, 0);
        EXPECT_EQ(Cues("WIND"), 0);
        while (Game->GameFade->Active != 0)
            Frame();
        // The zoom's start is seen one frame after the fade has gone inactive.
        Frame();
        EXPECT_EQ(Cues("WIND"), 1);
        EXPECT_EQ(Game->Mouse->Active, 0);
        UntilBrowsing();
        EXPECT_EQ(Game->Mouse->Active, 1);
        // The pointer is placed here when browsing begins, and its appearance must not set off a
        // hover sound.
        EXPECT_EQ(Game->Mouse->x, 700);
        EXPECT_EQ(Game->Mouse->y, 500);
        EXPECT_EQ(LevelSelectScreen->Scale, 0.0f);
        EXPECT_EQ(LevelSelectScreen->Menu->FindButton("back")->Active, 1);
        EXPECT_EQ(Cues("BUTTONMO"), 0);
        EXPECT_EQ(Cues("WIND"), 1);
        SwitchTo(TitleScreen);
    }
}

// The key ends the fade-in early, so the zoom begins by another path. The wind must be neither
// lost nor played twice on it.
TEST_F(LevelMapTest, AKeyCuttingTheFadeInShortStillPlaysTheWindOnce) {
    EnterMap(false);
    Frame();
    Key(platform::vk::A);
    Frame();
    Frame();
    EXPECT_EQ(Game->GameFade->Active, 0);
    UntilBrowsing();
    EXPECT_EQ(Cues("WIND"), 1);
}

// Compares the profile's bytes before and after, so any write at all during the fade-in or opening
// zoom would show.
TEST_F(LevelMapTest, NothingIsChosenDuringTheFadeInOrEitherZoom) {
    const std::string saved = ProfileBytes();
    EnterMap(false);
    // During the fade-in and the opening zoom: a click on dot 1, Space, Enter.
    for (int i = 0; i < 125 && !Browsing(); i++) {
        if (i % 3 == 0) Click(DOT1_X, DOT1_Y);
        if (i % 3 == 1) Key(platform::vk::SPACE);
        if (i % 3 == 2) Key(platform::vk::RETURN);
        Frame();
    }
    ASSERT_TRUE(Browsing());
    EXPECT_EQ(LevelSelectScreen->ZoomIn, 1);
    EXPECT_EQ(ProfileBytes(), saved);
    // During the zoom after a choice: another Enter and a click on the arrow change nothing.
    Key(platform::vk::RETURN);
    Frame();
    ASSERT_EQ(LevelSelectScreen->ZoomIn, 0);
    // Counted after the choice, since the opening zoom and the choice each play the wind.
    const int winds = Cues("WIND");
    Key(platform::vk::RETURN);
    Frame();
    Click(740, 506);
    Frame();
    EXPECT_EQ(Cues("WIND"), winds);
    // The one click sound is that of the accepted Enter; the ignored input made none.
    EXPECT_EQ(Cues("BUTTONCLICK"), 1);
}

// MOIndex counts dots from 0 and is -1 off every dot, while LastMOIndex keeps the last one for the
// caption. The sound comes on entering a dot, so a move of 3 and 2 pixels inside the same box adds
// none, but leaving and returning does.
TEST_F(LevelMapTest, HoverSoundPlaysOnEnteringADotAndTheCaptionKeepsTheLastDot) {
    SetProgress(1, 5, true);
    EnterMap();
    MoveTo(DOT1_X, DOT1_Y);
    Frames(3);
    EXPECT_EQ(Cues("BUTTONMO"), 1);
    EXPECT_EQ(LevelSelectScreen->MOIndex, 0);
    MoveTo(DOT1_X + 3, DOT1_Y + 2);
    Frames(3);
    EXPECT_EQ(Cues("BUTTONMO"), 1);
    MoveTo(700, 100);
    Frames(2);
    EXPECT_EQ(LevelSelectScreen->MOIndex, -1);
    EXPECT_EQ(LevelSelectScreen->LastMOIndex, 0);
    MoveTo(DOT1_X, DOT1_Y);
    Frames(2);
    EXPECT_EQ(Cues("BUTTONMO"), 2);
}

// A locked dot still counts as hovered, so MOIndex becomes 1, but no zoom starts and nothing is
// saved. The one wind heard is the opening zoom's.
TEST_F(LevelMapTest, ALockedDotAnswersInvalidAndChangesNothing) {
    EnterMap();
    const std::string saved = ProfileBytes();
    const TAccuratePoint dot2 = LevelSelectScreen->Coords[1];
    // Map to screen: add the scroll, then 70 down, because the map is drawn that much lower.
    const int x = int(dot2.X + LevelSelectScreen->ScrollX), y = int(dot2.Y + LevelSelectScreen->ScrollY) + 70;
    Click(x, y);
    Frame();
    EXPECT_EQ(Cues("INVALID"), 1);
    EXPECT_EQ(Cues("BUTTONCLICK"), 0);
    EXPECT_EQ(Cues("WIND"), 1);
    EXPECT_EQ(LevelSelectScreen->MOIndex, 1);
    EXPECT_EQ(LevelSelectScreen->ZoomIn, 1);
    EXPECT_EQ(LevelSelectScreen->Level, 1);
    EXPECT_EQ(ProfileBytes(), saved);
}

TEST_F(LevelMapTest, EveryWayOfChoosingSavesAtOnceWithOneClickSound) {
    enum class TWay { Dot, Arrow, Space, Enter };
    for (TWay way : {TWay::Dot, TWay::Arrow, TWay::Space, TWay::Enter}) {
        SCOPED_TRACE(int(way));
        // The profile on disk holds level 3; the map opens on the player's level 4, which the
        // choice must save.
        SetProgress(3, 5, true);
        // Set after SetProgress so that player and disk differ; otherwise the save could not be
        // told from the old value.
        GameScreen->Player.Level = 4;
        Game->CurrentTScreen = TitleScreen;
        EnterMap();
        // Drops the opening zoom's wind, so the counts below belong to the choice alone.
        audio->Clear();
        // Coords counts from 0, so entry 3 is level 4.
        const TAccuratePoint dot = LevelSelectScreen->Coords[3];
        if (way == TWay::Dot)
            Click(int(dot.X + LevelSelectScreen->ScrollX), int(dot.Y + LevelSelectScreen->ScrollY) + 70);
        if (way == TWay::Arrow) Click(740, 506);
        if (way == TWay::Space) Key(platform::vk::SPACE);
        if (way == TWay::Enter) Key(platform::vk::RETURN);
        Frame();
        EXPECT_EQ(Cues("BUTTONCLICK"), 1);
        EXPECT_EQ(Cues("WIND"), 1);
        EXPECT_EQ(LevelSelectScreen->ZoomIn, 0);
        // Checked one frame after the choice, while the zoom is still running: saving does not
        // wait for its end.
        EXPECT_EQ(SavedProfile()->CurrentLevel, 4);
        EXPECT_EQ(LevelSelectScreen->Menu->FindButton("start")->Active, 0);
        EXPECT_EQ(LevelSelectScreen->Menu->FindButton("back")->Active, 0);
        // Releases whatever was pressed, so that the next way starts with no key or button held.
        KeyUp(platform::vk::SPACE);
        KeyUp(platform::vk::RETURN);
        Post(platform::EVENT_MOUSE_UP, 1);
        SwitchTo(TitleScreen);
    }
}

// The instructions come only when level 1 is chosen with the flag clear. The flag ends up set in
// every case, level 3 included, so choosing another level first also uses up that showing.
TEST_F(LevelMapTest, TheFirstChoiceOfLevelOneShowsTheInstructions) {
    struct TCase {
        bool flagSet;
        int level;
        bool instructions;
    };
    for (TCase c : {TCase{false, 1, true}, {false, 3, false}, {true, 1, false}}) {
        // Without fades the switch comes in the tick of the question, so a second question would
        // show at once; the game screen itself is not entered here.
        for (int fades : {1, 0}) {
            if (fades == 0 && !c.instructions) continue;
            SCOPED_TRACE(testing::Message()
                         << "flag " << c.flagSet << " level " << c.level << " fades " << fades);
            // The previous case left this flag set, so it is cleared before SetProgress applies
            // the case's own value.
            Game->CurrentProfile->HintsShown[19] = 0;
            SetProgress(c.level, 5, c.flagSet);
            Game->Fade = 1;
            Game->CurrentTScreen = TitleScreen;
            EnterMap();
            // Fades are switched off only after the entry, so that just the way out runs without
            // them.
            Game->Fade = fades;
            Key(platform::vk::RETURN);
            Frame();
            KeyUp(platform::vk::RETURN);
            // Waits out the zoom after the choice until the screen changes or a fade starts, for
            // at most 40 frames.
            for (int i = 0;
                 i < 40 && Game->CurrentTScreen == LevelSelectScreen && Game->GameFade->Active == 0; i++)
                Frame();
            EXPECT_EQ(SavedProfile()->HintsShown[19], 1);
            const TScreenRef next = Game->DestinationTScreen;
            EXPECT_EQ(next, c.instructions ? TScreenRef(InstructionsScreen) : TScreenRef(GameScreen));
            if (c.instructions) {
                // The instructions screen is told where to go on to, so the chosen level still
                // follows it.
                EXPECT_EQ(InstructionsScreen->Destination, TScreenRef(GameScreen));
            }
            if (fades == 1) {
                // A fade with a channel takes the music down with it. Play gets the music channel;
                // the instructions get null, and the title music goes on.
                EXPECT_EQ(Game->GameFade->Channel, c.instructions ? nullptr : Game->MusicChannel);
                // A second question would find the flag already set and replace the instructions
                // with the game screen.
                Frames(5);
                EXPECT_EQ(Game->DestinationTScreen, next) << "asked once";
            } else {
                EXPECT_EQ(Game->CurrentTScreen, next);
            }
            Game->Fade = 1;
            SwitchTo(TitleScreen);
        }
    }
}

// Both ways back start a fade whose channel is null, which is what leaves the title music playing.
TEST_F(LevelMapTest, EscapeAndTheLeftArrowReturnToTheTitleWithTheMusicPlaying) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "left arrow");
        Game->CurrentTScreen = TitleScreen;
        EnterMap();
        if (escape)
            Key(platform::vk::ESCAPE);
        else
            Click(60, 506);
        Frame();
        EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
        EXPECT_EQ(Game->GameFade->Active, 1);
        EXPECT_EQ(Game->GameFade->Channel, nullptr);
        KeyUp(platform::vk::ESCAPE);
        Post(platform::EVENT_MOUSE_UP, 1);
        SwitchTo(TitleScreen);
    }
}

// The choice is saved when it is made, so leaving during the zoom does not undo it.
TEST_F(LevelMapTest, EscapeDuringTheZoomAfterAChoiceKeepsTheChosenLevel) {
    SetProgress(1, 5, true);
    EnterMap();
    Key(platform::vk::RETURN);
    Frame();
    KeyUp(platform::vk::RETURN);
    Key(platform::vk::ESCAPE);
    Frame();
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    EXPECT_EQ(SavedProfile()->CurrentLevel, 1);
}

// There are 55 dots, so 56 is held to 55, and 0 and -7 to 1. LastMOIndex follows as the level less
// one, which gives the caption a valid dot from the start.
TEST_F(LevelMapTest, ALevelOutsideTheTableOpensOnTheNearestDot) {
    for (auto [level, expected] : {std::pair{0, 1}, {56, 55}, {-7, 1}}) {
        Game->CurrentTScreen = TitleScreen;
        GameScreen->Player.Level = level;
        EnterMap();
        EXPECT_EQ(LevelSelectScreen->Level, expected) << level;
        EXPECT_EQ(LevelSelectScreen->LastMOIndex, expected - 1) << level;
        SwitchTo(TitleScreen);
    }
}

TEST_F(LevelMapTest, BrowsingFrameDrawsTheLayersInOrder) {
    // Level 4 is the first locked one. With the pointer on level 1 that leaves 2 and 3 as plain
    // open dots and 55 - 3 = 52 locked.
    SetProgress(1, 4, true);
    EnterMap();
    MoveTo(DOT1_X, DOT1_Y);
    Frames(2);
    recorder->calls.clear();
    // Drawn directly with no logic tick in between, so the scroll and Angle read below are the
    // ones this frame used.
    LevelSelectScreen->Draw();
    const auto& calls = recorder->calls;
    const float sx = LevelSelectScreen->ScrollX, sy = LevelSelectScreen->ScrollY;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].image, LevelSelectScreen->Background->image);
    EXPECT_EQ(calls[0].state.blend, platform::BLEND_SOLID);
    // The far background moves at half the map's scroll, from a resting place of -50, -210.
    EXPECT_FLOAT_EQ(calls[0].x, sx / 2 - 50);
    EXPECT_FLOAT_EQ(calls[0].y, sy / 2 - 210);
    EXPECT_EQ(calls[1].image, LevelSelectScreen->Image);
    EXPECT_EQ(calls[1].state.blend, platform::BLEND_ALPHA);
    EXPECT_FLOAT_EQ(calls[1].y, sy + 70);
    int open = 0, locked = 0, hovered = 0, shadows = 0;
    // 0 means not found yet, which works because the search starts at call 2.
    size_t stripAt = 0, firstStar = 0;
    for (size_t i = 2; i < calls.size(); i++) {
        const auto& c = calls[i];
        if (c.kind == platform::DrawKind::Rect && c.y == 466.0f) stripAt = i;
        if (c.kind != platform::DrawKind::Image) continue;
        if (!firstStar) firstStar = i;
        // Shadows are told by black at alpha 0.7 and tested first, since they may share a picture
        // with the dots counted below.
        if (c.state.r == 0 && c.state.alpha == 0.7f)
            shadows++;
        else if (c.image == LevelSelectScreen->UnlockedMO->image)
            hovered++;
        else if (c.image == LevelSelectScreen->Unlocked->image && c.state.blend == platform::BLEND_ALPHA)
            open++;
        else if (c.image == LevelSelectScreen->Locked->image && c.state.blend == platform::BLEND_ALPHA)
            locked++;
    }
    EXPECT_EQ(shadows, 55);
    EXPECT_EQ(hovered, 2); // plain and lit
    EXPECT_EQ(open, 2);    // levels 2 and 3
    EXPECT_EQ(locked, 52);
    // The strip must come after the first star, as later calls paint over earlier ones. It starts
    // at 466 and is 134 high, so it reaches the bottom at 600.
    ASSERT_GT(stripAt, firstStar);
    EXPECT_FLOAT_EQ(calls[stripAt].state.alpha, 0.35f);
    EXPECT_FLOAT_EQ(calls[stripAt].h, 134.0f);
    // The current dot (level 1) pulses at 1.3 + 0.3 sin(2 Angle).
    const float pulse = 1.3f + 0.3f * std::sin(2.0f * LevelSelectScreen->Angle * float(M_PI) / 180.0f);
    EXPECT_NEAR(calls[firstStar].state.scaleX, pulse, 1e-4);
    // The captions: "Level" with the number at least 8 px after the word, then Menu and Play.
    std::vector<std::pair<std::string, float>> texts;
    for (const auto& c : calls)
        if (c.kind == platform::DrawKind::Text && c.state.r == 255) texts.push_back({c.text, c.x});
    ASSERT_FALSE(texts.empty());
    bool sawNumber = false;
    for (const auto& [text, x] : texts)
        if (text == "1") {
            sawNumber = true;
            EXPECT_GE(x, 436.0f);
        }
    EXPECT_TRUE(sawNumber);
}

// The exact count of three images shows that no dot is drawn yet, and the absence of text that the
// captions wait for browsing too.
TEST_F(LevelMapTest, DuringAZoomOnlyBackgroundMapAndHeaderAreDrawn) {
    EnterMap(false);
    recorder->calls.clear();
    LevelSelectScreen->Draw();
    int images = 0;
    for (const auto& c : recorder->calls) {
        EXPECT_NE(c.kind, platform::DrawKind::Text);
        if (c.kind == platform::DrawKind::Image) images++;
    }
    EXPECT_EQ(images, 3);
}

} // namespace level_map_test_cpp
} // namespace screentest
