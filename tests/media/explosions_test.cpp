// The framework's one-shot explosions and self-removing game objects.
#include "media_fixture.h"

#include "media/TExplosion.h"
#include "media/TGameObject.h"
#include "platform/render/image.h"

namespace explosions_test_cpp {

using namespace mediatest;

// Checks when explosions and game objects take themselves out of their lists. Both tests share a
// strip of ten 50 x 50 frames and keep their own references, so an object can still be examined
// after its list has let go of it.
class ExplosionTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        strip = TGameImage::CreateFromImage(platform::CreateImage(50, 50, 10), "BANG", 0);
    }
    // Finds the frame shown by drawing the sprite and reading the last recorded image draw, or -1
    // if nothing was drawn. Earlier recorded calls are lost.
    int DrawnFrame(TSprite& sprite) {
        recorder->calls.clear();
        sprite.Draw();
        auto draws = ImageDraws();
        return draws.empty() ? -1 : draws.back().frame;
    }
    TGameImageRef strip;
};

TEST_F(ExplosionTest, AnExplosionPlaysItsStripOnceAndLeaves) {
    TExplosionList list;
    TExplosionRef bang = list.AddNew(100, 100, strip);
    bang->StartAnim(500, 10);
    // 500 ms at 5 ms a tick is 100 ticks, ten for each frame: tick 99 still shows frame 9 and the
    // hundredth removes the explosion.
    EXPECT_EQ(bang->AnimLength, 100);
    EXPECT_EQ(DrawnFrame(*bang), 0);
    for (int i = 0; i < 99; ++i)
        list.Manage();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(DrawnFrame(*bang), 9);
    list.Manage();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(bang->Explosions, nullptr);

    TExplosionRef unstarted = list.AddNew(100, 100, strip);
    // Without StartAnim there is no animation to wait for, so the first Manage removes it.
    list.Manage();
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ExplosionTest, AGameObjectLeavesItsListOnceWhollyOffTheScreen) {
    TGameObjectList list;
    TGameObjectRef rock = list.AddNew(795, 300, strip);
    rock->dx = 3.0f;
    TGameObjectRef still = list.AddNew(400, 300, strip);
    list.Move();
    EXPECT_EQ(list.Count(), 2); // at 798 it still shows
    // The second move takes it to 801, past the right edge at 800.
    list.Move();
    EXPECT_EQ(list.ToArray(), std::vector<TGameObjectRef>{still});

    list.AddNew(100, 100, strip);
    still->active = 1;
    // The object holds its attached sprite weakly, so this reference keeps the sprite alive for
    // the last check.
    TSpriteRef carried = TSprite::Create(strip, 0.0f, 0.0f);
    still->AttachedSprite = carried;
    list.Kill();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(still->GameObjects, nullptr);
    // Leaving the list is all a kill does: the flag and the attached sprite stay.
    EXPECT_EQ(still->active, 1);
    EXPECT_EQ(still->AttachedSprite.lock(), carried);
}

} // namespace explosions_test_cpp
