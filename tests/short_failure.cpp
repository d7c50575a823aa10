// SPDX-License-Identifier: GPL-3.0-or-later
#include "short_failure.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t LONG_LINE = 240;  // longer lines are cut
constexpr std::size_t BEFORE = 60;      // kept before the first difference
constexpr std::size_t AFTER = 120;      // kept from it on
constexpr std::size_t MAX_LINES = 60;

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A cut never splits a UTF-8 character.
std::size_t char_start(const std::string& text, std::size_t at) {
    while (at < text.size() && at > 0 && continuation(text[at]))
        --at;
    return std::min(at, text.size());
}

std::string cut_note(std::size_t characters) {
    return "[... " + std::to_string(characters) + " bytes cut ...]";
}

// The line from `from` to `to` (bytes), keeping its first `label` bytes.
std::string window(const std::string& line, std::size_t label, std::size_t from, std::size_t to) {
    from = char_start(line, std::max(from, label));
    to = char_start(line, std::min(to, line.size()));
    std::string out = line.substr(0, label);
    if (from > label)
        out += cut_note(from - label);
    out += line.substr(from, to - from);
    if (to < line.size())
        out += cut_note(line.size() - to);
    return out;
}

// Where the text of the line starts: after "Which is: " and the like, or
// after a diff's sign.
std::size_t label_of(const std::string& line) {
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos && colon < 20)
        return colon + 2;
    if (!line.empty() && (line[0] == '-' || line[0] == '+'))
        return 1;
    return 0;
}

void cut_pair(std::string& a, std::string& b) {
    const std::size_t label_a = label_of(a);
    const std::size_t label_b = label_of(b);
    std::size_t same = 0;
    while (label_a + same < a.size() && label_b + same < b.size() &&
           a[label_a + same] == b[label_b + same])
        ++same;
    const std::size_t from = same > BEFORE ? same - BEFORE : 0;
    a = window(a, label_a, label_a + from, label_a + same + AFTER);
    b = window(b, label_b, label_b + from, label_b + same + AFTER);
}

void cut_alone(std::string& line) {
    const std::size_t head_end = char_start(line, label_of(line) + AFTER);
    const std::size_t tail_start = char_start(line, line.size() - BEFORE);
    line = line.substr(0, head_end) + cut_note(tail_start - head_end) + line.substr(tail_start);
}

// What a line is compared with: the other side's line of the same label
// ("Which is: ", "As Text: "), or a diff's removed line with an added one.
std::string kind(const std::string& line) {
    return label_of(line) == 1 ? line.substr(0, 1) : line.substr(0, label_of(line));
}
std::string partner_kind(const std::string& line) {
    const std::string k = kind(line);
    if (k == "+")
        return "\n";  // an added line with no removed one before it stands alone
    return k == "-" ? "+" : k;
}

}  // namespace

std::string shorten_failure_message(const std::string& message) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= message.size();) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos)
            end = message.size();
        lines.push_back(message.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::size_t> long_lines;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].size() > LONG_LINE)
            long_lines.push_back(k);
    std::vector<bool> done(long_lines.size(), false);
    for (std::size_t k = 0; k < long_lines.size(); ++k) {
        if (done[k])
            continue;
        std::string& line = lines[long_lines[k]];
        const std::string wanted = partner_kind(line);
        std::size_t j = k + 1;
        while (j < long_lines.size() && (done[j] || kind(lines[long_lines[j]]) != wanted))
            ++j;
        if (j < long_lines.size()) {
            cut_pair(line, lines[long_lines[j]]);
            done[j] = true;
        } else {
            cut_alone(line);
        }
    }
    std::string out;
    for (std::size_t n = 0; n < lines.size() && n < MAX_LINES; ++n)
        out += (n > 0 ? "\n" : "") + lines[n];
    if (lines.size() > MAX_LINES)
        out += "\n[... " + std::to_string(lines.size() - MAX_LINES) + " more lines cut ...]";
    return out;
}
