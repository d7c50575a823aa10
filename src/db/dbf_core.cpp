// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/dbf_core.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "db/byte_order.h"
#include "db/dbf_core_internal.h"
#include "db/dbf_core_lock.h"
#include "db/dbf_record_check.h"
#include "system/file_link.h"

namespace {

constexpr int HEADER_RECORD_COUNT = 4;
constexpr int HEADER_HEADER_LENGTH = 8;
constexpr int HEADER_RECORD_LENGTH = 10;
constexpr int DESCRIPTOR_TYPE = DBF_DESCRIPTOR_TYPE;
constexpr int DESCRIPTOR_WIDTH = DBF_DESCRIPTOR_WIDTH;
constexpr int DESCRIPTOR_DECIMALS = 17;
// The end-of-file byte that many dBASE programs write after the last
// record.
constexpr char END_MARKER = 0x1A;
// Two descriptors' worth: the header and at least one field.
constexpr int32_t SMALLEST_HEADER_LENGTH = 2 * DBF_DESCRIPTOR_SIZE;

// Offsets run in 64 bits: a record number near 2^31 times a record length
// does not fit in 32.
int64_t record_offset(const DbfTable& table, int32_t n) {
    return int64_t{table.header_length} + int64_t{n} * int64_t{table.record_length};
}

bool seek(std::FILE* file, int64_t offset) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool write_all(std::FILE* file, const void* bytes, std::size_t size) {
    return std::fwrite(bytes, 1, size, file) == size;
}

// Every write goes straight to the file, so its failure shows in the call
// that made it and no unwritten buffer is left behind for later calls.
void unbuffer(std::FILE* file) {
    std::setvbuf(file, nullptr, _IONBF, 0);
}

int64_t file_size(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) {
        return -1;
    }
    return ftello(file);
}

// Cuts the file back to end, where the records counted in the header stop,
// and puts the 0x1A byte back after them when there was one: what a failed
// append or header left past the old records goes.
bool cut_back(const DbfTable& table, int64_t end) {
    std::FILE* stream = table.file->file;
    std::clearerr(stream);
    const int descriptor = fileno(stream);
    bool restored = descriptor >= 0 && ftruncate(descriptor, static_cast<off_t>(end)) == 0;
    if (table.end_marker) {
        restored = seek(stream, end) && std::fputc(END_MARKER, stream) != EOF && restored;
    }
    std::clearerr(stream);
    return restored;
}

enum class Past { none, finished, undone, refused };

// What lies past the counted records, end being where they stop: nothing
// or the 0x1A byte alone (none); exactly one whole record, as a save cut
// short between its record's sync and its header's leaves it, then nothing
// or the 0x1A byte (finished: it is counted); anything else no longer than
// one record and the 0x1A byte, as a power cut during a save's record
// leaves it (undone: cut back); more than that, or too few bytes for the
// count (refused). marker tells whether the 0x1A byte follows the records
// once settled: kept after a finished record, put back when an undone
// record's bytes begin or end with one.
Past past_the_count(DbfTable& table, int64_t size, bool& marker) {
    std::FILE* stream = table.file->file;
    const int64_t end = record_offset(table, table.record_count);
    marker = false;
    if (size == end) {
        return Past::none;
    }
    if (size < end || size > end + table.record_length + 1) {
        return Past::refused;
    }
    std::string bytes(static_cast<std::size_t>(size - end), '\0');
    const bool read =
        seek(stream, end) && std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    std::clearerr(stream);
    if (!read) {
        return Past::refused;
    }
    if (bytes == std::string(1, END_MARKER)) {
        marker = true;
        return Past::none;
    }
    const std::string_view record(bytes.data(),
                                  std::min(bytes.size(), std::size_t(table.record_length)));
    const std::size_t whole = static_cast<std::size_t>(table.record_length);
    if (table.record_count < std::numeric_limits<int32_t>::max() &&
        (bytes.size() == whole || (bytes.size() == whole + 1 && bytes.back() == END_MARKER)) &&
        dbf_record_is_whole(table, record)) {
        marker = bytes.size() == whole + 1;
        return Past::finished;
    }
    marker = bytes.front() == END_MARKER || bytes.back() == END_MARKER;
    return Past::undone;
}

