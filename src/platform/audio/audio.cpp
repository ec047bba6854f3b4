// Channels and sounds on whichever driver runs, and the choice of that driver by name.
#include "platform/audio/audio.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/audio/TRecordingAudioBackend.h"
#include "platform/audio/TSimulatedVoice.h"
#include "platform/audio/audio_testing.h"
#include "platform/audio/device_open.h"
#include "platform/system/files.h"
#include "platform/system/system.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

namespace platform {

// The running driver and everything that holds a piece of it.
struct AudioState {
    NullAudioBackend silence;
    std::unique_ptr<AudioBackend> device; // the OpenAL backend while it runs
    AudioBackend* backend = &silence;
    std::string driverName = "None";
    // Bumped at every change of driver: voices and bindings of an older one are dropped.
    int generation = 0;
    bool openALEnabled = false;
    // The test seam: while set, the recorder stands in for the sound device.
    TRecordingAudioBackend* recorder = nullptr;
    TDeviceOpening opening;
    TDeviceOpener opener = OpenDefaultDevice;
    // A device that answers later than this is not waited for: the game starts silent. A healthy
    // server answers in a few hundredths of a second.
    int openWaitMs = OPEN_WAIT_MS;

    static constexpr int OPEN_WAIT_MS = 3000;
    static std::unique_ptr<AudioBackend> OpenDefaultDevice(std::string& why) {
        return OpenALAudioBackend::Open(why);
    }
    std::unordered_set<TChannel*> channels;
    std::unordered_set<TSound*> sounds;
    bool soundHeld = false; // HoldSound
    int nextChannelId = 1;
    std::string loadError;
    double streamAfterSeconds = 10;
    // The reasons to play silent found and not yet taken, and those given this run.
    std::vector<std::string> notices;
    std::unordered_set<std::string> noticed;
    long long checkedAtMs = -1000000;

    void Notice(const std::string& why) {
        if (noticed.insert(why).second) notices.push_back(why);
    }

    // Drops every voice and binding of the running driver, then makes `next` run.
    void Switch(AudioBackend* next, std::unique_ptr<AudioBackend> owned, const std::string& name) {
        for (TChannel* channel : channels) {
            channel->voice.reset(); // before the device that made it closes
            channel->sound.reset();
            channel->voiceGeneration = -1;
        }
        for (TSound* sound : sounds)
            sound->binding.reset();
        device = std::move(owned);
        backend = next;
        driverName = name;
        ++generation;
        if (soundHeld) backend->Hold(true); // a device opened out of play starts held
    }

