/*
 * Runs the help page: loads it, drives its repeating animation and leaves it on a click or OK.
 * Anim1's phase is the shared clock; Logic advances it and the draw methods choose what to show by
 * it. When phase 2 begins, RemovalBurst throws particles into lists that Logic moves and Draw
 * paints. These lists live outside this class, so they are cleared on the way in and out. Close
 * and SetEscDestination both return to Destination.
 */
#include "screens/TInstructionsScreen.h"

#include "board/board_particles.h"
#include "core/TGame.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "game/TGameScreen.h"
#include "media/TGameFade.h"
#include "media/TImageBank.h"
#include "media/TMousePointer.h"
#include "media/TParticle.h"
#include "media/TParticleList.h"
#include "platform/system/random.h"
#include "screens/TLevelSelectScreen.h"
#include "widgets/dialog_builders.h"

TInstructionsScreenRef InstructionsScreen;

namespace {
namespace instructions_screen_cpp {

constexpr int OK_RAISE = 41; // the OK button stands this much higher than on other pages
constexpr float DUST_TO_X = 400 - 67, DUST_TO_Y = 417; // where the magic dust flies to: the page's gauge

float RandomBetween(double a, double b) {
    return float(platform::Rnd(a, b));
}

} // namespace instructions_screen_cpp
} // namespace

int TInstructionsScreen::Load() {
    name = "instructions";
    ImageLoad("instructions.jpg", 0, 1);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    OKButtonCreate(*Menu);
    if (TButtonRef ok = Menu->FindButton("OK")) ok->y -= float(instructions_screen_cpp::OK_RAISE);
    // Phase 0 comes from Create and the loop adds phases 1 to 4. Phase 2 is the removal, and its
    // 300 is repeated in DrawRing, so the two must change together.
    Anim1 = TAnimation::Create(1000, 0, 0, 1, 0);
    for (int ms : {1000, 300, 700, 1000})
        Anim1->AddPhase(ms);
    MunchkinLength = Game->CalcAnimLength(2000);
    // Opened from the level selection, the page leaves FadeMusic as it is, and in that same case
    // Close hands MusicChannel to the fade; the two tests belong together.
    if (Game->LastTScreen != LevelSelectScreen) Game->FadeMusic = 0;
    TGameScreen::ClearParticles();
    return 0;
}

