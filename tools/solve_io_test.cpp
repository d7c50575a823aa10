// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "solve_input.h"

namespace {

// Real descriptors drive the line reader and the buffered writer: memory files for whole inputs,
// pipes for input that arrives in parts, and a directory, /dev/full and a read-only descriptor for
// failures. memory_file prepares an input and every_line drains it into Line records that can be
// compared as a list. Each test closes its own descriptors, because LineInput and OutputFile leave
// them open. The last test joins the reader to problem_from_line, to check that line numbers
// survive from the stream to the messages.
int memory_file(const std::string& bytes) {
    const int fd = memfd_create("input", MFD_CLOEXEC);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // The write left the offset at the end; without this the reader would meet the end of the file
    // at once.
    lseek(fd, 0, SEEK_SET);
    return fd;
}

struct Line {
    std::string text;
    int64_t number;
    bool too_long = false;
    // The text, the number and the cut mark must all agree, so one comparison of two vectors
    // checks everything.
    bool operator==(const Line&) const = default;
};

std::vector<Line> every_line(LineInput& input) {
    std::vector<Line> lines;
    Line line;
    while (read_line(input, line.text, line.number, true)) {
        // too_long describes only the line just given, and the next read_line overwrites it.
        line.too_long = input.too_long;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(SolveIo, LinesAcrossBlocksAndAtTheEnd) {
    // Lines that a block of reading cuts, at the longest kept and past it.
    const std::string filler(65536 - 10, '#');
    // With "a\n\n" and the filler line before it, this line starts at byte 65530, so the first
    // block of 65536 holds just 6 of its bytes. The remaining 4090 then fill partial exactly, and
    // the line must not be marked as too long.
    const std::string longest(LINE_BYTES_MAX, '5');
    const std::string wide(200 * 1000, '6');  // longer than a block of reading
    const int fd = memory_file("a\n\n" + filler + "\n" + longest + "\n" + longest + "7\n" + wide +
                               "\r\nb\n" + wide);
    LineInput input(fd);
    // The '\r' after the first wide line lies past the bytes kept and so is lost. The last wide
    // line has no '\n' but is still counted, and marked as cut.
    EXPECT_EQ(every_line(input), (std::vector<Line>{{"a", 1},
                                                    {"", 2},
                                                    {filler.substr(0, LINE_BYTES_MAX), 3, true},
                                                    {longest, 4},
                                                    {longest, 5, true},
                                                    {wide.substr(0, LINE_BYTES_MAX), 6, true},
                                                    {"b", 7},
                                                    {wide.substr(0, LINE_BYTES_MAX), 8, true}}));
    EXPECT_TRUE(input.ended);
    EXPECT_EQ(input.error, 0);
    close(fd);
}

// Here the '\n' is found in the same block, so nothing was in partial before the cut. The next
// line must come out whole, which shows that skipping was reset.
TEST(SolveIo, ALongLineInOneBlockIsCutToo) {
    const std::string wide(LINE_BYTES_MAX + 100, '6');
    const int fd = memory_file(wide + "\n500 1 3 5 8 25 100\n");
    LineInput input(fd);
    EXPECT_EQ(every_line(input), (std::vector<Line>{{wide.substr(0, LINE_BYTES_MAX), 1, true},
                                                    {"500 1 3 5 8 25 100", 2}}));
    close(fd);
}

TEST(SolveIo, WithoutWaitingOnlyWhatTheBlockHolds) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "1\n2\n3", 5), 5);
    LineInput input(ends[0]);
    std::string line;
    int64_t number = 0;
    // The pipe already holds bytes, but without waiting no read is made.
    EXPECT_FALSE(read_line(input, line, number, false));  // nothing read yet
    ASSERT_TRUE(read_line(input, line, number, true));
    EXPECT_EQ(line, "1");
    ASSERT_TRUE(read_line(input, line, number, false));
    EXPECT_EQ(line, "2");
    // "3" may go on: not a line yet, and the pipe is still open.
    EXPECT_FALSE(read_line(input, line, number, false));
    EXPECT_FALSE(input.ended);
    ASSERT_EQ(write(ends[1], "4\n", 2), 2);
    close(ends[1]);
    ASSERT_TRUE(read_line(input, line, number, true));
    // The "3" was moved to partial by the call that gave nothing, and the later "4" is joined to
    // it.
    EXPECT_EQ(line, "34");
    // Calls that return no line do not advance the count.
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(read_line(input, line, number, true));
    EXPECT_TRUE(input.ended);
    close(ends[0]);
}

