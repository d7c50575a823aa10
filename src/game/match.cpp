// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/match.h"

void match_add(Match& match, const RoundOutcome& round) {
    ++match.rounds;
    if (round.distance && *round.distance == 0)
        ++match.exact;
    if (round.distance && *round.distance <= round.best_distance)
        ++match.matched;
    match.points += round.points;
    match.seconds += round.seconds;
}

bool match_complete(const Match& match) {
    return match.rounds >= MATCH_ROUNDS;
}

int match_average_seconds(const Match& match) {
    if (match.rounds <= 0)
        return 0;
    return (2 * match.seconds + match.rounds) / (2 * match.rounds);
}
