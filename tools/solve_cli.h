// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve's command line: options, the choice of input, the order
// of the answers and the exit status. Kept apart from main so that the
// tests can run it on strings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solve_modes.h"
#include "version.h"

inline constexpr const char* SOLVE_VERSION = NUMERANTE_VERSION;

inline constexpr int EXIT_ALL_GOOD = 0;
inline constexpr int EXIT_BAD_INPUT = 1;
inline constexpr int EXIT_USAGE = 2;

struct SolveOptions {
    bool json = false;
    bool help = false;
    bool version = false;
    int threads = 0;  // 0: one per processor; at most solve_max_threads()
    // TARGET N1 ... N6 when the problem is on the command line.
    std::vector<std::string_view> problem_arguments;
    // --db FILE: the problems of that problem database.
    std::optional<std::string> database;
    SolveModes modes;
    // --check: the first problem argument, or the part after "|" of each
    // line, is the player's steps.
    bool check = false;
};

// The options of `arguments` (the program name left out); nothing, with the
// reason in `error`, for a usage error. A negative number such as -5 is a
// value, not an option.
std::optional<SolveOptions> parse_solve_options(std::span<const std::string_view> arguments,
                                                std::string& error);

// The most threads -j gives: four a processor.
int solve_max_threads();

// Runs numerante-solve on the three descriptors and returns its exit
// status: 0 when every problem was answered, 1 when some input was bad
// (the others are still answered) or reading, writing or memory failed,
// 2 for a usage error.
int solve_main(std::span<const std::string_view> arguments, int in_fd, int out_fd, int err_fd);
