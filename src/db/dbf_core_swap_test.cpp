// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile or careless neighbour in the table's folder: names swapped
// under a making and under a save.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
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

// The other program renames its new copy over the name while it holds
// the old file's lock, and only then lets the lock go.
LockHolder* renaming_holder = nullptr;
void rename_then_release() {
    std::filesystem::rename(swap_replacement, swap_name);
    renaming_holder->release();
}

// Each opening finds the name given to yet another copy once it holds
// the file.
int renames_done = 0;
void rename_a_new_copy(const DbfTable&) {
    ++renames_done;
    write_problem_table(swap_replacement, numbered_problems(renames_done));
    std::filesystem::rename(swap_replacement, swap_name);
}

struct HookedAttach {
    explicit HookedAttach(void (*hook)(const DbfTable&)) {
        renames_done = 0;
        dbf_attach_step = hook;
    }
    ~HookedAttach() { dbf_attach_step = nullptr; }
};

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

TEST(DbfSwaps, ATableRenamedOverWhileTheSaverWaitsIsNotTheOneSavedTo) {
    TempDir dir;
    swap_name = dir.file("t.dbf");
    swap_replacement = dir.file("copy.dbf");
    ASSERT_TRUE(write_problem_table(swap_name, numbered_problems(2)));
    ASSERT_TRUE(write_problem_table(swap_replacement, numbered_problems(3)));
    const std::string copy = read_file_bytes(swap_replacement);
    LockHolder other(swap_name);
    ASSERT_TRUE(other.held());
    renaming_holder = &other;
    DbfTable table;
    EXPECT_EQ(dbf_attach(table, open_test_stream(swap_name, "r+b"), DBF_UPDATE,
                         {5000, rename_then_release}),
              DbfStatus::replaced);
    table.file.reset();
    EXPECT_EQ(read_file_bytes(swap_name), copy);
    // Opened again, it is the copy that takes the record.
    DbfTable again;
    ASSERT_EQ(dbf_attach(again, open_test_stream(swap_name, "r+b"), DBF_UPDATE), DbfStatus::ok);
    EXPECT_EQ(again.record_count, 3);
}

TEST(DbfSwaps, AReaderTakesTheFileTheNameLeadsTo) {
    TempDir dir;
    swap_name = dir.file("t.dbf");
    swap_replacement = dir.file("copy.dbf");
    ASSERT_TRUE(write_problem_table(swap_name, numbered_problems(5)));
    constexpr DbfFieldList fields = problem_field_list();
    {
        // Replaced once between the opening and the reading: the copy is read.
        HookedAttach hook([](const DbfTable&) {
            if (renames_done++ == 0) {
                write_problem_table(swap_replacement, numbered_problems(2));
                std::filesystem::rename(swap_replacement, swap_name);
            }
        });
        DbfStatus status = DbfStatus::ok;
        const DbfTablePtr table = dbf_open_plain(swap_name, status, &fields);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->record_count, 2);
    }
    {
        HookedAttach hook(rename_a_new_copy);
        DbfStatus status = DbfStatus::ok;
        EXPECT_EQ(dbf_open_plain(swap_name, status, &fields), nullptr);
        EXPECT_EQ(status, DbfStatus::replaced);
        EXPECT_EQ(renames_done, DBF_OPEN_TRIES);
    }
}

TEST(DbfSwaps, AReadersLinkToTheTableStillLeadsToIt) {
    TempDir dir;
    const std::string table_name = dir.file("t.dbf");
    const std::string link = dir.file("link.dbf");
    ASSERT_TRUE(write_problem_table(table_name, numbered_problems(2)));
    std::filesystem::create_symlink(table_name, link);
    DbfStatus status = DbfStatus::ok;
    const DbfTablePtr table = dbf_open_plain(link, status);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->record_count, 2);
    DbfTable update;
    EXPECT_EQ(dbf_attach(update, open_test_stream(link, "r+b"), DBF_UPDATE), DbfStatus::ok);
}