    void Silence() { Switch(&silence, nullptr, "None"); }
};

namespace {
namespace audio_cpp {

// Never destroyed: sounds and channels held by other static objects may outlive any order of
// static destruction. The program closes the device itself at its end (ShutdownAudio).
AudioState& Audio() {
    static AudioState* state = new AudioState;
    return *state;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

// The canonical name of a driver this system offers, or "" when it offers none by that name.
std::string OfferedDriver(const std::string& name) {
    const std::string freeAudio = "FreeAudio";
    if (name.size() == freeAudio.size() && StartsWithIgnoringCase(name, freeAudio)) return freeAudio;
    if (Audio().openALEnabled && StartsWithIgnoringCase(name, "OpenAL")) return name;
    return "";
}

// A float argument made safe: NaN becomes `otherwise`, the rest is clamped.
float Clamped(float value, float low, float high, float otherwise) {
    if (std::isnan(value)) return otherwise;
    return std::clamp(value, low, high);
}

// Slowest and fastest playback rates passed to a voice.
constexpr float kMinRate = 0.01f;
constexpr float kMaxRate = 100.0f;

} // namespace audio_cpp
} // namespace

// ---- sounds ----------------------------------------------------------------------------------

TSound::TSound(std::string fileName, std::string filePath, Layout soundLayout, bool looped,
               std::shared_ptr<const std::string> fileBytes, TPcm pcm)
    : name(std::move(fileName)), path(std::move(filePath)), layout(soundLayout), loop(looped),
      bytes(std::move(fileBytes)), loaded(std::move(pcm)) {
    audio_cpp::Audio().sounds.insert(this);
}

TSound::~TSound() {
    binding.reset();
    audio_cpp::Audio().sounds.erase(this);
}

std::unique_ptr<TPcmStream> TSound::OpenStream(std::string& error) const {
    if (!bytes) {
        error = name + " is not streamed";
        return nullptr;
    }
    return OpenPcmStream(bytes, error);
}

bool TSound::TakePcm(TPcm& out, std::string& error) {
    if (loaded.Frames() > 0) {
        out = std::move(loaded);
        loaded = TPcm{};
        return true;
    }
    std::optional<std::string> file = ReadRegularFile(path, kMaxSoundFileBytes, &error);
    return file && DecodeSound(*file, out, error);
}

SoundRef LoadSound(const std::string& path, int flags) {
    AudioState& audio = audio_cpp::Audio();
    audio.loadError.clear();
    std::optional<std::string> file = ReadRegularFile(path, kMaxSoundFileBytes, &audio.loadError);
    if (!file) return nullptr;
    // Opening a stream reads only the headers: it tells the layout and length without decoding.
    auto bytes = std::make_shared<const std::string>(std::move(*file));
    std::unique_ptr<TPcmStream> format = OpenPcmStream(bytes, audio.loadError);
    if (!format) return nullptr;
    std::string name = path.substr(path.find_last_of('/') + 1);
    bool loop = (flags & SOUND_LOOP) != 0;
    if (double(format->Frames()) > audio.streamAfterSeconds * format->SampleRate()) {
        TSound::Layout layout{format->Channels(), format->SampleRate(), format->Frames()};
        return std::make_shared<TSound>(name, path, layout, loop, std::move(bytes), TPcm{});
    }
    TPcm pcm;
    if (!DecodeSound(*bytes, pcm, audio.loadError)) return nullptr;
    // The decoded length is the true one (a damaged file may declare another).
    TSound::Layout layout{pcm.channels, pcm.sampleRate, pcm.Frames()};
    auto sound = std::make_shared<TSound>(name, path, layout, loop, nullptr, std::move(pcm));
    audio.backend->Prepare(*sound);
    sound->DropPcm();
    return sound;
}

const std::string& SoundLoadError() {
    return audio_cpp::Audio().loadError;
}

// ---- channels --------------------------------------------------------------------------------

TChannel::TChannel() : id(audio_cpp::Audio().nextChannelId++) {
    audio_cpp::Audio().channels.insert(this);
}

TChannel::~TChannel() {
    voice.reset();
    audio_cpp::Audio().channels.erase(this);
}

AudioVoice& TChannel::Voice() {
    AudioState& audio = audio_cpp::Audio();
    if (!voice || voiceGeneration != audio.generation) {
        voice = audio.backend->NewVoice(id);
        voiceIsStandIn = !voice;
        if (!voice) voice = std::make_unique<TSimulatedVoice>();
        voiceGeneration = audio.generation;
    }
    return *voice;
}

void TChannel::Cue(const SoundRef& next) {
    if (!next) {
        Stop();
        return;
    }
    // A channel left silent for want of a voice tries again for a real one.
    if (voiceIsStandIn) voice.reset();
    if (!Voice().Cue(*next, volume, pan, rate)) {
        voice = std::make_unique<TSimulatedVoice>();
        voiceIsStandIn = true;
        voice->Cue(*next, volume, pan, rate);
    }
    sound = next; // after the voice took the new sound, so the old one is free to go
    sounding = false;
}

void TChannel::Pause() {
    sounding = false;
    Voice().Pause();
}
void TChannel::Resume() {
    sounding = true;
    if (!audio_cpp::Audio().soundHeld) Voice().Resume();
}

void TChannel::Stop() {
    sounding = false;
    Voice().Stop();
    sound.reset();
}

bool TChannel::Playing() {
    return sound && Voice().Active();
}

void TChannel::SetVolume(float v) {
    volume = audio_cpp::Clamped(v, 0.0f, 1.0f, 0.0f);
    Voice().SetVolume(volume);
}

void TChannel::SetPan(float p) {
    pan = audio_cpp::Clamped(p, -1.0f, 1.0f, 0.0f);
    Voice().SetPan(pan);
}

void TChannel::SetRate(float r) {
    rate = audio_cpp::Clamped(r, audio_cpp::kMinRate, audio_cpp::kMaxRate, rate);
    Voice().SetRate(rate);
}

ChannelRef AllocChannel() {
    // The channel takes a voice of the driver at its first use.
    return std::make_shared<TChannel>();
}

ChannelRef CueSound(const SoundRef& sound, ChannelRef channel) {
    if (!channel) channel = AllocChannel();
    channel->Cue(sound);
    return channel;
}

ChannelRef PlaySound(const SoundRef& sound, ChannelRef channel) {
    channel = CueSound(sound, std::move(channel));
    channel->Resume();
    return channel;
}

void StopChannel(const ChannelRef& channel) {
    if (channel) channel->Stop();
}
void PauseChannel(const ChannelRef& channel) {
    if (channel) channel->Pause();
}
void ResumeChannel(const ChannelRef& channel) {
    if (channel) channel->Resume();
}
int ChannelPlaying(const ChannelRef& channel) {
    return channel && channel->Playing() ? 1 : 0;
}
void SetChannelVolume(const ChannelRef& channel, float volume) {
    if (channel) channel->SetVolume(volume);
}
void SetChannelPan(const ChannelRef& channel, float pan) {
    if (channel) channel->SetPan(pan);
}
void SetChannelRate(const ChannelRef& channel, float rate) {
    if (channel) channel->SetRate(rate);
}

void HoldSound(bool hold) {
    AudioState& audio = audio_cpp::Audio();
    if (audio.soundHeld == hold) return;
    audio.soundHeld = hold;
    // The device stops before its voices pause and starts after they resume, so it mixes no
    // silence into the hold: a stream goes on at the very frame it stood at.
    if (hold) audio.backend->Hold(true);
    for (TChannel* channel : audio.channels) {
        if (!channel->sounding) continue;
        if (hold)
            channel->Voice().Pause();
        else
            channel->Voice().Resume();
    }
    if (!hold) audio.backend->Hold(false);
}

bool SoundHeld() {
    return audio_cpp::Audio().soundHeld;
}

// ---- drivers ---------------------------------------------------------------------------------

std::vector<std::string> AudioDrivers() {
    std::vector<std::string> names{"FreeAudio"};
    if (audio_cpp::Audio().openALEnabled) names.push_back("OpenAL Generic Software");
    return names;
}

bool EnableOpenALAudio() {
    audio_cpp::Audio().openALEnabled = true;
    return true;
}

bool SetAudioDriver(const std::string& name) {
    AudioState& audio = audio_cpp::Audio();
    std::string offered = audio_cpp::OfferedDriver(name);
    if (offered.empty()) {
        audio.Silence();
        return false;
    }
    // Every offered name is the same device: one already running carries on untouched.
    if (audio.backend != &audio.silence) {
        audio.driverName = offered;
        return true;
    }
    if (audio.recorder) {
        audio.Switch(audio.recorder, nullptr, offered);
        return true;
    }
    std::string why;
    std::unique_ptr<AudioBackend> device = audio.opening.Open(audio.opener, audio.openWaitMs, why);
    if (!device) {
        audio.Notice("No sound device: " + why + "; the game plays silent.");
        return false; // already silent
    }
    AudioBackend* running = device.get();
    audio.Switch(running, std::move(device), offered);
    return true;
}

const std::string& AudioDriverName() {
    return audio_cpp::Audio().driverName;
}

void ShutdownAudio() {
    audio_cpp::Audio().Silence();
}

std::string TakeAudioNotice() {
    AudioState& audio = audio_cpp::Audio();
    auto* device = dynamic_cast<OpenALAudioBackend*>(audio.device.get());
    const long long now = MilliSecs();
    if (device && now - audio.checkedAtMs >= 250) {
        audio.checkedAtMs = now;
        if (!device->Connected()) {
            audio.Notice("The sound device stopped playing; the game plays on silent.");
            audio.Silence();
        }
    }
    if (audio.notices.empty()) return "";
    std::string notice = audio.notices.front();
    audio.notices.erase(audio.notices.begin());
    return notice;
}

// ---- test seam -------------------------------------------------------------------------------

TRecordingAudioBackend& UseRecordingAudio() {
    static auto* recorder = new TRecordingAudioBackend; // lives as long as the audio state
    AudioState& audio = audio_cpp::Audio();
    audio.recorder = recorder;
    audio.Switch(recorder, nullptr, "FreeAudio");
    recorder->Clear();
    return *recorder;
}

void UseDeviceAudio() {
    audio_cpp::Audio().recorder = nullptr;
    ShutdownAudio();
}

void SetDeviceOpener(TDeviceOpener opener, int waitMs) {
    AudioState& audio = audio_cpp::Audio();
    audio.openWaitMs = opener ? waitMs : AudioState::OPEN_WAIT_MS;
    audio.opener = opener ? std::move(opener) : AudioState::OpenDefaultDevice;
}

void SetStreamAfterSeconds(double seconds) {
    audio_cpp::Audio().streamAfterSeconds = seconds;
}

int AudioVoicesInUse() {
    return audio_cpp::Audio().backend->VoicesInUse();
}

} // namespace platform
