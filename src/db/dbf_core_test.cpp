// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/dbf_core.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "child_process.h"
#include "db/problem_fields.h"
#include "problem_table_file.h"
#include "scoped_locale.h"
#include "temp_dir.h"
#include "text/cp850.h"

namespace {

// The problem database as the bytes say it must be, written out by hand.
std::string expected_new_file(int year_byte, int month, int day, int32_t count) {
    // Bytes not set below stay zero and are compared too, so a stray value in a reserved byte
    // fails the tests.
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = static_cast<char>(year_byte);
    bytes[2] = static_cast<char>(month);
    bytes[3] = static_cast<char>(day);
    // The count goes low byte first: 1 becomes 01 00 00 00.
    for (int i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    }
    // Header length 0x0101, low byte first, is 257: 32 bytes, seven descriptors of 32 and the
    // terminator. Record length 0x16 is 22: the flag byte and seven fields of 3.
    bytes[8] = 0x01;
    bytes[9] = 0x01;
    bytes[10] = 0x16;
    for (const char* name : {"META", "DATO1", "DATO2", "DATO3", "DATO4", "DATO5", "DATO6"}) {
        // The name is padded with zeros, the type letter is at byte 11 and the width at byte 16.
        std::string descriptor(32, '\0');
        descriptor.replace(0, std::string(name).size(), name);
        descriptor[11] = 'N';
        descriptor[16] = 3;
        bytes += descriptor;
    }
    bytes += '\x0D';
    return bytes;
}

// Both stream modes need an existing file and keep its contents. No wait and no creation layout
// are given, so the defaults of dbf_attach apply.
DbfStatus attach(DbfTable& table, const std::string& name, DbfMode mode) {
    return dbf_attach(table, open_test_stream(name, mode == DBF_UPDATE ? "r+b" : "rb"), mode);
}

// As a record this is " 842  1  2  5 10 25100": the flag byte, then each number set right in three
// columns, so 25 and 100 touch.
const Problem SAMPLE{{842, 1, 2, 5, 10, 25, 100}};

// Changes the announced count alone, on a copy, so that a test can make the header disagree with
// the records that follow.
std::string with_count(std::string bytes, int64_t count) {
    for (int i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Kept outside the tests because the callback takes no arguments. Each test that reads it sets it
// to zero first.
int waits_told = 0;
void count_wait() {
    ++waits_told;
}

// The other program, told to let its lock go as soon as the waiting starts.
LockHolder* release_when_told = nullptr;
// Releasing from inside the callback puts the release after the first failed try, so the order
// does not hang on timing. The pointer must be cleared before its LockHolder goes away.
void count_wait_and_release() {
    ++waits_told;
    if (release_when_told != nullptr)
        release_when_told->release();
}

}  // namespace

TEST(DbfCore, NewProblemTableIsByteForByte) {
    TempDir dir;
    const std::string name = dir.file("new.dbf");
    ASSERT_TRUE(write_problem_table(name, {}));
    const std::string bytes = read_file_bytes(name);
    EXPECT_EQ(bytes.size(), 257u);
    // 126 is 2026 counted from 1900; the helper's default date is 22 December 2026.
    EXPECT_EQ(bytes, expected_new_file(126, 12, 22, 0));
}

TEST(DbfCore, OneAppendGivesOneRecordAndNothingAfterIt) {
    TempDir dir;
    const std::string name = dir.file("one.dbf");
    ASSERT_TRUE(write_problem_table(name, {SAMPLE}));
    const std::string bytes = read_file_bytes(name);
    // 257 bytes of header and one record of 22. An end-of-file byte after the record would make it
    // 280.
    ASSERT_EQ(bytes.size(), 279u);
    EXPECT_EQ(bytes.substr(0, 257), expected_new_file(126, 12, 22, 1));
    EXPECT_EQ(bytes.substr(257), " 842  1  2  5 10 25100");
}

TEST(DbfCore, YearByteCountsFrom1900) {
    TempDir dir;
    // 2000 must give 100 and not 0, which tells a count from 1900 apart from a year cut to two
    // digits.
    for (const auto& [year, byte] : {std::pair{1999, 99}, {2000, 100}, {2024, 124}}) {
        const std::string name = dir.file("year.dbf");
        ASSERT_TRUE(write_problem_table(name, {}, year));
        EXPECT_EQ(static_cast<unsigned char>(read_file_bytes(name)[1]), byte) << year;
    }
}

TEST(DbfCore, OpeningForUpdateWithoutAppendingChangesNoByte) {
    TempDir dir;
    const std::string name = dir.file("same.dbf");
    ASSERT_TRUE(write_problem_table(name, {SAMPLE, SAMPLE}, 2001));
    const std::string before = read_file_bytes(name);
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::ok);
    EXPECT_TRUE(dbf_read_record(table, 1));
    // The closing date differs from the one in the file, so a header written without need would
    // show in the comparison.
    EXPECT_TRUE(dbf_finish(table, 2030, 1, 1));
    EXPECT_EQ(read_file_bytes(name), before);
}

TEST(DbfCore, ReadsRecordsInsideTheCountOnly) {
    TempDir dir;
    const std::string name = dir.file("read.dbf");
    // The 100 fills its field to the edge, so values read back right only if fields are cut by
    // position and not by blanks.
    const Problem last{{999, 7, 100, 1, 2, 3, 4}};
    ASSERT_TRUE(write_problem_table(name, {SAMPLE, last}));
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_READ_ONLY), DbfStatus::ok);
    EXPECT_EQ(table.record_count, 2);
    EXPECT_EQ(table.field_count, 7);
    EXPECT_TRUE(dbf_read_record(table, 1));
    EXPECT_EQ(table.current_record, 1);
    EXPECT_EQ(problem_from_record(table).values, last.values);
    // Records are numbered from 0, so 2 is the first index past a count of two. A refused read
    // must leave current_record at the last one read.
    EXPECT_FALSE(dbf_read_record(table, 2));
    EXPECT_FALSE(dbf_read_record(table, -1));
    EXPECT_EQ(table.current_record, 1);
    EXPECT_TRUE(dbf_read_record(table, 0));
    EXPECT_EQ(problem_from_record(table).values, SAMPLE.values);
    int32_t n = 0;
    EXPECT_FALSE(dbf_append_record(table, n)) << "a table opened for reading takes no record";
    EXPECT_TRUE(dbf_finish(table, 2026, 1, 1));
}

