// SPDX-License-Identifier: GPL-3.0-or-later
// The engine against the plain reference search: every observable equal on
// seeded random problems of every kind, once with the engine's shortcuts and
// once without, so that a wrong shortcut is told from a wrong exploration.
// The reference is slow, so the problems are shared out among threads, each
// with states of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "reference_problem_sets.h"
#include "reference_search.h"
#include "solver/search.h"
#include "solver/search_work.h"
#include "test_set_size.h"

namespace {

thread_local std::vector<int>* progress_log = nullptr;
void log_progress(int count) {
    progress_log->push_back(count);
}

std::string describe(const Problem& p) {
    std::string text;
    for (int32_t v : p.values) {
        text += ' ';
        text += std::to_string(v);
    }
    return text;
}

// Empty when engine and reference agree on everything, else what differs.
// A way of running the engine.
struct Way {
    const char* name;
    bool shortcuts;
    bool vector_checks;
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

std::string compare(SearchState& engine, ReferenceState& reference, const Problem& problem,
                    const Way& way) {
    std::vector<int> engine_calls;
    engine.shortcuts = way.shortcuts;
    engine.vector_checks = way.vector_checks;
    std::vector<int> reference_calls;
    progress_log = &engine_calls;
    Position root = search_prepare(engine, problem);
    bool engine_found = search_run(engine, root, log_progress);
    progress_log = &reference_calls;
    ReferencePosition reference_root = reference_prepare(reference, problem);
    bool reference_found = reference_run(reference, reference_root, log_progress);

    std::string what;
    if (engine_found != reference_found)
        what += " found";
    if (engine.best_value != reference.best_value) {
        what += " best_value " + std::to_string(engine.best_value) + " against " +
                std::to_string(reference.best_value);
    }
    if (engine.best_distance != reference.best_distance)
        what += " best_distance";
    if (std::string(engine.best_text.data()) != reference.best_text.data()) {
        what += " best_text " + std::string(engine.best_text.data()) + " against " +
                reference.best_text.data();
    }
    if (engine.positions_reached != reference.positions_reached) {
        what += " positions_reached " + std::to_string(engine.positions_reached) + " against " +
                std::to_string(reference.positions_reached);
    }
    if (engine.seen_count != reference.seen_count) {
        what += " seen_count " + std::to_string(engine.seen_count) + " against " +
                std::to_string(reference.seen_count);
    } else if (!std::equal(engine.seen_keys.begin(), engine.seen_keys.begin() + engine.seen_count,
                           reference.seen_keys.begin())) {
        what += " seen_keys";
    }
    if (engine_calls != reference_calls)
        what += " progress calls";
    return what.empty() ? what : "problem" + describe(problem) + ":" + what;
}

void expect_same_on(const std::vector<Problem>& problems, const Way& way) {
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::vector<std::string>> differences(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            auto engine = std::make_unique<SearchState>();
            auto reference = std::make_unique<ReferenceState>();
            for (size_t k = t; k < problems.size(); k += threads) {
                std::string d = compare(*engine, *reference, problems[k], way);
                if (!d.empty())
                    differences[t].push_back(d);
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    size_t shown = 0;
    for (const auto& list : differences) {
        for (const std::string& d : list) {
            if (shown++ < 10)
                ADD_FAILURE() << d;
        }
    }
    EXPECT_EQ(shown, 0u) << "problems that differ";
}

// With the shortcuts, on the processor's vector instructions where it has
// them and on the portable code; and plainly.
class SearchDifferential : public testing::TestWithParam<Way> {};

}  // namespace

TEST_P(SearchDifferential, WorkedExamples) {
    expect_same_on(worked_example_set(), GetParam());
}

TEST_P(SearchDifferential, NormalProblems) {
    expect_same_on(normal_problem_set(1500, 1), GetParam());
}

TEST_P(SearchDifferential, ExtendedProblems) {
    expect_same_on(extended_problem_set(test_set_size(500), 2), GetParam());
}

TEST_P(SearchDifferential, DatabaseLikeProblems) {
    expect_same_on(database_like_problem_set(1200, 3), GetParam());
}

// Values at the ends of the 32-bit range, where 64-bit results overflow
// (and the lowest 64-bit value can be formed: -2^31 * -2^31 * -2).
TEST_P(SearchDifferential, ExtremeValues) {
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    expect_same_on(
        {
            Problem{{0, lowest, lowest, -2, -1, 1, 2}},
            Problem{{1, lowest, lowest, lowest, lowest, lowest, lowest}},
            Problem{{highest, highest, highest, highest, highest, highest, highest}},
            Problem{{lowest, highest, lowest, -1, 1, highest, lowest}},
            Problem{{-7, lowest, lowest, -2, -1, -1, 3}},
            Problem{{12345, 0, 0, 0, 0, 0, 0}},
            Problem{{-5, 0, 0, 0, 0, 0, -5}},
            Problem{{3, -3, 3, -3, 3, -3, 3}},
        },
        GetParam());
}

// Small signed problems, where results of 0 empty both slots of a pair: the
// set must lead to best values whose path goes through such a move from a
// six-number and from a five-number root, or it would not prove that the
// text is written right through one.
TEST_P(SearchDifferential, SmallSignedProblems) {
    std::vector<Problem> problems = small_signed_problem_set(4000, 4);
    expect_same_on(problems, GetParam());
    auto engine = std::make_unique<SearchState>();
    engine->shortcuts = GetParam().shortcuts;
    engine->vector_checks = GetParam().vector_checks;
    std::array<int, SEARCH_SLOTS + 1> vanished_by_root{};
    for (const Problem& p : problems) {
        Position root = search_prepare(*engine, p);
        search_run(*engine, root, nullptr);
        bool vanished = std::any_of(engine->work->best_path.begin(),
                                    engine->work->best_path.begin() + engine->work->best_depth,
                                    [](const SearchMove& m) { return m.vanished; });
        vanished_by_root[static_cast<size_t>(engine->work->root_count)] += vanished ? 1 : 0;
    }
    EXPECT_GT(vanished_by_root[6], 0);
    EXPECT_GT(vanished_by_root[5], 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SearchDifferential,
                         testing::Values(Way{"Shortcuts", true, true},
                                         Way{"PortableShortcuts", true, false},
                                         Way{"Plain", false, false}),
                         [](const testing::TestParamInfo<Way>& way) { return way.param.name; });
