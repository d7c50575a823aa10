// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/operation_list.h"

#include <array>
#include <charconv>

namespace {

// The search joins at most six numbers, so even a text that lists every operand before its first
// operator fits.
constexpr int STACK_SIZE = 6;

// Entry 0 is the top.
struct OperandStack {
    std::array<int64_t, STACK_SIZE> entries{};
};

void stack_push(OperandStack& s, int64_t value) {
    // Copies from the bottom up so no entry is overwritten before it has moved; a seventh value
    // pushes the oldest one out.
    for (int k = STACK_SIZE - 1; k > 0; --k)
        s.entries[k] = s.entries[k - 1];
    s.entries[0] = value;
}

int64_t compute(int64_t left, char op, int64_t right) {
    // Unsigned arithmetic wraps instead of overflowing.
    auto l = static_cast<uint64_t>(left);
    auto r = static_cast<uint64_t>(right);
    switch (op) {
        case '+':
            return static_cast<int64_t>(l + r);
        case '-':
            return static_cast<int64_t>(l - r);
        case '*':
            return static_cast<int64_t>(l * r);
        default:
            if (right == 0)
                return 0;
            // INT64_MIN / -1 does not fit in 64 bits and signed division would overflow, so the
            // negation is done unsigned and wraps back to INT64_MIN.
            if (right == -1)
                return static_cast<int64_t>(0 - l);
            return left / right;
    }
}

Operation apply_operator(OperandStack& s, char op) {
    // The right operand was pushed last and is on top: "33,-49,-" gives 33 - -49.
    Operation o{s.entries[1], op, s.entries[0], 0};
    o.result = compute(o.left, op, o.right);
    s.entries[0] = o.result;
    // Entry 0 already holds the result, so only the entries below the used left operand move up.
    // Missing operands read as the initial zeros, which makes "+" alone 0 + 0.
    for (int k = 1; k < STACK_SIZE - 1; ++k)
        s.entries[k] = s.entries[k + 1];
    return o;
}

bool is_operator(std::string_view token) {
    return token.size() == 1 &&
           (token[0] == '+' || token[0] == '-' || token[0] == '*' || token[0] == '/');
}

int64_t to_number(std::string_view token) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // A partly read token such as "12x" stops before its end and counts as 0, as does a number out
    // of range.
    if (error != std::errc() || end != token.data() + token.size())
        return 0;
    return value;
}

}  // namespace

std::vector<Operation> operation_list(std::string_view text) {
    std::vector<Operation> operations;
    OperandStack stack;
    size_t start = 0;
    // At start == size the token is empty and skipped; the next start is size + 1, which ends the
    // loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        std::string_view token = text.substr(start, comma - start);
        if (is_operator(token)) {
            operations.push_back(apply_operator(stack, token[0]));
        } else if (!token.empty()) {
            stack_push(stack, to_number(token));
        }
        start = comma + 1;
    }
    return operations;
}

void append_number(std::string& text, int64_t value) {
    // The longest value, INT64_MIN, takes 20 characters, so to_chars cannot run out of room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

std::string operation_line(const Operation& o) {
    return std::to_string(o.left) + " " + o.op + " " + std::to_string(o.right) + " = " +
           std::to_string(o.result);
}

std::vector<std::string> operation_lines(std::string_view text) {
    std::vector<std::string> lines;
    for (const Operation& o : operation_list(text))
        lines.push_back(operation_line(o));
    return lines;
}
