// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/dbf_core_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Takes a record lock by asking again and again: each try returns at once, and the waiting is a
// sleep of this length between tries, which leaves room for the callbacks and the time limit.
constexpr auto LOOK_AGAIN = std::chrono::milliseconds(20);

enum class Attempt { taken, busy, impossible };

// POSIX lets a conflicting lock be told as EACCES or EAGAIN, so both mean busy; a signal's EINTR
// is tried again.
Attempt try_lock(int descriptor) {
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however far the file grows
    for (;;) {
        if (fcntl(descriptor, F_SETLK, &whole) == 0) {
            return Attempt::taken;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EACCES || errno == EAGAIN ? Attempt::busy : Attempt::impossible;
    }
}

}  // namespace

DbfStatus dbf_lock_descriptor(int descriptor, const DbfLockWait& wait) {
    if (descriptor < 0) {
        return DbfStatus::cannot_open;
    }
    // The steady clock keeps the wait's length when the system's time is changed.
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.timeout_ms);
    bool told = false;
    for (;;) {
        switch (try_lock(descriptor)) {
            case Attempt::taken:
                return DbfStatus::ok;
            case Attempt::impossible:
                return DbfStatus::cannot_open;
            case Attempt::busy:
                break;
        }
        // Tested after a try, so a wait of 0 ms still gets one attempt.
        if (std::chrono::steady_clock::now() >= give_up) {
            return DbfStatus::busy;
        }
        // on_wait is called once for the whole wait, on_pause before each sleep.
        if (!told && wait.on_wait != nullptr) {
            wait.on_wait();
            told = true;
        }
        if (wait.on_pause != nullptr) {
            wait.on_pause();
        }
        std::this_thread::sleep_for(LOOK_AGAIN);
    }
}

DbfStatus dbf_lock_file(std::FILE* stream, const DbfLockWait& wait) {
    return dbf_lock_descriptor(fileno(stream), wait);
}

bool dbf_try_lock(int descriptor) {
    return try_lock(descriptor) == Attempt::taken;
}
