/*
 * Runs the panel after a won level through three states kept in Active. Show makes it 1 and calls
 * Start, which saves the win, lays out the rows and starts the slide and the snow. ScrollLogic
 * waits for the slide, then for a dismissal, and at the end of the roll-up moves to 2, sometimes
 * opening the hint scroll on top. In state 2 a confirming click starts the fade to NextScreen.
 * SaveWonLevel has already advanced the player, so the rest of the code gets the level just won as
 * Level - 1.
 */
#include "game/TLevelCompleteScreen.h"

#include "board/board_particles.h"
#include "core/TGame.h"
#include "core/confirm_input.h"
#include "core/fonts.h"
#include "framework/cc_draw.h"
#include "framework/cc_input.h"
#include "framework/cc_strings.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"
#include "game/TGameFinishedScreen.h"
#include "game/TGameScreen.h"
#include "game/THintScroll.h"
#include "game/scroll_roll.h"
#include "media/TGameFade.h"
#include "media/TParticleList.h"
#include "media/TSoundBank.h"
#include "platform/render/draw.h"
#include "platform/render/font.h"
#include "platform/render/image.h"
#include "platform/system/random.h"
#include "platform/system/system.h"
#include "platform/window/input.h"
#include "profiles/TProfile.h"
#include "screens/TLevelSelectScreen.h"
#include "widgets/dialog_builders.h"

TLevelCompleteScreenRef LevelCompleteScreen;

namespace {
namespace level_complete_screen_cpp {

constexpr int kPictureEvery = 5;     // levels between gallery pictures
constexpr int kPictureFlagBase = 88; // the flag of picture k is 88 + k
constexpr int kSnowAtFullDetail = 80;

// The player belongs to the game screen, so GameScreen must be set before anything here reads the
// level or score.
TPlayer& Player() {
    return GameScreen->Player;
}

} // namespace level_complete_screen_cpp
} // namespace

TButtonRef TLevelCompleteScreen::OK() const {
    return Menu ? Menu->FindButton("OK") : nullptr;
}

// Converts ticks to milliseconds with the fixed-rate step. With a step of 10 ms, 7500 ticks are
// 75000 ms and read "1: 15"; the padding makes five seconds "05".
std::string TLevelCompleteScreen::TimeText(float ticks) {
    int minutes = 0, seconds = 0;
    ccMillisecsToMinutes(ticks * Game->FixedRateLogic->MS, minutes, seconds);
    return std::to_string(minutes) + ": " + ccPadWithZeros(std::to_string(seconds), 2);
}

int TLevelCompleteScreen::Load() {
    name = "levelcomplete";
    ImageLoad("scrollbody.png", 0, 1);
    platform::MidHandleImage(Image);
    HeaderLoad("levelcomplete", float(ScreenWidth / 2), HeaderY, 1);
    Header->SetShadow(1, 3.0f, 3.0f, 0.4f);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    OKButtonCreate(*Menu);
    if (TButtonRef ok = OK()) {
        ok->y = float(ScreenHeight - 201);
        // The button wakes only when the slide in has finished, in ScrollLogic.
        ok->Active = 0;
    }
    Game->FadeMusic = 1;
    glow->Speed = 1.5f;
    Unroll = TAnimation::Create(SCROLL_SLIDE_MS, 0, 0, 0, 0);
    ActivateSound = sounds->Find("scroll");
    DeactivateSound = sounds->Find("scroll");
    ClickSound = sounds->Find("buttonclick");
    MOSound = sounds->Find("ButtonMO");
    return 0;
}

int TLevelCompleteScreen::Show() {
    Active = 1;
    Menu->ManageNoSound(0, 0);
    Start();
    ccFlushAll();
    Game->Mouse->ClearButtons();
    Game->FixedRateLogic->Init();
    PlayScrollSound(ActivateSound);
    platform::TraceMilestone("panel-shown");
    return 0;
}

int TLevelCompleteScreen::Start() {
    Game->MusicLoad("levelend.ogg", 1);
    Game->MusicPlay(1, 0, 0);
    // Sets GameFinished, on which NextScreen depends, and advances Level, which the drawing code
    // expects to have happened.
    SaveWonLevel();
    SetSlideLines();
    Unroll->Start();
    MakeSnowFlakes();
    return 0;
}

