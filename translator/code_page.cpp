// UTF-8 to code page 437.
#include "translator/code_page.h"

#include "screen/code_page_437.h"

namespace basc {

namespace {

// The code point starting at text[i] and its length in bytes; length 0 for bytes that are
// not well-formed UTF-8.
uint32_t decode(std::string_view text, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    length = 0;
    if (c < 0x80) {
        length = 1;
        return c;
    }
    size_t n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not well-formed.
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    length = n;
    return cp;
}

}  // namespace

bool holds_utf8(std::string_view text) {
    bool beyond_ascii = false;
    for (size_t i = 0; i < text.size();) {
        size_t length;
        const uint32_t cp = decode(text, i, length);
        if (length == 0) return false;
        beyond_ascii = beyond_ascii || cp >= 0x80;
        i += length;
    }
    return beyond_ascii;
}

std::optional<std::string> to_code_page_437(std::string_view utf8, std::string& missing) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t length;
        const uint32_t cp = decode(utf8, i, length);
        if (cp < 0x80) {
            out += char(cp);  // ASCII, control characters included, stays as it is
        } else {
            // Code 255 draws as a blank: a no-break space in the source is the character meant.
            int code = cp == 0x00A0 ? 255 : -1;
            for (int k = 128; k < 255 && code < 0; ++k)
                if (screen::code_page_437[k] == cp) code = k;
            for (int k = 1; k < 32 && code < 0; ++k)
                if (screen::code_page_437[k] == cp) code = k;
            if (screen::code_page_437[127] == cp) code = 127;
            if (code < 0) {
                missing = std::string(utf8.substr(i, length));
                return std::nullopt;
            }
            out += char(code);
        }
        i += length;
    }
    return out;
}

}  // namespace basc
