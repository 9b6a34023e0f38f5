// The note table, note and tick lengths, and the music macro language parser.
#include "sound/music.h"

#include <cctype>
#include <cmath>

namespace sound {

namespace {

// Semitones above C of the seven note letters A to G.
constexpr int32_t LetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// Seven octaves of twelve notes; a note number is octave × 12 + semitone + 1, so C of octave 0 is
// 1 and B of octave 6 is 84.
constexpr int32_t NoteCount = 84;
// Works out to 46; note_frequency gives exactly 440 Hz there, and C of octave 3 (note 37, nine
// semitones lower) comes to about 261.6 Hz.
constexpr int32_t MiddleA = 3 * 12 + 9 + 1;  // note number of A in octave 3
constexpr int32_t MaxOctave = 6;
// X inside X inside ...: a string that plays itself would never end.
constexpr int32_t MaxSubstringDepth = 16;
// With at most 16 dots the numerator in note_samples stays at most 10,584,000 × 3^16, about
// 4.6e14, and the denominator at most 64 × 255 × 2^16, both well inside int64_t.
constexpr int32_t MaxDots = 16;
constexpr int32_t ReferenceSize = 3;  // VARPTR$: type byte, then a 16-bit number

// Writes straight into the settings and tone list it is given; mml_parse hands it copies, so a
// fault part-way leaves the caller's untouched. depth counts the X substrings currently being run.
struct Parser {
    MusicSettings& settings;
    std::vector<Tone>& tones;
    const VariableLookup* lookup;
    int32_t depth = 0;

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // A literal number; `present` tells whether there was one. Too many digits is a fault.
    static bool literal(std::string_view s, size_t& i, int32_t& value, bool& present) {
        value = 0;
        present = false;
        while (i < s.size() && digit(s[i])) {
            value = value * 10 + (s[i] - '0');
            // Checked after every digit, so the value never exceeds 999999 and cannot overflow.
            if (value > 99999) return false;
            present = true;
            ++i;
        }
        return true;
    }

    // A command's number: a literal, or `=` and a VARPTR$ reference to a numeric variable.
    bool parameter(std::string_view s, size_t& i, int32_t& value, bool& present) {
        if (i < s.size() && s[i] == '=') {
            // s[i] is the '=', so at least one byte remains and the subtraction cannot wrap; the
            // three bytes after it must all be present.
            if (lookup == nullptr || s.size() - i - 1 < size_t(ReferenceSize)) return false;
            const std::optional<double> number = lookup->number_at(s.substr(i + 1, ReferenceSize));
            // The negated comparison also rejects NaN; lround then rounds halves away from zero,
            // so 2.5 becomes 3.
            if (!number || !(std::fabs(*number) < 100000)) return false;
            value = int32_t(std::lround(*number));
            present = true;
            i += 1 + ReferenceSize;
            return true;
        }
        return literal(s, i, value, present);
    }

    static int32_t dots(std::string_view s, size_t& i) {
        int32_t n = 0;
        while (i < s.size() && s[i] == '.') ++n, ++i;
        return n;
    }

    // A note of `length` with `dots`: the tone, then the articulation's silence.
    void note(int32_t n, int32_t length, int32_t count_dots, std::vector<Tone>& out) const {
        const int64_t total = note_samples(length, settings.tempo, count_dots);
        if (n == 0) {
            out.push_back({0, total});
            return;
        }
        int64_t sounding = total;
        switch (settings.articulation) {
            case Articulation::Normal:
                // Normal keeps 7/8 of the note, rounded: a quarter note at tempo 120 is 22050
                // samples, sounding (154350 + 4) / 8 = 19294 with a 2756-sample gap; staccato
                // gives (66150 + 2) / 4 = 16538.
                sounding = (total * 7 + 4) / 8;
                break;
            case Articulation::Staccato:
                sounding = (total * 3 + 2) / 4;
                break;
            case Articulation::Legato:
                break;
        }
        out.push_back({note_frequency(n), sounding});
        // Legato leaves no gap, so only one entry is added.
        if (total > sounding) out.push_back({0, total - sounding});
    }

