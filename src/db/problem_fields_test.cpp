// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/problem_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(ProblemFields, TextValues) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Covers the ways a text can end early or overflow: "1 2" stops at the inner blank, "x12" has
    // no leading digit, and a lone "-" leaves 0. Both ends of the range are tried exactly and with
    // twenty digits.
    const Case cases[] = {
        {"  7", 7},
        {"100", 100},
        {"   ", 0},
        {"", 0},
        {" -5", -5},
        {"+12", 12},
        {"-", 0},
        {"1 2", 1},
        {"12x", 12},
        {"x12", 0},
        {" 2147483647", std::numeric_limits<int32_t>::max()},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field_text_value(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ProblemFields, RecordOfAProblem) {
    DbfTable table;
    ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
    // Filled with 'x' so that a byte left unwritten would show. The length is 1 for the deletion
    // mark plus 7 fields of 3.
    table.record.assign(22, 'x');
    problem_into_record(table, Problem{{842, 1, 2, 5, 10, 25, 100}});
    // After the blank mark the fields follow without separators, so 25 and 100 meet as " 25100".
    EXPECT_EQ(table.record, " 842  1  2  5 10 25100");
    EXPECT_EQ(problem_from_record(table).values, (Problem{{842, 1, 2, 5, 10, 25, 100}}.values));
    // Shorter values over longer ones: 100 becomes "  7" with no old digits left behind.
    problem_into_record(table, Problem{{999, 7, 7, 7, 7, 7, 7}});
    EXPECT_EQ(table.record, " 999  7  7  7  7  7  7");
    EXPECT_TRUE(problem_table_readable(table));
    EXPECT_TRUE(problem_table_writable(table));
}

TEST(ProblemFields, TablesWithoutRoomForAProblem) {
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", nullptr};
    // The last field is a character field, which a problem may be written into as well as a
    // numeric one.
    const char types[] = {'N', 'N', 'N', 'N', 'N', 'N', 'C'};
    const int16_t decimals[7] = {};
    const int16_t wide[] = {3, 3, 3, 3, 3, 3, 12};
    const int16_t narrow[] = {3, 3, 3, 2, 3, 3, 3};
    DbfTable table;
    ASSERT_EQ(dbf_lay_out(table, {names, types, wide, decimals}), DbfStatus::ok);
    EXPECT_TRUE(problem_table_writable(table));
    // Offset 19 is the deletion mark plus six fields of 3, the start of the field of 12.
    table.record.replace(19, 12, "  123456789 ");
    EXPECT_EQ(problem_from_record(table).values[6], 123456789) << "a wide field is read whole";
    // The fourth field now holds two characters: enough for reading, too few for writing.
    ASSERT_EQ(dbf_lay_out(table, {names, types, narrow, decimals}), DbfStatus::ok);
    EXPECT_TRUE(problem_table_readable(table));
    EXPECT_FALSE(problem_table_writable(table));
    // The null ends the name list one field early, so the table has six fields although the other
    // arrays are longer.
    names[6] = nullptr;
    ASSERT_EQ(dbf_lay_out(table, {names, types, wide, decimals}), DbfStatus::ok);
    EXPECT_FALSE(problem_table_readable(table));
    EXPECT_FALSE(problem_table_writable(table));
}

TEST(ProblemFields, ANumberStandsRightAlignedInAWideNumericField) {
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", nullptr};
    const char types[] = {'N', 'F', 'C', 'N', 'N', 'N', 'N'};
    const int16_t widths[] = {5, 4, 5, 3, 3, 3, 3};
    const int16_t decimals[7] = {};
    DbfTable table;
    ASSERT_EQ(dbf_lay_out(table, {names, types, widths, decimals}), DbfStatus::ok);
    problem_into_record(table, Problem{{842, 1, 2, 5, 10, 25, 100}});
    EXPECT_EQ(table.record, "   842   1  2    5 10 25100");
    EXPECT_EQ(problem_from_record(table).values, (Problem{{842, 1, 2, 5, 10, 25, 100}}.values));
}
