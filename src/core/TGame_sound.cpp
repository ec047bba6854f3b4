// The audio driver, the pool of effect channels, the play variants, the sound and speech switches
// and volumes, and the Escape click.
#include "core/TGame.h"

#include "framework/cc_errors.h"
#include "framework/cc_timing.h"
#include "media/TGameFade.h"
#include "platform/audio/audio.h"

// MaxVol follows the size of the pool: eight channels give 8.0.
int TGame::ChannelsCreate(int n) {
    Channels = TChannelArray::Create(n);
    Channels->MaxVol = float(n);
    return 0;
}

// The pool is killed before its reference goes. With no pool nothing happens, so a second call
// does nothing.
int TGame::ChannelsKill() {
    if (Channels) Channels->Kill();
    Channels = nullptr;
    return 0;
}

// A name that begins with OpenAL has that back end enabled before the driver is set. If the driver
// is refused, SoundDriver becomes "None", and the settings are updated after that. Notices are
// reported on success and on failure alike.
int TGame::ChangeSoundDriver(const std::string& name, int save) {
    if (name.compare(0, 6, "OpenAL") == 0) platform::EnableOpenALAudio();
    SoundDriver = platform::SetAudioDriver(name) ? name : "None";
    ReportAudioNotices();
    IniUpdate(save);
    FixedRateLogic->Init();
    return 0;
}

// Takes notices until an empty one comes back, so several left by one driver change are all noted.
int TGame::ReportAudioNotices() {
    for (std::string notice = platform::TakeAudioNotice(); !notice.empty();
         notice = platform::TakeAudioNotice())
        ccErrorNote(notice);
    return 0;
}

// The volume is set between the cue and the resume, so it is in place before the sound starts.
int TGame::SoundPlay(const platform::SoundRef& sound) {
    if (!Sound) return 0;
    platform::ChannelRef channel = platform::CueSound(sound);
    platform::SetChannelVolume(channel, float(SoundVolume) / 100.0f);
    platform::ResumeChannel(channel);
    return 0;
}

// Reuses the caller's channel for the new sound. A null channel plays nothing and is not filled
// in.
int TGame::SoundPlaySameChannel(platform::ChannelRef& channel, const platform::SoundRef& sound) {
    if (!Sound || !channel) return 0;
    if (platform::ChannelPlaying(channel)) platform::SetChannelVolume(channel, 0.1f);
    platform::CueSound(sound, channel);
    platform::SetChannelVolume(channel, float(SoundVolume) / 100.0f);
    platform::ResumeChannel(channel);
    return 0;
}

// Gives the caller a fresh channel for each play. A sound still running in the old one is turned
// down to a tenth but not stopped here. With sound off the caller's channel stays as it was.
int TGame::SoundPlayReturnChannel(platform::ChannelRef& channel, const platform::SoundRef& sound,
                                  float rate) {
    if (!Sound) return 0;
    if (channel && platform::ChannelPlaying(channel)) platform::SetChannelVolume(channel, 0.1f);
    channel = platform::CueSound(sound);
    platform::SetChannelVolume(channel, float(SoundVolume) / 100.0f);
    platform::SetChannelRate(channel, rate);
    platform::ResumeChannel(channel);
    return 0;
}

int TGame::GameSoundPlay(platform::ChannelRef& channel, TGameSound& sound, float pan) {
    if (!Sound) return 0;
    // Without a channel the cue would only go to a fresh channel that nobody keeps.
    if (!channel) return 0;
    if (platform::ChannelPlaying(channel)) platform::SetChannelVolume(channel, 0.1f);
    platform::CueSound(sound.sound, channel);
    // The factors multiply: SoundVolume 80, a sound volume of 0.5 and an active fade at Ratio 0.25
    // give 0.8 * 0.5 * 0.25 = 0.1.
    float volume = float(SoundVolume) / 100.0f * sound.volume;
    if (GameFade && GameFade->Active == 1) volume *= GameFade->Ratio; // sounds fade with the screen
    platform::SetChannelVolume(channel, volume);
    platform::SetChannelPan(channel, pan);
    platform::SetChannelRate(channel, sound.pitch);
    platform::ResumeChannel(channel);
    return 0;
}

