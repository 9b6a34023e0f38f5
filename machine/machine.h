// The PC underneath, as translated programs reach it: DEF SEG, PEEK and POKE over the low
// memory image, the machine ports of INP, OUT and WAIT, and FRE.
//
// Every call does nothing while an error is pending (a function then gives 0), and raises 5
// ("Illegal function call") for an address, port or value out of its range.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace machine {

// DEF SEG = segment (given = 1): PEEK and POKE address segment * 16 + offset of the low
// memory image; -32768 to -1 stand for 0x8000 to 0xFFFF. DEF SEG alone (given = 0): the
// program's own data segment, the first 64 KiB of its data block.
void def_seg(int32_t segment, int32_t given);

// PEEK(offset), POKE offset, value: the offset is -32768 to 65535 (negative ones as their
// two's complement), the value 0 to 255.
int16_t peek(int32_t offset);
void poke(int32_t offset, int32_t value);

// INP(port), OUT port, value: port -32768 to 65535 (negative ones as their two's
// complement), value 0 to 255; the ports are those in ports.cpp, any other raises 5.
int16_t inp(int32_t port);
void out(int32_t port, int32_t value);

// WAIT port, and_mask [, xor_mask]: until (INP(port) XOR xor_mask) AND and_mask is not 0,
// or until the statement checkpoint has something to do (the program's end, Pause, a trap).
void wait_port(int32_t port, int32_t and_mask, int32_t xor_mask, int32_t xor_given);

// FRE(x): free bytes. A string, or a number other than -1 and -2: what the string segment
// has left; -1: what the program data block has left; -2: what the program thread's stack
// has left.
int32_t fre_number(double x);
int32_t fre_string(values::BasicString* s);

}  // namespace machine
