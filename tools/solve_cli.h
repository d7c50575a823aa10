// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve's run: the choice of input, the order of the answers
// and the exit status (the options are solve_options.h's). Kept apart from
// main so that the tests can run it on strings.
#pragma once

#include <span>
#include <string_view>

#include "solve_options.h"
#include "version.h"

inline constexpr const char* SOLVE_VERSION = NUMERANTE_VERSION;

inline constexpr int EXIT_ALL_GOOD = 0;
inline constexpr int EXIT_BAD_INPUT = 1;
inline constexpr int EXIT_USAGE = 2;

// Runs numerante-solve on the three descriptors and returns its exit
// status: 0 when every problem was answered, 1 when some input was bad
// (the others are still answered) or reading, writing or memory failed,
// 2 for a usage error.
int solve_main(std::span<const std::string_view> arguments, int in_fd, int out_fd, int err_fd);
