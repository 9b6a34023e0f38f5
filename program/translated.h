// The one header a translated program includes: the run time's statements and values, and
// the helpers of translated routines (entry, statement tests, variables, arrays, FOR, GOSUB,
// DATA).
#pragma once

#include <cstdint>

#include "console/input_fields.h"
#include "console/input_statement.h"
#include "console/print.h"
#include "console/print_controls.h"
#include "program/basic_arrays.h"
#include "program/data_statements.h"
#include "program/for_loops.h"
#include "program/gosub_stack.h"
#include "program/print_items.h"
#include "program/routine.h"
#include "program/translated_main.h"
#include "program/variables.h"
#include "runtime/end_program.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "runtime/system_statement.h"
#include "screen/screen_mode.h"
#include "values/arithmetic.h"
#include "values/basic_string.h"
#include "values/clock.h"
#include "values/command_line.h"
#include "values/number_functions.h"
#include "values/number_text.h"
#include "values/random.h"
#include "values/store.h"
#include "values/string_compare.h"
#include "values/string_functions.h"
#include "values/string_ops.h"
#include "values/string_store.h"
