// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve --generate N [--large K] [--seed S]: N problems of the
// quiz's draw (game/quiz_draw.h) in the input form, "TARGET N1 ... N6" a
// line, so that they can be piped back into numerante-solve.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "problem/problem.h"
#include "solve_io.h"

struct GenerateOptions {
    uint64_t count = 0;
    int large = -1;                // 0-4, or -1: left to chance for each problem
    std::optional<uint64_t> seed;  // none: a seed of the moment
};

// Writes the problems; false when the output failed (its error in `out`).
bool generate_problems(const GenerateOptions& options, OutputFile& out);

// The line of a problem, as the input form takes it, with its newline.
std::string problem_input_line(const Problem& problem);

// The lines of --help that describe --generate.
extern const char* const GENERATE_USAGE;