TEST(SolveIo, ReadErrorIsKept) {
    // A directory can be opened for reading, but read then fails with EISDIR, an error that is
    // neither retried nor waited for.
    const int fd = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    LineInput input(fd);
    std::string line;
    int64_t number = 0;
    EXPECT_FALSE(read_line(input, line, number, true));
    EXPECT_TRUE(input.ended);
    EXPECT_EQ(input.error, EISDIR);
    close(fd);
}

TEST(SolveIo, InterruptEndsAWaitingRead) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);  // the write end stays open: a read would wait for ever
    LineInput input(ends[0]);
    // Starts as true, so the false checked below can only come from the reader.
    bool got = true;
    std::thread reader([&] {
        std::string line;
        int64_t number = 0;
        got = read_line(input, line, number, true);
    });
    // This may run before the reader has begun to wait or after; the byte stays in the pipe, so
    // both orders end the read.
    interrupt_input(input);
    // The join comes before got and input are looked at, so the two threads never touch them at
    // once.
    reader.join();
    EXPECT_FALSE(got);
    EXPECT_TRUE(input.ended);
    EXPECT_EQ(input.error, 0);
    close(ends[0]);
    close(ends[1]);
}

TEST(SolveIo, WritesThroughTheBuffer) {
    // Capacity 0 writes each text at once, 4 mixes buffered and direct writes, and 64 holds
    // everything until the flush; the file must be the same in all three.
    for (size_t capacity : {size_t{0}, size_t{4}, size_t{64}}) {
        const int fd = memfd_create("output", MFD_CLOEXEC);
        OutputFile out(fd, capacity);
        EXPECT_TRUE(output_write(out, "ab"));
        EXPECT_TRUE(output_write(out, ""));
        EXPECT_TRUE(output_write(out, "cdefgh"));  // wider than a small buffer
        EXPECT_TRUE(output_write(out, "i"));
        EXPECT_TRUE(output_flush(out));
        std::string text(16, '\0');
        // pread starts from offset 0 wherever the writes left the file. The 16 bytes asked for
        // exceed the 9 expected, so surplus output would show.
        text.resize(static_cast<size_t>(pread(fd, text.data(), text.size(), 0)));
        EXPECT_EQ(text, "abcdefghi") << capacity;
        close(fd);
    }
}

TEST(SolveIo, AFailedWriteStopsAllWriting) {
    // On Linux each write to this device fails with ENOSPC.
    const int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    OutputFile out(fd, 8);
    EXPECT_TRUE(output_write(out, "1234"));  // still in the buffer
    // 4 + 5 bytes pass the capacity of 8, so the buffer is flushed and the failure appears now,
    // not in the call that stored the first text.
    EXPECT_FALSE(output_write(out, "56789"));
    EXPECT_EQ(out.error, ENOSPC);
    // One byte would fit in the buffer; it is refused because of the earlier error.
    EXPECT_FALSE(output_write(out, "x"));
    EXPECT_FALSE(output_flush(out));
    close(fd);

    const int closed = open("/dev/null", O_RDONLY);  // as a closed descriptor is held
    // Capacity 0 makes the very first output_write reach the descriptor, which is not open for
    // writing.
    OutputFile held(closed, 0);
    EXPECT_FALSE(output_write(held, "x"));
    EXPECT_EQ(held.error, EBADF);
    close(closed);
}

TEST(SolveIo, EveryLineOfAStreamIsCounted) {
    const int fd = memory_file("# header\n\n500 1 3 5 8 25 100\nbad\n101 100 1 1 1 1 1");
    LineInput input(fd);
    std::vector<ProblemEntry> entries;
    for (const Line& line : every_line(input)) {
        if (std::optional<ProblemEntry> entry = problem_from_line(line.text, line.number))
            entries.push_back(*entry);
    }
    // Five lines leave three entries; the test stops here if not, before they are indexed.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].valid);
    EXPECT_EQ(entries[0].problem.values[0], 500);
    EXPECT_FALSE(entries[1].valid);
    EXPECT_EQ(entries[1].error, "línea 4: hay 1 valor y se esperan 7 (la meta y seis números)");
    EXPECT_TRUE(entries[2].valid);
    EXPECT_EQ(entries[2].problem.values[0], 101);
    close(fd);
}
