/*
 * Tests saving a problem into a dBase file and loading one back, by way of the dialogs a user
 * would see. A test queues keys with answer_waits before the call, then compares the messages
 * shown at the waits, the bytes of the file and browse_position. That global links the two
 * operations: a successful save sets it to the index of the new record, and a load opens the
 * browser there. The byte counts rest on one layout: a header of 32 + 7 * 32 + 1 = 257 bytes, then
 * 22 bytes for each record.
 */
#include "db/store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialog_answers.h"
#include "problem_table_file.h"
#include "screen_test_support.h"
#include "temp_dir.h"
#include "ui/screen.h"

namespace {

using Lines = std::vector<std::string>;

// browse_position is global and outlives a test, so it is zeroed on both sides of each one;
// otherwise a position left by one test would decide which record the next one shows first.
class ProblemStore : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        browse_position = 0;
    }
    void TearDown() override {
        browse_position = 0;
        ScreenTest::TearDown();
    }
};

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

const Problem SAMPLE{{842, 1, 2, 5, 10, 25, 100}};
// 999 and 100 fill their three characters, so a field written at the wrong offset or width would
// show in the bytes.
const Problem EDGES{{999, 7, 100, 1, 50, 75, 9}};

}  // namespace

TEST_F(ProblemStore, SavingToAMissingFileCreatesItAfterAYes) {
    TempDir dir;
    const std::string name = dir.file("Numera.dbf");
    // A position that does not fit the new file, so the 0 expected below must come from the save.
    browse_position = 4;
    // Enter and the letter 's' both count as yes.
    for (int yes : {KEY_ENTER, int{'s'}}) {
        // The first pass leaves a file behind, and the question appears only when there is none.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(name);
        answer_waits({yes});
        store_save_problem(name, EDGES);
        EXPECT_EQ(messages_at_waits(),
                  Lines{"El fichero " + quoted(name) + " no existe. ¿Lo creo?"});
        const std::string bytes = read_file_bytes(name);
        // Header and one record, 257 + 22, with no end-of-file byte after them.
        ASSERT_EQ(bytes.size(), 279u);
        EXPECT_EQ(bytes[4], 1) << "record count";
        EXPECT_EQ(bytes.substr(257), " 999  7100  1 50 75  9");
        EXPECT_EQ(browse_position, 0);
        EXPECT_EQ(screen_line_utf8(23), "Grabando problema...");
    }
    // Read at once, it is the problem shown first.
    answer_waits({KEY_ENTER});
    // browse_position is still 0 from the save, so a single Enter accepts the record just written.
    Problem loaded;
    EXPECT_TRUE(store_load_problem(name, loaded));
    EXPECT_EQ(loaded.values, EDGES.values);
}

TEST_F(ProblemStore, SavingToAMissingFileAfterANoLeavesNoFile) {
    TempDir dir;
    const std::string name = dir.file("Numera.dbf");
    // Esc and 'n' both count as no.
    for (int no : {KEY_ESC, int{'n'}}) {
        answer_waits({no});
        store_save_problem(name, SAMPLE);
        EXPECT_EQ(messages_at_waits(),
                  Lines{"El fichero " + quoted(name) + " no existe. ¿Lo creo?"});
        EXPECT_FALSE(std::filesystem::exists(name));
        // The question must be wiped from the screen as well.
        EXPECT_TRUE(line_blank_on(23, COLOUR_BLACK));
        EXPECT_TRUE(line_blank_on(24, COLOUR_BLACK));
    }
}

TEST_F(ProblemStore, SavingTwiceAppendsAfterTheLastRecord) {
    TempDir dir;
    const std::string name = dir.file("five.dbf");
    // Written with an old date, so that the header date checked below can only come from the
    // saves.
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5), 1999, 1, 2));
    const std::string before = read_file_bytes(name);
    headless_set_date({2024, 7, 31});
    // No keys are queued, since saving into an existing table should not ask for one.
    answer_waits({});
    store_save_problem(name, SAMPLE);
    // Five records have indexes 0 to 4, so the appended one is 5 and the next is 6.
    EXPECT_EQ(browse_position, 5);
    store_save_problem(name, EDGES);
    EXPECT_EQ(browse_position, 6);
    EXPECT_TRUE(help_lines_at_waits.empty()) << "nothing asked of an existing file";
    const std::string bytes = read_file_bytes(name);
    ASSERT_EQ(bytes.size(), 257u + 7 * 22);
    // Version byte, then the date as years since 1900 (0x7C is 124), month 7 and day 31, then the
    // record count 7 as four bytes, lowest first.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\x7C\x07\x1F\x07\0\0\0", 8));
    // 367 is 257 + 5 * 22, the end of the old records. From byte 8 up to there nothing may change,
    // neither the field descriptions nor the old data.
    EXPECT_EQ(bytes.substr(8, 367 - 8), before.substr(8));
    EXPECT_EQ(bytes.substr(367), " 842  1  2  5 10 25100 999  7100  1 50 75  9");
}

