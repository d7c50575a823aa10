// SPDX-License-Identifier: GPL-3.0-or-later
// The built numerante-solve run as a process, with its standard streams
// and limits set up as a shell or a harsh system would leave them.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "problem_table_file.h"
#include "reference_problem_sets.h"
#include "temp_dir.h"

namespace {

const std::string SOLVE = std::string(NUMERANTE_BINARY_DIR) + "/numerante-solve";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ASAN = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ASAN = true;
#else
constexpr bool UNDER_ASAN = false;
#endif
#else
constexpr bool UNDER_ASAN = false;
#endif

struct Child {
    pid_t pid = -1;
    int in = -1;   // write end of its standard input, or -1
    int out = -1;  // read end of its standard output, or -1
    int err = -1;  // read end of its standard error
};

// Where a standard stream of the child comes from: a pipe to this test, a
// file opened with the flags, or closed.
struct Stream {
    enum Kind { pipe_end, file, closed } kind = pipe_end;
    std::string name;
    int flags = 0;
};

// Starts numerante-solve (or the copy of it given); `setup` runs in the
// child just before exec.
Child start(const std::vector<std::string>& arguments, const Stream& in, const Stream& out,
            const std::function<void()>& setup = {}, const std::string& program = SOLVE) {
    int in_pipe[2] = {-1, -1};
    int out_pipe[2] = {-1, -1};
    int err_pipe[2];
    if (in.kind == Stream::pipe_end) {
        EXPECT_EQ(pipe(in_pipe), 0);
    }
    if (out.kind == Stream::pipe_end) {
        EXPECT_EQ(pipe(out_pipe), 0);
    }
    EXPECT_EQ(pipe(err_pipe), 0);
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        auto place = [](const Stream& s, int pipe_fd, int target) {
            if (s.kind == Stream::pipe_end) {
                dup2(pipe_fd, target);
            } else if (s.kind == Stream::file) {
                const int fd = open(s.name.c_str(), s.flags);
                if (fd < 0)
                    _exit(120);
                dup2(fd, target);
                close(fd);
            } else {
                close(target);
            }
        };
        place(in, in_pipe[0], 0);
        place(out, out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
            if (fd > 2)
                close(fd);
        // As a shell leaves it, whatever the test binary does with it.
        std::signal(SIGPIPE, SIG_DFL);
        if (setup)
            setup();
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (in.kind == Stream::pipe_end) {
        close(in_pipe[0]);
        child.in = in_pipe[1];
    }
    if (out.kind == Stream::pipe_end) {
        close(out_pipe[1]);
        child.out = out_pipe[0];
    }
    close(err_pipe[1]);
    child.err = err_pipe[0];
    return child;
}

// Reads until the end, or (with `until`) until that many newlines; the
// long poll only keeps a broken build from hanging the suite.
std::string read_from(int fd, int until = -1) {
    std::string text;
    char block[4096];
    int lines = 0;
    while (until < 0 || lines < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 120 * 1000) <= 0)
            break;
        const ssize_t got = read(fd, block, until < 0 ? sizeof block : 1);
        if (got <= 0)
            break;
        text.append(block, static_cast<size_t>(got));
        for (ssize_t k = 0; k < got; ++k)
            lines += block[k] == '\n';
    }
    return text;
}

struct Finished {
    int status = -1;  // exit status, or -1 after a signal
    int signal = 0;
    std::string out;
    std::string err;
};

Finished finish(Child& child) {
    Finished f;
    if (child.in >= 0)
        close(child.in);
    if (child.out >= 0) {
        f.out = read_from(child.out);
        close(child.out);
    }
    f.err = read_from(child.err);
    close(child.err);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (WIFEXITED(status))
        f.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        f.signal = WTERMSIG(status);
    return f;
}

std::string problem_lines(size_t count, uint64_t seed) {
    std::string text;
    for (const Problem& p : normal_problem_set(count, seed)) {
        for (int32_t v : p.values)
            text += std::to_string(v) + " ";
        text += "\n";
    }
    return text;
}

std::string without_times(const std::string& json) {
    static const std::regex time("\"seconds\":[0-9.]+");
    return std::regex_replace(json, time, "\"seconds\":T");
}

