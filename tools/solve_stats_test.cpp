// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/problem_fields.h"
#include "game/rounds_table.h"
#include "game/rules.h"
#include "solve_test_run.h"
#include "temp_dir.h"
#include "text/cp850.h"

namespace {

// Two players' rounds: one exact, one a number away from a best it
// missed, one with no number.
std::vector<RoundRecord> kept() {
    RoundRecord a;
    a.date = {2027, 1, 3};
    a.player = "Begoña"_cp;
    a.problem = Problem{{952, 25, 50, 75, 100, 3, 6}};
    a.rules = rule_set_info(RuleSet::QUIZ_30).code;
    a.mode = ROUND_MODE_WRITE;
    a.value = 952;
    a.distance = 0;
    a.seconds = 20;
    a.points = 10;
    a.rival = 952;
    a.difficulty = 4;
    RoundRecord b = a;
    b.problem = Problem{{101, 1, 1, 1, 1, 1, 1}};
    b.value = 7;
    b.distance = 94;
    b.best_distance = 92;  // (1 + 1 + 1) * (1 + 1 + 1)
    b.seconds = 30;
    b.points = 0;
    b.rival.reset();
    b.difficulty.reset();
    RoundRecord c = b;
    c.player = "Luis";
    c.date = {2026, 12, 31};
    c.value.reset();
    c.distance.reset();
    c.seconds = 31;
    return {a, b, c};
}

std::string kept_file(const TempDir& dir) {
    const std::string name = dir.file("Rondas.dbf");
    for (const RoundRecord& r : kept()) {
        EXPECT_EQ(rounds_append(name, r, {2027, 1, 3}).outcome, RoundsOutcome::done);
    }
    return name;
}

}  // namespace

TEST(SolveStats, TextOfAFile) {
    TempDir dir;
    const std::string name = kept_file(dir);
    const SolveOutcome r = run_solve_main({"--stats", name});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string want =
        "Fichero: " + name +
        "\n"
        "Rondas: 3\n"
        "Exactas: 1 (33.3 %)\n"
        "Como la mejor: 1 (33.3 %)\n"
        "Distancia media: 47.0\n"
        "Tiempo medio: 27.0 s\n"
        "Puntos: 10\n"
        "\n"
        "Por jugador             rondas  exactas    mejor distancia   tiempo  puntos\n"
        "  Begoña                     2   50.0 %   50.0 %      47.0   25.0 s      10\n"
        "  Luis                       1    0.0 %    0.0 %         -   31.0 s       0\n"
        "\n"
        "Por números grandes     rondas  exactas    mejor distancia   tiempo  puntos\n"
        "  0                          2    0.0 %    0.0 %      94.0   30.5 s       0\n"
        "  4                          1  100.0 %  100.0 %       0.0   20.0 s      10\n"
        "\n"
        "Por mes                 rondas  exactas    mejor distancia   tiempo  puntos\n"
        "  2026-12                    1    0.0 %    0.0 %         -   31.0 s       0\n"
        "  2027-01                    2   50.0 %   50.0 %      47.0   25.0 s      10\n"
        "\n"
        "Por banda de dificultad rondas  exactas    mejor distancia   tiempo  puntos\n"
        "  banda 4                    1  100.0 %  100.0 %       0.0   20.0 s      10\n"
        "  sin banda                  2    0.0 %    0.0 %      94.0   30.5 s       0\n"
        "\n"
        "Últimas rondas:\n"
        "  2027-01-03  Begoña  Meta: 952  Números: 25 50 75 100 3 6\n"
        "    Número: 952  Puntos: 10  Segundos: 20  Rival: 952\n"
        "    Mejor: 952 (100 + 3 = 103; 75 * 6 = 450; 450 / 50 = 9; 103 * 9 = 927; 927 + 25 = "
        "952)\n"
        "  2027-01-03  Begoña  Meta: 101  Números: 1 1 1 1 1 1\n"
        "    Número: 7 (a 94)  Puntos: 0  Segundos: 30\n"
        "    Mejor: 9 (1 + 1 = 2; 2 + 1 = 3; 1 + 1 = 2; 2 + 1 = 3; 3 * 3 = 9)\n"
        "  2026-12-31  Luis  Meta: 101  Números: 1 1 1 1 1 1\n"
        "    Número: ninguno  Puntos: 0  Segundos: 31\n"
        "    Mejor: 9 (1 + 1 = 2; 2 + 1 = 3; 1 + 1 = 2; 2 + 1 = 3; 3 * 3 = 9)\n";
    EXPECT_EQ(r.out, want);
}

