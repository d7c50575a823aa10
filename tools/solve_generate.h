// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve --generate N [--large K] [--seed S]: N problems of the
// quiz's draw (game/quiz_draw.h) in the input form, "TARGET N1 ... N6" a
// line, so that they can be piped back into numerante-solve.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/band_draw.h"
#include "problem/problem.h"
#include "solve_io.h"

struct GenerateOptions {
    uint64_t count = 0;
    int large = -1;                // 0-4, or -1: left to chance for each problem
    std::optional<uint64_t> seed;  // none: a seed of the moment
    // --band D: only problems of that difficulty band (1-5); 0 for any.
    int band = 0;
    // Draws a problem of the band may take before the band is taken as
    // one that the number of large ones cannot give.
    int tries = BAND_DRAW_TRIES;
};

// Writes the problems; false when the output failed (its error in `out`)
// or, with `error` set, when no problem of the band came.
bool generate_problems(const GenerateOptions& options, OutputFile& out, std::string& error);

// The line of a problem, as the input form takes it, with its newline.
std::string problem_input_line(const Problem& problem);

// The lines of --help that describe --generate.
extern const char* const GENERATE_USAGE;
