// SPDX-License-Identifier: GPL-3.0-or-later
// Drills at a chosen difficulty: problems of the quiz's draw
// (game/quiz_draw.h) whose band (solver/difficulty.h) is the one asked
// for, drawn again and again until one is.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/quiz_draw.h"
#include "game/quiz_random.h"
#include "problem/problem.h"
#include "solver/difficulty.h"
#include "solver/search.h"
#include "solver/subsets.h"

// How many draws a band gets before it is taken as one that the number of
// large ones cannot give.
inline constexpr int BAND_DRAW_TRIES = 10000;

// The engine's working memory for drawing, made once and kept.
struct BandDrawWork {
    std::unique_ptr<SearchState> state = std::make_unique<SearchState>();
    SubsetsArena arena;
};

struct BandDraw {
    Problem problem;
    Difficulty difficulty;
    int tries = 0;  // draws it took, the last one included
};

// "no hay problemas de la banda 5 con 2 grandes" (UTF-8), or without the
// count of large ones when each problem has its own.
std::string band_draw_failure(int band, int large);

// A problem of `large` large ones (or QUIZ_LARGE_ANY) in band `band` (1-5),
// from at most `tries` draws; nothing if none of them was. The generator
// moves on by every draw made.
std::optional<BandDraw> quiz_draw_band(QuizRandom& random, int large, int band, BandDrawWork& work,
                                       int tries = BAND_DRAW_TRIES);
