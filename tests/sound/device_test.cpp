// The real audio path through SDL: without any device the process plays silently and on
// time with one line on stderr; with SDL's disk driver the device's own output is read back.
#include "sound/device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "sound/sound.h"
#include "tests/support/screen_startup.h"
#include "values/clock.h"
#include "values/string_ops.h"
#include "wave_analysis.h"

namespace {

class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        sound::set_output(nullptr);
        sound::sound_reset();
    }
    void TearDown() override {
        sound::sound_reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST_F(AudioDevice, WithoutADeviceSoundIsSilentAndOnTime) {
    // A driver SDL does not have, and ALSA asked for a device no machine has (ALSA itself
    // would say so on stderr in eight lines of its own).
    const struct {
        const char* driver;
        const char* device;
    } cases[] = {{"no-such-driver", ""}, {"alsa", "no-such-pcm"}};
    for (const auto& c : cases) {
        sound::sound_reset();
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("AUDIODEV", c.device, 1);
        testing::internal::CaptureStderr();
        const int64_t before = values::tick_clock_ms();
        sound::beep();
        sound::play_statement(values::string_from_terminated_literal("T240 L16 CDEF"));
        const int64_t waited = values::tick_clock_ms() - before;
        // Opening runs on the device thread and may take longer than the music (ALSA under
        // a sanitizer takes seconds): wait for its end before looking.
        sound::device_close();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_GE(waited, 499) << c.driver;
        EXPECT_TRUE(sound::device_unavailable()) << c.driver;
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    unsetenv("AUDIODEV");
}

TEST_F(AudioDevice, DiskDriverRecordsTheBeep) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sound-test-" + std::to_string(getpid()));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    sound::beep();
    if (sound::device_unavailable()) GTEST_SKIP() << "this SDL has no disk driver";
    // The disk driver writes in real time, behind the program's clock by the time the device
    // took to open: wait (boundedly) until the whole beep is in the file.
    const uintmax_t wanted = (11025 + 2048) * sizeof(int16_t);
    for (int i = 0; i < 200; ++i) {
        std::error_code ignored;
        if (std::filesystem::file_size(file, ignored) >= wanted) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    sound::device_close();
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    std::filesystem::remove(file);
    const auto st = sound_test::stretches(samples);
    ASSERT_EQ(st.size(), 1u);
    sound_test::expect_tone(st[0], 800, st[0].first - 1, 11025);
}

}  // namespace
