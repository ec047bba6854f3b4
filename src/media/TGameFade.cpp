/*
 * Drives a counter from its start value to Length and derives Ratio from it, which Draw turns into
 * an overlay of the clear colour and FadeChannels into volumes. Init sets up the state and Manage
 * then has to be called once per tick to add Delta. Reaching the length, a key or a click all end
 * in Finish, which settles Ratio, stops the sound after a fade out and calls the current screen's
 * PostFadeOut or PostFadeIn. Done stays set until GetDone reads it.
 */
#include "media/TGameFade.h"

#include "core/TGame.h"
#include "core/TScreen.h"
#include "framework/cc_draw.h"
#include "framework/cc_input.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "media/TChannelArray.h"
#include "media/TMousePointer.h"
#include "platform/render/draw.h"
#include "platform/window/graphics.h"

#include <algorithm>

int TGameFade::Init(float ms, int out, const platform::ChannelRef& channel, int allowAnim, int startCounter,
                    const TGameChannelRef& channel2) {
    // A running fade wins: the new request is dropped whole, with none of its arguments stored.
    if (Active == 1) return 0;
    Length = TruncToInt(CalcAnimLength(TruncToInt(ms)));
    Counter = float(startCounter);
    Active = 1;
    Out = out;
    ccFlushAll(); // input pending so far cannot cut the new fade short
    Done = 0;
    Channel = channel;
    Channel2 = channel2;
    AllowAnim = allowAnim;
    FadeInAborted = 0;
    FadeCounterBeforeAbort = 0.0f;
    SetToFullOnAbort = 1;
    AbortKey = -1;
    if (out == 1) Game->FadeMusic = 1;
    Ratio = out == 1 ? 1.0f : 0.0f;
    // A later start needs the matching Ratio at once: counter 15 of length 60 begins a fade out at
    // 0.75. At 0 the value set above is already right.
    if (startCounter > 0) CalcRatio();
    // With fading off the fade ends inside Init, so the screen's hook runs before Init returns 1.
    if (Game->Fade == 0 || Game->NoFade == 1) Finish();
    return 1;
}

int TGameFade::Manage() {
    if (Active == 0) return 0;
    int key = KeyPressed();
    // The argument 1 consumes the hits, so the click that cuts the fade is not seen again by the
    // screen.
    int click = Game->Mouse->GetMh(1);
    if (click != 0 || key != -1) {
        if (Out == 0) {
            FadeInAborted = 1;
            AbortKey = key;
        }
        Finish();
        return -1;
    }
    Counter += Delta;
    CalcRatio();
    FadeChannels();
    if (Counter >= float(Length)) {
        Finish();
        return 1;
    }
    return 0;
}

// Counter 15 of length 60 gives 0.25 for a fade in and 0.75 for a fade out. A zero length skips
// the division and counts as complete once Counter is above 0.
int TGameFade::CalcRatio() {
    float ratio = 0.0f;
    if (Length != 0)
        ratio = Counter / float(Length);
    else if (Counter > 0)
        ratio = 1.0f;
    // The last tick can pass the end, such as 61 of 60, and must not push volume or alpha out of
    // range.
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    Ratio = Out == 1 ? 1.0f - ratio : ratio;
    return 0;
}

int TGameFade::FadeChannels() {
    if (Channel) platform::SetChannelVolume(Channel, Ratio * float(Game->GetMusicVolume()) / 100.0f);
    // The pooled channel is a wrapper whose inner platform channel can be null, so both are
    // tested.
    if (Channel2 && Channel2->Channel)
        platform::SetChannelVolume(Channel2->Channel, Ratio * float(Game->SoundVolume) / 100.0f);
    if (Game->SpeechChannel)
        platform::SetChannelVolume(Game->SpeechChannel, Ratio * float(Game->SpeechVolume) / 100.0f);
    return 0;
}

int TGameFade::Finish() {
    // Cleared before the hooks below, because Init refuses to start while Active is 1 and a hook
    // may want the next fade.
    Active = 0;
    Done = 1;
    if (Out == 1) {
        Ratio = 0.0f;
    } else {
        // With SetToFullOnAbort at 0, Ratio stays where the last tick left it.
        if (SetToFullOnAbort == 1) Ratio = 1.0f;
        if (FadeInAborted == 1) FadeCounterBeforeAbort = Counter;
    }
    FadeChannels(); // music and speech end silent after a fade out, at full volume after a fade in
    TScreenRef screen = Game->CurrentTScreen; // none before the first screen starts
    if (Out == 1) {
        if (Channel2) {
            if (Channel2IsGameChannelArray == 1 && Game->Channels)
                Game->Channels->StopGameChannel(Channel2);
            else
                platform::StopChannel(Channel2->Channel);
            Channel2 = nullptr;
        }
        Game->SpeechStop();
        if (Game->Fade != 0 && Game->NoFade == 0) {
            // A plain screen stays shown while the next screen loads.
            const TColorRef& cls = Game->ClsColor;
            ccClsNoFlip(cls ? cls->R : 0, cls ? cls->G : 0, cls ? cls->B : 0);
            if (Game->FadeMouse != 1) Game->Mouse->Draw();
            ccFlipInTheMainLoop(1);
        }
        if (screen) screen->PostFadeOut();
    } else if (screen) {
        screen->PostFadeIn();
    }
    // NoFade lasts for one fade. It is reset down here because the test before the plain screen
    // still reads it.
    Game->NoFade = 0;
    ccFlushAll();
    return 0;
}

int TGameFade::Draw() {
    if (Active == 0) return 0;
    platform::SetBlend(platform::BLEND_ALPHA);
    // The overlay is the inverse of visibility: Ratio 0.75 lays the clear colour on at alpha 0.25.
    platform::SetAlpha(1.0f - Ratio);
    const TColorRef& cls = Game->ClsColor; // none before the graphics mode: black
    platform::SetColor(cls ? cls->R : 0, cls ? cls->G : 0, cls ? cls->B : 0);
    platform::DrawRect(0, 0, float(ScreenWidth), float(ScreenHeight));
    // Alpha and colour go back to neutral so that whatever is drawn next is not tinted; the blend
    // mode stays at alpha.
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    return 0;
}

int TGameFade::GetDone() {
    int done = Done;
    Done = 0;
    return done;
}
