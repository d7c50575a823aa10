// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_input.h"

#include "solve_io.h"

#include <array>
#include <charconv>
#include <limits>

namespace {

// Turns arguments or lines of text into problem entries, which end up either valid or with the
// reason in error. Both ways pass their values in order through parse_int32 and stop at the first
// bad one, putting the argument or line number before its reason. A line is first cut into values
// by split_values. valid is set last, once all the values given have been read.
bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == ',';
}

// The values of a line, the first PROBLEM_VALUE_COUNT of them kept; the
// result is how many there are.
size_t split_values(std::string_view line,
                    std::array<std::string_view, PROBLEM_VALUE_COUNT>& values) {
    size_t count = 0;
    size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && is_separator(line[k]))
            ++k;
        size_t start = k;
        while (k < line.size() && !is_separator(line[k]))
            ++k;
        if (k > start) {
            // Values past the array are counted but not stored, so the message can give the true
            // number. A run of separators is one: "1,,2" holds two values.
            if (count < values.size())
                values[count] = line.substr(start, k - start);
            ++count;
        }
    }
    return count;
}

std::string count_message(size_t count, const char* expected) {
    return std::string(count == 1 ? "hay 1 valor" : "hay " + std::to_string(count) + " valores") +
           " y se esperan " + expected;
}

}  // namespace

std::string quoted_token(std::string_view text) {
    // Counted in UTF-8 characters: a continuation byte does not start one.
    size_t cut = 0;
    int characters = 0;
    while (cut < text.size()) {
        // Continuation bytes are 10xxxxxx. In "ñ", C3 B1, the first byte gives C0 and starts a
        // character, the second gives 80 and does not. The limit is tested at a starting byte, so
        // a character is never cut in half.
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) {
            if (characters == QUOTED_CHARACTERS_MAX)
                break;
            ++characters;
        }
        ++cut;
    }
    std::string out = "«";
    out.append(text.substr(0, cut));
    if (cut < text.size())
        out += "…";
    out += "»";
    return out;
}

std::optional<int32_t> parse_int32(std::string_view text, std::string& reason) {
    std::string_view digits = text;
    bool negative = false;
    // One sign is taken off; in "--5" the second dash is then no digit and the text is refused.
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // Starting from "not empty" refuses an empty text and a lone sign, for which the loop has
    // nothing to check.
    bool all_digits = !digits.empty();
    for (char c : digits)
        all_digits = all_digits && c >= '0' && c <= '9';
    if (!all_digits) {
        reason = quoted_token(text) + " no es un número entero";
        return std::nullopt;
    }
    int64_t magnitude = 0;
    for (char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        // Stopping above 2147483648 keeps the next multiplication by ten within 64 bits, however
        // long the text. That value itself goes on, because -2147483648 is valid; without the
        // minus the range check below refuses it.
        if (magnitude > int64_t{1} << 31)
            break;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        reason = quoted_token(text) + " no cabe en 32 bits (de -2147483648 a 2147483647)";
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

ProblemEntry problem_from_arguments(std::span<const std::string_view> arguments) {
    ProblemEntry entry;
    if (arguments.size() < 2 || arguments.size() > PROBLEM_VALUE_COUNT) {
        entry.error = "argumentos: " +
                      count_message(arguments.size(), "de 2 a 7 (la meta y de uno a seis números)");
        return entry;
    }
    for (size_t k = 0; k < arguments.size(); ++k) {
        std::string reason;
        std::optional<int32_t> value = parse_int32(arguments[k], reason);
        if (!value) {
            entry.error = "argumento " + std::to_string(k + 1) + ": " + reason;
            return entry;
        }
        entry.problem.values[k] = *value;
    }
    entry.valid = true;
    return entry;
}

std::optional<ProblemEntry> problem_from_line(std::string_view line, int64_t line_number) {
    // A comma is not skipped here, so a line of commas alone is not blank: it is reported as
    // holding 0 values. No result means a line to pass over, unlike an entry with an error.
    size_t first = 0;
    while (first < line.size() &&
           (line[first] == ' ' || line[first] == '\t' || line[first] == '\r'))
        ++first;
    if (first == line.size() || line[first] == '#')
        return std::nullopt;
    ProblemEntry entry;
    std::array<std::string_view, PROBLEM_VALUE_COUNT> values;
    const size_t count = split_values(line, values);
    auto where = [&] { return "línea " + std::to_string(line_number) + ": "; };
    // Checked before the values are read, since a shorter line leaves the last views unset.
    if (count != PROBLEM_VALUE_COUNT) {
        entry.error = where() + count_message(count, "7 (la meta y seis números)");
        return entry;
    }
    for (size_t k = 0; k < values.size(); ++k) {
        std::string reason;
        std::optional<int32_t> value = parse_int32(values[k], reason);
        if (!value) {
            entry.error = where() + reason;
            return entry;
        }
        entry.problem.values[k] = *value;
    }
    entry.valid = true;
    return entry;
}

// Gives an overlong line the same kind of entry as other bad lines, built from its number alone.
ProblemEntry problem_from_long_line(int64_t line_number) {
    // Its start is not quoted: so long a line is seldom text.
    ProblemEntry entry;
    entry.error = "línea " + std::to_string(line_number) + ": tiene más de " +
                  std::to_string(LINE_BYTES_MAX) +
                  " bytes (una línea de problema es mucho más corta)";
    return entry;
}
