// SPDX-License-Identifier: GPL-3.0-or-later
// Writes problem databases through the program's own store, on the headless
// driver, for tests/dbf_interop_check.sh to read with an independent dBASE
// reader, and appends to a table that reader's ecosystem wrote. It runs
// only when that check names a folder in NUMERANTE_INTEROP_DIR; in the
// plain unit run it is skipped. The same for the rounds table: rounds
// written for the reader, and a table of its ecosystem appended to and
// read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "db/problem_fields.h"
#include "game/rounds_table.h"
#include "game/rules.h"
#include "platform/headless.h"
#include "store/dbf.h"
#include "store/store.h"
#include "text/cp850.h"
#include "ui/keyboard.h"

namespace {

// The folder that tests/dbf_interop_check.sh names, or null.
const char* interop_folder() {
    return std::getenv("NUMERANTE_INTEROP_DIR");
}

void answer_yes() {
    headless_push_key(KEY_ENTER);
}

const std::vector<Problem> SAVED = {
    Problem{{842, 1, 2, 5, 10, 25, 100}},  Problem{{999, 7, 100, 1, 50, 75, 9}},
    Problem{{100, 1, 1, 1, 1, 1, 1}},      Problem{{523, 10, 9, 8, 7, 6, 5}},
    Problem{{101, 25, 50, 75, 100, 3, 6}},
};

}  // namespace

TEST(DbfInteropFiles, WrittenByTheStore) {
    const char* folder = interop_folder();
    if (folder == nullptr) {
        GTEST_SKIP() << "only for tests/dbf_interop_check.sh";
    }
    headless_reset();
    headless_set_date({2024, 2, 29});
    headless_on_idle(answer_yes);  // "¿Lo creo?"
    const std::string base = std::string(folder) + "/";

    // Saved one by one, as the analysis saves them; the values go beside
    // the file, one problem a line, for the reader to compare.
    std::ofstream expected(base + "saved.txt");
    for (const Problem& problem : SAVED) {
        store_save_problem(base + "saved.dbf", problem);
        for (int32_t value : problem.values) {
            expected << value << ' ';
        }
        expected << '\n';
    }
    EXPECT_EQ(browse_position, static_cast<int32_t>(SAVED.size() - 1));

    // Created and closed at once: no records.
    DbfTablePtr empty = store_create_database(base + "empty.dbf");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(dbf_close(std::move(empty)));
    headless_on_idle(nullptr);
}

// Appends two problems to marker.dbf, a table that python3-dbf wrote and
// ended with its 0x1A byte.
TEST(DbfInteropFiles, AppendedByTheStore) {
    const char* folder = interop_folder();
    if (folder == nullptr) {
        GTEST_SKIP() << "only for tests/dbf_interop_check.sh";
    }
    headless_reset();
    headless_set_date({2024, 2, 29});
    headless_on_idle(nullptr);  // an existing table asks nothing; any message fails
    const std::string name = std::string(folder) + "/marker.dbf";
    store_save_problem(name, SAVED[0]);
    store_save_problem(name, SAVED[1]);
    EXPECT_EQ(browse_position, 4);
}

namespace {

// One round a line, its fields in table order as the readers give them
// (None for an empty field), for the check to compare.
std::string round_line(const RoundRecord& r) {
    auto number = [](const auto& value) {
        return value ? std::to_string(*value) : std::string("None");
    };
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.date.year, r.date.month, r.date.day);
    std::string line = std::string(date) + '|' + cp850_to_utf8(r.player);
    for (int32_t value : r.problem.values) {
        line += '|' + std::to_string(value);
    }
    line += '|' + r.rules + '|' + r.mode + '|' + number(r.value) + '|' + number(r.distance) + '|' +
            std::to_string(r.best_distance) + '|' + std::to_string(r.seconds) + '|' +
            std::to_string(r.points) + '|' + std::to_string(r.hints) + '|' + number(r.rival) + '|' +
            number(r.difficulty);
    return line;
}

std::vector<RoundRecord> kept_rounds() {
    RoundRecord first;
    first.date = {2024, 2, 29};
    first.player = "Begoña"_cp;
    first.problem = Problem{{952, 25, 50, 75, 100, 3, 6}};
    first.rules = rule_set_info(RuleSet::QUIZ_30).code;
    first.mode = ROUND_MODE_WRITE;
    first.value = 950;
    first.distance = 2;
    first.seconds = 29;
    first.points = 7;
    first.rival = 952;
    first.difficulty = 5;
    RoundRecord second = first;
    second.player.clear();
    second.problem = Problem{{-5, 2147483647, -2147483648, 0, 1, 99999, 7}};
    second.rules = rule_set_info(RuleSet::FREE).code;
    second.mode = ROUND_MODE_PAPER;
    second.value.reset();
    second.distance.reset();
    second.best_distance = 4294967295;
    second.points = 0;
    second.rival.reset();
    second.difficulty.reset();
    RoundRecord third = first;
    third.mode = ROUND_MODE_PAPER_TWO;
    third.value = 9223372036854775807;
    third.distance = 9223372036854774855;
    third.rival = -999999999999999999;
    return {first, second, third};
}

}  // namespace

TEST(DbfInteropFiles, RoundsWrittenByTheTable) {
    const char* folder = interop_folder();
    if (folder == nullptr) {
        GTEST_SKIP() << "only for tests/dbf_interop_check.sh";
    }
    const std::string base = std::string(folder) + "/";
    std::ofstream expected(base + "rounds.txt");
    for (const RoundRecord& round : kept_rounds()) {
        ASSERT_EQ(rounds_append(base + "rounds.dbf", round, {2024, 3, 1}).outcome,
                  RoundsOutcome::done);
        expected << round_line(round) << '\n';
    }
}

// A rounds table that python3-dbf made: one round appended, then every
// round as this program reads it, for the check to compare with its own.
TEST(DbfInteropFiles, RoundsOfPythonAppended) {
    const char* folder = interop_folder();
    if (folder == nullptr) {
        GTEST_SKIP() << "only for tests/dbf_interop_check.sh";
    }
    const std::string name = std::string(folder) + "/python_rounds.dbf";
    ASSERT_EQ(rounds_append(name, kept_rounds()[0], {2024, 3, 1}).outcome, RoundsOutcome::done);
    std::vector<RoundRecord> rounds;
    ASSERT_EQ(rounds_read(name, rounds).outcome, RoundsOutcome::done);
    std::ofstream read(std::string(folder) + "/python_rounds.txt");
    for (const RoundRecord& round : rounds) {
        read << round_line(round) << '\n';
    }
}
