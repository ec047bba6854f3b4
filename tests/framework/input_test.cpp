// Any-key and button helpers, the polled/event-fed switch and the waits, on injected events.
#include "framework/cc_input.h"
#include "framework/core_services.h"

#include "Scoped.h"
#include "TempDir.h"

#include "platform/system/system.h"
#include "platform/window/input.h"

#include <gtest/gtest.h>

namespace input_test_cpp {

// Data holds the key code, the character or the button number, depending on the event. The other
// fields keep their defaults.
void Post(int id, int data) {
    platform::TEvent e;
    e.id = id;
    e.data = data;
    platform::PostEvent(e);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input state is global and outlives a test. Polled input has to be on before the flush,
        // because with it off ccFlushAll goes to the hooks. The loop then empties the event queue,
        // with PollEvent returning 0 at its end.
        ccEnablePolledInput();
        ccFlushAll();
        while (platform::PollEvent()) {
        }
    }
    void TearDown() override {
        ccDisablePolledInput();
        while (platform::PollEvent()) {
        }
        // Some hooks capture a test's local variables by reference, so they must not stay
        // registered once the test has returned.
        SetCoreInputHooks({});
    }
};

TEST_F(InputTest, AnyKeyConsumesOneKeyAtATime) {
    Post(platform::EVENT_KEY_DOWN, platform::vk::A);
    Post(platform::EVENT_KEY_DOWN, platform::vk::B);
    // Each call takes one pending key, so two key presses answer two calls and the third finds
    // nothing.
    EXPECT_EQ(ccAnyKeyPressed(), 1);
    EXPECT_EQ(ccAnyKeyPressed(), 1);
    EXPECT_EQ(ccAnyKeyPressed(), 0);
}

TEST_F(InputTest, MouseHitLeavesLaterButtonsPending) {
    Post(platform::EVENT_MOUSE_DOWN, 1);
    Post(platform::EVENT_MOUSE_DOWN, 2);
    // The search stops at button 1 and consumes just that click, so the one on button 2 is still
    // there for the next line.
    EXPECT_EQ(ccMouseHit(), 1);
    EXPECT_EQ(platform::MouseHit(2), 1);
    Post(platform::EVENT_MOUSE_DOWN, 1);
    Post(platform::EVENT_MOUSE_DOWN, 3);
    // This one counts the buttons clicked, 1 and 3, and consumes them all, hence the 0 straight
    // after.
    EXPECT_EQ(ccMouseButtons(), 2);
    EXPECT_EQ(ccMouseButtons(), 0);
    Post(platform::EVENT_MOUSE_UP, 2);
    // Held state is separate from pending clicks: the clicks are used up, but the buttons stay
    // down until a mouse-up event arrives.
    EXPECT_EQ(ccMouseDownTotal(), 2); // buttons 1 and 3 still held
    EXPECT_EQ(ccMouseDown(), 1);
}

TEST_F(InputTest, ModifiersReadBothSides) {
    Post(platform::EVENT_KEY_DOWN, platform::vk::RCONTROL);
    EXPECT_NE(ccControlDown(), 0);
    EXPECT_EQ(ccShiftDown(), 0);
}

// The quit requests lie between the key and mouse events, so the queue has to be filtered rather
// than emptied, and the order of what remains must hold.
TEST_F(InputTest, DisablingThrowsInputAwayButKeepsQuitRequests) {
    Post(platform::EVENT_KEY_DOWN, platform::vk::A);
    Post(platform::EVENT_WINDOW_CLOSE, 0);
    Post(platform::EVENT_MOUSE_DOWN, 1);
    Post(platform::EVENT_APP_TERMINATE, 0);
    ccDisablePolledInput();
    EXPECT_EQ(ccPolledInputState, 0);
    EXPECT_EQ(platform::PollEvent(), platform::EVENT_WINDOW_CLOSE);
    EXPECT_EQ(platform::PollEvent(), platform::EVENT_APP_TERMINATE);
    EXPECT_EQ(platform::PollEvent(), 0);
}

TEST_F(InputTest, EventFedTablesAreAskedWhilePolledInputIsOff) {
    ccDisablePolledInput();
    int flushed = 0;
    TCoreInputHooks hooks;
    // Key 70 alone reports a hit, so ccAnyKeyPressed has to walk through the key codes to find it.
    hooks.keyHit = [](int key) { return key == 70 ? 1 : 0; };
    // 162 is among the codes ccControlDown asks for; the unusual value 5 shows that the hook's
    // answer is passed on.
    hooks.keyDown = [](int key) { return key == 162 ? 5 : 0; };
    hooks.flushKeys = [&] { ++flushed; };
    hooks.flushMouse = [&] { ++flushed; };
    SetCoreInputHooks(hooks);
    EXPECT_EQ(ccAnyKeyPressed(), 1);
    EXPECT_EQ(ccControlDown(), 5); // the down value as it stands, not forced to 1
    ccFlushAll();
    EXPECT_EQ(flushed, 2);
    EXPECT_EQ(KeyHit(-1), 0);
}

