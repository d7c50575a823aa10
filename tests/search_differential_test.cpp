// The engine against the plain reference search: every observable equal on
// seeded random problems of every kind. The reference is slow, so the
// problems are shared out among threads, each with states of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "reference_problem_sets.h"
#include "reference_search.h"
#include "solver/search.h"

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
std::string compare(SearchState& engine, ReferenceState& reference, const Problem& problem) {
    std::vector<int> engine_calls;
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

void expect_same_on(const std::vector<Problem>& problems) {
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::vector<std::string>> differences(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            auto engine = std::make_unique<SearchState>();
            auto reference = std::make_unique<ReferenceState>();
            for (size_t k = t; k < problems.size(); k += threads) {
                std::string d = compare(*engine, *reference, problems[k]);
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

}  // namespace

TEST(SearchDifferential, WorkedExamples) {
    expect_same_on(worked_example_set());
}

TEST(SearchDifferential, NormalProblems) {
    expect_same_on(normal_problem_set(1500, 1));
}

TEST(SearchDifferential, ExtendedProblems) {
    expect_same_on(extended_problem_set(500, 2));
}

TEST(SearchDifferential, DatabaseLikeProblems) {
    expect_same_on(database_like_problem_set(1200, 3));
}

// Values at the ends of the 32-bit range, where 64-bit results overflow
// (and the lowest 64-bit value can be formed: -2^31 * -2^31 * -2).
TEST(SearchDifferential, ExtremeValues) {
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    expect_same_on({
        Problem{{0, lowest, lowest, -2, -1, 1, 2}},
        Problem{{1, lowest, lowest, lowest, lowest, lowest, lowest}},
        Problem{{highest, highest, highest, highest, highest, highest, highest}},
        Problem{{lowest, highest, lowest, -1, 1, highest, lowest}},
        Problem{{-7, lowest, lowest, -2, -1, -1, 3}},
        Problem{{12345, 0, 0, 0, 0, 0, 0}},
        Problem{{-5, 0, 0, 0, 0, 0, -5}},
        Problem{{3, -3, 3, -3, 3, -3, 3}},
    });
}
