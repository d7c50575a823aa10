// SPDX-License-Identifier: GPL-3.0-or-later
// The dBASE III table layer without any screen: the table handle, the
// format test on opening, reading a record by number, appending one,
// moving field texts in and out of the record buffer, and bringing the
// header up to date. Failures come back as results (a DbfStatus or false);
// store/dbf.h puts the program's messages on top, and programs without a
// screen (the command-line solver, the fuzzer) use this part alone.
// The byte layout is described in doc/dbf_format.md.
//
// A table opened for update (or being created) is held under an advisory
// write lock on the whole file (fcntl, which also works over NFS) until it
// is closed, so two programs appending to one table take turns; its header
// is read only once the lock is held. Reading takes no lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_handle.h"

inline constexpr unsigned char DBF_VERSION = 0x03;
inline constexpr unsigned char DBF_VERSION_MEMO = 0x83;
inline constexpr unsigned char DBF_HEADER_END = 0x0D;
inline constexpr int DBF_HEADER_SIZE = 32;
inline constexpr int DBF_DESCRIPTOR_SIZE = 32;
// Where a field descriptor keeps its type character and its width.
inline constexpr int DBF_DESCRIPTOR_TYPE = 11;
inline constexpr int DBF_DESCRIPTOR_WIDTH = 16;
inline constexpr int DBF_NAME_MAX = 10;

enum DbfMode : unsigned char {
    DBF_READ_ONLY = 0,
    DBF_UPDATE = 1,
};

enum class DbfStatus {
    ok,
    // The file could not be opened (dbf_open_plain), created, or, opened
    // for update, locked at all or brought back from an interrupted save.
    cannot_open,
    // Opened for update: another program held the lock for the whole wait.
    busy,
    bad_format,  // not a table this layer can read safely
    no_memory,
    // Creating: a file of that name was there first (dbf_make_file).
    exists,
    // Once locked (or opened, for reading), the name led to another file:
    // one was renamed over it meanwhile. Open the name again.
    replaced,
    // Creating: the name is a device, a FIFO or a folder, which no table
    // can be; nothing was made.
    not_regular,
};

// How long opening for update waits for another program's lock: about
// 10 s, looking again every few milliseconds. on_wait, when given, is
// called once as soon as the lock is found taken (to tell the user);
// on_pause at every look (to keep a screen alive meanwhile).
inline constexpr int DBF_LOCK_WAIT_MS = 10000;
struct DbfLockWait {
    int timeout_ms = DBF_LOCK_WAIT_MS;
    void (*on_wait)() = nullptr;
    void (*on_pause)() = nullptr;
};

// How many times a name that leads to another file once the file is open
// (and locked, for update) is opened again before the opening gives up.
inline constexpr int DBF_OPEN_TRIES = 5;

struct DbfTable {
    FileHandlePtr file;
    std::array<unsigned char, DBF_HEADER_SIZE> header{};  // as in the file
    std::vector<unsigned char> fields;                    // field_count descriptors, as in the file
    std::string record;  // the one record buffer, record_length bytes
    int32_t current_record = 0;
    int16_t field_count = 0;
    int32_t record_count = 0;
    bool header_dirty = false;
    DbfMode mode = DBF_READ_ONLY;
    int32_t header_length = 0;
    int16_t record_length = 0;
    // Where each field begins in the record buffer; checked on opening to
    // lie, with its width, inside the record.
    std::vector<int32_t> field_offsets;
    // Some write through this handle failed or was refused (creation, an
    // append, the header); the closing reports it.
    bool write_failed = false;
    // Opened for update or created: the file ended with one 0x1A byte after
    // its last record, which appending keeps there.
    bool end_marker = false;
    // What the file held when it was opened for update or created, so that
    // a header that cannot be brought up to date takes the appended records
    // back out.
    int32_t records_at_open = 0;
    std::array<unsigned char, DBF_HEADER_SIZE> header_at_open{};
    // Opened for reading: the count the header gives. record_count is
    // then the whole records the file holds, when that is fewer.
    int32_t records_promised = 0;
    // Created, but the folder could not be synced (or not even opened for
    // it): the new name may not survive a power cut.
    bool folder_unsynced = false;
};
using DbfTablePtr = std::unique_ptr<DbfTable>;

// The field list of a new table: names (at most 10 characters, longer ones
// are cut) ended by a null pointer, and per field its type character,
// width (1-255) and decimals.
struct DbfFieldList {
    const char* const* names;
    const char* types;
    const int16_t* widths;
    const int16_t* decimals;
};

// Lays out a new table in the handle: header image (version, the two
// lengths, zero date and count), descriptors, a record buffer of zeros,
// DBF_UPDATE, header_dirty. Touches no file. no_memory when an allocation
// fails.
DbfStatus dbf_lay_out(DbfTable& table, const DbfFieldList& list);
// Gives the laid-out table its file (an empty one, open for writing), locks
// it and writes the header, the descriptors and the terminator. False when
// the lock did not come or a write failed: write_failed is then set and the
// table must not be used for appending. For tables made in a file the
// caller has; the program makes its own with dbf_make_file.
bool dbf_write_new(DbfTable& table, FileHandlePtr file, const DbfLockWait& wait = {});
// Makes the laid-out table's file under the name, whole or not at all: it
// is written into a temporary file in the same folder (named
// NAME.numerante-nuevo-PID-N, and locked while it is in use), synced, and
// then the open temporary itself is given the name (system/file_link.h),
// which fails when the name exists; no file of that name is ever emptied
// and no symbolic link followed, at the name or at the temporary's. The
// name is looked at first: a device, FIFO or folder there gives
// not_regular. Temporaries that a crash left behind for the same name are
// removed first. ok: the table holds the new file open and locked, as
// created, with folder_unsynced telling whether the folder's sync failed;
// exists: something was there first, or replaced the new file under the
// name at once (open what the name holds for update instead); cannot_open
// with errno set: nothing was made.
DbfStatus dbf_make_file(DbfTable& table, const std::string& name);
// Removes what crashed makings of the named table left: its temporaries
// that no program holds. Done by every making; a saver does it too, since
// a crash between the link and the removal leaves the table made.
void dbf_remove_stray_temporaries(const std::string& name);
// The steps of dbf_make_file, for tests that stop or disturb it between
// them: called, when set, with 1 once the temporary is made, 2 once it is
// written, 3 once synced, 4 once linked to the name, 5 once the temporary's
// name is gone.
inline void (*dbf_make_file_step)(int step) = nullptr;
// Called, when set, by dbf_attach once the lock is held (for reading: once
// opened), for tests that swap the name just then.
inline void (*dbf_attach_step)(const DbfTable& table) = nullptr;
// How a table's stream is closed; tests put a failing close here.
inline int (*dbf_close_stream)(std::FILE*) = std::fclose;

