// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stats_text.h"

#include <cstdio>

#include "text/cp850.h"

namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A share as a percentage, a mean with one decimal; "-" for none.
std::string percent(std::optional<double> share) {
    return share ? fixed(*share * 100, 1) + " %" : "-";
}
std::string mean(std::optional<double> value, const char* unit = "") {
    return value ? fixed(*value, 1) + unit : "-";
}

// Pads to `width` characters of UTF-8 (not bytes), on the left or right.
std::string padded(const std::string& text, std::size_t width, bool right) {
    std::size_t characters = 0;
    for (char c : text) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    const std::string fill(width > characters ? width - characters : 0, ' ');
    return right ? fill + text : text + fill;
}

std::string number_list(const Problem& problem) {
    std::string text;
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i) {
        if (i > 1) {
            text += ' ';
        }
        text += std::to_string(problem.values[static_cast<std::size_t>(i)]);
    }
    return text;
}

const StatsGroupKind GROUP_KINDS[] = {
    {"Por jugador", "player", stats_player_text, &RoundStats::by_player},
    {"Por números grandes", "large", [](const std::string& k) { return k; }, &RoundStats::by_large},
    {"Por mes", "month", [](const std::string& k) { return k.empty() ? "sin fecha" : k; },
     &RoundStats::by_month},
    {"Por banda de dificultad", "band",
     [](const std::string& k) { return k.empty() ? "sin banda" : "banda " + k; },
     &RoundStats::by_band},
};

constexpr std::size_t LABEL_WIDTH = 22;

// The columns of a group's table, the label's first.
std::string row(const std::string& label, const std::string& rounds, const std::string& exact,
                const std::string& matched, const std::string& distance, const std::string& seconds,
                const std::string& points) {
    return padded(label, LABEL_WIDTH + 2, false) + padded(rounds, 6, true) +
           padded(exact, 9, true) + padded(matched, 9, true) + padded(distance, 10, true) +
           padded(seconds, 9, true) + padded(points, 8, true);
}

std::string figures_row(const std::string& label, const StatsFigures& f) {
    return row("  " + label, std::to_string(f.rounds), percent(stats_exact_share(f)),
               percent(stats_matched_share(f)), mean(stats_mean_distance(f)),
               mean(stats_mean_seconds(f), " s"), std::to_string(f.points));
}

std::string operations_text(const RivalAnswer& best) {
    if (best.steps.empty()) {
        return std::to_string(best.value);
    }
    std::string text;
    for (const Operation& step : best.steps) {
        if (!text.empty()) {
            text += "; ";
        }
        text += operation_line(step);
    }
    return text;
}

}  // namespace

std::span<const StatsGroupKind> stats_group_kinds() {
    return GROUP_KINDS;
}

std::string stats_date_text(const RoundDate& date) {
    if (date.year <= 0) {
        return "sin fecha";
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string stats_player_text(const std::string& player) {
    return player.empty() ? "(sin nombre)" : cp850_to_utf8(player);
}

std::vector<std::string> stats_lines(const RoundStats& stats) {
    const StatsFigures& all = stats.all;
    std::vector<std::string> lines = {
        "Rondas: " + std::to_string(all.rounds),
        "Exactas: " + std::to_string(all.exact) + " (" + percent(stats_exact_share(all)) + ")",
        "Como la mejor: " + std::to_string(all.matched) + " (" + percent(stats_matched_share(all)) +
            ")",
        "Distancia media: " + mean(stats_mean_distance(all)),
        "Tiempo medio: " + mean(stats_mean_seconds(all), " s"),
        "Puntos: " + std::to_string(all.points),
    };
    for (const StatsGroupKind& kind : GROUP_KINDS) {
        const std::vector<StatsGroup>& groups = stats.*kind.groups;
        if (groups.empty()) {
            continue;
        }
        lines.emplace_back();
        lines.push_back(
            row(kind.title, "rondas", "exactas", "mejor", "distancia", "tiempo", "puntos"));
        for (const StatsGroup& g : groups) {
            lines.push_back(figures_row(kind.label(g.key), g.figures));
        }
    }
    if (!stats.last.empty()) {
        lines.emplace_back();
        lines.emplace_back("Últimas rondas:");
    }
    for (const StatsRound& last : stats.last) {
        const RoundRecord& r = last.round;
        lines.push_back("  " + stats_date_text(r.date) + "  " + stats_player_text(r.player) +
                        "  Meta: " + std::to_string(r.problem.values[0]) +
                        "  Números: " + number_list(r.problem));
        std::string answer =
            "    Número: " + (r.value ? std::to_string(*r.value) : std::string("ninguno"));
        if (r.distance && *r.distance > 0) {
            answer += " (a " + std::to_string(*r.distance) + ")";
        }
        answer +=
            "  Puntos: " + std::to_string(r.points) + "  Segundos: " + std::to_string(r.seconds);
        if (r.rival) {
            answer += "  Rival: " + std::to_string(*r.rival);
        }
        lines.push_back(answer);
        lines.push_back("    Mejor: " + std::to_string(last.best.value) + " (" +
                        operations_text(last.best) + ")");
    }
    return lines;
}
