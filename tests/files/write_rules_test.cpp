// What PRINT #, PRINT # USING and WRITE # put into a file, byte for byte, against bytes
// written out by hand: number texts and their blanks, zones, SPC and TAB, WIDTH's line
// ends, WRITE's quotes and commas, CR LF, and APPEND after what a file holds.
#include <functional>

#include "console/print.h"
#include "console/print_controls.h"
#include "console/print_using.h"
#include "program/print_items.h"
#include "tests/files/file_fixture.h"
#include "values/string_ops.h"

namespace {

using test_support::FileTest;

// One table row: `name` becomes the test name, `statements` runs while file #1 is open for output,
// and `bytes` is the whole file expected after CLOSE, CR LF line ends included.
struct WriteCase {
    const char* name;
    std::function<void()> statements;  // between OPEN "out.txt" FOR OUTPUT AS #1 and CLOSE
    std::string bytes;
};

// Ends the current PRINT line; in every expected byte string below it appears as CR LF.
void end_line() {
    console::print_string(values::blank_string, 1);
}

// PRINT #1, items [;]: the calls basc makes for the statement.
void print1(const std::function<void()>& items) {
    // Items between print_begin and print_end go to file 1. The last test shows the bytes are in
    // the file once print_end returns.
    files::print_begin(1);
    items();
    files::print_end();
}

// PRINT #n, text
void print1_to(int32_t number, const char* line) {
    // Same as print1 for any file number, with one string item and a line end; the APPEND test
    // uses it on #2.
    files::print_begin(number);
    program::print_item_string(
        values::string_from_literal(line, int32_t(std::char_traits<char>::length(line))));
    end_line();
    files::print_end();
}

const WriteCase write_cases[] = {
    {"NumbersCarryTheirBlanks",
     [] {
         // Numbers carry a sign position and a trailing blank, strings carry none: "n", then " 12
         // ", "-3.5 " and " .25 ", with the zero before the point dropped.
         print1([] {
             program::print_item_string(values::string_from_literal("n", 1));
             program::print_item_integer(12);
             program::print_item_single(-3.5f);
             program::print_item_double(0.25);
             end_line();
         });
     },
     "n 12 -3.5  .25 \r\n"},
    {"CommaPadsToFourteenColumnZones",
     [] {
         // "ab" ends at column 2, so the comma pads 12 blanks to column 15 for "c"; two more
         // commas move through column 29 to column 43 for "d".
         print1([] {
             program::print_item_string(values::string_from_literal("ab", 2));
             console::print_next_zone();
             program::print_item_string(values::string_from_literal("c", 1));
             console::print_next_zone();
             console::print_next_zone();
             program::print_item_string(values::string_from_literal("d", 1));
             end_line();
         });
     },
     "ab            c                           d\r\n"},
    {"TrailingSemicolonKeepsTheLineAcrossStatements",
     [] {
         // The first statement ends without a line end, so the second starts at column 3 and its
         // comma still pads to column 15.
         print1([] { program::print_item_string(values::string_from_literal("ab", 2)); });
         print1([] {
             console::print_next_zone();
             program::print_item_string(values::string_from_literal("c", 1));
             end_line();
         });
     },
     "ab            c\r\n"},
    {"SpcAndTabCountTheFileColumn",
     [] {
         // a is at column 1, SPC(3) writes three blanks so b lands at 5, and TAB(10) pads four
         // blanks so c lands at 10.
         print1([] {
             program::print_item_string(values::string_from_literal("a", 1));
             console::print_spc(3);
             program::print_item_string(values::string_from_literal("b", 1));
             console::print_tab(10);
             program::print_item_string(values::string_from_literal("c", 1));
             console::print_tab(3);  // behind the column: a new line first
             program::print_item_string(values::string_from_literal("d", 1));
             end_line();
         });
     },
     "a   b    c\r\n  d\r\n"},
    {"LongLinesAreNotBrokenWithoutWidth",
     [] {
         // Without a WIDTH for the file, 100 characters stay on one line.
         print1([] {
             program::print_item_string(
                 values::string_from_literal(std::string(100, 'x').c_str(), 100));
             end_line();
         });
     },
     std::string(100, 'x') + "\r\n"},
    {"WidthBreaksLinesAndFitsItems",
     [] {
         // Width 6: "abcdef" fills the line and breaks it, and "gh" starts the next. "ijklmnop"
         // does not fit the 4 columns left, so it starts a new line and is itself cut after 6
         // characters.
         files::width(1, 6);
         print1([] {
             program::print_item_string(values::string_from_literal("abcd", 4));
             program::print_item_string(values::string_from_literal("ef", 2));
             program::print_item_string(values::string_from_literal("gh", 2));
             program::print_item_string(values::string_from_literal("ijklmnop", 8));
             end_line();
         });
     },
     "abcdef\r\ngh\r\nijklmn\r\nop\r\n"},
    {"ControlCharactersAreWrittenAsTheyAre",
     [] {
         // Tab, 0x1A and 0x07 go into the file unchanged; the tab is not expanded to blanks.
         print1([] {
             program::print_item_string(values::string_from_literal("a\tb\x1a\x07", 5));
             end_line();
         });
     },
     "a\tb\x1a\x07\r\n"},
    {"PrintUsingFormatsIntoTheFile",
     [] {
         // Each value reuses the whole format: 3.14159 rounds to " 3.14" and -2.5 becomes "-2.50"
         // in the five-character field, each followed by the format's blank.
         print1([] {
             console::print_using_begin(values::string_from_literal("[##.##] ", 8));
             console::print_using_single(3.14159f);
             console::print_using_double(-2.5);
             console::print_using_end(1);
         });
     },
     "[ 3.14] [-2.50] \r\n"},
    {"WriteQuotesStringsAndDropsTheSignBlank",
     [] {
         // WRITE quotes strings even when they hold commas and drops the sign blank. It prints .5
         // without its zero and 1e20 as 1D+20. The second statement, with only write_end, writes
         // an empty line.
         print1([] {
             files::write_string(values::string_from_literal("x,y", 3));
             files::write_integer(5);
             files::write_long(-70000);
             files::write_single(0.5f);
             files::write_double(1e20);
             files::write_string(values::string_from_literal("", 0));
             files::write_end();
         });
         print1([] { files::write_end(); });
     },
     "\"x,y\",5,-70000,.5,1D+20,\"\"\r\n\r\n"},
};

class WriteRules : public FileTest, public testing::WithParamInterface<WriteCase> {};

// Each case writes into a fresh out.txt opened as #1 and compares the whole file after CLOSE.
TEST_P(WriteRules, FileHoldsTheHandWrittenBytes) {
    files::open_file(text("out.txt"), files::ModeOutput, 0, 1, 0, 0);
    GetParam().statements();
    files::close_file(1);
    EXPECT_EQ(error(), 0);
    EXPECT_EQ(bytes_of("out.txt"), GetParam().bytes);
}

// Test names come from each row's name, so names must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, WriteRules, testing::ValuesIn(write_cases),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.name);
                         });

