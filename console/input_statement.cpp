// The INPUT line editor. A keystroke that would make the line invalid is taken back at
// once, so the variables always hold the values of the last valid line and Enter never has
// to ask again.
#include "console/input_statement.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "console/editor_cursor.h"
#include "console/input_fields.h"
#include "console/print.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "values/basic_string.h"
#include "values/clock.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace console {

void* input_targets[InputTargetCapacity];
uint32_t input_types[InputTargetCapacity];

namespace {

using runtime::shared_store;
using values::BasicString;

constexpr int32_t KeyEnter = 13;
constexpr int32_t KeyBackspace = 8;
constexpr int32_t KeyBell = 7;
constexpr int32_t KeyTab = 9;

// Cursor keys and the like that arrive as control characters and have no meaning here.
bool ignored_control(int32_t key) {
    return key == 10 || key == 11 || key == 12 || (key >= 28 && key <= 31);
}

// The working state of one INPUT statement.
class InputCall {
public:
    InputCall(int32_t count, bool line_mode) : count_(count), line_mode_(line_mode) {}

    // Clears every target: strings empty (fixed-length ones all spaces), numbers zero.
    void clear_targets() {
        for (int32_t i = 0; i < count_; ++i) {
            const uint32_t type = input_types[i];
            if (type & InputString) {
                BasicString* s = static_cast<BasicString*>(input_targets[i]);
                if (s->fixed_length) {
                    std::memset(s->text, ' ', size_t(s->length));
                } else {
                    values::string_assign(s, values::blank_string);
                }
            } else if (!(type & InputNoStore)) {
                std::memset(input_targets[i], 0, numeric_storage_bytes(type));
            }
        }
    }

    // Checks `line` and stores the field being typed into its variable; false when the
    // line cannot be accepted.
    bool validate(const std::string& line) {
        const FieldSplit split = split_fields(line, count_, line_mode_);
        if (!split.valid) return false;
        // Earlier fields were checked while they were typed; only the last one can change.
        const size_t index = split.fields.size() - 1;
        const std::string& field = split.fields[index];
        const uint32_t type = input_types[index];
        void* target = input_targets[index];
        BasicString* text_target =
            (type & InputString) ? static_cast<BasicString*>(target) : nullptr;
        const int32_t fixed_length =
            text_target != nullptr && text_target->fixed_length ? text_target->length : -1;
        const FieldValue value = validate_field(field, type, fixed_length);
        if (!value.valid) return false;
        if (text_target != nullptr) {
            // The literal's characters are copied by the assignment, which also releases it.
            values::string_assign(text_target,
                                  values::string_from_literal(field.data(), int32_t(field.size())));
        } else if (!(type & InputNoStore)) {
            store_number(target, type, value);
        }
        return true;
    }

    int32_t count_;
    bool line_mode_;
};

}  // namespace

