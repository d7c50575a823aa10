// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the file system takes them. Inside the program a file name
// is code page 850, like every text; where it meets the file system it is
// turned into the encoding of the locale's LC_CTYPE (UTF-8 in practice), so
// that "año.dbf" typed in the options is the "año.dbf" other programs see.
//
// Part of the engine: both the file helpers and the table layer's own
// opening use it.
#pragma once

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "text/cp850.h"

namespace file_name_detail {

inline bool is_utf8(const char* codeset) {
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

// The UTF-8 text in the codeset, or false when a character has no place
// in it (or the system has no converter to it).
inline bool from_utf8(const std::string& utf8, const char* codeset, std::string& out) {
    iconv_t converter = iconv_open(codeset, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    std::string input = utf8;
    char* in = input.data();
    std::size_t in_left = input.size();
    // No codeset takes more than four bytes a character, plus a shift
    // sequence at the end.
    out.assign(input.size() * 4 + 8, '\0');
    char* written = out.data();
    std::size_t out_left = out.size();
    const bool converted =
        iconv(converter, &in, &in_left, &written, &out_left) != static_cast<std::size_t>(-1) &&
        iconv(converter, nullptr, nullptr, &written, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    out.resize(out.size() - out_left);
    return converted;
}

}  // namespace file_name_detail

// The code page 850 name in the locale's encoding: true with it in out;
// false, errno EILSEQ, when some character cannot be written in that
// encoding or the name holds a NUL (which would cut it short).
inline bool file_system_name(std::string_view cp850_name, std::string& out) {
    if (cp850_name.find('\0') != std::string_view::npos) {
        errno = EILSEQ;
        return false;
    }
    const bool ascii = std::all_of(cp850_name.begin(), cp850_name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        out.assign(cp850_name);
        return true;
    }
    const std::string utf8 = cp850_to_utf8(cp850_name);
    const char* codeset = nl_langinfo(CODESET);
    if (file_name_detail::is_utf8(codeset)) {
        out = utf8;
        return true;
    }
    if (!file_name_detail::from_utf8(utf8, codeset, out)) {
        errno = EILSEQ;
        return false;
    }
    return true;
}
