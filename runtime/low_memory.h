// The low memory image: a byte array standing for PC memory below 1 MiB plus the 64 KiB
// above it. Linear address a is byte a, so every segment:offset pair (up to
// 0xFFFF * 16 + 0xFFFF, with room for a 4-byte value there) lands inside.
//
// Several threads share parts of it without a lock: the keyboard ring (window thread writes,
// program thread reads) and the text memory (program thread writes, frame production reads).
// Those bytes are accessed through the relaxed atomic helpers below on both sides.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace runtime {

inline constexpr size_t LowMemorySize = 1114099;

// BIOS data area and video memory addresses used by the run time.
inline constexpr uint32_t BiosKeyboardFlags1 = 0x417;
inline constexpr uint32_t BiosKeyboardFlags2 = 0x418;
inline constexpr uint32_t BiosKeyboardHead = 0x41A;  // offset from 0x400 of the next slot to read
inline constexpr uint32_t BiosKeyboardTail = 0x41C;  // offset from 0x400 of the next slot to write
inline constexpr uint32_t BiosKeyboardSlots = 0x41E;
inline constexpr uint32_t BiosTickCount = 0x46C;     // 18.2 Hz ticks since midnight, 3 bytes used
inline constexpr uint32_t BiosKeyboardFlags3 = 0x496;
inline constexpr uint32_t StringSegmentBase = 0x500;
inline constexpr uint32_t Mode13Memory = 0xA0000;
inline constexpr uint32_t TextMemory = 0xB8000;
inline constexpr uint32_t TextMemorySize = 0x10000;

// The image itself; 64-byte aligned so that 2-, 4- and 8-byte words at aligned addresses
// are naturally aligned for atomic access.
uint8_t* low_memory();

// Clears the whole image (start-up step 8 and tests).
void low_memory_clear();

// Relaxed atomic access to shared bytes and words of any memory the threads share
// without a lock. The address must be naturally aligned for the width.
template <typename T>
inline T shared_load(const T* p) {
    return std::atomic_ref<T>(*const_cast<T*>(p)).load(std::memory_order_relaxed);
}
template <typename T>
inline void shared_store(T* p, T v) {
    std::atomic_ref<T>(*p).store(v, std::memory_order_relaxed);
}

}  // namespace runtime
