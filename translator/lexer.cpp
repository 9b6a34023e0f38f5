// The lexer: one pass over the text, line by line.
#include "translator/lexer.h"

#include <cctype>

#include "translator/code_page.h"

namespace basc {

namespace {

bool is_letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_exponent_letter(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}
bool is_suffix(char c) {
    return c == '%' || c == '&' || c == '!' || c == '#' || c == '$';
}

class Lexer {
public:
    // Whether each file's text is UTF-8 is decided once here, so every line of a file converts its
    // strings the same way.
    Lexer(const SourceFile& source, Diagnostics& diagnostics)
        : source_(source), diagnostics_(diagnostics) {
        for (int file = 0; file < source.file_count(); ++file)
            utf8_files_.push_back(holds_utf8(source.file_text(file)));
    }

    std::vector<Token> run() {
        // The tokens of all lines land in one vector. Each line ends with an EndOfLine token, and
        // the whole list ends with a single EndOfFile.
        for (int line = 1; line <= source_.line_count(); ++line) read_line(line);
        Token end;
        end.kind = TokenKind::EndOfFile;
        // EndOfFile sits one line past the last, at column 1, so a message about a missing end
        // points just after the program.
        end.at = Position{source_.line_count() + 1, 1};
        end.file_line = source_.origin(end.at.line).line;
        tokens_.push_back(end);
        return std::move(tokens_);
    }

private:
    // text_, line_, file_line_, utf8_ and i_ are reset for each line. Every read_ method below
    // reads them and advances i_ past what it takes.
    void read_line(int line) {
        text_ = source_.line_text(line);
        line_ = line;
        const SourceFile::Origin origin = source_.origin(line);
        file_line_ = origin.line;
        utf8_ = utf8_files_[size_t(origin.file)];
        i_ = 0;
        // `first` marks where this line's tokens start. A number uses it to tell whether it is the
        // line's first token, and a dot to tell whether a ) came before it on this line.
        const size_t first = tokens_.size();
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (c == ' ' || c == '\t') {
                ++i_;
            } else if (c == '\'') {
                // After an apostrophe the rest of the line is a comment. Only a $DYNAMIC or
                // $STATIC in it gives a token.
                read_metacommand(i_ + 1);
                break;
            } else if (is_digit(c) ||
                       (c == '.' && i_ + 1 < text_.size() && is_digit(text_[i_ + 1]))) {
                // A dot followed by a digit also starts a number, as in .5.
                read_number(tokens_.size() == first);
            } else if (c == '&') {
                read_radix_number();
            } else if (c == '"') {
                read_string();
            } else if (c == '.' && i_ + 1 < text_.size() && is_letter(text_[i_ + 1]) &&
                       tokens_.size() > first && tokens_.back().kind == TokenKind::RightParen) {
                // `a(i).field`: the field path is a name that starts with its dot.
                read_word();
            } else if (is_letter(c)) {
                // read_word returns true only for REM, and pushes no token for it. i_ already
                // stands after REM, so the comment is checked for a metacommand from there.
                if (read_word()) {  // REM: the rest of the line is a comment
                    read_metacommand(i_);
                    break;
                }
            } else {
                read_symbol();
            }
        }
        // Every line ends in an EndOfLine token one column past its last character, even an empty
        // line or a comment line.
        push(TokenKind::EndOfLine, "", int(text_.size()) + 1);
    }

    Token& push(TokenKind kind, std::string text, int column) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.at = Position{line_, column};
        t.file_line = file_line_;
        tokens_.push_back(std::move(t));
        return tokens_.back();
    }

    // Columns are 1-based, while i_ is 0-based.
    int column() const { return int(i_) + 1; }

    // Reads digits, an optional fraction, an exponent and a type suffix other than $. Only a
    // number that is the line's first token and has nothing but digits is a LineNumber. So 10
    // PRINT starts with a LineNumber, while 10.0 or 10% at the start gives a Number.
    void read_number(bool starts_line) {
        const size_t start = i_;
        bool plain_digits = true;
        while (i_ < text_.size() && is_digit(text_[i_])) ++i_;
        if (i_ < text_.size() && text_[i_] == '.') {
            plain_digits = false;
            ++i_;
            while (i_ < text_.size() && is_digit(text_[i_])) ++i_;
        }
        // An exponent letter counts only when digits follow it (with or without a sign).
        if (i_ < text_.size() && is_exponent_letter(text_[i_])) {
            size_t j = i_ + 1;
            if (j < text_.size() && (text_[j] == '+' || text_[j] == '-')) ++j;
            // Without digits after it, the letter is left for a word. So 2E is the number 2 then
            // the name E, while 2E-3 is one number.
            if (j < text_.size() && is_digit(text_[j])) {
                plain_digits = false;
                i_ = j;
                while (i_ < text_.size() && is_digit(text_[i_])) ++i_;
            }
        }
        // $ is not taken, so in 5$ the $ becomes a separate Other token.
        if (i_ < text_.size() && is_suffix(text_[i_]) && text_[i_] != '$') {
            plain_digits = false;
            ++i_;
        }
        std::string text(text_.substr(start, i_ - start));
        // The text is upper-cased, so 1e5 and 1E5 give the same token.
        for (char& ch : text) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        const TokenKind kind =
            starts_line && plain_digits ? TokenKind::LineNumber : TokenKind::Number;
        push(kind, std::move(text), int(start) + 1);
    }

