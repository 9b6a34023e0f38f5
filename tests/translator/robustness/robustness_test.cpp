// Robustness of basc: damaged and random sources never crash or hang the translator, every
// rejected source gets well-formed diagnostics, the basc command ends with 0 or 1 on them,
// and every accepted one compiles and links against the run time. Seeded
// (BASC_ROBUSTNESS_SEED) and bounded in sources (BASC_ROBUSTNESS_SOURCES); a failure shows
// the source that caused it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "tests/translator/robustness/source_mutations.h"
#include "translator/layout.h"
#include "translator/process.h"
#include "translator/translate.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

uint64_t setting(const char* name, uint64_t otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : otherwise;
}

const uint64_t Seed = setting("BASC_ROBUSTNESS_SEED", 1);
// A count rather than a time, so that a seed names the same sources on every machine.
const uint64_t Sources = setting("BASC_ROBUSTNESS_SOURCES", ROBUSTNESS_SOURCES);

// The programs the mutants come from: the behaviour corpus and the examples. A program that
// includes files is left out: its mutants are translated alone, away from those files.
std::vector<std::string> originals() {
    std::vector<std::string> sources;
    for (const char* folder : {"tests/basic", "examples"}) {
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_DIR) / folder))
            if (entry.path().extension() == ".bas") paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());  // the same order on every machine
        for (const fs::path& p : paths) {
            std::ifstream in(p, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find("$INCLUDE") == std::string::npos) sources.push_back(text.str());
        }
    }
    return sources;
}

// The source being translated, for the report when the translator crashes or hangs.
// Written by the test thread; read by the watchdog under the lock, and by a crash report
// while the test thread stands still in the crash.
std::mutex input_lock;
std::string current_input;
std::atomic<int64_t> translation_started_ms{-1};  // -1: none running

void write_input(const char* why) {
    const std::string head =
        std::string("\n") + why + "; the source (seed " + std::to_string(Seed) + "):\n-----\n";
    [[maybe_unused]] ssize_t n = write(2, head.data(), head.size());
    n = write(2, current_input.data(), current_input.size());
    n = write(2, "\n-----\n", 7);
}

void on_crash() {
    write_input("basc crashed while translating a source");
}

void on_signal(int signal) {
    on_crash();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

// Ends the process with the source when one translation runs longer than any should.
class Watchdog {
public:
    Watchdog() {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(on_crash);
#else
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, on_signal);
#endif
        thread_ = std::thread([this] {
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const int64_t started = translation_started_ms;
                if (started >= 0 && now_ms() - started > 30000) {
                    std::lock_guard<std::mutex> hold(input_lock);
                    write_input("basc did not finish translating a source in 30 s");
                    std::abort();
                }
            }
        });
    }
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

basc::Translation translate(const std::string& text) {
    {
        std::lock_guard<std::mutex> hold(input_lock);
        current_input = text;
    }
    translation_started_ms = now_ms();
    basc::Translation t =
        basc::translate(basc::SourceFile("mutant.bas", text), basc::GenerateOptions{"mutant"});
    translation_started_ms = -1;
    return t;
}

// Diagnostics as a compiler prints them: the place within the source, the message, the
// line, a caret.
void expect_well_formed(const basc::Translation& t, const std::string& text) {
    const basc::SourceFile source("mutant.bas", text);
    ASSERT_FALSE(t.diagnostics.empty()) << "rejected without a diagnostic:\n" << text;
    ASSERT_LE(t.diagnostics.list().size(), basc::Diagnostics::Limit) << text;
    for (const basc::Diagnostic& d : t.diagnostics.list()) {
        ASSERT_GE(d.at.line, 1) << text;
        ASSERT_LE(d.at.line, source.line_count() + 1) << text;
        ASSERT_GE(d.at.column, 1) << text;
        ASSERT_FALSE(d.message.empty()) << text;
        const std::string shown = basc::format_diagnostic(source, d);
        const std::string place = "mutant.bas:" + std::to_string(d.at.line) + ":" +
                                  std::to_string(d.at.column) + ": error: ";
        ASSERT_EQ(shown.rfind(place, 0), 0u) << shown << "\nfrom:\n" << text;
        ASSERT_NE(shown.find('^'), std::string::npos) << shown;
    }
}

