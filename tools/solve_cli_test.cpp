// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "reference_problem_sets.h"
#include "solve_test_run.h"

namespace {

using Outcome = SolveOutcome;

// Drives the whole command line in-process and compares its exit status, answers and error texts
// with what is expected. Most tests pass arguments, and perhaps text for standard input, to run,
// which hands them to run_solve_main and returns status, out and err. Two tests call
// parse_solve_options to look at the parsed options, and the terminal test calls solve_main on
// real descriptors. Answers carry an elapsed time that differs between runs, so whole texts are
// compared after without_times, which leaves T in its place. Messages are compared to the byte, so
// a change of wording must be made here too.
Outcome run(std::vector<std::string_view> arguments, const std::string& input = "") {
    return run_solve_main(std::move(arguments), input);
}

}  // namespace

TEST(SolveCli, AnswersAProblemOfTheCommandLine) {
    Outcome r = run({"952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(without_times(r.out), ANSWER_952);
}

// The most 6 and 5 give is 6 * 5 = 30, far from 999. The status is still 0, because it tells that
// the problem was answered, not that the target was reached. The four numbers left out are shown
// as 0.
TEST(SolveCli, NotExactAndFewerNumbers) {
    Outcome r = run({"999", "6", "5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(without_times(r.out),
              "Meta: 999  Números: 6 5 0 0 0 0\n"
              "Tiempo empleado: T segundos\n"
              "Extensión: 0 / 0\n"
              "Número obtenido: 30\n"
              "Operaciones:\n"
              "  6 * 5 = 30\n");
}

// Each dash here is followed by a digit, which makes it a value. best_text is the postfix form of
// the operations: "33,-49,-" is 33 - -49 = 82, and each later pair, such as "-96,+", works on the
// result so far.
TEST(SolveCli, NegativeNumbersAreValuesNotOptions) {
    Outcome r = run({"--json", "335", "-49", "-27", "38", "43", "-96", "33"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(without_times(r.out),
              "{\"target\":335,\"numbers\":[-49,-27,38,43,-96,33],\"best_value\":335,"
              "\"exact\":true,\"best_text\":\"33,-49,-,-96,+,-27,*,43,-\","
              "\"positions_reached\":963,\"seen_count\":671,\"operations\":[\"33 - -49 = 82\","
              "\"82 + -96 = -14\",\"-14 * -27 = 378\",\"378 - 43 = 335\"],\"seconds\":T}\n");
}

// The target is itself one of the numbers, so no operation is needed: best_text is that number
// alone and the list stays empty. --json comes last to show that options may follow the values.
TEST(SolveCli, JsonOfASingleNumber) {
    Outcome r = run({"100", "100", "75", "50", "25", "10", "5", "--json"});
    EXPECT_EQ(without_times(r.out),
              "{\"target\":100,\"numbers\":[100,75,50,25,10,5],\"best_value\":100,"
              "\"exact\":true,\"best_text\":\"100\",\"positions_reached\":0,\"seen_count\":0,"
              "\"operations\":[],\"seconds\":T}\n");
}

TEST(SolveCli, StandardInputInOrderWithBadLinesReported) {
    Outcome r = run({"--json", "-j", "3"},
                    "# problems\n"
                    "500 1 3 5 8 25 100\n"
                    "\n"
                    "500 1 3 5 8 25\n"
                    "101,100,1,1,1,1,1\n"
                    "1 2 3 4 5 6 ocho\n"
                    "999 1 2 3 4 5 6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "numerante-solve: línea 4: hay 6 valores y se esperan 7 (la meta y seis números)\n"
              "numerante-solve: línea 6: «ocho» no es un número entero\n");
    std::istringstream lines(r.out);
    std::vector<std::string> targets;
    for (std::string line; std::getline(lines, line);) {
        // The target is the first member of the JSON object, so the text up to the first comma is
        // enough to tell which problem a line answers.
        targets.push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(targets,
              (std::vector<std::string>{"{\"target\":500", "{\"target\":101", "{\"target\":999"}));
}

// With several threads a later problem may be finished before an earlier one, yet the output must
// match that of a single thread. The four runs also cover the spellings -j 1, -j8, --jobs=1 and
// --jobs 8.
TEST(SolveCli, ThreadsKeepTheOrderOfTheAnswers) {
    std::string input;
    for (const Problem& p : normal_problem_set(300, 5)) {
        for (int32_t v : p.values)
            input += std::to_string(v) + " ";
        input += "\n";
    }
    Outcome one = run({"-j", "1"}, input);
    Outcome many = run({"-j8"}, input);
    Outcome json_one = run({"--json", "--jobs=1"}, input);
    Outcome json_many = run({"--json", "--jobs", "8"}, input);
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(without_times(one.out), without_times(many.out));
    EXPECT_EQ(without_times(json_one.out), without_times(json_many.out));
    // Equal outputs could both be short; the count of lines shows that each of the 300 problems
    // got its answer.
    EXPECT_EQ(std::count(json_one.out.begin(), json_one.out.end(), '\n'), 300);
}

TEST(SolveCli, ThreadsKeepMessagesAndAnswersInOrderThroughRunsOfCheapLines) {
    // Long runs of comments, blank and wrong lines between problems, so
    // that batches of messages alone alternate with batches to search.
    std::string input;
    int k = 0;
    for (const Problem& p : normal_problem_set(60, 9)) {
        const int run = (k++ % 4) * 150;
        for (int i = 0; i < run; ++i)
            input += i % 3 == 0 ? "# note\n" : i % 3 == 1 ? "\n" : "1 2 tres\n";
        for (int32_t v : p.values)
            input += std::to_string(v) + " ";
        input += "\n";
    }
    for (const char* mode : {"--json", "--check"}) {
        Outcome one = run({mode, "-j", "1"}, input);
        Outcome many = run({mode, "-j", "8"}, input);
        EXPECT_EQ(one.status, 1) << mode;
        EXPECT_EQ(without_times(many.out), without_times(one.out)) << mode;
        EXPECT_EQ(many.err, one.err) << mode;
    }
    Outcome one = run({"--json", "-j", "1"}, input);
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 60);
    EXPECT_EQ(std::count(one.err.begin(), one.err.end(), '\n'), 15 * (0 + 50 + 100 + 150));
}

TEST(SolveCli, BadArgumentsOfTheProblem) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* err;
    };
    const Case cases[] = {
        {{"952", "25", "5O"}, "numerante-solve: argumento 3: «5O» no es un número entero\n"},
        // Taken for a number, not an option, by its digit after the sign.
        {{"5", "5", "-0x"}, "numerante-solve: argumento 3: «-0x» no es un número entero\n"},
        {{"952", "-3000000000"},
         "numerante-solve: argumento 2: «-3000000000» no cabe en 32 bits (de -2147483648 a "
         "2147483647)\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST(SolveCli, UsageErrors) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string first_line;
    };
    const std::string long_option = "--" + std::string(60, 'x');
    const Case cases[] = {
        {{"--fast", "952", "1"}, "numerante-solve: opción desconocida: «--fast»"},
        {{"-x"}, "numerante-solve: opción desconocida: «-x»"},
        {{"-j"}, "numerante-solve: -j necesita un número de hilos"},
        {{"-j", "0"}, "numerante-solve: -j: «0» no es un número de hilos (un entero desde 1)"},
        {{"-j", "-2"}, "numerante-solve: -j: «-2» no es un número de hilos (un entero desde 1)"},
        {{"--jobs=muchos"},
         "numerante-solve: --jobs: «muchos» no es un número de hilos (un entero desde 1)"},
        {{long_option}, "numerante-solve: opción desconocida: «--" + std::string(38, 'x') + "…»"},
        // A problem of the command line with too few or too many values.
        {{"952"},
         "numerante-solve: argumentos: hay 1 valor y se esperan de 2 a 7 (la meta y de uno a seis "
         "números)"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"},
         "numerante-solve: argumentos: hay 8 valores y se esperan de 2 a 7 (la meta y de uno a "
         "seis números)"},
        {{"--all", "3", "1", "2", "3", "4", "5", "6", "7", "8"},
         "numerante-solve: argumentos: hay 9 valores y se esperan de 2 a 7 (la meta y de uno a "
         "seis números)"},
        {{"--all", "0", "1", "2", "3", "4", "5", "6", "7"},
         "numerante-solve: --all: «0» no es un número de soluciones de 1 a 1000000000"},
        {{"--db"}, "numerante-solve: --db necesita el nombre de un fichero"},
        {{"--jobs"}, "numerante-solve: --jobs necesita un número de hilos"},
        {{"-hj"}, "numerante-solve: -j necesita un número de hilos"},
        {{"-hx", "5", "5"}, "numerante-solve: opción desconocida: «-x»"},
        {{"--json=yes", "5", "5"}, "numerante-solve: --json no lleva valor"},
        {{"--help=1"}, "numerante-solve: --help no lleva valor"},
        {{"--j", "5", "5"}, "numerante-solve: opción ambigua: «--j» (--json, --jobs)"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.arguments, "500 1 3 5 8 25 100\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.first_line + "\nPrueba «numerante-solve --help».\n");
    }
}

// "--all N" with a space takes N as the limit only where the values would
// not make a problem otherwise.
TEST(SolveCli, AllWithASpaceTakesItsLimitWhereTheValuesAskForIt) {
    struct Case {
        std::vector<std::string_view> arguments;
        size_t limit;
        std::vector<std::string_view> values;
    };
    // Eight values cannot be a problem, so the one after --all becomes the limit and seven remain.
    // "6 2 3 1" already is a target with three numbers, so nothing is taken and the limit stays 0.
    // A lone 4 is no problem, and with --db there are no values to give, so in both cases it is
    // the limit. The form with "=" needs no such choice.
    const Case cases[] = {
        {{"--all", "3", "602", "25", "100", "9", "6", "2", "5"},
         3,
         {"602", "25", "100", "9", "6", "2", "5"}},
        {{"602", "25", "100", "9", "6", "2", "5", "--all", "3"},
         3,
         {"602", "25", "100", "9", "6", "2", "5"}},
        {{"--all", "6", "2", "3", "1"}, 0, {"6", "2", "3", "1"}},
        {{"--all", "4"}, 4, {}},
        {{"--db", "x.dbf", "--all", "4"}, 4, {}},
        {{"--all=2", "6", "2", "3", "1"}, 2, {"6", "2", "3", "1"}},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<SolveOptions> options = parse_solve_options(c.arguments, error);
        // ASSERT rather than EXPECT, since the lines below dereference the options.
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_TRUE(options->modes.all);
        EXPECT_EQ(options->modes.all_limit, c.limit) << c.arguments.size();
        EXPECT_EQ(options->problem_arguments, c.values);
    }
    // The same choice when the problem comes from standard input. 6 can be made as 2 * 3 and as 1
    // + 2 + 3, so a limit of 2 is reached and the list is reported as cut.
    Outcome spaced = run({"--all", "2"}, "6 2 3 1 0 0 0\n");
    Outcome joined = run({"--all=2"}, "6 2 3 1 0 0 0\n");
    EXPECT_EQ(spaced.status, 0);
    EXPECT_NE(spaced.out.find("Soluciones: 2 (lista cortada)"), std::string::npos) << spaced.out;
    EXPECT_EQ(without_times(spaced.out), without_times(joined.out));
}

// Options and values in any order; a negative number is a value wherever it
// stands, except as the value of an option.
TEST(SolveCli, OptionsAmongTheValues) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::vector<std::string_view> values;
        int threads;
        bool json;
    };
    const Case cases[] = {
        {{"10", "-5", "15"}, {"10", "-5", "15"}, 0, false},
        {{"-5", "-j4", "-5"}, {"-5", "-5"}, 4, false},
        {{"10", "--jobs=4", "-5", "--json"}, {"10", "-5"}, 4, true},
        {{"--jobs", "3", "-1", "-2"}, {"-1", "-2"}, 3, false},
        {{"-j", "2", "--json", "--", "-j", "--json"}, {"-j", "--json"}, 2, true},
        {{"1", "--", "--", "-5"}, {"1", "--", "-5"}, 0, false},
        {{"--db", "--", "--js"}, {}, 0, true},
        {{"--jso", "-hj", "7", "3", "4"}, {"3", "4"}, 7, true},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<SolveOptions> options = parse_solve_options(c.arguments, error);
        ASSERT_TRUE(options.has_value()) << c.arguments.front() << ": " << error;
        EXPECT_EQ(options->problem_arguments, c.values) << c.arguments.front();
        EXPECT_EQ(options->threads, c.threads) << c.arguments.front();
        EXPECT_EQ(options->json, c.json) << c.arguments.front();
    }
    // The same twice: nothing of a parse is left for the next.
    std::string error;
    const std::string_view cluster[] = {"-hj"};
    EXPECT_FALSE(parse_solve_options(cluster, error));
    const std::string_view plain[] = {"-j3", "9", "-9"};
    std::optional<SolveOptions> again = parse_solve_options(plain, error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->threads, 3);
    EXPECT_FALSE(again->help);
    EXPECT_EQ(run({"10", "-5", "15"}).status, 0);
}

TEST(SolveCli, ThreadsAreCappedAtFourAProcessor) {
    // The cap depends on the machine, so it is asked for instead of written down; with one
    // processor it is 4.
    const int most = solve_max_threads();
    EXPECT_GE(most, 4);
    struct Case {
        std::string_view value;
        int threads;
    };
    // Leading zeros are accepted, and a number too long for any integer type is lowered to the cap
    // like 100000 instead of being refused.
    const Case cases[] = {
        {"1", 1}, {"3", 3}, {"0004", 4}, {"100000", most}, {"99999999999999999999999", most}};
    for (const Case& c : cases) {
        std::string error;
        const std::string_view arguments[] = {"-j", c.value};
        std::optional<SolveOptions> options = parse_solve_options(arguments, error);
        ASSERT_TRUE(options.has_value()) << c.value << ": " << error;
        EXPECT_EQ(options->threads, std::min(c.threads, most)) << c.value;
    }
    Outcome help = run({"--help"});
    EXPECT_NE(help.out.find("como mucho cuatro por procesador: " + std::to_string(most) +
                            " en esta máquina"),
              std::string::npos)
        << help.out;
}

TEST(SolveCli, HelpAndVersion) {
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Uso: numerante-solve [opciones] META N1")) << help.out;
    EXPECT_NE(help.out.find("--json"), std::string::npos);
    EXPECT_NE(help.out.find("-j N"), std::string::npos);
    Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("numerante-solve ") + NUMERANTE_VERSION + "\n" +
                               NUMERANTE_VERSION_NOTICE);
    // The comparison above uses the constant itself and would pass whatever the notice said; this
    // looks for the licence in the text.
    EXPECT_NE(version.out.find("Licencia GPLv3 o posterior"), std::string::npos);
}

// After "--" the two values are a target of -5 and the single number -5, the smallest problem
// accepted, and the --json before it still applies.
TEST(SolveCli, DoubleDashEndsTheOptions) {
    Outcome r = run({"--json", "--", "-5", "-5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"best_value\":-5"), std::string::npos) << r.out;
}

// At a terminal with no problem given it says what it waits for, then reads
// the lines typed up to Ctrl-D; from a file or pipe it says nothing.
TEST(SolveCli, AtATerminalItSaysItReadsStandardInput) {
    // A pseudo-terminal stands in for the user: what is written to master arrives at terminal as
    // if typed. O_NOCTTY keeps either end from becoming the controlling terminal of the test
    // process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The other end can be opened only after grantpt and unlockpt, in this order.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // \x04 is Ctrl-D. At the start of a line the terminal turns it into an end of file, without
    // which solve_main would wait for more input. Both are written beforehand, as nobody types
    // while solve_main runs.
    const std::string typed = "500 1 3 5 8 25 100\n\x04";
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const int out = memfd_create("out", MFD_CLOEXEC);
    const int err = memfd_create("err", MFD_CLOEXEC);
    const std::string_view arguments[] = {"--json"};
    const int status = solve_main(arguments, terminal, out, err);
    close(terminal);
    close(master);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(read_back(out).starts_with("{\"target\":500,")) << "answered";
    EXPECT_EQ(read_back(err),
              "numerante-solve: lee los problemas de la entrada estándar, uno por línea (la meta "
              "y seis\nnúmeros, como 952 25 50 75 100 3 6); Ctrl-D termina, y\n«numerante-solve "
              "--help» da la ayuda.\n");
    // The same problem without a terminal must leave err empty, or scripts would get the notice
    // among their errors.
    EXPECT_EQ(run({"--json"}, "500 1 3 5 8 25 100\n").err, "");
}

// With five zeros and a 5 the nearest to 17 is the 5 itself, so there is no step and the
// "Operaciones:" heading is left out as well.
TEST(SolveCli, TextFormOfNoStepAndOfNegativeOperands) {
    Outcome alone = run({"17", "0", "0", "0", "0", "0", "5"});
    EXPECT_EQ(without_times(alone.out),
              "Meta: 17  Números: 0 0 0 0 0 5\n"
              "Tiempo empleado: T segundos\n"
              "Extensión: 0 / 0\n"
              "Número obtenido: 5\n");
    // The text form puts negative operands in parentheses but not results, unlike the JSON form,
    // which writes "33 - -49 = 82".
    Outcome negative = run({"335", "-49", "-27", "38", "43", "-96", "33"});
    EXPECT_NE(without_times(negative.out)
                  .find("Operaciones:\n"
                        "  33 - (-49) = 82\n"
                        "  82 + (-96) = -14\n"
                        "  (-14) * (-27) = 378\n"
                        "  378 - 43 = 335\n"),
              std::string::npos)
        << negative.out;
    // Three values make a problem, so -6 is the target and not the limit of --all.
    Outcome all = run({"--all", "-6", "-2", "3"});
    EXPECT_TRUE(all.out.ends_with("Soluciones: 1\n  3 * (-2) = -6\n")) << all.out;
}
