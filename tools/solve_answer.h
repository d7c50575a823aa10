// SPDX-License-Identifier: GPL-3.0-or-later
// What numerante-solve does with one problem of its input, on whichever
// worker thread takes it: parse it, solve it, format the answer. The
// streaming machinery (solve_pipeline.h) only carries inputs and answers,
// so a new way of answering changes this seam alone.
#pragma once

#include <cstdint>
#include <string>

#include "solve_input.h"
#include "solver/search.h"

struct SolveOptions;

// One problem of the input as it enters the pipeline: a line of standard
// input not yet parsed, or an entry read already (the command line, --db).
struct ProblemInput {
    bool from_line = false;
    std::string line;
    int64_t line_number = 0;
    ProblemEntry entry;
};

// What the input gives: text for standard output, or a message for standard
// error (without the program's name). Both empty for a blank or comment line.
struct Answer {
    std::string out;
    std::string error;
};

// What answering a line of input takes: nothing for a blank or comment
// line (there is no answer), a message alone for a line that is no problem,
// or a search. A message is kept in the input, read once.
enum class InputWork { none, message, search };
InputWork take_input_work(const SolveOptions& options, ProblemInput& input);

// Fills `answer` (found empty) for `input` with the search state of the
// calling thread.
void answer_input(const SolveOptions& options, SearchState& state, const ProblemInput& input,
                  Answer& answer);

// What stands between two answers on standard output.
const char* answer_separator(const SolveOptions& options);
