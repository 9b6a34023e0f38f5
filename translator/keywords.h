// The reserved words of the language's structure. Built-in statements and functions (CLS,
// LEFT$, ...) are rows of the built-in tables instead; their names are reserved too.
#pragma once

#include <span>
#include <string_view>

namespace basc {

enum class Keyword {
    None,
    And,
    As,
    Base,
    Call,
    Case,
    Common,
    Const,
    Data,
    Declare,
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
    Function,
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
    Shared,
    Single,
    Static,
    Step,
    Stop,
    String,
    Sub,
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

// Whether `name` (upper case, with or without a type suffix) is a word of the classic dialect
// this BASIC does not have yet: reserved all the same, so that a program using it gets
// "... is not part of this BASIC yet" and never a variable of that name. A name that begins
// with FN is the word FN (a DEF FN function's call). The word the message names is `word`.
bool is_not_yet_word(std::string_view name, std::string_view& word);

// The table behind is_not_yet_word, for the test that no word is both built and not yet.
std::span<const std::string_view> not_yet_word_table();

// A word of the classic dialect this BASIC will not have (VARPTR, CALL ABSOLUTE, ...), with
// or without a type suffix; `message` says so and why.
bool is_unsupported_word(std::string_view name, std::string_view& message);

}  // namespace basc