    bool run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            // i already points past the command letter when the command reads its argument.
            const char c = char(std::toupper(static_cast<unsigned char>(s[i++])));
            int32_t value = 0;
            bool present = false;
            if (c == ' ' || c == ';') continue;
            if (c >= 'A' && c <= 'G') {
                int32_t semitone = LetterSemitone[c - 'A'];
                if (i < s.size() && (s[i] == '#' || s[i] == '+'))
                    ++semitone, ++i;
                else if (i < s.size() && s[i] == '-')
                    --semitone, ++i;
                // A note's length is a plain literal only, never an '=' reference; no digits or 0
                // both give value 0, which falls back to the L setting below.
                if (!literal(s, i, value, present) || value > 64) return false;
                const int32_t d = dots(s, i);
                // With O4, C is 49; a flat C in octave 0 gives 0 and a sharp B in octave 6 gives
                // 85, both rejected.
                const int32_t n = settings.octave * 12 + semitone + 1;
                if (n < 1 || n > NoteCount || d > MaxDots) return false;
                note(n, value == 0 ? settings.length : value, d, tones);
                continue;
            }
            switch (c) {
                case 'N': {
                    // N0 is accepted and becomes a rest of the current length, since note() treats
                    // note 0 as silence.
                    if (!parameter(s, i, value, present) || !present) return false;
                    if (value < 0 || value > NoteCount) return false;
                    const int32_t d = dots(s, i);
                    if (d > MaxDots) return false;
                    note(value, settings.length, d, tones);
                    break;
                }
                case 'O':
                    if (!parameter(s, i, value, present) || !present) return false;
                    if (value < 0 || value > MaxOctave) return false;
                    settings.octave = value;
                    break;
                case '>':
                    // Going past octave 6 or below 0 is silently clamped rather than a fault.
                    if (settings.octave < MaxOctave) ++settings.octave;
                    break;
                case '<':
                    if (settings.octave > 0) --settings.octave;
                    break;
                case 'L':
                    if (!parameter(s, i, value, present) || !present) return false;
                    if (value < 1 || value > 64) return false;
                    settings.length = value;
                    break;
                case 'T':
                    if (!parameter(s, i, value, present) || !present) return false;
                    if (value < 32 || value > 255) return false;
                    settings.tempo = value;
                    break;
                case 'P': {
                    if (!parameter(s, i, value, present) || !present) return false;
                    if (value < 0 || value > 64) return false;
                    const int32_t d = dots(s, i);
                    if (d > MaxDots) return false;
                    // P0 passes the checks but queues nothing.
                    if (value > 0) tones.push_back({0, note_samples(value, settings.tempo, d)});
                    break;
                }
                case 'M': {
                    // M must be followed by one of N, L, S, F or B.
                    if (i >= s.size()) return false;
                    const char m = char(std::toupper(static_cast<unsigned char>(s[i++])));
                    if (m == 'N')
                        settings.articulation = Articulation::Normal;
                    else if (m == 'L')
                        settings.articulation = Articulation::Legato;
                    else if (m == 'S')
                        settings.articulation = Articulation::Staccato;
                    else if (m == 'F')
                        settings.background = false;
                    else if (m == 'B')
                        settings.background = true;
                    else
                        return false;
                    break;
                }
                case 'X': {
                    // Unlike '=' parameters, the reference follows X directly; i never exceeds
                    // s.size(), so the subtraction cannot wrap.
                    if (lookup == nullptr || s.size() - i < size_t(ReferenceSize)) return false;
                    const std::optional<std::string> sub =
                        lookup->string_at(s.substr(i, ReferenceSize));
                    i += ReferenceSize;
                    // A string that names itself reaches depth 16 and fails here instead of
                    // recursing without end.
                    if (!sub || depth >= MaxSubstringDepth) return false;
                    ++depth;
                    const bool ok = run(*sub);
                    --depth;
                    if (!ok) return false;
                    break;
                }
                default:
                    return false;
            }
        }
        return true;
    }
};

}  // namespace

double note_frequency(int32_t n) {
    return 440.0 * std::pow(2.0, double(n - MiddleA) / 12.0);
}

int64_t note_samples(int32_t length, int32_t tempo, int32_t dots) {
    // A whole note lasts 240 / tempo seconds; each dot multiplies by 3/2.
    int64_t numerator = int64_t(SampleRate) * 240;
    int64_t denominator = int64_t(length) * tempo;
    for (int32_t d = 0; d < dots; ++d) numerator *= 3, denominator *= 2;
    // Adding half the denominator rounds numerator / denominator to nearest: a quarter at tempo
    // 120 is 10,584,000 / 480 = 22050 exactly, and one dot makes it 31,752,000 / 960 = 33075.
    return (2 * numerator + denominator) / (2 * denominator);
}

int64_t tick_samples(double ticks) {
    // One tick is 44100 / 18.2 ≈ 2423.08 samples, which rounds to 2423.
    return std::llround(ticks * SampleRate / 18.2);
}

int32_t mml_parse(std::string_view text, MusicSettings& settings, std::vector<Tone>& tones,
                  const VariableLookup* lookup) {
    // Parsing works on copies and commits both only when the whole text is accepted; any fault
    // returns 5 with nothing changed.
    MusicSettings working = settings;
    std::vector<Tone> parsed;
    Parser parser{working, parsed, lookup};
    if (!parser.run(text)) return 5;
    settings = working;
    tones.insert(tones.end(), parsed.begin(), parsed.end());
    return 0;
}

}  // namespace sound
