// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/subsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "reference_problem_sets.h"
#include "solver/search.h"
#include "test_set_size.h"

namespace {

// An independent brute force: the positions of the search walked one by
// one with plain arithmetic of its own, every expression of the value
// recorded as its sorted steps, with the first (in the order of the steps)
// of the ways its text may give them. A step's larger operand is written
// first; of equal ones either, but a given number before an operand of the
// same value made by steps.
using StepKey = std::tuple<int64_t, int64_t, int, int64_t>;  // result, first, op, second
using Steps = std::vector<StepKey>;

int rank_of(char op) {
    return static_cast<int>(std::string_view("+-*/").find(op));
}

// Wide enough for any result of two 64-bit values.
__extension__ typedef __int128 Wide;

struct Item {
    int64_t value;
    Steps steps;
};

struct Brute {
    int64_t value;
    int max_steps;
    std::map<Steps, Steps> found;  // sorted steps: the first text order

    void record(const Steps& text_order) {
        Steps sorted = text_order;
        std::sort(sorted.begin(), sorted.end());
        auto [it, added] = found.emplace(sorted, text_order);
        if (!added)
            it->second = std::min(it->second, text_order);
    }

    static bool written_first(const StepKey& step, const Item& first, const Item& second) {
        if (std::get<1>(step) != first.value)
            return false;
        return std::get<3>(step) != first.value || first.steps.empty() || !second.steps.empty();
    }

    // The results of a and b, each with its step written larger operand
    // first; only values that fit in 64 bits.
    static std::vector<StepKey> combine(int64_t a, int64_t b) {
        std::vector<StepKey> out;
        auto fits = [](Wide r) {
            return r >= std::numeric_limits<int64_t>::min() &&
                   r <= std::numeric_limits<int64_t>::max();
        };
        int64_t hi = std::max(a, b), lo = std::min(a, b);
        Wide sum = static_cast<Wide>(a) + b;
        if (fits(sum))
            out.emplace_back(static_cast<int64_t>(sum), hi, 0, lo);
        if (a != b && fits(static_cast<Wide>(hi) - lo))
            out.emplace_back(hi - lo, hi, 1, lo);
        Wide product = static_cast<Wide>(a) * b;
        if (fits(product))
            out.emplace_back(static_cast<int64_t>(product), hi, 2, lo);
        Wide ma = a < 0 ? -static_cast<Wide>(a) : a;
        Wide mb = b < 0 ? -static_cast<Wide>(b) : b;
        int64_t dividend = ma > mb ? a : mb > ma ? b : hi;
        int64_t divisor = dividend == a && (ma != mb || a == hi) ? b : a;
        if (a == b)
            divisor = a;
        Wide big = std::max(ma, mb), small = std::min(ma, mb);
        if (big % small == 0) {
            Wide q = big / small;
            if ((a < 0) != (b < 0))
                q = -q;
            if (fits(q))
                out.emplace_back(static_cast<int64_t>(q), dividend, 3, divisor);
        }
        return out;
    }

    void combined(const std::vector<Item>& position, size_t i, size_t j, const Steps& steps,
                  int depth);

