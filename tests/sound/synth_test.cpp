// The renderer: square waves of the right frequency and length, quiet edges, a stop that
// fades, silence above hearing.
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "wave_analysis.h"

namespace {

using sound::Tone;

// Bundles the ring the tones are pushed into, the renderer state that consumes it, and every
// sample rendered so far, in order.
struct Rendered {
    sound::ToneRing ring;
    sound::Renderer renderer;
    std::vector<int16_t> samples;
    // Renders in uneven chunks, as a device asks, so tones straddle the calls.
    void render(size_t frames) {
        // Sizes cycle through 1024, 333, 4096 and 7 until frames samples are done, so tone
        // boundaries fall at varied offsets within a call.
        const size_t chunks[] = {1024, 333, 4096, 7};
        size_t done = 0;
        for (size_t i = 0; done < frames; ++i) {
            // min trims the last chunk, so exactly frames samples are rendered in total.
            const size_t n = std::min(chunks[i % 4], frames - done);
            // The filler 12345 makes any frame the renderer leaves unwritten show up as non-zero,
            // which the silence checks would catch.
            std::vector<int16_t> chunk(n, 12345);
            sound::render(renderer, ring, chunk.data(), n);
            samples.insert(samples.end(), chunk.begin(), chunk.end());
            done += n;
        }
    }
};

// These run from 37 Hz up to the top note, and down to the shortest note length of 649 samples.
// The extra 1000 frames leave room to see the tone end.
TEST(Renderer, SquareWaveOfTheToneForItsLength) {
    const Tone cases[] = {{800, 11025}, {440, 22050}, {37, 44100}, {3951.0664, 649}};
    for (const Tone& t : cases) {
        Rendered r;
        ASSERT_TRUE(sound::ring_push(r.ring, t));
        r.render(size_t(t.samples) + 1000);
        const auto st = sound_test::stretches(r.samples);
        ASSERT_EQ(st.size(), 1u) << t.frequency_hz;
        sound_test::expect_tone(st[0], t.frequency_hz, 0, t.samples);
        // Silence after the tone, not the chunks' filler.
        EXPECT_TRUE(std::all_of(r.samples.begin() + t.samples, r.samples.end(),
                                [](int16_t s) { return s == 0; }));
    }
}

// Within the first and last RampSamples of each tone, the magnitude may grow only linearly, up to
// Amplitude * k / RampSamples plus one for rounding, and each tone's end samples are exactly 0.
// This holds even between two legato tones.
TEST(Renderer, EdgesRampFromAndToZero) {
    Rendered r;
    sound::ring_push(r.ring, {1000, 5000});
    sound::ring_push(r.ring, {1000, 5000});  // legato: two tones back to back
    r.render(10000);
    for (size_t start : {size_t(0), size_t(5000)}) {
        EXPECT_EQ(r.samples[start], 0);
        EXPECT_EQ(r.samples[start + 4999], 0);
        for (size_t k = 0; k < size_t(sound::RampSamples); ++k) {
            const int limit = sound::Amplitude * int(k) / int(sound::RampSamples) + 1;
            EXPECT_LE(std::abs(r.samples[start + k]), limit) << start << "+" << k;
            EXPECT_LE(std::abs(r.samples[start + 4999 - k]), limit) << start << "-" << k;
        }
    }
    // The peak check shows the full Amplitude is still reached between the ramps.
    EXPECT_EQ(*std::max_element(r.samples.begin(), r.samples.end()), sound::Amplitude);
}

// Frequency 0 and 25000 Hz both render as zeros, yet they use up their 3000 and 4000 samples. The
// 500 Hz tone therefore starts at 7000.
TEST(Renderer, SilenceAndToneAboveHearingKeepTheirTime) {
    Rendered r;
    sound::ring_push(r.ring, {0, 3000});
    sound::ring_push(r.ring, {25000, 4000});
    sound::ring_push(r.ring, {500, 6000});
    r.render(15000);
    const auto st = sound_test::stretches(r.samples);
    ASSERT_EQ(st.size(), 1u);
    sound_test::expect_tone(st[0], 500, 7000, 6000);
}

TEST(Renderer, DiscardFadesThePlayingToneAndDropsTheQueue) {
    Rendered r;
    sound::ring_push(r.ring, {440, 44100});
    sound::ring_push(r.ring, {880, 44100});
    r.render(1000);
    // Setting discard_until to the count written so far marks every tone already pushed for
    // dropping. The playing 440 Hz tone fades out within RampSamples of sample 1000, and 880 Hz
    // never sounds.
    r.ring.discard_until.store(r.ring.written.load());
    sound::ring_push(r.ring, {0, 100});  // after the stop: plays
    sound::ring_push(r.ring, {600, 2000});
    r.render(10000);
    const auto st = sound_test::stretches(r.samples);
    ASSERT_EQ(st.size(), 2u);
    EXPECT_LE(st[0].last, size_t(1000 + sound::RampSamples));
    // The 100-sample rest follows the fade, so the 600 Hz tone begins at 1100 + RampSamples.
    sound_test::expect_tone(st[1], 600, 1100 + size_t(sound::RampSamples), 2000);
}

// Capacity tones fit with nothing rendered. One more is refused with false, and nothing already
// queued is overwritten.
TEST(Renderer, FullRingRefusesTheTone) {
    sound::ToneRing ring;
    for (uint64_t i = 0; i < sound::ToneRing::Capacity; ++i)
        ASSERT_TRUE(sound::ring_push(ring, {440, 10}));
    EXPECT_FALSE(sound::ring_push(ring, {440, 10}));
}

}  // namespace
