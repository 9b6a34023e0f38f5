// The stages in a row: reading, parsing, checking, generating.
#pragma once

#include <string>

#include "translator/diagnostics.h"
#include "translator/generator.h"
#include "translator/source.h"

namespace basc {

struct Translation {
    bool ok = false;
    std::string cpp;          // the generated program when ok
    Diagnostics diagnostics;  // the errors otherwise
};

Translation translate(const SourceFile& source, const GenerateOptions& options);

}  // namespace basc
