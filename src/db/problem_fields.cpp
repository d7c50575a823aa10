// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/problem_fields.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

// Three steps share the index i: skip blanks, take one sign, read digits. Each loop tests i
// against the size first, so an empty or all-blank text falls through to 0.
int32_t field_text_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated towards the sign, stopping at the end of the range.
    constexpr int64_t limit_high = std::numeric_limits<int32_t>::max();
    constexpr int64_t limit_low = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Clamping after each digit keeps value within 32 bits, so value * 10 plus a digit stays
        // near 21474836479 at most and cannot overflow int64_t, however long the text. Negative
        // numbers are built downwards because the minimum has no positive counterpart in 32 bits:
        // "-2147483648" ends as -214748364 * 10 - 8.
        value = negative ? std::max(limit_low, value * 10 - digit)
                         : std::min(limit_high, value * 10 + digit);
    }
    return static_cast<int32_t>(value);
}

bool problem_table_readable(const DbfTable& table) {
    return table.field_count >= PROBLEM_FIELD_COUNT;
}

bool problem_table_writable(const DbfTable& table) {
    // Comes first so that the loop below asks only about fields that exist.
    if (!problem_table_readable(table)) {
        return false;
    }
    for (int i = 0; i < PROBLEM_FIELD_COUNT; ++i) {
        const unsigned char type = dbf_field_type(table, i);
        if (dbf_field_width(table, i) < PROBLEM_FIELD_TEXT_WIDTH ||
            (type != 'N' && type != 'F' && type != 'C')) {
            return false;
        }
    }
    return true;
}

// Makes no check of its own: the caller needs problem_table_readable to hold. A field without
// digits gives 0, so a blank record gives seven zeros.
Problem problem_from_record(const DbfTable& table) {
    Problem problem;
    std::string text;
    for (int i = 0; i < PROBLEM_FIELD_COUNT; ++i) {
        text.clear();
        dbf_get_field(table, i, text);
        problem.values[static_cast<std::size_t>(i)] = field_text_value(text);
    }
    return problem;
}

void problem_into_record(DbfTable& table, const Problem& problem) {
    table.record.assign(table.record.size(), ' ');
    for (int i = 0; i < PROBLEM_FIELD_COUNT; ++i) {
        // A number stands right-aligned in a numeric field of any width, as
        // dBASE writes it; a text field takes it as text, from the left.
        const unsigned char type = dbf_field_type(table, i);
        const int width = type == 'N' || type == 'F' ? dbf_field_width(table, i) : 3;
        char text[300];
        std::snprintf(text, sizeof text, "%*ld", width,
                      static_cast<long>(problem.values[static_cast<std::size_t>(i)]));
        dbf_put_field(table, i, text);
    }
}
