// Files and devices for translated programs: file numbers, sequential, random-access and
// binary files, the file system statements, environment variables and SHELL.
//
// Every call does nothing while a run-time error is pending (a function then returns 0 or an
// empty temporary) and reports failures as BASIC error numbers through error_raise. Bytes a
// statement writes reach the operating system before the statement ends, so a failing write
// raises its error at that statement and nothing is lost however the process ends.
#pragma once

#include <cstdint>

#include "values/basic_string.h"
#include "values/record_layout.h"

namespace files {

// OPEN's modes, as the translator passes them.
enum OpenMode : int32_t {
    ModeInput = 1,
    ModeOutput = 2,
    ModeAppend = 3,
    ModeRandom = 4,
    ModeBinary = 5,
};

// ACCESS READ, WRITE or READ WRITE (for RANDOM and BINARY files; 0: not given).
enum Access : int32_t {
    AccessDefault = 0,
    AccessRead = 1,
    AccessWrite = 2,
    AccessReadWrite = 3,
};

// Clears the file table (start-up and tests); files still open are closed.
void files_reset();

// OPEN name FOR mode [ACCESS ...] AS #number [LEN = length]; `length_given` 0 takes the
// default record length (128).
void open_file(values::BasicString* name, int32_t mode, int32_t access, int32_t number,
               int32_t length, int32_t length_given);
// OPEN "I"|"O"|"A"|"R"|"B", #number, name [, length].
void open_short(values::BasicString* mode, int32_t number, values::BasicString* name,
                int32_t length, int32_t length_given);
// CLOSE #number (one of CLOSE's list).
void close_file(int32_t number);
// CLOSE without arguments and RESET: every file.
void close_all();
// FREEFILE: the lowest unused file number.
int16_t free_file();

// PRINT #number and WRITE #number write through PRINT's items between these two calls;
// the end writes the statement's bytes out (raising 61, 75, ... when that fails). The end
// runs whether or not an error is pending. LPRINT is print_begin(PrinterNumber).
inline constexpr int32_t PrinterNumber = -1;
void print_begin(int32_t number);
void print_end();
// WRITE's items: strings in quotes, numbers without the leading blank, commas between,
// CR LF at the end.
void write_string(const values::BasicString* s);
void write_integer(int16_t x);
void write_long(int32_t x);
void write_single(float x);
void write_double(double x);
void write_end();

// INPUT #number, targets: begin, one call per target, end. Numeric targets take the type
// codes of console/input_fields.h.
void input_begin(int32_t number);
void input_number(void* target, uint32_t type);
void input_string(values::BasicString* target);
void input_end();
// LINE INPUT #number, target.
void line_input(int32_t number, values::BasicString* target);
// INPUT$(count, #number): a new temporary.
values::BasicString* input_chars(int32_t count, int32_t number);

int16_t eof(int32_t number);
int32_t loc(int32_t number);
int32_t lof(int32_t number);
// SEEK(number): the next record (RANDOM) or byte position; SEEK #number, position.
int32_t seek_position(int32_t number);
void seek(int32_t number, int32_t position);
// WIDTH #number, columns (0 or 255: no line ends inserted).
void width(int32_t number, int32_t columns);

// FIELD #number, w AS a$, ...: field_begin, then one field_item per variable.
void field_begin(int32_t number);
void field_item(int32_t width, values::BasicString* variable);
// LSET / RSET variable = value: the value padded with blanks or cut to the variable's
// length; a FIELD variable writes its part of the record buffer too.
void lset(values::BasicString* variable, values::BasicString* value);
void rset(values::BasicString* variable, values::BasicString* value);

// GET/PUT #number [, position]: RANDOM files move the record buffer (position is a record
// number); with a variable, the variable's bytes (RANDOM and BINARY; position is the byte
// position in a BINARY file). `given` 0: the next record or byte.
void get_record(int32_t number, int32_t position, int32_t given);
void put_record(int32_t number, int32_t position, int32_t given);
void get_bytes(int32_t number, int32_t position, int32_t given, void* target, int32_t size);
void put_bytes(int32_t number, int32_t position, int32_t given, const void* source, int32_t size);
// A record of a TYPE: its packed bytes (values/record_layout.h). Longer than a RANDOM file's
// record length, as any variable: error 59.
void get_bytes(int32_t number, int32_t position, int32_t given, void* record,
               const values::RecordLayout& layout);
void put_bytes(int32_t number, int32_t position, int32_t given, const void* record,
               const values::RecordLayout& layout);
void get_string(int32_t number, int32_t position, int32_t given, values::BasicString* target);
void put_string(int32_t number, int32_t position, int32_t given, const values::BasicString* source);

// MKI$ MKL$ MKS$ MKD$ and CVI CVL CVS CVD: little-endian IEEE bytes.
values::BasicString* mki(int16_t x);
values::BasicString* mkl(int32_t x);
values::BasicString* mks(float x);
values::BasicString* mkd(double x);
int16_t cvi(const values::BasicString* s);
int32_t cvl(const values::BasicString* s);
float cvs(const values::BasicString* s);
double cvd(const values::BasicString* s);

// The file system.
void kill(values::BasicString* pattern);
void name(values::BasicString* old_name, values::BasicString* new_name);
void make_directory(values::BasicString* path);
void remove_directory(values::BasicString* path);
void change_directory(values::BasicString* path);
// FILES [pattern]: the matching names of the folder, printed on the screen.
void list_files(values::BasicString* pattern, int32_t given);
// ENVIRON$(name) and ENVIRON$(n) (the n-th "name=value" entry); ENVIRON "name=value".
values::BasicString* environ_value(values::BasicString* name);
values::BasicString* environ_entry(int32_t n);
void environ_set(values::BasicString* entry);
// SHELL [command]: /bin/sh -c command (or an interactive $SHELL without one); the program
// waits for it.
void shell(values::BasicString* command, int32_t given);

}  // namespace files
