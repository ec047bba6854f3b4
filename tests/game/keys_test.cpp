// The game screen's Ctrl keys, giving up a board without moves, and the "Hint" button.
#include "game_fixture.h"

#include "board/TPlayer.h"
#include "platform/system/files.h"
#include "platform/window/input.h"
#include "profiles/TProfile.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace gametest {
namespace keys_test_cpp {

// Posts a key, runs a tick of the whole game and then looks at what changed: the player, the
// board, the outro and the cues. A board is told from its successor by DynamicDebug, which a test
// sets to 1 and a new board has at 0.
class KeysTest : public GameTest {
protected:
    // A key hit in one tick, Ctrl held through it when asked.
    void Hit(int key, bool control) {
        // Ctrl goes down before the key and up after the tick, so the tick that reads the hit
        // finds Ctrl held.
        if (control) Post(platform::EVENT_KEY_DOWN, vk::LCONTROL);
        PressKey(key);
        Tick();
        if (control) Post(platform::EVENT_KEY_UP, vk::LCONTROL);
    }
};

TEST_F(KeysTest, CtrlKeysActOnlyInPlayAndEveryHitIsTakenEvenWithoutCtrl) {
    enum State { PLAY, MENU, SEQUENCE, FADE };
    const char* stateNames[] = {"play", "menu open", "no-more-moves sequence", "fade"};
    // What each hit did: the player given up (not alive), the lives taken, a new board, the
    // outro started.
    struct TResult {
        // An empty pair of braces in the table makes all four false: the hit changes nothing.
        bool gaveUp, livesTaken, newBoard, outro;
    };
    struct TCase {
        State state;
        int key;
        bool control;
        TResult result;
    } cases[] = {
        {PLAY, vk::Q, true, {true, true, false, false}},
        {PLAY, vk::Q, false, {}},
        {PLAY, vk::R, true, {false, false, true, false}},
        {PLAY, vk::R, false, {}},
        {PLAY, vk::J, true, {false, false, false, true}},
        {PLAY, vk::J, false, {}},
        {MENU, vk::Q, true, {}},
        {MENU, vk::R, true, {}},
        {MENU, vk::J, true, {}},
        {SEQUENCE, vk::Q, true, {false, true, false, false}},
        {SEQUENCE, vk::R, true, {}},
        {SEQUENCE, vk::J, true, {}},
        {FADE, vk::Q, true, {false, true, false, false}},
        {FADE, vk::Q, false, {}},
        {FADE, vk::R, true, {}},
        {FADE, vk::J, true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(stateNames[c.state]) + (c.control ? " Ctrl+" : " ") + char(c.key));
        EnterLevel(1);
        RunIntro();
        if (c.state == MENU) GameMenu->Active = 1;
        // Quit starts the sequence and the player is no longer alive, so Ctrl+Q can't show as
        // giving up again here; it still takes the lives.
        if (c.state == SEQUENCE) {
            ASSERT_EQ(GameScreen->Quit(), 1);
        }
        if (c.state == FADE) Game->GameFade->Init(1000.0f, 0, nullptr, 0, 0, nullptr);
        TPlayer& player = GameScreen->Player;
        // Set to a known number above zero, so that zero after the hit means they were taken.
        player.Lives = 3;
        // Read after the state is set up and before the hit, so a change made by Quit is not put
        // down to the key.
        const int aliveBefore = player.Alive;
        const float deathBefore = player.DeathCounter;
        GameGrid->DynamicDebug = 1; // marks the board
        Hit(c.key, c.control);
        EXPECT_EQ(aliveBefore && !player.Alive, c.result.gaveUp);
        EXPECT_EQ(player.Lives == 0, c.result.livesTaken);
        EXPECT_EQ(GameGrid->DynamicDebug == 0, c.result.newBoard);
        EXPECT_EQ(bool(GameScreen->OutroAnim->Active), c.result.outro);
        if (c.state == SEQUENCE) {
            // The counter runs down during the sequence; a second start would have wound it up
            // again.
            EXPECT_LT(player.DeathCounter, deathBefore) << "the death is not started again";
        }
        // KeyHit answers 0 when the game's tick has already used the hit up. Otherwise it could
        // act later, once play goes on.
        if (c.state != MENU) {
            EXPECT_EQ(KeyHit(c.key), 0) << "the hit is taken";
        }
        // The menu flag outlives the level, so it is cleared here; the next case would otherwise
        // begin with the menu open.
        GameMenu->Active = 0;
        GameScreen->Kill();
    }
}

// A file that can't be opened gives an empty string, so the caller checks with stat that it exists
// before comparing.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(KeysTest, GivingUpPlaysTheSequenceThenRestartsTheLevelOnceWithTheScoreKept) {
    EnterLevel(1);
    RunIntro();
    const std::string profilePath = Game->ProfilePath + "Anna.dat";
    const std::string profileBefore = FileBytes(profilePath);
    struct stat statBefore {};
    ASSERT_EQ(stat(profilePath.c_str(), &statBefore), 0);
    GameScreen->Player.Score = 120;
    GameGrid->DynamicDebug = 1; // marks the board given up
    audio->Clear();
    Hit(vk::Q, true);
    EXPECT_EQ(GameScreen->Player.Alive, 0);
    EXPECT_EQ(GameGrid->NoMore, 1);
    Ticks(798); // 4000 ms after the give-up, less one tick
    EXPECT_EQ(GameGrid->DynamicDebug, 1) << "the old board plays its sequence";
    // The tick inside Hit counts as well: 1 + 798 + 1 = 800 ticks of 5 ms, which is 4000 ms.
    Tick();
    EXPECT_EQ(GameGrid->DynamicDebug, 0) << "a new board";
    EXPECT_EQ(GameScreen->Player.Alive, 1);
    EXPECT_EQ(GameScreen->Player.Level, 1);
    EXPECT_EQ(GameScreen->Player.Score, 120);
    // The kept score is also the new start score, so points of the restarted level are counted
    // from 120.
    EXPECT_EQ(GameScreen->Player.LevelStartScore, 120);
    EXPECT_TRUE(GameScreen->IntroAnim->Active);
    EXPECT_EQ(GameScreen->Menu->FindButton("hint")->x, 4.0f);
    // Runs on well past the restart; a second one would sound "levelstart" again.
    Ticks(400);
    EXPECT_EQ(GameGrid->DynamicDebug, 0) << "restarted once";
    EXPECT_EQ(CountCues("levelstart"), 1);
    EXPECT_EQ(FileBytes(profilePath), profileBefore);
    struct stat statAfter {};
    ASSERT_EQ(stat(profilePath.c_str(), &statAfter), 0);
    // Equal bytes don't rule out a rewrite with the same content. The times would show a write in
    // place, and the inode a new file put in its place.
    EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);
    EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
    EXPECT_EQ(statAfter.st_ino, statBefore.st_ino) << "the profile is not rewritten";
}

TEST_F(KeysTest, TheHintButtonClicksOnceThenHintsOrIsRefused) {
    EnterLevel(1);
    RunIntro();
    Post(platform::EVENT_MOUSE_MOVE, 0, 60, 513); // onto "Hint"
    Ticks(300);                                   // the sweep is over
    audio->Clear();
    ClickAt(60, 513);
    Tick();
    // Compares the whole list, so an extra cue, a second click sound or another order fails.
    EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonclick", "hint"}));
    EXPECT_GT(GameGrid->HintCounter, 0.0f);
    // The wait must be shorter than the hint itself, because the second click is meant to come
    // while HintCounter is still running.
    Ticks(50); // the button's pressed look is over
    audio->Clear();
    ClickAt(60, 513); // refused while a hint shows
    Tick();
    EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonclick", "invalid"}));
}

} // namespace keys_test_cpp
} // namespace gametest
