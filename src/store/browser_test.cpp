// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "problem_table_file.h"
#include "screen_test_support.h"
#include "store/store.h"
#include "temp_dir.h"
#include "text/cp850.h"
#include "ui/screen.h"

namespace {

// Runs browse_problems on real table files in a temporary directory, with the headless driver
// standing in for screen, keyboard and mouse. At each wait for a key an idle hook first records
// the number field, the target and the tones so far, then gives the next scripted key. An entry of
// shown_at_waits therefore shows the effect of the keys before it: entry 0 is the opening screen,
// entry 1 the screen after the first key. The hook shares its script and its record with the tests
// through globals, which have to be reset before each browse.
const RecordedTone ERROR_TONE{50, 100};

// What the browser showed at one wait for a key.
struct Shown {
    std::string number;  // the number field, line 16 from column 46, 8 wide
    std::string target;  // the target as the display writes it
    std::size_t tones;   // tones sounded up to then
    // Lets a test compare the whole list of waits with one EXPECT_EQ.
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by argument lookup and prints a mismatch as readable entries instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{\"" << s.number << "\", \"" << s.target << "\", " << s.tones << "}";
}

// Stand-ins among the keys to give for what the mouse does.
constexpr int WHEEL_UP = -1;
// note_and_answer picks out the three negative values, so they do not reach headless_push_key.
constexpr int WHEEL_DOWN = -2;
constexpr int CLICK = -3;

// Set with next_key back at 0 before each run; the last key has to be one that ends browsing.
std::vector<int> keys_to_give;
std::size_t next_key = 0;
std::vector<Shown> shown_at_waits;

// Records before it answers, so the entry belongs to the keys already handled. Once the script is
// used up it pushes nothing, which is why each list ends in ESC or ENTER.
void note_and_answer() {
    shown_at_waits.push_back(
        {screen_text(46, 16, 8), screen_text(38, 9, 4), headless_tones().size()});
    if (next_key < keys_to_give.size()) {
        const int key = keys_to_give[next_key++];
        if (key == WHEEL_UP || key == WHEEL_DOWN) {
            headless_push_wheel(key == WHEEL_UP, 40, 9);
        } else if (key == CLICK) {
            headless_push_click(40, 9);
        } else {
            headless_push_key(key);
        }
    }
}

class Browser : public ScreenTest {
  protected:
    // browse_position is a global that outlives a test, so each one starts from the first record.
    // Sound is on because the tests count tones.
    void SetUp() override {
        ScreenTest::SetUp();
        browse_position = 0;
        sound_enabled = 1;
    }
    void TearDown() override {
        browse_position = 0;
        ScreenTest::TearDown();
    }

    // Opens a table of the problems and browses it with the keys, one a wait.
    bool browse(const std::vector<Problem>& problems, std::vector<int> keys, Problem& problem) {
        // The same name serves each call, so a second browse in one test works on a freshly
        // written table. browse_position is not reset here: a test sets it beforehand to choose
        // the starting record.
        const std::string name = dir.file("browse.dbf");
        EXPECT_TRUE(write_problem_table(name, problems));
        DbfStatus status = DbfStatus::ok;
        DbfTablePtr table = dbf_open_plain(name, status);
        EXPECT_NE(table, nullptr);
        keys_to_give = std::move(keys);
        // The globals still hold the previous run when a test browses twice.
        next_key = 0;
        shown_at_waits.clear();
        headless_on_idle(note_and_answer);
        return browse_problems(*table, problem);
    }

