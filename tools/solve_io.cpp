// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Lines are cut from blocks read from a descriptor, and text is gathered in a buffer before it is
// written to another. read_line searches the unread bytes between begin and end for '\n'; a piece
// without one moves to partial through keep, and give_partial hands it over once its end is found.
// A private pipe lets interrupt_input end a wait from another thread. On the output side, texts go
// through output_write to write_all, and the owner must call output_flush at the end, since
// destroying an OutputFile writes nothing.
constexpr size_t INPUT_BLOCK = 64 * 1024;

// Waits until fd is ready for `events`; false when the wake descriptor
// fired first.
bool wait_ready(int fd, short events, int wake) {
    pollfd fds[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    const nfds_t count = wake >= 0 ? 2 : 1;
    for (;;) {
        if (poll(fds, count, -1) >= 0)
            break;
        if (errno != EINTR)
            return true;  // the read or write itself then says what is wrong
    }
    // When both descriptors are ready the wake one wins, so waiting input cannot delay an
    // interruption.
    return count == 1 || (fds[1].revents & POLLIN) == 0;
}

}  // namespace

LineInput::LineInput(int input_fd) : fd(input_fd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
        wake_read = ends[0];
        wake_write = ends[1];
    }
}

// Only the pipe is closed; the input descriptor stays with the caller.
LineInput::~LineInput() {
    if (wake_read >= 0) {
        close(wake_read);
        close(wake_write);
    }
}

namespace {

// Keeps what fits of a piece of the current line in partial.
void keep(LineInput& input, const char* start, size_t length) {
    if (input.skipping)
        return;
    // partial never grows past LINE_BYTES_MAX, so this cannot wrap below zero. With 4000 bytes
    // held and a piece of 200, room is 96: 96 bytes are added and the rest is skipped.
    const size_t room = LINE_BYTES_MAX - input.partial.size();
    input.partial.append(start, std::min(length, room));
    // A piece that fills the room exactly does not set this, so a line of 4096 bytes is still
    // whole.
    input.skipping = length > room;
}

// Gives partial as the line just ended.
void give_partial(LineInput& input, std::string& line, int64_t& number) {
    // The swap avoids a copy, but leaves the caller's previous text in partial; hence the clear.
    line.swap(input.partial);
    input.partial.clear();
    input.too_long = input.skipping;
    input.skipping = false;
    number = ++input.line_number;
}

}  // namespace

bool read_line(LineInput& input, std::string& line, int64_t& number, bool wait) {
    for (;;) {
        if (input.begin < input.end) {
            const char* start = input.block.data() + input.begin;
            const size_t available = input.end - input.begin;
            const void* found = std::memchr(start, '\n', available);
            if (found != nullptr) {
                const size_t length = static_cast<size_t>(static_cast<const char*>(found) - start);
                // A line that lies whole in the block is copied straight out. One that is too long
                // takes the other branch even with partial empty, so that keep cuts it.
                if (input.partial.empty() && !input.skipping && length <= LINE_BYTES_MAX) {
                    line.assign(start, length);
                    input.too_long = false;
                    number = ++input.line_number;
                } else {
                    keep(input, start, length);
                    give_partial(input, line, number);
                }
                input.begin += length + 1;
                return true;
            }
            // The unfinished tail must be saved before the next read overwrites the block.
            keep(input, start, available);
            input.begin = input.end;
        }
        if (input.ended || !wait)
            return false;
        if (input.block.empty())
            input.block.resize(INPUT_BLOCK);
        if (input.wake_read >= 0 && !wait_ready(input.fd, POLLIN, input.wake_read)) {
            // error stays 0 here, which is how an interruption differs from a failed read.
            input.ended = true;
            return false;
        }
        const ssize_t got = read(input.fd, input.block.data(), input.block.size());
        if (got > 0) {
            input.begin = 0;
            input.end = static_cast<size_t>(got);
        } else if (got == 0) {
            input.ended = true;
            // Input that ends in '\n' leaves partial empty and gives no extra line; otherwise the
            // remainder is the last line.
            if (input.partial.empty())
                return false;
            give_partial(input, line, number);
            return true;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor left non-blocking: wait as for any other.
            if (input.wake_read < 0)
                wait_ready(input.fd, POLLIN, -1);
        } else if (errno != EINTR) {
            // A line cut by the failure is not a line of the input.
            input.error = errno;
            input.ended = true;
            input.partial.clear();
            input.skipping = false;
            return false;
        }
    }
}

// The byte is never read back from the pipe, so waits that start later are woken too.
void interrupt_input(LineInput& input) {
    if (input.wake_write >= 0) {
        const char byte = 0;
        while (write(input.wake_write, &byte, 1) < 0 && errno == EINTR) {
        }
    }
}

OutputFile::OutputFile(int output_fd, size_t capacity) : fd(output_fd), buffer(capacity) {}

namespace {

// A write may take only part of the data: if 4 of 10 bytes go, the loop continues with the other
// 6.
bool write_all(OutputFile& out, const char* data, size_t size) {
    while (size > 0 && out.error == 0) {
        const ssize_t done = write(out.fd, data, size);
        if (done >= 0) {
            data += done;
            size -= static_cast<size_t>(done);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            wait_ready(out.fd, POLLOUT, -1);
        } else if (errno != EINTR) {
            out.error = errno;
        }
    }
    return out.error == 0;
}

}  // namespace

bool output_flush(OutputFile& out) {
    const size_t used = out.used;
    // The buffer counts as empty even if the write fails; its bytes are not tried again.
    out.used = 0;
    return write_all(out, out.buffer.data(), used);
}

bool output_write(OutputFile& out, std::string_view text) {
    if (out.error != 0)
        return false;
    if (text.empty())
        return true;
    // With capacity 4 and "ab" held, "cdefgh" does not fit: "ab" is flushed first to keep the
    // order, then the six bytes, wider than the buffer, are written directly.
    if (out.used + text.size() > out.buffer.size()) {
        if (!output_flush(out))
            return false;
        if (text.size() > out.buffer.size())
            return write_all(out, text.data(), text.size());
    }
    std::memcpy(out.buffer.data() + out.used, text.data(), text.size());
    out.used += text.size();
    return true;
}