Finished run_with_input(const std::vector<std::string>& arguments, const std::string& input,
                        const std::function<void()>& setup = {},
                        const std::string& program = SOLVE) {
    TempDir dir;
    const std::string name = dir.file("input.txt");
    write_file_bytes(name, input);
    Child child = start(arguments, {Stream::file, name, O_RDONLY}, {}, setup, program);
    return finish(child);
}

constexpr uid_t NOBODY = 65534;

// Becomes nobody, or ends the child with 121.
void become_nobody() {
    if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
        _exit(121);
}

// True when nobody may run the program: a child of this test, as nobody,
// asks the system.
bool nobody_may_run(const std::string& program) {
    const pid_t child = fork();
    if (child == 0) {
        become_nobody();
        _exit(access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

const std::string NO_ROOM =
    "numerante-solve: no se puede escribir en la salida estándar: no queda espacio en el disco\n";

}  // namespace

TEST(SolveProcess, EveryFailedWriteIsAnError) {
    TempDir dir;
    const std::string input = dir.file("input.txt");
    write_file_bytes(input, problem_lines(3000, 1));  // far more than one buffer of answers
    const std::string table = dir.file("Numera.dbf");
    ASSERT_TRUE(write_problem_table(table, numbered_problems(3)));
    const Stream full{Stream::file, "/dev/full", O_WRONLY};
    const Stream closed{Stream::closed, "", 0};
    const std::string closed_output =
        "numerante-solve: no se puede escribir en la salida estándar: la salida está cerrada\n";
    struct Case {
        std::vector<std::string> arguments;
        Stream out;
        std::string err;
    };
    const Case cases[] = {
        {{"952", "25", "50", "75", "100", "3", "6"}, full, NO_ROOM},
        {{"--json", "952", "25", "50", "75", "100", "3", "6"}, full, NO_ROOM},
        {{"--db", table}, full, NO_ROOM},
        {{"-j", "4"}, full, NO_ROOM},
        {{"--help"}, full, NO_ROOM},
        {{"--version"}, full, NO_ROOM},
        {{"952", "25", "50", "75", "100", "3", "6"}, closed, closed_output},
        {{"-j", "4"}, closed, closed_output},
        {{"--help"}, closed, closed_output},
    };
    for (const Case& c : cases) {
        Child child = start(c.arguments, {Stream::file, input, O_RDONLY}, c.out);
        Finished f = finish(child);
        EXPECT_EQ(f.status, 1) << c.arguments[0];
        EXPECT_EQ(f.err, c.err) << c.arguments[0];
    }
}

TEST(SolveProcess, ReadErrorsAreErrors) {
    TempDir dir;
    Child child = start({}, {Stream::file, dir.path.string(), O_RDONLY | O_DIRECTORY}, {});
    Finished f = finish(child);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(f.err, "numerante-solve: no se puede leer la entrada estándar: es una carpeta\n");

    Child closed = start({}, {Stream::closed, "", 0}, {});
    f = finish(closed);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err,
              "numerante-solve: no se puede leer la entrada estándar: la entrada está cerrada\n");
}

TEST(SolveProcess, AReaderThatGoesEndsTheRunQuietly) {
    TempDir dir;
    const std::string input = dir.file("input.txt");
    write_file_bytes(input, problem_lines(5000, 2));
    // As after "| head -1", with SIGPIPE as the shell leaves it and ignored.
    for (bool ignored : {false, true}) {
        Child child = start({"--json"}, {Stream::file, input, O_RDONLY}, {},
                            [ignored] { std::signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL); });
        const std::string first = read_from(child.out, 1);
        EXPECT_TRUE(first.starts_with("{\"target\":")) << first;
        close(child.out);
        child.out = -1;
        Finished f = finish(child);
        EXPECT_EQ(f.err, "") << ignored;
        if (ignored) {
            EXPECT_EQ(f.status, 1);
        } else {
            EXPECT_EQ(f.signal, SIGPIPE);
        }
    }
}

