// Sequential files: PRINT # and WRITE # through PRINT's own item layout, INPUT #, LINE
// INPUT #, INPUT$, and the position functions EOF, LOC, LOF and SEEK.
#include <sys/stat.h>

#include <string>

#include "console/input_fields.h"
#include "console/print.h"
#include "console/print_file.h"
#include "files/files.h"
#include "files/private/file_table.h"
#include "runtime/errors.h"
#include "values/number_scan.h"
#include "values/number_text.h"
#include "values/store.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace files {

namespace {

constexpr uint32_t OutputModes = bit(ModeOutput) | bit(ModeAppend);

void append_pending(void* file, const uint8_t* bytes, int32_t length) {
    static_cast<FileSlot*>(file)->pending.append(reinterpret_cast<const char*>(bytes),
                                                 size_t(length));
}

FileSlot* printer_slot() {
    FileSlot& slot = file_table.slots[0];
    if (!slot.open) {
        static char name[] = "LPT1:";
        values::BasicString s{};
        s.text = reinterpret_cast<uint8_t*>(name);
        s.length = 5;
        s.literal = 1;
        // Slot 0 is not a file number a program can name: open it through a free number's
        // path and move it there.
        const int16_t spare = free_file();
        if (spare == 0) return nullptr;
        open_file(&s, ModeOutput, AccessDefault, spare, 0, 0);
        if (error_pending()) return nullptr;
        slot = std::move(file_table.slots[size_t(spare)]);
        file_table.slots[size_t(spare)] = FileSlot{};
    }
    return &slot;
}

bool is_space(int c) {
    return c == ' ' || c == '\t';
}

// Skips blanks (and line ends before a field); -1 at the end of the file.
int skip_blanks(FileSlot& slot, bool line_ends_too) {
    for (;;) {
        const int c = next_byte(slot);
        if (!(is_space(c) || (line_ends_too && (c == 13 || c == 10)))) return c;
        take_byte(slot);
    }
}

// After a field: blanks, then one comma or one line end (CR LF, CR or LF) is taken.
void take_separator(FileSlot& slot) {
    int c = skip_blanks(slot, false);
    if (c == ',') {
        take_byte(slot);
    } else if (c == 13) {
        take_byte(slot);
        if (next_byte(slot) == 10) take_byte(slot);
    } else if (c == 10) {
        take_byte(slot);
    }
}

// One field of INPUT #: a quoted string up to its closing quote, else the text up to a
// comma or line end (numbers end at a blank as well), trailing blanks cut. False at the
// end of the file.
bool read_field(FileSlot& slot, bool number, std::string& field) {
    field.clear();
    int c = skip_blanks(slot, true);
    if (c < 0) return false;
    if (c == '"' && !number) {
        take_byte(slot);
        while ((c = next_byte(slot)) >= 0 && c != '"') {
            field += char(c);
            take_byte(slot);
        }
        if (c == '"') take_byte(slot);
        // Text after the closing quote up to the separator is dropped.
        while ((c = next_byte(slot)) >= 0 && c != ',' && c != 13 && c != 10) take_byte(slot);
    } else {
        while ((c = next_byte(slot)) >= 0 && c != ',' && c != 13 && c != 10 &&
               !(number && is_space(c))) {
            field += char(c);
            take_byte(slot);
        }
        while (!field.empty() && is_space(field.back())) field.pop_back();
    }
    take_separator(slot);
    return true;
}

std::string number_text(values::BasicString* text) {
    std::string s = text_of(text);
    values::string_free(text);
    // WRITE shows numbers without PRINT's blank for the sign.
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

void write_item(const std::string& text) {
    if (error_pending()) return;
    std::string item = file_table.write_first ? text : "," + text;
    file_table.write_first = false;
    values::BasicString s{};
    s.text = reinterpret_cast<uint8_t*>(item.data());
    s.length = int32_t(item.size());
    s.literal = 1;
    console::print_string(&s, 0);
}

}  // namespace

void print_begin(int32_t number) {
    file_table.printing = nullptr;
    file_table.write_first = true;
    if (error_pending()) return;
    FileSlot* slot = number == PrinterNumber ? printer_slot() : slot_in_mode(number, OutputModes);
    if (slot == nullptr || slot->device == Device::Screen) return;
    slot->print.write = append_pending;
    slot->print.file = slot;
    if (slot->print.column < 1) slot->print.column = 1;
    file_table.printing = slot;
    console::print_file = &slot->print;
}

void print_end() {
    console::print_file = nullptr;
    FileSlot* slot = file_table.printing;
    file_table.printing = nullptr;
    if (slot == nullptr) return;
    // What the items wrote before an error goes out too, as it would have on the screen.
    write_pending(*slot);
}

void write_string(const values::BasicString* s) {
    write_item("\"" + text_of(s) + "\"");
}
void write_integer(int16_t x) {
    if (!error_pending()) write_item(number_text(values::number_to_text_int16(x)));
}
void write_long(int32_t x) {
    if (!error_pending()) write_item(number_text(values::number_to_text_int32(x)));
}
void write_single(float x) {
    if (!error_pending()) write_item(number_text(values::number_to_text_single(x)));
}
void write_double(double x) {
    if (!error_pending()) write_item(number_text(values::number_to_text_double(x)));
}
void write_end() {
    if (!error_pending()) console::print_string(values::blank_string, 1);
}

void input_begin(int32_t number) {
    file_table.inputting = nullptr;
    if (error_pending()) return;
    file_table.inputting = slot_in_mode(number, bit(ModeInput));
}

// A numeric field reads as VAL reads its text (blanks, &H and &O, no number at all is 0),
// rounded to the variable's type, where a value out of its range is error 6.
void input_number(void* target, uint32_t type) {
    FileSlot* slot = file_table.inputting;
    if (error_pending() || slot == nullptr) return;
    std::string field;
    if (!read_field(*slot, true, field)) {
        if (!error_pending()) runtime::error_raise(InputPastEnd);
        return;
    }
    values::BasicString text{};
    text.text = reinterpret_cast<uint8_t*>(field.data());
    text.length = int32_t(field.size());
    text.literal = 1;
    const double x = values::string_val(&text);
    if (type == console::InputInteger) {
        values::store(*static_cast<int16_t*>(target), values::to_int16(x));
    } else if (type == console::InputLong) {
        values::store(*static_cast<int32_t*>(target), values::to_int32(x));
    } else if (type == console::InputSingle) {
        values::store(*static_cast<float*>(target), values::to_single(x));
    } else {
        values::store(*static_cast<double*>(target), x);
    }
}

void input_string(values::BasicString* target) {
    FileSlot* slot = file_table.inputting;
    if (error_pending() || slot == nullptr) return;
    std::string field;
    if (!read_field(*slot, false, field)) {
        if (!error_pending()) runtime::error_raise(InputPastEnd);
        return;
    }
    store_text(target, field);
}

void input_end() {
    file_table.inputting = nullptr;
}

void line_input(int32_t number, values::BasicString* target) {
    if (error_pending()) return;
    FileSlot* slot = slot_in_mode(number, bit(ModeInput));
    if (slot == nullptr) return;
    int c = next_byte(*slot);
    if (c < 0) {
        if (!error_pending()) runtime::error_raise(InputPastEnd);
        return;
    }
    std::string line;
    while ((c = next_byte(*slot)) >= 0 && c != 13 && c != 10) {
        line += char(c);
        take_byte(*slot);
    }
    if (c == 13) {
        take_byte(*slot);
        if (next_byte(*slot) == 10) take_byte(*slot);
    } else if (c == 10) {
        take_byte(*slot);
    }
    if (!error_pending()) store_text(target, line);
}

values::BasicString* input_chars(int32_t count, int32_t number) {
    if (error_pending()) return values::string_new(0, 1);
    if (count < 1 || count > 32767) {
        runtime::error_raise(IllegalFunctionCall);
        return values::string_new(0, 1);
    }
    FileSlot* slot = slot_in_mode(number, bit(ModeInput) | bit(ModeBinary));
    if (slot == nullptr) return values::string_new(0, 1);
    std::string text;
    if (slot->mode == ModeBinary) {
        text.resize(size_t(count));
        const int64_t n =
            read_at(*slot, slot->position, reinterpret_cast<uint8_t*>(text.data()), text.size());
        if (n < 0) return values::string_new(0, 1);
        text.resize(size_t(n));
        slot->position += n;
    } else {
        for (int32_t i = 0; i < count; ++i) {
            const int c = next_byte(*slot);
            if (c < 0) break;
            text += char(c);
            take_byte(*slot);
        }
    }
    if (int32_t(text.size()) < count) {
        if (!error_pending()) runtime::error_raise(InputPastEnd);
        return values::string_new(0, 1);
    }
    return temporary_string(text);
}

int16_t eof(int32_t number) {
    if (error_pending()) return 0;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr) return 0;
    switch (slot->mode) {
        case ModeInput:
            return slot->device == Device::Keyboard ? 0 : at_end(*slot) ? -1 : 0;
        case ModeRandom:
        case ModeBinary:
            return slot->past_end ? -1 : 0;
        default:
            runtime::error_raise(BadFileMode);
            return 0;
    }
}

