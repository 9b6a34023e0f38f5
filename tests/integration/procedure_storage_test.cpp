// A procedure's STRING * n locals, local records and fixed-length copies are made on every
// call: their characters must be given back when it returns, not piled up for the run.
#include <gtest/gtest.h>

#include "headless_program.h"
#include "program/program_alloc.h"
#include "values/string_store.h"

[[noreturn]] void procedure_storage_routine();

namespace {

TEST(ProcedureStorage, FixedLengthLocalsTakeNothingForGood) {
    integration::HeadlessProgram program(procedure_storage_routine);
    ASSERT_TRUE(program.wait_for_row(1, "done 100001", std::chrono::seconds(60)));
    // The program thread writes the figures before the exit the test waits for.
    ASSERT_EQ(program.press_key_until_exit(), 0);
    // 100,000 calls keeping 600 characters each would be 60 MB; the variables, the FOR
    // record and the first block's slack fit in the first 1 MiB block, which never grows.
    EXPECT_EQ(program::program_data.size_bytes, program::ProgramDataInitialBytes);
    EXPECT_LT(size_t(program::program_data.next - program::program_data.base), size_t(64) << 10);
    EXPECT_LT(values::heap_used(), size_t(64) << 10);
}

}  // namespace
