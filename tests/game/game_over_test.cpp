// The game-over screen: who reaches the high-score table and what its file holds afterwards, the
// name typed and added once however the entry ends, Escape and Space while typing, the profile reset
// on entering, and the totals' texts, places and colours.
#include "panels_fixture.h"

#include "board/TPlayer.h"
#include "game/TGameScreen.h"

namespace gametest {
namespace game_over_test_cpp {

// Plays the game-over screen through ticks, keys and clicks, then reads back the high-score table,
// the profile and the recorded draw calls. SetUp gives the player a finished run; a test changes
// the score or the table before EnterGameOver, because the screen has already settled whether
// there is a name to enter by the time that returns. From there the test types, confirms or
// escapes and waits for the title. Frame and Drawn work as a pair: the first records one fresh
// frame, the second searches it.
class GameOverTest : public PanelsTest {
protected:
    // The base set-up has to run first, since Player() reaches through GameScreen.
    void SetUp() override {
        PanelsTest::SetUp();
        Player().Score = 1000;
        Player().Level = 12;
        Player().TotalKills = 345;
        Player().TotalTimeTaken = 12345.0; // ticks: 61.725 s
    }
    // A table of n rows scoring 10000, 9000, ... (the tenth 1000), saved.
    void Table(int n) {
        // This is the game's own live table, not a copy. Clearing it keeps rows of an earlier case
        // from mixing in, and saving brings the file in line with it.
        THighScoreList& table = *Game->HighScores;
        table.Clear();
        for (int i = 0; i < n; ++i)
            table.Add("row" + std::to_string(i), 10000 - 1000 * i, 1);
        table.Save();
    }
    // The run ends through the board's host, as the last death ends it: a 1500 ms fade with the
    // music, then the screen's own fade-in.
    void EnterGameOver() {
        GameScreen->Host.StartGameOver();
        EXPECT_EQ(Game->GameFade->Length, 300) << "1500 ms with the music";
        EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);
        // A failed ASSERT here leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(TicksUntil(GameOverScreen));
        TicksUntilFaded();
    }
    // The text as last drawn (after its shadow), or null.
    const platform::DrawCall* Drawn(const std::string& text) const {
        // Later matches overwrite earlier ones, which is how the shadow is passed over. The
        // pointer leads into the recorder's list and is good only until the next Frame() clears
        // it.
        const platform::DrawCall* found = nullptr;
        for (const platform::DrawCall& call : recorder->calls)
            if (call.kind == platform::DrawKind::Text && call.text == text) found = &call;
        return found;
    }
    // The old calls are dropped first, so that Drawn() cannot find a text from an earlier frame.
    void Frame() {
        recorder->calls.clear();
        Game->ScreenDraw();
    }
    // Counts in what TableFile() returns rather than in the table in memory, so a row added but
    // not saved would not show.
    int Rows(const std::string& name) const {
        int n = 0;
        for (const THighScore& row : TableFile())
            n += row.name == name ? 1 : 0;
        return n;
    }

    static TPlayer& Player() { return GameScreen->Player; }
};

TEST_F(GameOverTest, AScoreQualifiesWhileTheTableHasRoomOrReachesItsLowestRow) {
    struct TCase {
        int rows, score;
        bool qualifies;
        int rowsAfter, rankAfter; // rank of the new row, 0-based
    };
    // A full table ends at 1000: 999 misses, while an equal 1000 gets in at rank 9 and pushes out
    // the old row. With nine rows the lowest is 2000, yet 999 still takes the free tenth place.
    const TCase cases[] = {
        {10, 999, false, 10, -1}, {10, 1000, true, 10, 9}, {10, 50000, true, 10, 0},
        {9, 999, true, 10, 9},    {9, 50000, true, 10, 0}, {0, 999, true, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows) + ", score " + std::to_string(c.score));
        Table(c.rows);
        Player().Score = c.score;
        // The case before ended on the title, so the run has to be put back on the play screen
        // before it can end again.
        Game->CurrentTScreen = play;
        EnterGameOver();
        ASSERT_TRUE(GameOverScreen->High);
        EXPECT_EQ(GameOverScreen->High->HighScore, c.qualifies ? 1 : 0);
        // With a name to enter, the totals start 90 pixels higher than without.
        EXPECT_EQ(GameOverScreen->GameTotals->StartY, c.qualifies ? 150 : 240);
        if (c.qualifies) {
            Type("abc");
            TypedKey(platform::vk::RETURN);
        } else {
            ClickButton(*GameOverScreen, "OK");
        }
        ASSERT_TRUE(TicksUntil(TitleScreen));
        std::vector<THighScore> rows = TableFile();
        ASSERT_EQ(int(rows.size()), c.rowsAfter);
        EXPECT_EQ(Game->HighScores->Count(), c.rowsAfter);
        if (c.qualifies) {
            EXPECT_EQ(rows[size_t(c.rankAfter)].name, "abc")
                << "typed in one tick with its Enter, kept whole";
            EXPECT_EQ(rows[size_t(c.rankAfter)].score, c.score);
            EXPECT_EQ(rows[size_t(c.rankAfter)].level, 12);
        }
        EXPECT_EQ(Rows("abc"), c.qualifies ? 1 : 0);
        if (c.rows == 10) {
            EXPECT_EQ(Rows("row9"), c.qualifies ? 0 : 1) << "the lowest row makes room";
        }
        TicksUntilFaded();
        // The next case must enter with no fade left over.
        Game->GameFade->Active = 0;
    }
}