// Each call moves the player on by one level, so it must run once per win; clearing
// WonLevelUnsaved marks the win as recorded.
int TLevelCompleteScreen::SaveWonLevel() {
    GameScreen->WonLevelUnsaved = 0;
    TPlayer& player = level_complete_screen_cpp::Player();
    player.Level += 1;
    // Unlocked only ever rises here, so winning an earlier level again does not lock later ones.
    if (player.Level > player.Unlocked) player.Unlocked = player.Level;
    // Level is already the next one: with 100 levels, winning the 100th makes it 101 and finishes
    // the game, while winning the 99th makes it 100 and is saved as usual.
    if (player.Level > Game->MaxLevels) {
        GameFinished = 1;
        player.ProfileGameOver(Game->CurrentProfile.get(), 1);
    } else {
        GameFinished = 0;
        player.WriteProfile(Game->CurrentProfile.get());
    }
    return 0;
}

int TLevelCompleteScreen::SetSlideLines() {
    // The widths below are measured in the current font, so it must be the one DrawScroll uses.
    platform::SetImageFont(LevelEndFont);
    const int labelWidth = platform::TextWidth("Matches");
    const TPlayer& player = level_complete_screen_cpp::Player();
    // Only the score's width counts for the value column. With a label 90 wide and a score 60
    // wide, w is 90 + 25 + 60 = 175; on a screen 800 wide col1 is 312 and col2 is 427.
    w = labelWidth + colgap + platform::TextWidth(std::to_string(player.Score - player.LevelStartScore));
    h = lines * gap;
    StartY = float((ScreenHeight - h) / 2 - 13);
    col1 = (ScreenWidth - w) / 2;
    col2 = col1 + labelWidth + colgap;
    return 0;
}

int TLevelCompleteScreen::MakeSnowFlakes() {
    // Game->Particles acts as a percentage: 50 gives 40 flakes and 0 gives none. Multiplying
    // before dividing keeps the integer division from losing the fraction.
    const int n = level_complete_screen_cpp::kSnowAtFullDetail * Game->Particles / 100;
    for (int i = 0; i < n; ++i) {
        const int direction = platform::Rand(0, 1) == 0 ? -1 : 1;
        const float dx = float(platform::Rnd(-0.2, 0.2));
        const float dy = float(platform::Rnd(0.2, 0.5));
        TGameImageRef image;
        float scale = 1.0f;
        switch (platform::Rand(0, 3)) {
        case 0:
            image = ParticleImages[4];
            scale = float(platform::Rnd(0.5, 1.1));
            break;
        case 1:
            image = ParticleImages[5];
            scale = float(platform::Rnd(0.3, 0.7));
            break;
        case 2:
            image = ParticleImages[14];
            scale = float(platform::Rnd(0.5, 1.1));
            break;
        default:
            image = ParticleImages[15];
            scale = float(platform::Rnd(0.4, 1.1));
            break;
        }
        const float spin = float(platform::Rnd(0.5, 1.0));
        const int y = platform::Rand(1, ScreenHeight);
        const int x = platform::Rand(1, ScreenWidth);
        TParticleRef flake =
            Particles->AddNew(x, y, image, dx, dy, 0.0f, 0.0f, 0, direction, spin, scale, 0.0f, 0, 0);
        // Flakes are meant to leave the screen and come back, which MoveSnowFlakes does by
        // wrapping them.
        flake->NoOutOfBounds = 1;
        flake->MiscSineCounter = TSineCounter::Create();
        flake->MiscSineCounter->Init(0.0f, 360.0f, 0.4f, 0);
        // A random starting phase keeps the flakes from swaying in step.
        flake->MiscSineCounter->Counter = float(platform::Rand(0, 360));
        // cx is the line the flake sways about; it drifts by dx while x swings around it.
        flake->cx = float(x);
        flake->UseAlpha = 0;
    }
    return 0;
}

