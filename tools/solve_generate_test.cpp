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
    };
    for (const Case& c : cases) {
        const SolveOutcome run = run_solve_main(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "numerante-solve: " + c.message + "\nPrueba «numerante-solve --help».\n");
    }
}

TEST(SolveGenerate, TheLineOfAProblem) {
    EXPECT_EQ(problem_input_line(Problem{{952, 25, 50, 75, 100, 3, 6}}), "952 25 50 75 100 3 6\n");
}
