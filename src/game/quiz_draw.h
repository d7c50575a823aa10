// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's draw: six of the 24 tiles of the board without replacement
// (two each of 1 to 10, one each of 25, 50, 75 and 100), of which the
// player chose how many large ones, and a target uniform over 101-999.
// The program's generator of "Generación de problema" (problem_ui/
// generate.h) is another thing and stays as it is.
#pragma once

#include <array>
#include <cstdint>

#include "game/quiz_random.h"
#include "problem/problem.h"

inline constexpr int QUIZ_LARGE_MAX = 4;
// For how many large ones: any of 0 to 4, chosen afresh (uniformly) for
// each problem.
inline constexpr int QUIZ_LARGE_ANY = -1;
inline constexpr int32_t QUIZ_TARGET_MIN = 101;
inline constexpr int32_t QUIZ_TARGET_MAX = 999;

inline constexpr std::array<int32_t, 4> QUIZ_LARGE_TILES = {25, 50, 75, 100};
// Each small tile is on the board twice.
inline constexpr int QUIZ_SMALL_COPIES = 2;
inline constexpr int32_t QUIZ_SMALL_MAX = 10;

// True for 0 to 4 and QUIZ_LARGE_ANY.
bool quiz_large_valid(int large);

// One problem of the quiz from the generator: `large` (0-4) of the large
// tiles, then the small ones, each group in the order drawn. A `large`
// outside 0-4 is taken as QUIZ_LARGE_ANY.
Problem quiz_draw(QuizRandom& random, int large);

// How many of the problem's numbers are 25, 50, 75 or 100.
int quiz_large_count(const Problem& problem);
