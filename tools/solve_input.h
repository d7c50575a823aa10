// SPDX-License-Identifier: GPL-3.0-or-later
// How numerante-solve reads a problem: from the command line, or from one
// line of standard input. Each gives an entry, either a problem or the
// message that says what is wrong with that part of the input, so a bad
// line never stops the others.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "problem/problem.h"

struct ProblemEntry {
    Problem problem;
    bool valid = false;
    // For an invalid entry: where and what, such as
    // "línea 3: «abc» no es un número entero".
    std::string error;
    // Counted from 1 when the problem came from a problem database (--db).
    int32_t record = 0;
};

// A text of the input between « and », cut after QUOTED_CHARACTERS_MAX
// characters with "…" so that a huge token cannot swamp a message.
inline constexpr int QUOTED_CHARACTERS_MAX = 40;
std::string quoted_token(std::string_view text);

// A signed 32-bit integer in decimal, with an optional sign; otherwise the
// reason in Spanish ("no es un número entero", "no cabe en 32 bits ...").
std::optional<int32_t> parse_int32(std::string_view text, std::string& reason);

// The problem of the command line: the target and one to six numbers (the
// missing ones are 0). A bad value is named by its argument number, counted
// from 1 among the problem's arguments.
ProblemEntry problem_from_arguments(std::span<const std::string_view> arguments);

// One line of standard input: seven integers separated by blanks or commas.
// Returns nothing for a blank line or a line starting with '#'.
std::optional<ProblemEntry> problem_from_line(std::string_view line, int64_t line_number);

// The entry of a line longer than the longest kept (solve_io.h): always an
// error.
ProblemEntry problem_from_long_line(int64_t line_number);
