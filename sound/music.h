// The music macro language of PLAY and the timing of SOUND and BEEP as pure functions:
// text in, a list of tones (frequency and length in samples) out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// Every length is counted in samples of the output rate, so the program's clock, the
// renderer and the tests share one unit.
inline constexpr int32_t SampleRate = 44100;

// One entry of the music queue: a tone, or silence when frequency_hz is 0. Each counts as
// one note of the background queue (the gap after a non-legato note is an entry of its own).
struct Tone {
    double frequency_hz;
    int64_t samples;
    bool operator==(const Tone&) const = default;
};

enum class Articulation : uint8_t { Normal, Legato, Staccato };

// What a PLAY string can change and the next PLAY remembers.
struct MusicSettings {
    int32_t octave = 4;
    int32_t length = 4;   // L: the default note is a 1/length note
    int32_t tempo = 120;  // T: quarter notes per minute
    Articulation articulation = Articulation::Normal;
    bool background = false;  // MB; MF clears it
    bool operator==(const MusicSettings&) const = default;
};

// X substrings and `=` parameters name variables through the three-byte reference that
// VARPTR$ gives (a type byte and a 16-bit number). The run time answers from its table of
// references; a reference it does not know gives nothing (error 5).
struct VariableLookup {
    virtual std::optional<std::string> string_at(std::string_view reference) const = 0;
    virtual std::optional<double> number_at(std::string_view reference) const = 0;
    virtual ~VariableLookup() = default;
};

// Equal temperament with A of octave 3 at 440 Hz, so that octave 3 starts at middle C.
// n is a note number from 1 (C of octave 0) to 84 (B of octave 6).
double note_frequency(int32_t n);

// A 1/length note at `tempo` quarter notes per minute with `dots` dots (each one half as
// long again), rounded to the nearest sample.
int64_t note_samples(int32_t length, int32_t tempo, int32_t dots);

// SOUND's duration in clock ticks of 1/18.2 s, rounded to the nearest sample.
int64_t tick_samples(double ticks);

// Parses `text` and appends its tones. On success returns 0 and leaves `settings` as the
// string ends; on a fault returns 5 and leaves `settings` and `tones` as they were.
int32_t mml_parse(std::string_view text, MusicSettings& settings, std::vector<Tone>& tones,
                  const VariableLookup* lookup);

}  // namespace sound
