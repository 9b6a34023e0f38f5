// examples/addressbook.bas, run twice in one folder: what the first run adds, the second
// lists, and the file holds the entries as WRITE # wrote them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/integration/headless_program.h"

[[noreturn]] void example_addressbook();

namespace {

std::string file_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string padded(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

// One run of the program, typing `keys`; the screen rows it leaves at END's prompt. The run
// time starts once per process, so each run but the last is a child process.
std::vector<std::string> run(const std::string& keys) {
    integration::HeadlessProgram program(example_addressbook);
    program.type(keys);
    EXPECT_TRUE(program.wait_for_row(25, "Press any key to continue", std::chrono::seconds(20)));
    std::vector<std::string> rows;
    for (int r = 1; r <= 24; ++r) {
        std::string row = program.row(r);
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    EXPECT_EQ(program.press_key_until_exit(), 0);
    return rows;
}

TEST(AddressBookExample, KeepsItsEntriesBetweenRuns) {
    std::string folder = (std::filesystem::temp_directory_path() / "addressbook-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::filesystem::current_path(folder);

    const pid_t first = fork();
    if (first == 0) {
        const std::vector<std::string> rows =
            run("Ada Lovelace\r555-0101\rBabbage, Charles\r555 0199\r\r");
        const bool ok = rows[1] == "(empty)" && rows[8] == " 2 entries are kept in addresses.txt";
        _exit(ok && !testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run";
    EXPECT_EQ(file_bytes("addresses.txt"),
              "\"Ada Lovelace\",\"555-0101\"\r\n\"Babbage, Charles\",\"555 0199\"\r\n");

    const std::vector<std::string> rows = run("Grace Hopper\r555-1906\r\r");
    EXPECT_EQ(rows[0], "ADDRESS BOOK");
    // TAB(30): the phone number starts in column 30.
    EXPECT_EQ(rows[1], padded("  1 Ada Lovelace", 29) + "555-0101");
    EXPECT_EQ(rows[2], padded("  2 Babbage, Charles", 29) + "555 0199");
    EXPECT_EQ(rows[3], "");
    EXPECT_EQ(rows[4], "Name (Enter alone to stop): Grace Hopper");
    EXPECT_EQ(rows[5], "Phone: 555-1906");
    EXPECT_EQ(rows[6], "Name (Enter alone to stop):");
    EXPECT_EQ(rows[7], " 3 entries are kept in addresses.txt");
    EXPECT_EQ(file_bytes("addresses.txt"),
              "\"Ada Lovelace\",\"555-0101\"\r\n\"Babbage, Charles\",\"555 0199\"\r\n"
              "\"Grace Hopper\",\"555-1906\"\r\n");

    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
}

}  // namespace
