// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile or careless neighbour in the table's folder: names swapped
// under a making and under a save.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/dbf_core.h"
#include "db/problem_fields.h"
#include "problem_table_file.h"
#include "system/file_link.h"
#include "temp_dir.h"

namespace {

const Problem SAMPLE{{842, 1, 2, 5, 10, 25, 100}};

std::filesystem::path swap_folder;
std::string swap_victim;
int swap_at = 0;

// Every temporary of the folder becomes a link to the victim.
void temporaries_become_links(int step) {
    if (step != swap_at) {
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(swap_folder)) {
        const std::string path = entry.path().string();
        if (path.find(".numerante-nuevo-") != std::string::npos) {
            std::filesystem::remove(path);
            std::filesystem::create_symlink(swap_victim, path);
        }
    }
}

std::string swap_name, swap_replacement;
// Another program renames its own table over the name.
void name_replaced(int step) {
    if (step == swap_at) {
        std::filesystem::rename(swap_replacement, swap_name);
    }
}

struct HookedMaking {
    explicit HookedMaking(void (*hook)(int), bool without_hard_links) {
        dbf_make_file_step = hook;
        file_link_without_hard_links = without_hard_links;
    }
    ~HookedMaking() {
        dbf_make_file_step = nullptr;
        file_link_without_hard_links = false;
    }
};

bool is_symlink(const std::string& name) {
    return std::filesystem::is_symlink(std::filesystem::symlink_status(name));
}

}  // namespace

TEST(DbfSwaps, ALinkSwappedInForTheTemporaryNeverBecomesTheTable) {
    for (bool without_hard_links : {false, true}) {
        for (int step : {1, 2, 3}) {
            TempDir dir;
            swap_folder = dir.path;
            swap_victim = dir.file("victim.dbf");
            swap_at = step;
            ASSERT_TRUE(write_problem_table(swap_victim, {}));
            const std::string before = read_file_bytes(swap_victim);
            const std::string name = dir.file("t.dbf");
            DbfTable table;
            ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
            DbfStatus made = DbfStatus::ok;
            {
                HookedMaking hook(temporaries_become_links, without_hard_links);
                made = dbf_make_file(table, name);
            }
            const std::string where =
                std::to_string(step) + (without_hard_links ? ", without hard links" : "");
            // Made without a name there is nothing to swap; a named
            // temporary that is swapped is told as a failed making.
            EXPECT_EQ(made == DbfStatus::ok, std::filesystem::exists(name)) << where;
            EXPECT_FALSE(is_symlink(name)) << where;
            if (without_hard_links) {
                EXPECT_EQ(made, DbfStatus::cannot_open) << where;
            }
            if (made == DbfStatus::ok) {
                problem_into_record(table, SAMPLE);
                int32_t n = -1;
                EXPECT_TRUE(dbf_append_record(table, n)) << where;
                EXPECT_TRUE(dbf_finish(table, 2026, 12, 24)) << where;
                EXPECT_EQ(read_file_bytes(name).size(), 279u) << where;
            }
            EXPECT_EQ(read_file_bytes(swap_victim), before) << where;
        }
    }
}

TEST(DbfSwaps, ANameReplacedAfterTheLinkIsTakenAsItNowIs) {
    // The making tells the caller to open what the name holds now, so that
    // the record goes there and not into a file without a name.
    for (bool without_hard_links : {false, true}) {
        for (int step : {4, 5}) {
            TempDir dir;
            swap_name = dir.file("t.dbf");
            swap_replacement = dir.file("copy.dbf");
            swap_at = step;
            ASSERT_TRUE(write_problem_table(swap_replacement, numbered_problems(2)));
            const std::string replacement = read_file_bytes(swap_replacement);
            DbfTable table;
            ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
            DbfStatus made = DbfStatus::ok;
            {
                HookedMaking hook(name_replaced, without_hard_links);
                made = dbf_make_file(table, swap_name);
            }
            EXPECT_EQ(made, DbfStatus::exists) << step << " " << without_hard_links;
            EXPECT_EQ(read_file_bytes(swap_name), replacement) << step;
            EXPECT_FALSE(table.file) << step;
        }
    }
}
