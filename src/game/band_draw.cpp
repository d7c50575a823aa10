// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/band_draw.h"

std::string band_draw_failure(int band, int large) {
    std::string text = "no hay problemas de la banda " + std::to_string(band);
    if (quiz_large_valid(large) && large != QUIZ_LARGE_ANY)
        text += " con " + std::to_string(large) + " grandes";
    return text;
}

std::optional<BandDraw> quiz_draw_band(QuizRandom& random, int large, int band, BandDrawWork& work,
                                       int tries) {
    for (int k = 1; k <= tries; ++k) {
        Problem problem = quiz_draw(random, large);
        Difficulty d = search_difficulty(*work.state, work.arena, problem);
        if (d.band == band)
            return BandDraw{problem, std::move(d), k};
    }
    return std::nullopt;
}
