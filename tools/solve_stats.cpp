// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_stats.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "game/rounds_table.h"
#include "game/stats_text.h"
#include "json_writer.h"
#include "solve_json.h"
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
        json_string(json, stats_date_text(r.date));
    } else {
        json_null(json);
    }
    json_key(json, "player");
    json_string(json, cp850_to_utf8(r.player));
    problem_members(json, r.problem);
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
    std::string text = "Fichero: " + file + "\n";
    for (const std::string& line : stats_lines(stats)) {
        text += line + "\n";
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
    for (const StatsGroupKind& kind : stats_group_kinds()) {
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
