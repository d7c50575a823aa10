// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "dialog_answers.h"
#include "problem_table_file.h"
#include "scoped_locale.h"
#include "screen_test_support.h"
#include "temp_dir.h"
#include "text/cp850.h"
#include "ui/screen.h"

namespace {

using Lines = std::vector<std::string>;

// Runs saves and readings on real files in a temporary folder, with the user's keys scripted and
// the screen headless, and then compares the file's bytes, the messages shown and browse_position.
// The keys are queued with answer_waits before the store is called, because the call returns only
// when its dialogue is over; messages_at_waits then tells what was asked. The offsets follow from
// the table's layout: a header of 32 + 7 * 32 + 1 = 257 bytes, then records of 1 + 7 * 3 = 22, so
// record n starts at 257 + 22 * n. Cases that change limits, user or lock wait run in a child
// process.
class ProblemStore : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The position is a global that outlives a test, so it returns to 0 before and after each
        // one; otherwise the record a case expects would depend on the tests run earlier.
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

// Values of one, two and three digits, so that the right alignment of the fields shows in the
// bytes. A three-digit value touches its neighbour: the 7 and 100 of EDGES become "  7100".
const Problem SAMPLE{{842, 1, 2, 5, 10, 25, 100}};
const Problem EDGES{{999, 7, 100, 1, 50, 75, 9}};

// The other program of a lock test, let go at a point of the run, never
// after a delay: a loaded machine stretches delays, not the order of events.
LockHolder* holder_to_release = nullptr;
int presents_before_release = 0;

void release_holder() {
    if (holder_to_release != nullptr)
        holder_to_release->release();
    holder_to_release = nullptr;
}

void release_after_presents() {
    if (headless_present_count() >= presents_before_release)
        release_holder();
}

// At the question, then answered as answer_waits says.
void release_and_answer() {
    release_holder();
    answer_next_wait();
}

}  // namespace

// Enter and s both count as yes. The file is removed in each round so that the question comes up
// again, and the 4 set beforehand shows that the first save moves the position to 0, the index of
// the only record.
TEST_F(ProblemStore, SavingToAMissingFileCreatesItAfterAYes) {
    TempDir dir;
    const std::string name = dir.file("Numera.dbf");
    browse_position = 4;
    for (int yes : {KEY_ENTER, int{'s'}}) {
        std::filesystem::remove(name);
        answer_waits({yes});
        store_save_problem(name, EDGES);
        EXPECT_EQ(messages_at_waits(),
                  Lines{"El fichero " + quoted(name) + " no existe. ¿Lo creo?"});
        const std::string bytes = read_file_bytes(name);
        ASSERT_EQ(bytes.size(), 279u);
        EXPECT_EQ(bytes[4], 1) << "record count";
        // The record opens with a blank, the mark of a record not deleted; the seven values follow
        // in three columns each.
        EXPECT_EQ(bytes.substr(257), " 999  7100  1 50 75  9");
        EXPECT_EQ(browse_position, 0);
        EXPECT_EQ(screen_line_utf8(23), "Grabando problema...");
    }
    // Read at once, it is the problem shown first.
    answer_waits({KEY_ENTER});
    Problem loaded;
    EXPECT_TRUE(store_load_problem(name, loaded));
    EXPECT_EQ(loaded.values, EDGES.values);
}

// Escape and n both count as no. Nothing is removed between the rounds: had the first one made the
// file, the second would not be asked. The question must also be wiped from the screen.
TEST_F(ProblemStore, SavingToAMissingFileAfterANoLeavesNoFile) {
    TempDir dir;
    const std::string name = dir.file("Numera.dbf");
    for (int no : {KEY_ESC, int{'n'}}) {
        answer_waits({no});
        store_save_problem(name, SAMPLE);
        EXPECT_EQ(messages_at_waits(),
                  Lines{"El fichero " + quoted(name) + " no existe. ¿Lo creo?"});
        EXPECT_FALSE(std::filesystem::exists(name));
        EXPECT_TRUE(line_blank_on(23, COLOUR_BLACK));
        EXPECT_TRUE(line_blank_on(24, COLOUR_BLACK));
    }
}

