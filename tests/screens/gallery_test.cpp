// The gallery: which pictures unlock and load, pointing at the slots with their hover sound and
// glow, clicks on unlocked and locked slots, and the ways out.
#include "gallery_fixture.h"

#include "media/TGameFade.h"

#include <filesystem>

namespace screentest {
namespace gallery_test_cpp {

using GalleryTest = FrontEndTest;

// Drives the gallery screen from loading through hovering and clicking to leaving, and checks its
// fields, the cues in the audio log and the recorded draw calls. Picture flags are set before Load
// or Enter, because the loaded thumbnails depend on them. A pointer move sets MOIndex to the slot
// it hits, or to -1, and a click then acts on that slot. Pictures count from 1 while slots count
// from 0, so picture 3 is slot 2 and its thumbnail is Pics[2].
TEST_F(GalleryTest, OnlyAFlagOfExactlyOneUnlocksItsPictureAndLoadsItsThumbnail) {
    struct TRow {
        int picture, flag;
        bool unlocked;
    };
    // The flags 2 and -1 rule out a plain nonzero test, and picture 11 covers the last slot, index
    // 10.
    const TRow rows[] = {{1, 1, true}, {2, 0, false}, {3, 2, false}, {4, -1, false}, {11, 1, true}};
    for (const TRow& row : rows)
        SetPictureFlag(row.picture, row.flag);
    GalleryScreen->Load();
    for (const TRow& row : rows) {
        EXPECT_EQ(GalleryScreen->Unlocked(row.picture - 1), row.unlocked ? 1 : 0) << row.picture;
        EXPECT_EQ(GalleryScreen->Pics[size_t(row.picture - 1)] != nullptr, row.unlocked) << row.picture;
    }
    EXPECT_TRUE(GalleryScreen->Locked && GalleryScreen->PicFrame && GalleryScreen->InvalidSound);
}

TEST_F(GalleryTest, WithoutAPlayerEveryPictureIsLocked) {
    // Picture 1 gets a valid flag first, so its locked state below comes from the null profile and
    // not from an unset flag.
    SetPictureFlag(1, 1);
    Game->CurrentProfile = nullptr;
    GalleryScreen->Load();
    for (int slot = 0; slot < TGalleryScreen::Total; ++slot) {
        EXPECT_EQ(GalleryScreen->Unlocked(slot), 0) << slot;
        EXPECT_FALSE(GalleryScreen->Pics[size_t(slot)]) << slot;
    }
}

// A picture folder without thumb2.png: the gallery loads while picture 2 is locked, and names the
// missing file once it is unlocked.
TEST_F(GalleryTest, AMissingThumbnailMattersOnlyForAnUnlockedPicture) {
    namespace fs = std::filesystem;
    // The trailing slash matters: the link paths and the expected error text are both built by
    // appending a file name straight to this string.
    const std::string folder = dir / "graphics/";
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(Game->ImagePath))
        if (entry.path().filename() != "thumb2.png")
            fs::create_symlink(entry.path(), folder + entry.path().filename().string());
    // ImagePath is redirected only after the loop, which lists the original folder through it.
    Game->ImagePath = folder;
    SetPictureFlag(1, 1);
    SetPictureFlag(2, 0);
    GalleryScreen->Load();
    EXPECT_TRUE(errors.empty());
    GalleryScreen->Kill();
    SetPictureFlag(2, 1);
    EXPECT_THROW(GalleryScreen->Load(), coretest::TReportedError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error loading bitmap " + folder + "thumb2.png");
}

TEST_F(GalleryTest, SlotsLieInTwoRowsOfFiveAndOneUnderTheMiddle) {
    auto slots = GalleryScreen->SlotPositions();
    const int xs[] = {112, 216, 320, 424, 528};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(slots[size_t(i)].x, xs[i % 5]) << i;
        EXPECT_EQ(slots[size_t(i)].y, i < 5 ? 154 : 238) << i;
    }
    EXPECT_EQ(slots[10].x, 320);
    EXPECT_EQ(slots[10].y, 322);
}

TEST_F(GalleryTest, ThePointerPicksTheSlotUnderIt) {
    struct TRow {
        int x, y, slot;
    };
    // A thumbnail is hit from its left edge to 99 pixels right of it, and from 1 to 74 pixels
    // below its top. Slot 0 at (112, 154) thus takes x 112 to 211 and starts at y 155, while slot
    // 10 at (320, 322) ends at y 396.
    const TRow rows[] = {
        {112, 155, 0},  {112, 154, -1}, {211, 200, 0},  {212, 200, -1}, {215, 200, -1}, {216, 200, 1},
        {300, 229, -1}, {300, 238, -1}, {300, 239, 6},  {320, 323, 10}, {419, 350, 10}, {420, 350, -1},
        {628, 300, -1}, {111, 200, -1}, {320, 396, 10}, {320, 397, -1},
    };
    Enter(GalleryScreen);
    for (const TRow& row : rows) {
        MoveTo(row.x, row.y);
        EXPECT_EQ(GalleryScreen->MOIndex, row.slot) << row.x << ", " << row.y;
    }
}

TEST_F(GalleryTest, TheHoverSoundPlaysOncePerMoveOntoASlotAndTheGlowRestartsAtItsBrightest) {
    Enter(GalleryScreen);
    audio->Clear();
    MoveTo(120, 170);
    EXPECT_EQ(CountCues("buttonMO"), 1);
    EXPECT_FLOAT_EQ(GalleryScreen->glow->ratio, 1.0f);
    Tick(60);
    EXPECT_LT(GalleryScreen->glow->ratio, 0.9f) << "the glow pulses";
    MoveTo(180, 200); // within the same thumbnail
    EXPECT_EQ(CountCues("buttonMO"), 1);
    EXPECT_LT(GalleryScreen->glow->ratio, 0.9f);
    // x 214 lies between slot 0, ending at 211, and slot 1, starting at 216. The count rises by
    // one over both moves, so leaving a slot is silent.
    MoveTo(214, 200); // the gap
    MoveTo(250, 200); // the next thumbnail
    EXPECT_EQ(CountCues("buttonMO"), 2);
    EXPECT_FLOAT_EQ(GalleryScreen->glow->ratio, 1.0f);
    MoveTo(250, 232); // between the rows, then back onto the same thumbnail
    MoveTo(250, 200);
    EXPECT_EQ(CountCues("buttonMO"), 3);
}

TEST_F(GalleryTest, AnUnlockedPictureOpensThePictureViewWithTheGalleryKept) {
    SetPictureFlag(3, 1);
    GalleryScreen->Destination = start;
    Enter(GalleryScreen);
    MoveTo(330, 180);
    // Clearing after the move drops the hover sound, so the exact comparison below sees the
    // click's cues alone.
    audio->Clear();
    Click();
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->GameFade->AllowAnim, 1);
    EXPECT_FALSE(Game->GameFade->Channel);
    EXPECT_EQ(Game->DestinationTScreen, PictureScreen);
    EXPECT_EQ(PictureScreen->PicIndex, 3);
    EXPECT_EQ(PictureScreen->Destination, GalleryScreen);
    // With both flags raised the gallery stays loaded behind the picture view, which returns to
    // it. Leaving through OK or Escape kills it instead.
    EXPECT_EQ(GalleryScreen->StopKill, 1);
    EXPECT_EQ(GalleryScreen->StopInit, 1);
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonclick.wav"});
}

