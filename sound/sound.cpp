// The sound statements: tones queued on the program's clock, waited for in the foreground.
#include "sound/sound.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/nap.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"
#include "sound/device.h"
#include "values/arithmetic.h"
#include "values/clock.h"
#include "values/string_store.h"
#include "values/variable_names.h"

namespace sound {

SoundState sound_state;

namespace {

// Written by the program thread when the queue changes; taken (set to NoMusicTrapDue) by the
// timer thread when it fires the trap.
std::atomic<int64_t> music_trap_due{NoMusicTrapDue};

void music_trap_update() {
    const SoundState& s = sound_state;
    const size_t notes = size_t(s.trap_notes);
    int64_t due = NoMusicTrapDue;
    if (notes > 0 && s.entry_ends.size() >= notes) {
        const int64_t end = s.entry_ends[s.entry_ends.size() - notes];
        due = (end * 1000 + SampleRate - 1) / SampleRate;
    }
    if (music_trap_due.exchange(due) != due) runtime::ring_nappers();  // the timer thread
}

constexpr double BeepHz = 800;
constexpr int64_t BeepSamples = SampleRate / 4;
constexpr double LowestSoundHz = 37, HighestSoundHz = 32767;
constexpr double LongestSoundTicks = 65535;
// In the foreground the next tone goes to the device this much before the one playing ends
// on the program's clock, so that the device never runs dry between two tones.
constexpr int64_t ForegroundLeadSamples = SampleRate / 20;

// The variables PLAY's "X" and "=" name through VARPTR$.
struct References final : VariableLookup {
    static const values::NamedVariable* find(std::string_view reference) {
        return values::named_variable(reinterpret_cast<const uint8_t*>(reference.data()),
                                      int32_t(reference.size()));
    }
    std::optional<std::string> string_at(std::string_view reference) const override {
        const values::NamedVariable* r = find(reference);
        if (r == nullptr || r->kind != values::VariableKind::String) return std::nullopt;
        const auto* s = *static_cast<values::BasicString* const*>(r->address);
        return std::string(reinterpret_cast<const char*>(s->text), size_t(s->length));
    }
    std::optional<double> number_at(std::string_view reference) const override {
        const values::NamedVariable* r = find(reference);
        if (r == nullptr) return std::nullopt;
        switch (r->kind) {
            case values::VariableKind::Integer:
                return *static_cast<const int16_t*>(r->address);
            case values::VariableKind::Long:
                return *static_cast<const int32_t*>(r->address);
            case values::VariableKind::Single:
                return *static_cast<const float*>(r->address);
            case values::VariableKind::Double:
                return *static_cast<const double*>(r->address);
            case values::VariableKind::String:
                break;
        }
        return std::nullopt;
    }
};

// Waits until the program's clock reaches `until`; false when the process began to end.
bool wait_until(int64_t until) {
    for (;;) {
        const uint64_t ticket = runtime::nap_ticket();
        if (runtime::run_state.stop_requested != 0) return false;
        const int64_t left = until - now_samples();
        if (left <= 0) return true;
        runtime::ProgramWait waiting;
        runtime::nap(ticket, std::chrono::milliseconds(left * 1000 / SampleRate + 1));
    }
}

int32_t queued_count(int64_t now) {
    std::deque<int64_t>& ends = sound_state.entry_ends;
    while (!ends.empty() && ends.front() <= now) ends.pop_front();
    return int32_t(ends.size());
}

void queue_tone(const Tone& tone) {
    SoundState& s = sound_state;
    const int64_t start = std::max(s.timeline_end, now_samples());
    s.timeline_end = start + tone.samples;
    s.entry_ends.push_back(s.timeline_end);
    device_feed(tone);
}

// Queues the tones: in the background as room allows, in the foreground each shortly
// before the one before it ends, and then waits for the last.
void play_tones(const std::vector<Tone>& tones, bool background) {
    SoundState& s = sound_state;
    for (const Tone& tone : tones) {
        if (background) {
            if (queued_count(now_samples()) >= BackgroundQueueLimit &&
                !wait_until(s.entry_ends[s.entry_ends.size() - BackgroundQueueLimit]))
                return;
        } else if (!wait_until(s.timeline_end - ForegroundLeadSamples)) {
            return;
        }
        queue_tone(tone);
        if (background) {
            queued_count(now_samples());  // tones already over no longer count
            music_trap_update();
        }
    }
    if (!background) wait_until(s.timeline_end);
}

}  // namespace

void sound_reset() {
    device_reset();
    sound_state.settings = MusicSettings{};
    sound_state.entry_ends.clear();
    sound_state.timeline_end = 0;
    sound_state.trap_notes = 0;
    music_trap_due = NoMusicTrapDue;
}

int64_t now_samples() {
    return values::tick_clock_ms() * (SampleRate / 100) / 10;
}

void beep() {
    play_tones({{BeepHz, BeepSamples}}, sound_state.settings.background);
}

void sound_statement(double frequency_hz, double duration_ticks) {
    if (values::error_is_pending()) return;
    if (!(duration_ticks >= 0 && duration_ticks <= LongestSoundTicks)) {
        runtime::error_raise(5);
        return;
    }
    if (duration_ticks == 0) {
        stop_music();
        return;
    }
    if (!(frequency_hz >= LowestSoundHz && frequency_hz <= HighestSoundHz)) {
        runtime::error_raise(5);
        return;
    }
    // 32767 Hz is the classic way to ask for a rest; the renderer keeps anything above
    // hearing silent anyway.
    const double audible = frequency_hz >= HighestSoundHz ? 0 : frequency_hz;
    play_tones({{audible, tick_samples(duration_ticks)}}, sound_state.settings.background);
}

void play_statement(const values::BasicString* text) {
    if (values::error_is_pending()) return;
    std::vector<Tone> tones;
    const References references;
    const std::string_view mml(reinterpret_cast<const char*>(text->text), size_t(text->length));
    if (const int32_t error = mml_parse(mml, sound_state.settings, tones, &references)) {
        runtime::error_raise(error);
        return;
    }
    play_tones(tones, sound_state.settings.background);
}

int16_t play_function(int32_t voice) {
    if (values::error_is_pending()) return 0;
    if (voice < 0 || voice > 255) {
        runtime::error_raise(5);
        return 0;
    }
    return int16_t(queued_count(now_samples()));
}

void stop_music() {
    sound_state.entry_ends.clear();
    sound_state.timeline_end = now_samples();
    device_discard();
    music_trap_update();
}

void music_trap_watch(int32_t notes) {
    sound_state.trap_notes = notes;
    queued_count(now_samples());
    music_trap_update();
}

int64_t music_trap_due_ms() {
    return music_trap_due.load();
}

bool music_trap_take(int64_t due_ms) {
    return music_trap_due.compare_exchange_strong(due_ms, NoMusicTrapDue);
}

void sound_close() {
    stop_music();
    device_close();
}

}  // namespace sound