bool sync_data(const DbfTable& table) {
    const int descriptor = fileno(table.file->file);
    return descriptor >= 0 && fdatasync(descriptor) == 0;
}

// Counts the record of an interrupted save in the header on the disk, so
// that the save is done before anything else is.
bool finish_save(DbfTable& table, bool marker) {
    ++table.record_count;
    put_int32(&table.header[HEADER_RECORD_COUNT], BYTE_ORDER_LITTLE, table.record_count);
    table.end_marker = marker;
    std::FILE* stream = table.file->file;
    return seek(stream, 0) && write_all(stream, table.header.data(), table.header.size()) &&
           sync_data(table);
}

// Takes back what a save cut short in its record left, before anything
// else is written: no save that returned had a record that is not whole.
bool undo_save(DbfTable& table, bool marker) {
    table.end_marker = marker;
    return cut_back(table, record_offset(table, table.record_count)) && sync_data(table);
}

// With a creation layout, a table opened for update must take records of
// that layout: each of its fields at the same place, at least as wide, of
// the same type or, for a number, of one that holds a number as text.
bool takes_layout(const DbfTable& table, const DbfFieldList& layout) {
    for (int i = 0; layout.names[i] != nullptr; ++i) {
        const unsigned char type = dbf_field_type(table, i);
        const bool numeric = layout.types[i] == 'N' || layout.types[i] == 'F';
        const bool same = numeric ? type == 'N' || type == 'F' || type == 'C'
                                  : type == static_cast<unsigned char>(layout.types[i]);
        if (i >= table.field_count || !same || dbf_field_width(table, i) < layout.widths[i]) {
            return false;
        }
    }
    return true;
}

// The name still leads to the open file, through a link if it is one: no
// other program renamed a file over it since. A handle without a name (a
// stream the caller made) is taken as it is.
bool still_named(const DbfTable& table) {
    if (table.file->name.empty()) {
        return true;
    }
    std::string system_name;
    const int descriptor = fileno(table.file->file);
    return file_system_name(table.file->name, system_name) && descriptor >= 0 &&
           file_name_leads_to(system_name, descriptor, true);
}

enum class Leftover { none, taken, failed };

// A file that holds a beginning of the empty table of the creation layout
// and nothing else is a creation cut short: it becomes that empty table,
// for update with its missing bytes written. Anything else is left to the
// ordinary opening, which reads it from its start.
Leftover take_cut_creation(DbfTable& table, const DbfFieldList& creation) {
    DbfTable laid_out;
    if (dbf_lay_out(laid_out, creation) != DbfStatus::ok) {
        return Leftover::none;
    }
    const std::vector<unsigned char> image = dbf_header_image(laid_out);
    std::FILE* stream = table.file->file;
    const int64_t size = file_size(stream);
    Leftover found = Leftover::none;
    if (size >= 0 && size < static_cast<int64_t>(image.size())) {
        std::vector<unsigned char> held(static_cast<std::size_t>(size));
        if (seek(stream, 0) && std::fread(held.data(), 1, held.size(), stream) == held.size() &&
            std::equal(held.begin(), held.end(), image.begin())) {
            found = Leftover::taken;
            if (table.mode == DBF_UPDATE) {
                const bool written =
                    seek(stream, size) &&
                    write_all(stream, image.data() + size, image.size() - held.size()) &&
                    sync_data(table);
                found = written ? Leftover::taken : Leftover::failed;
            }
        }
    }
    std::clearerr(stream);
    seek(stream, 0);
    if (found != Leftover::taken) {
        return found;
    }
    table.header = laid_out.header;
    table.fields = std::move(laid_out.fields);
    table.field_count = laid_out.field_count;
    table.header_length = laid_out.header_length;
    table.record_length = laid_out.record_length;
    table.field_offsets = std::move(laid_out.field_offsets);
    table.record.assign(static_cast<std::size_t>(table.record_length), ' ');
    table.record_count = 0;
    table.records_promised = 0;
    table.records_at_open = 0;
    table.header_at_open = table.header;
    table.end_marker = false;
    return Leftover::taken;
}