    // &H hexadecimal, &O or & octal.
    void read_radix_number() {
        // The token's text keeps the & and the radix letter, upper-cased: &h1f& becomes &H1F&. An
        // & with no digits after it still gives a Number token.
        const size_t start = i_;
        ++i_;
        bool hex = false;
        if (i_ < text_.size() && (text_[i_] == 'H' || text_[i_] == 'h')) {
            hex = true;
            ++i_;
        } else if (i_ < text_.size() && (text_[i_] == 'O' || text_[i_] == 'o')) {
            ++i_;
        }
        while (i_ < text_.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text_[i_])) != 0
                                         : is_digit(text_[i_])))
            ++i_;
        // Only % and & are taken as a suffix here.
        if (i_ < text_.size() && (text_[i_] == '%' || text_[i_] == '&')) ++i_;
        std::string text(text_.substr(start, i_ - start));
        for (char& ch : text) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        push(TokenKind::Number, std::move(text), int(start) + 1);
    }

    void read_string() {
        const size_t start = i_;
        ++i_;
        // There is no escape for a quote: the next " always closes the string.
        const size_t end = text_.find('"', i_);
        if (end == std::string_view::npos) {
            // An unclosed string is reported but still becomes a token holding the rest of the
            // line, so lexing goes on with the next line.
            diagnostics_.error(Position{line_, int(start) + 1}, "string has no closing quote");
            push(TokenKind::String, screen_text(text_.substr(i_), int(start) + 1), int(start) + 1);
            i_ = text_.size();
            return;
        }
        // The token holds the text between the quotes, in the screen's code page. Its column is
        // that of the opening quote.
        push(TokenKind::String, screen_text(text_.substr(i_, end - i_), int(start) + 1),
             int(start) + 1);
        i_ = end + 1;
    }

    // A comment that starts with $DYNAMIC or $STATIC (blanks before it allowed).
    void read_metacommand(size_t from) {
        while (from < text_.size() && (text_[from] == ' ' || text_[from] == '\t')) ++from;
        // A match needs $, then the word in any case, then the line's end or a non-letter:
        // $STATIC: and $static count, $STATICS does not. The token's text is the word without $,
        // and its column is that of $. When nothing matches, no token is pushed and the comment is
        // dropped.
        for (std::string_view word : {"DYNAMIC", "STATIC"}) {
            size_t end = from + 1 + word.size();
            if (end > text_.size() || text_[from] != '$') continue;
            bool same = true;
            for (size_t k = 0; k < word.size(); ++k)
                same = same &&
                       std::toupper(static_cast<unsigned char>(text_[from + 1 + k])) == word[k];
            if (same && (end == text_.size() || !is_letter(text_[end]))) {
                push(TokenKind::Metacommand, std::string(word), int(from) + 1);
                return;
            }
        }
    }

    // A name or keyword; true when it was REM.
    bool read_word() {
        // Dots belong to a name, so A.B is one Name. When the caller starts at a dot, the name
        // keeps it, as .FIELD.
        const size_t start = i_;
        while (i_ < text_.size() &&
               (is_letter(text_[i_]) || is_digit(text_[i_]) || text_[i_] == '.'))
            ++i_;
        std::string word(text_.substr(start, i_ - start));
        for (char& ch : word) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        // A suffixed word is always a Name, with no keyword lookup, so PRINT$ is a name and not
        // PRINT.
        if (i_ < text_.size() && is_suffix(text_[i_])) {
            word += text_[i_++];
            push(TokenKind::Name, std::move(word), int(start) + 1);
            return false;
        }
        const Keyword keyword = keyword_named(word);
        if (keyword == Keyword::Rem) return true;
        if (keyword == Keyword::None) {
            push(TokenKind::Name, std::move(word), int(start) + 1);
            return false;
        }
        push(TokenKind::Keyword, std::move(word), int(start) + 1).keyword = keyword;
        // The DATA items are taken raw up to the statement's end, not lexed as tokens.
        if (keyword == Keyword::Data) read_data_text();
        return false;
    }

    // The items of DATA up to a colon outside quotes or the end of the line.
    void read_data_text() {
        while (i_ < text_.size() && (text_[i_] == ' ' || text_[i_] == '\t')) ++i_;
        const size_t start = i_;
        bool quoted = false;
        // A colon inside quotes does not end the items. For DATA "a:b", 3 : PRINT, the token's
        // text is "a:b", 3 with its quotes and trailing blank kept, and lexing resumes at the
        // colon.
        while (i_ < text_.size() && (quoted || text_[i_] != ':')) {
            if (text_[i_] == '"') quoted = !quoted;
            ++i_;
        }
        push(TokenKind::DataText, screen_text(text_.substr(start, i_ - start), int(start) + 1),
             int(start) + 1);
    }

    void read_symbol() {
        const int col = column();
        const char c = text_[i_];
        // `next` is '\0' at the line's end, which matches none of the second characters tested
        // below.
        const char next = i_ + 1 < text_.size() ? text_[i_ + 1] : '\0';
        auto two = [&](TokenKind kind) {
            i_ += 2;
            push(kind, std::string(text_.substr(i_ - 2, 2)), col);
        };
        auto one = [&](TokenKind kind) {
            ++i_;
            push(kind, std::string(1, c), col);
        };
        switch (c) {
            case '+':
                return one(TokenKind::Plus);
            case '-':
                return one(TokenKind::Minus);
            case '*':
                return one(TokenKind::Star);
            case '/':
                return one(TokenKind::Slash);
            case '\\':
                return one(TokenKind::Backslash);
            case '^':
                return one(TokenKind::Caret);
            case '(':
                return one(TokenKind::LeftParen);
            case ')':
                return one(TokenKind::RightParen);
            case ',':
                return one(TokenKind::Comma);
            case ';':
                return one(TokenKind::Semicolon);
            case ':':
                return one(TokenKind::Colon);
            case '#':
                return one(TokenKind::Hash);
            case '?': {
                ++i_;
                // ? is PRINT: it becomes a Keyword token spelled PRINT at the ? column, as if
                // PRINT were written.
                push(TokenKind::Keyword, "PRINT", col).keyword = Keyword::Print;
                return;
            }
            case '<':
                if (next == '>') return two(TokenKind::NotEqual);
                if (next == '=') return two(TokenKind::LessEqual);
                return one(TokenKind::Less);
            case '>':
                // Both orders make the two-character operators: >< and <> are NotEqual, =< and <=
                // are LessEqual, and => and >= are GreaterEqual.
                if (next == '<') return two(TokenKind::NotEqual);
                if (next == '=') return two(TokenKind::GreaterEqual);
                return one(TokenKind::Greater);
            case '=':
                if (next == '<') return two(TokenKind::LessEqual);
                if (next == '>') return two(TokenKind::GreaterEqual);
                return one(TokenKind::Equal);
            default:
                // Any other character becomes an Other token of that one character.
                return one(TokenKind::Other);
        }
    }

    // The text of a string or DATA token in the screen's code page.
    std::string screen_text(std::string_view text, int column) {
        // Files not found to be UTF-8 keep their bytes as they are.
        if (!utf8_) return std::string(text);
        std::string missing;
        if (std::optional<std::string> codes = to_code_page_437(text, missing)) return *codes;
        // A character with no place in code page 437 is reported at the token's column. The UTF-8
        // text is kept, so lexing goes on.
        diagnostics_.error(
            Position{line_, column},
            "'" + missing + "' is not among the screen's characters (code page 437)");
        return std::string(text);
    }

    const SourceFile& source_;
    Diagnostics& diagnostics_;
    // Indexed by file number, as SourceFile::Origin gives it for each line.
    std::vector<bool> utf8_files_;  // per file: strings are UTF-8, to become code page 437
    bool utf8_ = false;             // the current line's file
    std::vector<Token> tokens_;
    // A view of the current line's text, taken from source_.line_text.
    std::string_view text_;
    // line_ is the line's number in the joined program; file_line_ is its number in its own file.
    int line_ = 0;
    int file_line_ = 0;  // the current line in its own file
    size_t i_ = 0;
};

}  // namespace

// Errors go to `diagnostics`. A token list ending in EndOfFile is returned even then.
std::vector<Token> tokenize(const SourceFile& source, Diagnostics& diagnostics) {
    return Lexer(source, diagnostics).run();
}

// Gives a phrase to put in a message: keywords and names as spelled, numbers with their text, and
// other tokens quoted, as ':' for a colon.
std::string describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::EndOfFile:
            return "the end of the program";
        case TokenKind::EndOfLine:
            return "the end of the line";
        case TokenKind::LineNumber:
        case TokenKind::Number:
            return "the number " + token.text;
        case TokenKind::String:
            return "a string";
        case TokenKind::DataText:
            return "DATA items";
        case TokenKind::Name:
        case TokenKind::Keyword:
            return token.text;
        default:
            return "'" + token.text + "'";
    }
}

}  // namespace basc
