// Test helper: the run time's tables as start-up leaves them, the file table empty, and a
// scratch folder of its own as the current directory (removed afterwards).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/files.h"
#include "runtime/run_state.h"
#include "tests/support/screen_startup.h"
#include "values/basic_string.h"

namespace test_support {

class FileTest : public testing::Test {
protected:
    void SetUp() override {
        start_screen();
        files::files_reset();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "files-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        files::files_reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // A string over `text` for the duration of one call (the run time copies what it keeps).
    static values::BasicString* text(const std::string& t) {
        static std::string keep[8];
        static int next = 0;
        std::string& k = keep[next++ % 8];
        k = t;
        static values::BasicString s[8];
        values::BasicString& d = s[next % 8];
        d = values::BasicString{};
        d.text = reinterpret_cast<uint8_t*>(k.data());
        d.length = int32_t(k.size());
        d.literal = 1;
        return &d;
    }

    static std::string bytes_of(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write_bytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static int32_t error() { return runtime::run_state.error_code.load(); }

    std::filesystem::path folder_, previous_;
};

}  // namespace test_support
