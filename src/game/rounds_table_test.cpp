// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/rounds_table.h"
#include "game/rules.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "db/problem_fields.h"
#include "temp_dir.h"

namespace {

constexpr RoundDate TODAY{2027, 1, 3};

RoundRecord sample_round() {
    RoundRecord r;
    r.date = {2027, 1, 2};
    r.player = "Ana";
    r.problem = Problem{{952, 25, 50, 75, 100, 3, 6}};
    r.rules = rule_set_info(RuleSet::QUIZ_30).code;
    r.mode = ROUND_MODE_WRITE;
    r.value = 950;
    r.distance = 2;
    r.best_distance = 0;
    r.seconds = 27;
    r.points = 7;
    r.hints = 1;
    r.rival = 952;
    r.difficulty = 4;
    return r;
}

void expect_same(const RoundRecord& got, const RoundRecord& want, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(got.date.year, want.date.year);
    EXPECT_EQ(got.date.month, want.date.month);
    EXPECT_EQ(got.date.day, want.date.day);
    EXPECT_EQ(got.player, want.player);
    EXPECT_EQ(got.problem.values, want.problem.values);
    EXPECT_EQ(got.rules, want.rules);
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.value, want.value);
    EXPECT_EQ(got.distance, want.distance);
    EXPECT_EQ(got.best_distance, want.best_distance);
    EXPECT_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.points, want.points);
    EXPECT_EQ(got.hints, want.hints);
    EXPECT_EQ(got.rival, want.rival);
    EXPECT_EQ(got.difficulty, want.difficulty);
}

// The little-endian integer of `size` bytes at offset.
int64_t integer_at(const std::string& bytes, std::size_t offset, int size) {
    int64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value =
            value * 256 + static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

TEST(RoundsTable, FileBesideTheProblemDatabase) {
    EXPECT_EQ(rounds_file_name("Numera.dbf"), "Rondas.dbf");
    EXPECT_EQ(rounds_file_name("/home/ana/quiz/Numera.dbf"), "/home/ana/quiz/Rondas.dbf");
    EXPECT_EQ(rounds_file_name("datos/"), "datos/Rondas.dbf");
}

// The first round makes the table: its header, descriptors and record as
// other programs read them.
TEST(RoundsTable, FirstRoundMakesTheTable) {
    TempDir dir;
    const std::string name = dir.file("Rondas.dbf");
    ASSERT_EQ(rounds_append(name, sample_round(), TODAY).outcome, RoundsOutcome::done);
    const std::string bytes = read_file_bytes(name);
    constexpr int header_length = 32 * (ROUND_FIELD_COUNT + 1) + 1;
    const int64_t record_length = integer_at(bytes, 10, 2);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(header_length + record_length));
    EXPECT_EQ(bytes[0], 0x03);
    EXPECT_EQ(bytes[1], 127);  // 2027
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 3);
    EXPECT_EQ(integer_at(bytes, 4, 4), 1);
    EXPECT_EQ(integer_at(bytes, 8, 2), header_length);
    EXPECT_EQ(bytes[29], 0x02);  // code page 850
    EXPECT_EQ(bytes[header_length - 1], 0x0D);

    struct Field {
        const char* name;
        char type;
        int width;
        const char* text;
    };
    const Field fields[] = {
        {"FECHA", 'D', 8, "20270102"},
        {"JUGADOR", 'C', 20, "Ana                 "},
        {"META", 'N', 11, "        952"},
        {"DATO1", 'N', 11, "         25"},
        {"DATO2", 'N', 11, "         50"},
        {"DATO3", 'N', 11, "         75"},
        {"DATO4", 'N', 11, "        100"},
        {"DATO5", 'N', 11, "          3"},
        {"DATO6", 'N', 11, "          6"},
        {"REGLAS", 'C', 8, "C30     "},
        {"MODO", 'C', 8, "ESCRIBIR"},
        {"VALOR", 'N', 19, "                950"},
        {"DISTANCIA", 'N', 19, "                  2"},
        {"MEJOR", 'N', 19, "                  0"},
        {"SEGUNDOS", 'N', 5, "   27"},
        {"PUNTOS", 'N', 3, "  7"},
        {"PISTAS", 'N', 2, " 1"},
        {"RIVAL", 'N', 19, "                952"},
        {"DIFICULTAD", 'N', 1, "4"},
    };
    ASSERT_EQ(std::size(fields), static_cast<std::size_t>(ROUND_FIELD_COUNT));
    std::size_t at = header_length + 1;
    int width_sum = 1;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const std::string descriptor = bytes.substr(32 + 32 * i, 32);
        EXPECT_EQ(descriptor.c_str(), std::string(fields[i].name));
        EXPECT_EQ(descriptor[11], fields[i].type) << fields[i].name;
        EXPECT_EQ(descriptor[16], fields[i].width) << fields[i].name;
        EXPECT_EQ(descriptor[17], 0) << fields[i].name;
        EXPECT_EQ(bytes.substr(at, static_cast<std::size_t>(fields[i].width)), fields[i].text)
            << fields[i].name;
        at += static_cast<std::size_t>(fields[i].width);
        width_sum += fields[i].width;
    }
    EXPECT_EQ(record_length, width_sum);
    EXPECT_EQ(bytes[static_cast<std::size_t>(header_length)], ' ');
}

