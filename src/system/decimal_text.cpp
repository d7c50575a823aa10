// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/decimal_text.h"

#include <clocale>
#include <cstdio>
#include <cstring>

std::string fixed_decimal_text(double value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (length <= 0)
        return "";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<std::size_t>(length));
    // The numeric locale's mark, which may be longer than one byte, back to
    // a full stop.
    const char* mark = std::localeconv()->decimal_point;
    if (mark != nullptr && std::strcmp(mark, ".") != 0 && *mark != '\0') {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos)
            text = text.substr(0, at) + "." + text.substr(at + std::strlen(mark));
    }
    return text;
}
