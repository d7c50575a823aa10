// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stats_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rounds_kept.h"
#include "app/settings.h"
#include "game/rounds_table.h"
#include "platform/headless.h"
#include "screen_test_support.h"
#include "temp_dir.h"
#include "text/cp850.h"
#include "ui/keyboard.h"

namespace {

class StatsScreen : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        rounds_kept_start_values();
        saved_name = database_file_name;
        database_file_name = dir.file("Numera.dbf");
    }
    void TearDown() override {
        database_file_name = saved_name;
        ScreenTest::TearDown();
    }
    TempDir dir;
    std::string saved_name;
};

void keep(int count) {
    for (int k = 0; k < count; ++k) {
        RoundRecord r;
        r.date = {2027, 1, 3};
        r.player = "Begoña"_cp;
        r.problem = Problem{{952 - k, 25, 50, 75, 100, 3, 6}};
        r.rules = "C30";
        r.mode = ROUND_MODE_WRITE;
        r.value = 952 - k;
        r.distance = 0;
        r.seconds = 20;
        r.points = 10;
        ASSERT_EQ(rounds_append(rounds_table_name(), r, r.date).outcome, RoundsOutcome::done);
    }
}

// Line n of the screen as UTF-8.
std::string inside(int n) {
    return screen_line_utf8(n);
}

std::vector<std::string> seen_pages;
void note_page() {
    seen_pages.push_back(inside(6) + "|" + inside(8));
}

}  // namespace

// The pages hold every line of the statistics, none longer than the
// frame, and none starts with a blank line.
TEST_F(StatsScreen, PagesHoldTheLinesInTheFrame) {
    keep(20);
    const auto pages = statistics_pages(rounds_table_name());
    ASSERT_GE(pages.size(), 5u);
    for (const auto& page : pages) {
        EXPECT_LE(page.size(), 13u);
        EXPECT_FALSE(page.front().empty());
        for (const std::string& line : page) {
            EXPECT_LE(line.size(), 74u) << cp850_to_utf8(line);
        }
    }
    EXPECT_EQ(cp850_to_utf8(pages[0][0]), "Fichero: " + cp850_to_utf8(rounds_table_name()));
    EXPECT_EQ(cp850_to_utf8(pages[0][2]), "Rondas: 20");
    // A best answer too long for a line goes on under its steps.
    bool continued = false;
    for (const auto& page : pages) {
        for (const std::string& line : page) {
            continued = continued || line.starts_with("      ");
        }
    }
    EXPECT_TRUE(continued);
}

TEST_F(StatsScreen, NoRoundsSaySo) {
    const auto pages = statistics_pages(rounds_table_name());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(cp850_to_utf8(pages[0][1]), "No hay rondas guardadas.");
}

// AVPAG and REPAG move a page, past the ends with the error tone; ESC
// leaves with the work area clear.
TEST_F(StatsScreen, PagesByKeys) {
    keep(3);
    const auto pages = statistics_pages(rounds_table_name());
    const std::string count = std::to_string(pages.size());
    seen_pages.clear();
    sound_enabled = true;
    headless_on_idle([] {
        note_page();
        static const int keys[] = {KEY_PGDN, KEY_PGUP, KEY_PGUP, KEY_ESC};
        headless_push_key(keys[seen_pages.size() - 1]);
    });
    show_statistics();
    ASSERT_EQ(seen_pages.size(), 4u);
    const std::string title = "Estadísticas de las rondas";
    EXPECT_NE(seen_pages[0].find("║ " + title), std::string::npos) << seen_pages[0];
    EXPECT_NE(seen_pages[0].find("página 1 de " + count), std::string::npos) << seen_pages[0];
    EXPECT_NE(seen_pages[1].find("página 2 de " + count), std::string::npos) << seen_pages[1];
    EXPECT_NE(seen_pages[2].find("página 1 de " + count), std::string::npos);
    EXPECT_NE(seen_pages[3].find("página 1 de " + count), std::string::npos);
    // REPAG on the first page.
    EXPECT_EQ(headless_tones(), (std::vector<RecordedTone>{{50, 100}}));
    for (int n = 5; n <= 22; ++n) {
        EXPECT_TRUE(line_blank_on(n, 0)) << n;
    }
}