TEST(DbfCore, ZeroRecordsOpenAndReadNothing) {
    TempDir dir;
    const std::string name = dir.file("empty.dbf");
    ASSERT_TRUE(write_problem_table(name, {}));
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_READ_ONLY), DbfStatus::ok);
    EXPECT_EQ(table.record_count, 0);
    // Index 0 already lies outside a count of zero.
    EXPECT_FALSE(dbf_read_record(table, 0));
}

TEST(DbfCore, CountBeyondTheFileOpensButTheMissingRecordIsNotRead) {
    TempDir dir;
    const std::string name = dir.file("short.dbf");
    ASSERT_TRUE(write_problem_table(name, {SAMPLE}));
    std::string bytes = read_file_bytes(name);
    bytes[4] = 3;                                 // three records announced
    // These are 19 of a record's 22 bytes. After the header there are 41 bytes, and 41 / 22 leaves
    // one whole record, whatever the count of three says.
    bytes += std::string(" 500  1  2  3  4  5");  // a second record cut short
    write_file_bytes(name, bytes);
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_READ_ONLY), DbfStatus::ok);
    EXPECT_EQ(table.record, std::string(22, ' ')) << "blank until the first read";
    EXPECT_EQ(table.record_count, 1) << "the whole records there";
    EXPECT_EQ(table.records_promised, 3);
    EXPECT_TRUE(dbf_read_record(table, 0));
    // Record 1 has bytes in the file but not all of them, and record 2 has none; both are refused
    // alike.
    EXPECT_FALSE(dbf_read_record(table, 1));
    EXPECT_FALSE(dbf_read_record(table, 2));
    EXPECT_EQ(table.current_record, 0);
    EXPECT_TRUE(dbf_read_record(table, 0)) << "the stream still works after a short read";
}

TEST(DbfCore, OffsetsDoNotWrapAt32Bits) {
    // Record length 32 and 2^27 + 1 records: in 32 bits the offset of the
    // last one would wrap round to record 1.
    TempDir dir;
    const std::string name = dir.file("wide.dbf");
    const char* names[] = {"TEXTO", nullptr};
    const char types[] = {'C'};
    // A text of 31 and the flag byte make the record length 32, a power of two, which lets an
    // offset wrap exactly onto another record.
    const int16_t widths[] = {31};
    const int16_t decimals[] = {0};
    DbfTable created;
    ASSERT_EQ(dbf_lay_out(created, {names, types, widths, decimals}), DbfStatus::ok);
    ASSERT_TRUE(dbf_write_new(created, open_test_stream(name, "wb+")));
    for (const char* text : {"record 0", "record 1", "record 2"}) {
        // Blanks the whole record, flag byte included, so nothing of the previous text is left
        // behind the new one.
        created.record.assign(32, ' ');
        dbf_put_field(created, 0, text);
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(created, n));
    }
    ASSERT_TRUE(dbf_finish(created, 2026, 1, 1));
    std::string bytes = read_file_bytes(name);
    // The last index is 2^27 + 1. Its offset is 65 + 2^32 + 32, whose low 32 bits are 97, and 97
    // is where record 1 starts.
    const int32_t count = (1 << 27) + 2;
    for (int i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    }
    write_file_bytes(name, bytes);
    // A sparse file that holds them all, the last one written.
    const int64_t last = 65 + int64_t{count - 1} * 32;
    // The file grows by a hole that reads as zeros, so on a file system with sparse files it takes
    // little room on the disk.
    std::filesystem::resize_file(name, static_cast<std::uintmax_t>(last + 32));
    // The flag byte, 11 letters and 20 blanks fill the record's 32 bytes.
    const std::string last_text = " record last" + std::string(20, ' ');
    {
        std::FILE* file = std::fopen(name.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(fseeko(file, static_cast<off_t>(last), SEEK_SET), 0);
        ASSERT_EQ(std::fwrite(last_text.data(), 1, last_text.size(), file), last_text.size());
        ASSERT_EQ(std::fclose(file), 0);
    }

    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_READ_ONLY), DbfStatus::ok);
    EXPECT_EQ(table.record_count, count);
    ASSERT_TRUE(dbf_read_record(table, count - 1));
    std::string text;
    ASSERT_TRUE(dbf_get_field(table, 0, text));
    // With a wrapped offset this would read "record 1", which the next lines show is what record 1
    // holds.
    EXPECT_EQ(text.substr(0, 11), "record last");
    ASSERT_TRUE(dbf_read_record(table, 1));
    ASSERT_TRUE(dbf_get_field(table, 0, text));
    EXPECT_EQ(text.substr(0, 8), "record 1");
}

