// The event pump and the key, character and mouse state it feeds, read through the framework's
// functions as every widget reads them.
#include "core_fixture.h"

#include "media/TMousePointer.h"

namespace coretest {
namespace input_test_cpp {

using namespace platform;

// Posts made-up events, has DoPeekEvent drain them in one go, and reads the outcome through the
// key functions and the pointer's fields. An event has no effect until it is drained, so a test
// posts first and then pumps once for each tick it imagines. KeyHit takes the hit it reports,
// while KeyPressed only looks, and several checks depend on that difference.
class InputTest : public CoreTest {
protected:
    TMousePointer& mouse() { return *Game->Mouse; }
};

TEST_F(InputTest, ThreePressesGiveOneHitAndAKeyUpKeepsIt) {
    // The three presses are not handed out one by one: the first KeyHit answers 1 and clears them
    // all, so the second answers 0.
    for (int i = 0; i < 3; ++i)
        Post(EVENT_KEY_DOWN, platform::vk::A);
    Post(EVENT_KEY_UP, platform::vk::A); // pressed and released within the tick
    Game->DoPeekEvent();
    EXPECT_EQ(::KeyDown(platform::vk::A), 0);
    EXPECT_EQ(::KeyHit(platform::vk::A), 1);
    EXPECT_EQ(::KeyHit(platform::vk::A), 0);
}

TEST_F(InputTest, KeyPressedFindsOnlyAKeyWithExactlyOnePendingHit) {
    Post(EVENT_KEY_DOWN, platform::vk::B);
    Post(EVENT_KEY_DOWN, platform::vk::B);
    Game->DoPeekEvent();
    EXPECT_EQ(::KeyPressed(), -1);
    EXPECT_EQ(AnyKeyPressed(), 0);
    Post(EVENT_KEY_DOWN, platform::vk::F);
    Game->DoPeekEvent();
    // B still has its two hits and is still passed over, while F has exactly one and is found by
    // its code, 70.
    EXPECT_EQ(::KeyPressed(), 70);
    EXPECT_EQ(::KeyPressed(), 70); // consumes nothing
    EXPECT_EQ(AnyKeyPressed(), 1);
    FlushKey(platform::vk::F);
    EXPECT_EQ(::KeyPressed(), -1);
}

TEST_F(InputTest, KeyRepeatsAndCodesOutsideTheTablesTouchNothing) {
    Post(EVENT_KEY_REPEAT, 65);
    // The tables hold codes 0 to 255, so 300, -1 and 256 all fall outside, 256 by just one.
    Post(EVENT_KEY_DOWN, 300);
    Post(EVENT_KEY_DOWN, -1);
    Post(EVENT_KEY_UP, 256);
    Game->DoPeekEvent();
    for (int key = 0; key < 256; ++key) {
        ASSERT_EQ(Keys[size_t(key)], 0) << key;
        ASSERT_EQ(KeyStates[size_t(key)], 0) << key;
    }
    for (int key : {-1, 256, 300}) {
        EXPECT_EQ(::KeyHit(key), 0);
        EXPECT_EQ(::KeyDown(key), 0);
        EXPECT_EQ(FlushKey(key), 0);
    }
}

TEST_F(InputTest, OnlyTheLaterOfTwoButtonsInOneTickHasAHitWhileBothAreDown) {
    Post(EVENT_MOUSE_DOWN, 1);
    Post(EVENT_MOUSE_DOWN, 2);
    Post(EVENT_MOUSE_DOWN, 7); // no such button: it only clears the tick's hits
    // Each button press first clears the hits of the one before: button 1 sets h1, button 2 clears
    // it and sets h2, 7 clears that, and this press sets h2 again. The held states b1 and b2 are
    // not affected.
    Post(EVENT_MOUSE_DOWN, 2);
    Game->DoPeekEvent();
    EXPECT_EQ(mouse().b1, 1);
    EXPECT_EQ(mouse().b2, 1);
    EXPECT_EQ(mouse().h1, 0);
    EXPECT_EQ(mouse().h2, 1);
    EXPECT_EQ(mouse().mh, 1);
    Post(EVENT_MOUSE_UP, 2);
    Game->DoPeekEvent();
    EXPECT_EQ(mouse().b2, 0);
    EXPECT_EQ(mouse().h2, 1); // the hit lasts until the next tick clears it
}

TEST_F(InputTest, TheWheelSumsAndMovesScaleUnderAVirtualResolution) {
    for (int i = 0; i < 3; ++i)
        Post(EVENT_MOUSE_WHEEL, 1);
    Post(EVENT_MOUSE_MOVE, 0, 2, 10);
    Game->DoPeekEvent();
    EXPECT_EQ(mouse().z, 3);
    EXPECT_EQ(mouse().x, 2);
    Game->UsingVirtualResolution = 1;
    // Both coordinates end in a half: 2 x 1.25 = 2.5 becomes 3 and 10 x 1.25 = 12.5 becomes 13.
    Game->VirtualRatioX = Game->VirtualRatioY = 1.25f;
    Post(EVENT_MOUSE_MOVE, 0, 2, 10);
    Game->DoPeekEvent();
    EXPECT_EQ(mouse().x, 3); // 2.5 rounds up
    EXPECT_EQ(mouse().y, 13);
}

TEST_F(InputTest, TheRingKeeps256CharactersAndFlushKeysEmptiesIt) {
    // One more than the ring holds: the first 256 are read back in order and the last is lost. The
    // codes run from 32 to 121, so none can be mistaken for the 0 that means empty.
    for (int i = 0; i < 257; ++i)
        Post(EVENT_KEY_CHAR, 32 + i % 90);
    Game->DoPeekEvent();
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(::GetChar(), 32 + i % 90) << i;
    EXPECT_EQ(::GetChar(), 0);
    Post(EVENT_KEY_CHAR, 'a');
    Post(EVENT_KEY_DOWN, platform::vk::A);
    Game->DoPeekEvent();
    ::FlushKeys();
    EXPECT_EQ(::GetChar(), 0);
    EXPECT_EQ(::KeyHit(platform::vk::A), 0);
}

TEST_F(InputTest, PolledModeRoutesToThePlatformWhileTheScansStayOnTheTables) {
    Post(EVENT_KEY_DOWN, platform::vk::A);
    Game->DoPeekEvent();
    ccEnablePolledInput();
    EXPECT_EQ(::KeyHit(platform::vk::A), 0); // the platform's own state knows nothing of that press
    EXPECT_EQ(::KeyPressed(), 65);
    EXPECT_EQ(AnyKeyPressed(), 1);
    ::FlushKeys(); // the platform's flush
    // With polled input on, FlushKeys clears the platform's state and leaves the table's hit.
    // FlushKey still works on the table and takes it.
    EXPECT_EQ(Keys[65], 1);
    FlushKey(platform::vk::A);
    EXPECT_EQ(Keys[65], 0);
    ccDisablePolledInput();
}

TEST_F(InputTest, TerminateAndCloseSetTheirFlag) {
    for (int id : {int(EVENT_APP_TERMINATE), int(EVENT_WINDOW_CLOSE)}) {
        // Reset for each event, so that the flag set by the first cannot pass for the second's.
        Game->TerminatedEvent = 0;
        Post(id, 0);
        Game->DoPeekEvent();
        EXPECT_EQ(Game->TerminatedEvent, 1) << id;
    }
}

TEST_F(InputTest, FlushMouseClearsThePointersButtonsAndHits) {
    Post(EVENT_MOUSE_DOWN, 1);
    Game->DoPeekEvent();
    ::FlushMouse();
    EXPECT_EQ(mouse().b1, 0);
    EXPECT_EQ(mouse().mh, 0);
}

} // namespace input_test_cpp
} // namespace coretest
