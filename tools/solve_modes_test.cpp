// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_modes.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "reference_problem_sets.h"
#include "solve_cli.h"
#include "solve_test_run.h"

namespace {

using Answer = SolveOutcome;

// Tests go through run_solve_main with arguments and standard input, so they check what the
// program prints and its status, not the functions of solve_modes.h directly.
Answer solve(std::vector<std::string_view> arguments, const std::string& input = "") {
    return run_solve_main(std::move(arguments), input);
}

// A JSON answer without the keys a mode may change and without the time.
std::string without_mode_keys(const std::string& line) {
    // Stops at the first quote, so it relies on best_text holding no escaped quote.
    static const std::regex text("\"best_text\":\"[^\"]*\",");
    static const std::regex operations("\"operations\":\\[[^\\]]*\\],");
    // The lists are nested, so a pattern that stopped at the first ']' would leave the rest
    // behind. The greedy match runs on to the ']' before solutions_cut.
    static const std::regex solutions(
        ",\"solution_count\":[0-9]+,\"solutions\":\\[.*\\],\"solutions_cut\":(true|false)");
    // The time differs from run to run and would make equal answers look different.
    static const std::regex seconds("\"seconds\":[0-9.]+");
    std::string out = std::regex_replace(line, text, "");
    out = std::regex_replace(out, operations, "");
    out = std::regex_replace(out, solutions, "");
    return std::regex_replace(out, seconds, "");
}

}  // namespace

// The modes change only their own keys, and the simplest never takes more
// operations than the search's own expression.
TEST(SolveModes, OnlyTheirKeysChange) {
    std::vector<Problem> problems = normal_problem_set(150, 41);
    for (const Problem& p : database_like_problem_set(50, 42))
        problems.push_back(p);
    std::string input = problem_lines(problems);
    std::vector<std::string> plain = lines_of(solve({"--json"}, input).out);
    std::vector<std::string> simplest = lines_of(solve({"--json", "--simplest"}, input).out);
    std::vector<std::string> both = lines_of(solve({"--json", "--all=5", "--simplest"}, input).out);
    // The sizes are checked first because the loop indexes the three lists together, answer k of
    // each belonging to the same problem.
    ASSERT_EQ(plain.size(), problems.size());
    ASSERT_EQ(simplest.size(), problems.size());
    ASSERT_EQ(both.size(), problems.size());
    for (size_t k = 0; k < plain.size(); ++k) {
        EXPECT_EQ(without_mode_keys(simplest[k]), without_mode_keys(plain[k]));
        // Both modes at once must leave the other keys alone too, not just --simplest by itself.
        EXPECT_EQ(without_mode_keys(both[k]), without_mode_keys(plain[k]));
        // Equal counts are allowed, since the search may already have found an expression with the
        // fewest operations.
        EXPECT_LE(operation_count(simplest[k]), operation_count(plain[k])) << simplest[k];
        EXPECT_NE(both[k].find("\"solutions\":["), std::string::npos) << both[k];
    }
}

