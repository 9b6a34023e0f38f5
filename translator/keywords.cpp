// The keyword table.
#include "translator/keywords.h"

namespace basc {

namespace {

struct KeywordRow {
    std::string_view text;
    Keyword keyword;
};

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
    {"VIEW", Keyword::View},       {"TYPE", Keyword::Type},
    {"WEND", Keyword::Wend},       {"WHILE", Keyword::While},
    {"XOR", Keyword::Xor},
};

}  // namespace

Keyword keyword_named(std::string_view word) {
    for (const KeywordRow& row : keyword_rows)
        if (row.text == word) return row.keyword;
    return Keyword::None;
}

std::string_view keyword_text(Keyword keyword) {
    for (const KeywordRow& row : keyword_rows)
        if (row.keyword == keyword) return row.text;
    return "";
}

}  // namespace basc
