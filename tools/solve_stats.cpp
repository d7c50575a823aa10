// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_stats.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "game/rounds_table.h"
#include "json_writer.h"
#include "system/system_error.h"
#include "text/cp850.h"

const char* const STATS_USAGE =
    "  --stats [FICHERO]\n"
    "               las estadísticas de las rondas que el programa guarda\n"
    "               (por omisión Rondas.dbf): rondas, exactas, iguales a la\n"
    "               mejor, distancia y tiempo medios, puntos; lo mismo por\n"
    "               jugador, por números grandes, por mes y por banda de\n"
    "               dificultad, y las últimas 20 rondas con la mejor respuesta\n";

namespace {

std::string file_text(const std::string& name) {
    return "el fichero «" + name + "»";
}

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

std::string date_text(const RoundDate& date) {
    if (date.year <= 0) {
        return "sin fecha";
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string player_text(const std::string& player) {
    return player.empty() ? "(sin nombre)" : cp850_to_utf8(player);
}

using GroupsMember = const std::vector<StatsGroup> RoundStats::*;

struct GroupKind {
    const char* title;  // the text's heading
    const char* key;    // the JSON's name of the key
    std::string (*label)(const std::string& key);
    GroupsMember groups;
};

const GroupKind GROUP_KINDS[] = {
    {"Por jugador", "player", player_text, &RoundStats::by_player},
    {"Por números grandes", "large", [](const std::string& k) { return k; }, &RoundStats::by_large},
    {"Por mes", "month", [](const std::string& k) { return k.empty() ? "sin fecha" : k; },
     &RoundStats::by_month},
    {"Por banda de dificultad", "band",
     [](const std::string& k) { return k.empty() ? "sin banda" : "banda " + k; },
     &RoundStats::by_band},
};

constexpr std::size_t LABEL_WIDTH = 22;

std::string figures_row(const std::string& label, const StatsFigures& f) {
    return "  " + padded(label, LABEL_WIDTH, false) + padded(std::to_string(f.rounds), 6, true) +
           padded(percent(stats_exact_share(f)), 9, true) +
           padded(percent(stats_matched_share(f)), 9, true) +
           padded(mean(stats_mean_distance(f)), 10, true) +
           padded(mean(stats_mean_seconds(f), " s"), 9, true) +
           padded(std::to_string(f.points), 8, true) + "\n";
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

void json_optional(JsonWriter& json, const char* key, std::optional<double> value) {
    json_key(json, key);
    if (value) {
        json_fixed(json, *value);
    } else {
        json_null(json);
    }
}

template <typename T>
void json_optional_number(JsonWriter& json, const char* key, const std::optional<T>& value) {
    json_key(json, key);
    if (value) {
        json_number(json, static_cast<int64_t>(*value));
    } else {
        json_null(json);
    }
}

void json_figures(JsonWriter& json, const StatsFigures& f) {
    json_key(json, "rounds");
    json_number(json, f.rounds);
    json_key(json, "exact");
    json_number(json, f.exact);
    json_optional(json, "exact_share", stats_exact_share(f));
    json_key(json, "matched");
    json_number(json, f.matched);
    json_optional(json, "matched_share", stats_matched_share(f));
    json_optional(json, "mean_distance", stats_mean_distance(f));
    json_optional(json, "mean_seconds", stats_mean_seconds(f));
    json_key(json, "points");
    json_number(json, f.points);
}

void json_last_round(JsonWriter& json, const StatsRound& last) {
    const RoundRecord& r = last.round;
    json_begin_object(json);
    json_key(json, "date");
    if (r.date.year > 0) {
        json_string(json, date_text(r.date));
    } else {
        json_null(json);
    }
    json_key(json, "player");
    json_string(json, cp850_to_utf8(r.player));
    json_key(json, "target");
    json_number(json, r.problem.values[0]);
    json_key(json, "numbers");
    json_begin_array(json);
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i) {
        json_number(json, r.problem.values[static_cast<std::size_t>(i)]);
    }
    json_end_array(json);
    json_key(json, "rules");
    json_string(json, r.rules);
    json_key(json, "mode");
    json_string(json, r.mode);
    json_optional_number(json, "value", r.value);
    json_optional_number(json, "distance", r.distance);
    json_key(json, "best_distance");
    json_number(json, static_cast<int64_t>(r.best_distance));
    json_key(json, "seconds");
    json_number(json, r.seconds);
    json_key(json, "points");
    json_number(json, r.points);
    json_key(json, "hints");
    json_number(json, r.hints);
    json_optional_number(json, "rival", r.rival);
    json_optional_number(json, "difficulty", r.difficulty);
    json_key(json, "best_value");
    json_number(json, last.best.value);
    json_key(json, "best_operations");
    json_begin_array(json);
    for (const Operation& step : last.best.steps) {
        json_string(json, operation_line(step));
    }
    json_end_array(json);
    json_end_object(json);
}

}  // namespace

std::string stats_text(const std::string& file, const RoundStats& stats) {
    const StatsFigures& all = stats.all;
    std::string text = "Fichero: " + file + "\n";
    text += "Rondas: " + std::to_string(all.rounds) + "\n";
    text +=
        "Exactas: " + std::to_string(all.exact) + " (" + percent(stats_exact_share(all)) + ")\n";
    text += "Como la mejor: " + std::to_string(all.matched) + " (" +
            percent(stats_matched_share(all)) + ")\n";
    text += "Distancia media: " + mean(stats_mean_distance(all)) + "\n";
    text += "Tiempo medio: " + mean(stats_mean_seconds(all), " s") + "\n";
    text += "Puntos: " + std::to_string(all.points) + "\n";
    for (const GroupKind& kind : GROUP_KINDS) {
        const std::vector<StatsGroup>& groups = stats.*kind.groups;
        if (groups.empty()) {
            continue;
        }
        text += "\n" + padded(kind.title, LABEL_WIDTH + 2, false) + padded("rondas", 6, true) +
                padded("exactas", 9, true) + padded("mejor", 9, true) +
                padded("distancia", 10, true) + padded("tiempo", 9, true) +
                padded("puntos", 8, true) + "\n";
        for (const StatsGroup& g : groups) {
            text += figures_row(kind.label(g.key), g.figures);
        }
    }
    if (!stats.last.empty()) {
        text += "\nÚltimas rondas:\n";
    }
    for (const StatsRound& last : stats.last) {
        const RoundRecord& r = last.round;
        text += "  " + date_text(r.date) + "  " + player_text(r.player) +
                "  Meta: " + std::to_string(r.problem.values[0]) +
                "  Números: " + number_list(r.problem) + "\n";
        text += "    Número: " + (r.value ? std::to_string(*r.value) : std::string("ninguno"));
        if (r.distance && *r.distance > 0) {
            text += " (a " + std::to_string(*r.distance) + ")";
        }
        text +=
            "  Puntos: " + std::to_string(r.points) + "  Segundos: " + std::to_string(r.seconds);
        if (r.rival) {
            text += "  Rival: " + std::to_string(*r.rival);
        }
        text += "\n    Mejor: " + std::to_string(last.best.value) + " (" +
                operations_text(last.best) + ")\n";
    }
    return text;
}

std::string stats_json(const std::string& file, const RoundStats& stats) {
    std::string text;
    JsonWriter json(text);
    json_begin_object(json);
    json_key(json, "file");
    json_string(json, file);
    json_figures(json, stats.all);
    for (const GroupKind& kind : GROUP_KINDS) {
        json_key(json, std::string("by_") + kind.key);
        json_begin_array(json);
        for (const StatsGroup& g : stats.*kind.groups) {
            json_begin_object(json);
            json_key(json, kind.key);
            if (g.key.empty() && kind.groups != &RoundStats::by_player) {
                json_null(json);
            } else {
                json_string(json, cp850_to_utf8(g.key));
            }
            json_figures(json, g.figures);
            json_end_object(json);
        }
        json_end_array(json);
    }
    json_key(json, "last");
    json_begin_array(json);
    for (const StatsRound& last : stats.last) {
        json_last_round(json, last);
    }
    json_end_array(json);
    json_end_object(json);
    text += '\n';
    return text;
}

bool stats_report(const std::string& file, bool json, std::string& text, std::string& error) {
    std::vector<RoundRecord> rounds;
    errno = 0;
    const RoundsResult read = rounds_read(file, rounds);
    switch (read.outcome) {
        case RoundsOutcome::done:
            break;
        case RoundsOutcome::not_rounds:
            error = file_text(file) + " no es una tabla de rondas: " + read.reason;
            return false;
        case RoundsOutcome::no_memory:
            error = "falta memoria para leer " + file_text(file);
            return false;
        default:
            error = file_text(file) + " no se puede leer";
            if (read.cause == EINVAL) {
                error += ": no es un fichero normal";
            } else if (read.cause != 0) {
                error += ": " + system_error_text(read.cause);
            }
            return false;
    }
    const RoundStats stats = round_stats(rounds);
    text = json ? stats_json(file, stats) : stats_text(file, stats);
    return true;
}
