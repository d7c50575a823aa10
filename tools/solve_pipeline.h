// SPDX-License-Identifier: GPL-3.0-or-later
// The streaming machinery of numerante-solve. A reader thread fills a
// window of batches from the source, worker threads answer the batches,
// and the calling thread writes each answer as soon as it and every answer
// before it are done, in input order. The window holds a fixed number of
// batches a worker, so memory does not grow with the length of the input,
// and a batch is handed on as soon as the input pauses, so a slow input is
// answered line by line. A batch holds a few problems to solve but many
// more lines whose answer is only a message, so that cheap lines do not
// cost a hand-over each. A worker that runs out of memory gives its batch
// back and leaves, so that under a limit on the address space the run goes
// on with fewer workers, down to one.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "solve_answer.h"
#include "solve_io.h"
#include "solver/search.h"

// The problems to solve in one batch, and the inputs it holds at most.
inline constexpr size_t PIPELINE_BATCH = 16;
inline constexpr size_t PIPELINE_BATCH_INPUTS = 128;
// Some 250 problems a worker: enough work in hand that the workers do not
// wait while the busy machine is slow to run the reader or the writer.
inline constexpr size_t PIPELINE_BATCHES_PER_WORKER = 16;

struct InputSource {
    // Puts the next inputs into items[0, count), waiting for the first one
    // only; false once the input has ended (count may still be above 0).
    // Of the items (PIPELINE_BATCH_INPUTS), at most PIPELINE_BATCH are
    // problems to solve; the others are inputs answered by a message alone.
    // Called from one thread at a time.
    std::function<bool(std::span<ProblemInput> items, size_t& count)> fill;
    // From another thread: a waiting fill, and every later one, ends the
    // input soon.
    std::function<void()> interrupt;
};

// Gives the answer to one input; called on many threads at once, each
// with its own search state.
using AnswerFunction = std::function<void(SearchState&, const ProblemInput&, Answer&)>;

struct PipelineOutcome {
    bool any_bad = false;  // some input got an error message
    bool out_of_memory = false;
    int workers = 0;  // threads that solved; 0 when the caller's thread did all
};

// Runs the source through `answer` on up to `threads` workers,
// writing answers to `out` with `separator` between two of them and
// messages to `err` as "numerante-solve: MESSAGE". Threads that cannot be
// started are done without; with none, or with `threads` at 1, the calling
// thread does everything. An answer that throws std::bad_alloc is taken up
// again by another worker while there is one; the last one tries it once
// more alone.
// Stops early when writing to `out` fails (out.error says why) or memory
// runs out even so. `out` is flushed at the end.
PipelineOutcome run_pipeline(InputSource& source, const AnswerFunction& answer,
                             const char* separator, OutputFile& out, OutputFile& err, int threads);