TEST_F(InputTest, DropQueuedInputKeepsOnlyWhatIsNotPlayerInput) {
    for (int polled : {1, 0}) {
        // SetUp leaves polled input on, which the first pass uses; the second repeats everything
        // with it off.
        if (!polled) ccDisablePolledInput();
        const int dropped[] = {platform::EVENT_KEY_DOWN,   platform::EVENT_KEY_UP,
                               platform::EVENT_KEY_CHAR,   platform::EVENT_KEY_REPEAT,
                               platform::EVENT_MOUSE_DOWN, platform::EVENT_MOUSE_UP,
                               platform::EVENT_MOUSE_WHEEL};
        const int kept[] = {platform::EVENT_MOUSE_MOVE,   platform::EVENT_APP_TERMINATE,
                            platform::EVENT_WINDOW_CLOSE, platform::EVENT_APP_SUSPEND,
                            platform::EVENT_APP_RESUME,   platform::EVENT_MOUSE_ENTER,
                            platform::EVENT_MOUSE_LEAVE};
        // The two lists are walked in pairs and must stay equally long, as the loop takes its
        // count from kept. Mixing them puts the events to be removed between those that must
        // survive in order.
        for (size_t i = 0; i < std::size(kept); ++i) {
            Post(dropped[i], 1);
            Post(kept[i], 0);
        }
        EXPECT_EQ(ccDropQueuedInput(), 0);
        for (int id : kept)
            EXPECT_EQ(platform::PollEvent(), id) << "polled " << polled;
        EXPECT_EQ(platform::PollEvent(), 0);
    }
}

TEST_F(InputTest, KeyPressedAsksTheGameTableInEitherInputMode) {
    SetCoreInputHooks({});
    Post(platform::EVENT_KEY_DOWN, platform::vk::A);
    // A platform key is pending, yet the answer is -1, which stands for no key: this function asks
    // the hook alone.
    EXPECT_EQ(KeyPressed(), -1) << "no game table yet";
    // The hook captures pending by reference, so the later change to -1 is seen without
    // registering it again.
    int pending = 70;
    TCoreInputHooks hooks;
    hooks.keyPressed = [&] { return pending; };
    SetCoreInputHooks(hooks);
    EXPECT_EQ(KeyPressed(), 70) << "polled mode still reads the game's table";
    EXPECT_EQ(KeyPressed(), 70) << "nothing consumed";
    ccDisablePolledInput();
    pending = -1;
    EXPECT_EQ(KeyPressed(), -1);
}

TEST_F(InputTest, TypedCharactersComeFromThePlatformWhenPolledElseFromTheGameRing) {
    Post(platform::EVENT_KEY_CHAR, 97);
    TCoreInputHooks hooks;
    hooks.getChar = [] { return 98; };
    SetCoreInputHooks(hooks);
    // The hook would answer 98, so 97 proves that it is passed over while polled input is on. The
    // platform's character is consumed, and the next call gives 0.
    EXPECT_EQ(GetChar(), 97) << "polled input reads the platform's characters";
    EXPECT_EQ(GetChar(), 0);
    ccDisablePolledInput();
    EXPECT_EQ(GetChar(), 98) << "event-fed input reads the game's ring";
    SetCoreInputHooks({});
    EXPECT_EQ(GetChar(), 0) << "no ring yet";
}

TEST_F(InputTest, MouseShowHideWithoutAGameOnlySetsTheFlag) {
    Post(platform::EVENT_MOUSE_LEAVE, 0);
    // Leaving the window makes the pointer visible and entering hides it. No hooks are set here,
    // so just MouseVisible can be checked.
    ccMouseShowHide();
    EXPECT_EQ(MouseVisible, 1);
    Post(platform::EVENT_MOUSE_ENTER, 0);
    ccMouseShowHide();
    EXPECT_EQ(MouseVisible, 0);
}

TEST_F(InputTest, WaitForTime) {
    platform::ScopedFakeClock clock; // Delay advances the clock instead of sleeping
    Post(platform::EVENT_KEY_DOWN, platform::vk::A);
    // With -1 the pending key is left alone, which the next call needs. That call consumes it, or
    // the wait of 20 after it would be cut short as well.
    EXPECT_EQ(ccWaitForTime(-1), 0);  // no input asked for
    EXPECT_EQ(ccWaitForTime(50), -1); // the pending key cuts it short
    int start = platform::MilliSecs();
    EXPECT_EQ(ccWaitForTime(20), 0);
    EXPECT_GE(platform::MilliSecs() - start, 20);
    start = platform::MilliSecs();
    EXPECT_EQ(ccWaitForTime(0), 0); // polls until the clock has moved on
    EXPECT_GE(platform::MilliSecs() - start, 1);
}

TEST_F(InputTest, WaitForKeyOrMouseEndsOnANewClickInEitherModeAndSwallowsIt) {
    testsupport::TempDir dir;
    // The script presses button 1 when the clock stands at 30 milliseconds.
    std::string clicks = dir.Write("clicks.txt", "30 mouse_down 1\n");
    for (int polled : {1, 0}) {
        SCOPED_TRACE(polled ? "polled input on" : "polled input off");
        polled ? ccEnablePolledInput() : ccDisablePolledInput();
        // Each pass gets its own fake clock, so the click comes at 30 in both.
        platform::ScopedFakeClock clock;
        Post(platform::EVENT_KEY_DOWN, platform::vk::A); // pending before the wait: does not end it
        testsupport::ScopedInputScript script(clicks);
        // This has to stop the test: without the scripted click the wait below would have nothing
        // to end it.
        ASSERT_TRUE(script.loaded) << script.error;
        ccWaitForKeyOrMouse();
        // Exactly 30 means that the click ended the wait; had the key pressed earlier counted, it
        // would have ended sooner.
        EXPECT_EQ(platform::MilliSecs(), 30);
        EXPECT_EQ(ccPolledInputState, polled); // the caller's mode is back
        EXPECT_EQ(platform::PolledInputEnabled(), polled == 1);
        ccEnablePolledInput();
        EXPECT_EQ(platform::MouseHit(1), 0); // the click that ended it reaches nobody else
        EXPECT_EQ(platform::KeyHit(platform::vk::A), 0);
    }
}

} // namespace input_test_cpp
