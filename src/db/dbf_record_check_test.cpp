// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/dbf_record_check.h"

#include <gtest/gtest.h>

#include <string>

#include "db/problem_fields.h"

namespace {

// A table of one field of each kind the check knows: N(5,1), C(4), D(8),
// L(1), M(10), F(4).
DbfTable each_kind() {
    static const char* const names[] = {"N", "C", "D", "L", "M", "F", nullptr};
    static const char types[] = {'N', 'C', 'D', 'L', 'M', 'F'};
    static const int16_t widths[] = {5, 4, 8, 1, 10, 4};
    static const int16_t decimals[] = {1, 0, 0, 0, 0, 0};
    DbfTable table;
    dbf_lay_out(table, {names, types, widths, decimals});
    return table;
}

const std::string GOOD =
    std::string(" ") + " -2.5" + "ab c" + "20261224" + "T" + "        17" + "  42";

// GOOD with the bytes at offset replaced.
std::string with(std::size_t offset, const std::string& bytes) {
    return std::string(GOOD).replace(offset, bytes.size(), bytes);
}

}  // namespace

TEST(DbfRecordCheck, OnlyARecordAsATableLayerWritesItIsWhole) {
    const DbfTable table = each_kind();
    ASSERT_EQ(GOOD.size(), static_cast<std::size_t>(table.record_length));
    struct Case {
        const char* what;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"every field as written", GOOD, true},
        {"deleted", with(0, "*"), true},
        {"blank numbers, date and memo", with(1, "     ").replace(10, 8, "        "), true},
        {"a plain number", with(1, "  123"), true},
        {"a plus sign", with(1, "  +12"), true},
        {"a flag of zero", with(0, std::string(1, '\0')), false},
        {"a flag of 0x1A", with(0, "\x1A"), false},
        {"another flag", with(0, "x"), false},
        {"one byte short", GOOD.substr(0, GOOD.size() - 1), false},
        {"one byte more", GOOD + " ", false},
        {"zeros from a sector boundary on",
         GOOD.substr(0, 12) + std::string(GOOD.size() - 12, '\0'), false},
        {"all zeros", std::string(GOOD.size(), '\0'), false},
        {"a number left-aligned", with(1, "12   "), false},
        {"a number with two points", with(1, " 1.2."), false},
        {"a number with two signs", with(1, " --12"), false},
        {"a sign without digits", with(1, "    -"), false},
        {"a sign after digits", with(1, "  12-"), false},
        {"a zero byte in a number",
         with(1, std::string("  1\0"
                             "2",
                             5)),
         false},
        {"a control byte in a text", with(6, "\x01"), false},
        {"a zero byte in a text", with(6, std::string(1, '\0')), false},
        {"a date of seven digits", with(10, "2026122 "), false},
        {"a logical of another letter", with(18, "X"), false},
        {"a memo block with a sign", with(19, "       -17"), false},
        {"a float with a letter", with(29, "  4x"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dbf_record_is_whole(table, c.bytes), c.whole) << c.what;
    }
}

TEST(DbfRecordCheck, AFieldOfAnUnknownTypeMakesNoWholeRecord) {
    const char* const names[] = {"X", nullptr};
    const char types[] = {'I'};
    const int16_t widths[] = {4};
    const int16_t decimals[] = {0};
    DbfTable table;
    ASSERT_EQ(dbf_lay_out(table, {names, types, widths, decimals}), DbfStatus::ok);
    EXPECT_FALSE(dbf_record_is_whole(table, "    1"));
}

TEST(DbfRecordCheck, WhatTheProblemStoreWritesIsWhole) {
    DbfTable table;
    ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
    for (const Problem& problem :
         {Problem{{842, 1, 2, 5, 10, 25, 100}}, Problem{{999, 7, 7, 7, 7, 7, 7}},
          Problem{{-5, 0, 0, 0, 0, 0, 0}}}) {
        problem_into_record(table, problem);
        EXPECT_TRUE(dbf_record_is_whole(table, table.record)) << table.record;
    }
}