// Takes an open file (at its start) and reads its header and descriptors:
// ok, bad_format (short header or descriptors, wrong version, header length
// below 64, record length 0 or less, negative record count, fields that do
// not fit in the record) or no_memory. For DBF_UPDATE the lock comes first
// (busy when another program keeps it for the whole wait, cannot_open when
// the file cannot be locked). Then, in either mode, the handle's name must
// still lead to the file (replaced otherwise: open it again); a handle
// without a name is not looked at.
//
// For DBF_UPDATE the file must hold exactly the records its header counts,
// with at most one 0x1A byte after them: a count that disagrees with the
// file would make an append overwrite a record or leave a gap. With a
// creation layout the table must also take its records (each field at the
// same place, as wide or wider, of the same type, or N, F or C for a
// number); bad_format otherwise, before anything is written. The
// disagreements a crash leaves, no more than one record length and the
// 0x1A byte past the count, are settled before anything else is written
// and synced (cannot_open when that write fails): exactly one record whose
// every byte is as a table layer writes it (dbf_record_is_whole), then
// nothing or the 0x1A byte, is an interrupted save, counted in the header;
// anything else is cut off again, the 0x1A byte put back when those bytes
// began or ended with one. Larger disagreements are bad_format.
//
// Read only, record_count is the whole records the file holds when the
// header promises more (records_promised keeps the header's count), and
// counts a record past the count exactly when an update would.
//
// With a creation layout (the field list the caller creates its tables
// with), a file that holds nothing but a beginning of that empty table, as
// a creation cut short leaves it (0 bytes too), is that empty table: for
// update its missing bytes are written and synced first.
//
// On failure the file is closed with the handle's release. The record
// buffer starts as blanks.
DbfStatus dbf_attach(DbfTable& table, FileHandlePtr file, DbfMode mode,
                     const DbfLockWait& wait = {}, const DbfFieldList* creation = nullptr);
// Opens the named regular file for reading only, with no message: the
// table, or null with the reason in status (and errno for cannot_open).
// A name that keeps leading to another file than the one opened, a few
// times over, gives replaced.
DbfTablePtr dbf_open_plain(const std::string& name, DbfStatus& status,
                           const DbfFieldList* creation = nullptr);

// True when record n (0 to record_count - 1) is now in the record buffer;
// false otherwise, current_record unchanged (a short read may have
// overwritten part of the buffer).
bool dbf_read_record(DbfTable& table, int32_t n);
// Writes the record buffer as a new last record (and the 0x1A byte after
// it when the file had one) and syncs it to the disk: true with its number
// in n; false on a read-only table, on one that already holds the most
// records a count can say, or on a failed write or sync, with record_count
// unchanged. The last two set write_failed, and a failed write leaves the
// file as it was. One append for each opening keeps a crash at any moment
// to the states that opening takes back in (see dbf_attach).
bool dbf_append_record(DbfTable& table, int32_t& n);
// The width of field i (0-based), 0 when i is not a field. Inline, so that
// the checks below the table layer read a layout without calling into it.
inline int dbf_field_width(const DbfTable& table, int i) {
    if (i < 0 || i >= table.field_count)
        return 0;
    return table.fields[static_cast<std::size_t>(i) * DBF_DESCRIPTOR_SIZE + DBF_DESCRIPTOR_WIDTH];
}
// The type character of field i ('N', 'C', 'D'...), 0 when i is not a field.
inline unsigned char dbf_field_type(const DbfTable& table, int i) {
    if (i < 0 || i >= table.field_count)
        return 0;
    return table.fields[static_cast<std::size_t>(i) * DBF_DESCRIPTOR_SIZE + DBF_DESCRIPTOR_TYPE];
}
// The text of field i of the record buffer, exactly its width in bytes,
// blanks kept. False for a bad index, out untouched.
bool dbf_get_field(const DbfTable& table, int i, std::string& out);
// Copies the text into field i; bytes of the field past the text keep what
// they held, and a text wider than the field is cut to it. False for a bad
// index.
bool dbf_put_field(DbfTable& table, int i, std::string_view text);

// On an updated table whose header is dirty: writes the date and the
// record count into the header image and the header at the start of the
// file, and syncs it. When that write fails, the records appended through
// this handle are cut off again and the old header put back, so the file
// is as it was opened. Then closes the file, which lets the lock go. True
// when every append and the header's write succeeded (always true for a
// table opened for reading): a failing sync of the header or a failing
// close afterwards loses nothing, since the record is already on the disk
// and the next opening for update counts it.
bool dbf_finish(DbfTable& table, int year, int month, int day);