TEST(DbfCore, RefusesHeadersItCannotReadSafely) {
    TempDir dir;
    const std::string name = dir.file("bad.dbf");
    ASSERT_TRUE(write_problem_table(name, {SAMPLE}));
    const std::string good = read_file_bytes(name);
    // Lays the given bytes over a fresh copy of the good file from the offset on, so one case does
    // not carry into the next.
    auto with = [&](int offset, std::initializer_list<int> values) {
        std::string bytes = good;
        int i = offset;
        for (int value : values) {
            bytes[static_cast<std::size_t>(i++)] = static_cast<char>(value);
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The good file has 279 bytes, a header of 257 and records of 22. Lengths are 16 bits, low
    // byte first: 0x01, 0x81 is 0x8101, negative when signed, and 0x01, 0x02 is 513, past the
    // file's end. A record of 21 is one byte short of its fields. Offset 32 + 6 * 32 + 16 is the
    // last field's width, and 4 there makes the fields need 23.
    const Case cases[] = {
        {"empty file", ""},
        {"20 bytes", good.substr(0, 20)},
        {"version 0x04", with(0, {0x04})},
        {"version 0x30", with(0, {0x30})},
        {"header length 63", with(8, {63, 0})},
        {"header length 33", with(8, {33, 0})},
        {"header length 0", with(8, {0, 0})},
        {"header length negative", with(8, {0x01, 0x81})},
        {"record length 0", with(10, {0, 0})},
        {"record length negative", with(10, {0x16, 0x80})},
        {"record count negative", with(4, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"fields wider than the record", with(10, {21, 0})},
        {"one field too wide", with(32 + 6 * 32 + 16, {4})},
        {"descriptors cut short", good.substr(0, 200)},
        {"more descriptors announced than there are", with(8, {0x01, 0x02})},
    };
    for (const Case& c : cases) {
        write_file_bytes(name, c.bytes);
        // Opening for update could write, so the comparison after this loop covers both modes.
        for (DbfMode mode : {DBF_READ_ONLY, DBF_UPDATE}) {
            DbfTable table;
            EXPECT_EQ(attach(table, name, mode), DbfStatus::bad_format) << c.what;
        }
        EXPECT_EQ(read_file_bytes(name), c.bytes) << c.what << ": a refused file is not changed";
    }
    // Wider records than the fields need, and a header of two end bytes,
    // are tables all the same.
    for (const std::string& bytes : {with(10, {30, 0}), with(8, {0x02, 0x01})}) {
        write_file_bytes(name, bytes);
        DbfTable table;
        EXPECT_EQ(attach(table, name, DBF_READ_ONLY), DbfStatus::ok);
        EXPECT_EQ(table.field_count, 7);
    }
}

TEST(DbfCore, FieldTextsMoveWholeAndStayInsideTheirField) {
    TempDir dir;
    const std::string name = dir.file("fields.dbf");
    ASSERT_TRUE(write_problem_table(name, {Problem{{500, 7, 0, 0, 0, 0, 0}}}));
    std::string bytes = read_file_bytes(name);
    // 257 is the first byte after the header, the flag of record 0.
    bytes[257] = '*';  // a deletion flag, which this layer does not look at
    write_file_bytes(name, bytes);
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_READ_ONLY), DbfStatus::ok);
    ASSERT_TRUE(dbf_read_record(table, 0));
    EXPECT_EQ(table.record[0], '*');
    std::string text = "untouched";
    // Fields run from 0 to 6. A refused call must leave the caller's text alone, hence the marker
    // word.
    EXPECT_FALSE(dbf_get_field(table, 7, text));
    EXPECT_FALSE(dbf_get_field(table, -1, text));
    EXPECT_EQ(text, "untouched");
    ASSERT_TRUE(dbf_get_field(table, 1, text));
    ASSERT_EQ(text.size(), 3u);
    // The text keeps its leading blanks at the field's full width; the fourth byte compared is the
    // string's own ending.
    EXPECT_EQ(std::string(text.c_str(), 4), std::string("  7\0", 4));
    EXPECT_EQ(problem_from_record(table).values[0], 500);

    table.record.assign(22, ' ');
    EXPECT_TRUE(dbf_put_field(table, 2, "12"));
    // Field 2 starts at 1 + 2 * 3 = 7. A short text is set left and followed by a blank.
    EXPECT_EQ(table.record.substr(7, 3), "12 ");
    EXPECT_TRUE(dbf_put_field(table, 3, "98765"));
    // "98765" is cut to its first three characters; the nine blanks behind it show that field 4
    // and those after it were not touched.
    EXPECT_EQ(table.record, std::string(7, ' ') + "12 987" + std::string(9, ' '));
    EXPECT_FALSE(dbf_put_field(table, 7, "1"));
    EXPECT_EQ(dbf_field_width(table, 6), 3);
    // An index without a field has width 0 and is no error.
    EXPECT_EQ(dbf_field_width(table, 7), 0);
    EXPECT_EQ(dbf_field_width(table, -1), 0);
}

TEST(DbfCore, AFailedAppendLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string name = dir.file("full.dbf");
    ASSERT_TRUE(write_problem_table(name, {SAMPLE, SAMPLE, SAMPLE, SAMPLE, SAMPLE}));
    const std::string before = read_file_bytes(name);
    // 257 + 5 * 22 is 367, so the limit of 370 set below stops the sixth record after 3 bytes.
    ASSERT_EQ(before.size(), 367u);
    // Room for 3 bytes of the new record only; in a child, so that the
    // limit never touches the test run.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that the code under test has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{370, 370};
        setrlimit(RLIMIT_FSIZE, &limit);
        DbfTable table;
        // Each failed check sets a bit of its own, so the exit status tells the parent which ones
        // failed: 6, for instance, is the second and the third.
        int code = 0;
        if (attach(table, name, DBF_UPDATE) != DbfStatus::ok)
            code |= 1;
        problem_into_record(table, SAMPLE);
        // 99 is no index this append could give, so a change to n on failure would show.
        int32_t n = 99;
        if (dbf_append_record(table, n))
            code |= 2;
        if (n != 99 || table.record_count != 5 || table.header_dirty)
            code |= 4;
        if (dbf_finish(table, 2030, 1, 1))
            code |= 8;  // the failure is told on closing
        // _exit runs no destructors and no exit handlers, so the child does not clean up the
        // folder or the test run that it shares with its parent.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was stopped by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The 3 bytes that did fit must have been cut off again, and the new date must not have been
    // written.
    EXPECT_EQ(read_file_bytes(name), before);
}

TEST(DbfCore, OpensPlainlyForProgramsWithoutAScreen) {
    TempDir dir;
    DbfStatus status = DbfStatus::ok;
    EXPECT_EQ(dbf_open_plain(dir.file("missing.dbf"), status), nullptr);
    EXPECT_EQ(status, DbfStatus::cannot_open);
    const std::string name = dir.file("plain.dbf");
    // Longer than the 32 bytes of a header, so the refusal comes from what the bytes say and not
    // from the file's length.
    write_file_bytes(name, "not a table at all, but long enough to hold a header");
    EXPECT_EQ(dbf_open_plain(name, status), nullptr);
    EXPECT_EQ(status, DbfStatus::bad_format);
    ASSERT_TRUE(write_problem_table(name, {SAMPLE}));
    DbfTablePtr table = dbf_open_plain(name, status);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(status, DbfStatus::ok);
    EXPECT_EQ(table->mode, DBF_READ_ONLY);
    // The table must be readable through the returned pointer, and not just reported as opened.
    EXPECT_TRUE(dbf_read_record(*table, 0));
}

TEST(DbfCore, UpdateWaitsForAnotherProgramsLockAndGivesUpAfterTheWait) {
    TempDir dir;
    const std::string name = dir.file("locked.dbf");
    ASSERT_TRUE(write_problem_table(name, {SAMPLE}));
    const std::string before = read_file_bytes(name);
    // Record locks of one process do not conflict with each other, so the refusal below needs a
    // lock held by a different process.
    LockHolder other(name);
    ASSERT_TRUE(other.held());

    waits_told = 0;
    DbfTable refused;
    // 300 ms leaves time for several tries 20 ms apart, which is what makes the single call of
    // on_wait worth checking.
    EXPECT_EQ(dbf_attach(refused, open_test_stream(name, "r+b"), DBF_UPDATE, {300, count_wait}),
              DbfStatus::busy);
    EXPECT_EQ(waits_told, 1) << "told once that the table is taken";
    EXPECT_EQ(read_file_bytes(name), before);

    DbfTable reader;
    ASSERT_EQ(attach(reader, name, DBF_READ_ONLY), DbfStatus::ok) << "reading takes no lock";
    EXPECT_TRUE(dbf_read_record(reader, 0));

    // Let go once the table is found taken, so the wait is seen whatever
    // the machine's speed.
    release_when_told = &other;
    waits_told = 0;
    DbfTable later;
    // The 10 seconds are a limit and not a delay: the lock is let go at the first on_wait, and a
    // later try takes it.
    ASSERT_EQ(dbf_attach(later, open_test_stream(name, "r+b"), DBF_UPDATE,
                         {10000, count_wait_and_release}),
              DbfStatus::ok);
    // Cleared before the holder goes out of scope, so no later call can reach it.
    release_when_told = nullptr;
    EXPECT_EQ(waits_told, 1);
    problem_into_record(later, SAMPLE);
    int32_t n = 0;
    EXPECT_TRUE(dbf_append_record(later, n));
    EXPECT_TRUE(dbf_finish(later, 2026, 12, 23));
    // 257 + 2 * 22: the old record and the new one.
    EXPECT_EQ(read_file_bytes(name).size(), 301u);
}

TEST(DbfCore, UpdateRefusesAFileWhoseSizeDisagreesWithItsCount) {
    TempDir dir;
    const std::string name = dir.file("size.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    const std::string good = read_file_bytes(name);
    ASSERT_EQ(good.size(), 367u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"count two below the records", with_count(good, 3)},
        {"one record past the count and a cut one", with_count(good, 3).substr(0, 360)},
        {"one record and two bytes past the count", with_count(good, 4) + "\x1A\x1A"},
        {"count above the records", with_count(good, 6)},
        {"count near 2^31", with_count(good, std::numeric_limits<int32_t>::max() - 1)},
        {"cut inside the last record", good.substr(0, 360)},
    };
    for (const Case& c : cases) {
        write_file_bytes(name, c.bytes);
        DbfTable table;
        EXPECT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::bad_format) << c.what;
        table.file.reset();
        EXPECT_EQ(read_file_bytes(name), c.bytes) << c.what;
        DbfTable reader;
        EXPECT_EQ(attach(reader, name, DBF_READ_ONLY), DbfStatus::ok) << c.what << ": still read";
    }
    for (const std::string& bytes : {good, good + '\x1A'}) {
        write_file_bytes(name, bytes);
        DbfTable table;
        EXPECT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::ok) << bytes.size();
    }
}