TEST_F(ProblemStore, ReadingStartsAtTheBrowsePositionWhenItNamesARecord) {
    TempDir dir;
    const std::string name = dir.file("ten.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(10)));
    struct Case {
        int32_t position, shown_from;
    };
    // With ten records, 0 to 9 are valid. 9 is the last one and is kept; 10, one past it, falls
    // back to 0, as do 12 and -3.
    for (const Case& c : {Case{12, 0}, Case{9, 9}, Case{10, 0}, Case{-3, 0}}) {
        browse_position = c.position;
        answer_waits({KEY_ENTER});
        Problem loaded;
        EXPECT_TRUE(store_load_problem(name, loaded)) << c.position;
        // The numbered problems carry 100 plus their index as target, which tells which record was
        // read.
        EXPECT_EQ(loaded.values[0], 100 + c.shown_from) << c.position;
        EXPECT_EQ(browse_position, c.shown_from);
    }
}

TEST_F(ProblemStore, ReadingATableWithoutRecordsSaysSo) {
    TempDir dir;
    const std::string name = dir.file("empty.dbf");
    ASSERT_TRUE(write_problem_table(name, {}));
    answer_waits({KEY_SPACE});
    // Starts with known values, so that a refused load that still wrote to the result would be
    // noticed.
    Problem loaded = SAMPLE;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no tiene problemas."});
    EXPECT_EQ(loaded.values, SAMPLE.values);
    EXPECT_EQ(screen_text(26, 14, 30), std::string(30, ' ')) << "no browser";
}

TEST_F(ProblemStore, LeavingTheBrowserWithEscChangesNothing) {
    TempDir dir;
    const std::string name = dir.file("esc.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(10)));
    const std::string before = read_file_bytes(name);
    // Two steps down, then Esc: the load returns false and leaves the problem alone, yet the
    // position reached, 2, is kept for the next time.
    answer_waits({KEY_DOWN, KEY_DOWN, KEY_ESC});
    Problem loaded = SAMPLE;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(loaded.values, SAMPLE.values);
    EXPECT_EQ(browse_position, 2);
    EXPECT_EQ(read_file_bytes(name), before);
}

TEST_F(ProblemStore, TablesWithoutRoomForAProblemAreRefused) {
    TempDir dir;
    const std::string name = dir.file("other.dbf");
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", nullptr};
    const char types[] = {'N', 'N', 'N', 'N', 'N', 'N', 'N'};
    const int16_t decimals[7] = {};
    const int16_t narrow[] = {3, 3, 3, 3, 3, 3, 2};
    const std::string format_message = "El fichero " + quoted(name) + " no tiene formato correcto";
    // Creates the file anew with one blank record. A failed ASSERT inside a lambda leaves only the
    // lambda, not the test.
    auto write_table = [&](const char* const* field_names, const int16_t* widths) {
        DbfTable table;
        ASSERT_EQ(dbf_lay_out(table, {field_names, types, widths, decimals}), DbfStatus::ok);
        ASSERT_TRUE(dbf_write_new(table, open_test_stream(name, "wb+")));
        table.record.assign(table.record.size(), ' ');
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(table, n));
        // Finishes the table before the test reads the file back for comparison.
        ASSERT_TRUE(dbf_finish(table, 2026, 1, 1));
    };

    // Six fields: neither read nor written.
    names[6] = nullptr;
    write_table(names, PROBLEM_FIELD_WIDTHS.data());
    std::string before = read_file_bytes(name);
    // One key for each refusal: the load and the save both show the message and wait.
    answer_waits({KEY_SPACE, KEY_SPACE});
    Problem loaded = SAMPLE;
    EXPECT_FALSE(store_load_problem(name, loaded));
    store_save_problem(name, EDGES);
    EXPECT_EQ(messages_at_waits(), (Lines{format_message, format_message}));
    EXPECT_EQ(read_file_bytes(name), before);

    // A field narrower than three: read, but not written.
    names[6] = "G";
    write_table(names, narrow);
    before = read_file_bytes(name);
    // Enter accepts the record in the browser, Space answers the message of the refused save.
    answer_waits({KEY_ENTER, KEY_SPACE});
    EXPECT_TRUE(store_load_problem(name, loaded));
    // The blank record reads as seven zeros, replacing the sample values.
    EXPECT_EQ(loaded.values, (Problem{}.values));
    store_save_problem(name, EDGES);
    // Only the last message counts here, because the browser has waited for a key too.
    EXPECT_EQ(messages_at_waits().back(), format_message);
    EXPECT_EQ(read_file_bytes(name), before);
}

TEST_F(ProblemStore, AFolderOfThatNameIsNeitherReadNorUpdated) {
    TempDir dir;
    const std::string name = dir.file("folder.dbf");
    std::filesystem::create_directory(name);
    // The name exists, so no offer to create a file appears; each call shows its own message and
    // takes one Space.
    answer_waits({KEY_SPACE, KEY_SPACE});
    store_save_problem(name, SAMPLE);
    Problem loaded;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(messages_at_waits(),
              (Lines{"El fichero " + quoted(name) + " no se puede actualizar",
                     "El fichero " + quoted(name) + " no tiene formato correcto"}));
    EXPECT_TRUE(std::filesystem::is_directory(name));
    EXPECT_EQ(browse_position, 0);
}

// Runs a save in a child whose files may not grow past the limit, and
// gives what the child saw: the messages at its waits, one a line, then
// the browse position.
std::string save_under_file_size_limit(const std::string& name, rlim_t limit,
                                       std::vector<int> keys) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return "no pipe";
    }
    // The limit applies to a whole process and, once the hard limit is lowered, an ordinary
    // process cannot raise it again. A child takes it on alone, and the pipe brings its findings
    // back, since its memory is separate.
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        const rlimit low{limit, limit};
        // A write starting at the limit raises SIGXFSZ, which ends the process unless it is
        // ignored or handled; the parent would then return "the child was stopped".
        setrlimit(RLIMIT_FSIZE, &low);
        answer_waits(std::move(keys));
        // An arbitrary position that a failed save must leave as it is; it is the 3 at the end of
        // the expected reports.
        browse_position = 3;
        store_save_problem(name, SAMPLE);
        std::string report;
        for (const std::string& line : messages_at_waits()) {
            report += line + "\n";
        }
        report += std::to_string(browse_position);
        [[maybe_unused]] const auto written = write(pipe_ends[1], report.data(), report.size());
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // test runner.
        _exit(0);
    }
    // While the parent holds a write end open, read would never report the end of the data and the
    // loop would hang.
    close(pipe_ends[1]);
    std::string report;
    char buffer[512];
    ssize_t got = 0;
    // Reads to the end before waiting for the child, which could otherwise block on a full pipe
    // while the parent waits for it.
    while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child was stopped";
    }
    return report;
}