int32_t lof(int32_t number) {
    if (error_pending()) return 0;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr || slot->fd < 0) return 0;
    struct stat st {};
    if (::fstat(slot->fd, &st) != 0) return 0;
    return int32_t(st.st_size);
}

int32_t loc(int32_t number) {
    if (error_pending()) return 0;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr) return 0;
    switch (slot->mode) {
        case ModeRandom:
            return int32_t(slot->last_record);
        case ModeBinary:
            return int32_t(slot->position);
        default:
            // Sequential files count 128-byte blocks, as the era's LOC did.
            return int32_t((slot->position + 127) / 128);
    }
}

int32_t seek_position(int32_t number) {
    if (error_pending()) return 0;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr) return 0;
    if (slot->mode == ModeRandom) return int32_t(slot->last_record + 1);
    return int32_t(slot->position + 1);
}

void seek(int32_t number, int32_t position) {
    if (error_pending()) return;
    FileSlot* slot = slot_in_mode(number, bit(ModeRandom) | bit(ModeBinary));
    if (slot == nullptr) return;
    if (position < 1) {
        runtime::error_raise(BadRecordNumber);
        return;
    }
    if (slot->mode == ModeRandom) {
        slot->last_record = position - 1;
    } else {
        slot->position = position - 1;
    }
}

void width(int32_t number, int32_t columns) {
    if (error_pending()) return;
    FileSlot* slot = slot_in_mode(number, OutputModes);
    if (slot == nullptr) return;
    if (columns < 0 || columns > 255) {
        runtime::error_raise(IllegalFunctionCall);
        return;
    }
    slot->print.width = columns == 255 ? 0 : columns;
}

}  // namespace files
