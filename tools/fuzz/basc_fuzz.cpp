// A libFuzzer target over basc's reading, parsing, checking and generating: any input must
// be translated or rejected with diagnostics, without a crash, a hang or a sanitizer report.
//   tools/fuzz/run-basc-fuzz [SECONDS]    builds it with clang and runs it on the corpus
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "translator/translate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const basc::Translation t =
        basc::translate(basc::SourceFile("fuzz.bas", text), basc::GenerateOptions{"fuzz"});
    // A rejected source always says why; an accepted one always gives code.
    if (t.ok == t.cpp.empty() || t.ok != t.diagnostics.empty()) std::abort();
    for (const basc::Diagnostic& d : t.diagnostics.list())
        (void)basc::format_diagnostic(basc::SourceFile("fuzz.bas", text), d);
    return 0;
}
