// The program data block, arrays' index check, memory-lock records and the chain check.
#include <gtest/gtest.h>

#include "program/arrays.h"
#include "program/chain.h"
#include "program/memory_locks.h"
#include "program/program_alloc.h"
#include "runtime/run_state.h"

namespace {

using runtime::run_state;

TEST(ProgramAlloc, HandsOutConsecutiveBytesThenGrowsByTwiceThePreviousBlock) {
    // Starts a fresh block, so the first allocation is at its start and the offsets below are
    // exact.
    program::program_data_init();
    uint8_t* first = static_cast<uint8_t*>(program::program_alloc(36));
    EXPECT_EQ(static_cast<uint8_t*>(program::program_alloc(808)), first + 36);

    // A request that reaches the end of the block starts a new one of bytes + 2 x 1 MiB;
    // earlier variables keep their addresses.
    first[0] = 0x5A;
    // This is exactly what is left after the 36 and 808 bytes, so the request ends right at the
    // block's end and makes it grow.
    const size_t rest = program::ProgramDataInitialBytes - 36 - 808;
    uint8_t* grown = static_cast<uint8_t*>(program::program_alloc(rest));
    // The new block holds the request plus twice the initial size, and the request is placed at
    // its base.
    EXPECT_EQ(program::program_data.size_bytes, rest + 2 * program::ProgramDataInitialBytes);
    EXPECT_EQ(grown, program::program_data.base);
    // The earlier byte survives, so growing neither moves nor frees the old block.
    EXPECT_EQ(first[0], 0x5A);
    // Later requests go on right after the grown one, inside the new block.
    EXPECT_EQ(static_cast<uint8_t*>(program::program_alloc(4)), grown + rest);
}

TEST(ArrayIndexCheck, UnsignedComparisonAgainstTheCount) {
    struct Case {
        // Taken as unsigned, -1 exceeds any count, so it fails the same one comparison as 101. A
        // failure returns 0 and raises 9.
        int32_t index, count, result, error;
    } cases[] = {{0, 101, 0, 0}, {100, 101, 100, 0}, {101, 101, 0, 9}, {-1, 101, 0, 9}};
    for (const Case& c : cases) {
        // The reset is needed in each case because the first pending error wins.
        runtime::run_state_reset();
        EXPECT_EQ(program::array_index_check(c.index, c.count), c.result) << c.index;
        EXPECT_EQ(run_state.error_code, c.error) << c.index;
    }
}

TEST(MemoryLocks, IdsCountFromOneAndReleasedRecordsComeBackFirst) {
    program::memory_locks_reset();
    program::MemoryLockRecord* a = program::memory_lock_take();
    program::MemoryLockRecord* b = program::memory_lock_take();
    EXPECT_EQ(a->id, 1u);
    EXPECT_EQ(b->id, 2u);
    program::memory_lock_release(a);
    program::MemoryLockRecord* c = program::memory_lock_take();
    EXPECT_EQ(c, a);
    // The released record is handed out again, but with a new id, 3, so an id is never given
    // twice.
    EXPECT_EQ(c->id, 3u);
}

TEST(ChainCheck, RecognisesOnlyTheChainMarkerAndATmpName) {
    EXPECT_TRUE(program::is_chain_command_line("x (unique-tag:=/@*$+-)chain123.tmp"));
    EXPECT_TRUE(program::is_chain_command_line("(unique-tag:=/@*$+-)chainABC.tmp"));
    EXPECT_FALSE(program::is_chain_command_line(""));
    EXPECT_FALSE(program::is_chain_command_line("(unique-tag:=/@*$+-)chainABC.txt"));
    // Three characters after "chain" are accepted and two are not. The marker may also follow
    // other text, as the first case shows.
    EXPECT_FALSE(program::is_chain_command_line("(unique-tag:=/@*$+-)chain12.tmp"));
    EXPECT_FALSE(program::is_chain_command_line("12345"));
}

}  // namespace