int TLevelCompleteScreen::MoveSnowFlakes() {
    platform::TList<TParticle>::Walk walk(*Particles);
    for (auto* link = Particles->FirstLink(); link; link = link->NextLink()) {
        TParticleRef p = link->Value();
        p->Move();
        // The list may hold other particles; those without a sway counter get only their plain
        // Move.
        if (!p->MiscSineCounter) continue;
        p->MiscSineCounter->Manage();
        p->cx += p->dx;
        // Replaces whatever x Move left, while the y from Move stands. Faster flakes swing wider:
        // at full ratio a dy of 0.5 gives 15 to the side, and 0.2 gives 6.
        p->x = p->cx + 30.0f * p->dy * p->MiscSineCounter->ratio;
        const float imageW = p->image ? float(p->image->w) : 0.0f;
        const float imageH = p->image ? float(p->image->h) : 0.0f;
        const float a = p->ScaleY * imageH / 2.0f;
        const float b = p->ScaleX * imageW / 2.0f;
        // The half sizes a and b let a flake pass wholly over the edge before it reappears beyond
        // the opposite one. With b = 10 on a screen 800 wide, x = -12 becomes 808.
        if (p->y >= float(ScreenHeight) + a) p->y = -a;
        if (p->x <= -b) p->x += float(ScreenWidth) + p->ScaleX * imageW;
        if (p->x >= float(ScreenWidth) + b) p->x -= float(ScreenWidth) + p->ScaleX * imageW;
        // One wrap a tick: a line wrapped to one side is not sent straight back to the other.
        if (p->cx <= -b)
            p->cx = float(ScreenWidth) + b;
        else if (p->cx >= float(ScreenWidth) + b)
            p->cx = -b;
    }
    return 0;
}

TScreenRef TLevelCompleteScreen::NextScreen() const {
    if (GameFinished == 1) return GameFinishedScreen;
    return LevelSelectScreen;
}

int TLevelCompleteScreen::Logic() {
    if (Active == 0) return 0;
    // Comes before the hint test, so the snow keeps moving while the hint scroll holds up the rest
    // of the panel.
    MoveSnowFlakes();
    if (HintScroll->Active != 0) return 0;
    if (Active == 2) {
        const int hit = Game->Mouse->GetMh(1);
        glow->Manage();
        if (MegaClick(hit) != 0) {
            if (TButtonRef ok = OK()) ok->PlayClick();
            Game->GameFade->Init(float(FADE_SPEED), 1, Game->MusicChannel, 1, 0, nullptr);
            Game->DestinationTScreen = NextScreen();
        }
        return 1;
    }
    return ScrollLogic();
}

// Returns 1 only on the tick the roll-up ends; from then on Logic itself returns 1 in state 2.
int TLevelCompleteScreen::ScrollLogic() {
    TScreen::Logic();
    if (Unroll->Manage() == 1) {
        if (Unroll->Reverse == 0) {
            if (TButtonRef ok = OK()) ok->Active = 1;
        } else {
            Active = 2;
            const int won = level_complete_screen_cpp::Player().Level - 1;
            // After level 10 the test passes and the flag is 10 / 5 + 88 = 90. ShowHint has the
            // last word on whether the announcement opens, and it is asked only on these levels.
            if (won % level_complete_screen_cpp::kPictureEvery == 0 &&
                Game->CurrentProfile->ShowHint(won / level_complete_screen_cpp::kPictureEvery +
                                                   level_complete_screen_cpp::kPictureFlagBase,
                                               1) == 1) {
                HintScroll->LoadSpecial(THintScroll::PICTURE_HINT);
                HintScroll->Show(1);
            }
            return 1;
        }
    }
    // No dismissal is taken while the scroll moves, so a slide in cannot be turned round halfway.
    if (Unroll->Active != 0) return 0;
    if (KeyHit(platform::vk::ESCAPE) != 0 || Game->Mouse->GetMh(1) != 0) {
        if (TButtonRef ok = OK()) ok->PlayClick();
        RollUp();
        // A click on OK also lands in this branch; returning here keeps the menu test below from
        // starting the roll-up twice.
        return 0;
    }
    if (Menu->Clicked("ok") != 0) RollUp();
    return 0;
}

int TLevelCompleteScreen::RollUp() {
    StartRollUp(*Unroll, OK(), DeactivateSound);
    return 0;
}

int TLevelCompleteScreen::Draw() {
    // The panel gives way entirely to the hint scroll, and state 2's text shows once that has
    // closed.
    if (Active == 0 || HintScroll->Active != 0) return 0;
    if (Active == 2) return DrawClickAnywhere();
    return DrawScroll();
}