    void explore(const std::vector<Item>& position, int depth) {
        for (const Item& item : position) {
            if (item.value == value)
                record(item.steps);
        }
        if (position.size() < 2 || depth == max_steps)
            return;
        for (size_t i = 0; i + 1 < position.size(); ++i) {
            for (size_t j = i + 1; j < position.size(); ++j) {
                for (const StepKey& step : combine(position[i].value, position[j].value)) {
                    for (auto [first, second] : {std::pair{i, j}, std::pair{j, i}}) {
                        if (!written_first(step, position[first], position[second]))
                            continue;
                        Steps steps = position[first].steps;
                        steps.insert(steps.end(), position[second].steps.begin(),
                                     position[second].steps.end());
                        steps.push_back(step);
                        combined(position, i, j, steps, depth);
                    }
                }
            }
        }
    }
};

// The step of positions i and j, its steps in text order.
void Brute::combined(const std::vector<Item>& position, size_t i, size_t j, const Steps& steps,
                     int depth) {
    int64_t r = std::get<0>(steps.back());
    if (position.size() == 2) {
        // The last pair: looked at, 0 included, never descended.
        if (r == value)
            record(steps);
        return;
    }
    std::vector<Item> child;
    for (size_t k = 0; k < position.size(); ++k) {
        if (k != i && k != j)
            child.push_back(position[k]);
    }
    // A result of 0 empties its slot.
    if (r != 0)
        child.push_back({r, steps});
    explore(child, depth + 1);
}

// Every expression of the value: its sorted steps, and its first text order.
std::map<Steps, Steps> brute_force_texts(const Problem& p, int64_t value, int max_steps = 5) {
    Brute b{value, max_steps, {}};
    std::vector<Item> root;
    int64_t largest = p.values[1];
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        largest = std::max<int64_t>(largest, p.values[k]);
        if (p.values[k] != 0)
            root.push_back({p.values[k], {}});
    }
    if (largest == value)
        b.record({});
    b.explore(root, 0);
    return b.found;
}

std::set<Steps> brute_force(const Problem& p, int64_t value, int max_steps = 5) {
    std::set<Steps> found;
    for (const auto& [sorted, text_order] : brute_force_texts(p, value, max_steps))
        found.insert(sorted);
    return found;
}

int64_t largest_of(const Steps& steps, int64_t value) {
    int64_t largest = steps.empty() ? value : std::get<0>(steps[0]);
    for (const StepKey& s : steps)
        largest = std::max(largest, std::get<0>(s));
    return largest;
}

bool by_one(const StepKey& s) {
    int op = std::get<2>(s);
    return (op == 2 && (std::get<1>(s) == 1 || std::get<3>(s) == 1)) ||
           (op == 3 && std::get<3>(s) == 1);
}

// The brute force's expressions in the engine's order.
std::vector<Steps> ordered(const std::set<Steps>& found, int64_t value, bool skip_ones) {
    std::vector<Steps> out;
    for (const Steps& s : found) {
        if (!skip_ones || std::none_of(s.begin(), s.end(), by_one))
            out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(), [value](const Steps& x, const Steps& y) {
        return std::make_tuple(x.size(), largest_of(x, value), x) <
               std::make_tuple(y.size(), largest_of(y, value), y);
    });
    return out;
}

// The steps in the order the text builds them.
Steps text_steps(const SubsetSolution& s) {
    Steps out;
    for (const Operation& o : s.steps)
        out.emplace_back(o.result, o.left, rank_of(o.op), o.right);
    return out;
}

Steps sorted_steps(const SubsetSolution& s) {
    Steps out = text_steps(s);
    std::sort(out.begin(), out.end());
    return out;
}

int64_t search_value(const Problem& p) {
    static auto state = std::make_unique<SearchState>();
    Position root = search_prepare(*state, p);
    search_run(*state, root, nullptr);
    return state->best_value;
}

