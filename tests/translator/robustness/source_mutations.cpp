// The mutations. The words they insert are the language's own (keywords, functions, types,
// marks) and the numbers and names at the edges of what it accepts, so that many mutants
// stay close enough to BASIC to reach the checker and the generator.
#include "tests/translator/robustness/source_mutations.h"

#include <cctype>

namespace robustness {

namespace {

// random_word draws from this pool with equal chance per entry. Blanks, line ends, tabs and an
// unclosed quote are entries too, so one inserted word can split a line or open a string.
const std::vector<std::string> words = {
    "PRINT",  "INPUT",      "LINE",   "IF",         "THEN",     "ELSE",
    "ELSEIF", "END",        "FOR",    "TO",         "STEP",     "NEXT",
    "WHILE",  "WEND",       "DO",     "LOOP",       "UNTIL",    "EXIT",
    "SELECT", "CASE",       "IS",     "GOTO",       "GOSUB",    "RETURN",
    "ON",     "DIM",        "AS",     "INTEGER",    "LONG",     "SINGLE",
    "DOUBLE", "STRING",     "CONST",  "DATA",       "READ",     "RESTORE",
    "SWAP",   "ERASE",      "OPTION", "BASE",       "DEFINT",   "DEFLNG",
    "DEFSNG", "DEFDBL",     "DEFSTR", "RANDOMIZE",  "TIMER",    "CLS",
    "SCREEN", "VIEW",       "STOP",   "SYSTEM",     "LET",      "REM",
    "MOD",    "AND",        "OR",     "NOT",        "XOR",      "EQV",
    "IMP",    "LEFT$",      "RIGHT$", "MID$",       "STR$",     "LEN",
    "INT",    "FIX",        "ABS",    "SGN",        "CINT",     "CLNG",
    "CSNG",   "CDBL",       "RND",    "INKEY$",     "COMMAND$", "LTRIM$",
    "RTRIM$", "LBOUND",     "UBOUND", "SPC",        "TAB",      "USING",
    "LOCATE", "COLOR",      "CHR$",   "ASC",        "VAL",      "SQR",
    "(",      ")",          ",",      ";",          ":",        "=",
    "<",      ">",          "<>",     "<=",         ">=",       "+",
    "-",      "*",          "/",      "\\",         "^",        "'",
    "\"",     "?",          "#",      "$",          "%",        "&",
    "!",      ".",          "\n",     " ",          "0",        "1",
    "-1",     "8",          "255",    "32767",      "32768",    "-32768",
    "65535",  "2147483648", "1E+39",  "1D+309",     "&HFFFF",   "&HFFFFFFFF",
    "&H",     "&O7",        "1.5",    ".5",         "1E",       "9999999999999999999999",
    "a",      "a$",         "a%",     "a&",         "a!",       "a#",
    "b(1)",   "c(1, 2)",    "x",      "i",          "start:",   "10",
    "65529",  "\"text\"",   "\"\"",   "\"unclosed", "\t",       "\r\n"};

// Letters, digits, '.' and '_' make up one run, so 1.5 and a name stay single tokens. The cast
// keeps bytes above 127, which mutations insert, away from negative values that isalnum does not
// accept.
bool word_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
}

// A run of these marks after a word joins that word, so "LEFT$" and "a%" are each one token.
bool suffix_char(char c) {
    return c == '$' || c == '%' || c == '&' || c == '!' || c == '#';
}

}  // namespace

// Each step moves i to some j of at least i + 1, so every character lands in exactly one token and
// concatenation restores the source. Any character that is not a quote, blank or word character
// becomes a one-character token. For example, PRINT "hi" gives PRINT, a blank, and "hi".
std::vector<std::string> rough_tokens(const std::string& s) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i + 1;
        // A string with no closing quote stops before the line end, so the newline stays a token
        // of its own.
        if (s[i] == '"') {
            while (j < s.size() && s[j] != '"' && s[j] != '\n') ++j;
            // The closing quote belongs to the string only when it is actually there.
            if (j < s.size() && s[j] == '"') ++j;
        } else if (s[i] == ' ' || s[i] == '\t') {
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
        } else if (word_char(s[i])) {
            while (j < s.size() && word_char(s[j])) ++j;
            while (j < s.size() && suffix_char(s[j])) ++j;
        }
        tokens.push_back(s.substr(i, j - i));
        i = j;
    }
    return tokens;
}

