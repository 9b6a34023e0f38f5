// The audio device: opened on its own thread at the first tone, fed through the tone ring,
// closed again once the music has been silent for a while, and at the end of the process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/music.h"

namespace sound {

// Hands a tone to the device, opening it first when it is closed. Program thread only.
// Nothing happens once opening has failed: the process plays silently from then on.
void device_feed(const Tone& tone);
// Drops every tone handed over so far; the one playing fades out.
void device_discard();
// Ends the device thread and closes the device (exit sequence and tests), waiting for it.
void device_close();
// The device state in its start-up form: closed, available, nothing queued.
void device_reset();

// What the audio callback runs: renders `frames` samples of the queued tones into `out`.
void mix(int16_t* out, size_t frames);

// Whatever plays the samples. The real one is the system's audio device; tests put a sink
// of their own in its place and pull `mix` themselves.
struct Output {
    bool (*open)();  // false: no device (one line on stderr said why)
    void (*close)();
};
void set_output(const Output* output);  // null: the system's audio device

// True while the device is open (a device thread is running).
bool device_open();
// True once opening has failed.
bool device_unavailable();

}  // namespace sound
