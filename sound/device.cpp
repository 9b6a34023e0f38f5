// The audio device through SDL's audio subsystem, and the thread that opens and closes it.
#include "sound/device.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "sound/synth.h"

namespace sound {

namespace {

// How often the device thread looks whether the music has ended, and how long the device
// stays open after the last tone: a tune played in short PLAY statements keeps it open,
// while a program that has finished its music costs nothing while it waits.
constexpr auto DevicePoll = std::chrono::milliseconds(50);
constexpr int32_t IdlePollsBeforeClose = 10;
constexpr int DeviceBufferFrames = 1024;  // 23 ms at 44.1 kHz

struct DeviceState {
    ToneRing ring;
    Renderer renderer;  // the audio callback's alone
    // set by the program thread when it starts the device thread, cleared by that thread
    // when it has closed the device; a compare-exchange decides who starts the next one
    std::atomic<bool> running{false};
    // written once by the device thread when opening failed; read by the program thread
    std::atomic<bool> unavailable{false};
    // written by the exit sequence (and tests); read by the device thread
    std::atomic<bool> closing{false};
    // written by the audio callback; read by the device thread
    std::atomic<bool> busy{false};
    std::thread thread;  // started by the program thread, joined after it parked
    const Output* output = nullptr;
    SDL_AudioDeviceID sdl_device = 0;  // the device thread's
};

DeviceState& device = *new DeviceState;

void sdl_callback(void*, Uint8* stream, int length_bytes) {
    mix(reinterpret_cast<int16_t*>(stream), size_t(length_bytes) / sizeof(int16_t));
}

// ALSA's library reports every step of a failed open on stderr (eight lines on a machine
// without a sound card). SDL loads it at run time; taking the same library first and giving
// it a handler that says nothing keeps our one line the only one.
void alsa_error_silent(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;  // no ALSA: nothing to quieten; the handle stays open
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(alsa_error_silent);
}

bool sdl_open() {
    // The run time answers SIGINT and SIGTERM itself; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DeviceBufferFrames;
    want.callback = sdl_callback;
    // SDL converts to whatever the device takes, so the renderer's rate stays exact.
    device.sdl_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device.sdl_device == 0) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device.sdl_device, 0);
    return true;
}

void sdl_close() {
    SDL_CloseAudioDevice(device.sdl_device);
    device.sdl_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const Output sdl_output{sdl_open, sdl_close};

const Output& output() {
    return device.output != nullptr ? *device.output : sdl_output;
}

bool ring_empty() {
    return device.ring.read.load(std::memory_order_acquire) ==
           device.ring.written.load(std::memory_order_acquire);
}

void device_thread_main() {
    for (;;) {
        if (!output().open()) {
            device.unavailable.store(true);
            device.running.store(false);
            return;
        }
        int32_t idle_polls = 0;
        while (!device.closing.load() && idle_polls < IdlePollsBeforeClose) {
            std::this_thread::sleep_for(DevicePoll);
            const bool idle = !device.busy.load(std::memory_order_relaxed) && ring_empty();
            idle_polls = idle ? idle_polls + 1 : 0;
        }
        output().close();
        device.running.store(false);
        // A tone handed over while the device was closing: open it again, unless the
        // program thread has already started a new device thread for it.
        if (device.closing.load() || ring_empty()) return;
        bool expected = false;
        if (!device.running.compare_exchange_strong(expected, true)) return;
    }
}

}  // namespace

void mix(int16_t* out, size_t frames) {
    device.busy.store(render(device.renderer, device.ring, out, frames), std::memory_order_relaxed);
}

void device_feed(const Tone& tone) {
    if (device.unavailable.load()) return;
    ring_push(device.ring, tone);
    bool expected = false;
    if (device.running.compare_exchange_strong(expected, true)) {
        if (device.thread.joinable()) device.thread.join();
        device.thread = std::thread(device_thread_main);
    }
}

void device_discard() {
    device.ring.discard_until.store(device.ring.written.load(std::memory_order_relaxed),
                                    std::memory_order_release);
}

void device_close() {
    device.closing.store(true);
    if (device.thread.joinable()) device.thread.join();
    device.closing.store(false);
}

void device_reset() {
    device_close();
    ring_reset(device.ring);
    device.renderer = Renderer{};
    device.running.store(false);
    device.unavailable.store(false);
    device.busy.store(false);
}

void set_output(const Output* output) {
    device.output = output;
}

bool device_open() {
    return device.running.load();
}

bool device_unavailable() {
    return device.unavailable.load();
}

}  // namespace sound
