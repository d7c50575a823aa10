// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-seed sets of problems shared by the differential test and the
// benchmarks: the same seed gives the same problems on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "problem/problem.h"

// Problems of the quiz: targets 100 to 999, numbers out of NORMAL_NUMBERS.
std::vector<Problem> normal_problem_set(size_t count, uint64_t seed);
// Extended problems: targets 1000 to 99999, numbers 1 to 100.
std::vector<Problem> extended_problem_set(size_t count, uint64_t seed);
// What a problem database may hold: zeros, negative numbers, targets out of
// the rules, and now and then values far out in the 32-bit range.
std::vector<Problem> database_like_problem_set(size_t count, uint64_t seed);
// Small signed problems: numbers -9 to 9 (a 0 is no number), targets -30 to
// 30. Opposite numbers are common, so results of 0, which empty both slots
// of their pair, are met at every depth, now and then on the way to the
// best value.
std::vector<Problem> small_signed_problem_set(size_t count, uint64_t seed);
// The six worked examples of the engine, in their usual order.
std::vector<Problem> worked_example_set();

// The search's best value of each problem, in order.
std::vector<int64_t> search_values(const std::vector<Problem>& problems);
