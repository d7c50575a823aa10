// SPDX-License-Identifier: GPL-3.0-or-later
// The advisory lock that lets two programs append to one table in turn: a
// POSIX record lock for writing over the whole file, taken when a table is
// opened for update or created and let go when its file is closed. Other
// programs that lock the same way wait; the lock binds only those that ask
// for it.
#pragma once

#include <cstdio>

#include "db/dbf_core.h"

// Takes the lock on the descriptor's file, waiting as the wait says: ok
// once it is held; busy when another program kept it for the whole wait;
// cannot_open when the file cannot be locked at all (a file system that
// keeps no locks), since appending unguarded could lose a record.
DbfStatus dbf_lock_descriptor(int descriptor, const DbfLockWait& wait);
// The same on a stream's file (cannot_open for a stream without one).
DbfStatus dbf_lock_file(std::FILE* stream, const DbfLockWait& wait);
// One try, never waiting: true when the lock is now held.
bool dbf_try_lock(int descriptor);
