// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/cp850.h"

std::string utf8_to_cp850(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t code = cp850_detail::decode_utf8(utf8.data(), utf8.size(), i);
        if (code == 0xFFFFFFFF) {
            ++i;
            out += '?';
            continue;
        }
        int byte = unicode_to_cp850(code);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}