// The solution is an expression of value over the numbers: each step's
// arithmetic right, each operand made before or given, each given number
// used once, the text giving the same steps.
void expect_valid(const SubsetSolution& s, const Problem& p, int64_t value) {
    std::multiset<int64_t> available;
    for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k) {
        if (p.values[k] != 0)
            available.insert(p.values[k]);
    }
    std::multiset<int64_t> made;
    auto take = [&](int64_t operand) {
        auto it = made.find(operand);
        if (it != made.end()) {
            made.erase(it);
            return true;
        }
        it = available.find(operand);
        if (it == available.end())
            return false;
        available.erase(it);
        return true;
    };
    for (size_t k = 0; k < s.steps.size(); ++k) {
        const Operation& o = s.steps[k];
        std::vector<StepKey> results = Brute::combine(o.left, o.right);
        StepKey key{o.result, o.left, rank_of(o.op), o.right};
        EXPECT_NE(std::find(results.begin(), results.end(), key), results.end())
            << operation_line(o);
        EXPECT_TRUE(take(o.left)) << operation_line(o);
        EXPECT_TRUE(take(o.right)) << operation_line(o);
        if (k + 1 < s.steps.size()) {
            EXPECT_NE(o.result, 0) << "a 0 is used again";
        }
        made.insert(o.result);
    }
    if (s.steps.empty()) {
        EXPECT_EQ(s.text, std::to_string(value));
    } else {
        EXPECT_EQ(s.steps.back().result, value);
        EXPECT_EQ(made.size(), 1u) << s.text;
    }
    std::vector<Operation> replayed = operation_list(s.text);
    ASSERT_EQ(replayed.size(), s.steps.size()) << s.text;
    for (size_t k = 0; k < replayed.size(); ++k)
        EXPECT_EQ(operation_line(replayed[k]), operation_line(s.steps[k])) << s.text;
}

std::string steps_text(const SubsetSolution& s) {
    std::string out;
    for (const Operation& o : s.steps)
        out += (out.empty() ? "" : "; ") + operation_line(o);
    return out;
}

// Small problems: four or five numbers, the rest 0.
std::vector<Problem> small_problems(size_t count, uint64_t seed, bool database) {
    std::vector<Problem> out;
    std::mt19937_64 random(seed);
    for (size_t n = 0; n < count; ++n) {
        Problem p;
        int numbers = 4 + static_cast<int>(random() % 2);
        for (int k = 1; k <= numbers; ++k) {
            if (database)
                p.values[k] = static_cast<int32_t>(random() % 41) - 20;
            else
                p.values[k] = NORMAL_NUMBERS[random() % NORMAL_NUMBERS.size()];
        }
        p.values[0] = database ? static_cast<int32_t>(random() % 61) - 30
                               : static_cast<int32_t>(100 + random() % 900);
        // A target 0 makes the rules on zeros decide.
        if (database && n % 3 == 0)
            p.values[0] = 0;
        out.push_back(p);
    }
    return out;
}

}  // namespace

TEST(Subsets, HandCheckedSimplest) {
    struct Case {
        Problem problem;
        const char* text;
        const char* steps;
    };
    const Case cases[] = {
        // Two steps where the search takes five.
        {{{602, 25, 100, 9, 6, 2, 5}}, "100,6,*,2,+", "100 * 6 = 600; 600 + 2 = 602"},
        // A given number is the value: no step.
        {{{100, 100, 75, 50, 25, 10, 5}}, "100", ""},
        {{{101, 100, 1, 1, 1, 1, 1}}, "100,1,+", "100 + 1 = 101"},
        // The sum of 5 and -5 is 0, but the search forms it only as the
        // last pair, so the 1 has to be used too: -5 / 1 = -5 and
        // 5 / -5 = -1 both keep every result at 0 or below (5 * 1 does
        // not), and -5 is the smaller first result.
        {{{0, 5, -5, 1, 0, 0, 0}}, "5,-5,1,/,+", "-5 / 1 = -5; 5 + -5 = 0"},
        // Every number at most 0: the largest, 0, stays the value.
        {{{0, -3, 0, 0, 0, 0, -3}}, "0", ""},
    };
    SubsetsArena arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem.values[0]);
        int64_t value = search_value(c.problem);
        std::optional<SubsetSolution> s = subsets_simplest(arena, c.problem, value);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->text, c.text);
        EXPECT_EQ(steps_text(*s), c.steps);
        expect_valid(*s, c.problem, value);
    }
}

