// The audio driver on OpenAL Soft's default device: one source per channel, one buffer per short
// sound and a queue of buffers per channel playing a long one (OpenALStream.h); volume is the source gain,
// rate its pitch, and a mono sound is panned by placing its source on a unit circle around the listener
// (stereo buffers play as recorded).
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/OpenALStream.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <string>

namespace platform {

class OpenALAudioBackend : public AudioBackend {
public:
    // Opens the default device; null when there is none, and `why` says so.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string& why);
    ~OpenALAudioBackend() override;

    std::unique_ptr<AudioVoice> NewVoice(int channelId) override;
    void Prepare(TSound& sound) override;
    int VoicesInUse() const override { return sources; }
    // Pauses the whole device where OpenAL Soft offers it (ALC_SOFT_pause_device): the mixer stops
    // and its thread sleeps, as does the pump. Without the extension, and on the wave writer, the
    // device mixes silence on.
    void Hold(bool held) override;
    // False once the device stopped playing for good (unplugged, its output gone); its sources
    // then stand still.
    bool Connected() const;

private:
    friend class OpenALVoice;
    OpenALAudioBackend(ALCdevice* alDevice, ALCcontext* alContext) : device(alDevice), context(alContext) {}

    ALCdevice* device;
    ALCcontext* context;
    int sources = 0;
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr; // both null without ALC_SOFT_pause_device
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    // Stopped first when the device closes, so its thread never outlives the context.
    std::unique_ptr<OpenALStreamPump> pump = std::make_unique<OpenALStreamPump>();
};

} // namespace platform
