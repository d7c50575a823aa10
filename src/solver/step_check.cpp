// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/step_check.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "solver/arithmetic.h"

namespace {

// Turns a line of typed working into a checked step and keeps the list of accepted ones. step_take
// reads the text into a ParsedStep, finds an unused source for each operand, gets the result from
// for_each_combination and appends to the PracticeSteps only after the last check. Which numbers
// are used is not stored: it is worked out anew from the sources kept in the steps, so taking a
// step back only has to drop it. check_steps feeds the pieces of a whole answer through step_take
// in order and ends with player_number.
struct Number {
    bool fits = false;  // in 64 bits
    int64_t value = 0;
    // A view into the caller's text, kept so that a refusal can quote the number as typed, even
    // when it does not fit.
    std::string_view text;
};

struct ParsedStep {
    Number left;
    char op = '+';
    Number right;
    bool has_result = false;
    Number result;
};

// `at` never passes text.size(): a larger value would make substr throw in take.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    void skip_blanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
            ++at;
    }
    // Moves on only after a match, so parse_operator can try one spelling after another from the
    // same place.
    bool take(std::string_view piece) {
        if (text.substr(at).starts_with(piece)) {
            at += piece.size();
            return true;
        }
        return false;
    }
};

// The sign must touch its digits: "-6" is a number, "- 6" is not.
std::optional<Number> parse_number(Cursor& c) {
    c.skip_blanks();
    const size_t start = c.at;
    if (c.at < c.text.size() && c.text[c.at] == '-')
        ++c.at;
    const size_t digits = c.at;
    while (c.at < c.text.size() && c.text[c.at] >= '0' && c.text[c.at] <= '9')
        ++c.at;
    if (c.at == digits)
        return std::nullopt;
    Number n;
    n.text = c.text.substr(start, c.at - start);
    // On overflow from_chars leaves value at 0, so value means something only once fits has been
    // tested.
    const auto r = std::from_chars(n.text.data(), n.text.data() + n.text.size(), n.value);
    n.fits = r.ec == std::errc{};
    return n;
}

std::optional<char> parse_operator(Cursor& c) {
    c.skip_blanks();
    struct Spelling {
        std::string_view text;
        char op;
    };
    static constexpr Spelling SPELLINGS[] = {
        {"+", '+'}, {"-", '-'}, {"*", '*'}, {"x", '*'}, {"X", '*'},
        {"×", '*'}, {"/", '/'}, {":", '/'}, {"÷", '/'},
    };
    // No spelling is the beginning of another, so their order does not matter. Only one sign is
    // taken: in "3 - -6" the second "-" is left for parse_number.
    for (const Spelling& s : SPELLINGS) {
        if (c.take(s.text))
            return s.op;
    }
    return std::nullopt;
}

std::optional<ParsedStep> parse_step(std::string_view text) {
    Cursor c{text};
    ParsedStep step;
    std::optional<Number> left = parse_number(c);
    if (!left)
        return std::nullopt;
    std::optional<char> op = parse_operator(c);
    if (!op)
        return std::nullopt;
    std::optional<Number> right = parse_number(c);
    if (!right)
        return std::nullopt;
    step.left = *left;
    step.op = *op;
    step.right = *right;
    c.skip_blanks();
    // The result is optional, but after "=" a number must follow: "25 * 3 = " is no step.
    if (c.take("=")) {
        std::optional<Number> result = parse_number(c);
        if (!result)
            return std::nullopt;
        step.has_result = true;
        step.result = *result;
        c.skip_blanks();
    }
    // Anything left over spoils the step: in "25 * 3 3" the cursor stops at 7 of 8 bytes.
    if (c.at != text.size())
        return std::nullopt;
    return step;
}

