// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve's options: one table of them, read with getopt_long, and
// what they leave for the run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solve_generate.h"
#include "solve_modes.h"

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
    // --stats [FILE]: the statistics of that rounds table, and nothing
    // solved.
    std::optional<std::string> stats;
    // --generate N, with --large K and --seed S: problems written, and
    // nothing solved.
    std::optional<GenerateOptions> generate;
    std::optional<int> large;
    std::optional<uint64_t> seed;
    std::optional<int> band;
};

// The options of `arguments` (the program name left out); nothing, with the
// reason in `error`, for a usage error. A negative number such as -5 is a
// value, not an option; so is everything after "--". The problem values
// point into `arguments`.
std::optional<SolveOptions> parse_solve_options(std::span<const std::string_view> arguments,
                                                std::string& error);

// The most threads -j gives: four a processor.
int solve_max_threads();
