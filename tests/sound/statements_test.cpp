// BEEP, SOUND, PLAY and PLAY(n) on the headless run time: the queue on the program's clock
// (driven through the clock's test seam), the audio they render through a sink of our own in
// the device's place, the errors, and a process without any sound device.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/run_state.h"
#include "sound/device.h"
#include "sound/sound.h"
#include "sound/synth.h"
#include "tests/support/screen_startup.h"
#include "values/clock.h"
#include "values/store.h"
#include "values/string_ops.h"
#include "values/string_store.h"
#include "values/variable_names.h"
#include "wave_analysis.h"

namespace {

using runtime::run_state;

std::atomic<int64_t> fake_ms{0};
std::atomic<int64_t> step_ms{0};  // added on every read of the clock
int64_t fake_clock() {
    return fake_ms += step_ms;
}

// The device's place taken by a sink the test pulls itself.
std::atomic<int32_t> sink_opened{0};
const sound::Output capture_sink{[] { return ++sink_opened, true; }, [] {}};

class SoundStatements : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        fake_ms = 1000;
        step_ms = 0;
        sink_opened = 0;
        values::set_tick_source(fake_clock);
        sound::set_output(&capture_sink);
        sound::sound_reset();
        values::variable_names_reset();
    }
    void TearDown() override {
        sound::device_close();
        sound::set_output(nullptr);
        values::set_tick_source(nullptr);
    }
    static void play(const char* text) {
        sound::play_statement(values::string_from_terminated_literal(text));
    }
    static std::vector<int16_t> pull(size_t frames) {
        std::vector<int16_t> out(frames);
        sound::mix(out.data(), frames);
        return out;
    }
    static int32_t take_error() {
        const int32_t code = run_state.error_code;
        run_state.error_code = 0;
        run_state.attention = 0;
        return code;
    }
};

TEST_F(SoundStatements, SilentProgramNeverOpensTheDevice) {
    EXPECT_EQ(sound::play_function(0), 0);
    play("MB O2 L8");  // settings only
    sound::sound_statement(440, 0);
    EXPECT_EQ(sink_opened, 0);
    EXPECT_FALSE(sound::device_open());
}

TEST_F(SoundStatements, BackgroundQueueCountsTonesAndGapsOnTheProgramClock) {
    play("MB MN L4 CDE");  // three notes of 19294 samples, each with a gap of 2756
    EXPECT_EQ(sound::play_function(0), 6);
    EXPECT_TRUE(sound::device_open());
    // The queue started at 1000 ms = 44100 samples; tone 1 ends at 63394 (1437.5 ms).
    fake_ms = 1438;
    EXPECT_EQ(sound::play_function(0), 5);
    fake_ms = 1500;
    EXPECT_EQ(sound::play_function(255), 4);
    fake_ms = 2500;
    EXPECT_EQ(sound::play_function(0), 0);
    // A tone queued after the music ran out starts now, not where the music ended.
    play("ML C");
    EXPECT_EQ(sound::sound_state.timeline_end, 2500 * 441 / 10 + 22050);
}

// ON PLAY(n) is due at the end of the tone that leaves n - 1 queued: four legato quarter
// notes of 22050 samples from 44100 end at 66150, 88200, 110250 and 132300 (1500, 2000,
// 2500 and 3000 ms).
TEST_F(SoundStatements, MusicTrapIsDueWhenTheQueueDropsBelowItsCount) {
    sound::music_trap_watch(2);
    EXPECT_EQ(sound::music_trap_due_ms(), sound::NoMusicTrapDue);  // nothing queued
    play("MB ML L4 CDEF");
    EXPECT_EQ(sound::music_trap_due_ms(), 2500);
    sound::music_trap_watch(4);
    EXPECT_EQ(sound::music_trap_due_ms(), 1500);
    sound::music_trap_watch(5);  // never as many as five: no drop below five to wait for
    EXPECT_EQ(sound::music_trap_due_ms(), sound::NoMusicTrapDue);
    sound::music_trap_watch(1);
    EXPECT_EQ(sound::music_trap_due_ms(), 3000);
    // Refilled while one tone is left: due at the end of the new third-last.
    fake_ms = 2600;
    sound::music_trap_watch(2);
    play("CD");
    EXPECT_EQ(sound::music_trap_due_ms(), 3500);
    // One trap per drop: the timer thread takes the moment it read.
    EXPECT_FALSE(sound::music_trap_take(3000));
    EXPECT_TRUE(sound::music_trap_take(3500));
    EXPECT_EQ(sound::music_trap_due_ms(), sound::NoMusicTrapDue);
    // SOUND 0 empties the queue: nothing left to drop.
    play("CDEF");
    sound::stop_music();
    EXPECT_EQ(sound::music_trap_due_ms(), sound::NoMusicTrapDue);
}