TEST_F(ProblemStore, ARecordThatCannotBeWrittenIsReportedAndLosesNothing) {
    TempDir dir;
    const std::string name = dir.file("limit.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    const std::string before = read_file_bytes(name);
    // 367 is the exact size of the table, so no byte of the new record fits. 380 lets 13 of its 22
    // bytes through, and that partial record must be gone afterwards.
    for (rlim_t limit : {rlim_t{367}, rlim_t{380}}) {
        EXPECT_EQ(save_under_file_size_limit(name, limit, {KEY_SPACE}),
                  "En el fichero " + quoted(name) + " no se puede grabar\n3")
            << limit;
        EXPECT_EQ(read_file_bytes(name), before) << limit;
    }
}

TEST_F(ProblemStore, ANewDatabaseWhoseRecordCannotBeWrittenStaysAValidEmptyTable) {
    TempDir dir;
    const std::string name = dir.file("new.dbf");
    // 257 bytes hold the header and nothing more: creating the table succeeds, and its first
    // record fails. Enter agrees to the creation, Space answers the error.
    EXPECT_EQ(save_under_file_size_limit(name, 257, {KEY_ENTER, KEY_SPACE}),
              "El fichero " + quoted(name) + " no existe. ¿Lo creo?\nEn el fichero " +
                  quoted(name) + " no se puede grabar\n3");
    const std::string bytes = read_file_bytes(name);
    ASSERT_EQ(bytes.size(), 257u);
    // The last four bytes are the record count, still 0, so the load below finds a well-formed
    // table without problems.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\x7E\x0C\x16\0\0\0\0", 8));
    answer_waits({KEY_SPACE});
    Problem loaded;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no tiene problemas."});
}