TEST_F(GameOverTest, EnterAddsTheNameOnceAndLeavesWithTheMusicAndALaterClickOnOKAddsNothing) {
    Table(10);
    Player().Score = 5000;
    EnterGameOver();
    Type("Zoe");
    Ticks(3);
    audio->Clear();
    TypedKey(platform::vk::RETURN);
    Ticks(1);
    ASSERT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->GameFade->Length, 100) << "500 ms of 5-ms ticks";
    EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);
    EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
    EXPECT_EQ(Game->BlockKeys, 0);
    // The row is stored as soon as the fade-out starts, not when the title appears. The click and
    // the second Enter below fall into that fade, while the screen is still up.
    EXPECT_EQ(Rows("Zoe"), 1);
    ClickButton(*GameOverScreen, "OK");
    TypedKey(platform::vk::RETURN);
    ASSERT_TRUE(TicksUntil(TitleScreen));
    EXPECT_EQ(Rows("Zoe"), 1);
    EXPECT_EQ(TableFile().size(), 10u);
}

TEST_F(GameOverTest, EscapeWaitsWhileTheNameIsTypedAndLeavesWithoutAnEntry) {
    Table(10);
    Player().Score = 5000;
    EnterGameOver();
    // While the name field is active Escape has no effect: after 20 ticks no fade has begun and
    // the field still takes input.
    Key(platform::vk::ESCAPE);
    Ticks(20);
    EXPECT_EQ(Game->GameFade->Active, 0) << "Escape while typing";
    EXPECT_EQ(Game->CurrentTScreen, GameOverScreen);
    EXPECT_EQ(GameOverScreen->High->InputName.Active, 1);
    ClickButton(*GameOverScreen, "OK");
    ASSERT_TRUE(TicksUntil(TitleScreen));
    TicksUntilFaded();
    EXPECT_EQ(Rows(""), 1) << "OK accepts the empty name";

    // The lowest row is now 2000, so 10 earns no entry. Without a name field the same Escape
    // leaves the screen.
    Player().Score = 10;
    Game->CurrentTScreen = play;
    EnterGameOver();
    EXPECT_EQ(GameOverScreen->High->HighScore, 0);
    Key(platform::vk::ESCAPE);
    ASSERT_TRUE(TicksUntil(TitleScreen)) << "Escape without an entry";
    EXPECT_EQ(TableFile().size(), 10u);
    // This is the row from the first half; leaving by Escape added no second one.
    EXPECT_EQ(Rows(""), 1);
}

TEST_F(GameOverTest, SpaceTypesABlankInTheNameAndAClickOnOKAcceptsWhatIsTyped) {
    Table(3);
    // The run's 1000 points are enough here because a table of three rows has room.
    EnterGameOver();
    Type("a");
    TypedKey(platform::vk::SPACE);
    Type("b");
    Ticks(5);
    EXPECT_EQ(GameOverScreen->High->InputName.Text, "a b");
    EXPECT_EQ(Game->GameFade->Active, 0) << "Space does not click OK";
    ClickButton(*GameOverScreen, "OK");
    ASSERT_TRUE(TicksUntil(TitleScreen));
    EXPECT_EQ(Rows("a b"), 1);
}

TEST_F(GameOverTest, EnteringResetsAndSavesTheProfileWhateverThePlayerDoesThere) {
    TProfile& profile = *Game->CurrentProfile;
    // Each value differs from what a reset gives, so a field left out would show. Saving them
    // first makes sure that the file holds the old values until the screen is entered.
    profile.CurrentLevel = 9;
    profile.LockedLevel = 12;
    profile.Score = 7000;
    profile.Lives = 1;
    profile.Kills = 400;
    profile.TimeTaken = 9000.0;
    profile.Save();
    EnterGameOver();
    // Read before any key or click on the screen, so entering alone must have reset and saved the
    // profile.
    TProfileFields saved = ProfileFile();
    EXPECT_EQ(saved.CurrentLevel, 1);
    EXPECT_EQ(saved.Score, 0);
    EXPECT_EQ(saved.Lives, 3);
    EXPECT_EQ(saved.Kills, 0);
    EXPECT_EQ(saved.TimeTaken, 0.0);
    EXPECT_EQ(saved.LockedLevel, 12) << "the open levels stay";
    EXPECT_EQ(Player().Score, 1000) << "the run itself is still shown";
}