using FileWrites = FileTest;

TEST_F(FileWrites, AppendWritesAfterWhatTheFileHolds) {
    // The file holds 5 bytes before APPEND; LOF on #2 reports them, and the new line lands after
    // them.
    write_bytes("log.txt", "old\r\n");
    files::open_file(text("log.txt"), files::ModeAppend, 0, 2, 0, 0);
    EXPECT_EQ(files::lof(2), 5);
    print1_to(2, "new");
    files::close_all();
    EXPECT_EQ(bytes_of("log.txt"), "old\r\nnew\r\n");
}

// Each statement's bytes are in the file when the statement ends, before any CLOSE: a
// process killed at that moment loses nothing.
TEST_F(FileWrites, EveryStatementReachesTheFileAtItsEnd) {
    files::open_file(text("now.txt"), files::ModeOutput, 0, 1, 0, 0);
    print1([] {
        program::print_item_string(values::string_from_literal("one", 3));
        end_line();
    });
    EXPECT_EQ(bytes_of("now.txt"), "one\r\n");
    // A partial line with no line end is also in the file once print_end returns.
    print1([] { program::print_item_string(values::string_from_literal("tw", 2)); });
    EXPECT_EQ(bytes_of("now.txt"), "one\r\ntw");
}

}  // namespace
