// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/coach.h"

#include <memory>

#include "app/settings.h"
#include "game/band_draw.h"

namespace {

BandDrawWork& work() {
    static const std::unique_ptr<BandDrawWork> made = std::make_unique<BandDrawWork>();
    return *made;
}

}  // namespace

std::optional<Problem> coach_draw(QuizRandom& random, int large) {
    if (difficulty_choice == DIFFICULTY_ANY)
        return quiz_draw(random, large);
    std::optional<BandDraw> drawn = quiz_draw_band(random, large, difficulty_choice, work());
    if (!drawn)
        return std::nullopt;
    return drawn->problem;
}

Difficulty coach_difficulty(const Problem& problem) {
    return search_difficulty(*work().state, work().arena, problem);
}

std::optional<SubsetSolution> coach_simplest(const Problem& problem, int64_t value) {
    return subsets_simplest(work().arena, problem, value);
}
