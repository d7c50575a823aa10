// Where numerante-solve gets its problems: the command line, or standard
// input one problem a line. Each source answers a list of entries in input
// order, each either a problem or the message that says what is wrong with
// that part of the input, so a bad line never stops the others.
#pragma once

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A signed 32-bit integer in decimal, with an optional sign; otherwise the
// reason in Spanish ("no es un número entero", "no cabe en 32 bits ...").
std::optional<int32_t> parse_int32(std::string_view text, std::string& reason);

// The problem of the command line: the target and one to six numbers (the
// missing ones are 0). A bad value is named by its argument number, counted
// from 1 among the problem's arguments.
ProblemEntry problem_from_arguments(std::span<const std::string_view> arguments);

// One line of standard input: seven integers separated by blanks or commas.
// Returns nothing for a blank line or a line starting with '#'.
std::optional<ProblemEntry> problem_from_line(std::string_view line, int line_number);

// Every problem of the stream, one a line, numbered from 1.
std::vector<ProblemEntry> problems_from_stream(std::istream& in);
