#include "solve_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "reference_problem_sets.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(std::vector<std::string_view> arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    int status = solve_main(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

// The time differs from run to run; everything else must not.
std::string without_times(const std::string& text) {
    static const std::regex text_time("Tiempo empleado: [0-9]+\\.[0-9]{6} segundos");
    static const std::regex json_time("\"seconds\":[0-9]+\\.[0-9]{6}\\}");
    std::string masked = std::regex_replace(text, text_time, "Tiempo empleado: T segundos");
    return std::regex_replace(masked, json_time, "\"seconds\":T}");
}

}  // namespace

TEST(SolveCli, AnswersAProblemOfTheCommandLine) {
    Outcome r = run({"952", "25", "50", "75", "100", "3", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(without_times(r.out),
              "Meta: 952  Números: 25 50 75 100 3 6\n"
              "Tiempo empleado: T segundos\n"
              "Extensión: 374 / 320\n"
              "Número obtenido: 952\n"
              "¡ Exacto !\n"
              "Operaciones:\n"
              "  100 + 6 = 106\n"
              "  106 * 75 = 7950\n"
              "  7950 * 3 = 23850\n"
              "  23850 - 50 = 23800\n"
              "  23800 / 25 = 952\n");
}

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

TEST(SolveCli, NegativeNumbersAreValuesNotOptions) {
    Outcome r = run({"--json", "335", "-49", "-27", "38", "43", "-96", "33"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(without_times(r.out),
              "{\"target\":335,\"numbers\":[-49,-27,38,43,-96,33],\"best_value\":335,"
              "\"exact\":true,\"best_text\":\"33,-49,-,-96,+,-27,*,43,-\","
              "\"positions_reached\":963,\"seen_count\":671,\"operations\":[\"33 - -49 = 82\","
              "\"82 + -96 = -14\",\"-14 * -27 = 378\",\"378 - 43 = 335\"],\"seconds\":T}\n");
}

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
        targets.push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(targets,
              (std::vector<std::string>{"{\"target\":500", "{\"target\":101", "{\"target\":999"}));
}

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
    EXPECT_EQ(std::count(json_one.out.begin(), json_one.out.end(), '\n'), 300);
}

TEST(SolveCli, BadArgumentsOfTheProblem) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* err;
    };
    const Case cases[] = {
        {{"952"},
         "numerante-solve: argumentos: hay 1 valor y se esperan de 2 a 7 (la meta y de uno a seis "
         "números)\n"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"},
         "numerante-solve: argumentos: hay 8 valores y se esperan de 2 a 7 (la meta y de uno a "
         "seis números)\n"},
        {{"952", "25", "5O"}, "numerante-solve: argumento 3: «5O» no es un número entero\n"},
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
        const char* first_line;
    };
    const Case cases[] = {
        {{"--fast", "952", "1"}, "numerante-solve: opción desconocida: «--fast»"},
        {{"-x"}, "numerante-solve: opción desconocida: «-x»"},
        {{"-j"}, "numerante-solve: -j necesita un número de hilos"},
        {{"-j", "0"}, "numerante-solve: -j: «0» no es un número de hilos de 1 a 1024"},
        {{"--jobs=muchos"},
         "numerante-solve: --jobs: «muchos» no es un número de hilos de 1 a 1024"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.arguments, "500 1 3 5 8 25 100\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.first_line) + "\nPrueba «numerante-solve --help».\n");
    }
}

TEST(SolveCli, HelpAndVersion) {
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Uso: numerante-solve [opciones] META N1")) << help.out;
    EXPECT_NE(help.out.find("--json"), std::string::npos);
    EXPECT_NE(help.out.find("-j N"), std::string::npos);
    Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("numerante-solve ") + NUMERANTE_VERSION + "\n");
}

TEST(SolveCli, DoubleDashEndsTheOptions) {
    Outcome r = run({"--json", "--", "-5", "-5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"best_value\":-5"), std::string::npos) << r.out;
}