// A new empty folder for the files of one test.
fs::path temporary_folder() {
    std::string pattern = (fs::temp_directory_path() / "basc-robustness-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs this build's basc with its standard output and error going to `log`: its exit code,
// 128 + the signal that ended it, or -1 when it could not start.
int run_basc(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<std::string> words = {BASC_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    const int started = posix_spawn(&pid, BASC_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

struct Mutants {
    robustness::SourceMutations mutations{Seed};
    std::vector<std::string> sources = originals();
    uint64_t count = 0;

    // A mutant of one of the programs, or every tenth a source of random words.
    std::string next(std::string* original = nullptr) {
        ++count;
        const std::string& from = sources[size_t(count * 7919 % sources.size())];
        if (original) *original = from;
        return count % 10 == 0 ? mutations.random_source() : mutations.mutate(from);
    }
};

TEST(Robustness, DamagedSourcesNeverCrashOrHangTheTranslator) {
    Watchdog watchdog;
    Mutants mutants;
    ASSERT_GT(mutants.sources.size(), 5u);
    uint64_t accepted = 0;
    while (mutants.count < Sources && !testing::Test::HasFatalFailure()) {
        const std::string text = mutants.next();
        const basc::Translation t = translate(text);
        if (!t.ok) {
            expect_well_formed(t, text);
            continue;
        }
        ++accepted;
        ASSERT_FALSE(t.cpp.empty()) << text;
        // The same source gives the same bytes.
        ASSERT_EQ(translate(text).cpp, t.cpp) << "translated twice differently:\n" << text;
    }
    std::cout << "robustness: seed " << Seed << ", " << mutants.count << " sources, " << accepted
              << " accepted\n";
    // Mutants that still translate reach the checker's and the generator's corners.
    EXPECT_GT(accepted, mutants.count / 20);
}

// The command itself on a sample of the mutants: 0 when the source translates, 1 when it
// has errors; never a signal, never 3 (a compiler fault), never 2 (the file is there).
TEST(Robustness, TheCommandEndsWithZeroOrOne) {
    constexpr uint64_t Sample = 40;
    Mutants mutants;
    const fs::path folder = temporary_folder();
    ASSERT_FALSE(folder.empty());
    for (uint64_t k = 1; k <= Sample; ++k) {
        const std::string text = mutants.next();
        const fs::path source = folder / ("m" + std::to_string(k) + ".bas");
        std::ofstream(source, std::ios::binary) << text;
        const bool translates = translate(text).ok;
        const int code = run_basc({"--no-build", source.string()}, folder / "log");
        EXPECT_EQ(code, translates ? 0 : 1)
            << "basc --no-build on mutant " << k << " (seed " << Seed << "):\n"
            << file_text(folder / "log") << "\nthe source:\n"
            << text;
        if (testing::Test::HasFailure()) break;
    }
    fs::remove_all(folder);
}

// Accepted mutants are compiled together, each generated routine in a namespace of its
// own, and linked with the run time the way basc links a program.
TEST(Robustness, EveryAcceptedSourceCompilesAndLinks) {
    constexpr size_t Wanted = 40;
    Watchdog watchdog;
    Mutants mutants;
    std::set<std::string> known(mutants.sources.begin(), mutants.sources.end());
    std::vector<std::pair<std::string, std::string>> chosen;  // BASIC, C++
    while (mutants.count < Sources && chosen.size() < Wanted) {
        const std::string text = mutants.next();
        if (known.count(text)) continue;
        const basc::Translation t = translate(text);
        if (!t.ok) continue;
        known.insert(text);
        chosen.emplace_back(text, t.cpp);
    }
    std::cout << "robustness: seed " << Seed << ", " << chosen.size() << " accepted of "
              << mutants.count << " sources\n";
    ASSERT_GE(chosen.size(), 10u) << "too few mutants were accepted to be worth compiling";

    std::string problem;
    const std::optional<basc::Layout> layout = basc::read_layout(BASC_BUILD_LAYOUT, problem);
    ASSERT_TRUE(layout) << problem;
    const fs::path folder = temporary_folder();
    ASSERT_FALSE(folder.empty());
    std::string batch =
        "// Accepted mutants, each in a namespace of its own.\n"
        "#include \"program/translated.h\"\n";
    std::string calls;
    for (size_t k = 1; k <= chosen.size(); ++k) {
        const std::string name = "m" + std::to_string(k);
        std::ofstream(folder / (name + ".bas"), std::ios::binary) << chosen[k - 1].first;
        std::ofstream(folder / (name + ".cpp"), std::ios::binary) << chosen[k - 1].second;
        batch += "namespace " + name + " {\n#include \"" + name + ".cpp\"\n}\n";
        calls += "    if (argc == -" + std::to_string(k) + ") " + name + "::mutant();\n";
    }
    batch += "int main(int argc, char**) {\n" + calls + "    return 0;\n}\n";
    std::ofstream(folder / "batch.cpp") << batch;

    std::vector<std::string> command = {layout->compiler};
    command.insert(command.end(), layout->compile_flags.begin(), layout->compile_flags.end());
    // Unoptimised: the question is whether the code compiles and links, not how fast it is.
    for (const char* flag : {"-O0", "-g0", "-w", "-I"}) command.push_back(flag);
    command.push_back(layout->include_folder);
    command.push_back((folder / "batch.cpp").string());
    command.push_back(layout->library);
    command.insert(command.end(), layout->link_flags.begin(), layout->link_flags.end());
    command.push_back("-o");
    command.push_back((folder / "batch").string());
    const int code = basc::run_program(command);
    EXPECT_EQ(code, 0) << "the C++ compiler rejected translated mutants; the sources (mK.bas) "
                          "and their C++ (mK.cpp) are kept in "
                       << folder.string();
    if (code == 0) fs::remove_all(folder);
}

}  // namespace
