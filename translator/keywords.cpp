// The keyword table.
#include "translator/keywords.h"

namespace basc {

namespace {

// One spelling and its keyword. keyword_named and keyword_text both scan the rows linearly, so the
// order of rows changes no result.
struct KeywordRow {
    std::string_view text;
    Keyword keyword;
};

// Keyword::None has no row. That is why keyword_named returns it for any word missing here and
// keyword_text gives an empty view for it.
constexpr KeywordRow keyword_rows[] = {
    {"AND", Keyword::And},         {"AS", Keyword::As},
    {"BASE", Keyword::Base},       {"CASE", Keyword::Case},
    {"CONST", Keyword::Const},     {"DATA", Keyword::Data},
    {"DEFDBL", Keyword::DefDbl},   {"DEFINT", Keyword::DefInt},
    {"DEFLNG", Keyword::DefLng},   {"DEFSNG", Keyword::DefSng},
    {"DEFSTR", Keyword::DefStr},   {"DIM", Keyword::Dim},
    {"DO", Keyword::Do},           {"DOUBLE", Keyword::Double},
    {"ELSE", Keyword::Else},       {"ELSEIF", Keyword::ElseIf},
    {"END", Keyword::End},         {"EQV", Keyword::Eqv},
    {"ERASE", Keyword::Erase},     {"EXIT", Keyword::Exit},
    {"FOR", Keyword::For},         {"GOSUB", Keyword::Gosub},
    {"GOTO", Keyword::Goto},       {"IF", Keyword::If},
    {"IMP", Keyword::Imp},         {"INPUT", Keyword::Input},
    {"INTEGER", Keyword::Integer}, {"IS", Keyword::Is},
    {"LET", Keyword::Let},         {"LINE", Keyword::Line},
    {"LONG", Keyword::Long},       {"LOOP", Keyword::Loop},
    {"MOD", Keyword::Mod},         {"NEXT", Keyword::Next},
    {"NOT", Keyword::Not},         {"ON", Keyword::On},
    {"OPTION", Keyword::Option},   {"OR", Keyword::Or},
    {"PRINT", Keyword::Print},     {"RANDOMIZE", Keyword::Randomize},
    {"READ", Keyword::Read},       {"REM", Keyword::Rem},
    {"RESTORE", Keyword::Restore}, {"RETURN", Keyword::Return},
    {"SELECT", Keyword::Select},   {"SINGLE", Keyword::Single},
    {"STEP", Keyword::Step},       {"STOP", Keyword::Stop},
    {"STRING", Keyword::String},   {"SWAP", Keyword::Swap},
    {"SYSTEM", Keyword::System},   {"THEN", Keyword::Then},
    {"TO", Keyword::To},           {"UNTIL", Keyword::Until},
    {"VIEW", Keyword::View},       {"WEND", Keyword::Wend},
    {"WHILE", Keyword::While},     {"XOR", Keyword::Xor},
    {"CALL", Keyword::Call},       {"COMMON", Keyword::Common},
    {"DECLARE", Keyword::Declare}, {"FUNCTION", Keyword::Function},
    {"SHARED", Keyword::Shared},   {"STATIC", Keyword::Static},
    {"SUB", Keyword::Sub},         {"TYPE", Keyword::Type},
};

// The words of the classic dialect (its statements, functions and the words inside them) and
// of its structured successor that this BASIC does not have yet. Building one means taking
// it off this list (a test checks that no word is both here and built).
constexpr std::string_view not_yet_words[] = {
    "ALL",      "ANY",    "AUTO",   "BLOAD",  "BSAVE",  "BYVAL",    "CALLS", "CHAIN",  "COM",
    "CONT",     "DELETE", "EDIT",   "ERDEV",  "ERDEV$", "ERL",      "ERR",   "ERROR",  "EXTERR",
    "FILEATTR", "IOCTL",  "IOCTL$", "LCOPY",  "LIST",   "LLIST",    "LOAD",  "LPOS",   "MERGE",
    "MOTOR",    "NEW",    "NOISE",  "OFF",    "PEN",    "PRESERVE", "REDIM", "RENUM",  "RESUME",
    "RUN",      "SAVE",   "SEG",    "SETMEM", "STICK",  "STRIG",    "TERM",  "UNLOCK", "USR",
};

// Words of the classic dialect that reach into the PC's memory and processor, which a
// translated program does not have: each gives its reason.
constexpr struct {
    // Upper case, without a type suffix. A name matches it bare or with exactly one suffix.
    std::string_view word;
    std::string_view message;
} unsupported_words[] = {
    {"ABSOLUTE", "CALL ABSOLUTE is not supported: machine code cannot run in this BASIC"},
    {"INTERRUPT",
     "CALL INTERRUPT is not supported: there are no DOS or BIOS interrupts to call here"},
    {"INTERRUPTX",
     "CALL INTERRUPTX is not supported: there are no DOS or BIOS interrupts to call here"},
    {"SADD", "SADD is not supported: a string has no fixed address in this BASIC"},
    {"VARPTR", "VARPTR is not supported: a variable has no fixed address in this BASIC"},
    {"VARSEG", "VARSEG is not supported: a variable has no fixed address in this BASIC"},
};

}  // namespace

// Checks each row in order: an exact match, or the word plus one suffix of %&!#$. VARPTR% and
// VARPTR give the same message; VARPTR%% matches nothing since only one character may follow.
// `message` is left untouched when the result is false.
bool is_unsupported_word(std::string_view name, std::string_view& message) {
    for (const auto& u : unsupported_words) {
        const bool suffixed = name.size() == u.word.size() + 1 && name.starts_with(u.word) &&
                              std::string_view("%&!#$").find(name.back()) != std::string_view::npos;
        if (name == u.word || suffixed) {
            message = u.message;
            return true;
        }
    }
    return false;
}

// The first row that matches wins. ERDEV comes before ERDEV$ in the table, so the name ERDEV$
// matches ERDEV by its suffix and `word` becomes ERDEV. `word` is left as it was when nothing
// matches.
bool is_not_yet_word(std::string_view name, std::string_view& word) {
    for (std::string_view w : not_yet_words) {
        // The word itself, or the word with a type suffix (NAME$ is the word NAME).
        const bool suffixed = name.size() == w.size() + 1 && name.starts_with(w) &&
                              w.back() != '$' &&
                              std::string_view("%&!#$").find(name.back()) != std::string_view::npos;
        // The w.back() test keeps a second suffix off a word that already ends in $. So ERDEV$%
        // fails: ERDEV$ may take no suffix, and ERDEV would allow only six characters.
        if (name == w || suffixed) {
            word = w;
            return true;
        }
    }
    return false;
}

std::span<const std::string_view> not_yet_word_table() {
    // The span views the static array, so it stays valid for the whole run.
    return not_yet_words;
}

// `word` must already be upper case. The compare is exact, so print gives Keyword::None.
Keyword keyword_named(std::string_view word) {
    for (const KeywordRow& row : keyword_rows)
        if (row.text == word) return row.keyword;
    return Keyword::None;
}

// For Keyword::None, which has no row, the result is an empty view.
std::string_view keyword_text(Keyword keyword) {
    for (const KeywordRow& row : keyword_rows)
        if (row.keyword == keyword) return row.text;
    return "";
}

}  // namespace basc