// What a record holds comes back as it was: every field at its edges,
// empty ones as none.
TEST(RoundsTable, RoundsComeBackAsKept) {
    std::vector<std::pair<std::string, RoundRecord>> cases;
    cases.emplace_back("a whole round", sample_round());
    RoundRecord empty;
    empty.date = {1999, 12, 31};
    empty.problem = Problem{{100, 1, 1, 1, 1, 1, 1}};
    empty.rules = rule_set_info(RuleSet::FREE).code;
    empty.mode = ROUND_MODE_PAPER;
    empty.best_distance = 3;
    cases.emplace_back("no number, no rival, no band, no name", empty);
    RoundRecord wide = sample_round();
    wide.problem = Problem{{std::numeric_limits<int32_t>::min(), -99, 999, 0,
                            std::numeric_limits<int32_t>::max(), 99999, 1}};
    wide.value = 9223372036854775807;  // the largest player's number there is
    wide.distance = 9999999999999999999u;
    wide.best_distance = 4294967295u;
    wide.rival = -999999999999999999;
    wide.seconds = 99999;
    wide.points = 0;
    wide.mode = ROUND_MODE_PAPER_TWO;
    wide.rules = rule_set_info(RuleSet::QUIZ_45).code;
    wide.player = "Begoña Íñiguez";  // UTF-8 here; bytes are kept as they come
    cases.emplace_back("values at the ends of their fields", wide);

    TempDir dir;
    const std::string name = dir.file("Rondas.dbf");
    for (const auto& [what, round] : cases) {
        ASSERT_EQ(rounds_append(name, round, TODAY).outcome, RoundsOutcome::done) << what;
    }
    std::vector<RoundRecord> rounds;
    ASSERT_EQ(rounds_read(name, rounds).outcome, RoundsOutcome::done);
    ASSERT_EQ(rounds.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        expect_same(rounds[i], cases[i].second, cases[i].first);
    }
}

// A value that no field of its width holds is kept as the nearest one it
// does; a name is cut to its width.
TEST(RoundsTable, ValuesPastTheirFieldsAreCut) {
    RoundRecord r = sample_round();
    r.value = std::numeric_limits<int64_t>::min();
    r.rival = -1000000000000000000;
    r.seconds = 123456;
    r.points = 1234;
    r.hints = 100;
    r.player = "Un nombre de más de veinte letras";
    TempDir dir;
    const std::string name = dir.file("Rondas.dbf");
    ASSERT_EQ(rounds_append(name, r, TODAY).outcome, RoundsOutcome::done);
    std::vector<RoundRecord> rounds;
    ASSERT_EQ(rounds_read(name, rounds).outcome, RoundsOutcome::done);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].value, -999999999999999999);
    EXPECT_EQ(rounds[0].rival, -999999999999999999);
    EXPECT_EQ(rounds[0].seconds, 99999);
    EXPECT_EQ(rounds[0].points, 999);
    EXPECT_EQ(rounds[0].hints, 99);
    EXPECT_EQ(rounds[0].player, "Un nombre de más de");  // 20 bytes, the blank dropped
}

