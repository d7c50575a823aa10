// SPDX-License-Identifier: GPL-3.0-or-later
// The operation list: the steps of a best expression text (solver/search.h)
// as the result panel and the command-line solver show them, one operation
// a line, such as "100 + 25 = 125".
//
// The postfix text is evaluated on a stack of six entries, each operation in
// the order its value was built. A token between commas is an operator only
// when it is exactly "+", "-", "*" or "/"; anything else, "-5" included, is
// a number. Values are 64-bit and written in decimal with no filler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Operation {
    int64_t left = 0;
    char op = '+';
    int64_t right = 0;
    int64_t result = 0;
};

// The operations of the text, in order; none for a text that is a single
// number. A text the search did not make gives operations of no meaning,
// but never fails: an unreadable number counts as 0, a division by 0 gives
// 0 and results that do not fit in 64 bits wrap.
std::vector<Operation> operation_list(std::string_view text);

// "left op right = result", for example "100 + 25 = 125" or "33 - -49 = 82".
std::string operation_line(const Operation& operation);

// Appends value in decimal with no filler, as the texts write it.
void append_number(std::string& text, int64_t value);

// The lines of operation_list(text).
std::vector<std::string> operation_lines(std::string_view text);