TEST(Subsets, WorkedExampleAgainstBruteForce) {
    // 952 from six numbers: the simplest and the whole list against every
    // position of the search walked one by one.
    const Problem p{{952, 25, 50, 75, 100, 3, 6}};
    int64_t value = search_value(p);
    ASSERT_EQ(value, 952);
    std::set<Steps> found = brute_force(p, value);
    std::vector<Steps> expected = ordered(found, value, true);
    SubsetsArena arena;
    SubsetSolutions all = subsets_all(arena, p, value, 0);
    ASSERT_EQ(all.solutions.size(), expected.size());
    EXPECT_FALSE(all.cut);
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(sorted_steps(all.solutions[k]), expected[k]) << k;
    std::optional<SubsetSolution> simplest = subsets_simplest(arena, p, value);
    ASSERT_TRUE(simplest);
    EXPECT_EQ(sorted_steps(*simplest), ordered(found, value, false).front());
    // Checked by hand: 100 + 3 = 103, 75 * 6 = 450, 450 / 50 = 9,
    // 103 * 9 = 927, 927 + 25 = 952; nothing is larger than the value.
    EXPECT_EQ(simplest->text, "100,3,+,75,6,*,50,/,*,25,+");
    EXPECT_EQ(simplest->largest, 952);
    EXPECT_EQ(all.solutions.front().text, simplest->text);
}

// Four or five numbers, of the quiz or as a database may hold them
// (negatives, zeros, targets of any sign): both modes give exactly what the
// brute force gives, in the same order.
TEST(Subsets, SmallProblemsAgainstBruteForce) {
    SubsetsArena arena;
    for (bool database : {false, true}) {
        for (const Problem& p : small_problems(test_set_size(150), database ? 77 : 78, database)) {
            int64_t value = search_value(p);
            SCOPED_TRACE(::testing::Message()
                         << p.values[0] << " / " << p.values[1] << " " << p.values[2] << " "
                         << p.values[3] << " " << p.values[4] << " " << p.values[5]);
            std::map<Steps, Steps> texts = brute_force_texts(p, value);
            std::set<Steps> found = brute_force(p, value);
            ASSERT_FALSE(found.empty());
            std::optional<SubsetSolution> simplest = subsets_simplest(arena, p, value);
            ASSERT_TRUE(simplest);
            Steps first = ordered(found, value, false).front();
            EXPECT_EQ(sorted_steps(*simplest), first);
            EXPECT_EQ(text_steps(*simplest), texts[first]);
            expect_valid(*simplest, p, value);
            std::vector<Steps> expected = ordered(found, value, true);
            SubsetSolutions all = subsets_all(arena, p, value, 0);
            ASSERT_EQ(all.solutions.size(), expected.size());
            for (size_t k = 0; k < expected.size(); ++k) {
                EXPECT_EQ(sorted_steps(all.solutions[k]), expected[k]) << k;
                EXPECT_EQ(text_steps(all.solutions[k]), texts[expected[k]]) << k;
                expect_valid(all.solutions[k], p, value);
            }
        }
    }
}