// Indexed by source: after two steps there are 9 entries, with 7 and 8 for the results. Entry 0
// stays false, as sources start at 1.
std::vector<bool> used_sources(const PracticeSteps& p) {
    std::vector<bool> used(STEP_FIRST_RESULT + p.steps.size(), false);
    for (const PracticeStep& s : p.steps) {
        used[static_cast<size_t>(s.left_source)] = true;
        used[static_cast<size_t>(s.right_source)] = true;
    }
    return used;
}

// The source of an unused copy of value: the latest result first (working
// is usually a chain), then the problem's numbers in order. 0 when every
// copy is used, -1 when there is none at all.
int find_source(const PracticeSteps& p, const std::vector<bool>& used, int64_t value) {
    bool seen = false;
    // The test comes before the decrement, so k runs from the last index down to 0 without
    // wrapping, and an empty list skips the loop.
    for (size_t k = p.steps.size(); k-- > 0;) {
        const int source = STEP_FIRST_RESULT + static_cast<int>(k);
        if (p.steps[k].operation.result == value) {
            seen = true;
            if (!used[static_cast<size_t>(source)])
                return source;
        }
    }
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        if (p.problem.values[k] == value) {
            seen = true;
            if (!used[static_cast<size_t>(k)])
                return k;
        }
    }
    return seen ? 0 : -1;
}

// At most TEXT_SHOWN_MAX characters of UTF-8, then "…", so that a huge
// token cannot swamp a message.
constexpr int TEXT_SHOWN_MAX = 40;
std::string shown_text(std::string_view text) {
    size_t cut = 0;
    int characters = 0;
    while (cut < text.size()) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. The cut thus falls
        // where the 41st character starts and splits none; a text of exactly 40 is returned whole.
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) {
            if (characters == TEXT_SHOWN_MAX)
                return std::string(text.substr(0, cut)) + "…";
            ++characters;
        }
        ++cut;
    }
    return std::string(text);
}

std::string availability_reason(int found, std::string_view text) {
    return "el número " + shown_text(text) + (found < 0 ? " no está disponible" : " ya está usado");
}

StepVerdict refuse(StepRefusal refusal, std::string reason) {
    StepVerdict v;
    v.refusal = refusal;
    v.reason = std::move(reason);
    return v;
}

}  // namespace

// The order of the checks decides which reason is given when several would apply: form, zero,
// availability, the operation itself, then the stated result.
StepVerdict step_take(PracticeSteps& p, std::string_view text) {
    const std::optional<ParsedStep> step = parse_step(text);
    if (!step)
        return refuse(StepRefusal::NOT_A_STEP,
                      "el paso no es de la forma «número operador número»");
    for (const Number* n : {&step->left, &step->right}) {
        // A number too big for 64 bits also has value 0; without the fits test it would be refused
        // as a zero.
        if (n->fits && n->value == 0)
            return refuse(StepRefusal::ZERO, "el 0 no se puede usar en una operación");
    }
    std::vector<bool> used = used_sources(p);
    int sources[2] = {0, 0};
    const Number* operands[2] = {&step->left, &step->right};
    for (int k = 0; k < 2; ++k) {
        const Number& n = *operands[k];
        const int found = n.fits ? find_source(p, used, n.value) : -1;
        if (found <= 0)
            return refuse(found < 0 ? StepRefusal::NOT_AVAILABLE : StepRefusal::ALREADY_USED,
                          availability_reason(found, n.text));
        // Marked before the right operand is looked up, so "25 + 25" with a single 25 is refused,
        // while two equal numbers get two different sources.
        used[static_cast<size_t>(found)] = true;
        sources[k] = found;
    }
    const int64_t a = step->left.value;
    const int64_t b = step->right.value;
    // Only the move the search writes as "a,b,op": a swapped one is the
    // other way round.
    std::optional<int64_t> result;
    for_each_combination(a, b, [&](int64_t r, char op, bool swapped) {
        // For "3 - 100" the difference exists only as a swapped move, so result stays empty and
        // the step is refused below.
        if (op != step->op || swapped)
            return false;
        result = r;
        return true;
    });
    if (!result) {
        if (step->op == '-' && a <= b)
            return refuse(StepRefusal::DIFFERENCE, "la resta daría cero o un número negativo");
        // Zero operands were refused above, so the remainder never divides by 0. 6 / 25 fails on
        // the magnitudes, 100 / 6 on the remainder 4.
        if (step->op == '/' && (arithmetic_magnitude(a) < arithmetic_magnitude(b) ||
                                arithmetic_magnitude(a) % arithmetic_magnitude(b) != 0))
            return refuse(StepRefusal::DIVISION, "la división no es exacta");
        return refuse(StepRefusal::TOO_LARGE, "el resultado no cabe en 64 bits");
    }
    // A stated result too big to parse is wrong too, though its value reads 0, which could equal a
    // true result of 0.
    if (step->has_result && (!step->result.fits || step->result.value != *result))
        return refuse(StepRefusal::WRONG_RESULT, "el resultado es " + std::to_string(*result) +
                                                     ", no " + shown_text(step->result.text));
    StepVerdict v;
    v.operation = Operation{a, step->op, b, *result};
    p.steps.push_back(PracticeStep{v.operation, sources[0], sources[1]});
    return v;
}