TEST_F(GameOverTest, TheTotalsShowTheRunWithTheTimeInWholeSecondsRoundedDown) {
    struct TCase {
        double ticks;
        const char* seconds;
    };
    // A tick is 5 ms, so 200 make a second: 199 still shows 0, and 719999 ticks are 3599.995 s,
    // shown as 3599 and not rounded up to 3600.
    for (TCase c : {TCase{0.0, "0"}, TCase{199.0, "0"}, TCase{200.0, "1"}, TCase{12345.0, "61"},
                    TCase{719999.0, "3599"}}) {
        Player().TotalTimeTaken = c.ticks;
        TGameTotalsRef totals = TGameTotals::Create(Player());
        EXPECT_EQ(totals->Value(2), c.seconds) << c.ticks;
    }
    Table(10);
    Player().Score = 10;
    Player().TotalTimeTaken = 12345.0;
    EnterGameOver();
    // Long enough for the slides to end, the last line arriving after about 71 ticks; before that
    // the labels would not yet stand at col1.
    Ticks(200);
    Frame();
    const TGameTotals& totals = *GameOverScreen->GameTotals;
    const char* labels[] = {"Total Score", "Total Kills", "Total Time"};
    const char* values[] = {"10", "345", "61"};
    for (int i = 0; i < 3; ++i) {
        const platform::DrawCall* label = Drawn(labels[i]);
        const platform::DrawCall* value = Drawn(values[i]);
        ASSERT_TRUE(label && value) << labels[i];
        // Without an entry the lines start at 240 and lie 40 apart: 240, 280, 320.
        EXPECT_FLOAT_EQ(label->y, float(240 + 40 * i));
        EXPECT_FLOAT_EQ(label->x, float(totals.col1));
        EXPECT_FLOAT_EQ(value->x, float(totals.col2));
    }
    EXPECT_FALSE(Drawn("You got a High Score!")) << "no prompt without an entry";
}

TEST_F(GameOverTest, EachTotalSlidesInYellowAndCyanArrivesWhiteAndFadesBack) {
    Table(10);
    Player().Score = 10;
    EnterGameOver();
    const char* labels[] = {"Total Score", "Total Kills", "Total Time"};
    const char* values[] = {"10", "345", "61"};
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(labels[line]);
        Game->CurrentTScreen = play;
        EnterGameOver();
        // Each entry makes the totals anew.
        const TGameTotals& totals = *GameOverScreen->GameTotals;
        // Each tick: the label's blue and the value's red (the colour's share of white).
        std::vector<int> white;
        std::vector<float> xs;
        // One frame is drawn per tick, so an index into white and xs is a tick count since the
        // fade-in ended. 220 ticks cover the last line's arrival near 71 and the 101 ticks checked
        // after it.
        for (int tick = 0; tick < 220; ++tick) {
            Ticks(1);
            Frame();
            const platform::DrawCall* label = Drawn(labels[line]);
            const platform::DrawCall* value = Drawn(values[line]);
            ASSERT_TRUE(label && value);
            EXPECT_EQ(label->state.r, 255);
            EXPECT_EQ(label->state.g, 255);
            EXPECT_EQ(value->state.g, 255);
            EXPECT_EQ(value->state.b, 255);
            EXPECT_EQ(value->state.r, label->state.b) << "the value mirrors the label";
            white.push_back(label->state.b);
            xs.push_back(label->x);
        }
        size_t arrived = 0;
        // The label comes from the left, so the first tick with x no longer below col1 is the
        // arrival. The size check ends the loop if it never gets there, and the assertion after it
        // reports that.
        while (arrived < white.size() && xs[arrived] < float(totals.col1))
            ++arrived;
        ASSERT_LT(arrived, white.size());
        const int late = 6 * line; // each line waits 30 ms more: 6 ticks
        // 300 ms are 60 ticks, the last of which has index 59. The third line waits 12 ticks more
        // and arrives near 71.
        EXPECT_NEAR(int(arrived), 59 + late, 2) << "a 300 ms slide";
        for (size_t t = 0; t < arrived; ++t)
            EXPECT_EQ(white[t], 0) << "yellow and cyan while sliding, tick " << t;
        EXPECT_GE(white[arrived], 250) << "white on arrival";
        // The white fades over 500 ms, or 100 ticks, so 50 ticks after arrival about half of 255
        // is left.
        EXPECT_NEAR(white[arrived + 50], 127, 4) << "half way back";
        // The white may stay level or drop from one tick to the next, but must not rise again
        // after the arrival.
        for (size_t t = arrived + 1; t < white.size(); ++t)
            EXPECT_LE(white[t], white[t - 1]) << "fading back, tick " << t;
        EXPECT_EQ(white[arrived + 101], 0) << "yellow and cyan again after the 500 ms hold";
        EXPECT_EQ(xs.back(), float(totals.col1));
    }
}

} // namespace game_over_test_cpp
} // namespace gametest