int TLevelCompleteScreen::DrawClickAnywhere() {
    const float x = float(ScreenWidth / 2), y = float(ScreenHeight - 44);
    ccShadowTextSet(1.0f, 1.0f, 0.6f);
    platform::SetImageFont(LevelEndFont);
    // A dark outline keeps the tan letters readable on the pale snow of many backgrounds.
    platform::SetColor(40, 24, 8);
    ccOutlineText(x, y, "Click Anywhere", 1, 2);
    platform::SetColor(212, 179, 104);
    ccShadowText(x, y, "Click Anywhere", 1);
    // A faint white copy pulses over the tan text, at its strongest 0.2 when the glow's ratio is 0
    // and gone when it is 1.
    platform::SetAlpha((1.0f - glow->ratio) * 0.2f);
    platform::SetColor(255, 255, 255);
    ccDrawTextCentred("Click Anywhere", x, y, 0, 1);
    platform::SetAlpha(1.0f);
    return 1;
}

int TLevelCompleteScreen::DrawScroll() {
    const TPlayer& player = level_complete_screen_cpp::Player();
    const float r = Unroll->GetRatio();
    // The scroll rests 50 below the screen's centre and is 460 below it when fully out; the title,
    // rule and rows share this offset so they travel with it.
    const float o = r * 410.0f + 50.0f;
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::DrawImage(Image, float(ScreenWidth / 2), float(ScreenHeight / 2) + o);
    platform::SetImageFont(LevelEndFont);
    ccShadowTextSet(1.0f, 1.0f, 0.4f);
    platform::SetColor(255, 255, 255);
    ccDrawTextCentre("Level " + std::to_string(player.Level - 1), 187.0f + o, 1, 1);
    platform::SetColor(220, 220, 220);
    platform::DrawRect(275.0f, 231.0f + o, 252.0f, 1.0f);
    platform::SetColor(0, 0, 0);
    platform::DrawRect(276.0f, 232.0f + o, 250.0f, 1.0f);
    platform::SetColor(255, 255, 255);
    const std::string labels[] = {"Score", "Matches", "Time"};
    // These shifts are fixed and not counted in the width that SetSlideLines centred.
    const int labelX[] = {col1, col1 - 20, col1 - 3};
    const std::string values[] = {std::to_string(player.Score - player.LevelStartScore),
                                  std::to_string(player.Kills), TimeText(player.TimeTaken)};
    // lines must not exceed 3, the length of the arrays above.
    for (int i = 0; i < lines; ++i) {
        const float y = StartY + o + float(i * gap);
        ccDrawText(labels[i], float(labelX[i]), y, 1, 0);
        ccDrawText(values[i], float(col2), y, 1, 0);
    }
    platform::SetColor(255, 255, 255);
    // Moves against the scroll: at ratio 1 the header is at 90 - 180 = -90, and it comes down to
    // 90 as the scroll rises.
    Header->y = HeaderY - r * 180.0f;
    Header->Draw();
    Menu->Draw(0, 0);
    // The snow fades in with the slide in and out with the roll-up, so it is already gone when
    // DrawClickAnywhere, which draws none, takes over.
    platform::SetAlpha(Unroll->Active != 0 ? 1.0f - r : 1.0f);
    Particles->Draw();
    platform::SetAlpha(1.0f);
    return 1;
}

int TLevelCompleteScreen::Kill() {
    TScreen::Kill();
    Unroll = nullptr;
    ActivateSound = nullptr;
    DeactivateSound = nullptr;
    ClickSound = nullptr;
    MOSound = nullptr;
    // With Active at 0, Logic and Draw return before they reach the Unroll released above.
    Active = 0;
    return 0;
}

int TLevelCompleteScreen::Hide() {
    ccFlushAll();
    Active = 0;
    return 0;
}

std::string TLevelCompleteScreen::GetPicName() const {
    // Level has moved on by one, so Level - 2 is the won level counted from 0. If MAX_SKY were 10,
    // winning level 11 would give 10 % 10 + 1 = 1, so "bg1.jpg".
    return "bg" + std::to_string((level_complete_screen_cpp::Player().Level - 2) % MAX_SKY + 1) + ".jpg";
}

int TLevelCompleteScreen::SetEscDestination() {
    // Uses the same choice as the "Click Anywhere" exit, so both ways out lead to the same screen.
    Game->DestinationTScreen = NextScreen();
    return 0;
}
