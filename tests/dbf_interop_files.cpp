// SPDX-License-Identifier: GPL-3.0-or-later
// Writes problem databases through the program's own store, on the headless
// driver, for tests/dbf_interop_check.sh to read with an independent dBASE
// reader, and appends to a table that reader's ecosystem wrote. It runs
// only when that check names a folder in NUMERANTE_INTEROP_DIR; in the
// plain unit run it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "db/problem_fields.h"
#include "platform/headless.h"
#include "store/dbf.h"
#include "store/store.h"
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