// A file of that name that is not a rounds table is never written to, and
// the reason names what is wrong.
TEST(RoundsTable, OtherTablesAreRefused) {
    struct Case {
        const char* what;
        DbfFieldList fields;
        const char* reason;
    };
    static const std::array<const char*, ROUND_FIELD_COUNT + 1> renamed = [] {
        std::array<const char*, ROUND_FIELD_COUNT + 1> names{};
        const DbfFieldList list = round_field_list();
        for (int i = 0; i <= ROUND_FIELD_COUNT; ++i) {
            names[static_cast<std::size_t>(i)] = list.names[i];
        }
        names[11] = "NUMERO";
        return names;
    }();
    static const std::array<int16_t, ROUND_FIELD_COUNT> narrower = [] {
        std::array<int16_t, ROUND_FIELD_COUNT> widths{};
        const DbfFieldList list = round_field_list();
        for (int i = 0; i < ROUND_FIELD_COUNT; ++i) {
            widths[static_cast<std::size_t>(i)] = list.widths[i];
        }
        widths[2] = 3;
        return widths;
    }();
    const DbfFieldList rounds = round_field_list();
    const Case cases[] = {
        {"the problem database", problem_field_list(), "tiene 7 campos y una tabla de rondas 19"},
        {"a field renamed",
         {renamed.data(), rounds.types, rounds.widths, rounds.decimals},
         "el campo 12 es «NUMERO», no «VALOR»"},
        {"a field narrower",
         {rounds.names, rounds.types, narrower.data(), rounds.decimals},
         "el campo «META» no es de tipo N y ancho 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string name = dir.file("Rondas.dbf");
        DbfTable table;
        ASSERT_EQ(dbf_lay_out(table, c.fields), DbfStatus::ok);
        ASSERT_EQ(dbf_make_file(table, name), DbfStatus::ok);
        ASSERT_TRUE(dbf_finish(table, 2020, 5, 6));
        const std::string before = read_file_bytes(name);

        const RoundsResult saved = rounds_append(name, sample_round(), TODAY);
        EXPECT_EQ(saved.outcome, RoundsOutcome::not_rounds);
        EXPECT_EQ(saved.reason, c.reason);
        EXPECT_EQ(read_file_bytes(name), before);
        std::vector<RoundRecord> read;
        const RoundsResult got = rounds_read(name, read);
        EXPECT_EQ(got.outcome, RoundsOutcome::not_rounds);
        EXPECT_EQ(got.reason, c.reason);
        EXPECT_TRUE(read.empty());
    }
}

TEST(RoundsTable, FilesThatAreNoTable) {
    TempDir dir;
    const std::string text = dir.file("texto.dbf");
    write_file_bytes(text, "no soy una tabla\n");
    std::vector<RoundRecord> rounds;
    EXPECT_EQ(rounds_append(text, sample_round(), TODAY).outcome, RoundsOutcome::not_rounds);
    EXPECT_EQ(read_file_bytes(text), "no soy una tabla\n");
    const RoundsResult read = rounds_read(text, rounds);
    EXPECT_EQ(read.outcome, RoundsOutcome::not_rounds);
    EXPECT_EQ(read.reason, "no es una tabla dBASE");

    const RoundsResult missing = rounds_read(dir.file("nada.dbf"), rounds);
    EXPECT_EQ(missing.outcome, RoundsOutcome::cannot_open);
    EXPECT_EQ(missing.cause, ENOENT);
    EXPECT_EQ(rounds_append(dir.file("no/hay/carpeta.dbf"), sample_round(), TODAY).outcome,
              RoundsOutcome::cannot_open);
}