TEST(DbfCore, WhatAPowerCutLeftOfAnUnfinishedRecordIsUndone) {
    // Unsynced writes land in any of their sectors, with or without the
    // new size: no more than one record and the 0x1A byte past the count,
    // but not one whole record. Cut back before anything else, the 0x1A
    // byte put back when those bytes begin or end with one.
    TempDir dir;
    const std::string name = dir.file("cut.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    const std::string five = read_file_bytes(name);
    const std::string four = five.substr(0, 345);
    const std::string fifth = five.substr(345);
    const std::string zeros(22, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        std::string undone;
    };
    const Case cases[] = {
        {"the size without the data", four + zeros, four},
        {"the size and the 0x1A byte without the data", four + zeros + '\x1A', four + '\x1A'},
        {"torn at a sector boundary", four + fifth.substr(0, 10) + zeros.substr(10), four},
        {"the end marker turned to zeros", four + '\0', four},
        {"the end marker and zeros", four + '\x1A' + zeros.substr(1), four + '\x1A'},
        {"two end-of-file bytes", four + "\x1A\x1A", four + '\x1A'},
        {"a whole record flagged 0x1A", four + '\x1A' + fifth.substr(1), four + '\x1A'},
        {"a whole record and a zero", four + fifth + '\0', four},
        {"a record of the wrong alignment", four + " 104  1  2  3  4  5 6 ", four},
        {"the record short by its last byte", four + fifth.substr(0, 21), four},
    };
    for (const Case& c : cases) {
        write_file_bytes(name, with_count(c.bytes, 4));
        DbfTable reader;
        ASSERT_EQ(attach(reader, name, DBF_READ_ONLY), DbfStatus::ok) << c.what;
        EXPECT_EQ(reader.record_count, 4) << c.what << ": no record is shown that was not saved";
        reader.file.reset();
        DbfTable table;
        ASSERT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::ok) << c.what;
        EXPECT_EQ(read_file_bytes(name), with_count(c.undone, 4))
            << c.what << ": undone before anything else";
        problem_into_record(table, SAMPLE);
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(table, n)) << c.what;
        EXPECT_EQ(n, 4) << c.what;
        ASSERT_TRUE(dbf_finish(table, 2026, 12, 22)) << c.what;
        const bool marker = c.undone.back() == '\x1A';
        EXPECT_EQ(read_file_bytes(name),
                  with_count(four, 5) + " 842  1  2  5 10 25100" + (marker ? "\x1A" : ""))
            << c.what;
    }
}

