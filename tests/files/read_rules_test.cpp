// How INPUT #, LINE INPUT #, INPUT$ and EOF read a file's bytes, written out by hand: the
// field rules (blanks, commas, quotes, numbers ending at a blank), the line ends of the era
// (CR LF, and LF or CR alone), a final Ctrl+Z, and reading past the end.
#include <vector>

#include "console/input_fields.h"
#include "tests/files/file_fixture.h"
#include "values/string_store.h"

namespace {

using test_support::FileTest;

// The copy takes exactly length bytes, so empty fields and bytes such as Ctrl+Z come through
// unchanged.
std::string text_of(const values::BasicString* s) {
    return std::string(reinterpret_cast<const char*>(s->text), size_t(s->length));
}

struct StringFieldsCase {
    const char* name;
    std::string bytes;
    // Each expected field is read by a separate INPUT # statement, not all of them in one.
    std::vector<std::string> fields;  // read one INPUT # at a time
};

const StringFieldsCase string_cases[] = {
    {"CommasSeparateAndBlanksAroundAreCut", "  ab , c d  ,e\r\n", {"ab", "c d", "e"}},
    {"QuotesKeepCommasAndBlanks", "\" a,b \",x\r\n", {" a,b ", "x"}},
    {"TextAfterAClosingQuoteIsDropped", "\"q\" tail,next\r\n", {"q", "next"}},
    {"LineEndsSeparateFields", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"EmptyFieldsBetweenCommas", "a,,b\r\n", {"a", "", "b"}},
    {"LeadingLineEndsAreSkipped", "\r\n\r\n  x\r\n", {"x"}},
    {"FinalCtrlZEndsTheFile", "a\r\n\x1a", {"a"}},
    {"CtrlZInsideIsData",
     "a\x1a"
     "b\r\n",
     {"a\x1a"
      "b"}},
};

class StringFields : public FileTest, public testing::WithParamInterface<StringFieldsCase> {};

// After the last field, EOF gives -1 (true) and a further read sets error 62, so the list has to
// account for every field in the file.
TEST_P(StringFields, ReadAsTheHandWrittenFields) {
    write_bytes("in.txt", GetParam().bytes);
    files::open_file(text("in.txt"), files::ModeInput, 0, 1, 0, 0);
    values::BasicString* target = values::string_new(0, 0);
    for (const std::string& want : GetParam().fields) {
        files::input_begin(1);
        files::input_string(target);
        files::input_end();
        ASSERT_EQ(error(), 0) << want;
        EXPECT_EQ(text_of(target), want);
    }
    EXPECT_EQ(files::eof(1), -1);
    files::input_begin(1);
    files::input_string(target);
    files::input_end();
    EXPECT_EQ(error(), 62);
}

// The case's name becomes the test's name, for example
// Files/StringFields.CommasSeparateAndBlanksAroundAreCut.
INSTANTIATE_TEST_SUITE_P(Files, StringFields, testing::ValuesIn(string_cases),
                         [](const testing::TestParamInfo<StringFieldsCase>& info) {
                             return std::string(info.param.name);
                         });

struct NumberCase {
    const char* bytes;
    std::vector<double> values;  // read into DOUBLE variables
};

// A blank ends a number but not text: "1 2" gives two numbers, while "c d" stayed one string
// field.
const NumberCase number_cases[] = {
    {"12 34,5\r\n", {12, 34, 5}},
    {" -1.5E2 , &H10 , &O17\r\n", {-150, 16, 15}},
    {"1 2\r\n3\r\n", {1, 2, 3}},
    {"abc,7\r\n", {0, 7}},  // no number at all reads as 0, as VAL reads it
    {"\r\n\r\n 8", {8}},
};

using NumberFields = FileTest;

TEST_F(NumberFields, ReadAsVal) {
    for (const NumberCase& c : number_cases) {
        // Closes file 1 left open by the previous case, so the same number can be opened again.
        files::files_reset();
        write_bytes("n.txt", c.bytes);
        files::open_file(text("n.txt"), files::ModeInput, 0, 1, 0, 0);
        for (double want : c.values) {
            // Starting from -99 shows whether a read stored a value or left the variable
            // untouched.
            double x = -99;
            files::input_begin(1);
            files::input_number(&x, console::InputDouble);
            files::input_end();
            EXPECT_EQ(error(), 0) << c.bytes;
            EXPECT_EQ(x, want) << c.bytes;
        }
    }
}

// Integers round half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 40000 is above 32767
// and sets error 6.
TEST_F(NumberFields, RoundToTheVariableAndOverflow) {
    write_bytes("n.txt", "2.5,3.5,-2.5,40000,7.3\r\n");
    files::open_file(text("n.txt"), files::ModeInput, 0, 1, 0, 0);
    int16_t a = 0, b = 0, c = 0, d = 11;
    float f = 0;
    files::input_begin(1);
    files::input_number(&a, console::InputInteger);
    files::input_number(&b, console::InputInteger);
    files::input_number(&c, console::InputInteger);
    // Checked before the overflowing field, to show the three rounded values set no error.
    EXPECT_EQ(error(), 0);
    files::input_number(&d, console::InputInteger);
    files::input_number(&f, console::InputSingle);
    files::input_end();
    EXPECT_EQ(a, 2);  // half to even
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(error(), 6);
    EXPECT_EQ(d, 11);  // neither the overflowing field nor the ones after it store
    EXPECT_EQ(f, 0);
}

TEST_F(FileTest, LineInputTakesEachLineEndOfTheEra) {
    // The quotes and the comma on the first line are kept, because LINE INPUT # takes a line
    // whole. The last line has no line end.
    write_bytes("l.txt", "one, \"two\"\r\n\r\nthree\nfour\rfive");
    files::open_file(text("l.txt"), files::ModeInput, 0, 1, 0, 0);
    values::BasicString* line = values::string_new(0, 0);
    for (const char* want : {"one, \"two\"", "", "three", "four", "five"}) {
        EXPECT_EQ(files::eof(1), 0);
        files::line_input(1, line);
        EXPECT_EQ(text_of(line), want);
    }
    EXPECT_EQ(files::eof(1), -1);
    // A read past the end sets error 62 and leaves the target holding its previous value.
    files::line_input(1, line);
    EXPECT_EQ(error(), 62);
    EXPECT_EQ(text_of(line), "five");
}

TEST_F(FileTest, InputCharsReadsBytesAsTheyAre) {
    write_bytes("c.txt", "ab\r\ncd");
    files::open_file(text("c.txt"), files::ModeInput, 0, 1, 0, 0);
    // INPUT$ returns the line end as two plain bytes. After four bytes, LOC reports 1.
    EXPECT_EQ(text_of(files::input_chars(4, 1)), "ab\r\n");
    EXPECT_EQ(files::loc(1), 1);
    EXPECT_EQ(text_of(files::input_chars(2, 1)), "cd");
    files::input_chars(1, 1);
    EXPECT_EQ(error(), 62);
}

// What PRINT # writes, INPUT # reads back unchanged.
TEST_F(FileTest, WhatWriteWritesInputReadsBack) {
    // The texts cover leading and trailing blanks, a comma, the empty string and a byte above 127,
    // which are the cases where WRITE # has to quote.
    const std::string texts[] = {"plain", " blanks ", "a,b", "", "caf\x82"};
    files::open_file(text("round.txt"), files::ModeOutput, 0, 1, 0, 0);
    files::print_begin(1);
    for (const std::string& t : texts) files::write_string(text(t));
    files::write_double(-1.25);
    files::write_end();
    files::print_end();
    // Closing first makes every written byte part of the file before it is reopened for input.
    files::close_all();
    files::open_file(text("round.txt"), files::ModeInput, 0, 1, 0, 0);
    values::BasicString* s = values::string_new(0, 0);
    files::input_begin(1);
    for (const std::string& t : texts) {
        files::input_string(s);
        EXPECT_EQ(text_of(s), t);
    }
    double x = 0;
    files::input_number(&x, console::InputDouble);
    files::input_end();
    EXPECT_EQ(x, -1.25);
    EXPECT_EQ(files::eof(1), -1);
    EXPECT_EQ(error(), 0);
}

}  // namespace