bool step_take_back(PracticeSteps& p) {
    if (p.steps.empty())
        return false;
    // No earlier step can have used the last result, so nothing else needs undoing.
    p.steps.pop_back();
    return true;
}

bool problem_number_used(const PracticeSteps& p, int index) {
    for (const PracticeStep& s : p.steps) {
        // Compares sources, not values, so two equal numbers of the problem are told apart.
        if (s.left_source == index || s.right_source == index)
            return true;
    }
    return false;
}

PlayerNumber player_number(const PracticeSteps& p) {
    const int32_t target = p.problem.values[PROBLEM_TARGET];
    int64_t largest = p.problem.values[1];
    for (int k = 2; k < PROBLEM_VALUE_COUNT; ++k)
        largest = std::max<int64_t>(largest, p.problem.values[k]);
    std::optional<PlayerNumber> best;
    auto consider = [&](int64_t value) {
        const uint64_t d = distance_between(value, target);
        // Strictly less, so that on equal distances the value considered first stays.
        if (!best || d < best->distance)
            best = PlayerNumber{value, d};
    };
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        const int64_t value = p.problem.values[k];
        // If the largest number is not 0, that number itself is considered; if it is 0, every
        // number is. So best holds a value at the end.
        if (value != 0 || largest == 0)
            consider(value);
    }
    for (const PracticeStep& s : p.steps) {
        if (s.operation.result != 0)
            consider(s.operation.result);
    }
    return *best;
}

StepsCheck check_steps(const Problem& problem, std::string_view steps) {
    StepsCheck check;
    check.practice.problem = problem;
    int number = 0;
    size_t start = 0;
    // With start equal to the size, the last piece is empty and is skipped; start then becomes
    // size + 1 and the loop ends.
    while (start <= steps.size()) {
        size_t end = steps.find(';', start);
        if (end == std::string_view::npos)
            end = steps.size();
        const std::string_view piece = steps.substr(start, end - start);
        start = end + 1;
        if (piece.find_first_not_of(" \t\r\n") == std::string_view::npos)
            continue;
        // Blank pieces are not counted: in "100+6;;106 * 106" the refused step is number 2.
        ++number;
        const StepVerdict v = step_take(check.practice, piece);
        if (v.refusal != StepRefusal::NONE) {
            check.valid = false;
            check.refused_step = number;
            const size_t first = piece.find_first_not_of(" \t");
            const size_t last = piece.find_last_not_of(" \t\r\n");
            check.refused_text = shown_text(piece.substr(first, last - first + 1));
            check.reason = v.reason;
            return check;
        }
    }
    check.number = player_number(check.practice);
    return check;
}

std::string steps_check_message(const StepsCheck& check) {
    return "paso " + std::to_string(check.refused_step) + " «" + check.refused_text +
           "»: " + check.reason;
}