// Six numbers, of the quiz, extended and as a database may hold them: the
// simplest expression is valid, gives the search's value, takes no more
// steps than the search's own, and (where a brute force of fewer steps is
// quick) no expression has fewer steps; the list has no repeats, only valid
// expressions, no step by 1, simplest first.
TEST(Subsets, SeededSixNumberProblems) {
    std::vector<Problem> problems = normal_problem_set(test_set_size(200), 1212);
    for (const Problem& p : database_like_problem_set(test_set_size(100), 1213))
        problems.push_back(p);
    for (const Problem& p : extended_problem_set(test_set_size(40), 1214))
        problems.push_back(p);
    SubsetsArena arena;
    auto state = std::make_unique<SearchState>();
    for (const Problem& p : problems) {
        Position root = search_prepare(*state, p);
        search_run(*state, root, nullptr);
        int64_t value = state->best_value;
        SCOPED_TRACE(::testing::Message()
                     << p.values[0] << " / " << p.values[1] << " " << p.values[2] << " "
                     << p.values[3] << " " << p.values[4] << " " << p.values[5] << " "
                     << p.values[6] << " -> " << value);
        std::optional<SubsetSolution> simplest = subsets_simplest(arena, p, value);
        ASSERT_TRUE(simplest);
        expect_valid(*simplest, p, value);
        EXPECT_LE(simplest->steps.size(), operation_list(state->best_text.data()).size());
        if (!simplest->steps.empty() && simplest->steps.size() <= 4) {
            EXPECT_TRUE(
                brute_force(p, value, static_cast<int>(simplest->steps.size()) - 1).empty());
        }
        SubsetSolutions all = subsets_all(arena, p, value, 0);
        EXPECT_FALSE(all.cut);
        std::set<Steps> distinct;
        for (size_t k = 0; k < all.solutions.size(); ++k) {
            const SubsetSolution& s = all.solutions[k];
            expect_valid(s, p, value);
            Steps steps = sorted_steps(s);
            EXPECT_TRUE(distinct.insert(steps).second) << "repeated: " << steps_text(s);
            EXPECT_TRUE(std::none_of(steps.begin(), steps.end(), by_one)) << steps_text(s);
            if (k > 0) {
                const SubsetSolution& before = all.solutions[k - 1];
                EXPECT_LE(
                    std::make_tuple(before.steps.size(), before.largest, sorted_steps(before)),
                    std::make_tuple(s.steps.size(), s.largest, steps));
            }
        }
        // With no step by 1 in it, the simplest heads the list.
        Steps simplest_steps = sorted_steps(*simplest);
        if (std::none_of(simplest_steps.begin(), simplest_steps.end(), by_one)) {
            ASSERT_FALSE(all.solutions.empty());
            EXPECT_EQ(all.solutions.front().text, simplest->text);
        }
    }
}

// A limit keeps the first solutions of the whole list and says that it cut.
TEST(Subsets, LimitKeepsTheSimplest) {
    const Problem p{{100, 100, 75, 50, 25, 10, 5}};
    SubsetsArena arena;
    SubsetSolutions whole = subsets_all(arena, p, 100, 0);
    ASSERT_GT(whole.solutions.size(), 40u);
    EXPECT_FALSE(whole.cut);
    for (size_t limit : {size_t{1}, size_t{7}, size_t{40}, whole.solutions.size() - 1}) {
        SubsetSolutions part = subsets_all(arena, p, 100, limit);
        EXPECT_TRUE(part.cut) << limit;
        ASSERT_EQ(part.solutions.size(), limit);
        for (size_t k = 0; k < limit; ++k)
            EXPECT_EQ(part.solutions[k].text, whole.solutions[k].text) << limit << " " << k;
    }
    SubsetSolutions exact = subsets_all(arena, p, 100, whole.solutions.size());
    EXPECT_EQ(exact.solutions.size(), whole.solutions.size());
    EXPECT_FALSE(exact.cut);
    // The value is a given number: its first solution has no step.
    EXPECT_TRUE(whole.solutions.front().steps.empty());
    EXPECT_EQ(whole.solutions.front().text, "100");
}

// From 5 -5 1 the value 0 comes only with the 1 used: the list, with no
// step by 1, holds one expression.
TEST(Subsets, ZeroAsTheValueNeedsEveryNumber) {
    const Problem p{{0, 5, -5, 1, 0, 0, 0}};
    ASSERT_EQ(search_value(p), 0);
    SubsetsArena arena;
    SubsetSolutions all = subsets_all(arena, p, 0, 0);
    ASSERT_EQ(all.solutions.size(), 1u);
    EXPECT_EQ(steps_text(all.solutions[0]), "5 / -5 = -1; 1 + -1 = 0");
    // Without the 1 the single sum is the whole answer.
    const Problem pair{{0, 5, -5, 0, 0, 0, 0}};
    std::optional<SubsetSolution> s = subsets_simplest(arena, pair, search_value(pair));
    ASSERT_TRUE(s);
    EXPECT_EQ(steps_text(*s), "5 + -5 = 0");
}