TEST(SolveProcess, EachAnswerComesAsSoonAsItsLineIsRead) {
    for (const char* threads : {"1", "4"}) {
        Child child = start({"--json", "-j", threads}, {}, {});
        const std::string first_line = "952 25 50 75 100 3 6\n";
        ASSERT_EQ(write(child.in, first_line.data(), first_line.size()),
                  static_cast<ssize_t>(first_line.size()));
        // The input is still open: the answer must not wait for its end.
        const std::string first = read_from(child.out, 1);
        EXPECT_TRUE(first.starts_with("{\"target\":952,")) << first;
        ASSERT_EQ(write(child.in, "101 100 1 1 1 1 1\n", 18), 18);
        Finished f = finish(child);
        EXPECT_EQ(f.status, 0);
        EXPECT_TRUE(f.out.starts_with("{\"target\":101,")) << f.out;
        EXPECT_EQ(f.err, "");
    }
}

TEST(SolveProcess, TooFewProcessesStillAnswersEverything) {
    const std::string input = problem_lines(400, 3);
    Finished free_run = run_with_input({"--json", "-j", "8"}, input);
    ASSERT_EQ(free_run.status, 0);
    // The limit does not bind the superuser: the child becomes nobody, and
    // runs a copy of the program in a folder it may enter, wherever the
    // build lies (a root's build in /root is out of its reach).
    const bool as_root = geteuid() == 0;
    TempDir reachable;
    std::string program = SOLVE;
    if (as_root) {
        program = reachable.file("numerante-solve");
        std::filesystem::permissions(reachable.path, std::filesystem::perms(0755));
        ASSERT_TRUE(std::filesystem::copy_file(SOLVE, program));
        std::filesystem::permissions(program, std::filesystem::perms(0755));
        if (!nobody_may_run(program))
            GTEST_SKIP() << "nobody may not run " << program << " (the temporary folder "
                         << reachable.path << " is out of its reach or not executable)";
    }
    Finished limited = run_with_input(
        {"--json", "-j", "8"}, input,
        [as_root] {
            if (as_root)
                become_nobody();
            rlimit one{1, 1};
            setrlimit(RLIMIT_NPROC, &one);
            // The leak check at the end needs a thread of its own.
            if (UNDER_ASAN)
                setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        },
        program);
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(without_times(limited.out), without_times(free_run.out));
    EXPECT_EQ(
        limited.err,
        "numerante-solve: no se pudo crear ningún hilo de trabajo: se resolvió en uno solo\n");
}

TEST(SolveProcess, ASmallAddressSpaceStillAnswersEverything) {
    if (UNDER_ASAN)
        GTEST_SKIP() << "the sanitizer needs an unlimited address space";
    // Room for the program and a few threads, not for all of them: the
    // modes that search their tables once more need room for each worker's,
    // and fall back to fewer workers, down to one.
    const struct {
        const char* mode;
        const char* jobs;
        rlim_t megabytes;
    } cases[] = {
        {"--json", "15", 40},  {"--json", "15", 60},      {"--simplest", "15", 60},
        {"--all=3", "15", 60}, {"--simplest", "60", 128}, {"--all=3", "60", 128},
    };
    const std::string input = problem_lines(400, 4);
    for (const auto& c : cases) {
        Finished free_run = run_with_input({"--json", c.mode, "-j", "8"}, input);
        ASSERT_EQ(free_run.status, 0);
        Finished limited = run_with_input({"--json", c.mode, "-j", c.jobs}, input, [&c] {
            rlimit room{c.megabytes << 20, c.megabytes << 20};
            setrlimit(RLIMIT_AS, &room);
        });
        const std::string where =
            std::string(c.mode) + " -j " + c.jobs + " in " + std::to_string(c.megabytes) + " MB";
        EXPECT_EQ(limited.status, 0) << where << limited.err;
        EXPECT_EQ(without_times(limited.out), without_times(free_run.out)) << where;
    }
}

