// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/step_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_problem_sets.h"
#include "solver/search.h"

namespace {

// Tests the step checker on fixed tables and against the search itself. The tables replay some
// accepted steps on a new PracticeSteps, try one more or ask for the player's number, and compare
// exact texts and values. The last two tests run search_prepare and search_run first: one feeds
// the best working found back through check_steps, whole and then with one operand spoilt, the
// other makes random steps and checks that none ends nearer the target than the search did.
struct StepCase {
    Problem problem;
    std::vector<const char*> before;  // steps taken first, all valid
    const char* step;
    StepRefusal refusal;
    const char* expected;  // the operation line, or the reason
};

// The target comes first, then the numbers with indexes 1 to 6, so 25 is number 1 and 6 is number
// 6.
const Problem QUIZ{{952, 25, 50, 75, 100, 3, 6}};
// The 3 appears twice, as numbers 2 and 3, so two uses must pass and a third must fail.
const Problem TWICE{{500, 1, 3, 3, 8, 25, 100}};
// Holds 3 and -3, whose sum makes a result 0, and also a 0 of its own.
const Problem SIGNED{{7, -6, 3, 0, -3, 4, 2}};
// The product of all six numbers is 858277728000, far beyond 32 bits.
const Problem WIDE{{99999, 100, 99, 98, 97, 96, 95}};

}  // namespace