TEST_F(GalleryTest, ALockedSlotAnswersWithTheInvalidSoundEveryTime) {
    Enter(GalleryScreen);
    MoveTo(120, 170);
    audio->Clear();
    for (int i = 0; i < 3; ++i)
        Click();
    EXPECT_EQ(Cues(), std::vector<std::string>(3, "invalid.wav"));
    EXPECT_EQ(Game->Fading(), 0);
    EXPECT_EQ(GalleryScreen->StopKill, 0);
}

TEST_F(GalleryTest, DuringItsFadeOutNoSlotReacts) {
    SetPictureFlag(1, 1);
    GalleryScreen->Destination = start;
    Enter(GalleryScreen);
    Press(platform::vk::RETURN); // OK: the fade-out runs with the gallery's logic
    audio->Clear();
    MoveTo(120, 170);
    Tick(5);
    // The fade must still be running here, or the two checks below would say nothing about it.
    EXPECT_EQ(Game->Fading(), 1);
    EXPECT_EQ(GalleryScreen->MOIndex, -1);
    EXPECT_TRUE(Cues().empty());
}

TEST_F(GalleryTest, OkAndEscapeLeaveForTheDestinationAndKillTheGallery) {
    struct TRow {
        const char* way;
        int key;
    };
    for (TRow row : {TRow{"OK", platform::vk::RETURN}, TRow{"Escape", platform::vk::ESCAPE}}) {
        SetPictureFlag(1, 1);
        GalleryScreen->Destination = start;
        Enter(GalleryScreen);
        Press(row.key);
        EXPECT_EQ(Game->DestinationTScreen, start) << row.way;
        EXPECT_FALSE(Game->GameFade->Channel) << row.way << ": the music plays on";
        Tick(110);
        EXPECT_EQ(Game->CurrentTScreen, start) << row.way;
        EXPECT_FALSE(GalleryScreen->Image) << row.way;
        EXPECT_FALSE(GalleryScreen->Pics[0]) << row.way;
        EXPECT_FALSE(GalleryScreen->Locked) << row.way;
    }
}

TEST_F(GalleryTest, DrawsEachSlotWithItsFrameAndLightsTheOneUnderThePointer) {
    SetPictureFlag(2, 1);
    Enter(GalleryScreen);
    MoveTo(250, 200); // slot 1
    recorder->calls.clear();
    GalleryScreen->Draw();
    auto thumb = DrawsOf(GalleryScreen->Pics[1]->image);
    ASSERT_EQ(thumb.size(), 2u);
    EXPECT_EQ(thumb[0].state.blend, platform::BLEND_SOLID);
    EXPECT_EQ(thumb[1].state.blend, platform::BLEND_LIGHT);
    EXPECT_FLOAT_EQ(thumb[1].state.alpha, 0.25f);
    EXPECT_FLOAT_EQ(thumb[0].x, 216.0f);
    EXPECT_FLOAT_EQ(thumb[0].y, 154.0f);
    EXPECT_EQ(DrawsOf(GalleryScreen->Locked->image).size(), 10u);
    auto frames = DrawsOf(GalleryScreen->PicFrame->image);
    // Eleven slots give eleven frames, and the lit slot adds a second one right after its own. So
    // frames[0] is slot 0, frames[1] and [2] are slot 1, and frames[11] is slot 10. A frame starts
    // 9 pixels left of its slot: 112 - 9 = 103 and 320 - 9 = 311.
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_FLOAT_EQ(frames[0].x, 103.0f);
    EXPECT_EQ(frames[2].state.blend, platform::BLEND_LIGHT);
    EXPECT_FLOAT_EQ(frames[11].x, 311.0f);
    EXPECT_FLOAT_EQ(frames[11].y, 322.0f);
}

} // namespace gallery_test_cpp
} // namespace screentest
