// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve --difficulty: its keys and its line, against the answers
// of --all and --simplest on the same problems.
#include <gtest/gtest.h>

#include <regex>

#include "reference_problem_sets.h"
#include "solve_test_run.h"
#include "solver/difficulty.h"

namespace {

// The text of a key's value: a number, true or false.
std::string value_of(const std::string& line, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("\"" + key + "\":([-0-9a-z]+)")))
        return "(none)";
    return m[1];
}

size_t number_of(const std::string& line, const std::string& key) {
    return static_cast<size_t>(std::stoll(value_of(line, key)));
}

std::string without_difficulty(const std::string& line) {
    static const std::regex keys(
        ",\"difficulty\":[0-9],\"exact_solutions\":[0-9]+,\"solutions_capped\":(true|false),"
        "\"fewest_steps\":[0-9]+,\"needs_division\":(true|false),\"largest_value\":-?[0-9]+");
    static const std::regex seconds("\"seconds\":[0-9.]+");
    return std::regex_replace(std::regex_replace(line, keys, ""), seconds, "");
}

}  // namespace

// The count of exact solutions is --all's count (to the cap, and marked
// past it), the steps those of --simplest's answer; the worked problems
// and seeded ones, 952 from 25 50 75 100 3 6 among them.
TEST(SolveDifficulty, AgreesWithAllAndSimplest) {
    std::vector<Problem> problems = worked_example_set();
    for (const Problem& p : normal_problem_set(40, 2911))
        problems.push_back(p);
    std::string input = problem_lines(problems);
    std::vector<std::string> measured =
        lines_of(run_solve_main({"--difficulty", "--json"}, input).out);
    std::vector<std::string> all = lines_of(run_solve_main({"--all", "--json"}, input).out);
    std::vector<std::string> simplest =
        lines_of(run_solve_main({"--simplest", "--json"}, input).out);
    ASSERT_EQ(measured.size(), problems.size());
    ASSERT_EQ(all.size(), problems.size());
    ASSERT_EQ(simplest.size(), problems.size());
    bool capped = false;
    for (size_t k = 0; k < problems.size(); ++k) {
        SCOPED_TRACE(measured[k]);
        size_t listed = number_of(all[k], "solution_count");
        bool exact = value_of(all[k], "exact") == "true";
        EXPECT_EQ(number_of(measured[k], "exact_solutions"),
                  exact ? std::min(listed, DIFFICULTY_SOLUTIONS_CAP) : 0);
        EXPECT_EQ(value_of(measured[k], "solutions_capped"),
                  exact && listed > DIFFICULTY_SOLUTIONS_CAP ? "true" : "false");
        capped = capped || value_of(measured[k], "solutions_capped") == "true";
        EXPECT_EQ(number_of(measured[k], "fewest_steps"), operation_count(simplest[k]));
        size_t band = number_of(measured[k], "difficulty");
        EXPECT_GE(band, 1u);
        EXPECT_LE(band, 5u);
    }
    EXPECT_TRUE(capped) << "no problem past the cap";
}

// The keys are added and nothing else changes; --simplest changes nothing
// of them; --check and standard input go with them.
TEST(SolveDifficulty, OnlyItsKeysAreAdded) {
    std::vector<Problem> problems = normal_problem_set(60, 2912);
    for (const Problem& p : database_like_problem_set(30, 2913))
        problems.push_back(p);
    std::string input = problem_lines(problems);
    std::vector<std::string> plain = lines_of(run_solve_main({"--json"}, input).out);
    std::vector<std::string> measured =
        lines_of(run_solve_main({"--json", "--difficulty"}, input).out);
    std::vector<std::string> simplest =
        lines_of(run_solve_main({"--json", "--difficulty", "--simplest"}, input).out);
    ASSERT_EQ(measured.size(), plain.size());
    ASSERT_EQ(simplest.size(), plain.size());
    for (size_t k = 0; k < plain.size(); ++k) {
        EXPECT_NE(measured[k], without_difficulty(measured[k]));
        EXPECT_EQ(without_difficulty(measured[k]), without_difficulty(plain[k]));
        for (const char* key : {"difficulty", "exact_solutions", "solutions_capped", "fewest_steps",
                                "needs_division", "largest_value"})
            EXPECT_EQ(value_of(simplest[k], key), value_of(measured[k], key)) << key;
    }
    SolveOutcome checked =
        run_solve_main({"--json", "--difficulty", "--check"}, "952 25 50 75 100 3 6 | 100+3\n");
    EXPECT_EQ(checked.status, 0) << checked.err;
    SolveOutcome alone =
        run_solve_main({"--json", "--difficulty", "952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(value_of(checked.out, "exact_solutions"), value_of(alone.out, "exact_solutions"));
    EXPECT_EQ(value_of(checked.out, "difficulty"), value_of(alone.out, "difficulty"));
    EXPECT_EQ(value_of(checked.out, "check_value"), "103");
}

// The text line, its words by the count: one, none and past the cap.
TEST(SolveDifficulty, TextLine) {
    struct Case {
        std::vector<std::string_view> problem;
        const char* line;
    };
    const Case cases[] = {
        {{"12", "8", "4"}, "Dificultad: 5 (1 solución exacta, 1 paso)\n"},
        {{"1000", "1", "2"}, "Dificultad: 5 (0 soluciones exactas, 1 paso)\n"},
        {{"100", "100", "75", "50", "25", "10", "5"},
         "Dificultad: 1 (1000 o más soluciones exactas, 0 pasos)\n"},
        {{"3", "9", "3"}, "Dificultad: 2 (2 soluciones exactas, 0 pasos)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> arguments{"--difficulty"};
        arguments.insert(arguments.end(), c.problem.begin(), c.problem.end());
        SolveOutcome got = run_solve_main(arguments);
        EXPECT_EQ(got.status, 0) << got.err;
        std::vector<std::string> lines = lines_of(got.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back() + "\n", c.line);
    }
    // The line stands after the operations and before the --all list.
    SolveOutcome both =
        run_solve_main({"--difficulty", "--all=1", "952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(without_times(both.out).substr(0, std::string(ANSWER_952).size()), ANSWER_952);
    EXPECT_EQ(lines_of(both.out)[11].substr(0, 12), "Dificultad: ");
    EXPECT_EQ(lines_of(both.out)[12].substr(0, 12), "Soluciones: ");
    SolveOutcome wrong = run_solve_main({"--difficulty=2", "952", "25", "50"});
    EXPECT_EQ(wrong.status, EXIT_USAGE);
    EXPECT_NE(wrong.err.find("--difficulty no lleva valor"), std::string::npos) << wrong.err;
}