TEST(DbfCore, ALayoutThatCannotTakeTheRecordIsRefusedBeforeAnyWrite) {
    // Even with a record past the count, which would be counted first.
    TempDir dir;
    const std::string name = dir.file("layout.dbf");
    struct Case {
        const char* what;
        char type;
        int16_t width;
        int fields;
    };
    const Case cases[] = {
        {"a field two wide", 'N', 2, 7},
        {"a field no wide at all", 'N', 0, 7},
        {"a date field", 'D', 8, 7},
        {"six fields", 'N', 3, 6},
    };
    constexpr DbfFieldList problem = problem_field_list();
    for (const Case& c : cases) {
        const char* names[] = {"META",  "DATO1", "DATO2", "DATO3",
                               "DATO4", "DATO5", "DATO6", nullptr};
        names[c.fields] = nullptr;
        char types[] = {'N', 'N', 'N', 'N', 'N', 'N', 'N'};
        int16_t widths[] = {3, 3, 3, 3, 3, 3, 3};
        const int16_t decimals[7] = {};
        types[3] = c.type;
        widths[3] = c.width;
        DbfTable made;
        ASSERT_EQ(dbf_lay_out(made, {names, types, widths, decimals}), DbfStatus::ok);
        ASSERT_TRUE(dbf_write_new(made, open_test_stream(name, "wb+")));
        made.record.assign(made.record.size(), ' ');
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(made, n));
        ASSERT_TRUE(dbf_append_record(made, n));
        ASSERT_TRUE(dbf_finish(made, 2026, 12, 22));
        const std::string bytes = with_count(read_file_bytes(name), 1);
        write_file_bytes(name, bytes);
        DbfTable table;
        EXPECT_EQ(dbf_attach(table, open_test_stream(name, "r+b"), DBF_UPDATE, {}, &problem),
                  DbfStatus::bad_format)
            << c.what;
        table.file.reset();
        EXPECT_EQ(read_file_bytes(name), bytes) << c.what << ": nothing written";
    }
}

TEST(DbfCore, AnEndOfFileByteStaysAfterTheLastRecord) {
    TempDir dir;
    const std::string name = dir.file("marker.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(2)));
    const std::string plain = read_file_bytes(name);
    write_file_bytes(name, plain + '\x1A');
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::ok);
    // Remembered at opening, since the first appended record is written over the byte.
    EXPECT_TRUE(table.end_marker);
    for (const Problem& problem : {SAMPLE, Problem{{999, 7, 100, 1, 50, 75, 9}}}) {
        problem_into_record(table, problem);
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(table, n));
    }
    ASSERT_TRUE(dbf_finish(table, 2026, 12, 23));
    // The two old records stay, the new ones start where the 0x1A stood, and a single 0x1A follows
    // the last: 257 + 4 * 22 + 1 = 346 bytes.
    std::string expected = with_count(plain, 4);
    expected[1] = 126;
    expected[2] = 12;
    expected[3] = 23;
    expected += " 842  1  2  5 10 25100 999  7100  1 50 75  9\x1A";
    EXPECT_EQ(read_file_bytes(name), expected);
}

TEST(DbfCore, AHeaderThatCannotBeWrittenTakesTheNewRecordsBackOut) {
    // A memory file sealed against writes once the records are appended:
    // the header then cannot be written, while the file can still be cut.
    TempDir dir;
    const std::string name = dir.file("source.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(3)));
    const std::string before = read_file_bytes(name);
    const int memory = memfd_create("sealed.dbf", MFD_ALLOW_SEALING);
    ASSERT_GE(memory, 0);
    ASSERT_EQ(pwrite(memory, before.data(), before.size(), 0), static_cast<ssize_t>(before.size()));
    auto file = std::make_unique<FileHandle>();
    file->file = fdopen(dup(memory), "r+b");  // no name: it has none to look at
    ASSERT_NE(file->file, nullptr);
    DbfTable table;
    ASSERT_EQ(dbf_attach(table, std::move(file), DBF_UPDATE), DbfStatus::ok);
    for (int i = 0; i < 2; ++i) {
        problem_into_record(table, SAMPLE);
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(table, n));
    }
    struct stat status = {};
    ASSERT_EQ(fstat(memory, &status), 0);
    EXPECT_EQ(status.st_size, static_cast<off_t>(before.size() + 44));
    ASSERT_EQ(fcntl(memory, F_ADD_SEALS, F_SEAL_WRITE), 0);
    EXPECT_FALSE(dbf_finish(table, 2026, 12, 23));
    std::string after(before.size() + 64, '\0');
    const ssize_t got = pread(memory, after.data(), after.size(), 0);
    ASSERT_GE(got, 0);
    after.resize(static_cast<std::size_t>(got));
    EXPECT_EQ(after, before);
    close(memory);
}

