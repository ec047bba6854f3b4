// Music: one piece at a time on the music channel. The wanted piece is remembered while music is
// off, so switching it on starts the right one; a started piece fades in over MusicFadeIn.
#include "core/TGame.h"

#include "framework/cc_files.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"

#include <cmath>

// Loads, starts, fades and switches the single music piece. A load or set must come before
// MusicPlay, which cues the sample on the channel, sets its volume and lets it run. MusicRestart
// is shared by them: at 1 the channel has nothing to resume, so MusicOn loads and plays the
// remembered file again. The fade counters fall by Delta on each CheckWindow made while the game
// is neither paused nor suspended, and the volume follows from them.
int TGame::MusicLoad(const std::string& file, int looped) {
    if (Music != 0) {
        MusicStop();
        MusicSample = ccLoadSample(MusicPath + file, looped);
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

// With music off the sound itself is not kept, so the file must be one that MusicOn can later load
// from MusicPath.
int TGame::MusicSet(const platform::SoundRef& sound, const std::string& file, int looped) {
    if (Music != 0) {
        MusicStop();
        MusicSample = sound;
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

int TGame::MusicStop() {
    if (Music != 0 && MusicChannel && platform::ChannelPlaying(MusicChannel) != 0) {
        platform::StopChannel(MusicChannel);
        MusicChannel = platform::AllocChannel();
    }
    MusicRestart = 1;
    return 0;
}

int TGame::MusicPlay(int fadeIn, int customVolume, int startSilent) {
    CustomMusicVolume = customVolume;
    if (Music == 0) {
        MusicRestart = 1;
    } else if (MusicChannel && MusicSample) {
        MusicFadeInCounter = fadeIn != 0 ? CalcAnimLength(int(std::trunc(MusicFadeIn - 1.0f))) : 0.0f;
        // Cued first and resumed last, so no sound is heard before its starting volume is set.
        platform::CueSound(MusicSample, MusicChannel);
        MusicFadeInApply();
        if (startSilent != 0) platform::SetChannelVolume(MusicChannel, 0.0f);
        platform::ResumeChannel(MusicChannel);
        MusicRestart = 0;
        MusicStopped = 0;
    }
    // Recorded even with music off: MusicOn plays the piece it loads only if this is not "none".
    MusicName = MusicFileName;
    return 0;
}

namespace {
namespace game_music_cpp {

// (L - counter) / L for a fade of ms; a fade shorter than one tick is over at once.
float FadeFraction(const TGame& game, float ms, float counter) {
    float length = game.CalcAnimLength(int(std::trunc(ms)));
    if (length <= 0.0f) return 1.0f;
    return (length - counter) / length;
}

} // namespace game_music_cpp
} // namespace

float TGame::MusicFadeInCalc() const {
    return game_music_cpp::FadeFraction(*this, MusicFadeIn, MusicFadeInCounter);
}

float TGame::MusicFadeOutCalc() const {
    return game_music_cpp::FadeFraction(*this, MusicFadeOut, MusicFadeOutCounter);
}

int TGame::MusicFadeInApply() {
    float r = MusicFadeIn > 0 ? MusicFadeInCalc() : 1.0f;
    platform::SetChannelVolume(MusicChannel, float(GetMusicVolume()) / 100.0f * r);
    return 0;
}

int TGame::MusicFadeOutApply() {
    float r = MusicFadeOut > 0 ? MusicFadeOutCalc() : 1.0f;
    // The inverse of the fade-in: at volume 80 with a quarter of the fade left, r is 0.75 and the
    // channel gets 0.8 * 0.25 = 0.2.
    platform::SetChannelVolume(MusicChannel, float(GetMusicVolume()) / 100.0f * (1.0f - r));
    return 0;
}

int TGame::MusicFadeInManage() {
    if (MusicFadeInDelay > 0) {
        MusicFadeInDelay -= Delta;
        // A delay landing exactly on 0 still waits this tick; one that passes below 0 lets the
        // fade take its first step at once.
        if (MusicFadeInDelay >= 0) return 0;
        MusicFadeInDelay = 0;
    }
    if (MusicFadeInCounter > 0) {
        MusicFadeInCounter -= Delta;
        if (MusicFadeInCounter < 0) MusicFadeInCounter = 0;
        MusicFadeInApply();
    }
    return 0;
}

int TGame::MusicFadeOutManage() {
    if (MusicFadeOutCounter > 0) {
        MusicFadeOutCounter -= Delta;
        if (MusicFadeOutCounter < 0) MusicFadeOutCounter = 0;
        MusicFadeOutApply();
    }
    return 0;
}

int TGame::MusicFadeOutSet(int ms) {
    MusicFadeOut = float(ms);
    MusicFadeOutCounter = CalcAnimLength(ms);
    return 0;
}

int TGame::MusicSetVolume(int volume, int save) {
    ccRangeCheck100(volume);
    MusicVolume = volume;
    // Sets the full volume; a fade still running puts its own share back at its next step.
    if (MusicChannel) platform::SetChannelVolume(MusicChannel, float(GetMusicVolume()) / 100.0f);
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::MusicChangeVolume(int step) {
    int volume = MusicVolume + step;
    // Clamped to 0..100: 95 and a step of 10 give 100.
    ccRangeCheck100(volume);
    return MusicSetVolume(volume, 1);
}

int TGame::ToggleMusic() {
    // Pause has switched the music off and UnPause restores it from PausedMusicState; a toggle in
    // between could start it during the pause.
    if (Paused != 0) return 0;
    if (Music != 0)
        MusicOff();
    else
        MusicOn();
    IniUpdate(1);
    FixedRateLogic->Init();
    return 0;
}

int TGame::MusicOff() {
    if (SpecialChannel) platform::PauseChannel(SpecialChannel);
    if (MusicRestart != 0) return 0;
    Music = 0;
    if (MusicChannel) platform::PauseChannel(MusicChannel);
    MusicRestart = 0;
    return 1;
}

int TGame::MusicOn() {
    if (SpecialChannel) platform::ResumeChannel(SpecialChannel);
    if (Music == 1) return 0;
    // Set before the load, since MusicLoad and MusicPlay touch the channel only while Music is on.
    Music = 1;
    if (MusicRestart == 1 || !MusicChannel) {
        // No music wanted: nothing to load (a load of "none" could only fail).
        if (MusicFileName == "none") return 1;
        MusicLoad(MusicFileName, MusicLooped);
        if (MusicName != "none") MusicPlay(1, 0, 0);
    } else if (MusicLooped != 0 || MusicStopped == 0) {
        platform::ResumeChannel(MusicChannel);
    }
    return 1;
}
