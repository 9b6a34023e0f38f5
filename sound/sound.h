// BEEP, SOUND, PLAY and PLAY(n): the music queue on the program's clock, fed to the device.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "sound/music.h"
#include "values/basic_string.h"

namespace sound {

// The program thread's sound state.
struct SoundState {
    MusicSettings settings;
    // Where each queued tone ends on the program's clock, in samples since the process
    // started; tones whose end has passed are dropped when the queue is looked at.
    std::deque<int64_t> entry_ends;
    int64_t timeline_end = 0;  // end of the last queued tone
    // ON PLAY(n): the watched count n, 0 while no music trap is set.
    int32_t trap_notes = 0;
};

extern SoundState sound_state;

// The start-up state: default settings, nothing queued, the device closed and available.
void sound_reset();

// At most this many tones wait in the background queue; PLAY waits for room beyond it.
inline constexpr int32_t BackgroundQueueLimit = 32;

// BEEP and the bell character: 800 Hz for a quarter of a second, waited for unless MB.
void beep();
// SOUND frequency, duration: 37 to 32767 Hz, duration 0 to 65535 ticks of 1/18.2 s; 0 stops
// the sound and empties the queue. Above hearing the tone is silence of its length.
void sound_statement(double frequency_hz, double duration_ticks);
// PLAY text: the whole string is checked first; a fault raises 5 and nothing plays.
void play_statement(const values::BasicString* text);
// PLAY(n): tones left in the background queue (n from 0 to 255 is accepted and not used).
int16_t play_function(int32_t voice);
// SOUND 0: the queue is emptied and the playing tone ends at once.
void stop_music();
// The end of the program (END, SYSTEM, the exit sequence): the music stops and the device
// closes.
void sound_close();

// Samples since the process started, on the program's clock (TIMER's clock).
int64_t now_samples();

// The music trap (ON PLAY(n)) fires when the background queue drops below n tones: at the
// end of the tone that leaves n - 1 queued. The program thread sets n (0: none); every
// background queueing and every stop works the moment out again and rings the nappers.
void music_trap_watch(int32_t notes);
inline constexpr int64_t NoMusicTrapDue = INT64_MAX;
// When the music trap is due, in milliseconds of the program's clock; NoMusicTrapDue while
// the queue holds fewer than n tones or nothing is watched. Any thread.
int64_t music_trap_due_ms();
// Takes the due moment read before (false when the program thread has changed it since), so
// the same drop fires one trap only. Any thread.
bool music_trap_take(int64_t due_ms);

}  // namespace sound
