// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/dbf.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "db/problem_fields.h"
#include "dialog_answers.h"
#include "problem_table_file.h"
#include "screen_test_support.h"
#include "temp_dir.h"

namespace {

using DbfTableFile = ScreenTest;
using Lines = std::vector<std::string>;

// Checks the table operations together with what the user sees: answer_waits scripts the keys that
// dismiss messages or answer questions, and messages_at_waits gives the texts that stood on the
// help lines at those waits. The tests then compare the bytes on disk, because a refused or failed
// operation must leave existing files alone and no temporary behind. Cases that need a full disk
// run in a child process under a file size limit.
std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

TEST_F(DbfTableFile, CreateAndCloseDatesTheHeaderFromTheCalendar) {
    TempDir dir;
    const std::string name = dir.file("new.dbf");
    // A leap day, with year, month and day all different, so that swapped fields would show.
    headless_set_date({2024, 2, 29});
    answer_waits({});
    DbfTablePtr table = dbf_create(name, problem_field_list());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->mode, DBF_UPDATE);
    // Bytes 1 to 3 are the date and 4 to 7 the record count; both stay zero until dbf_close fills
    // in the header.
    EXPECT_EQ(read_file_bytes(name).substr(1, 7), std::string(7, '\0')) << "no date before closing";
    EXPECT_TRUE(dbf_close(std::move(table)));
    const std::string bytes = read_file_bytes(name);
    // 32 bytes of header, seven field descriptors of 32 and one closing byte.
    ASSERT_EQ(bytes.size(), 257u);
    // After the type byte comes the year less 1900, 2024 - 1900 = 124 = 0x7C, then month 2 and day
    // 0x1D = 29. The explicit length of 8 keeps the zero bytes in the string.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\x7C\x02\x1D\0\0\0\0", 8));
    // Success asks for no key, so nothing was recorded.
    EXPECT_TRUE(help_lines_at_waits.empty());
}

TEST_F(DbfTableFile, CreateNeverOverwritesAnExistingFile) {
    // What is there is opened as the table it should be, and refused.
    TempDir dir;
    const std::string name = dir.file("old.dbf");
    write_file_bytes(name, "precious, and long enough for a header");
    answer_waits({KEY_SPACE});
    // The taken name sends dbf_create on to dbf_open, which is why the message is about the format
    // and not about writing.
    EXPECT_EQ(dbf_create(name, problem_field_list()), nullptr);
    EXPECT_EQ(read_file_bytes(name), "precious, and long enough for a header");
    EXPECT_EQ(messages_at_waits(),
              Lines{"El fichero " + quoted(name) + " no tiene formato correcto"});
    // Counts the directory's entries: the old file has to be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary left behind";
}

TEST_F(DbfTableFile, OpenShowsWhyATableCannotBeUsed) {
    TempDir dir;
    const std::string name = dir.file("t.dbf");
    struct Case {
        const char* what;
        const char* bytes;  // null: no file
        bool for_update;
        std::string message;
    };
    // A missing file is worded differently for reading and for updating. An empty file opened for
    // updating is refused as badly formatted, not turned into a new table.
    const Case cases[] = {
        {"missing, reading", nullptr, false, "El fichero " + quoted(name) + " no se puede leer"},
        {"missing, updating", nullptr, true, "El fichero " + quoted(name) + " no existe"},
        {"not a table", "\x30 a text file that is long enough", false,
         "El fichero " + quoted(name) + " no tiene formato correcto"},
        {"empty, updating", "", true, "El fichero " + quoted(name) + " no tiene formato correcto"},
    };
    for (const Case& c : cases) {
        // Clears what the case before left; removing a name that does not exist is no error.
        std::filesystem::remove(name);
        if (c.bytes != nullptr) {
            write_file_bytes(name, c.bytes);
        }
        answer_waits({KEY_SPACE});
        EXPECT_EQ(dbf_open(name, c.for_update), nullptr) << c.what;
        EXPECT_EQ(messages_at_waits(), Lines{c.message}) << c.what;
        if (c.bytes != nullptr) {
            EXPECT_EQ(read_file_bytes(name), c.bytes) << c.what;
        }
    }
}