// Returns a reference into the static table, which lives for the whole run.
const std::string& SourceMutations::random_word() {
    return words[below(words.size())];
}

std::string SourceMutations::mutate_once(const std::string& source) {
    std::vector<std::string> t = rough_tokens(source);
    // An empty source has no token to index, so the mutant is a single word instead.
    if (t.empty()) return random_word();
    auto join = [](const std::vector<std::string>& parts) {
        std::string s;
        for (const std::string& p : parts) s += p;
        return s;
    };
    // The token index is chosen before the kind of mutation. The kind is one of nine, each equally
    // likely, and the default branch covers the ninth.
    const size_t k = below(t.size());
    switch (below(9)) {
        case 0:  // delete a token
            t.erase(t.begin() + long(k));
            return join(t);
        case 1:  // duplicate a token
            t.insert(t.begin() + long(k), t[k]);
            return join(t);
        case 2:  // swap two tokens
            // The second index is drawn on its own and can equal k, in which case nothing changes.
            std::swap(t[k], t[below(t.size())]);
            return join(t);
        case 3:  // replace a token by one of the language's words
            t[k] = random_word();
            return join(t);
        case 4:  // insert a word
            t.insert(t.begin() + long(k), random_word());
            return join(t);
        case 5: {  // a random byte
            std::string s = source;
            // The position runs from 0 to size inclusive, so the byte can land at the end. The
            // byte can be zero or non-ASCII.
            s.insert(below(s.size() + 1), 1, char(below(256)));
            return s;
        }
        case 6:  // cut the source short
            // The cut can leave the empty string or the whole source.
            return source.substr(0, below(source.size() + 1));
        case 7: {  // move, repeat or drop a line
            std::vector<std::string> lines;
            size_t start = 0;
            // Because of <=, a source ending in a line end yields a final empty line, and an empty
            // source yields one empty line. The list is therefore never empty when a and b are
            // drawn.
            while (start <= source.size()) {
                const size_t end = source.find('\n', start);
                // npos as the length takes the rest of the source.
                lines.push_back(source.substr(start, end == std::string::npos ? end : end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
            const size_t a = below(lines.size()), b = below(lines.size());
            switch (below(3)) {
                case 0:
                    std::swap(lines[a], lines[b]);
                    break;
                case 1:
                    lines.insert(lines.begin() + long(a), lines[b]);
                    break;
                default:
                    // Dropping the only line leaves no lines, and the result is empty.
                    lines.erase(lines.begin() + long(a));
                    break;
            }
            std::string s;
            // Lines are rejoined with '\n' only between them. "A\nB\n" splits into A, B and an
            // empty line, so it comes back with its final line end.
            for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
            return s;
        }
        default: {  // parentheses or NOTs nested deeper than any program needs
            // Depth runs from 1 to 400. NOT needs no closing part, so only parentheses get matched
            // closers.
            const size_t depth = 1 + below(400);
            const std::string open = below(2) ? "(" : "NOT ";
            std::string wrapped;
            for (size_t i = 0; i < depth; ++i) wrapped += open;
            wrapped += t[k];
            if (open == "(") wrapped += std::string(depth, ')');
            t[k] = wrapped;
            return join(t);
        }
    }
}

std::string SourceMutations::mutate(const std::string& source) {
    std::string s = source;
    const uint64_t count = 1 + below(4);
    // Each mutation works on the previous result, so later ones can damage what earlier ones
    // inserted.
    for (uint64_t i = 0; i < count; ++i) s = mutate_once(s);
    return s;
}

std::string SourceMutations::random_source() {
    std::string s;
    const uint64_t lines = 1 + below(12);
    for (uint64_t l = 0; l < lines; ++l) {
        const uint64_t n = 1 + below(10);
        // There are 1 to 12 lines of 1 to 10 words each. A blank follows a word two times in
        // three, so some words fuse into longer tokens.
        for (uint64_t i = 0; i < n; ++i) s += random_word() + (below(3) ? " " : "");
        s += "\n";
    }
    return s;
}

}  // namespace robustness
