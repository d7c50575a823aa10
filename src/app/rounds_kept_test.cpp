// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/rounds_kept.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "db/problem_fields.h"
#include "game/rounds_table.h"
#include "platform/headless.h"
#include "screen_test_support.h"
#include "temp_dir.h"

namespace {

RoundRecord round_of(int32_t target) {
    RoundRecord r;
    r.player = "Ana";
    r.problem = Problem{{target, 25, 50, 75, 100, 3, 6}};
    r.rules = "C30";
    r.mode = ROUND_MODE_WRITE;
    r.value = target;
    r.distance = 0;
    return r;
}

std::vector<int32_t> targets(const std::vector<RoundRecord>& rounds) {
    std::vector<int32_t> t;
    for (const RoundRecord& r : rounds) {
        t.push_back(r.problem.values[0]);
    }
    return t;
}

// The help lines of every message that waited for a key, each answered
// with ESPACIO.
std::vector<std::string> messages;
void answer_message() {
    messages.push_back(screen_line_utf8(23) + "|" + screen_line_utf8(24));
    headless_push_key(KEY_SPACE);
}

class RoundsKept : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        headless_set_date({2027, 1, 3});
        rounds_kept_start_values();
        messages.clear();
        headless_on_idle(answer_message);
        saved_name = database_file_name;
        database_file_name = dir.file("Numera.dbf");
    }
    void TearDown() override {
        database_file_name = saved_name;
        rounds_kept_start_values();
        ScreenTest::TearDown();
    }
    TempDir dir;
    std::string saved_name;
};

}  // namespace

// The first round makes the table beside the problem database without a
// question, dated today; the next ones are appended.
TEST_F(RoundsKept, TheFirstRoundMakesTheTable) {
    EXPECT_EQ(rounds_table_name(), dir.file("Rondas.dbf"));
    keep_round(round_of(952));
    keep_round(round_of(953));
    EXPECT_TRUE(messages.empty());
    std::vector<RoundRecord> rounds;
    ASSERT_EQ(rounds_read(dir.file("Rondas.dbf"), rounds).outcome, RoundsOutcome::done);
    EXPECT_EQ(targets(rounds), (std::vector<int32_t>{952, 953}));
    EXPECT_EQ(rounds[0].date.year, 2027);
    EXPECT_EQ(rounds[0].date.day, 3);
    EXPECT_EQ(targets(rounds_known()), (std::vector<int32_t>{952, 953}));
}

// A file of that name that is no rounds table is told once and left as it
// was; the run's rounds are still known.
TEST_F(RoundsKept, AnotherTableIsToldOnceAndLeftAlone) {
    const std::string name = dir.file("Rondas.dbf");
    {
        DbfTable table;
        ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
        ASSERT_EQ(dbf_make_file(table, name), DbfStatus::ok);
        ASSERT_TRUE(dbf_finish(table, 2027, 1, 1));
    }
    const std::string before = read_file_bytes(name);
    keep_round(round_of(952));
    keep_round(round_of(953));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("El fichero \"" + name + "\" no es de rondas"), std::string::npos)
        << messages[0];
    EXPECT_EQ(read_file_bytes(name), before);
    EXPECT_EQ(targets(rounds_known()), (std::vector<int32_t>{952, 953}));
}

// A folder that cannot hold the table: told once, the rounds in memory,
// and kept again once the table can be written.
TEST_F(RoundsKept, AnUnwritableTableIsToldOnce) {
    database_file_name = dir.file("falta/Numera.dbf");
    keep_round(round_of(952));
    keep_round(round_of(953));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no se puede grabar"), std::string::npos) << messages[0];
    std::filesystem::create_directory(dir.file("falta"));
    keep_round(round_of(954));
    std::vector<RoundRecord> rounds;
    ASSERT_EQ(rounds_read(dir.file("falta/Rondas.dbf"), rounds).outcome, RoundsOutcome::done);
    EXPECT_EQ(targets(rounds), (std::vector<int32_t>{954}));
    EXPECT_EQ(targets(rounds_known()), (std::vector<int32_t>{954, 952, 953}));
}
