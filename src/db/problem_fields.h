// SPDX-License-Identifier: GPL-3.0-or-later
// How a problem lies in a table: the seven fields of the problem database,
// the value of a field text, and the checks that a table has room for a
// problem. Used by the problem store, the browser and the command-line
// solver, so it needs nothing of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "db/dbf_core.h"
#include "problem/problem.h"

inline constexpr int PROBLEM_FIELD_COUNT = PROBLEM_VALUE_COUNT;
inline constexpr int PROBLEM_FIELD_TEXT_WIDTH = 3;

inline constexpr std::array<const char*, PROBLEM_FIELD_COUNT + 1> PROBLEM_FIELD_NAMES = {
    "META", "DATO1", "DATO2", "DATO3", "DATO4", "DATO5", "DATO6", nullptr};
inline constexpr std::array<char, PROBLEM_FIELD_COUNT> PROBLEM_FIELD_TYPES = {'N', 'N', 'N', 'N',
                                                                              'N', 'N', 'N'};
inline constexpr std::array<int16_t, PROBLEM_FIELD_COUNT> PROBLEM_FIELD_WIDTHS = {3, 3, 3, 3,
                                                                                  3, 3, 3};
inline constexpr std::array<int16_t, PROBLEM_FIELD_COUNT> PROBLEM_FIELD_DECIMALS = {0, 0, 0, 0,
                                                                                    0, 0, 0};

inline constexpr DbfFieldList problem_field_list() {
    return {PROBLEM_FIELD_NAMES.data(), PROBLEM_FIELD_TYPES.data(), PROBLEM_FIELD_WIDTHS.data(),
            PROBLEM_FIELD_DECIMALS.data()};
}

// Decimal value of a field text: leading blanks skipped, an optional sign,
// then digits up to the first other character; 0 without digits. Values
// beyond the 32-bit range stop at its ends.
int32_t field_text_value(std::string_view text);
// At least seven fields: a problem can be read from the first seven.
bool problem_table_readable(const DbfTable& table);
// Readable, and each of the first seven fields is numeric ("N" or "F") or
// character ("C") and holds three characters: a number written into a date,
// logical or memo field would leave the table unreadable to other programs.
bool problem_table_writable(const DbfTable& table);
// The problem in the record buffer: the target from field 0, the numbers
// from fields 1 to 6, each field read whole.
Problem problem_from_record(const DbfTable& table);
// The record buffer all blanks, then each value as "%3ld" in its field,
// right-aligned to the field's width in a numeric field wider than that.
void problem_into_record(DbfTable& table, const Problem& problem);
