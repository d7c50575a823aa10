// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared_problem.h"

#include <charconv>

#include "game/quiz_draw.h"
#include "text/cp850.h"

namespace {

// Seven runs of digits with one "-" between each two; none else.
std::optional<Problem> seven_integers(std::string_view text) {
    Problem problem;
    std::size_t at = 0;
    for (int i = 0; i < PROBLEM_VALUE_COUNT; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != '-')
                return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == start)
            return std::nullopt;
        const auto [end, error] =
            std::from_chars(text.data() + start, text.data() + at, problem.values[i]);
        if (error != std::errc() || end != text.data() + at)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    return problem;
}

}  // namespace

ProgramStart program_start_for_address(std::string_view fragment) {
    ProgramStart start;
    if (fragment.empty())
        return start;
    const std::optional<Problem> problem = seven_integers(fragment);
    if (problem && obeys_value_rules(*problem, PROBLEM_NORMAL)) {
        start.source = SOURCE_TYPED_NORMAL;
    } else if (problem && obeys_value_rules(*problem, PROBLEM_EXTENDED)) {
        start.source = SOURCE_TYPED_EXTENDED;
    } else {
        start.error = "La dirección no trae un problema válido"_cp;
        return start;
    }
    start.problem = *problem;
    return start;
}

std::string problem_address(const Problem& problem) {
    return problem_values_text(problem, '-');
}

Problem problem_of_the_day(int year, int month, int day) {
    const auto seed = static_cast<uint64_t>(year * 10000 + month * 100 + day);
    QuizRandom random = quiz_random_seeded(seed);
    return quiz_draw(random, QUIZ_LARGE_ANY);
}
