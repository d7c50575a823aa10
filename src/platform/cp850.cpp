#include "platform/cp850.h"

// Decodes one character per turn and appends one byte for it, so the result's length is the number
// of columns.
std::string utf8_to_cp850(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t code = cp850_detail::decode_utf8(utf8.data(), utf8.size(), i);
        if (code == 0xFFFFFFFF) {
            // decode_utf8 leaves i in place on failure; without this step the loop would never
            // end.
            ++i;
            out += '?';
            continue;
        }
        int byte = unicode_to_cp850(code);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

std::string cp850_to_utf8(std::string_view cp850) {
    std::string out;
    for (char c : cp850) {
        char32_t code = cp850_to_unicode(static_cast<unsigned char>(c));
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
