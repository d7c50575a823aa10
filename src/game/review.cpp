// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/review.h"

#include <algorithm>

namespace {

Problem sorted(Problem problem) {
    std::sort(problem.values.begin() + 1, problem.values.end());
    return problem;
}

bool matched(const RoundRecord& round) {
    return round.distance && *round.distance <= round.best_distance;
}

}  // namespace

bool same_problem(const Problem& a, const Problem& b) {
    return sorted(a).values == sorted(b).values;
}

std::vector<Problem> review_waiting(std::span<const RoundRecord> rounds,
                                    const std::string& player) {
    std::vector<Problem> waiting;
    for (const RoundRecord& round : rounds) {
        if (round.player != player) {
            continue;
        }
        const auto place = std::find_if(waiting.begin(), waiting.end(), [&](const Problem& p) {
            return same_problem(p, round.problem);
        });
        if (matched(round)) {
            if (place != waiting.end()) {
                waiting.erase(place);
            }
        } else if (place == waiting.end()) {
            waiting.push_back(round.problem);
        }
    }
    return waiting;
}
