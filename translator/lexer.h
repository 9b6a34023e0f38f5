// Reading: BASIC source into tokens. Keywords in any case; names keep their type suffix;
// REM and ' comments are dropped; a DATA statement's items stay raw text for the parser.
#pragma once

#include <vector>

#include "translator/diagnostics.h"
#include "translator/source.h"
#include "translator/token.h"

namespace basc {

// Every line ends in an EndOfLine token and the list in EndOfFile.
std::vector<Token> tokenize(const SourceFile& source, Diagnostics& diagnostics);

}  // namespace basc
