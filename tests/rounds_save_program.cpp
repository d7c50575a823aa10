// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps rounds in a rounds table the way the program keeps them
// (game/rounds_table.h), one after the other, for the crash check that
// kills it in the middle: after each round whose save has finished it
// writes the round's target and a newline to standard output, unbuffered.
//
//   rounds_save_program FILE FIRST_TARGET COUNT   exit 0 once all are kept
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/rounds_table.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        const char usage[] = "usage: rounds_save_program FILE FIRST_TARGET COUNT\n";
        (void)!write(2, usage, sizeof usage - 1);
        return 2;
    }
    const std::string name = argv[1];
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int k = 0; k < count; ++k) {
        RoundRecord round;
        round.date = {2027, 1, 3};
        round.player = "Ana";
        round.problem = Problem{{first + k, 25, 50, 75, 100, 3, 6}};
        round.rules = "C30";
        round.mode = ROUND_MODE_WRITE;
        round.value = first + k;
        round.distance = 0;
        round.seconds = 20;
        round.points = 10;
        if (rounds_append(name, round, round.date).outcome != RoundsOutcome::done) {
            return 1;
        }
        const std::string done = std::to_string(first + k) + "\n";
        (void)!write(1, done.data(), done.size());
    }
    return 0;
}
