// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/rules.h"

#include <array>

namespace {

constexpr std::array<RuleSetInfo, 5> RULE_SETS = {{
    {RuleSet::FREE, "Libre", "LIBRE", 0, false, Scoring::NONE},
    {RuleSet::QUIZ_45, "45 s, 10 exacto y 7 el más cercano", "C45", 45, true, Scoring::CLOSEST},
    {RuleSet::QUIZ_30, "30 s, 10 exacto, 7 a 5 y 5 a 10", "C30", 30, true, Scoring::BY_DISTANCE},
    {RuleSet::QUIZ_40, "40 s, 10 exacto y 7 el más cercano", "C40", 40, true, Scoring::CLOSEST},
    {RuleSet::TILES, "Fichas del concurso, sin puntos", "FICHAS", 0, true, Scoring::NONE},
}};

}  // namespace

std::span<const RuleSetInfo> rule_sets() {
    return RULE_SETS;
}

const RuleSetInfo& rule_set_info(RuleSet rules) {
    for (const RuleSetInfo& info : RULE_SETS) {
        if (info.rules == rules)
            return info;
    }
    return RULE_SETS[0];
}

int rule_set_seconds(RuleSet rules, int reloj_seconds) {
    const int own = rule_set_info(rules).seconds;
    return own > 0 ? own : reloj_seconds;
}

bool rule_set_scores(RuleSet rules) {
    return rule_set_info(rules).scoring != Scoring::NONE;
}

int round_points(RuleSet rules, std::optional<uint64_t> distance, uint64_t closest) {
    if (!distance)
        return 0;
    const uint64_t d = *distance;
    switch (rule_set_info(rules).scoring) {
        case Scoring::NONE:
            return 0;
        case Scoring::CLOSEST:
            if (d == 0)
                return POINTS_EXACT;
            return d <= closest ? POINTS_NEAR : 0;
        case Scoring::BY_DISTANCE:
            if (d == 0)
                return POINTS_EXACT;
            if (d <= NEAR_DISTANCE)
                return POINTS_NEAR;
            return d <= FAR_DISTANCE ? POINTS_FAR : 0;
    }
    return 0;
}
