// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the waits for a key of a screen under test, one scripted key a
// wait, and notes what the help lines showed at each wait: messages that a
// dialog clears once acknowledged can then be checked to the letter.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/headless.h"

struct HelpLinesAtWait {
    std::string line23, line24;  // UTF-8, trailing blanks cut
};

inline std::vector<int> scripted_answers;
inline std::size_t next_answer = 0;
inline std::vector<HelpLinesAtWait> help_lines_at_waits;

inline void answer_next_wait() {
    help_lines_at_waits.push_back({screen_line_utf8(23), screen_line_utf8(24)});
    if (next_answer < scripted_answers.size()) {
        headless_push_key(scripted_answers[next_answer++]);
    }
}

// From now on each wait for a key gets the next of these keys; once they
// are used up, a wait throws OutOfKeys.
inline void answer_waits(std::vector<int> keys) {
    scripted_answers = std::move(keys);
    next_answer = 0;
    help_lines_at_waits.clear();
    headless_on_idle(answer_next_wait);
}

// What line 23 showed at each wait, in order.
inline std::vector<std::string> messages_at_waits() {
    std::vector<std::string> lines;
    for (const HelpLinesAtWait& wait : help_lines_at_waits) {
        lines.push_back(wait.line23);
    }
    return lines;
}
