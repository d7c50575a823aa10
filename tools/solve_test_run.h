// SPDX-License-Identifier: GPL-3.0-or-later
// For the tests of numerante-solve: solve_main run in this process on
// descriptors of in-memory files, with what it wrote read back.
#pragma once

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "problem/problem.h"
#include "solve_cli.h"

struct SolveOutcome {
    int status;
    std::string out;
    std::string err;
};

inline std::string read_back(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char block[4096];
    for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<size_t>(got));
    close(fd);
    return text;
}

inline SolveOutcome run_solve_main(std::vector<std::string_view> arguments,
                                   const std::string& input = "") {
    const int in = memfd_create("in", MFD_CLOEXEC);
    const int out = memfd_create("out", MFD_CLOEXEC);
    const int err = memfd_create("err", MFD_CLOEXEC);
    for (size_t done = 0; done < input.size();) {
        const ssize_t put = write(in, input.data() + done, input.size() - done);
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    lseek(in, 0, SEEK_SET);
    const int status = solve_main(arguments, in, out, err);
    close(in);
    return {status, read_back(out), read_back(err)};
}

// The problems as input lines, "TARGET N1 ... N6" each.
inline std::string problem_lines(const std::vector<Problem>& problems) {
    std::string input;
    for (const Problem& p : problems) {
        for (int32_t v : p.values)
            input += std::to_string(v) + " ";
        input += "\n";
    }
    return input;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// How many operations a JSON answer lists.
inline size_t operation_count(const std::string& line) {
    static const std::regex operations("\"operations\":\\[([^\\]]*)\\]");
    std::smatch m;
    if (!std::regex_search(line, m, operations) || m[1].length() == 0)
        return 0;
    std::string list = m[1];
    return static_cast<size_t>(std::count(list.begin(), list.end(), '"') / 2);
}

// The time differs from run to run; everything else must not.
inline std::string without_times(const std::string& text) {
    static const std::regex text_time("Tiempo empleado: [0-9]+\\.[0-9]{6} segundos");
    static const std::regex json_time("\"seconds\":[0-9]+\\.[0-9]{6}");
    std::string masked = std::regex_replace(text, text_time, "Tiempo empleado: T segundos");
    return std::regex_replace(masked, json_time, "\"seconds\":T");
}

// The answer to the quiz's worked example, times masked.
inline constexpr const char* ANSWER_952 =
    "Meta: 952  Números: 25 50 75 100 3 6\n"
    "Tiempo empleado: T segundos\n"
    "Extensión: 374 / 320\n"
    "Número obtenido: 952\n"
    "¡ Exacto !\n"
    "Operaciones:\n"
    "  100 + 6 = 106\n"
    "  106 * 75 = 7950\n"
    "  7950 * 3 = 23850\n"
    "  23850 - 50 = 23800\n"
    "  23800 / 25 = 952\n";