bool compute_field_offsets(DbfTable& table) {
    table.field_offsets.resize(static_cast<std::size_t>(table.field_count));
    int32_t offset = 1;  // byte 0 is the deletion flag
    for (int i = 0; i < table.field_count; ++i) {
        const int width = dbf_field_width(table, i);
        table.field_offsets[static_cast<std::size_t>(i)] = offset;
        offset += width;
        if (offset > table.record_length) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<unsigned char> dbf_header_image(const DbfTable& table) {
    std::vector<unsigned char> image(table.header.begin(), table.header.end());
    image.insert(image.end(), table.fields.begin(), table.fields.end());
    image.push_back(DBF_HEADER_END);
    return image;
}

DbfStatus dbf_lay_out(DbfTable& table, const DbfFieldList& list) {
    try {
        int count = 0;
        while (list.names[count] != nullptr) {
            ++count;
        }
        table.field_count = static_cast<int16_t>(count);
        table.fields.assign(static_cast<std::size_t>(count) * DBF_DESCRIPTOR_SIZE, 0);
        int32_t width_sum = 0;
        bool memo = false;
        for (int i = 0; i < count; ++i) {
            unsigned char* descriptor = table.fields.data() + i * DBF_DESCRIPTOR_SIZE;
            const std::size_t name_length =
                std::min<std::size_t>(std::strlen(list.names[i]), DBF_NAME_MAX);
            std::memcpy(descriptor, list.names[i], name_length);
            descriptor[DESCRIPTOR_TYPE] = static_cast<unsigned char>(list.types[i]);
            descriptor[DESCRIPTOR_WIDTH] = static_cast<unsigned char>(list.widths[i] & 0xFF);
            descriptor[DESCRIPTOR_DECIMALS] = static_cast<unsigned char>(list.decimals[i] & 0xFF);
            width_sum += descriptor[DESCRIPTOR_WIDTH];
            memo = memo || list.types[i] == 'M';
        }
        table.header_length = DBF_HEADER_SIZE * (count + 1) + 1;
        table.record_length = static_cast<int16_t>(width_sum + 1);
        table.header.fill(0);
        table.header[0] = memo ? DBF_VERSION_MEMO : DBF_VERSION;
        put_int16(&table.header[HEADER_HEADER_LENGTH], BYTE_ORDER_LITTLE,
                  static_cast<int16_t>(table.header_length));
        put_int16(&table.header[HEADER_RECORD_LENGTH], BYTE_ORDER_LITTLE, table.record_length);
        table.record.assign(static_cast<std::size_t>(table.record_length), '\0');
        compute_field_offsets(table);
    } catch (const std::bad_alloc&) {
        return DbfStatus::no_memory;
    }
    table.record_count = 0;
    table.header_dirty = true;
    table.mode = DBF_UPDATE;
    return DbfStatus::ok;
}

bool dbf_write_new(DbfTable& table, FileHandlePtr file, const DbfLockWait& wait) {
    table.file = std::move(file);
    std::FILE* stream = table.file->file;
    unbuffer(stream);
    table.records_at_open = 0;
    table.header_at_open = table.header;
    table.end_marker = false;
    const std::vector<unsigned char> image = dbf_header_image(table);
    const bool written = dbf_lock_file(stream, wait) == DbfStatus::ok &&
                         write_all(stream, image.data(), image.size());
    if (!written) {
        table.write_failed = true;
    }
    return written;
}

DbfStatus dbf_attach(DbfTable& table, FileHandlePtr file, DbfMode mode, const DbfLockWait& wait,
                     const DbfFieldList* creation) {
    table.file = std::move(file);
    table.mode = mode;
    std::FILE* stream = table.file->file;
    unbuffer(stream);
    if (mode == DBF_UPDATE) {
        const DbfStatus locked = dbf_lock_file(stream, wait);
        if (locked != DbfStatus::ok) {
            return locked;
        }
    }
    if (dbf_attach_step != nullptr) {
        dbf_attach_step(table);
    }
    if (!still_named(table)) {
        return DbfStatus::replaced;
    }
    if (creation != nullptr) {
        switch (take_cut_creation(table, *creation)) {
            case Leftover::taken:
                return DbfStatus::ok;
            case Leftover::failed:
                return DbfStatus::cannot_open;
            case Leftover::none:
                break;
        }
    }
    if (std::fread(table.header.data(), 1, table.header.size(), stream) != table.header.size()) {
        return DbfStatus::bad_format;
    }
    if (table.header[0] != DBF_VERSION && table.header[0] != DBF_VERSION_MEMO) {
        return DbfStatus::bad_format;
    }
    table.record_count = get_int32(&table.header[HEADER_RECORD_COUNT], BYTE_ORDER_LITTLE);
    table.record_length = get_int16(&table.header[HEADER_RECORD_LENGTH], BYTE_ORDER_LITTLE);
    table.header_length = get_int16(&table.header[HEADER_HEADER_LENGTH], BYTE_ORDER_LITTLE);
    // Below 64 there is no field; a record of no bytes or a negative count
    // describes nothing that can be read.
    if (table.header_length < SMALLEST_HEADER_LENGTH || table.record_length <= 0 ||
        table.record_count < 0) {
        return DbfStatus::bad_format;
    }
    table.field_count = static_cast<int16_t>(table.header_length / DBF_DESCRIPTOR_SIZE - 1);
    try {
        table.record.assign(static_cast<std::size_t>(table.record_length), ' ');
        table.fields.assign(static_cast<std::size_t>(table.field_count) * DBF_DESCRIPTOR_SIZE, 0);
        table.field_offsets.reserve(static_cast<std::size_t>(table.field_count));
    } catch (const std::bad_alloc&) {
        return DbfStatus::no_memory;
    }
    if (std::fread(table.fields.data(), 1, table.fields.size(), stream) != table.fields.size()) {
        return DbfStatus::bad_format;
    }
    if (!compute_field_offsets(table)) {
        return DbfStatus::bad_format;
    }
    table.records_promised = table.record_count;
    if (mode == DBF_UPDATE && creation != nullptr && !takes_layout(table, *creation)) {
        return DbfStatus::bad_format;
    }
    const int64_t size = file_size(stream);
    bool marker = false;
    const Past past = past_the_count(table, size, marker);
    if (mode == DBF_UPDATE) {
        switch (past) {
            case Past::none:
                table.end_marker = marker;
                break;
            case Past::finished:
                if (!finish_save(table, marker)) {
                    return DbfStatus::cannot_open;
                }
                break;
            case Past::undone:
                if (!undo_save(table, marker)) {
                    return DbfStatus::cannot_open;
                }
                break;
            case Past::refused:
                return DbfStatus::bad_format;
        }
    } else if (size >= 0) {
        const int64_t whole =
            size > table.header_length ? (size - table.header_length) / table.record_length : 0;
        if (whole < table.record_count) {
            table.record_count = static_cast<int32_t>(whole);
        } else if (past == Past::finished) {
            ++table.record_count;
        }
    }
    std::clearerr(stream);
    table.records_at_open = table.record_count;
    table.header_at_open = table.header;
    return DbfStatus::ok;
}

DbfTablePtr dbf_open_plain(const std::string& name, DbfStatus& status,
                           const DbfFieldList* creation) {
    try {
        for (int tries = 0; tries < DBF_OPEN_TRIES; ++tries) {
            auto file = std::make_unique<FileHandle>();
            file->name = name;
            file->file = open_regular_file(name, "rb", file->created);
            if (file->file == nullptr) {
                status = DbfStatus::cannot_open;
                return nullptr;
            }
            auto table = std::make_unique<DbfTable>();
            status = dbf_attach(*table, std::move(file), DBF_READ_ONLY, {}, creation);
            if (status == DbfStatus::ok) {
                return table;
            }
            if (status != DbfStatus::replaced) {
                return nullptr;
            }
        }
        return nullptr;
    } catch (const std::bad_alloc&) {
        status = DbfStatus::no_memory;
        return nullptr;
    }
}

bool dbf_read_record(DbfTable& table, int32_t n) {
    if (n < 0 || n >= table.record_count) {
        return false;
    }
    std::FILE* stream = table.file->file;
    if (!seek(stream, record_offset(table, n))) {
        return false;
    }
    if (std::fread(table.record.data(), 1, table.record.size(), stream) != table.record.size()) {
        std::clearerr(stream);
        return false;
    }
    table.current_record = n;
    return true;
}

bool dbf_append_record(DbfTable& table, int32_t& n) {
    if (table.mode != DBF_UPDATE) {
        return false;
    }
    if (table.record_count == std::numeric_limits<int32_t>::max()) {
        table.write_failed = true;  // refused, and the user must hear of it
        return false;
    }
    std::FILE* stream = table.file->file;
    const int64_t end = record_offset(table, table.record_count);
    // One write for the record and the byte after it, then the sync: only
    // then may the header count the record.
    std::string bytes = table.record;
    bytes.resize(static_cast<std::size_t>(table.record_length), ' ');
    if (table.end_marker) {
        bytes.push_back(END_MARKER);
    }
    const bool written =
        seek(stream, end) && write_all(stream, bytes.data(), bytes.size()) && sync_data(table);
    if (!written) {
        table.write_failed = true;
        cut_back(table, end);
        return false;
    }
    n = table.record_count;
    table.current_record = table.record_count;
    ++table.record_count;
    table.header_dirty = true;
    return true;
}

bool dbf_get_field(const DbfTable& table, int i, std::string& out) {
    if (i < 0 || i >= table.field_count) {
        return false;
    }
    out.assign(table.record,
               static_cast<std::size_t>(table.field_offsets[static_cast<std::size_t>(i)]),
               static_cast<std::size_t>(dbf_field_width(table, i)));
    return true;
}

bool dbf_put_field(DbfTable& table, int i, std::string_view text) {
    if (i < 0 || i >= table.field_count) {
        return false;
    }
    const std::size_t length =
        std::min(text.size(), static_cast<std::size_t>(dbf_field_width(table, i)));
    text.copy(table.record.data() + table.field_offsets[static_cast<std::size_t>(i)], length);
    return true;
}

bool dbf_finish(DbfTable& table, int year, int month, int day) {
    bool written = !table.write_failed;
    if (table.file && table.mode == DBF_UPDATE && table.header_dirty) {
        table.header[1] = static_cast<unsigned char>(year - 1900);
        table.header[2] = static_cast<unsigned char>(month);
        table.header[3] = static_cast<unsigned char>(day);
        put_int32(&table.header[HEADER_RECORD_COUNT], BYTE_ORDER_LITTLE, table.record_count);
        std::FILE* stream = table.file->file;
        if (!seek(stream, 0) || !write_all(stream, table.header.data(), table.header.size())) {
            // Records past the count on disk would be listed by other
            // readers: take them out and put the old header back.
            if (table.record_count != table.records_at_open) {
                cut_back(table, record_offset(table, table.records_at_open));
            }
            if (seek(stream, 0)) {
                write_all(stream, table.header_at_open.data(), table.header_at_open.size());
            }
            written = false;
        } else {
            // A failing sync loses nothing: the record is on the disk
            // already, and an old header there makes the next opening for
            // update count it.
            sync_data(table);
        }
    }
    // Closed here rather than with file_close, so that this part needs
    // nothing of the dialogs. Every byte went out unbuffered and synced
    // before, so a failing close loses nothing either.
    if (table.file && table.file->file != nullptr) {
        dbf_close_stream(table.file->file);
        table.file->file = nullptr;
    }
    table.file.reset();
    return table.mode != DBF_UPDATE || written;
}
