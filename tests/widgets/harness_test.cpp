// The test pump itself: it must feed keys and the pointer exactly as the game's tick does, or the
// widget tests prove nothing.
#include "WidgetHarness.h"

#include "core/TGame.h"
#include "framework/cc_input.h"
#include "framework/core_services.h"
#include "media/TMousePointer.h"
#include "platform/system/system.h"
#include "platform/window/input.h"

namespace harness_test_cpp {

using namespace widgettest;

// Down state and hits are separate: KeyDown can be read repeatedly while the key is held, whereas
// KeyHit hands its hit out once. The repeat events must add no hits, or a held key would act
// several times.
TEST_F(WidgetTest, PumpFeedsKeysAsTheGameTickDoes) {
    KeyHold(platform::vk::RETURN);
    platform::PostEvent({platform::EVENT_KEY_REPEAT, platform::vk::RETURN, 0, 0});
    platform::PostEvent({platform::EVENT_KEY_REPEAT, platform::vk::RETURN, 0, 0});
    Tick();
    EXPECT_EQ(KeyDown(platform::vk::RETURN), 1);
    EXPECT_EQ(KeyHit(platform::vk::RETURN), 1) << "a held key gives one hit";
    EXPECT_EQ(KeyHit(platform::vk::RETURN), 0) << "reading the hit clears it";
    Tick();
    EXPECT_EQ(KeyDown(platform::vk::RETURN), 1) << "still held";
    KeyRelease(platform::vk::RETURN);
    Tick();
    EXPECT_EQ(KeyDown(platform::vk::RETURN), 0);
}

// Everything up to the first Tick is taken in by one drain of the queue. Of several presses the
// last one counts, here button 3, while wheel steps are added up: 3 - 1 gives 2.
TEST_F(WidgetTest, PumpKeepsOnePressPerDrainAndClearsHitsEachTick) {
    for (int i = 0; i < 5; ++i) {
        Press(1);
        Release(1);
    }
    Click(30, 40, 3);
    Wheel(3);
    Wheel(-1);
    Tick();
    auto& mouse = *Game->Mouse;
    EXPECT_EQ(mouse.x, 30);
    EXPECT_EQ(mouse.y, 40);
    EXPECT_EQ(mouse.h1, 0) << "a later press clears the earlier ones";
    EXPECT_EQ(mouse.h3, 1);
    EXPECT_EQ(mouse.GetMh(0), 1);
    EXPECT_EQ(mouse.z, 2);
    // There is no release, so the two ticks that follow can show the hit vanishing while the down
    // state stays.
    Press(2);
    Tick();
    EXPECT_EQ(mouse.GetMb(), 1);
    Tick();
    EXPECT_EQ(mouse.GetMh(0), 0) << "hits last one tick";
    EXPECT_EQ(mouse.b2, 1) << "the button stays down";
}

TEST_F(WidgetTest, FlushAllClearsTheTablesAndThePointer) {
    KeyHold('Y');
    Press(1);
    Tick();
    // Checked first so that the false after the flush proves something. Neither the key nor the
    // button is released, so the flush alone can have cleared them.
    EXPECT_TRUE(InputPending());
    ccFlushAll();
    EXPECT_FALSE(InputPending());
    EXPECT_EQ(KeyDown('Y'), 0);
    EXPECT_EQ(Game->Mouse->GetMb(), 0);
}

TEST_F(WidgetTest, ScriptedEventsArriveOnTheirTick) {
    // Times count in steps of 5 per tick: the key goes down at 10, in tick 2, and comes up at 12,
    // in tick 3. The move at 20 falls in tick 4, inside the five ticks run. Key 78 is 'N'.
    Script({{10, "key_down 78"}, {12, "key_up 78"}, {20, "mouse_move 5 6"}});
    std::vector<int> hitTicks;
    for (int tick = 1; tick <= 5; ++tick)
        Tick([&] {
            // Read inside the tick's own callback, because hits are cleared from one tick to the
            // next.
            if (KeyHit('N')) hitTicks.push_back(tick);
        });
    EXPECT_EQ(hitTicks, std::vector<int>({2}));
    EXPECT_EQ(Game->Mouse->x, 5);
    EXPECT_EQ(Game->Mouse->y, 6);
}

} // namespace harness_test_cpp
