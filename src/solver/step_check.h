// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own working, checked one step at a time against the moves
// the search can make (solver/arithmetic.h): the practice round of the
// program and numerante-solve --check share it.
//
// A step is "A op B", optionally followed by "= R": A and B are integers
// (a leading "-" for the negative numbers a database may hold), op one of
// + - * / or x X × (times) : ÷ (divided by), blanks anywhere between the
// parts. Texts are UTF-8. A and B must be available: the problem's numbers
// and the results of earlier steps, each used once. The move is valid
// exactly when the search could make it: the larger minus the smaller and
// never 0, exact quotients of the larger magnitude by the smaller, no
// operand 0 (an empty place of the search), no result beyond 64 bits. A
// result 0 takes both operands away and gives nothing to use, as in the
// search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "problem/problem.h"
#include "solver/operation_list.h"

enum class StepRefusal {
    NONE,
    NOT_A_STEP,     // not "número operador número [= resultado]"
    ZERO,           // an operand 0
    NOT_AVAILABLE,  // neither a number of the problem nor a result
    ALREADY_USED,   // there, but every copy is used
    DIFFERENCE,     // zero or negative
    DIVISION,       // not exact
    TOO_LARGE,      // beyond 64 bits
    WRONG_RESULT,   // the "= R" given is not the result
};

// Where an operand came from: 1-6 a number of the problem, 7 and up the
// result of step (source - 7).
inline constexpr int STEP_FIRST_RESULT = 7;

struct PracticeStep {
    Operation operation;
    int left_source = 0;
    int right_source = 0;
};

// The working of one player on one problem.
struct PracticeSteps {
    Problem problem;
    std::vector<PracticeStep> steps;
};

struct StepVerdict {
    StepRefusal refusal = StepRefusal::NONE;
    // For a refusal: the reason in Spanish, from a small letter, such as
    // "el número 5 ya está usado".
    std::string reason;
    Operation operation;  // the step taken, when valid
};

// Tries the step; a valid one is added to the working. The working is left
// as it was after a refusal.
StepVerdict step_take(PracticeSteps& practice, std::string_view text);
// Takes the last step back; false when there is none.
bool step_take_back(PracticeSteps& practice);
// Whether number `index` (1-6) of the problem is used by some step.
bool problem_number_used(const PracticeSteps& practice, int index);

// The player's number: of the problem's numbers in their order, then the
// results in the order of the steps, the first closest to the target. A 0
// of the problem counts only when it is its largest number, and a result 0
// not at all, as the search never holds them otherwise.
struct PlayerNumber {
    int64_t value = 0;
    uint64_t distance = 0;
};
PlayerNumber player_number(const PracticeSteps& practice);

// A whole answer: steps separated by ";" (blank ones are passed over).
struct StepsCheck {
    bool valid = true;
    PracticeSteps practice;  // the steps taken up to the refused one
    PlayerNumber number;     // when valid
    int refused_step = 0;    // counted from 1
    std::string refused_text;
    std::string reason;
};
StepsCheck check_steps(const Problem& problem, std::string_view steps);
// "paso 2 «25 * 5»: el número 5 ya está usado".
std::string steps_check_message(const StepsCheck& check);
