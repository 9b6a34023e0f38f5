// The reserved words of the language's structure. Built-in statements and functions (CLS,
// LEFT$, ...) are rows of the built-in tables instead; their names are reserved too.
#pragma once

#include <string_view>

namespace basc {

enum class Keyword {
    None,
    And,
    As,
    Base,
    Case,
    Const,
    Data,
    DefDbl,
    DefInt,
    DefLng,
    DefSng,
    DefStr,
    Dim,
    Do,
    Double,
    Else,
    ElseIf,
    End,
    Eqv,
    Erase,
    Exit,
    For,
    Gosub,
    Goto,
    If,
    Imp,
    Input,
    Integer,
    Is,
    Let,
    Line,
    Long,
    Loop,
    Mod,
    Next,
    Not,
    On,
    Option,
    Or,
    Print,
    Randomize,
    Read,
    Rem,
    Restore,
    Return,
    Select,
    Single,
    Step,
    Stop,
    String,
    Swap,
    System,
    Then,
    To,
    Type,
    Until,
    View,
    Wend,
    While,
    Xor,
};

// The keyword spelled `word` (upper case), or Keyword::None.
Keyword keyword_named(std::string_view word);
// The keyword's spelling, upper case.
std::string_view keyword_text(Keyword keyword);

}  // namespace basc
