// RANDOMIZE's seed question, an INTEGER INPUT.
#include "console/randomize_prompt.h"

#include "console/input_fields.h"
#include "console/input_statement.h"
#include "console/print.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace console {

int16_t randomize_prompt() {
    // The mark lets the prompt's temporary literal be released once the answer is read, with the
    // statement's other temporaries left alone.
    const int32_t mark = values::temp_count();
    print_string(values::string_from_terminated_literal("Random-number seed (-32768 to 32767)? "),
                 0);
    int16_t answer = 0;
    // Slot 0 of the shared INPUT tables points at the local `answer` as an INTEGER, so reading one
    // value writes it here.
    input_targets[0] = &answer;
    input_types[0] = InputInteger;
    input_values(1, 1);
    values::string_release_temps(mark, 0);
    return answer;
}

}  // namespace console
