// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <new>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "solve_test_run.h"

namespace {

// Numbered inputs, as many as `count` (or without end), each line "n".
struct CountingSource {
    int64_t count = -1;
    std::atomic<int64_t> produced{0};
    std::atomic<int64_t> answered{0};
    std::atomic<bool> interrupted{false};
    // The most inputs ever read ahead of the answers.
    std::atomic<int64_t> most_ahead{0};
    // Whether some input was read or answered on another thread than the
    // one that made the source.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> off_caller{false};

    InputSource source() {
        return {[this](std::span<ProblemInput> items, size_t& n) {
                    if (std::this_thread::get_id() != caller)
                        off_caller = true;
                    // Every input a problem to solve: as many as a batch takes.
                    while (n < std::min(items.size(), PIPELINE_BATCH)) {
                        if (interrupted || (count >= 0 && produced == count))
                            return false;
                        const int64_t ahead = produced - answered;
                        if (ahead > most_ahead)
                            most_ahead = ahead;
                        items[n].from_line = true;
                        items[n].line_number = ++produced;
                        items[n].line = std::to_string(items[n].line_number);
                        ++n;
                    }
                    return true;
                },
                [this] { interrupted = true; }};
    }
};

// Answers take uneven times, so that later inputs are often done first;
// every seventh input is bad.
AnswerFunction uneven_answer(CountingSource& counting) {
    return [&counting](SearchState&, const ProblemInput& input, Answer& answer) {
        if (std::this_thread::get_id() != counting.caller)
            counting.off_caller = true;
        const int64_t n = input.line_number;
        std::this_thread::sleep_for(std::chrono::microseconds((n * 7919) % 300));
        if (n % 7 == 0) {
            answer.error = "bad " + input.line;
        } else if (n % 11 != 0) {  // and some inputs give nothing at all
            answer.out = "answer " + input.line + "\n";
        }
        ++counting.answered;
    };
}

struct PipelineRun {
    PipelineOutcome outcome;
    std::string out;
    std::string err;
    int out_error;
};

PipelineRun run(CountingSource& counting, int threads, int out_fd = -1) {
    InputSource source = counting.source();
    const AnswerFunction answer = uneven_answer(counting);
    const int out = out_fd >= 0 ? out_fd : memfd_create("out", MFD_CLOEXEC);
    const int err = memfd_create("err", MFD_CLOEXEC);
    OutputFile out_file(out, 1024);
    OutputFile err_file(err, 0);
    PipelineRun r;
    // Every thread is joined before this returns, so the counters are at rest when the tests read
    // them.
    r.outcome = run_pipeline(source, answer, "--\n", out_file, err_file, threads);
    r.out_error = out_file.error;
    // A descriptor passed in is not read back; /dev/full would give zeros without end.
    r.out = out_fd >= 0 ? "" : read_back(out);
    r.err = read_back(err);
    return r;
}

}  // namespace

TEST(SolvePipeline, AnswersInInputOrderWithMessagesInPlace) {
    constexpr int64_t COUNT = 1000;
    std::string expected_out;
    std::string expected_err;
    for (int64_t n = 1; n <= COUNT; ++n) {
        if (n % 7 == 0) {
            expected_err += "numerante-solve: bad " + std::to_string(n) + "\n";
        } else if (n % 11 != 0) {
            expected_out += (expected_out.empty() ? "" : "--\n");
            expected_out += "answer " + std::to_string(n) + "\n";
        }
    }
    for (int threads : {1, 3, 8}) {
        CountingSource counting;
        counting.count = COUNT;
        PipelineRun r = run(counting, threads);
        // One thread alone: read, answered and written on the caller's.
        EXPECT_EQ(r.outcome.workers, threads > 1 ? threads : 0);
        EXPECT_EQ(counting.off_caller, threads > 1) << threads;
        EXPECT_TRUE(r.outcome.any_bad);
        EXPECT_FALSE(r.outcome.out_of_memory);
        EXPECT_EQ(r.out, expected_out) << threads;
        EXPECT_EQ(r.err, expected_err) << threads;
    }
}

TEST(SolvePipeline, ReadsOnlyAWindowAheadOfTheAnswers) {
    for (int threads : {1, 4}) {
        CountingSource counting;
        counting.count = 5000;
        PipelineRun r = run(counting, threads);
        EXPECT_EQ(counting.produced, 5000);
        // The batches of the window, and the one being filled.
        const int64_t window = static_cast<int64_t>(
            PIPELINE_BATCH * (PIPELINE_BATCHES_PER_WORKER * static_cast<size_t>(threads) + 1));
        EXPECT_LE(counting.most_ahead, window) << threads;
    }
}

TEST(SolvePipeline, AFailedWriteStopsAnEndlessInput) {
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (int threads : {1, 4}) {
        CountingSource counting;  // never ends unless interrupted
        PipelineRun r = run(counting, threads, full);
        EXPECT_EQ(r.out_error, ENOSPC);
        // A loose bound, as the reader goes on until the failed write interrupts it; that the run
        // returns at all shows the stop reached it.
        EXPECT_LT(counting.produced, 100000);
    }
    close(full);
}

namespace {

// Memory that runs out for an answer while another is being answered: as
// under a limit on the address space that holds one search, not two.
std::atomic<int> answering{0};
AnswerFunction answer_with_room_for_one(CountingSource& counting, bool caller_only) {
    return [&counting, caller_only](SearchState&, const ProblemInput& input, Answer& answer) {
        const bool off_caller = std::this_thread::get_id() != counting.caller;
        if (++answering > 1 || (caller_only && off_caller)) {
            --answering;
            throw std::bad_alloc();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        answer.out = "answer " + input.line + "\n";
        --answering;
    };
}

}  // namespace

TEST(SolvePipeline, WorkersThatRunOutOfMemoryLeaveTheirBatchesToTheOthers) {
    constexpr int64_t COUNT = 600;
    std::string expected;
    for (int64_t n = 1; n <= COUNT; ++n)
        expected += "answer " + std::to_string(n) + "\n";
    // Room for one answer at a time, and then for the calling thread only,
    // once no worker can answer at all.
    for (bool caller_only : {false, true}) {
        CountingSource counting;
        counting.count = COUNT;
        InputSource source = counting.source();
        const int out = memfd_create("out", MFD_CLOEXEC);
        const int err = memfd_create("err", MFD_CLOEXEC);
        OutputFile out_file(out, 1024);
        OutputFile err_file(err, 0);
        const PipelineOutcome outcome = run_pipeline(
            source, answer_with_room_for_one(counting, caller_only), "", out_file, err_file, 8);
        EXPECT_FALSE(outcome.out_of_memory) << caller_only;
        EXPECT_EQ(read_back(out), expected) << caller_only;
        EXPECT_EQ(read_back(err), "") << caller_only;
    }
}

TEST(SolvePipeline, MemoryThatRunsOutEvenForOneIsTold) {
    for (int threads : {1, 4}) {
        CountingSource counting;
        counting.count = 100;
        InputSource source = counting.source();
        const int out = memfd_create("out", MFD_CLOEXEC);
        const int err = memfd_create("err", MFD_CLOEXEC);
        OutputFile out_file(out, 1024);
        OutputFile err_file(err, 0);
        const AnswerFunction never = [](SearchState&, const ProblemInput&, Answer&) {
            throw std::bad_alloc();
        };
        const PipelineOutcome outcome =
            run_pipeline(source, never, "", out_file, err_file, threads);
        EXPECT_TRUE(outcome.out_of_memory) << threads;
        EXPECT_EQ(read_back(out), "") << threads;
    }
}