int TInstructionsScreen::Start() {
    TScreen::Start();
    Anim1->Start();
    BackgroundParticles->Clear();
    Munchkins->Clear();
    Game->GameFade->Init(float(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    Game->FixedRateLogic->Init();
    return 0;
}

int TInstructionsScreen::Kill() {
    TScreen::Kill();
    Anim1 = nullptr;
    Text.clear();
    TGameScreen::ClearParticles();
    return 0;
}

int TInstructionsScreen::Logic() {
    TScreen::Logic();
    BackgroundParticles->Move();
    ManageMunchkins();
    Particles->Move();
    glow->Manage();
    glow2->Manage();
    // Both conditions are needed: phase 2 lasts many ticks, and the 1 from Manage picks out the
    // one on which it begins.
    if (Anim1->Manage() == 1 && Anim1->CurrentPhase == 2) RemovalBurst();
    MunchkinCounter += Delta;
    // Subtracting keeps the overshoot, so the loop loses no time: with a length of 200, 203
    // becomes 3 rather than 0.
    if (MunchkinCounter >= MunchkinLength) MunchkinCounter -= MunchkinLength;
    if (Game->Mouse->GetMh(1) != 0) {
        // A click anywhere closes the page, so the button's click is played by hand; the else
        // keeps Close from running twice for one click.
        if (TButtonRef ok = Menu->FindButton("OK")) ok->PlayClick();
        Close();
    } else if (Menu->Clicked("ok") != 0) {
        Close();
    }
    return 0;
}

int TInstructionsScreen::ManageMunchkins() {
    Munchkins->Move();
    Munchkins->Animate();
    return 0;
}

int TInstructionsScreen::Close() {
    const platform::ChannelRef music = Game->LastTScreen == LevelSelectScreen ? Game->MusicChannel : nullptr;
    Game->GameFade->Init(float(FADE_SPEED), 1, music, 1, 0, nullptr);
    Game->DestinationTScreen = Destination;
    return 0;
}

int TInstructionsScreen::SetEscDestination() {
    Game->DestinationTScreen = Destination;
    return 0;
}

// The moment the matched shapes go: splinters of ice, dust towards the gauge, the glowing shape's
// highlight flashing out and snow over the bonus's six cells.
void TInstructionsScreen::RemovalBurst() {
    IceSplinters();
    MakeMunchkin(158, 380, 7);
    MakeMunchkin(208, 380, 7);
    // The dust starts from the centre of panel 3's lower left cell: 143 + 25 = 168 and 385 + 25 =
    // 410.
    MunchkinParticles(168, 410, 30);
    BackgroundParticles->AddNew(136, 378, images->Find("MagicHighlight"), 0, 0, 0, 800, 1, 0, 0, 1, 0, 0, 0);
    // These are the centres of panel 4's cells, 503 + 25 = 528 and 335 + 25 = 360, and must follow
    // the panel if it moves.
    for (int x : {528, 578, 628})
        for (int y : {360, 410})
            SparkleParticlesMake(float(x), float(y), 15);
}

void TInstructionsScreen::IceSplinters() {
    const TGameImageRef brick = images->Find("brickmid");
    // Four splinters for each cell of panel 2's lower row, whose centre line is 210 + 25 = 235.
    for (int x : {528, 578, 628})
        for (int i = 0; i < 4; i++) {
            const float r = instructions_screen_cpp::RandomBetween(-1, 1);
            const float dy = instructions_screen_cpp::RandomBetween(-0.2, -1);
            const float spin = instructions_screen_cpp::RandomBetween(1.5, 3);
            const float scale = instructions_screen_cpp::RandomBetween(0.4, 1);
            BackgroundParticles->AddNew(x, 235, brick, r, dy, 0.04f, 1500, 0, r >= 0 ? 1 : -1, spin, scale, 0,
                                        0, 0);
        }
}

int TInstructionsScreen::MakeMunchkin(int, int, int) {
    return 0;
}

int TInstructionsScreen::MunchkinParticles(float x, float y, int count) {
    MagicDustBurst(x, y, count,
                   {instructions_screen_cpp::DUST_TO_X, instructions_screen_cpp::DUST_TO_Y,
                    images->Find("sparkle"), images->Find("golddust")});
    return 0;
}

int TInstructionsScreen::SparkleParticlesMake(float x, float y, int count) {
    struct TKind {
        const char* image;
        double low, high;
    };
    static constexpr TKind KINDS[] = {{"snowflake", 0.3, 1.2},
                                      {"sparkle", 0.3, 0.8},
                                      {"snowflakesmall", 0.5, 1.2},
                                      {"snowflakelarge", 0.8, 1.2}};
    for (int i = ParticleCount(count); i > 0; --i) {
        const int direction = platform::Rand(0, 1) == 1 ? 1 : -1;
        // The upper limit 3 is the last index of KINDS and has to grow with the table.
        const TKind& kind = KINDS[platform::Rand(0, 3)];
        const float scale = instructions_screen_cpp::RandomBetween(kind.low, kind.high);
        const float dx = instructions_screen_cpp::RandomBetween(-1, 1);
        const float dy = instructions_screen_cpp::RandomBetween(-1, 0);
        const float spin = instructions_screen_cpp::RandomBetween(0.5, 3);
        TParticleRef p = Particles->AddNew(TruncToInt(x), TruncToInt(y), images->Find(kind.image), dx, dy,
                                           0.02f, 1000, 1, direction, spin, scale, 0, 0, 0);
        // Each channel starts at 100, which keeps the tints from going dark.
        const int red = platform::Rand(100, 255);
        const int green = platform::Rand(100, 255);
        const int blue = platform::Rand(100, 255);
        p->Color = TColor::Create(red, green, blue, 1.0f);
    }
    return 0;
}
