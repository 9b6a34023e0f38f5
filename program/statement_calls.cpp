// INPUT and RANDOMIZE's prompt for translated programs.
#include "program/statement_calls.h"

#include "console/input_statement.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "values/random.h"

namespace program {

namespace {

// After a prompt returns, a shutdown requested in the meantime parks the program thread here
// instead of letting the routine go on past the statement.
void park_if_stopping() {
    if (runtime::run_state.stop_requested) runtime::program_park();
}

}  // namespace

void input_statement(std::initializer_list<InputTarget> targets, int32_t newline) {
    int32_t k = 0;
    for (const InputTarget& t : targets) {
        if (k == console::InputTargetCapacity) break;  // input_values refuses the count
        console::input_targets[k] = t.place;
        console::input_types[k] = t.type;
        ++k;
    }
    // The full list size is passed, not k, so an oversized list still reaches input_values, which
    // refuses the count.
    console::input_values(int32_t(targets.size()), uint8_t(newline));
    park_if_stopping();
}

void randomize_prompt() {
    // The flag 0 rather than SeedGiven leaves random_seed to ask for the seed.
    values::random_seed(0, 0);
    park_if_stopping();
}

}  // namespace program
