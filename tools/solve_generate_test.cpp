// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_generate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "game/quiz_draw.h"
#include "solve_test_run.h"

namespace {

// The seven values of an input line.
std::vector<int64_t> values_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<int64_t> values;
    for (int64_t v; in >> v;)
        values.push_back(v);
    return values;
}

}  // namespace

TEST(SolveGenerate, ProblemsOfTheQuizsDrawAsTheInputReadsThem) {
    const SolveOutcome run = run_solve_main({"--generate", "1000", "--large", "2", "--seed", "7"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 1000u);
    for (const std::string& line : lines) {
        const std::vector<int64_t> v = values_of(line);
        ASSERT_EQ(v.size(), 7u) << line;
        EXPECT_GE(v[0], 101) << line;
        EXPECT_LE(v[0], 999) << line;
        std::map<int64_t, int> count;
        int large = 0;
        for (std::size_t i = 1; i < v.size(); ++i) {
            ++count[v[i]];
            large += v[i] == 25 || v[i] == 50 || v[i] == 75 || v[i] == 100;
        }
        EXPECT_EQ(large, 2) << line;
        for (const auto& [value, n] : count) {
            const bool big = value == 25 || value == 50 || value == 75 || value == 100;
            EXPECT_TRUE((big && n == 1) || (value >= 1 && value <= 10 && n <= 2)) << line;
        }
    }
    // The same seed, the same problems; another seed, others.
    EXPECT_EQ(run_solve_main({"--generate", "1000", "--large", "2", "--seed", "7"}).out, run.out);
    EXPECT_NE(run_solve_main({"--generate", "1000", "--large", "2", "--seed", "8"}).out, run.out);
    // Read back as problems, every one answered.
    const SolveOutcome solved = run_solve_main({"--json"}, run.out);
    EXPECT_EQ(solved.status, 0) << solved.err;
    EXPECT_EQ(lines_of(solved.out).size(), 1000u);
    EXPECT_EQ(solved.out.find("\"error\""), std::string::npos);
}

TEST(SolveGenerate, WithoutLargeEachProblemHasItsOwnCount) {
    const SolveOutcome run = run_solve_main({"--generate", "500", "--seed=3"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<int, int> counts;
    for (const std::string& line : lines_of(run.out)) {
        const std::vector<int64_t> v = values_of(line);
        ASSERT_EQ(v.size(), 7u);
        Problem p;
        for (int i = 0; i < 7; ++i)
            p.values[i] = static_cast<int32_t>(v[i]);
        ++counts[quiz_large_count(p)];
    }
    EXPECT_EQ(counts.size(), 5u) << "every count from 0 to 4";
}

TEST(SolveGenerate, UsageErrors) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--generate", "0"}, "--generate: «0» no es un número de problemas (un entero desde 1)"},
        {{"--generate", "x"}, "--generate: «x» no es un número de problemas (un entero desde 1)"},
        {{"--generate", "99999999999999999999"},
         "--generate: «99999999999999999999» no es un número de problemas (un entero desde 1)"},
        {{"--generate"}, "--generate necesita un número de problemas"},
        {{"--generate", "2", "--large", "5"}, "--large: «5» no es un número de grandes (de 0 a 4)"},
        {{"--generate", "2", "--large", "-1"},
         "--large: «-1» no es un número de grandes (de 0 a 4)"},
        {{"--generate", "2", "--seed", "-1"},
         "--seed: «-1» no es una semilla (un entero de 0 a 18446744073709551615)"},
        {{"--large", "2"}, "--large va con --generate"},
        {{"--seed", "2", "952", "25", "50"}, "--seed va con --generate"},
        {{"--generate", "2", "--json"}, "--generate no se combina con --json"},
        {{"--generate", "2", "--db", "x.dbf"}, "--generate no se combina con --db"},
        {{"--generate", "2", "952", "25"},
         "--generate no se combina con un problema en la línea de órdenes"},
        {{"--generate", "2", "--difficulty"}, "--generate no se combina con --difficulty"},
        {{"--generate", "2", "--band", "0"},
         "--band: «0» no es una banda de dificultad (de 1 a 5)"},
        {{"--generate", "2", "--band", "6"},
         "--band: «6» no es una banda de dificultad (de 1 a 5)"},
        {{"--generate", "2", "--band"}, "--band necesita una banda de dificultad (de 1 a 5)"},
        {{"--band", "3", "952", "25", "50"}, "--band va con --generate"},
    };
    for (const Case& c : cases) {
        const SolveOutcome run = run_solve_main(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "numerante-solve: " + c.message + "\nPrueba «numerante-solve --help».\n");
    }
}

// Each problem of a drill is of its band, as --difficulty tells it, with
// the large ones asked for; the same seed draws the same ones.
TEST(SolveGenerate, ProblemsOfOneBand) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* band;
        int large;  // -1: any
    };
    const Case cases[] = {
        {{"--generate", "40", "--band", "5", "--seed", "3"}, "5", -1},
        {{"--generate", "30", "--band", "1", "--large", "0", "--seed", "4"}, "1", 0},
        {{"--generate", "30", "--band=2", "--large=4", "--seed=5"}, "2", 4},
        {{"--generate", "30", "--band", "3", "--large", "1"}, "3", 1},
    };
    for (const Case& c : cases) {
        const std::string band = c.band;
        SCOPED_TRACE(band);
        const SolveOutcome run = run_solve_main(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        ASSERT_EQ(lines.size(), static_cast<size_t>(std::stoi(std::string(c.arguments[1]))));
        const SolveOutcome measured = run_solve_main({"--difficulty", "--json"}, run.out);
        ASSERT_EQ(measured.status, 0) << measured.err;
        const std::vector<std::string> answers = lines_of(measured.out);
        ASSERT_EQ(answers.size(), lines.size());
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_NE(answers[k].find("\"difficulty\":" + band + ","), std::string::npos)
                << answers[k];
            if (c.large >= 0) {
                Problem p;
                const std::vector<int64_t> v = values_of(lines[k]);
                ASSERT_EQ(v.size(), 7u);
                for (int i = 0; i < 7; ++i)
                    p.values[i] = static_cast<int32_t>(v[i]);
                EXPECT_EQ(quiz_large_count(p), c.large) << lines[k];
            }
        }
    }
    EXPECT_EQ(run_solve_main({"--generate", "20", "--band", "4", "--seed", "9"}).out,
              run_solve_main({"--generate", "20", "--band", "4", "--seed", "9"}).out);
}

// A band that does not come within the tries is an error that says which,
// after the problems that came.
TEST(SolveGenerate, ABandThatDoesNotCome) {
    // One try a problem: some seed's draws come in band 2 only now and then.
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        GenerateOptions options{100, 4, seed, 2, 1};
        const int out = memfd_create("out", MFD_CLOEXEC);
        std::string error;
        bool done;
        {
            OutputFile file(out, 4096);
            done = generate_problems(options, file, error);
        }
        const std::string written = read_back(out);
        if (done)
            continue;
        EXPECT_EQ(error, "no hay problemas de la banda 2 con 4 grandes");
        // What came before is written, each of the band.
        const SolveOutcome measured = run_solve_main({"--difficulty", "--json"}, written);
        for (const std::string& answer : lines_of(measured.out))
            EXPECT_NE(answer.find("\"difficulty\":2,"), std::string::npos) << answer;
        return;
    }
    ADD_FAILURE() << "every seed gave a problem of band 2 at each first try";
}

TEST(SolveGenerate, TheLineOfAProblem) {
    EXPECT_EQ(problem_input_line(Problem{{952, 25, 50, 75, 100, 3, 6}}), "952 25 50 75 100 3 6\n");
}