// The table is dated 2 January 1999 and the clock set to another day, so that the new date in the
// header can be told from the old one.
TEST_F(ProblemStore, SavingTwiceAppendsAfterTheLastRecord) {
    TempDir dir;
    const std::string name = dir.file("five.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5), 1999, 1, 2));
    const std::string before = read_file_bytes(name);
    headless_set_date({2024, 7, 31});
    answer_waits({});
    store_save_problem(name, SAMPLE);
    EXPECT_EQ(browse_position, 5);
    store_save_problem(name, EDGES);
    EXPECT_EQ(browse_position, 6);
    EXPECT_TRUE(help_lines_at_waits.empty()) << "nothing asked of an existing file";
    const std::string bytes = read_file_bytes(name);
    ASSERT_EQ(bytes.size(), 257u + 7 * 22);
    // After the first byte come the year less 1900 (0x7C is 124, for 2024), month 7, day 0x1F or
    // 31, and the count 7 in four bytes, lowest first. The length 8 is passed because the text
    // holds zero bytes, at which it would otherwise end.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\x7C\x07\x1F\x07\0\0\0", 8));
    // The rest of the header and the five old records, up to 257 + 5 * 22 = 367, must stay as they
    // were.
    EXPECT_EQ(bytes.substr(8, 367 - 8), before.substr(8));
    EXPECT_EQ(bytes.substr(367), " 842  1  2  5 10 25100 999  7100  1 50 75  9");
}

// The yes answers a question that is out of date by the time it is given. A save that created the
// file without looking at the disk again would wipe out the three records just written there.
TEST_F(ProblemStore, ATableMadeWhileTheQuestionWaitsIsAppendedToNotEmptied) {
    TempDir dir;
    // Static because the handler below captures nothing and still needs the name.
    static std::string name;
    name = dir.file("late.dbf");
    // Another program makes the table while the user reads the question.
    headless_on_idle([] {
        help_lines_at_waits.push_back({screen_line_utf8(23), screen_line_utf8(24)});
        ASSERT_TRUE(write_problem_table(name, numbered_problems(3), 1999, 1, 2));
        // The handler takes itself off before it pushes the key, so a later wait cannot write the
        // table again over the saved record.
        headless_on_idle(nullptr);
        headless_push_key(KEY_ENTER);
    });
    store_save_problem(name, SAMPLE);
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero \"" + name + "\" no existe. ¿Lo creo?"});
    const std::string bytes = read_file_bytes(name);
    ASSERT_EQ(bytes.size(), 257u + 4 * 22);
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x04\0\0\0", 4));
    // Three records come first, so the new one is record 3, at 257 + 3 * 22 = 323.
    EXPECT_EQ(bytes.substr(257 + 3 * 22), " 842  1  2  5 10 25100");
    EXPECT_EQ(browse_position, 3);
}