TEST_F(SoundStatements, RenderedBeepSoundAndTuneMatchTheTables) {
    play("MB");
    sound::beep();
    sound::sound_statement(32767, 9.1);  // a rest of half a second
    play("T120 L8 CE");                  // 9647 sounding and 1378 silent samples each
    sound::sound_statement(440, 18.2);
    const auto st = sound_test::stretches(pull(11025 + 44100 + 22050 + 2 * 11025 + 5000));
    ASSERT_EQ(st.size(), 4u);
    sound_test::expect_tone(st[0], 800, 0, 11025);
    sound_test::expect_tone(st[1], 523.2511, 33075, 9647);
    sound_test::expect_tone(st[2], 659.2551, 44100, 9647);
    sound_test::expect_tone(st[3], 440, 55125, 44100);
}

TEST_F(SoundStatements, SoundZeroStopsTheMusic) {
    play("MB ML L1 CDEFG");
    EXPECT_EQ(sound::play_function(0), 5);
    pull(1000);
    sound::sound_statement(50, 0);  // the frequency does not matter
    EXPECT_EQ(take_error(), 0);
    EXPECT_EQ(sound::play_function(0), 0);
    const auto st = sound_test::stretches(pull(44100));
    EXPECT_TRUE(st.empty() || st[0].last < size_t(sound::RampSamples));
}

TEST_F(SoundStatements, ForegroundWaitsUntilTheLastNoteEnds) {
    step_ms = 1000;  // the clock moves on with every look, so the waits end at once
    play("MF ML T120 L4 CDE");
    EXPECT_GE(sound::now_samples(), sound::sound_state.timeline_end);
    EXPECT_EQ(sound::play_function(0), 0);
    sound::sound_statement(1000, 18.2);
    EXPECT_GE(sound::now_samples(), sound::sound_state.timeline_end);
}

TEST_F(SoundStatements, ForegroundWaitOnTheRealClock) {
    values::set_tick_source(nullptr);
    const int64_t before = values::tick_clock_ms();
    play("ML T240 L16 CDEF");  // four 1/16 notes at 240: 250 ms
    sound::beep();             // 250 ms
    EXPECT_GE(values::tick_clock_ms() - before, 499);
}

TEST_F(SoundStatements, ErrorsRaiseFiveAndQueueNothing) {
    const struct {
        double hz, ticks;
    } sounds[] = {{36.9, 1}, {32768, 1}, {440, -1}, {440, 65536}, {0, 5}};
    for (const auto& c : sounds) {
        sound::sound_statement(c.hz, c.ticks);
        EXPECT_EQ(take_error(), 5) << c.hz << " " << c.ticks;
    }
    play("MB O2");
    for (const char* text : {"Z", "O2 L8 C D Q", "XAB", "T300"}) {
        play(text);
        EXPECT_EQ(take_error(), 5) << text;
    }
    EXPECT_EQ(sound::sound_state.settings.octave, 2);
    EXPECT_EQ(sound::sound_state.settings.length, 4);
    sound::play_function(256);
    EXPECT_EQ(take_error(), 5);
    EXPECT_EQ(sound::play_function(0), 0);
    EXPECT_EQ(sink_opened, 0);
    // While an error waits for its dialog the statements do nothing.
    sound::sound_statement(36, 1);
    play("C");
    EXPECT_EQ(sound::sound_state.entry_ends.size(), 0u);
    EXPECT_EQ(take_error(), 5);
}

TEST_F(SoundStatements, SubstringAndLengthThroughVarptr) {
    values::BasicString* tune = values::string_new(0, 0);
    values::store_string(tune, values::string_from_terminated_literal("CD"));
    int16_t eighth = 8;
    values::BasicString* music = values::string_concat(
        values::string_concat(values::string_from_terminated_literal("MB ML L="),
                              values::varptr_text(&eighth)),
        values::string_concat(values::string_from_terminated_literal("X"),
                              values::varptr_text(&tune)));
    sound::play_statement(music);
    EXPECT_EQ(take_error(), 0);
    EXPECT_EQ(sound::play_function(0), 2);
    EXPECT_EQ(sound::sound_state.timeline_end, 1000 * 441 / 10 + 2 * 11025);
    // The same variable gets the same reference; a reference to a number is no substring.
    EXPECT_EQ(values::variable_names.named.size(), 2u);
    values::varptr_text(&tune);
    EXPECT_EQ(values::variable_names.named.size(), 2u);
    sound::play_statement(values::string_concat(values::string_from_terminated_literal("X"),
                                                values::varptr_text(&eighth)));
    EXPECT_EQ(take_error(), 5);
}

}  // namespace
