// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/round_stats.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "game/quiz_draw.h"

namespace {

void count_in(StatsFigures& f, const RoundRecord& r) {
    ++f.rounds;
    if (r.distance) {
        ++f.with_number;
        f.distance_sum += *r.distance;
        f.exact += *r.distance == 0;
        f.matched += *r.distance <= r.best_distance;
    }
    f.seconds_sum += r.seconds;
    f.points += r.points;
}

std::optional<double> ratio(double part, int whole) {
    if (whole <= 0) {
        return std::nullopt;
    }
    return part / whole;
}

using KeyOf = std::function<std::string(const RoundRecord&)>;

// The groups in the order of their keys; less orders them.
std::vector<StatsGroup> grouped(std::span<const RoundRecord> rounds, const KeyOf& key_of,
                                bool (*less)(const std::string&, const std::string&)) {
    std::vector<StatsGroup> groups;
    for (const RoundRecord& r : rounds) {
        const std::string key = key_of(r);
        auto place = std::find_if(groups.begin(), groups.end(),
                                  [&](const StatsGroup& g) { return g.key == key; });
        if (place == groups.end()) {
            groups.push_back({key, {}});
            place = groups.end() - 1;
        }
        count_in(place->figures, r);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const StatsGroup& a, const StatsGroup& b) { return less(a.key, b.key); });
    return groups;
}

// Empty keys (no date, no band) after the others.
bool empty_last(const std::string& a, const std::string& b) {
    if (a.empty() != b.empty()) {
        return b.empty();
    }
    return a < b;
}

bool plain(const std::string& a, const std::string& b) {
    return a < b;
}

std::string month_key(const RoundRecord& r) {
    if (r.date.year <= 0) {
        return {};
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d", r.date.year, r.date.month);
    return text;
}

std::string band_key(const RoundRecord& r) {
    return r.difficulty ? std::to_string(*r.difficulty) : std::string();
}

}  // namespace

std::optional<double> stats_exact_share(const StatsFigures& f) {
    return ratio(f.exact, f.rounds);
}
std::optional<double> stats_matched_share(const StatsFigures& f) {
    return ratio(f.matched, f.rounds);
}
std::optional<double> stats_mean_distance(const StatsFigures& f) {
    return ratio(static_cast<double>(f.distance_sum), f.with_number);
}
std::optional<double> stats_mean_seconds(const StatsFigures& f) {
    return ratio(static_cast<double>(f.seconds_sum), f.rounds);
}

std::string stats_large_key(const Problem& problem) {
    const int large = quiz_large_count(problem);
    return large > 4 ? STATS_MANY_LARGE : std::to_string(large);
}

RoundStats round_stats(std::span<const RoundRecord> rounds) {
    RoundStats stats;
    for (const RoundRecord& r : rounds) {
        count_in(stats.all, r);
    }
    // Named: clang-format 14 and 19 lay out a lambda among arguments unlike.
    const auto player_key = [](const RoundRecord& r) { return r.player; };
    const auto large_key = [](const RoundRecord& r) { return stats_large_key(r.problem); };
    stats.by_player = grouped(rounds, player_key, plain);
    stats.by_large = grouped(rounds, large_key, plain);
    stats.by_month = grouped(rounds, month_key, empty_last);
    stats.by_band = grouped(rounds, band_key, empty_last);
    const std::size_t first =
        rounds.size() > STATS_LAST_ROUNDS ? rounds.size() - STATS_LAST_ROUNDS : 0;
    for (std::size_t i = first; i < rounds.size(); ++i) {
        stats.last.push_back({rounds[i], rival_answer(RivalLevel::expert, rounds[i].problem)});
    }
    return stats;
}
