// Square waves from the queued tones, sample by sample: the renderer the audio callback
// runs, and the one-producer one-consumer ring through which the program thread feeds it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sound/music.h"

namespace sound {

// Tones from the program thread (the only producer) to the audio callback (the only
// consumer). Counters only grow; a slot is index % Capacity.
struct ToneRing {
    static constexpr uint64_t Capacity = 256;
    Tone slots[Capacity];
    // written by the program thread only (release after the slot); read by the callback
    std::atomic<uint64_t> written{0};
    // written by the callback only; read by the program thread to see room
    std::atomic<uint64_t> read{0};
    // written by the program thread when SOUND 0 or END stops the music: the callback drops
    // every tone below this count and ends the one it plays with a ramp
    std::atomic<uint64_t> discard_until{0};
};

void ring_reset(ToneRing& ring);
// False when the ring is full (the tone is dropped: the program's timing never waits on it).
bool ring_push(ToneRing& ring, const Tone& tone);

// Peak of the square wave in 16-bit samples: loud enough, with room below full scale.
inline constexpr int16_t Amplitude = 6000;
// Every tone rises from and falls to zero over this many samples (1.5 ms), so a note's
// edges never click, whatever phase the wave is in.
inline constexpr int64_t RampSamples = 64;
// Tones above this are above hearing and play as silence of their length.
inline constexpr double HighestAudibleHz = 20000;

// The callback's own state: which tone plays and how far it is.
struct Renderer {
    Tone current{0, 0};
    int64_t position = 0;  // samples of `current` already written
    double phase = 0;      // of the square wave, in periods [0, 1)
    uint64_t discard_seen = 0;
    bool playing = false;  // a tone (or silence from the queue) is under way
};

// Writes `frames` mono samples, pulling tones from the ring as each one ends; silence
// when the ring is empty. Returns true while something from the queue is still playing.
bool render(Renderer& renderer, ToneRing& ring, int16_t* out, size_t frames);

}  // namespace sound
