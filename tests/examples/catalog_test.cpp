// examples/catalog.bas, played through its menu in an empty folder: albums added, listed,
// found and deleted; a deleted album's place taken by the next one added; records.dat laid
// out as the TYPE's packed bytes; and a second run that finds what the first one kept.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/integration/headless_program.h"
#include "tests/support/poll.h"

[[noreturn]] void example_catalog();

namespace {

using integration::HeadlessProgram;

constexpr int ChoiceRow = 9;
constexpr const char* PauseText = "Press Enter for the menu";

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The screen's rows 1 to 24 without trailing blanks.
std::vector<std::string> screen(const HeadlessProgram& program) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 24; ++r) rows.push_back(trimmed(program.row(r)));
    return rows;
}

void answer(HeadlessProgram& program, int row, const std::string& prompt,
            const std::string& text) {
    EXPECT_TRUE(program.wait_for_row(row, prompt, std::chrono::seconds(20))) << prompt;
    program.type(text + "\r");
}

// The screen an action leaves when it waits for Enter; Enter goes back to the menu.
std::vector<std::string> at_pause(HeadlessProgram& program) {
    std::vector<std::string> rows;
    EXPECT_TRUE(test_support::eventually(
        [&] {
            rows = screen(program);
            for (const std::string& row : rows)
                if (row == PauseText) return true;
            return false;
        },
        std::chrono::seconds(20)));
    program.type("\r");
    return rows;
}

std::vector<std::string> add(HeadlessProgram& program, const std::string& title,
                             const std::string& artist, const std::string& year) {
    answer(program, ChoiceRow, "Choice?", "1");
    answer(program, 2, "Title: ", title);
    answer(program, 3, "Artist: ", artist);
    answer(program, 4, "Year?", year);
    return at_pause(program);
}

// A listed album: its number in 3 columns, the title padded to 24, the artist to 20, the
// year as PRINT shows a number.
std::string listed(int slot, std::string title, std::string artist, int year) {
    title.resize(24, ' ');
    artist.resize(20, ' ');
    return (slot < 10 ? "  " : " ") + std::to_string(slot) + " " + title + " " + artist + " " +
           std::to_string(year);
}

// One record of records.dat: title (24 bytes), artist (20), year (2, little-endian).
std::string record(std::string title, std::string artist, int year) {
    title.resize(24, ' ');
    artist.resize(20, ' ');
    return title + artist + char(year & 0xFF) + char((year >> 8) & 0xFF);
}

std::string file_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first run: three albums added, the second deleted, a fourth takes its place.
void first_run() {
    HeadlessProgram program(example_catalog);
    EXPECT_TRUE(program.wait_for_row(ChoiceRow, "Choice?"));
    const std::vector<std::string> menu = screen(program);
    const std::vector<std::string> items = {"RECORD CATALOG",     "",
                                            " 1 Add an album",    " 2 List the albums",
                                            " 3 Find albums",     " 4 Delete an album",
                                            " 5 Quit",            "",
                                            "Choice?"};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(menu[i], items[i]) << "row " << i + 1;

    std::vector<std::string> rows = add(program, "Abbey Road", "The Beatles", "1969");
    EXPECT_EQ(rows[0], "ADD AN ALBUM");
    EXPECT_EQ(rows[4], "Kept as number 1");
    EXPECT_EQ(add(program, "Kind of Blue", "Miles Davis", "1959")[4], "Kept as number 2");
    EXPECT_EQ(add(program, "Blue Train", "John Coltrane", "1957")[4], "Kept as number 3");

    answer(program, ChoiceRow, "Choice?", "4");
    answer(program, 2, "Number?", "2");
    rows = at_pause(program);
    EXPECT_EQ(rows[2], "Deleted: Kind of Blue");
    answer(program, ChoiceRow, "Choice?", "4");
    answer(program, 2, "Number?", "7");
    EXPECT_EQ(at_pause(program)[2], "There is no album number 7");

    EXPECT_EQ(add(program, "Revolver", "The Beatles", "1966")[4], "Kept as number 2");
    // A blank title adds nothing.
    answer(program, ChoiceRow, "Choice?", "1");
    answer(program, 2, "Title: ", "   ");
    EXPECT_EQ(at_pause(program)[2], "Nothing added");

    answer(program, ChoiceRow, "Choice?", "5");
    EXPECT_TRUE(program.wait_for_row(25, "Press any key to continue"));
    EXPECT_EQ(trimmed(program.row(1)), " 3 albums are kept in records.dat");
    EXPECT_EQ(program.press_key_until_exit(), 0);
}

TEST(CatalogExample, KeepsAddsFindsAndDeletesAlbumsInItsFile) {
    std::string folder = (std::filesystem::temp_directory_path() / "catalog-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::filesystem::current_path(folder);

    // The run time starts once per process: the first run is a child's.
    const pid_t child = fork();
    if (child == 0) {
        first_run();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run";
    EXPECT_EQ(file_bytes("records.dat"), record("Abbey Road", "The Beatles", 1969) +
                                             record("Revolver", "The Beatles", 1966) +
                                             record("Blue Train", "John Coltrane", 1957));

    HeadlessProgram program(example_catalog);
    answer(program, ChoiceRow, "Choice?", "2");
    std::vector<std::string> rows = at_pause(program);
    EXPECT_EQ(rows[0], "ALL ALBUMS");
    EXPECT_EQ(rows[1], listed(1, "Abbey Road", "The Beatles", 1969));
    EXPECT_EQ(rows[2], listed(2, "Revolver", "The Beatles", 1966));
    EXPECT_EQ(rows[3], listed(3, "Blue Train", "John Coltrane", 1957));
    EXPECT_EQ(rows[4], "");

    // Finding ignores capitals and looks in titles and artists alike.
    answer(program, ChoiceRow, "Choice?", "3");
    answer(program, 2, "Part of a title or an artist: ", "beatles");
    rows = at_pause(program);
    EXPECT_EQ(rows[2], listed(1, "Abbey Road", "The Beatles", 1969));
    EXPECT_EQ(rows[3], listed(2, "Revolver", "The Beatles", 1966));
    EXPECT_EQ(rows[4], " 2 found");
    answer(program, ChoiceRow, "Choice?", "3");
    answer(program, 2, "Part of a title or an artist: ", "TRAIN");
    rows = at_pause(program);
    EXPECT_EQ(rows[2], listed(3, "Blue Train", "John Coltrane", 1957));
    EXPECT_EQ(rows[3], " 1 found");

    answer(program, ChoiceRow, "Choice?", "5");
    EXPECT_TRUE(program.wait_for_row(25, "Press any key to continue"));
    EXPECT_EQ(program.press_key_until_exit(), 0);

    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
}

}  // namespace