TEST_F(DbfTableFile, CloseReportsAWriteThatDidNotReachTheFile) {
    // Room for the new table's header and no record; in a child, so that
    // the limit never touches the test run.
    TempDir dir;
    const std::string name = dir.file("limit.dbf");
    // The child returns what it saw as one string, so the comparisons are made here in the parent.
    const std::string report = run_in_child([&] {
        // 257 bytes is exactly the header, so creating succeeds and the first byte of a record is
        // already too much.
        const rlimit limit{257, 257};
        setrlimit(RLIMIT_FSIZE, &limit);
        answer_waits({KEY_SPACE});
        DbfTablePtr table = dbf_create(name, problem_field_list());
        if (!table) {
            return std::string("not created");
        }
        problem_into_record(*table, Problem{{842, 1, 2, 5, 10, 25, 100}});
        int32_t n = -1;
        std::string seen = dbf_append_record(*table, n) ? "appended" : "not appended";
        // The failed append must not be counted, hence the 0 in the report.
        seen += " " + std::to_string(table->record_count);
        // The append itself shows no message; the failure is remembered in the table and reported
        // by dbf_close.
        seen += dbf_close(std::move(table)) ? " closed" : " failed";
        for (const std::string& line : messages_at_waits()) {
            seen += "\n" + line;
        }
        return seen;
    });
    EXPECT_EQ(report,
              "not appended 0 failed\nEn el fichero " + quoted(name) + " no se puede grabar");
    EXPECT_EQ(read_file_bytes(name).size(), 257u);
}

TEST_F(DbfTableFile, ADeviceIsNoTableToCreate) {
    answer_waits({KEY_SPACE});
    // The device's name already exists, so the attempt goes on to dbf_open, and the message is
    // that of opening for update.
    EXPECT_EQ(dbf_create("/dev/full", problem_field_list()), nullptr);
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero \"/dev/full\" no se puede actualizar"});
}