TEST(SolveProcess, AHugeLineIsAnErrorOfItsOwnInBoundedMemory) {
    if (UNDER_ASAN)
        GTEST_SKIP() << "the sanitizer needs an unlimited address space";
    TempDir dir;
    const std::string input = dir.file("input.txt");
    write_file_bytes(input, "952 25 50 75 100 3 6\n");
    // Then a line of 400 MB of zeros that takes no room on the disk, and a
    // problem after it.
    ASSERT_EQ(truncate(input.c_str(), 400 << 20), 0);
    {
        std::FILE* file = std::fopen(input.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        std::fputs("\n500 1 3 5 8 25 100\n", file);
        std::fclose(file);
    }
    for (const char* threads : {"1", "2"}) {
        Child child = start({"--json", "-j", threads}, {Stream::file, input, O_RDONLY}, {}, [] {
            rlimit room{200 << 20, 200 << 20};
            setrlimit(RLIMIT_AS, &room);
        });
        Finished f = finish(child);
        EXPECT_EQ(f.status, 1) << threads;
        EXPECT_TRUE(f.out.starts_with("{\"target\":952,")) << f.out;
        EXPECT_NE(f.out.find("\n{\"target\":500,"), std::string::npos) << f.out;
        EXPECT_EQ(f.err,
                  "numerante-solve: línea 2: tiene más de 4096 bytes (una línea de problema es "
                  "mucho más corta)\n");
    }
}

namespace {

// The peak resident memory of a run, in MB, with what it wrote.
struct Measured {
    Finished finished;
    long peak_mb = 0;
};

Measured measure(const std::vector<std::string>& arguments, const std::string& input_name) {
    Child child = start(arguments, {Stream::file, input_name, O_RDONLY}, {});
    Measured m;
    if (child.out >= 0) {
        m.finished.out = read_from(child.out);
        close(child.out);
    }
    m.finished.err = read_from(child.err);
    close(child.err);
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    m.finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m.peak_mb = usage.ru_maxrss / 1024;
    return m;
}

}  // namespace

TEST(SolveProcess, MemoryStaysBoundedWhateverTheInput) {
    if (UNDER_ASAN)
        GTEST_SKIP() << "the sanitizer's own memory is no measure";
    TempDir dir;
    // A line of 1 GB without a newline, which takes no room on the disk.
    const std::string huge = dir.file("huge.txt");
    write_file_bytes(huge, "");
    ASSERT_EQ(truncate(huge.c_str(), off_t{1} << 30), 0);
    Measured line = measure({"-j", "2"}, huge);
    EXPECT_EQ(line.finished.status, 1);
    EXPECT_LT(line.peak_mb, 64 + 2 * 32) << "a line of 1 GB";

    // Every expression of 1 from six -1s: a flood of repeats to sort out.
    const std::string signed_ones = dir.file("signed.txt");
    std::string lines;
    for (int k = 0; k < 32; ++k)
        lines += "1 -1 -1 -1 -1 -1 -1\n";
    write_file_bytes(signed_ones, lines);
    Measured all = measure({"--all", "-j", "4"}, signed_ones);
    EXPECT_EQ(all.finished.status, 0) << all.finished.err;
    EXPECT_LT(all.peak_mb, 64 + 4 * 32) << "--all at -j 4";
    std::size_t cut = 0;
    for (std::size_t at = 0;
         (at = all.finished.out.find("(lista cortada)", at)) != std::string::npos; ++at)
        ++cut;
    EXPECT_EQ(cut, 32u) << "each list said to be cut";
}

TEST(SolveProcess, NonBlockingDescriptorsAreWaitedFor) {
    // Left non-blocking by whatever started it: reads and writes may find
    // nothing ready, which is no error.
    Child child = start({"-j", "4"}, {}, {}, [] {
        for (int fd : {0, 1})
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    });
    // Read first, while standard input is still empty; then far more
    // answers than a pipe holds, read only after a pause.
    usleep(100 * 1000);
    const std::string input = problem_lines(2000, 5);
    for (size_t done = 0; done < input.size();) {
        const ssize_t put = write(child.in, input.data() + done, input.size() - done);
        ASSERT_GT(put, 0);
        done += static_cast<size_t>(put);
    }
    close(child.in);
    child.in = -1;
    usleep(100 * 1000);
    Finished f = finish(child);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.err, "");
    size_t answers = 0;
    for (size_t at = f.out.find("Meta: "); at != std::string::npos;
         at = f.out.find("Meta: ", at + 1))
        ++answers;
    EXPECT_EQ(answers, 2000u);
}