void input_values(int32_t count, uint8_t newline) {
    using namespace std::chrono_literals;
    runtime::RunState& rs = runtime::run_state;
    if (rs.error_code != 0) return;
    // The target tables hold InputTargetCapacity variables: any other count would read
    // descriptions that were never filled in, or past the tables.
    if (count < 1 || count > InputTargetCapacity) {
        runtime::error_raise(5);
        return;
    }

    const int32_t saved_auto_display = rs.auto_display;
    rs.auto_display = 1;  // frames show the line while the user types
    const int32_t saved_source = screen::source_handle();
    const int32_t dest = screen::dest_handle();
    screen::set_source(dest);

    // The snapshot is the screen before any typing; taking a character back redraws the
    // line from it on the redraw copy and copies the result over the dest in one step.
    const int32_t snapshot = screen::copy_image(dest, 0, 0);
    if (snapshot >= -1) runtime::error_raise(516);
    const int32_t redraw = screen::copy_image(dest, 0, 0);
    if (redraw >= -1) runtime::error_raise(517);

    screen::ImageRecord* dest_record = screen::dest_image();
    const int16_t saved_column = dest_record->cursor_column;
    const int16_t saved_row = dest_record->cursor_row;
    const uint8_t saved_wrap = dest_record->wrap_pending;
    const int32_t mark = values::temp_count();

    const bool line_mode =
        (input_types[0] & (InputString | InputLineInput)) == (InputString | InputLineInput);
    if (line_mode) input_types[0] = InputLineMode;

    const uint8_t saved_cursor_visible = dest_record->cursor_visible;
    shared_store<uint8_t>(&dest_record->cursor_visible, 1);

    // The one-character string that echoes keys and redraws the line.
    BasicString* scratch = values::string_new(1, 0);
    InputCall call(count, line_mode);
    call.clear_targets();

    std::string line;
    std::string accepted;
    if (call.validate(line)) accepted = line;

    // Shortens the line by one character, redraws it from the snapshot, and re-checks it,
    // again while it stays invalid.
    auto take_back = [&]() {
        do {
            line.pop_back();
            screen::page_copy(snapshot, redraw);
            screen::set_dest(redraw);
            screen::ImageRecord* copy = screen::dest_image();
            copy->cursor_column = saved_column;
            copy->cursor_row = saved_row;
            copy->wrap_pending = saved_wrap;
            for (char c : line) {
                scratch->text[0] = uint8_t(c);
                print_string(scratch, 0);
            }
            screen::set_dest(dest);
            screen::page_copy(redraw, dest);
            shared_store(&dest_record->cursor_column, copy->cursor_column);
            shared_store(&dest_record->cursor_row, copy->cursor_row);
            // The redraw may end in the last column with a wrap pending; the dest must carry
            // that too, or the next echo would overwrite the last character typed.
            dest_record->wrap_pending = copy->wrap_pending;
        } while (!call.validate(line) && !line.empty());
        accepted = line;
    };

    // Graphics images get the editor's own cursor; text images the one frames draw.
    EditorCursor cursor;
    int32_t tab_spaces = 0;
    for (;;) {
        int32_t key;
        if (tab_spaces > 0) {
            key = ' ';
            --tab_spaces;
        } else {
            const uint64_t ticket = runtime::nap_ticket();
            BasicString* read = values::inkey_read();
            const int32_t length = read->length;
            key = length == 1 ? read->text[0] : -1;
            values::string_release_temps(mark, 0);
            if (rs.stop_requested != 0) {
                editor_cursor_hide(cursor, *dest_record);
                return;
            }
            if (length == 0) {
                // With no key waiting, nap until the key intake rings (every key reaches the
                // buffer through keyboard_ring_store, which rings) or the exit sequence
                // begins, or until a blinking graphics cursor's next change.
                const int32_t unchanged_ms =
                    editor_cursor_wait(cursor, *dest_record, values::tick_clock_ms());
                runtime::ProgramWait waiting;
                if (unchanged_ms >= EditorCursorSteady)
                    runtime::nap(ticket);
                else
                    runtime::nap(ticket, std::chrono::milliseconds(unchanged_ms));
                continue;
            }
            editor_cursor_hide(cursor, *dest_record);  // before the key changes the line
            if (length != 1) continue;                 // an extended key (0 and a scan code)
        }

        if (key == KeyEnter) break;
        if (key == KeyBackspace) {
            line = accepted;
            if (!line.empty()) take_back();
            continue;
        }
        if (key == KeyBell) {
            scratch->text[0] = uint8_t(KeyBell);
            print_string(scratch, 0);
            continue;
        }
        if (key == KeyTab) {
            tab_spaces = 8 - int32_t(accepted.size() & 7);
            continue;
        }
        if (ignored_control(key)) continue;
        if (int32_t(accepted.size()) >= InputLineLimit) continue;

        line = accepted + char(key);
        scratch->text[0] = uint8_t(key);
        print_string(scratch, 0);
        if (call.validate(line)) {
            accepted = line;
        } else {
            take_back();
        }
    }

    // Enter: the variables already hold the values of the accepted line.
    if (newline) print_string(values::blank_string, 1);
    values::string_free(scratch);
    shared_store(&dest_record->cursor_visible, saved_cursor_visible);
    screen::free_image(snapshot, 1);
    screen::free_image(redraw, 1);
    if (saved_auto_display == 0) {
        // Frames were off before INPUT: ask for one last frame that shows the final line,
        // and wait until frame production has made it.
        rs.auto_display = -1;
        while (rs.auto_display != 0) {
            if (rs.stop_requested != 0) return;
            std::this_thread::sleep_for(1ms);
        }
    }
    screen::set_source(saved_source);
}

}  // namespace console
