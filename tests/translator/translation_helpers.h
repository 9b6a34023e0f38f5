// Test helpers: a program's C++ as basc writes it, and the first error it gives.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "translator/translate.h"

namespace basc {

// The C++ of a program that must translate.
inline std::string cpp_of(const std::string& name, const std::string& text) {
    const Translation t = translate(SourceFile(name, text), GenerateOptions{});
    EXPECT_TRUE(t.ok) << text << ": " << (t.ok ? "" : t.diagnostics.list()[0].message);
    return t.cpp;
}

// The first diagnostic of a program in t.bas as basc prints it, "(no error)" when none.
inline std::string first_error(const std::string& text) {
    const SourceFile source("t.bas", text);
    const Translation t = translate(source, GenerateOptions{});
    if (t.ok) return "(no error)";
    const std::string formatted = format_diagnostic(source, t.diagnostics.list().front());
    return formatted.substr(0, formatted.find('\n'));
}

}  // namespace basc
