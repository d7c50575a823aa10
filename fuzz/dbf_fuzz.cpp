// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the table reading and appending path: a file of any bytes is
// opened as a table, for reading and for update; every record the header
// announces is read (up to the first that the file does not hold) with
// every field and the problem of the first seven. Opened for update, it is
// locked, its size is checked against the header, two records are appended
// and the header brought up to date; the file must then hold exactly the
// records its header counts (and its 0x1A byte, when it had one), or be
// left as it was when the table was refused. The file lives in memory
// (memfd), a real file for the lock, the size and the cutting back.
// Built with CXX=clang++ and -DNUMERANTE_FUZZ=ON; run by
// scripts/check.d/fuzz.sh.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "db/dbf_core.h"
#include "db/problem_fields.h"

namespace {

// A stream over a memory file holding the bytes, and a second descriptor
// of it to look at the bytes afterwards.
FileHandlePtr memory_file(const std::string& bytes, const char* mode, int& other) {
    other = -1;
    const int descriptor = memfd_create("fuzz.dbf", 0);
    if (descriptor < 0) {
        return nullptr;
    }
    if (write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        lseek(descriptor, 0, SEEK_SET) != 0) {
        close(descriptor);
        return nullptr;
    }
    auto handle = std::make_unique<FileHandle>();
    // No name: nothing under one to compare the memory file with.
    handle->file = fdopen(descriptor, mode);
    if (handle->file == nullptr) {
        close(descriptor);
        return nullptr;
    }
    other = dup(descriptor);
    return handle;
}

std::string contents(int descriptor) {
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    off_t at = 0;
    while ((got = pread(descriptor, buffer, sizeof buffer, at)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    return bytes;
}

// The record count in a file's header (it has one: it was opened).
uint32_t header_count(const std::string& bytes) {
    uint32_t count = 0;
    for (int i = 3; i >= 0; --i) {
        count = count << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(4 + i)]);
    }
    return count;
}

// What the updated file must hold: as many records as its header counts,
// then the 0x1A byte exactly when the file had one: right after the
// records it counted, or beginning or ending what lay past them.
void check_appended(const std::string& before, const std::string& after, const DbfTable& table) {
    const int64_t end =
        int64_t{table.header_length} + int64_t{table.record_count} * int64_t{table.record_length};
    const int64_t counted_end =
        int64_t{table.header_length} +
        int64_t{static_cast<int32_t>(header_count(before))} * int64_t{table.record_length};
    const bool marker =
        static_cast<int64_t>(before.size()) > counted_end &&
        (before[static_cast<std::size_t>(counted_end)] == 0x1A || before.back() == 0x1A);
    const int64_t size = static_cast<int64_t>(after.size());
    if (size != end + (marker ? 1 : 0) || (marker && after.back() != 0x1A)) {
        std::abort();
    }
    if (header_count(after) != static_cast<uint32_t>(table.record_count)) {
        std::abort();
    }
}

void read_everything(DbfTable& table) {
    std::string text;
    int64_t checksum = 0;
    auto use_record = [&] {
        for (int i = -1; i <= table.field_count; ++i) {
            if (dbf_get_field(table, i, text)) {
                checksum += static_cast<int64_t>(text.size());
            }
        }
        if (problem_table_readable(table)) {
            checksum += problem_from_record(table).values[0];
        }
    };
    use_record();  // the blank buffer of a fresh table
    for (int32_t n = 0; n < table.record_count && dbf_read_record(table, n); ++n) {
        use_record();
    }
    for (int32_t n :
         {-1, table.record_count - 1, table.record_count, std::numeric_limits<int32_t>::max()}) {
        if (dbf_read_record(table, n)) {
            use_record();
        }
    }
    if (checksum == 42424242) {
        std::fputc(' ', stderr);  // keeps the reads from being optimised away
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int other = -1;
    {
        DbfTable table;
        FileHandlePtr file = memory_file(bytes, "rb", other);
        if (file && dbf_attach(table, std::move(file), DBF_READ_ONLY) == DbfStatus::ok) {
            read_everything(table);
            dbf_finish(table, 2026, 12, 22);
        }
        if (other >= 0) {
            close(other);
        }
    }
    {
        DbfTable table;
        FileHandlePtr file = memory_file(bytes, "r+b", other);
        if (file) {
            const DbfStatus status = dbf_attach(table, std::move(file), DBF_UPDATE, {0, nullptr});
            if (status == DbfStatus::ok) {
                if (problem_table_writable(table)) {
                    problem_into_record(table, Problem{{842, 1, 2, 5, 10, 25, 100}});
                }
                int32_t n = 0;
                dbf_append_record(table, n);
                read_everything(table);
                dbf_append_record(table, n);
                if (dbf_finish(table, 2026, 12, 22) && table.header_dirty) {
                    check_appended(bytes, contents(other), table);
                }
            } else {
                table.file.reset();
                if (contents(other) != bytes) {
                    std::abort();  // a refused table is left as it was
                }
            }
            close(other);
        }
    }
    return 0;
}
