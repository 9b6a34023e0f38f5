// The tone ring and the square-wave renderer.
#include "sound/synth.h"

#include <algorithm>

namespace sound {

void ring_reset(ToneRing& ring) {
    ring.written.store(0, std::memory_order_relaxed);
    ring.read.store(0, std::memory_order_relaxed);
    ring.discard_until.store(0, std::memory_order_relaxed);
}

bool ring_push(ToneRing& ring, const Tone& tone) {
    const uint64_t w = ring.written.load(std::memory_order_relaxed);
    // Counters only grow; their difference is the number of queued tones, and each tone sits in
    // slot w % Capacity. A full ring rejects the tone.
    if (w - ring.read.load(std::memory_order_acquire) >= ToneRing::Capacity) return false;
    ring.slots[w % ToneRing::Capacity] = tone;
    // Release after the slot write so the reader's acquire load of written sees the tone.
    ring.written.store(w + 1, std::memory_order_release);
    return true;
}

namespace {

bool ring_pop(ToneRing& ring, Tone& tone) {
    const uint64_t r = ring.read.load(std::memory_order_relaxed);
    if (r == ring.written.load(std::memory_order_acquire)) return false;
    tone = ring.slots[r % ToneRing::Capacity];
    ring.read.store(r + 1, std::memory_order_release);
    return true;
}

// A stop from the program thread: the queued tones go, the playing one fades out.
void apply_discard(Renderer& r, ToneRing& ring) {
    const uint64_t until = ring.discard_until.load(std::memory_order_acquire);
    // discard_seen makes each stop apply once, however many callbacks follow it.
    if (until == r.discard_seen) return;
    r.discard_seen = until;
    // read only moves forward, so tones the renderer already took are not read again.
    if (ring.read.load(std::memory_order_relaxed) < until)
        ring.read.store(until, std::memory_order_release);
    // Cutting the playing tone to end RampSamples later lets sample() fade it to 0 instead of
    // stopping mid-wave.
    if (r.playing) r.current.samples = std::min(r.current.samples, r.position + RampSamples);
}

int16_t sample(Renderer& r) {
    const Tone& t = r.current;
    if (t.frequency_hz <= 0 || t.frequency_hz > HighestAudibleHz) return 0;
    // Rises over the first RampSamples, falls over the last: 0 at both edges.
    const int64_t edge = std::min(r.position, t.samples - 1 - r.position);
    const double gain =
        edge >= RampSamples ? 1.0 : double(std::max<int64_t>(edge, 0)) / RampSamples;
    const double level = r.phase < 0.5 ? Amplitude : -Amplitude;
    r.phase += t.frequency_hz / SampleRate;
    if (r.phase >= 1.0) r.phase -= 1.0;
    return int16_t(level * gain);
}

}  // namespace

bool render(Renderer& r, ToneRing& ring, int16_t* out, size_t frames) {
    apply_discard(r, ring);
    for (size_t i = 0; i < frames; ++i) {
        // Zero-length tones are popped and skipped; each new tone starts at position 0 and phase
        // 0.
        while (!r.playing || r.position >= r.current.samples) {
            r.playing = ring_pop(ring, r.current);
            r.position = 0;
            r.phase = 0;
            if (!r.playing) break;
        }
        if (!r.playing) {
            // An empty ring fills the rest of the buffer with silence and reports idle, which mix
            // stores as busy = false.
            std::fill(out + i, out + frames, int16_t(0));
            return false;
        }
        out[i] = sample(r);
        ++r.position;
    }
    return r.playing;
}

}  // namespace sound
