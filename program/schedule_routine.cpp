// The student schedule program, translated statement by statement into run-time calls:
//
//    1 ' start
//    2 INPUT "Your student number after M"; N
//    3 RANDOMIZE N
//    4 R = N - INT(N / 100) * 100
//    6 FOR I = 0 TO 5
//    7   label$(I + 1) = "10:" + STR$(I * 10)
//      NEXT
//    9 FOR I = 6 TO 9
//   10   label$(I + 1) = "11:" + STR$((I - 6) * 10)
//      NEXT
//   12 FOR I = 1 TO 10
//   14   value(I) = R + 600 + I * 20 + RND * 30
//   15   PRINT label$(I), value(I)
//      NEXT
//   17 END
//
// After every statement the routine tests `attention` and lets the run time step in. While
// an error is pending every run-time call does nothing; the routine skips its own stores and
// prints for that statement. Intermediate results stay in extended precision (long double)
// and are rounded to SINGLE only where a value is stored or passed as a SINGLE.
#include "program/schedule_routine.h"

#include <cmath>
#include <csignal>
#include <cstdint>

#include "console/input_statement.h"
#include "console/print.h"
#include "process/end_program.h"
#include "program/arrays.h"
#include "program/chain.h"
#include "program/checkpoint.h"
#include "program/extended_precision.h"
#include "program/memory_locks.h"
#include "program/print_item.h"
#include "program/program_alloc.h"
#include "runtime/errors.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "values/clock.h"
#include "values/number_text.h"
#include "values/random.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace program {

namespace {

using runtime::run_state;
using values::BasicString;

// The routine's variables, created on its first entry and never freed.
struct ScheduleVariables {
    bool entered = false;
    MemoryLockRecord* scope_lock = nullptr;
    ArrayDescriptor* labels = nullptr;  // label$(0 TO 100)
    ArrayDescriptor* values = nullptr;  // value(0 TO 100)
    float* n = nullptr;
    float* r = nullptr;
    float* i = nullptr;
};

ScheduleVariables vars;

// One FOR statement's control record.
struct ForControl {
    double counter;
    double end;
    double step;
    uint8_t negative_step;
};

ArrayDescriptor* new_array(size_t element_bytes) {
    auto* array = static_cast<ArrayDescriptor*>(program_alloc(sizeof(ArrayDescriptor)));
    array->lock = memory_lock_take();
    array->lock->kind = LockKindArray;
    array->dimension = {0, 101, 1};
    array->data = program_alloc(101 * element_bytes);
    return array;
}

void create_variables() {
    vars.scope_lock = memory_lock_take();
    vars.scope_lock->kind = LockKindScope;

    vars.labels = new_array(sizeof(BasicString*));
    auto** labels = static_cast<BasicString**>(vars.labels->data);
    for (int k = 100; k >= 0; --k) labels[k] = values::string_new(0, 0);
    vars.labels->flags = ArrayAllocated | ArrayStatic;

    vars.values = new_array(sizeof(float));
    float* numbers = static_cast<float*>(vars.values->data);
    for (int k = 0; k <= 100; ++k) numbers[k] = 0.0f;
    vars.values->flags = ArrayAllocated | ArrayStatic;

    vars.n = static_cast<float*>(program_alloc(4));
    vars.r = static_cast<float*>(program_alloc(4));
    vars.i = static_cast<float*>(program_alloc(4));
    *vars.n = *vars.r = *vars.i = 0.0f;
    vars.entered = true;
}

void checkpoint_test(int32_t line) {
    if (run_state.attention) statement_checkpoint(line);
}

bool error_pending() {
    return run_state.error_code != 0;
}

// The element number of array index `index`, checked against the array's bounds. Indices
// round to the nearest integer, ties to even, and are then reduced to 32 bits.
int32_t element_of(const ArrayDescriptor* array, long double index) {
    const int32_t rounded = int32_t(values::round_extended_to_int64(index));
    return array_index_check(rounded - array->dimension.lower_bound, array->dimension.count);
}

BasicString*& label_at(int32_t k) {
    return static_cast<BasicString**>(vars.labels->data)[k];
}
float& value_at(int32_t k) {
    return static_cast<float*>(vars.values->data)[k];
}

// Lines 7 and 10: label$(I + 1) = prefix + STR$(number).
void assign_label(const char* prefix, long double number) {
    const int32_t k = element_of(vars.labels, static_cast<long double>(*vars.i) + 1);
    if (error_pending()) return;
    values::string_assign(label_at(k),
                          values::string_concat(values::string_from_literal(prefix, 3),
                                                values::number_to_text_single(float(number))));
}

// Line 14: value(I) = R + 600 + I * 20 + RND * 30.
void compute_value() {
    const long double i = *vars.i;
    const int32_t k = element_of(vars.values, i);
    if (error_pending()) return;
    const float t = float((static_cast<long double>(*vars.r) + 600) + i * 20);
    value_at(k) = float(static_cast<long double>(values::random_next(1.0f, true)) * 30 + t);
}

// Line 15: PRINT label$(I), value(I). Each item's string is freed inside print_item, once,
// whether it printed, was skipped or an error came up while it printed.
void print_row(int32_t mark) {
    const long double i = *vars.i;
    BasicString* item = values::string_new(0, 0);
    values::string_assign(item, label_at(element_of(vars.labels, i)));
    if (print_item(item)) {
        console::print_next_zone();
        item = values::string_new(0, 0);
        BasicString* space = values::string_from_terminated_literal(" ");
        const int32_t k = element_of(vars.values, i);
        values::string_assign(
            item, values::string_concat(values::number_to_text_single(value_at(k)), space));
        if (print_item(item)) console::print_string(values::blank_string, 1);
    }
    values::string_release_temps(mark, 0);
}

// A FOR loop over `body`, run as the translated program runs it: the control variable is
// assigned from the counter and tested on every pass, NEXT adds the step to I read afresh,
// and an error pending at the FOR runs the body once without touching I.
template <typename Body>
void for_loop(int32_t line, double first, double last, Body body) {
    ForControl control{first, last, 1.0, 0};
    control.negative_step = control.step < 0;
    bool skip_test = error_pending();
    for (;;) {
        if (!skip_test) {
            *vars.i = float(control.counter);
            if (!control.negative_step ? control.counter > control.end
                                       : control.end > control.counter)
                return;
        }
        skip_test = false;
        checkpoint_test(line);
        body();
        control.counter = double(static_cast<long double>(*vars.i) + control.step);
    }
}

}  // namespace

