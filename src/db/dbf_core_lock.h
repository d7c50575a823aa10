// The advisory lock that lets two programs append to one table in turn: a
// POSIX record lock for writing over the whole file, taken when a table is
// opened for update or created and let go when its file is closed. Other
// programs that lock the same way wait; the lock binds only those that ask
// for it.
#pragma once

#include <cstdio>

#include "db/dbf_core.h"

// Takes the lock on the stream's file, waiting as the wait says: true once
// it is held; false when another program kept it for the whole wait, or
// when the file cannot be locked at all (a stream without a descriptor, a
// file system that keeps no locks), since appending unguarded could lose a
// record.
bool dbf_lock_file(std::FILE* stream, const DbfLockWait& wait);
