// SPDX-License-Identifier: GPL-3.0-or-later
// Hints that teach: a ladder of three nudges towards the simplest best
// answer of a problem, each giving away more. First whether the target
// can be reached at all, or how far the best is; then a number that the
// simplest best answer passes through; then its first step. Under rules
// with points each hint used costs some.
//
// Texts are UTF-8; the screens convert them.
#pragma once

#include <cstdint>
#include <string>

#include "solver/subsets.h"

inline constexpr int HINT_COUNT = 3;
inline constexpr int HINT_POINTS = 2;

// Hint `number` (1 to HINT_COUNT) for a problem whose best answer is
// `best_distance` from the target and whose simplest best expression is
// `simplest`; empty for any other number.
std::string round_hint(int number, uint64_t best_distance, const SubsetSolution& simplest);

// The points a round scored less what `hints` hints cost, never below 0.
int points_after_hints(int points, int hints);