// Each row runs its `before` steps, then the step under test. The expected text is the operation
// line for a valid step and the reason for a refused one.
TEST(StepCheck, StepsAgainstTheRules) {
    const StepCase cases[] = {
        // Spellings of the operators, blanks or none, the result given.
        {QUIZ, {}, "25 * 4", StepRefusal::NOT_AVAILABLE, "el número 4 no está disponible"},
        {QUIZ, {}, "25*3", StepRefusal::NONE, "25 * 3 = 75"},
        {QUIZ, {}, "25 x 3", StepRefusal::NONE, "25 * 3 = 75"},
        {QUIZ, {}, "25X3", StepRefusal::NONE, "25 * 3 = 75"},
        {QUIZ, {}, "25 × 3", StepRefusal::NONE, "25 * 3 = 75"},
        {QUIZ, {}, "75 : 25", StepRefusal::NONE, "75 / 25 = 3"},
        {QUIZ, {}, "75÷25", StepRefusal::NONE, "75 / 25 = 3"},
        {QUIZ, {}, " 100 + 6 = 106 ", StepRefusal::NONE, "100 + 6 = 106"},
        {QUIZ, {}, "100 - 3", StepRefusal::NONE, "100 - 3 = 97"},
        // Every reason for a refusal.
        {QUIZ, {}, "100 + 6 = 107", StepRefusal::WRONG_RESULT, "el resultado es 106, no 107"},
        {QUIZ, {}, "3 - 100", StepRefusal::DIFFERENCE, "la resta daría cero o un número negativo"},
        {QUIZ, {}, "6 / 25", StepRefusal::DIVISION, "la división no es exacta"},
        {QUIZ, {}, "100 / 6", StepRefusal::DIVISION, "la división no es exacta"},
        {QUIZ, {}, "3 / 6", StepRefusal::DIVISION, "la división no es exacta"},
        {QUIZ, {}, "25 * 7", StepRefusal::NOT_AVAILABLE, "el número 7 no está disponible"},
        {QUIZ, {}, "25 * 0", StepRefusal::ZERO, "el 0 no se puede usar en una operación"},
        {QUIZ,
         {},
         "25 25",
         StepRefusal::NOT_A_STEP,
         "el paso no es de la forma «número operador número»"},
        {QUIZ,
         {},
         "25 *",
         StepRefusal::NOT_A_STEP,
         "el paso no es de la forma «número operador número»"},
        {QUIZ,
         {},
         "25 * 3 = ",
         StepRefusal::NOT_A_STEP,
         "el paso no es de la forma «número operador número»"},
        {QUIZ,
         {},
         "25 * 3 3",
         StepRefusal::NOT_A_STEP,
         "el paso no es de la forma «número operador número»"},
        {QUIZ,
         {},
         "",
         StepRefusal::NOT_A_STEP,
         "el paso no es de la forma «número operador número»"},
        {QUIZ,
         {},
         "99999999999999999999 + 3",
         StepRefusal::NOT_AVAILABLE,
         "el número 99999999999999999999 no está disponible"},
        // A number used up, by one step or by the step itself.
        {QUIZ, {"25 * 3"}, "25 + 6", StepRefusal::ALREADY_USED, "el número 25 ya está usado"},
        {QUIZ, {}, "25 + 25", StepRefusal::ALREADY_USED, "el número 25 ya está usado"},
        // A result used once, then twice.
        {QUIZ, {"25 * 3"}, "75 + 75", StepRefusal::NONE, "75 + 75 = 150"},
        {QUIZ, {"25 * 3", "75 + 75"}, "150 - 6", StepRefusal::NONE, "150 - 6 = 144"},
        {QUIZ, {"100 + 6"}, "6 * 3", StepRefusal::ALREADY_USED, "el número 6 ya está usado"},
        {QUIZ,
         {"100 + 6", "106 * 3"},
         "106 - 50",
         StepRefusal::ALREADY_USED,
         "el número 106 ya está usado"},
        // A number given twice: twice allowed, a third time refused.
        {TWICE, {}, "3 * 3", StepRefusal::NONE, "3 * 3 = 9"},
        {TWICE, {"3 + 1"}, "4 - 3", StepRefusal::NONE, "4 - 3 = 1"},
        {TWICE, {"3 * 3"}, "3 + 8", StepRefusal::ALREADY_USED, "el número 3 ya está usado"},
        {TWICE,
         {"3 * 8", "3 + 25"},
         "100 - 3",
         StepRefusal::ALREADY_USED,
         "el número 3 ya está usado"},
        // From a database: negatives follow the search's rules, 0 is no
        // number, a result 0 leaves nothing to use.
        {SIGNED, {}, "3 - -6", StepRefusal::NONE, "3 - -6 = 9"},
        {SIGNED, {}, "-6 - 3", StepRefusal::DIFFERENCE, "la resta daría cero o un número negativo"},
        {SIGNED, {}, "-6 / 3", StepRefusal::NONE, "-6 / 3 = -2"},
        {SIGNED, {}, "3 / -6", StepRefusal::DIVISION, "la división no es exacta"},
        {SIGNED, {}, "-3 / 3", StepRefusal::NONE, "-3 / 3 = -1"},
        {SIGNED, {}, "3 / -3", StepRefusal::NONE, "3 / -3 = -1"},
        {SIGNED, {}, "-6 * -3", StepRefusal::NONE, "-6 * -3 = 18"},
        {SIGNED, {}, "-3+3", StepRefusal::NONE, "-3 + 3 = 0"},
        {SIGNED, {}, "0 + 3", StepRefusal::ZERO, "el 0 no se puede usar en una operación"},
        {SIGNED, {"-3 + 3"}, "0 + 4", StepRefusal::ZERO, "el 0 no se puede usar en una operación"},
        {SIGNED, {"-3 + 3"}, "4 - 2", StepRefusal::NONE, "4 - 2 = 2"},
        // Extended problems go past 32 bits.
        {WIDE,
         {"100 * 99", "9900 * 98"},
         "970200 * 97",
         StepRefusal::NONE,
         "970200 * 97 = 94109400"},
        {WIDE,
         {"100 * 99", "9900 * 98", "970200 * 97", "94109400 * 96"},
         "9034502400 * 95",
         StepRefusal::NONE,
         "9034502400 * 95 = 858277728000"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        // A new working for each row, so that no row depends on the steps of another.
        PracticeSteps p{c.problem, {}};
        // An ASSERT, because a refused preparation step would leave the wrong numbers available
        // and make the checks below meaningless.
        for (const char* s : c.before)
            ASSERT_EQ(step_take(p, s).refusal, StepRefusal::NONE) << s;
        const size_t before = p.steps.size();
        const StepVerdict v = step_take(p, c.step);
        EXPECT_EQ(v.refusal, c.refusal);
        if (c.refusal == StepRefusal::NONE) {
            // The operation line is written with the plain operator, whatever was typed: "25 x 3"
            // must come back as "25 * 3 = 75".
            EXPECT_EQ(operation_line(v.operation), c.expected);
            EXPECT_EQ(p.steps.size(), before + 1);
        } else {
            EXPECT_EQ(v.reason, c.expected);
            // A refusal must leave the number of steps as it was.
            EXPECT_EQ(p.steps.size(), before);
        }
    }
}

TEST(StepCheck, ResultsBeyondSixtyFourBitsAreRefused) {
    // 2147483647^2 = 4.6e18 fits; once more it does not, whether or not the
    // operand divides the other, and neither does a sum past 9.2e18.
    const Problem big{{1, 2147483647, 2147483647, 2147483647, 1, 1, 1}};
    const Problem apart{{100, 2147483647, 2147483646, 5, 1, 1, 1}};
    const Problem sum{{100, 2147483647, 2147483647, 2147483647, 2147483647, 2, 1}};
    const char* const square = "2147483647 * 2147483647";
    struct Case {
        const Problem& problem;
        std::vector<const char*> before;
        const char* step;
        StepRefusal refusal;
    };
    const Case cases[] = {
        {big, {square}, "4611686014132420609 * 2147483647", StepRefusal::TOO_LARGE},
        {big, {square}, "4611686014132420609 + 2147483647", StepRefusal::NONE},
        {apart, {"2147483647 * 2147483646"}, "4611686011984936962 * 5", StepRefusal::TOO_LARGE},
        {apart, {"2147483647 * 2147483646"}, "4611686011984936962 * 1", StepRefusal::NONE},
        {sum,
         {square, "4611686014132420609 * 2", square},
         "9223372028264841218 + 4611686014132420609",
         StepRefusal::TOO_LARGE},
        {sum,
         {square, "4611686014132420609 * 2", square},
         "9223372028264841218 - 4611686014132420609",
         StepRefusal::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        PracticeSteps p{c.problem, {}};
        for (const char* s : c.before)
            ASSERT_EQ(step_take(p, s).refusal, StepRefusal::NONE) << s;
        const StepVerdict v = step_take(p, c.step);
        EXPECT_EQ(v.refusal, c.refusal) << v.reason;
        if (c.refusal == StepRefusal::TOO_LARGE) {
            EXPECT_EQ(v.reason, "el resultado no cabe en 64 bits");
        }
    }
}

TEST(StepCheck, TakingBackFreesTheOperandsAndTheMarks) {
    PracticeSteps p{QUIZ, {}};
    ASSERT_EQ(step_take(p, "25 * 3").refusal, StepRefusal::NONE);
    // 25 is number 1 and 3 is number 5; 50, number 2, is still unused.
    EXPECT_TRUE(problem_number_used(p, 1));
    EXPECT_TRUE(problem_number_used(p, 5));
    EXPECT_FALSE(problem_number_used(p, 2));
    ASSERT_EQ(step_take(p, "75 + 50").refusal, StepRefusal::NONE);
    // The result is taken before the problem's own 75.
    EXPECT_FALSE(problem_number_used(p, 3));
    EXPECT_TRUE(problem_number_used(p, 2));
    // Steps go in reverse: first 75 + 50, then 25 * 3, and the third call finds nothing to take
    // back.
    EXPECT_TRUE(step_take_back(p));
    EXPECT_TRUE(step_take_back(p));
    EXPECT_FALSE(step_take_back(p));
    EXPECT_FALSE(problem_number_used(p, 1));
    // Needs both numbers free again: 25 from the first step and 50 from the second.
    EXPECT_EQ(step_take(p, "25 + 50").refusal, StepRefusal::NONE);
}

TEST(StepCheck, PlayerNumberIsTheFirstClosest) {
    struct Case {
        Problem problem;
        std::vector<const char*> steps;
        int64_t value;
        // Unsigned and 64 bits wide: from the target -2147483648 to the number 1 there are
        // 2147483649, more than an int32_t holds.
        uint64_t distance;
    };
    // Used numbers still count for the player. In the row with "9 + -9" the result 0 would be 1
    // away from the target 1, but it is left out, so 5 wins at distance 4.
    const Case cases[] = {
        {QUIZ, {}, 100, 852},
        {QUIZ, {"100 + 6", "106 * 3"}, 318, 634},
        // 950 and 954 are both 2 away: the earlier wins.
        {{{952, 950, 954, 1, 2, 3, 4}}, {}, 950, 2},
        {{{952, 954, 950, 1, 2, 3, 4}}, {}, 954, 2},
        {{{952, 100, 9, 4, 2, 50, 1}}, {"100 * 9", "900 + 50", "4 / 2"}, 950, 2},
        {{{952, 100, 9, 4, 2, 50, 1}}, {"4 / 2", "100 * 9", "900 + 50", "950 + 2"}, 952, 0},
        // A 0 of the problem counts only as its largest number; a result 0
        // never.
        {{{1, 0, 5, 9, -9, 7, 8}}, {"9 + -9"}, 5, 4},
        {{{-2, 0, -5, -7, 0, 0, 0}}, {}, 0, 2},
        {{{-2147483647 - 1, 2147483647, 1, 1, 1, 1, 1}}, {}, 1, 2147483649u},
    };
    for (const Case& c : cases) {
        PracticeSteps p{c.problem, {}};
        for (const char* s : c.steps)
            ASSERT_EQ(step_take(p, s).refusal, StepRefusal::NONE) << s;
        const PlayerNumber n = player_number(p);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.distance, c.distance);
    }
}

TEST(StepCheck, WholeAnswers) {
    // The working runs 106, 7950, 23850, 23800, 952. Blanks around ";" and a ";" at the end make
    // no extra step.
    StepsCheck ok = check_steps(QUIZ, "100+6; 106*75 ;7950*3;23850-50;23800/25;");
    EXPECT_TRUE(ok.valid);
    EXPECT_EQ(ok.practice.steps.size(), 5u);
    EXPECT_EQ(ok.number.value, 952);
    EXPECT_EQ(ok.number.distance, 0u);

    // With no step at all the answer is still valid, and the number is the closest of the six,
    // 100.
    StepsCheck none = check_steps(QUIZ, " ; ");
    EXPECT_TRUE(none.valid);
    EXPECT_EQ(none.number.value, 100);

    // The empty piece is not counted, so 106 * 106 is step 2. Only one 106 exists, and the left
    // operand takes it. The check stops there: "1+1" is not tried, and the first step stays in the
    // working.
    StepsCheck bad = check_steps(QUIZ, "100+6;;  106 * 106 ;1+1");
    EXPECT_FALSE(bad.valid);
    EXPECT_EQ(bad.practice.steps.size(), 1u);
    EXPECT_EQ(steps_check_message(bad), "paso 2 «106 * 106»: el número 106 ya está usado");

    // A hundred digits read as one number with no operator after it, so it is no step; the message
    // quotes the first 40 digits and "…".
    const std::string long_step(100, '7');
    StepsCheck huge = check_steps(QUIZ, long_step);
    EXPECT_EQ(steps_check_message(huge), "paso 1 «" + std::string(40, '7') +
                                             "…»: el paso no es de la forma "
                                             "«número operador número»");
}

// The search's own best working, fed back, is valid and reaches its value;
// the same working with one operand changed to a number nowhere in the
// problem is refused at that step.
TEST(StepCheck, AgreesWithTheSearch) {
    std::vector<Problem> problems = normal_problem_set(200, 22);
    for (const Problem& p : extended_problem_set(60, 22))
        problems.push_back(p);
    for (const Problem& p : database_like_problem_set(60, 22))
        problems.push_back(p);
    for (const Problem& p : small_signed_problem_set(80, 22))
        problems.push_back(p);
    int with_steps = 0;
    for (const Problem& problem : problems) {
        SCOPED_TRACE(testing::Message()
                     << problem.values[0] << " " << problem.values[1] << " " << problem.values[2]
                     << " " << problem.values[3] << " " << problem.values[4] << " "
                     << problem.values[5] << " " << problem.values[6]);
        // The order matters: prepare, run, then read. The best text, distance and value are read
        // before the next round searches another problem.
        const Position root = search_prepare(problem);
        search_run(root, nullptr);
        const SearchState& s = search_state();
        const std::vector<Operation> best = operation_list(s.best_text.data());
        std::string steps;
        for (const Operation& o : best)
            steps += operation_line(o) + ";";
        const StepsCheck check = check_steps(problem, steps);
        ASSERT_TRUE(check.valid) << steps << ": " << steps_check_message(check);
        // This is compared also when the search needs no step: then player_number must find the
        // same distance among the problem's numbers.
        EXPECT_EQ(check.number.distance, s.best_distance);
        // An empty working has no last step for back() and no operand to spoil.
        if (best.empty())
            continue;
        ++with_steps;
        EXPECT_EQ(check.practice.steps.back().operation.result, s.best_value);

        // The middle step: with 5 steps k is 2, so the third is spoilt, and the two before it must
        // still be accepted.
        const size_t k = best.size() / 2;
        std::string changed;
        for (size_t m = 0; m < best.size(); ++m) {
            Operation o = best[m];
            if (m == k)
                o.right = 1000000007;
            changed += operation_line(o) + ";";
        }
        const StepsCheck refused = check_steps(problem, changed);
        EXPECT_FALSE(refused.valid);
        EXPECT_EQ(refused.refused_step, static_cast<int>(k) + 1);
        EXPECT_EQ(refused.reason, "el número 1000000007 no está disponible");
    }
    // Guards against a test that passes because too many problems left the loop at the `continue`
    // above.
    EXPECT_GT(with_steps, 300);
}

// No working reaches closer than the search: the player's distance is
// never below the best one, also when the working is random.
TEST(StepCheck, NoWorkingBeatsTheSearch) {
    const char OPS[] = {'+', '-', '*', '/'};
    // A fixed start, so that each run makes the same steps and a failure can be repeated.
    uint64_t seed = 12345;
    auto next = [&seed] {
        // A linear congruential generator that relies on unsigned arithmetic wrapping at 2^64. Its
        // low bits repeat after short cycles, so the shift keeps the top 31.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>(seed >> 33);
    };
    for (const Problem& problem : small_signed_problem_set(150, 7)) {
        search_run(search_prepare(problem), nullptr);
        const uint64_t best = search_state().best_distance;
        PracticeSteps p{problem, {}};
        for (int tries = 0; tries < 60; ++tries) {
            // Built again for each try, so that new results can be drawn. Used numbers and zeros
            // stay in it, so some tries are refused.
            std::vector<int64_t> pool;
            for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k)
                pool.push_back(problem.values[k]);
            for (const PracticeStep& st : p.steps)
                pool.push_back(st.operation.result);
            // Drawn in statements of their own: inside one expression the order of the calls to
            // next() would not be fixed, and the steps could differ between compilers.
            const int64_t a = pool[next() % pool.size()];
            const int64_t b = pool[next() % pool.size()];
            // The verdict is not needed: a refused try changes nothing, and the next one goes on
            // from the same working.
            step_take(p, std::to_string(a) + " " + OPS[next() % 4] + " " + std::to_string(b));
        }
        // One check after all the tries is enough, since player_number looks at the result of
        // every accepted step, not only the last.
        EXPECT_GE(player_number(p).distance, best);
    }
}
