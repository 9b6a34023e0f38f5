// The scan code queue behind the keyboard data port (port 0x60): make codes on press, break
// codes (scan + 128) on release. Byte 0 always holds the last scan code the port would show.
#pragma once

#include <array>
#include <cstdint>

namespace input {

struct ScanCodeQueue {
    static constexpr int32_t Size = 256;

    std::array<uint8_t, Size> bytes{};
    int32_t count = 0;

    // Start-up state: empty, port showing 0x81 (the break code of Escape, a harmless value).
    void reset();
    // Appends unless equal to the last queued byte (auto-repeat sends no new make code);
    // a full queue drops its oldest byte first.
    void queue(uint8_t code);
    // The port read: byte 0; the rest move down only when more than one byte waits.
    uint8_t read();
};

}  // namespace input
