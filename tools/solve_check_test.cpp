// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_check.h"

#include <gtest/gtest.h>

#include <regex>

#include "solve_test_run.h"

namespace {}  // namespace

// Runs the solver's command whole, through run_solve_main, and compares exit status, standard
// output and standard error for --check. Solving times vary, so without_times masks them before
// outputs are compared. This first case has a target of 952: 100 * 3 = 300 and 300 + 50 = 350
// leave the player 602 away. It also shows that «x» is printed back as «*» and that missing blanks
// or a final «;» do no harm.
TEST(SolveCheck, ValidStepsFollowTheAnswer) {
    SolveOutcome r = run_solve_main(
        {"--check", "100 x 3 = 300;300+50 ;", "952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(without_times(r.out), std::string(ANSWER_952) +
                                        "Tus operaciones:\n"
                                        "  100 * 3 = 300\n"
                                        "  300 + 50 = 350\n"
                                        "Tu número: 350, a 602\n"
                                        "Igualas al mejor: no\n");
}

TEST(SolveCheck, MatchingTheBest) {
    SolveOutcome r = run_solve_main({"--check", "6*5;30*4", "999", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Tu número: 120, a 879\nIgualas al mejor: no\n"), std::string::npos);
    // Step 2 has used up the only 4, so step 4 is refused.
    r = run_solve_main({"--check", "6*5;30*4;120*2;240*4", "999", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "numerante-solve: paso 4 «240*4»: el número 4 ya está usado\n");
    // All six numbers used once: 30, 120, 240, 720 and 721, which is 278 short of 999.
    r = run_solve_main(
        {"--check", "6*5;30*4;120*2;240*3;720+1", "999", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Tu número: 721, a 278\nIgualas al mejor: no\n"), std::string::npos);
    // Here 4 can be used a second time because 3 + 1 has made a new one. The result, 960, is 39
    // away, as close as the best.
    r = run_solve_main(
        {"--check", "6*5;30*4;3+1;120*4;480*2", "999", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Tu número: 960, a 39\nIgualas al mejor: sí\n"), std::string::npos);
}

TEST(SolveCheck, ARefusedStepNamesItselfOnStandardError) {
    SolveOutcome r =
        run_solve_main({"--check", "100 + 6; 106 / 4", "952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(r.status, 1);
    // A number neither given nor made is «no está disponible», a different message from the «ya
    // está usado» of a spent one.
    EXPECT_EQ(r.err, "numerante-solve: paso 2 «106 / 4»: el número 4 no está disponible\n");
    EXPECT_EQ(without_times(r.out), ANSWER_952);
}

TEST(SolveCheck, JsonKeys) {
    SolveOutcome r = run_solve_main(
        {"--json", "--check", "100+6;106*75", "952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(r.status, 0);
    // The number that counts is the closest one reached, not the last: 106 is 846 from 952, while
    // 7950 is 6998 away.
    EXPECT_NE(without_times(r.out).find(
                  "\"seconds\":T,\"check_steps\":[\"100 + 6 = 106\",\"106 * 75 = 7950\"],"
                  "\"check_value\":106,\"check_distance\":846,\"check_matches_best\":false,"
                  "\"check_error\":null}\n"),
              std::string::npos)
        << r.out;
    r = run_solve_main(
        {"--json", "--check", "100+6;6-3", "952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "numerante-solve: paso 2 «6-3»: el número 6 ya está usado\n");
    // The step accepted before the refusal is still listed, while the value, distance and match
    // become null.
    EXPECT_NE(
        without_times(r.out).find("\"check_steps\":[\"100 + 6 = 106\"],\"check_value\":null,"
                                  "\"check_distance\":null,\"check_matches_best\":null,"
                                  "\"check_error\":\"paso 2 «6-3»: el número 6 ya está usado\"}\n"),
        std::string::npos)
        << r.out;
}

TEST(SolveCheck, SimplestBestAndStandardInput) {
    const std::string input =
        "602 25 100 9 6 2 5 | 100 * 6 = 600; 600 + 2\n"
        "# a comment\n"
        "\n"
        "500 1 3 5 8 25 100\n"
        "500 1 3 5 8 25 100 | 3 - 5\n"
        "500 1 3 5 8 25 100 |\n"
        "| 100+6\n"
        " \t|\n"
        "# a note | 1 + 1\n";
    SolveOutcome r = run_solve_main({"--check", "--simplest", "--json"}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "numerante-solve: línea 4: falta «|» y tus operaciones tras el problema\n"
              "numerante-solve: línea 5: paso 1 «3 - 5»: la resta daría cero o un número "
              "negativo\n"
              "numerante-solve: línea 7: falta el problema antes de «|»\n"
              "numerante-solve: línea 8: falta el problema antes de «|»\n");
    const std::string out = without_times(r.out);
    // The best shown simplest, and the player as close as it.
    EXPECT_NE(out.find("\"operations\":[\"100 * 6 = 600\",\"600 + 2 = 602\"]"), std::string::npos)
        << out;
    EXPECT_NE(out.find("\"check_value\":602,\"check_distance\":0,\"check_matches_best\":true"),
              std::string::npos);
    // No steps: the player's number is the largest given.
    EXPECT_NE(out.find("\"check_steps\":[],\"check_value\":100,\"check_distance\":400"),
              std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
}

TEST(SolveCheck, UsageMistakes) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--check", "--db", "Numera.dbf"}, "--check no se combina con --db"},
        // The steps without their problem, or with the target alone.
        {{"--check", "1 + 3"},
         "argumentos: hay 0 valores y se esperan de 2 a 7 (la meta y de uno a seis números)"},
        {{"--check", "1 + 3", "5"},
         "argumentos: hay 1 valor y se esperan de 2 a 7 (la meta y de uno a seis números)"},
    };
    for (const Case& c : cases) {
        const SolveOutcome u = run_solve_main(c.arguments, "5 1 2 3 4 5 6 | 1 + 3\n");
        EXPECT_EQ(u.status, 2) << c.message;
        EXPECT_EQ(u.out, "");
        EXPECT_EQ(u.err, std::string("numerante-solve: ") + c.message +
                             "\nPrueba «numerante-solve --help».\n");
    }
    const SolveOutcome r = run_solve_main({"--help"});
    EXPECT_NE(r.out.find("  --check      comprueba tus operaciones"), std::string::npos);
}