TEST_F(ProblemStore, ReadingStartsAtTheBrowsePositionWhenItNamesARecord) {
    TempDir dir;
    const std::string name = dir.file("ten.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(10)));
    struct Case {
        int32_t position, shown_from;
    };
    // Ten records allow the positions 0 to 9: 9 is kept, while 10, 12 and -3 fall back to 0.
    // Record n of numbered_problems has 100 + n as its first value, so position 9 must load 109.
    for (const Case& c : {Case{12, 0}, Case{9, 9}, Case{10, 0}, Case{-3, 0}}) {
        browse_position = c.position;
        answer_waits({KEY_ENTER});
        Problem loaded;
        EXPECT_TRUE(store_load_problem(name, loaded)) << c.position;
        EXPECT_EQ(loaded.values[0], 100 + c.shown_from) << c.position;
        EXPECT_EQ(browse_position, c.shown_from);
    }
}

TEST_F(ProblemStore, ReadingATableWithoutRecordsSaysSo) {
    TempDir dir;
    const std::string name = dir.file("empty.dbf");
    ASSERT_TRUE(write_problem_table(name, {}));
    answer_waits({KEY_SPACE});
    // Filled beforehand, so that a reading which cleared or half filled the problem before failing
    // would show.
    Problem loaded = SAMPLE;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no tiene problemas."});
    EXPECT_EQ(loaded.values, SAMPLE.values);
    EXPECT_EQ(screen_text(26, 14, 30), std::string(30, ' ')) << "no browser";
}

// Escape drops the choice but not the place: two steps down from record 0 leave browse_position at
// 2, where the next reading starts. The problem and the file keep their contents.
TEST_F(ProblemStore, LeavingTheBrowserWithEscChangesNothing) {
    TempDir dir;
    const std::string name = dir.file("esc.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(10)));
    const std::string before = read_file_bytes(name);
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
    // Builds a table with one record of blanks. The list of names ends at the first null, so
    // names[6] decides between six and seven fields.
    auto write_table = [&](const char* const* field_names, const int16_t* widths) {
        DbfTable table;
        ASSERT_EQ(dbf_lay_out(table, {field_names, types, widths, decimals}), DbfStatus::ok);
        ASSERT_TRUE(dbf_write_new(table, open_test_stream(name, "wb+")));
        table.record.assign(table.record.size(), ' ');
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(table, n));
        ASSERT_TRUE(dbf_finish(table, 2026, 1, 1));
    };

    // Six fields: neither read nor written.
    names[6] = nullptr;
    write_table(names, PROBLEM_FIELD_WIDTHS.data());
    std::string before = read_file_bytes(name);
    answer_waits({KEY_SPACE, KEY_SPACE});
    Problem loaded = SAMPLE;
    EXPECT_FALSE(store_load_problem(name, loaded));
    store_save_problem(name, EDGES);
    EXPECT_EQ(messages_at_waits(), (Lines{format_message, format_message}));
    EXPECT_EQ(read_file_bytes(name), before);

    // A field narrower than three: read, but not written.
    names[6] = "G";
    // The last field has two columns and could not hold 100. The value to be saved there is 9,
    // which would fit, so the refusal goes by the width of the field and not by the number at
    // hand.
    write_table(names, narrow);
    before = read_file_bytes(name);
    answer_waits({KEY_ENTER, KEY_SPACE});
    EXPECT_TRUE(store_load_problem(name, loaded));
    // Blank fields read as 0, so the SAMPLE values that loaded held until now are all replaced.
    EXPECT_EQ(loaded.values, (Problem{}.values));
    store_save_problem(name, EDGES);
    // The first wait was the browser's, so the refusal of the save is the last entry.
    EXPECT_EQ(messages_at_waits().back(), format_message);
    EXPECT_EQ(read_file_bytes(name), before);
}

// A folder counts as something that exists: the save reports it and does not ask whether to create
// a file. Each call takes one key, for its one message.
TEST_F(ProblemStore, AFolderOfThatNameIsNeitherReadNorUpdated) {
    TempDir dir;
    const std::string name = dir.file("folder.dbf");
    std::filesystem::create_directory(name);
    answer_waits({KEY_SPACE, KEY_SPACE});
    store_save_problem(name, SAMPLE);
    Problem loaded;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(messages_at_waits(), (Lines{"El fichero " + quoted(name) + " no se puede actualizar",
                                          "El fichero " + quoted(name) + " no se puede leer"}));
    EXPECT_TRUE(std::filesystem::is_directory(name));
    EXPECT_EQ(browse_position, 0);
}

// Runs a save in a child whose files may not grow past the limit, and
// gives what the child saw: the messages at its waits, one a line, then
// the browse position.
std::string save_under_file_size_limit(const std::string& name, rlim_t limit,
                                       std::vector<int> keys) {
    return run_in_child([&] {
        const rlimit low{limit, limit};
        setrlimit(RLIMIT_FSIZE, &low);
        answer_waits(std::move(keys));
        browse_position = 3;
        store_save_problem(name, SAMPLE);
        std::string report;
        for (const std::string& line : messages_at_waits()) {
            report += line + "\n";
        }
        return report + std::to_string(browse_position);
    });
}

TEST_F(ProblemStore, ARecordThatCannotBeWrittenIsReportedAndLosesNothing) {
    TempDir dir;
    const std::string name = dir.file("limit.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    const std::string before = read_file_bytes(name);
    // The table has 367 bytes. A limit of 367 lets no byte of the new record through, while 380
    // lets 13 of its 22 through, so the second case shows that a record written in part is taken
    // back.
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
    // The limit of 257 is just the size of the header: creation succeeds and the first record
    // fails. What stays is a table with a count of 0, which a reading accepts as one without
    // problems.
    EXPECT_EQ(save_under_file_size_limit(name, 257, {KEY_ENTER, KEY_SPACE}),
              "El fichero " + quoted(name) + " no existe. ¿Lo creo?\nEn el fichero " +
                  quoted(name) + " no se puede grabar\n3");
    const std::string bytes = read_file_bytes(name);
    ASSERT_EQ(bytes.size(), 257u);
    // The date reads 0x7E or 126 for 2026, month 12, day 22; the four count bytes are 0.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\x7E\x0C\x16\0\0\0\0", 8));
    answer_waits({KEY_SPACE});
    Problem loaded;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no tiene problemas."});
}

// Each save must find the end of the table, write there and raise the count without the other
// program coming in between. If two saves took the same place, one record would overwrite the
// other and the count would fall short of 5 + 2 * 300 = 605.
TEST_F(ProblemStore, TwoProgramsSavingAtOnceLoseNoProblem) {
    TempDir dir;
    const std::string name = dir.file("shared.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    constexpr int EACH = 300;
    // Program k saves the problems {i, k, ...} for i from 1 to EACH.
    auto program = [&](int k) {
        return [&name, k] {
            answer_waits({});  // any message would end the child
            for (int i = 1; i <= EACH; ++i) {
                store_save_problem(name, Problem{{i, k, 2, 3, 4, 5, 6}});
            }
            return std::string("saved");
        };
    };
    const pid_t first = fork();
    if (first == 0) {
        // _exit ends the child here, without running the rest of the tests or flushing output
        // buffers inherited from the parent.
        _exit(program(1)() == "saved" ? 0 : 1);
    }
    const std::string second = run_in_child(program(2));
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(second, "saved");

    const std::string bytes = read_file_bytes(name);
    // Two bytes are enough for the count: 605 is 93 in the low byte and 2 in the next. The casts
    // keep bytes above 127 from turning negative.
    const int32_t count =
        static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8;
    EXPECT_EQ(count, 5 + 2 * EACH);
    ASSERT_EQ(bytes.size(), 257u + 22u * static_cast<std::size_t>(count));
    std::set<std::pair<int, int>> saved;
    DbfStatus opened = DbfStatus::ok;
    DbfTablePtr table = dbf_open_plain(name, opened);
    ASSERT_NE(table, nullptr);
    // The first five records were there before. The others go into the set as program and number,
    // where duplicates merge, so 600 entries out of 600 records mean that none was lost or written
    // twice.
    for (int32_t n = 5; n < table->record_count; ++n) {
        ASSERT_TRUE(dbf_read_record(*table, n));
        const Problem problem = problem_from_record(*table);
        saved.insert({problem.values[1], problem.values[0]});
    }
    EXPECT_EQ(saved.size(), 2u * EACH) << "every problem once";
    EXPECT_EQ(*saved.begin(), std::make_pair(1, 1));
    EXPECT_EQ(*saved.rbegin(), std::make_pair(2, EACH));
}

TEST_F(ProblemStore, ASaveWaitsWhileAnotherProgramHoldsTheTable) {
    TempDir dir;
    const std::string name = dir.file("held.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    LockHolder other(name);
    ASSERT_TRUE(other.held());
    answer_waits({});
    // The other program lets go once the waiting screen has been presented
    // a few times: a resized window is redrawn meanwhile, and a wait that
    // never presented would never see the table free.
    holder_to_release = &other;
    presents_before_release = headless_present_count() + 6;
    headless_on_present(release_after_presents);
    store_save_problem(name, SAMPLE);
    headless_on_present(nullptr);
    EXPECT_EQ(browse_position, 5);
    EXPECT_EQ(read_file_bytes(name).substr(367), " 842  1  2  5 10 25100");
    EXPECT_EQ(screen_line_utf8(23), "Grabando problema...");
    EXPECT_EQ(holder_to_release, nullptr) << "saved while the other program held the table";
}

TEST_F(ProblemStore, ATableInUseIsToldAndTriedAgainAfterAYes) {
    TempDir dir;
    const std::string name = dir.file("busy.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(2)));
    const std::string before = read_file_bytes(name);
    const std::string asked = "El fichero " + quoted(name) + " está en uso por otro programa. ¿";
    for (bool yes : {false, true}) {
        const std::string report = run_in_child([&] {
            // A wait shortened to keep the test quick; on a yes the holder
            // lets go as the question is answered, before the second try.
            LockHolder other(name);
            answer_waits({yes ? 's' : 'n'});
            if (yes) {
                holder_to_release = &other;
                headless_on_idle(release_and_answer);
            }
            store_lock_wait_ms = 300;
            store_save_problem(name, SAMPLE);
            std::string seen;
            for (const std::string& line : messages_at_waits()) {
                seen += line.substr(0, line.find('?')) + "\n";
            }
            return seen + std::to_string(browse_position);
        });
        EXPECT_TRUE(report.starts_with(asked)) << report;
        const std::string bytes = read_file_bytes(name);
        if (yes) {
            EXPECT_TRUE(report.ends_with("\n2")) << report;
            EXPECT_EQ(bytes.size(), before.size() + 22);
            EXPECT_EQ(bytes.substr(before.size()), " 842  1  2  5 10 25100");
        } else {
            EXPECT_EQ(bytes, before) << "nothing written after a no";
        }
    }
}

TEST_F(ProblemStore, SavingToAFileOfTheWrongSizeChangesNothing) {
    TempDir dir;
    const std::string name = dir.file("odd.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    const std::string good = read_file_bytes(name);
    // Five records with a count of 3 leave two too many, more than the single record that an
    // interrupted save can leave. A count of 9 promises records that are not there, and a cut at
    // 350 leaves 5 of the last record's 22 bytes. Appending to any of these would have to guess
    // where the data ends.
    std::string count_below = good;
    count_below[4] = 3;
    std::string count_above = good;
    count_above[4] = 9;
    for (const std::string& bytes : {count_below, count_above, good.substr(0, 350)}) {
        write_file_bytes(name, bytes);
        answer_waits({KEY_SPACE});
        store_save_problem(name, SAMPLE);
        EXPECT_EQ(messages_at_waits(),
                  Lines{"El fichero " + quoted(name) + " no tiene formato correcto"});
        EXPECT_EQ(read_file_bytes(name), bytes);
        EXPECT_EQ(browse_position, 0);
    }
}

TEST_F(ProblemStore, OnlyFieldsThatHoldNumbersAsTextAreWritten) {
    TempDir dir;
    const std::string name = dir.file("types.dbf");
    struct Case {
        char type;  // of the fourth field
        bool saved;
    };
    for (const Case c : {Case{'N', true}, Case{'F', true}, Case{'C', true}, Case{'D', false},
                         Case{'L', false}, Case{'M', false}}) {
        ASSERT_TRUE(write_problem_table(name, {}));
        std::string bytes = read_file_bytes(name);
        // The descriptor of the fourth field follows the 32 bytes of the header and three
        // descriptors of 32; its type is at byte 11 and its width at byte 16.
        bytes[32 + 3 * 32 + 11] = c.type;
        if (c.type == 'D') {
            bytes[32 + 3 * 32 + 16] = 8;  // a date field as dBASE writes it
            // The record length must follow the wider field: 22 - 3 + 8 = 27. Without this the
            // table would contradict itself, and the refusal would not prove that the type is what
            // counts.
            bytes[10] = 27;
        }
        write_file_bytes(name, bytes);
        answer_waits({KEY_SPACE});
        store_save_problem(name, SAMPLE);
        if (c.saved) {
            EXPECT_TRUE(help_lines_at_waits.empty()) << c.type;
            EXPECT_EQ(read_file_bytes(name).substr(257), " 842  1  2  5 10 25100") << c.type;
        } else {
            EXPECT_EQ(messages_at_waits(),
                      Lines{"El fichero " + quoted(name) + " no tiene formato correcto"})
                << c.type;
            EXPECT_EQ(read_file_bytes(name), bytes) << c.type;
        }
    }
}

TEST_F(ProblemStore, ASaveRefusedAtTheLargestCountIsReported) {
    TempDir dir;
    const std::string name = dir.file("full.dbf");
    ASSERT_TRUE(write_problem_table(name, {}));
    std::string header = read_file_bytes(name);
    // The largest 32-bit signed count, 0x7FFFFFFF, lowest byte first. One more record would
    // overflow it.
    header.replace(4, 4, "\xFF\xFF\xFF\x7F");
    write_file_bytes(name, header);
    // The size has to agree with the count, or the save would stop at the format check before
    // reaching the append. The product is about 47 GB, beyond 32 bits, hence the int64_t.
    const auto size =
        static_cast<std::uintmax_t>(257 + int64_t{std::numeric_limits<int32_t>::max()} * 22);
    // Lengthening a file this way leaves a hole that takes hardly any disk space where the file
    // system supports sparse files. For the same reason only the header is read back below.
    std::filesystem::resize_file(name, size);
    answer_waits({KEY_SPACE});
    store_save_problem(name, SAMPLE);
    EXPECT_EQ(messages_at_waits(), Lines{"En el fichero " + quoted(name) + " no se puede grabar"});
    EXPECT_EQ(std::filesystem::file_size(name), size);
    EXPECT_EQ(read_file_bytes_at(name, 0, 257), header);
    EXPECT_EQ(browse_position, 0);
}

TEST_F(ProblemStore, AFailedCreationLeavesNoFileBehind) {
    TempDir dir;
    const std::string name = dir.file("Numera.dbf");
    // All three limits are below the 257 bytes of the header, from nothing written to one byte
    // short. A header cut off like that would be no valid table, so the file must be gone
    // afterwards.
    for (rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{256}}) {
        EXPECT_EQ(save_under_file_size_limit(name, limit, {KEY_ENTER, KEY_SPACE}),
                  "El fichero " + quoted(name) + " no existe. ¿Lo creo?\nEn el fichero " +
                      quoted(name) + " no se puede grabar\n3")
            << limit;
        EXPECT_FALSE(std::filesystem::exists(name)) << limit;
    }
    // So the next save offers to create it again.
    answer_waits({KEY_ENTER});
    store_save_problem(name, SAMPLE);
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no existe. ¿Lo creo?"});
    EXPECT_EQ(read_file_bytes(name).size(), 279u);
}

// A FIFO makes no hang (in a child with an alarm, so that a wait fails the
// test instead of hanging it).
TEST_F(ProblemStore, AFileThatCannotBeReadIsSaidSoAndNeverOfferedToBeMade) {
    // As a user other than root, for whom mode 000 means nothing.
    TempDir dir;
    // The child may run as another user, who must be able to enter the folder; otherwise the
    // folder and not the file would be what refuses.
    std::filesystem::permissions(dir.path, std::filesystem::perms::all);
    const std::string name = dir.file("closed.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(2)));
    const std::string before = read_file_bytes(name);
    chmod(name.c_str(), 0);
    const std::string report = run_in_child([&] {
        // The group changes first, because after setuid the process no longer has the right to
        // change it.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return std::string("no other user");
        }
        answer_waits({KEY_SPACE});
        store_save_problem(name, SAMPLE);
        std::string seen;
        for (const std::string& line : messages_at_waits()) {
            seen += line + "\n";
        }
        return seen;
    });
    EXPECT_EQ(report, "El fichero " + quoted(name) + " no se puede leer: no hay permiso\n");
    // Gives the permission back so that the parent can compare the contents.
    chmod(name.c_str(), 0644);
    EXPECT_EQ(read_file_bytes(name), before);
}

TEST_F(ProblemStore, ASaveCutShortByACrashIsCompletedByTheNext) {
    TempDir dir;
    const std::string name = dir.file("crashed.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    std::string bytes = read_file_bytes(name);
    // The file holds five whole records and the header counts four. The next save takes the
    // uncounted record as good, appends after it and writes 6, so the new record is number 5.
    bytes[4] = 4;  // the fifth record written and synced, its header not
    write_file_bytes(name, bytes);
    answer_waits({});
    store_save_problem(name, SAMPLE);
    EXPECT_TRUE(help_lines_at_waits.empty());
    EXPECT_EQ(browse_position, 5);
    const std::string after = read_file_bytes(name);
    EXPECT_EQ(after[4], 6);
    EXPECT_EQ(after.substr(257, 5 * 22), bytes.substr(257));
    EXPECT_EQ(after.substr(257 + 5 * 22), " 842  1  2  5 10 25100");
}

TEST_F(ProblemStore, AnEmptyFileLeftByACrashedCreationTakesTheSave) {
    TempDir dir;
    const std::string name = dir.file("Numera.dbf");
    // With zero bytes there is not even a header. Reading treats this as a table without problems,
    // and saving writes header and record, 257 + 22 = 279 bytes.
    write_file_bytes(name, "");
    answer_waits({KEY_SPACE});
    Problem loaded;
    EXPECT_FALSE(store_load_problem(name, loaded));
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no tiene problemas."});
    answer_waits({});
    store_save_problem(name, SAMPLE);
    EXPECT_TRUE(help_lines_at_waits.empty()) << "no question: nothing there to lose";
    const std::string bytes = read_file_bytes(name);
    ASSERT_EQ(bytes.size(), 279u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes.substr(257), " 842  1  2  5 10 25100");
}

TEST_F(ProblemStore, ReadingATableThatPromisesMoreShowsTheRecordsThereAndSaysSo) {
    TempDir dir;
    const std::string name = dir.file("short.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(3)));
    const std::string three = read_file_bytes(name);
    struct Case {
        std::string bytes;
        const char* told;
    };
    std::string thousand = three;
    // 1000 is 0x3E8: 0xE8 in the low byte and 3 in the next.
    thousand[4] = static_cast<char>(1000 & 0xFF);
    thousand[5] = static_cast<char>(1000 >> 8);
    // 13 of the 22 bytes of a record. Both cases have three whole records, so the fourth is the
    // first one named as lacking.
    std::string cut = three + " 500  1  2  3";  // a fourth record cut
    cut[4] = 4;
    static std::vector<std::string> boxes;
    for (const Case& c : {Case{thousand, "4 de 1000"}, Case{cut, "4 de 4"}}) {
        write_file_bytes(name, c.bytes);
        answer_waits({KEY_SPACE, KEY_END, KEY_DOWN, KEY_ENTER});
        boxes.clear();
        // Notes the current number and the total on the screen before passing on the next key, so
        // each entry shows the state before that key acts. The first entry is blank because the
        // message comes before the browser opens.
        headless_on_idle([] {
            boxes.push_back(screen_text(46, 16, 4) + "/" + screen_text(46, 17, 4));
            answer_next_wait();
        });
        browse_position = 0;
        Problem loaded;
        EXPECT_TRUE(store_load_problem(name, loaded));
        // Said once, as far as the help line shows it.
        EXPECT_EQ(
            messages_at_waits()[0],
            ("El fichero " + quoted(name) + " termina antes del problema " + c.told).substr(0, 80));
        EXPECT_EQ(boxes,
                  (std::vector<std::string>{"    /    ", "1   /3   ", "3   /3   ", "3   /3   "}))
            << "the records there, and ABAJO stops at the last";
        EXPECT_EQ(browse_position, 2);
        EXPECT_EQ(loaded.values, numbered_problems(3)[2].values);
        // Reading leaves the wrong count in the file as it is.
        EXPECT_EQ(read_file_bytes(name), c.bytes);
    }
}

TEST_F(ProblemStore, AFifoIsNeitherReadNorUpdatedAndNothingWaits) {
    TempDir dir;
    const std::string name = dir.file("fifo.dbf");
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    const std::string report = run_in_child([&] {
        // Opening a FIFO can block until another process opens its other end. Should that happen,
        // the alarm kills the child after 5 seconds and the report does not match.
        alarm(5);
        answer_waits({KEY_SPACE, KEY_SPACE});
        Problem loaded;
        const bool picked = store_load_problem(name, loaded);
        store_save_problem(name, SAMPLE);
        std::string seen = picked ? "picked" : "nothing picked";
        for (const std::string& line : messages_at_waits()) {
            seen += "\n" + line;
        }
        return seen;
    });
    EXPECT_EQ(report, "nothing picked\nEl fichero " + quoted(name) + " no se puede leer" +
                          "\nEl fichero " + quoted(name) + " no se puede actualizar");
    EXPECT_TRUE(std::filesystem::is_fifo(name));
}

TEST_F(ProblemStore, AnAccentedNameIsTheFileOtherProgramsSee) {
    TempDir dir;
    ScopedCtype locale("C.UTF-8");
    ASSERT_TRUE(locale.set);
    // The program holds names in code page 850, while the disk is expected to have the UTF-8 form.
    // The single entry counted below shows that no second file appeared under the unconverted
    // bytes.
    const std::string name = dir.file(utf8_to_cp850("año.dbf"));
    answer_waits({KEY_ENTER, KEY_ENTER});
    store_save_problem(name, SAMPLE);
    EXPECT_EQ(read_file_bytes(dir.file("año.dbf")).size(), 279u);  // UTF-8, as the shell names it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1);
    Problem loaded;
    EXPECT_TRUE(store_load_problem(name, loaded));
    EXPECT_EQ(loaded.values, SAMPLE.values);
    EXPECT_EQ(messages_at_waits().front(),
              "El fichero " + quoted(dir.file("año.dbf")) + " no existe. ¿Lo creo?");
}