// Stores the level for later plays and touches no channel, so a sound already running keeps its
// volume. Only a save of exactly 1 updates the settings here.
int TGame::SoundSetVolume(int volume, int save) {
    ccRangeCheck100(volume);
    SoundVolume = volume;
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

// Each step is saved at once, since the 1 passed on makes SoundSetVolume update the settings.
int TGame::SoundChangeVolume(int step) {
    int volume = SoundVolume + step;
    ccRangeCheck100(volume);
    return SoundSetVolume(volume, 1);
}

int TGame::ToggleSound() {
    if (Sound != 0) {
        SoundOff();
    } else {
        SoundOn();
    }
    IniUpdate(1);
    FixedRateLogic->Init();
    return 0;
}

// Bars new plays only: the play methods test Sound first, and a sound already running is not
// stopped here.
int TGame::SoundOff() {
    Sound = 0;
    return 0;
}

int TGame::SoundOn() {
    Sound = 1;
    return 0;
}

// The stopped channel is replaced at once, so the next SpeechPlay finds one ready. With speech off
// nothing happens, and a paused line stays in its channel.
int TGame::SpeechStop() {
    if (Speech != 0 && SpeechChannel && platform::ChannelPlaying(SpeechChannel)) {
        platform::StopChannel(SpeechChannel);
        SpeechChannel = platform::AllocChannel();
    }
    return 0;
}

// With interrupt 0 a line still playing wins, and the new one is dropped, not queued. Clearing
// SpeechStopped lets SpeechOn resume this line after a SpeechOff.
int TGame::SpeechPlay(TGameSound& sound, int interrupt) {
    if (Speech == 0 || !SpeechChannel) return 0;
    if (platform::ChannelPlaying(SpeechChannel) && interrupt == 0) return 0;
    platform::CueSound(sound.sound, SpeechChannel);
    platform::SetChannelVolume(SpeechChannel, float(SpeechVolume) / 100.0f);
    platform::ResumeChannel(SpeechChannel);
    SpeechStopped = 0;
    return 0;
}

// Unlike the effects' volume, this one reaches a line that is already playing.
int TGame::SpeechSetVolume(int volume, int save) {
    ccRangeCheck100(volume);
    SpeechVolume = volume;
    if (SpeechChannel) platform::SetChannelVolume(SpeechChannel, float(SpeechVolume) / 100.0f);
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic->Init();
    }
    return 0;
}

int TGame::SpeechChangeVolume(int step) {
    int volume = SpeechVolume + step;
    ccRangeCheck100(volume);
    return SpeechSetVolume(volume, 1);
}

// Pauses the line instead of stopping it, so that SpeechOn can continue it from there.
int TGame::SpeechOff() {
    Speech = 0;
    if (SpeechChannel) platform::PauseChannel(SpeechChannel);
    return 1;
}

// Returns 1 only when speech was really switched on. A line marked by a nonzero SpeechStopped is
// not resumed.
int TGame::SpeechOn() {
    if (Speech == 1) return 0;
    Speech = 1;
    if (SpeechChannel && SpeechStopped == 0) platform::ResumeChannel(SpeechChannel);
    return 1;
}

int TGame::StopChannels() {
    platform::StopChannel(MusicChannel);
    MusicChannel = platform::AllocChannel();
    platform::StopChannel(SpeechChannel);
    SpeechChannel = platform::AllocChannel();
    return 0;
}

int TGame::SetEscapeSound(const std::string& name) {
    EscapeSound = TGameSound::Create(SoundPath + name + ".wav", 0);
    return 0;
}

int TGame::EscapeSoundPlay() {
    if (EscapeSound) EscapeSound->PlayInChannel(EscapeChannel, 0.0f);
    return 0;
}
