// The behaviour corpus: each program runs headless with its keys typed; the screen it
// leaves, the message boxes it showed and its exit code must be those of NAME.expect.
//
// NAME.expect holds lines of the form
//   keys: 12\r            keys typed once the program runs (\r Enter, \b Backspace, \e Esc,
//                         \t Tab, \\ a backslash, \c Caps Lock)
//   args: A B             the program's command line (COMMAND$)
//   answer: no            the answer to the next message box (default yes)
//   box: CAPTION / LINE / LINE    a message box the program must show, in order
//   exit: 0               the exit code
//   ends: by itself       the program ends without END's prompt (SYSTEM, a critical error,
//                         No in the error dialog); by default it must wait at END's prompt
//                         "Press any key to continue" on row 25, and a key ends it
//   screen:               followed by the screen's rows from row 1 (to row 24 when the
//                         program ends at END's prompt), as UTF-8 of what code page 437
//                         shows; rows not given are blank; trailing blanks do not count
// and # comments before the screen.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/errors.h"
#include "screen/font_glyphs.h"
#include "tests/basic/corpus_cases.h"
#include "tests/integration/headless_program.h"
#include "tests/support/poll.h"

namespace {

constexpr int Rows = 25;

struct Expectation {
    std::string keys;
    std::vector<std::string> args;
    std::vector<int32_t> answers;
    std::vector<std::string> boxes;
    int exit_code = 0;
    bool ends_at_prompt = true;
    std::vector<std::string> screen;
};

constexpr const char* EndPrompt = "Press any key to continue";

// A screen row as UTF-8: each cell's code as the character code page 437 shows for it, so
// that expectations can be written as the screen looks.
std::string as_utf8(const std::string& cells) {
    std::string out;
    for (char c : cells) {
        const uint32_t cp = screen::code_page_437[static_cast<unsigned char>(c)];
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        switch (s[++i]) {
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'e':
                out += '\x1b';
                break;
            case 't':
                out += '\t';
                break;
            case 'c':
                out += integration::HeadlessProgram::CapsLock;
                break;
            default:
                out += s[i];
                break;
        }
    }
    return out;
}

Expectation read_expectation(const std::string& path) {
    Expectation e;
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::string line;
    bool screen = false;
    while (std::getline(in, line)) {
        if (screen) {
            e.screen.push_back(trimmed(line));
            continue;
        }
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        const std::string key = line.substr(0, colon);
        std::string value = colon + 1 < line.size() ? line.substr(colon + 1) : "";
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (key == "keys") {
            e.keys += unescape(value);
        } else if (key == "args") {
            std::istringstream words(value);
            for (std::string w; words >> w;) e.args.push_back(w);
        } else if (key == "answer") {
            e.answers.push_back(value == "no" ? runtime::IDNO : runtime::IDYES);
        } else if (key == "box") {
            e.boxes.push_back(value);
        } else if (key == "exit") {
            e.exit_code = std::stoi(value);
        } else if (key == "ends") {
            EXPECT_EQ(value, "by itself") << path;
            e.ends_at_prompt = false;
        } else if (key == "screen") {
            screen = true;
        } else {
            ADD_FAILURE() << path << ": unknown line '" << line << "'";
        }
    }
    while (!e.screen.empty() && e.screen.back().empty()) e.screen.pop_back();
    EXPECT_LE(e.screen.size(), size_t(e.ends_at_prompt ? Rows - 1 : Rows)) << path;
    if (e.ends_at_prompt) {
        e.screen.resize(Rows - 1);
        e.screen.push_back(EndPrompt);
    }
    return e;
}

// Programs that keep files work in an empty folder of their own, the folder they are
// started from; it is removed afterwards. Each case runs in a process of its own, so the
// change of folder touches no other case.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/basic-" + name + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    ~ScratchFolder() {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(folder_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::string folder_;
    std::filesystem::path previous_;
};

class Corpus : public testing::TestWithParam<CorpusCase> {};

TEST_P(Corpus, ShowsTheExpectedScreen) {
    const CorpusCase& c = GetParam();
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer keeps a shadow call stack of a fixed size per thread, which a runaway
    // recursion overruns long before the run time's own stack check: the sanitizer itself
    // faults. The case is a single thread's recursion, checked in the other builds.
    if (c.name == "procedures_stack_overflow")
        GTEST_SKIP() << "a runaway recursion outgrows ThreadSanitizer's shadow stack";
#endif
    const Expectation expected =
        read_expectation(std::string(BASIC_CORPUS_DIR) + "/" + c.name + ".expect");
    const ScratchFolder scratch(c.name);

    integration::HeadlessProgram program(c.routine, expected.args, expected.answers);
    program.type(expected.keys);
    // The program is done when it has ended or waits at END's prompt on the bottom row.
    const bool settled = test_support::eventually(
        [&] {
            return program.wait_for_exit(std::chrono::milliseconds(0)) != -1 ||
                   trimmed(program.row(Rows)) == EndPrompt;
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(settled) << "the program neither ended nor reached END";

    std::vector<std::string> rows;
    for (int r = 1; r <= Rows; ++r) rows.push_back(trimmed(as_utf8(program.row(r))));
    int exit_code = program.wait_for_exit(std::chrono::milliseconds(0));
    if (exit_code == -1) exit_code = program.press_key_until_exit();

    for (int r = 0; r < Rows; ++r) {
        const std::string want =
            size_t(r) < expected.screen.size() ? expected.screen[size_t(r)] : "";
        EXPECT_EQ(rows[size_t(r)], want) << "row " << r + 1;
    }
    EXPECT_EQ(program.boxes(), expected.boxes);
    EXPECT_EQ(exit_code, expected.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Basic, Corpus, testing::ValuesIn(corpus_cases()),
                         [](const testing::TestParamInfo<CorpusCase>& info) {
                             return info.param.name;
                         });

}  // namespace