void schedule_routine() {
    static bool first_entry = true;
    if (first_entry) {
        set_extended_precision();
        first_entry = false;
    }
    std::signal(SIGFPE, runtime::on_fpe_signal);
    const int32_t mark = values::temp_count();
    if (!vars.entered) create_variables();
    chain_resume_check();

    checkpoint_test(1);

    // 2 INPUT "Your student number after M"; N
    console::print_string(values::string_from_literal("Your student number after M", 27), 0);
    console::print_string(values::string_from_terminated_literal("? "), 0);
    console::input_types[0] = 0x20000020;  // SINGLE
    console::input_targets[0] = vars.n;
    console::input_values(1, 1);
    if (run_state.stop_requested) runtime::program_park();
    values::string_release_temps(mark, 0);
    checkpoint_test(2);

    // 3 RANDOMIZE N
    values::random_seed(double(*vars.n), 1);
    checkpoint_test(3);

    // 4 R = N - INT(N / 100) * 100
    {
        const long double n = *vars.n;
        const double q = double(n / 100);
        const long double whole = std::floor(q);
        if (!error_pending()) *vars.r = float(n - whole * 100);
    }
    checkpoint_test(4);

    for_loop(6, 0, 5, [] {
        assign_label("10:", static_cast<long double>(*vars.i) * 10);
        checkpoint_test(7);
    });
    for_loop(9, 6, 9, [] {
        assign_label("11:", (static_cast<long double>(*vars.i) - 6) * 10);
        checkpoint_test(10);
    });
    for_loop(12, 1, 10, [mark] {
        compute_value();
        checkpoint_test(14);
        print_row(mark);
        checkpoint_test(15);
    });

    // 17 END
    process::end_program();
}

void schedule_reset() {
    vars = ScheduleVariables{};
}

ScheduleScalars schedule_scalars() {
    return {vars.n, vars.r, vars.i};
}

}  // namespace program
