// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 850, the character set of every text the program shows.
//
// Texts inside the program are byte strings in code page 850: lengths,
// columns, hot keys and case maps all count bytes. Literals are written in
// the source as readable UTF-8 and converted at compile time with the
// suffix _cp:
//
//     write_text("Número obtenido: "_cp);
//
// The result is a NUL-terminated `const char*` with static storage. A
// literal holding a character that code page 850 lacks does not compile.
// At run time texts are converted only where they leave or enter the
// program: the drivers' output and input, file names (system/file_name.h)
// and what the tests compare.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp850_detail {

// Unicode code points of bytes 0x80 to 0xFF; bytes below 0x80 are ASCII.
inline constexpr std::array<char16_t, 128> UPPER_HALF = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Decodes one UTF-8 sequence starting at text[i]; advances i. Returns
// 0xFFFFFFFF for a malformed sequence.
constexpr char32_t decode_utf8(const char* text, std::size_t length, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char first = byte(i);
    if (first < 0x80) {
        ++i;
        return first;
    }
    int extra = (first & 0xE0) == 0xC0   ? 1
                : (first & 0xF0) == 0xE0 ? 2
                : (first & 0xF8) == 0xF0 ? 3
                                         : -1;
    if (extra < 0 || i + extra >= length + 1)
        return 0xFFFFFFFF;
    char32_t code = first & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= length || (byte(i + k) & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return code;
}

}  // namespace cp850_detail

// The Unicode character that a code page 850 byte stands for. Bytes below
// 0x20 and 0x7F come back unchanged (they are control codes here).
constexpr char32_t cp850_to_unicode(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{cp850_detail::UPPER_HALF[byte - 0x80]};
}

// The code page 850 byte of a Unicode character, or -1 when it has none.
constexpr int unicode_to_cp850(char32_t code) {
    if (code < 0x80)
        return static_cast<int>(code);
    for (int i = 0; i < 128; ++i) {
        if (cp850_detail::UPPER_HALF[i] == code)
            return 0x80 + i;
    }
    return -1;
}

// A UTF-8 text converted to code page 850 at run time; characters without a
// byte become '?'. Never for screen texts, which use _cp.
std::string utf8_to_cp850(std::string_view utf8);

// A code page 850 text as UTF-8.
inline std::string cp850_to_utf8(std::string_view cp850) {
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

namespace cp850_detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N];
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = text[i];
    }
};

template <Utf8Literal S>
consteval auto convert() {
    constexpr std::size_t length = sizeof(S.bytes) - 1;
    std::array<char, length + 1> out{};
    std::size_t i = 0, o = 0;
    while (i < length) {
        char32_t code = decode_utf8(S.bytes, length, i);
        int byte = code == 0xFFFFFFFF ? -1 : unicode_to_cp850(code);
        if (byte < 0)
            throw "character without a code page 850 byte";
        out[o++] = static_cast<char>(byte);
    }
    out[o] = '\0';
    return out;
}

template <Utf8Literal S>
inline constexpr auto converted = convert<S>();

}  // namespace cp850_detail

// "Sí"_cp: the literal in code page 850, static storage, NUL-terminated.
template <cp850_detail::Utf8Literal S>
constexpr const char* operator""_cp() {
    return cp850_detail::converted<S>.data();
}
