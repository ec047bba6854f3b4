// A hold (HoldSound) on the real device, OpenAL Soft's null output: while held the device is
// paused, so its mixer thread stops, and the stream pump sleeps without a timer; after the hold the
// sound goes on where it stood.
#include "audio_fixtures.h"

#include "Scoped.h"
#include "TempDir.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace audio_hold_test_cpp {

using namespace platform;
using Clock = std::chrono::steady_clock;

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Context switches of each thread of this process but the test's own, by thread id: each one a
// wake-up. Beside the test run only the audio's threads (OpenAL Soft's mixer, which takes the
// process's name, its event thread, and the stream pump).
std::map<std::string, long> SoundThreadSwitches() {
    std::map<std::string, long> switches;
    const std::string self = std::to_string(gettid());
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return switches;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.' || entry->d_name == self) continue;
        std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
        long count = 0;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                count += std::atol(line.c_str() + line.find(':') + 1);
        switches[entry->d_name] = count;
    }
    closedir(tasks);
    return switches;
}

// Wake-ups of the sound threads over `ms` of real time.
long SoundThreadWakes(int ms) {
    const std::map<std::string, long> from = SoundThreadSwitches();
    Sleep(ms);
    long wakes = 0;
    for (const auto& [thread, count] : SoundThreadSwitches()) {
        auto before = from.find(thread);
        wakes += count - (before == from.end() ? 0 : before->second);
    }
    return wakes;
}

class HeldDevice : public ::testing::Test {
protected:
    void SetUp() override {
        SetStreamAfterSeconds(0); // every sound streamed, so the pump has work
        UseDeviceAudio();
        ASSERT_TRUE(SetAudioDriver("FreeAudio")) << "OpenAL Soft's null output did not open";
        music = LoadSound(
            dir.Write("music.wav", audiotest::Wav16(audiotest::Tone(44100, 2, 44100), 2, 44100)), SOUND_LOOP);
        ASSERT_TRUE(music && music->Streamed()) << SoundLoadError();
    }
    void TearDown() override {
        HoldSound(false);
        ShutdownAudio();
        SetStreamAfterSeconds(10);
    }
    // Every held device: its threads (nearly) still. In play they wake a hundred times a second.
    static void ExpectStill() {
        Sleep(100); // the mixer of a device opened just now may still be ending
        const long held = SoundThreadWakes(500);
        EXPECT_LE(held, 2) << "the sound threads woke while held";
        std::printf("held, 500 ms: %ld sound-thread wake-ups\n", held);
    }
    static void ExpectAwake() {
        const long play = SoundThreadWakes(500);
        EXPECT_GT(play, 20) << "the sound threads did not wake again after the hold";
        std::printf("in play, 500 ms: %ld sound-thread wake-ups\n", play);
    }

    testsupport::ScopedEnv nullOutput{"ALSOFT_DRIVERS", "null"};
    testsupport::TempDir dir;
    SoundRef music;
};

// How the game may come to hold and let go.
struct THoldCase {
    const char* name;
    int holds;         // a second hold changes nothing: one release lets go
    bool switchDriver; // the device is closed and another opened while held
    bool shutdown;     // the audio ends while held
};

class HeldDeviceCases : public HeldDevice, public ::testing::WithParamInterface<THoldCase> {};

TEST_P(HeldDeviceCases, SleepsWhileHeldAndPlaysOnAfter) {
    const THoldCase& c = GetParam();
    ChannelRef channel = PlaySound(music);
    Sleep(200);
    for (int i = 0; i < c.holds; ++i)
        HoldSound(true);
    if (c.switchDriver) {
        ShutdownAudio();
        ASSERT_TRUE(SetAudioDriver("FreeAudio"));
        PlaySound(music, channel); // waits for the end of the hold
    }
    ExpectStill();
    EXPECT_EQ(ChannelPlaying(channel), 1);
    if (c.shutdown) {
        const auto from = Clock::now();
        ShutdownAudio();
        EXPECT_LT(Clock::now() - from, std::chrono::seconds(1)) << "closing the held device took that long";
        EXPECT_EQ(AudioDriverName(), "None");
        return;
    }
    HoldSound(false);
    ExpectAwake();
    EXPECT_EQ(ChannelPlaying(channel), 1);
}

void PrintTo(const THoldCase& c, std::ostream* out) {
    *out << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<THoldCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldDeviceCases,
                         ::testing::Values(THoldCase{"HoldThenRelease", 1, false, false},
                                           THoldCase{"HoldTwiceReleaseOnce", 2, false, false},
                                           THoldCase{"DeviceOpenedWhileHeld", 1, true, false},
                                           THoldCase{"ShutdownWhileHeld", 1, false, true}),
                         CaseName);

// A piece held part-way goes on at the frame it stood at: it ends its own length of play after it
// started, plus the hold, neither sooner (frames skipped) nor later (started again), and its queue
// never ran dry meanwhile.
TEST_F(HeldDevice, StreamHeldMidPlayEndsItsLengthAfterTheHold) {
    SoundRef piece =
        LoadSound(dir.Write("piece.wav", audiotest::Wav16(audiotest::Tone(44100, 1, 44100), 1, 44100)));
    ASSERT_TRUE(piece && piece->Streamed()) << SoundLoadError();
    const long dry = StreamsRanDry();
    const auto start = Clock::now();
    ChannelRef channel = PlaySound(piece);
    Sleep(300);
    HoldSound(true);
    ExpectStill(); // 600 ms
    HoldSound(false);
    const auto released = Clock::now();
    while (ChannelPlaying(channel) && Clock::now() - start < std::chrono::seconds(5))
        Sleep(5);
    const auto held = std::chrono::duration_cast<std::chrono::milliseconds>(released - start).count() - 300;
    const auto played =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() - held;
    std::printf("a piece of 1000 ms, held %lld ms, played %lld ms\n", (long long)held, (long long)played);
    EXPECT_NEAR(double(played), 1000, 150);
    EXPECT_EQ(StreamsRanDry(), dry);
}

} // namespace audio_hold_test_cpp
