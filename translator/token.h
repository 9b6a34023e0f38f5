// Tokens of BASIC source, each with its place.
#pragma once

#include <string>

#include "translator/keywords.h"
#include "translator/source.h"

namespace basc {

enum class TokenKind {
    EndOfFile,
    EndOfLine,
    LineNumber,  // a number that starts a line
    Name,        // a name with its type suffix, if any, in upper case: COUNT%, LEFT$
    Keyword,
    Number,    // text as written: 12, 1.5E3, &HFF, 7#
    String,    // text without the quotes
    DataText,  // the raw items of a DATA statement
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    LeftParen,
    RightParen,
    Comma,
    Semicolon,
    Colon,
    Hash,
    Other,  // a character the language has no use for
    // '$DYNAMIC or '$STATIC (also after REM): text DYNAMIC or STATIC. The parser takes these
    // out of the statements' tokens; they say how the DIMs after them make arrays.
    Metacommand,
};

struct Token {
    TokenKind kind = TokenKind::EndOfFile;
    Keyword keyword = Keyword::None;  // for TokenKind::Keyword
    std::string text;                 // see TokenKind
    Position at;
    int file_line = 0;  // the line in its own file (an included file's lines count there)
};

// How a token reads in a message: "THEN", "a number", "the end of the line".
std::string describe(const Token& token);

}  // namespace basc
