// SPDX-License-Identifier: GPL-3.0-or-later
// The problem record: one target and six numbers, carried by value from
// where a problem comes into being (the entry form, the generators, the
// problem store) to the display, the analysis and back into the store.
//
// Entry 0 is the target, entries 1 to 6 the numbers; the index is also the
// field number of the form and of the database. Nothing here checks the
// value rules: every producer makes only values that obey them, and a
// problem read from the database holds whatever the file holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int PROBLEM_VALUE_COUNT = 7;
inline constexpr int PROBLEM_TARGET = 0;

struct Problem {
    std::array<int32_t, PROBLEM_VALUE_COUNT> values{};
};

enum ProblemKind : int {
    PROBLEM_NORMAL = 0,
    PROBLEM_EXTENDED = 1,
};

// Where a problem came from; the codes are the items of the analysis menu.
enum ProblemSource : int {
    SOURCE_TYPED_NORMAL = 1,
    SOURCE_TYPED_EXTENDED = 2,
    SOURCE_GENERATED_NORMAL = 3,
    SOURCE_GENERATED_EXTENDED = 4,
    SOURCE_DATABASE = 5,
};

// The numbers of the quiz, ascending; the entry form steps through them and
// the generator draws an index into them, so the order matters.
inline constexpr std::array<int32_t, 14> NORMAL_NUMBERS = {1, 2, 3,  4,  5,  6,  7,
                                                           8, 9, 10, 25, 50, 75, 100};

// The value rules of each kind.
inline constexpr int32_t NORMAL_TARGET_MIN = 100;
inline constexpr int32_t NORMAL_TARGET_MAX = 999;
inline constexpr int32_t EXTENDED_TARGET_MIN = 1000;
inline constexpr int32_t EXTENDED_TARGET_MAX = 99999;
inline constexpr int32_t NUMBER_MIN = 1;
inline constexpr int32_t NUMBER_MAX = 100;

bool is_normal_number(int32_t value);
// True when the problem obeys the value rules of the kind.
bool obeys_value_rules(const Problem& problem, ProblemKind kind);

// The seven values, target first, in decimal with the separator between
// each two: "952 25 50 75 100 3 6" as numerante-solve reads a line.
std::string problem_values_text(const Problem& problem, char separator);