TEST(DbfCore, AppendIsRefusedAtTheLargestCount) {
    // A sparse file of exactly 2^31 - 1 records: no count is left for one
    // more.
    TempDir dir;
    const std::string name = dir.file("full.dbf");
    ASSERT_TRUE(write_problem_table(name, {}));
    // The product is about 47 thousand million and must be worked out in 64 bits, hence the cast
    // before multiplying.
    const int64_t size = 257 + int64_t{std::numeric_limits<int32_t>::max()} * 22;
    // The count is written first and the file then extended to match it, as opening for update
    // demands that the two agree.
    write_file_bytes(name, with_count(read_file_bytes(name), std::numeric_limits<int32_t>::max()));
    std::filesystem::resize_file(name, static_cast<std::uintmax_t>(size));
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::ok);
    problem_into_record(table, SAMPLE);
    int32_t n = 7;
    EXPECT_FALSE(dbf_append_record(table, n));
    // Neither the index nor, as checked below, the file's size may change when the append is
    // refused.
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(table.write_failed) << "the refusal is told on closing";
    EXPECT_FALSE(dbf_finish(table, 2026, 12, 23));
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(name)), size);
}

TEST(DbfCore, OpensPlainlyOnlyRegularFilesByTheirLocaleName) {
    TempDir dir;
    // The name's conversion depends on the character type locale, so it is fixed here and not
    // taken from the machine.
    ScopedCtype locale("C.UTF-8");
    ASSERT_TRUE(locale.set);
    ASSERT_TRUE(write_problem_table(dir.file("año.dbf"), {SAMPLE}));  // UTF-8, as the shell
    DbfStatus status = DbfStatus::ok;
    // The program's names are in code page 850, where the ñ is one byte, while the file on the
    // disk has the two bytes of UTF-8. Opening works only if the name is converted.
    DbfTablePtr table = dbf_open_plain(dir.file(utf8_to_cp850("año.dbf")), status);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(status, DbfStatus::ok);
    EXPECT_TRUE(dbf_read_record(*table, 0));

    const std::string fifo = dir.file("fifo.dbf");
    // Nobody writes to this FIFO, so a plain open for reading would wait without end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.file("folder.dbf");
    std::filesystem::create_directory(folder);
    for (const std::string& name : {fifo, folder, std::string("/dev/zero")}) {
        const std::string report = run_in_child([&] {
            // If the open hangs, the alarm ends the child and the report does not match, so the
            // test fails and the run goes on.
            alarm(5);
            DbfStatus seen = DbfStatus::ok;
            const bool opened = dbf_open_plain(name, seen) != nullptr;
            return std::string(opened ? "opened" : "refused") +
                   (seen == DbfStatus::cannot_open ? " cannot_open" : " other");
        });
        EXPECT_EQ(report, "refused cannot_open") << name;
    }
}

namespace {

// Kept at file scope because its address is handed to dbf_attach.
constexpr DbfFieldList PROBLEM_FIELDS = problem_field_list();

// The same as attach, with the layout added that lets a creation cut short be recognised. The
// empty braces stand for the default wait.
DbfStatus attach_as_created(DbfTable& table, const std::string& name, DbfMode mode) {
    return dbf_attach(table, open_test_stream(name, mode == DBF_UPDATE ? "r+b" : "rb"), mode, {},
                      &PROBLEM_FIELDS);
}

std::vector<std::string> folder_entries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is walked in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Another process's view of the lock: true when it can take it now.
bool lock_is_free(const std::string& name) {
    // Asked from a child because a process's own locks do not stand in its way, and a child does
    // not inherit its parent's. Start and length stay zero, which means the whole file.
    return run_in_child([&] {
               const int descriptor = open(name.c_str(), O_RDWR);
               struct flock whole = {};
               whole.l_type = F_WRLCK;
               whole.l_whence = SEEK_SET;
               return std::string(fcntl(descriptor, F_SETLK, &whole) == 0 ? "free" : "held");
           }) == "free";
}

}  // namespace

TEST(DbfCore, AnInterruptedSaveIsCompletedOnOpeningForUpdate) {
    // What a crash between a record's sync and the header's leaves: one
    // whole record past the count, with or without the 0x1A byte (which
    // the record's write may have overwritten).
    TempDir dir;
    const std::string name = dir.file("crashed.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(5)));
    const std::string five = read_file_bytes(name);
    struct Case {
        const char* what;
        std::string bytes;
        bool marker_after;
    };
    // The file holds five records and its header says four; the fifth starts at 345. A flag of "*"
    // marks it deleted, and it counts as a whole record all the same.
    const Case cases[] = {
        {"no end-of-file byte", with_count(five, 4), false},
        {"an end-of-file byte after it", with_count(five, 4) + '\x1A', true},
        {"a deleted record", with_count(five, 4).replace(345, 1, "*"), false},
    };
    for (const Case& c : cases) {
        write_file_bytes(name, c.bytes);
        DbfTable reader;
        ASSERT_EQ(attach(reader, name, DBF_READ_ONLY), DbfStatus::ok) << c.what;
        // A reader counts the fifth record in memory, while the header on the disk still says
        // four.
        EXPECT_EQ(reader.record_count, 5) << c.what << ": read as the save done";
        reader.file.reset();

        DbfTable table;
        ASSERT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::ok) << c.what;
        EXPECT_EQ(table.record_count, 5) << c.what;
        // Read after the opening and before any append, so it is the opening itself that must have
        // written the five.
        EXPECT_EQ(read_file_bytes(name).substr(4, 4), std::string("\x05\0\0\0", 4))
            << c.what << ": counted on the disk before anything else";
        problem_into_record(table, SAMPLE);
        int32_t n = 0;
        ASSERT_TRUE(dbf_append_record(table, n)) << c.what;
        EXPECT_EQ(n, 5);
        ASSERT_TRUE(dbf_finish(table, 2026, 12, 24));
        const std::string after = read_file_bytes(name);
        // 257 + 6 * 22 is 389 bytes, and one more where the file had an end-of-file byte.
        EXPECT_EQ(after.size(), 257u + 6 * 22 + (c.marker_after ? 1 : 0)) << c.what;
        EXPECT_EQ(after[4], 6) << c.what;
        // The recovered record keeps its bytes, a deletion flag included; recovery changes the
        // count and not the data.
        EXPECT_EQ(after.substr(257, 5 * 22), c.bytes.substr(257, 5 * 22)) << c.what;
        EXPECT_EQ(after.substr(257 + 5 * 22, 22), " 842  1  2  5 10 25100") << c.what;
    }
}

