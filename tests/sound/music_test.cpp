// The note table, note and tick lengths, and the music macro language, against tables worked
// out by hand (frequencies from 440 * 2^(k/12), lengths from 44100 * 240 / (L * T)).
#include "sound/music.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using sound::MusicSettings;
using sound::Tone;

// These cases span note 1 to note 84 and follow 440 * 2^((n - 46) / 12). For example, n = 1 gives
// 440 * 2^(-45/12) = 32.7032 and n = 84 gives 440 * 2^(38/12) = 3951.0664. The 0.001 Hz tolerance
// covers the four decimals written in the table.
TEST(NoteTable, EqualTemperamentWithMiddleCStartingOctaveThree) {
    const struct {
        int32_t n;
        double hz;
    } cases[] = {
        {46, 440.0},      // A, octave 3
        {37, 261.6256},   // middle C
        {49, 523.2511},   // C, octave 4 (the default octave)
        {1, 32.7032},     // lowest C
        {84, 3951.0664},  // B, octave 6
        {58, 880.0},      // A, octave 4
    };
    // Streaming the note number names the failing case in the gtest message.
    for (const auto& c : cases) EXPECT_NEAR(sound::note_frequency(c.n), c.hz, 0.001) << c.n;
}

// Each case is 44100 * 240 / (length * tempo), multiplied by 1.5 for every dot. For example, two
// dots on a quarter at 120 give 22050 * 1.5 * 1.5 = 49612.5, which comes back rounded up. Length 1
// at tempo 32 and length 64 at tempo 255 are the ends of the ranges the parser accepts, since L65,
// T31 and T256 fault further down.
TEST(NoteTiming, LengthTempoAndDotsInSamples) {
    const struct {
        int32_t length, tempo, dots;
        int64_t samples;
    } cases[] = {
        {4, 120, 0, 22050},                      // a quarter at 120 is half a second
        {8, 120, 0, 11025}, {4, 120, 1, 33075},  // dotted: 1.5 times
        {4, 120, 2, 49613},                      // 49612.5 rounds up
        {1, 32, 0, 330750},                      // the longest: 7.5 s
        {64, 255, 0, 649},                       // the shortest: 648.53
        {3, 120, 0, 29400},                      // a third note
    };
    for (const auto& c : cases)
        EXPECT_EQ(sound::note_samples(c.length, c.tempo, c.dots), c.samples)
            << c.length << " " << c.tempo << " " << c.dots;
}

// A tick is 1/18.2 of a second, so the result is 44100 * ticks / 18.2 rounded to the nearest
// sample. Half a tick is 1211.54 and becomes 1212; one tick is 2423.08 and becomes 2423.
TEST(NoteTiming, SoundTicksAreOneEighteenPointTwoSecond) {
    EXPECT_EQ(sound::tick_samples(18.2), 44100);
    EXPECT_EQ(sound::tick_samples(1), 2423);      // 2423.08
    EXPECT_EQ(sound::tick_samples(0.5), 1212);    // 1211.54
    EXPECT_EQ(sound::tick_samples(4.55), 11025);  // a quarter of a second
}

// A lookup over a map of references: the three bytes VARPTR$ would give.
struct FakeLookup final : sound::VariableLookup {
    // The keys are the raw reference bytes a music string carries after X or =. The values are the
    // substrings those references resolve to.
    std::map<std::string, std::string> strings;
    // These are the numbers a reference after = can resolve to, keyed the same way as the strings.
    std::map<std::string, double> numbers;
    // An unknown reference gives nullopt, and mml_parse then fails with 5, as the test of
    // substrings at the end shows.
    std::optional<std::string> string_at(std::string_view r) const override {
        auto it = strings.find(std::string(r));
        if (it == strings.end()) return std::nullopt;
        return it->second;
    }
    std::optional<double> number_at(std::string_view r) const override {
        auto it = numbers.find(std::string(r));
        if (it == numbers.end()) return std::nullopt;
        return it->second;
    }
};

// Flags the test without stopping it when parsing does not return 0. Hands back only the tones
// this one call put into a fresh vector.
std::vector<Tone> parsed(const std::string& text, MusicSettings& settings,
                         const sound::VariableLookup* lookup = nullptr) {
    std::vector<Tone> tones;
    EXPECT_EQ(sound::mml_parse(text, settings, tones, lookup), 0) << text;
    return tones;
}

// ASSERT_EQ on the count returns from this helper only. A length mismatch therefore skips the
// per-tone checks while the calling loop goes on to its next case. Frequencies must match within
// 0.001 Hz, sample counts exactly.
void expect_tones(const std::vector<Tone>& got, const std::vector<Tone>& want,
                  const std::string& text) {
    ASSERT_EQ(got.size(), want.size()) << text;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].frequency_hz, want[i].frequency_hz, 0.001) << text << " #" << i;
        EXPECT_EQ(got[i].samples, want[i].samples) << text << " #" << i;
    }
}