TEST(SolveModes, SimplestInTheTextAnswer) {
    Answer r = solve({"--simplest", "602", "25", "100", "9", "6", "2", "5"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> lines = lines_of(r.out);
    // Guards the step back of three lines from the end just below.
    ASSERT_GE(lines.size(), 3u);
    // Only the tail is compared, so the lines before the operations may change without breaking
    // this test.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Operaciones:", "  100 * 6 = 600", "  600 + 2 = 602"}));
}

// 6 from 2, 3 and 1, checked by hand: 3 * 2 in one step; in two, 3 + 3 with
// 2 + 1, 4 + 2 with 3 + 1, 5 + 1 with 3 + 2 (largest result 6 in each, so
// in the order of their smallest results); every other way multiplies or
// divides by 1.
TEST(SolveModes, AllAsTextAndJson) {
    Answer text = solve({"--all", "6", "2", "3", "1"});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(
        text.out.ends_with("Soluciones: 4\n"
                           "  3 * 2 = 6\n"
                           "  2 + 1 = 3; 3 + 3 = 6\n"
                           "  3 + 1 = 4; 4 + 2 = 6\n"
                           "  3 + 2 = 5; 5 + 1 = 6\n"))
        << text.out;
    // Two of the four solutions are kept: the first two of the full order, with the cut announced.
    Answer cut = solve({"--all=2", "6", "2", "3", "1"});
    EXPECT_TRUE(
        cut.out.ends_with("Soluciones: 2 (lista cortada)\n"
                          "  3 * 2 = 6\n"
                          "  2 + 1 = 3; 3 + 3 = 6\n"))
        << cut.out;
    // A limit equal to the number of solutions cuts nothing, so solutions_cut must be false here.
    Answer json = solve({"--json", "--all=4", "6", "2", "3", "1"});
    // Without --simplest the search's own expression stays.
    EXPECT_NE(json.out.find("\"operations\":[\"3 + 2 = 5\",\"5 + 1 = 6\"],\"solution_count\":4,"
                            "\"solutions\":[[\"3 * 2 = 6\"],[\"2 + 1 = 3\",\"3 + 3 = 6\"],"
                            "[\"3 + 1 = 4\",\"4 + 2 = 6\"],[\"3 + 2 = 5\",\"5 + 1 = 6\"]],"
                            "\"solutions_cut\":false,\"seconds\":"),
              std::string::npos)
        << json.out;
    // A given number is a solution with no step.
    Answer given = solve({"--json", "--all=1", "100", "100", "75", "50", "25", "10", "5"});
    // The solution with no step is an empty array inside the list. The list is cut because 100 can
    // also be made in other ways, such as 75 + 25.
    EXPECT_NE(given.out.find("\"solution_count\":1,\"solutions\":[[]],\"solutions_cut\":true"),
              std::string::npos)
        << given.out;
    Answer given_text = solve({"--all=1", "100", "100", "75"});
    EXPECT_TRUE(given_text.out.ends_with("Soluciones: 1 (lista cortada)\n  100\n"))
        << given_text.out;
}

// One thread and eight must give the same bytes apart from the times. This would fail if answers
// came out of order or if working memory reused from an earlier problem changed a later answer.
TEST(SolveModes, ThreadsKeepTheLists) {
    std::string input = problem_lines(normal_problem_set(60, 43));
    Answer one = solve({"--json", "-j", "1", "--all=20", "--simplest"}, input);
    Answer many = solve({"--json", "-j", "8", "--all=20", "--simplest"}, input);
    static const std::regex seconds("\"seconds\":[0-9.]+");
    EXPECT_EQ(std::regex_replace(one.out, seconds, ""), std::regex_replace(many.out, seconds, ""));
}

// One case for each way to fail: no digits, below the minimum, a sign, a word, trailing text, and
// a number that does not fit in 64 bits.
TEST(SolveModes, BadLimits) {
    for (std::string_view option : {"--all=", "--all=0", "--all=-3", "--all=muchas", "--all=12x",
                                    "--all=99999999999999999999"}) {
        Answer r = solve({option, "500", "1", "3"});
        EXPECT_EQ(r.status, 2) << option;
        // Nothing may reach standard output, although the rest of the arguments form a valid
        // problem.
        EXPECT_EQ(r.out, "") << option;
        // The message must quote just the part after "--all=", which is six characters long.
        EXPECT_EQ(r.err, "numerante-solve: --all: «" + std::string(option.substr(6)) +
                             "» no es un número de soluciones de 1 a 1000000000\n"
                             "Prueba «numerante-solve --help».\n");
    }
    Answer help = solve({"--help"});
    EXPECT_NE(help.out.find("--simplest"), std::string::npos);
    EXPECT_NE(help.out.find("--all[=N]"), std::string::npos);
}