TEST(DbfCore, ACreationCutShortIsTheEmptyTable) {
    // Older versions wrote a new table in pieces: a crash left 0, 32 or
    // 256 of its 257 bytes.
    TempDir dir;
    const std::string name = dir.file("cut.dbf");
    // A new table has zeros for its date until it is finished, and a leftover is a beginning of
    // exactly these bytes.
    const std::string whole = expected_new_file(0, 0, 0, 0);
    // 0 is an empty file, 32 the header without fields, 100 stops 4 bytes into the third
    // descriptor, and 256 lacks just the terminator.
    for (std::size_t size : {0u, 32u, 100u, 256u}) {
        const std::string cut = whole.substr(0, size);
        write_file_bytes(name, cut);
        DbfTable plain;
        // Without the layout there is nothing to compare the piece with, so it is refused like
        // other short files.
        EXPECT_EQ(attach(plain, name, DBF_UPDATE), DbfStatus::bad_format)
            << size << ": only with the creation layout";
        plain.file.reset();
        DbfTable reader;
        ASSERT_EQ(attach_as_created(reader, name, DBF_READ_ONLY), DbfStatus::ok) << size;
        EXPECT_EQ(reader.record_count, 0);
        EXPECT_EQ(reader.field_count, 7);
        reader.file.reset();
        EXPECT_EQ(read_file_bytes(name), cut) << size << ": reading writes nothing";

        DbfTable table;
        ASSERT_EQ(attach_as_created(table, name, DBF_UPDATE), DbfStatus::ok) << size;
        // Opening for update writes the missing rest before a record can be appended; the date is
        // still zero here.
        EXPECT_EQ(read_file_bytes(name), whole) << size << ": completed first";
        problem_into_record(table, SAMPLE);
        int32_t n = -1;
        ASSERT_TRUE(dbf_append_record(table, n));
        // The completed table is empty, so its first record has index 0.
        EXPECT_EQ(n, 0);
        ASSERT_TRUE(dbf_finish(table, 2026, 12, 24));
        EXPECT_EQ(read_file_bytes(name),
                  expected_new_file(126, 12, 24, 1) + " 842  1  2  5 10 25100");
    }
    // Anything else is no leftover of a creation, and is not touched.
    for (const std::string& other :
         {std::string("a user's text file\n"), whole.substr(0, 40).replace(35, 1, "X"),
          expected_new_file(126, 1, 1, 0).substr(0, 200)}) {
        // None of the three is a beginning of the expected bytes: a text, a descriptor whose name
        // reads METX because byte 35 is the fourth letter of META, and a header with a date
        // already set.
        write_file_bytes(name, other);
        DbfTable table;
        EXPECT_EQ(attach_as_created(table, name, DBF_UPDATE), DbfStatus::bad_format);
        table.file.reset();
        EXPECT_EQ(read_file_bytes(name), other);
    }
}

