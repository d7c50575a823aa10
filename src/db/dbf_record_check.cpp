// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/dbf_record_check.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool all_blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Blanks, then what a number looks like, to the field's end.
bool right_aligned_number(std::string_view text, bool signed_decimal) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return true;
    }
    if (signed_decimal && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (is_digit(text[i])) {
            digits = true;
        } else if (signed_decimal && text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

bool field_is_whole(unsigned char type, std::string_view text) {
    switch (type) {
        case 'N':
        case 'F':
            return right_aligned_number(text, true);
        case 'C':
            return std::all_of(text.begin(), text.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
        case 'D':
            return text.size() == 8 &&
                   (all_blank(text) || std::all_of(text.begin(), text.end(), is_digit));
        case 'L':
            return text.size() == 1 &&
                   std::string_view(" ?YyNnTtFf").find(text[0]) != std::string_view::npos;
        case 'M':
            return right_aligned_number(text, false);
        default:
            return false;
    }
}

}  // namespace

bool dbf_record_is_whole(const DbfTable& table, std::string_view bytes) {
    if (bytes.size() != static_cast<std::size_t>(table.record_length) ||
        (bytes[0] != ' ' && bytes[0] != '*')) {
        return false;
    }
    for (int i = 0; i < table.field_count; ++i) {
        const std::size_t offset =
            static_cast<std::size_t>(table.field_offsets[static_cast<std::size_t>(i)]);
        const std::string_view text =
            bytes.substr(offset, static_cast<std::size_t>(dbf_field_width(table, i)));
        if (!field_is_whole(dbf_field_type(table, i), text)) {
            return false;
        }
    }
    // Bytes between the last field and the record's end (a record length
    // above the fields' widths) are no field: blanks as written.
    const int32_t fields_end =
        table.field_count == 0
            ? 1
            : table.field_offsets.back() + dbf_field_width(table, table.field_count - 1);
    return all_blank(bytes.substr(static_cast<std::size_t>(fields_end)));
}
