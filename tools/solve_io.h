// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve's own reading and writing on file descriptors, so that
// every failure is seen with its errno: standard input read line by line in
// large blocks, and standard output and standard error written through a
// buffer whose every write is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The longest line kept: a problem line is far shorter. A longer one is
// read past to its end without being kept, so no input can take the
// memory.
inline constexpr size_t LINE_BYTES_MAX = 4096;

// Standard input in blocks, cut into lines. Reading waits for the input,
// but never once it has been interrupted.
struct LineInput {
    int fd = -1;
    // A pipe whose read end wakes a waiting read; -1 when none could be made
    // (a read then simply waits for the input).
    int wake_read = -1;
    int wake_write = -1;
    std::vector<char> block;
    size_t begin = 0;
    size_t end = 0;
    std::string partial;    // the start of a line that the block cut
    bool skipping = false;  // partial is full: the rest of its line goes
    // The line just given was longer than LINE_BYTES_MAX: only its first
    // LINE_BYTES_MAX bytes are in it.
    bool too_long = false;
    int64_t line_number = 0;
    bool ended = false;
    // The errno of a failed read; 0 at the end of the input or after an
    // interruption.
    int error = 0;

    explicit LineInput(int input_fd);
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;
};

// The next line into `line` (without its '\n'; a last line without one
// counts), numbered from 1 in `number`. With `wait` false it gives only a
// line the block already holds. False when no line was given: then either
// `wait` was false and the block is used up, or the input has ended
// (`ended` set, `error` naming a failed read).
bool read_line(LineInput& input, std::string& line, int64_t& number, bool wait);

// From any thread: a waiting read_line, and every later one, ends the input.
void interrupt_input(LineInput& input);

// A descriptor written through a buffer; with a capacity of 0 every text
// is written at once. The first failure stops all writing for good.
struct OutputFile {
    int fd = -1;
    std::vector<char> buffer;
    size_t used = 0;
    // The errno of the first failed write; EPIPE for a reader that has gone.
    int error = 0;

    OutputFile(int output_fd, size_t capacity);
};

// False once a write has failed.
bool output_write(OutputFile& out, std::string_view text);
bool output_flush(OutputFile& out);