TEST(SolveStats, JsonOfAFile) {
    TempDir dir;
    const std::string name = kept_file(dir);
    const SolveOutcome r = run_solve_main({"--stats", "--json", name});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string& out = r.out;
    EXPECT_EQ(out.find("{\"file\":\"" + name +
                       "\",\"rounds\":3,\"exact\":1,\"exact_share\":0.333333,\"matched\":1,"
                       "\"matched_share\":0.333333,\"mean_distance\":47.000000,"
                       "\"mean_seconds\":27.000000,\"points\":10,\"by_player\":[{\"player\":"
                       "\"Begoña\",\"rounds\":2,"),
              0u)
        << out;
    for (const char* part : {
             "\"by_band\":[{\"band\":\"4\",\"rounds\":1,",
             "{\"band\":null,\"rounds\":2,\"exact\":0,",
             "\"by_month\":[{\"month\":\"2026-12\",\"rounds\":1,\"exact\":0,\"exact_share\":"
             "0.000000,\"matched\":0,\"matched_share\":0.000000,\"mean_distance\":null,",
             "\"by_large\":[{\"large\":\"0\",\"rounds\":2,",
             "{\"date\":\"2026-12-31\",\"player\":\"Luis\",\"target\":101,\"numbers\":[1,1,1,1,1,"
             "1],\"rules\":\"C30\",\"mode\":\"ESCRIBIR\",\"value\":null,\"distance\":null,"
             "\"best_distance\":92,\"seconds\":31,\"points\":0,\"hints\":0,\"rival\":null,"
             "\"difficulty\":null,\"best_value\":9,\"best_operations\":[\"1 + 1 = 2\",",
         }) {
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    }
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

// Which file and why, and the command lines --stats refuses.
TEST(SolveStats, Refusals) {
    TempDir dir;
    const std::string problems = dir.file("Numera.dbf");
    {
        DbfTable table;
        constexpr DbfFieldList fields = problem_field_list();
        ASSERT_EQ(dbf_lay_out(table, fields), DbfStatus::ok);
        ASSERT_EQ(dbf_make_file(table, problems), DbfStatus::ok);
        ASSERT_TRUE(dbf_finish(table, 2027, 1, 3));
    }
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    };
    const std::string missing = dir.file("nada.dbf");
    const Case cases[] = {
        {{"--stats", problems},
         1,
         "numerante-solve: el fichero «" + problems +
             "» no es una tabla de rondas: tiene 7 campos y una tabla de rondas 19\n"},
        {{"--stats", missing},
         1,
         "numerante-solve: el fichero «" + missing + "» no se puede leer: no existe\n"},
        {{"--stats", dir.path.string()},
         1,
         "numerante-solve: el fichero «" + dir.path.string() +
             "» no se puede leer: es una carpeta\n"},
        {{"--stats", "a.dbf", "b.dbf"},
         2,
         "numerante-solve: --stats lee un solo fichero de rondas, no 2\n"
         "Prueba «numerante-solve --help».\n"},
        {{"--stats", "--db", problems},
         2,
         "numerante-solve: --stats no se combina con --db\nPrueba «numerante-solve --help».\n"},
        {{"--simplest", "--stats"},
         2,
         "numerante-solve: --stats no se combina con --simplest\n"
         "Prueba «numerante-solve --help».\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
        const SolveOutcome r = run_solve_main(arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments[1];
        EXPECT_EQ(r.err, c.error);
        EXPECT_EQ(r.out, "");
    }
}