TEST_F(DbfTableFile, ACreationThatFailsRemovesOnlyTheFileItMade) {
    TempDir dir;
    const std::string made = dir.file("made.dbf");
    const std::string there = dir.file("there.dbf");
    write_file_bytes(there, "an older file");
    // One name is free and the other taken. Both end in the write message, whereas a taken name
    // with room on the disk gets as far as the format message.
    for (const std::string& name : {made, there}) {
        const std::string report = run_in_child([&] {
            // Less than the 257 bytes of the header, so no table can be written whole.
            const rlimit limit{100, 100};
            setrlimit(RLIMIT_FSIZE, &limit);
            // Two answers, as more than one wait may come; only the last message is compared.
            answer_waits({KEY_ENTER, KEY_SPACE});
            const bool created = dbf_create(name, problem_field_list()) != nullptr;
            return std::string(created ? "created" : "refused") + "\n" + messages_at_waits().back();
        });
        EXPECT_EQ(report, "refused\nEn el fichero " + quoted(name) + " no se puede grabar");
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_EQ(read_file_bytes(there), "an older file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary left behind";
}

TEST_F(DbfTableFile, AppendingWaitsForAnotherProgramAndThenGivesUp) {
    TempDir dir;
    const std::string name = dir.file("held.dbf");
    answer_waits({});
    // A null table from dbf_create makes dbf_close return false, so this one check covers both
    // steps.
    ASSERT_TRUE(dbf_close(dbf_create(name, problem_field_list())));
    const std::string before = read_file_bytes(name);
    // Keeps the lock to the end of the test, so it is still held when the table is opened for
    // reading below.
    LockHolder other(name);
    ASSERT_TRUE(other.held());
    answer_waits({'n'});
    // Waits 200 ms with no function to call meanwhile; the 'n' then declines another try.
    EXPECT_EQ(dbf_open(name, true, {200, nullptr}), nullptr);
    // The question, as far as the help line's 80 columns show it.
    const Lines asked = messages_at_waits();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(
        asked[0].starts_with("El fichero " + quoted(name) + " está en uso por otro programa. ¿"))
        << asked[0];
    EXPECT_EQ(read_file_bytes(name), before);
    answer_waits({});
    DbfTablePtr reader = dbf_open(name, false);
    EXPECT_NE(reader, nullptr) << "reading needs no lock";
}

TEST_F(DbfTableFile, ReadingLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string name = dir.file("r.dbf");
    answer_waits({});
    DbfTablePtr created = dbf_create(name, problem_field_list());
    ASSERT_NE(created, nullptr);
    problem_into_record(*created, Problem{{500, 7, 7, 7, 7, 7, 7}});
    int32_t n = -1;
    ASSERT_TRUE(dbf_append_record(*created, n));
    EXPECT_EQ(n, 0);
    ASSERT_TRUE(dbf_close(std::move(created)));
    const std::string before = read_file_bytes(name);
    // A later date than the one in the header, so that a close which rewrote it would change the
    // bytes.
    headless_set_date({2030, 1, 1});
    // Opening for update without appending counts as reading too: the table did not change, so
    // dbf_close leaves the header as it is.
    for (bool for_update : {false, true}) {
        DbfTablePtr table = dbf_open(name, for_update);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(dbf_read_record(*table, 0));
        EXPECT_TRUE(dbf_close(std::move(table)));
        EXPECT_EQ(read_file_bytes(name), before);
    }
    EXPECT_TRUE(help_lines_at_waits.empty());
}

namespace {

std::string changing_name, changing_copy;
int changes = 0;
void rename_a_new_copy(const DbfTable&) {
    ++changes;
    write_problem_table(changing_copy, numbered_problems(changes));
    std::filesystem::rename(changing_copy, changing_name);
}

// A table of one problem that the hook will replace.
void lay_out_changing(const TempDir& dir) {
    changing_name = dir.file("t.dbf");
    changing_copy = dir.file("copy.dbf");
    write_problem_table(changing_name, numbered_problems(1));
    changes = 0;
}

}  // namespace

TEST_F(DbfTableFile, ATableThatKeepsBeingReplacedIsToldAndNothingWritten) {
    TempDir dir;
    lay_out_changing(dir);
    dbf_attach_step = rename_a_new_copy;
    answer_waits({KEY_SPACE});
    const DbfTablePtr table = dbf_open(changing_name, true);
    dbf_attach_step = nullptr;
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(messages_at_waits(),
              Lines{"El fichero \"" + changing_name + "\" no deja de cambiar"});
    EXPECT_EQ(changes, DBF_OPEN_TRIES);
    write_problem_table(changing_copy, numbered_problems(changes));
    EXPECT_EQ(read_file_bytes(changing_name), read_file_bytes(changing_copy));
}

TEST_F(DbfTableFile, ATableReplacedOnceIsSavedToUnderItsNewFile) {
    TempDir dir;
    lay_out_changing(dir);
    dbf_attach_step = [](const DbfTable& table) {
        if (changes == 0) {
            rename_a_new_copy(table);
        }
    };
    answer_waits({});
    DbfTablePtr table = dbf_open(changing_name, true);
    dbf_attach_step = nullptr;
    ASSERT_NE(table, nullptr);
    problem_into_record(*table, Problem{{842, 1, 2, 5, 10, 25, 100}});
    int32_t n = -1;
    ASSERT_TRUE(dbf_append_record(*table, n));
    EXPECT_EQ(n, 1) << "after the copy's one record";
    EXPECT_TRUE(dbf_close(std::move(table)));
    EXPECT_EQ(read_file_bytes(changing_name).size(), 257u + 2 * 22);
    EXPECT_TRUE(help_lines_at_waits.empty());
}