// With the default 7/8 articulation, a 22050-sample quarter sounds for 19293.75 samples, rounded
// to 19294; the rest of the note, 2756, follows as a tone of frequency 0, and ML drops that gap.
// In the O2 case, B- is note 35 (233.0819 Hz). Then > raises to octave 3 for C (261.6256 Hz), and
// << drops to octave 1 for G (97.9989 Hz).
TEST(MusicMacroLanguage, NotesOctavesLengthsAndArticulation) {
    const struct {
        const char* text;
        std::vector<Tone> tones;
    } cases[] = {
        // Defaults: octave 4, quarter notes, tempo 120, 7/8 sound and 1/8 silence.
        {"C", {{523.2511, 19294}, {0, 2756}}},
        {"ML A", {{880.0, 22050}}},
        // Staccato: 3/4 of 11025 is 8268.75.
        {"MS O3 A8", {{440.0, 8269}, {0, 2756}}},
        {"ML L2 T60 C#", {{554.3653, 88200}}},
        {"ML D+", {{622.2540, 22050}}},
        {"ML O2 B- >C <<G", {{233.0819, 22050}, {261.6256, 22050}, {97.9989, 22050}}},
        {"ML N0 N46", {{0, 22050}, {440.0, 22050}}},
        {"P4 P8.", {{0, 22050}, {0, 16538}}},
        {"MLC4..", {{523.2511, 49613}}},
        {"ML T255 L64 C", {{523.2511, 649}}},
        {"ML C0", {{523.2511, 22050}}},       // length 0: the default
        {"ML O6 > B", {{3951.0664, 22050}}},  // > stops at octave 6
        {"ML O0 < C", {{32.7032, 22050}}},    // < stops at octave 0
        {"ml;c;d", {{523.2511, 22050}, {587.3295, 22050}}},
        {"P0", {}},
    };
    for (const auto& c : cases) {
        // Fresh settings for each case, so no octave, length or articulation leaks from one string
        // into the next.
        MusicSettings settings;
        expect_tones(parsed(c.text, settings), c.tones, c.text);
    }
}

// O2 puts C at note 25, which is 130.8128 Hz. Staccato's 3/4 of 6615 is 4961.25, rounded to 4961,
// leaving 1654 silent.
TEST(MusicMacroLanguage, SettingsCarryOverToTheNextString) {
    MusicSettings settings;
    parsed("O2 L8 T200 MS MB", settings);
    EXPECT_EQ(settings, (MusicSettings{2, 8, 200, sound::Articulation::Staccato, true}));
    // 44100 * 240 / (8 * 200) = 6615 samples, 3/4 of it sounding.
    expect_tones(parsed("C", settings), {{130.8128, 4961}, {0, 1654}}, "C after");
    parsed("MF MN", settings);
    EXPECT_FALSE(settings.background);
    EXPECT_EQ(settings.articulation, sound::Articulation::Normal);
}

// The prefix L8 MB is valid, yet after each fault the length is back at 4 and the mode at
// foreground, and the preset tone stands alone. A failing string therefore commits neither its
// settings nor any tone. The faults cover unknown letters, missing or out-of-range numbers, a
// sharp or flat pushing a note past either end of the range, and = or X forms with no lookup
// given.
TEST(MusicMacroLanguage, FaultsRaiseFiveAndChangeNothing) {
    const char* faults[] = {
        "H",   "O",     "O7",  "L0", "L65", "T31",  "T256", "N85", "N",  "C65",
        "MX",  "M",     "P65", "P",  "X",   "O0C-", "O6B#", "=",   "L=", "C=\x02\x00\x00",
        "O-1", "C 4 D%"};
    for (const char* text : faults) {
        MusicSettings settings;
        settings.octave = 2;
        std::vector<Tone> tones{{100, 1}};
        EXPECT_EQ(sound::mml_parse(std::string("L8 MB ") + text, settings, tones, nullptr), 5)
            << text;
        EXPECT_EQ(settings, (MusicSettings{2, 4, 120, sound::Articulation::Normal, false})) << text;
        EXPECT_EQ(tones, (std::vector<Tone>{{100, 1}})) << text;
    }
}

TEST(MusicMacroLanguage, SubstringsAndVariableParameters) {
    FakeLookup lookup;
    // The explicit length keeps the embedded zero bytes. Built from the bare literals, each string
    // would end at its first zero byte, and tune and self would become the same key.
    const std::string tune("\x03\x00\x00", 3), self("\x03\x01\x00", 3), eight("\x02\x02\x00", 3);
    lookup.strings[tune] = "CD";
    lookup.strings[self] = "C X" + self;
    lookup.numbers[eight] = 8;
    MusicSettings settings;
    // X splices the looked-up CD into the string at that point, so C and D play before E.
    expect_tones(parsed("ML X" + tune + "E", settings, &lookup),
                 {{523.2511, 22050}, {587.3295, 22050}, {659.2551, 22050}}, "X");
    // L= takes its number from the lookup, giving eighth notes of 11025 samples, and that length
    // stays in the settings afterwards.
    expect_tones(parsed("ML L=" + eight + "C", settings, &lookup), {{523.2511, 11025}}, "L=");
    EXPECT_EQ(settings.length, 8);

    std::vector<Tone> tones;
    MusicSettings fresh;
    // A string that plays itself, an unknown reference, a string where a number belongs.
    EXPECT_EQ(sound::mml_parse("X" + self, fresh, tones, &lookup), 5);
    EXPECT_EQ(sound::mml_parse("X" + std::string("\x03\x09\x00", 3), fresh, tones, &lookup), 5);
    EXPECT_EQ(sound::mml_parse("L=" + tune, fresh, tones, &lookup), 5);
    // A number reference where a substring belongs faults as well.
    EXPECT_EQ(sound::mml_parse("X" + eight, fresh, tones, &lookup), 5);
    // None of the four failing calls added a tone to the vector they were given.
    EXPECT_TRUE(tones.empty());
}

}  // namespace