    TempDir dir;
};

// Fills a number up to the 8 cells that note_and_answer reads: "250" gets five blanks. Takes at
// most 8 characters, since the unsigned subtraction would wrap for more.
std::string padded(const std::string& number) {
    return number + std::string(8 - number.size(), ' ');
}

}  // namespace

// Position 1 of 3 records has to show as number 2 with target 101: positions count from 0, numbers
// from 1, and the record at position p of numbered_problems has target 100 + p.
TEST_F(Browser, DrawsTheStatusBoxAndTheKeyHelp) {
    // Look at the screen while the browser waits for its first key.
    browse_position = 1;
    // The checks run inside the hook because the box is gone once browse_problems returns.
    headless_on_idle([] {
        // substr counts bytes from 0, so 22 is screen column 23, where the frame begins, as long
        // as the text to its left takes one byte a cell.
        EXPECT_EQ(screen_line_utf8(13).substr(22), "╔══════════════════════════════════╗");
        EXPECT_EQ(screen_line_utf8(18).substr(22), "╚══════════════════════════════════╝");
        EXPECT_EQ(screen_line_utf8(14).substr(22), "║  Estado de la base de problemas  ║");
        EXPECT_EQ(screen_line_utf8(16).substr(22), "║  Número de problema: 2           ║");
        EXPECT_EQ(screen_line_utf8(17).substr(22), "║  Total de problemas: 3           ║");
        EXPECT_TRUE(cells_coloured(26, 14, 30, 10, 0));
        // The label takes the 19 cells from 26 to 44; after a blank, the number starts at 46 in a
        // colour of its own.
        EXPECT_TRUE(cells_coloured(26, 16, 19, 2, 0));
        EXPECT_TRUE(cells_coloured(26, 17, 20, 2, 0));
        EXPECT_TRUE(cells_coloured(46, 17, 1, 7, 0));
        EXPECT_TRUE(cells_coloured(46, 16, 1, 7, 0));
        EXPECT_TRUE(cells_coloured(23, 13, 36, 2, 0));
        EXPECT_EQ(screen_line_utf8(23),
                  "ARRIBA: anterior. ABAJO: siguiente. INICIO: primero. FIN: último");
        EXPECT_EQ(screen_line_utf8(24), "ENTER: analiza. ESC: anula.");
        EXPECT_EQ(screen_text(38, 9, 4), " 101");
        headless_push_key(KEY_ESC);
    });
    const std::string name = dir.file("box.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(3)));
    DbfStatus status = DbfStatus::ok;
    DbfTablePtr table = dbf_open_plain(name, status);
    ASSERT_NE(table, nullptr);
    Problem problem;
    EXPECT_FALSE(browse_problems(*table, problem));
    // The box is cleared; the problem and the key help stay.
    for (int line = 13; line <= 18; ++line) {
        // The frame spans columns 23 to 58, so 36 cells on each of its six lines must be blank.
        EXPECT_EQ(screen_text(23, line, 36), std::string(36, ' ')) << line;
        EXPECT_TRUE(cells_coloured(23, line, 36, 7, 0)) << line;
    }
    EXPECT_EQ(screen_text(38, 9, 4), " 101");
    EXPECT_EQ(screen_line_utf8(24), "ENTER: analiza. ESC: anula.");
}

TEST_F(Browser, OneRecordRefusesEveryMove) {
    Problem problem;
    EXPECT_FALSE(
        browse(numbered_problems(1), {KEY_UP, KEY_DOWN, KEY_HOME, KEY_END, KEY_ESC}, problem));
    // ARRIBA and ABAJO each add a tone, while INICIO and FIN leave the count at 2: going to the
    // end one is already on is not an error. ESC adds no entry, as no wait follows it.
    EXPECT_EQ(shown_at_waits, (std::vector<Shown>{{padded("1"), " 100", 0},
                                                  {padded("1"), " 100", 1},
                                                  {padded("1"), " 100", 2},
                                                  {padded("1"), " 100", 2},
                                                  {padded("1"), " 100", 2}}));
    EXPECT_EQ(headless_tones(), (std::vector<RecordedTone>{ERROR_TONE, ERROR_TONE}));
    EXPECT_EQ(browse_position, 0);
}

TEST_F(Browser, StepsJumpsAndStopsAtTheEnds) {
    Problem problem;
    // Position 249 is the last of 250 records, shown as number 250 with target 100 + 249 = 349.
    browse_position = 249;
    EXPECT_FALSE(browse(
        numbered_problems(250),
        {KEY_DOWN, KEY_HOME, KEY_END, KEY_UP, 'x', KEY_HOME, KEY_UP, KEY_DOWN, KEY_ESC}, problem));
    EXPECT_EQ(shown_at_waits, (std::vector<Shown>{
                                  {padded("250"), " 349", 0},
                                  {padded("250"), " 349", 1},  // ABAJO on the last
                                  {padded("1"), " 100", 1},
                                  {padded("250"), " 349", 1},  // FIN in one step
                                  {padded("249"), " 348", 1},
                                  {padded("249"), " 348", 2},  // 'x' refused within the wait
                                  {padded("1"), " 100", 2},
                                  {padded("1"), " 100", 3},  // ARRIBA on the first
                                  {padded("2"), " 101", 3},
                              }));
    // One tone each for ABAJO on the last record, the 'x' and ARRIBA on the first.
    EXPECT_EQ(headless_tones(), (std::vector<RecordedTone>{ERROR_TONE, ERROR_TONE, ERROR_TONE}));
    EXPECT_EQ(browse_position, 1);
}

TEST_F(Browser, TheWheelStepsAsTheArrowsAndClicksDoNothing) {
    Problem problem;
    EXPECT_FALSE(browse(numbered_problems(3),
                        {WHEEL_UP, WHEEL_DOWN, WHEEL_DOWN, WHEEL_DOWN, CLICK, WHEEL_UP, KEY_ESC},
                        problem));
    // A turn of the wheel is one step and is refused with a tone at the ends, as an arrow is. The
    // click changes neither record nor tone count, but it does use up one answer and so has its
    // own entry.
    EXPECT_EQ(shown_at_waits, (std::vector<Shown>{
                                  {padded("1"), " 100", 0},
                                  {padded("1"), " 100", 1},  // up on the first
                                  {padded("2"), " 101", 1},
                                  {padded("3"), " 102", 1},
                                  {padded("3"), " 102", 2},  // down on the last
                                  {padded("3"), " 102", 2},  // the click, passed over
                                  {padded("2"), " 101", 2},
                              }));
    EXPECT_EQ(browse_position, 1);
}

// Number 99 is one digit shorter than 100, so a field not blanked first would read "990".
TEST_F(Browser, NoStrayDigitGoingFrom100To99) {
    Problem problem;
    browse_position = 99;
    EXPECT_FALSE(browse(numbered_problems(120), {KEY_UP, KEY_ESC}, problem));
    ASSERT_EQ(shown_at_waits.size(), 2u);
    EXPECT_EQ(shown_at_waits[0].number, padded("100"));
    EXPECT_EQ(shown_at_waits[1].number, padded("99"));
}

TEST_F(Browser, NoStrayDigitAboveEightDigits) {
    // Headers that count far more records than the file holds: the numbers
    // shown are what matters, the missing records read as blanks.
    struct Case {
        // The first two counts lose a digit on the step back from the last record. The third is
        // the largest int32_t, where a sum one past the count would overflow.
        int32_t count;
        std::string last, before_last;
    };
    for (const Case& c :
         {Case{100000000, "100000000", "99999999"}, Case{1000000000, "1000000000", "999999999"},
          Case{2147483647, "2147483647", "2147483646"}}) {
        const std::string name = dir.file("many.dbf");
        ASSERT_TRUE(write_problem_table(name, numbered_problems(2)));
        std::string bytes = read_file_bytes(name);
        // The record count sits in header bytes 4 to 7, lowest byte first: 100000000 is 0x05F5E100
        // and is written 00 E1 F5 05.
        for (int i = 0; i < 4; ++i) {
            bytes[4 + i] = static_cast<char>((c.count >> (8 * i)) & 0xFF);
        }
        // The size set next is 257 header bytes plus 22 a record, one flag byte and seven fields
        // of 3. It is worked out in uintmax_t because 22 times the largest count does not fit 32
        // bits.
        write_file_bytes(name, bytes);
        // Sparse: the file holds every record it counts.
        std::filesystem::resize_file(name, 257 + std::uintmax_t{22} * std::uintmax_t(c.count));
        DbfStatus status = DbfStatus::ok;
        DbfTablePtr table = dbf_open_plain(name, status);
        ASSERT_NE(table, nullptr);
        keys_to_give = {KEY_END, KEY_UP, KEY_ESC};
        next_key = 0;
        // Reads 12 cells where note_and_answer reads 8, which would cut a ten-digit number short.
        // It indexes the script unchecked, so there must be a key for each wait.
        headless_on_idle([] {
            // The whole field, up to the frame of the box.
            shown_at_waits.push_back({screen_text(46, 16, 12), "", 0});
            headless_push_key(keys_to_give[next_key++]);
        });
        shown_at_waits.clear();
        browse_position = 0;
        Problem problem;
        EXPECT_FALSE(browse_problems(*table, problem));
        ASSERT_EQ(shown_at_waits.size(), 3u);
        auto field = [](const std::string& number) {
            return number + std::string(12 - number.size(), ' ');
        };
        // Entry 0 is the first record, before FIN; entries 1 and 2 follow FIN and ARRIBA.
        EXPECT_EQ(shown_at_waits[1].number, field(c.last));
        EXPECT_EQ(shown_at_waits[2].number, field(c.before_last));
    }
}

TEST_F(Browser, EscKeepsThePositionAndLeavesTheProblem) {
    Problem problem{{1, 1, 1, 1, 1, 1, 1}};
    const Problem before = problem;
    EXPECT_FALSE(browse(
        numbered_problems(10),
        {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ESC}, problem));
    // Seven steps down from position 0.
    EXPECT_EQ(browse_position, 7);
    EXPECT_EQ(problem.values, before.values);
}

TEST_F(Browser, EnterGivesTheValuesOfTheRecordShown) {
    Problem problem;
    const std::vector<Problem> problems = {Problem{{842, 1, 2, 5, 10, 25, 100}},
                                           Problem{{999, 7, 100, 1, 50, 75, 9}}};
    EXPECT_TRUE(browse(problems, {KEY_DOWN, KEY_ENTER}, problem));
    EXPECT_EQ(problem.values, problems[1].values);
    EXPECT_EQ(browse_position, 1);
    // The seventh value, 9, stays on the display after ENTER, right-aligned in three cells.
    EXPECT_EQ(screen_text(56, 6, 3), "  9");
}

TEST_F(Browser, BlankAndWideFieldsAreReadWhole) {
    // A table of another program: the seventh field is 12 wide, and the
    // record has a blank target.
    const std::string name = dir.file("wide.dbf");
    // The null pointer ends the list of names.
    const char* names[] = {"META", "DATO1", "DATO2", "DATO3", "DATO4", "DATO5", "DATO6", nullptr};
    const char types[] = {'N', 'N', 'N', 'N', 'N', 'N', 'N'};
    const int16_t widths[] = {3, 3, 3, 3, 3, 3, 12};
    const int16_t decimals[7] = {};
    DbfTable created;
    ASSERT_EQ(dbf_lay_out(created, {names, types, widths, decimals}), DbfStatus::ok);
    ASSERT_TRUE(dbf_write_new(created, open_test_stream(name, "wb+")));
    int32_t n = 0;
    // Thirty characters, the sum of the widths, 6 * 3 + 12: a blank target, five small numbers and
    // a last one that needs more than three cells.
    created.record = "    1  2  3  4  5  -1234567890";
    ASSERT_TRUE(dbf_append_record(created, n));
    ASSERT_TRUE(dbf_finish(created, 2026, 1, 1));

    DbfStatus status = DbfStatus::ok;
    DbfTablePtr table = dbf_open_plain(name, status);
    ASSERT_NE(table, nullptr);
    keys_to_give = {KEY_ENTER};
    next_key = 0;
    headless_on_idle(note_and_answer);
    Problem problem;
    EXPECT_TRUE(browse_problems(*table, problem));
    // The blank target reads as 0, and the seventh value arrives with its sign and all ten digits.
    EXPECT_EQ(problem.values, (Problem{{0, 1, 2, 3, 4, 5, -1234567890}}.values));
    EXPECT_EQ(screen_text(38, 9, 4), "   0");
}

TEST_F(Browser, PageUpAndPageDownMoveAPageAndStopAtTheEnds) {
    Problem problem;
    browse_position = 5;
    // 250 records: a page of 10.
    EXPECT_FALSE(browse(numbered_problems(250),
                        {KEY_PGDN, KEY_PGUP, KEY_PGUP, KEY_PGUP, KEY_END, KEY_PGUP, KEY_PGDN,
                         KEY_PGDN, KEY_HOME, KEY_PGDN, KEY_ESC},
                        problem));
    // From position 5 the second REPAG in a row would reach -5 and stops at 0 without a tone. Only
    // a page move that starts on the end record itself is refused with one.
    EXPECT_EQ(shown_at_waits, (std::vector<Shown>{
                                  {padded("6"), " 105", 0},
                                  {padded("16"), " 115", 0},
                                  {padded("6"), " 105", 0},
                                  {padded("1"), " 100", 0},  // stops at the first
                                  {padded("1"), " 100", 1},  // REPAG on the first
                                  {padded("250"), " 349", 1},
                                  {padded("240"), " 339", 1},
                                  {padded("250"), " 349", 1},
                                  {padded("250"), " 349", 2},  // AVPAG on the last
                                  {padded("1"), " 100", 2},
                                  {padded("11"), " 110", 2},
                              }));
    EXPECT_EQ(browse_position, 10);
    // AVPAG near the end stops at the last record.
    browse_position = 245;
    // 245 + 10 would be 255, so the move is cut to 249.
    EXPECT_FALSE(browse(numbered_problems(250), {KEY_PGDN, KEY_ESC}, problem));
    EXPECT_EQ(browse_position, 249);
}

TEST_F(Browser, APageIsAPowerOfTenThatCrossesTheTableInAbout100Moves) {
    struct Case {
        int32_t records, page;
    };
    // The cases sit around the limit of 100 moves: 1010 records are 101 pages of 10, so the page
    // grows to 100, while 100'001 records are still 100 whole pages of 1000. The largest count
    // would take 214 pages of ten million, hence a hundred million.
    for (const Case& c : {Case{1, 10}, Case{250, 10}, Case{1000, 10}, Case{1010, 100},
                          Case{10'000, 100}, Case{100'000, 1000}, Case{100'001, 1000},
                          Case{2'000'000, 100'000}, Case{2'147'483'647, 100'000'000}})
        EXPECT_EQ(browse_page_size(c.records), c.page) << c.records;
}
