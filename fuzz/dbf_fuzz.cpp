// Fuzzes the table reading path: a file of any bytes is opened as a table,
// for reading and for update; every record the header announces is read
// (up to the first that the file does not hold) with every field and the
// problem of the first seven, and one record is appended and the header
// brought up to date in the memory copy. Built with CXX=clang++ and
// -DNUMERANTE_FUZZ=ON; run by scripts/check.d/fuzz.sh.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "db/dbf_core.h"
#include "db/problem_fields.h"

namespace {

FileHandlePtr memory_file(std::string& bytes, const char* mode) {
    auto handle = std::make_unique<FileHandle>();
    handle->name = "fuzz.dbf";
    handle->file = fmemopen(bytes.data(), bytes.size(), mode);
    if (handle->file == nullptr) {
        return nullptr;
    }
    return handle;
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
    if (size == 0) {
        return 0;  // fmemopen takes no empty buffer; an empty file has a unit test
    }
    std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        DbfTable table;
        FileHandlePtr file = memory_file(bytes, "rb");
        if (file && dbf_attach(table, std::move(file), DBF_READ_ONLY) == DbfStatus::ok) {
            read_everything(table);
            dbf_finish(table, 2026, 12, 22);
        }
    }
    {
        DbfTable table;
        FileHandlePtr file = memory_file(bytes, "r+b");
        if (file && dbf_attach(table, std::move(file), DBF_UPDATE) == DbfStatus::ok) {
            if (problem_table_writable(table)) {
                problem_into_record(table, Problem{{842, 1, 2, 5, 10, 25, 100}});
            }
            int32_t n = 0;
            dbf_append_record(table, n);
            read_everything(table);
            dbf_finish(table, 2026, 12, 22);
        }
    }
    return 0;
}