TEST(DbfCore, ReadingTakesOnlyTheWholeRecordsThere) {
    TempDir dir;
    const std::string name = dir.file("promises.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(3)));
    const std::string three = read_file_bytes(name);
    struct Case {
        std::string bytes;
        int32_t promised, there;
    };
    const Case cases[] = {
        {with_count(three, 1000), 1000, 3},
        {with_count(three, 5) + " 500  1  2", 5, 3},
        {with_count(three, 3) + " 500  1  2", 3, 3},
        {with_count(three, 3) + "\x1A", 3, 3},
        {with_count(three, 2) + "\x1A", 2, 3},
        {with_count(three, 1), 1, 1},  // two past the count: the count rules
    };
    for (const Case& c : cases) {
        write_file_bytes(name, c.bytes);
        DbfTable table;
        ASSERT_EQ(attach(table, name, DBF_READ_ONLY), DbfStatus::ok) << c.bytes.size();
        EXPECT_EQ(table.records_promised, c.promised) << c.bytes.size();
        EXPECT_EQ(table.record_count, c.there) << c.bytes.size();
        for (int32_t n = 0; n < table.record_count; ++n) {
            EXPECT_TRUE(dbf_read_record(table, n)) << n;
        }
        // Whole records past the count are there to read, and are not.
        EXPECT_FALSE(dbf_read_record(table, table.record_count)) << c.bytes.size();
        EXPECT_EQ(table.current_record, table.record_count - 1) << c.bytes.size();
    }
}

TEST(DbfCore, MakingAFileWritesItWholeUnderTheNameAndKeepsItLocked) {
    TempDir dir;
    const std::string name = dir.file("new.dbf");
    // Temporaries a crash left: unlocked ones go, one in use stays.
    const std::string stray = name + ".numerante-nuevo-1-1";
    const std::string in_use = name + ".numerante-nuevo-2-1";
    write_file_bytes(stray, expected_new_file(0, 0, 0, 0).substr(0, 32));
    write_file_bytes(in_use, "");
    LockHolder maker(in_use);
    ASSERT_TRUE(maker.held());
    // It has the mark but belongs to another table's name, so making new.dbf must leave it alone.
    const std::string unrelated = dir.file("other.dbf.numerante-nuevo-1-1");
    write_file_bytes(unrelated, "");

    DbfTable table;
    // Making the file writes the layout held in the table, so this has to come first.
    ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
    ASSERT_EQ(dbf_make_file(table, name), DbfStatus::ok);
    // Before this process opens it once more: closing that would let go
    // of its lock.
    EXPECT_FALSE(lock_is_free(name)) << "held from its making";
    EXPECT_EQ(read_file_bytes(name), expected_new_file(0, 0, 0, 0));
    // The stray is gone and so is the temporary of this very creation; the one in use and the
    // other table's remain.
    EXPECT_EQ(folder_entries(dir),
              (std::vector<std::string>{"new.dbf", "new.dbf.numerante-nuevo-2-1",
                                        "other.dbf.numerante-nuevo-1-1"}));
    problem_into_record(table, SAMPLE);
    int32_t n = -1;
    ASSERT_TRUE(dbf_append_record(table, n));
    ASSERT_TRUE(dbf_finish(table, 2026, 12, 24));
    EXPECT_TRUE(lock_is_free(name));
    EXPECT_EQ(read_file_bytes(name), expected_new_file(126, 12, 24, 1) + " 842  1  2  5 10 25100");

    DbfTable again;
    ASSERT_EQ(dbf_lay_out(again, problem_field_list()), DbfStatus::ok);
    // A finished table under the name is refused and not replaced; its 279 bytes, header and one
    // record, are still there.
    EXPECT_EQ(dbf_make_file(again, name), DbfStatus::exists);
    EXPECT_EQ(read_file_bytes(name).size(), 279u);
}

namespace {

// The hook receives just the step's number, so the names and the chosen step are passed to it
// through these.
std::string planted_name, planted_target;
int plant_at = 0;

void plant_link(int step) {
    if (step == plant_at) {
        // Fails once the table is in place: then nothing is planted.
        [[maybe_unused]] const int planted = symlink(planted_target.c_str(), planted_name.c_str());
    }
}

std::string winner_name;
void another_program_creates(int step) {
    // At step 3 the temporary is written and synced but not yet under the name, the last moment at
    // which another program can take it first.
    if (step == 3) {
        write_problem_table(winner_name, {SAMPLE});
    }
}

}  // namespace

TEST(DbfCore, ALinkPlantedAtAnyStepOfAMakingIsNeverFollowed) {
    TempDir dir;
    planted_name = dir.file("shared.dbf");
    planted_target = dir.file("notes.txt");
    // Steps 1 to 3 come before the name is taken and 4 and 5 after it, which is why the expected
    // results change at 3.
    for (int step = 1; step <= 5; ++step) {
        // Removes the link itself from the round before, not the file it leads to.
        std::filesystem::remove(planted_name);
        write_file_bytes(planted_target, "a user's text, 20 b\n");
        plant_at = step;
        dbf_make_file_step = plant_link;
        DbfTable table;
        ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
        const DbfStatus made = dbf_make_file(table, planted_name);
        // Taken off before the checks, so that a check that ends the test cannot leave the hook
        // behind for the next one.
        dbf_make_file_step = nullptr;
        EXPECT_EQ(read_file_bytes(planted_target), "a user's text, 20 b\n") << step;
        EXPECT_EQ(made, step <= 3 ? DbfStatus::exists : DbfStatus::ok) << step;
        EXPECT_EQ(std::filesystem::is_symlink(planted_name), step <= 3) << step;
        if (made == DbfStatus::ok) {
            ASSERT_TRUE(dbf_finish(table, 2026, 12, 24));
            // A table just made gets its date on finishing even without a record, unlike one
            // opened for update and left unchanged.
            EXPECT_EQ(read_file_bytes(planted_name), expected_new_file(126, 12, 24, 0)) << step;
        }
        // The two are the table's name, link or file, and the text.
        EXPECT_EQ(folder_entries(dir).size(), 2u) << step << ": no temporary left";
    }
}

TEST(DbfCore, AMakerThatLosesTheRaceLeavesTheWinnersTable) {
    TempDir dir;
    winner_name = dir.file("race.dbf");
    dbf_make_file_step = another_program_creates;
    DbfTable table;
    ASSERT_EQ(dbf_lay_out(table, problem_field_list()), DbfStatus::ok);
    EXPECT_EQ(dbf_make_file(table, winner_name), DbfStatus::exists);
    dbf_make_file_step = nullptr;
    // 279 bytes is the winner's table with its one record; the loser's would be an empty one of
    // 257.
    EXPECT_EQ(read_file_bytes(winner_name).size(), 279u);
    EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"race.dbf"});
}

namespace {
// Closes the stream for real, so no descriptor is leaked, and then reports the failure that a bad
// close would give.
int failing_close(std::FILE* stream) {
    std::fclose(stream);
    errno = EIO;
    return EOF;
}
}  // namespace

TEST(DbfCore, AFailingCloseAfterAGoodSaveLosesNothing) {
    TempDir dir;
    const std::string name = dir.file("close.dbf");
    ASSERT_TRUE(write_problem_table(name, numbered_problems(2)));
    DbfTable table;
    ASSERT_EQ(attach(table, name, DBF_UPDATE), DbfStatus::ok);
    problem_into_record(table, SAMPLE);
    int32_t n = 0;
    ASSERT_TRUE(dbf_append_record(table, n));
    dbf_close_stream = failing_close;
    const bool finished = dbf_finish(table, 2026, 12, 24);
    // Put back at once, since the pointer is shared by all tables in the process.
    dbf_close_stream = std::fclose;
    // The records and the header are already in the file when the stream is closed, so the close's
    // failure does not turn the save into a failed one.
    EXPECT_TRUE(finished);
    EXPECT_EQ(read_file_bytes(name).size(), 257u + 3 * 22);
}
