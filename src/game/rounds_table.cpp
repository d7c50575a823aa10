// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/rounds_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "system/file_handle.h"

namespace {

// The field numbers.
enum RoundField : int {
    F_DATE = 0,
    F_PLAYER,
    F_TARGET,  // then the six numbers
    F_RULES = F_TARGET + PROBLEM_VALUE_COUNT,
    F_MODE,
    F_VALUE,
    F_DISTANCE,
    F_BEST,
    F_SECONDS,
    F_POINTS,
    F_HINTS,
    F_RIVAL,
    F_DIFFICULTY,
};
static_assert(F_DIFFICULTY + 1 == ROUND_FIELD_COUNT);

// A number of any sign that fits in 19 digits: a player's number or a
// distance. The problem's values are 32-bit and fit in 11 with a sign.
constexpr int16_t WIDE = 19;
constexpr int16_t VALUE = 11;

struct FieldShape {
    const char* name;
    char type;
    int16_t width;
};

// In field order.
constexpr std::array<FieldShape, ROUND_FIELD_COUNT> SHAPES = {{
    {"FECHA", 'D', 8},
    {"JUGADOR", 'C', ROUND_PLAYER_WIDTH},
    {"META", 'N', VALUE},
    {"DATO1", 'N', VALUE},
    {"DATO2", 'N', VALUE},
    {"DATO3", 'N', VALUE},
    {"DATO4", 'N', VALUE},
    {"DATO5", 'N', VALUE},
    {"DATO6", 'N', VALUE},
    {"REGLAS", 'C', ROUND_CODE_WIDTH},
    {"MODO", 'C', ROUND_CODE_WIDTH},
    {"VALOR", 'N', WIDE},
    {"DISTANCIA", 'N', WIDE},
    {"MEJOR", 'N', WIDE},
    {"SEGUNDOS", 'N', 5},
    {"PUNTOS", 'N', 3},
    {"PISTAS", 'N', 2},
    {"RIVAL", 'N', WIDE},
    {"DIFICULTAD", 'N', 1},
}};

// The shapes as the four arrays a field list points into.
template <typename T>
using ShapeMember = T FieldShape::*;
template <typename T, std::size_t N = ROUND_FIELD_COUNT>
constexpr std::array<T, N> shapes_column(ShapeMember<T> member) {
    std::array<T, N> column{};
    for (std::size_t i = 0; i < ROUND_FIELD_COUNT; ++i) {
        column[i] = SHAPES[i].*member;
    }
    return column;
}
constexpr std::array<const char*, ROUND_FIELD_COUNT + 1> NAMES =
    shapes_column<const char*, ROUND_FIELD_COUNT + 1>(&FieldShape::name);
constexpr std::array<char, ROUND_FIELD_COUNT> TYPES = shapes_column(&FieldShape::type);
constexpr std::array<int16_t, ROUND_FIELD_COUNT> WIDTHS = shapes_column(&FieldShape::width);
constexpr std::array<int16_t, ROUND_FIELD_COUNT> DECIMALS = {};

// The header byte that names the code page of the texts: 0x02, code page
// 850, so that other programs read the players' names right.
constexpr int HEADER_CODE_PAGE = 29;
constexpr unsigned char CODE_PAGE_850 = 0x02;

constexpr int DESCRIPTOR_TYPE = 11;
constexpr int DESCRIPTOR_WIDTH = 16;
constexpr int DESCRIPTOR_DECIMALS = 17;

// A number as sign and magnitude, so that every field's range, a distance
// up to 19 nines included, is one type.
struct Wide {
    bool negative = false;
    uint64_t magnitude = 0;
};

Wide wide_of(int64_t value) {
    return {value < 0, value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)};
}

uint64_t nines(int digits) {
    uint64_t n = 0;
    for (int i = 0; i < digits; ++i) {
        n = n * 10 + 9;
    }
    return n;
}

void put_number(DbfTable& table, int field, Wide value) {
    const int width = dbf_field_width(table, field);
    // The sign takes a place; beyond the field's reach the nearest it holds.
    value.magnitude = std::min(value.magnitude, nines(value.negative ? width - 1 : width));
    if (value.magnitude == 0) {
        value.negative = false;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "%s%llu", value.negative ? "-" : "",
                  static_cast<unsigned long long>(value.magnitude));
    std::string text(static_cast<std::size_t>(width), ' ');
    const std::size_t length = std::strlen(digits);
    text.replace(text.size() - length, length, digits);
    dbf_put_field(table, field, text);
}

void put_text(DbfTable& table, int field, const std::string& text) {
    std::string padded = text.substr(0, static_cast<std::size_t>(dbf_field_width(table, field)));
    padded.resize(static_cast<std::size_t>(dbf_field_width(table, field)), ' ');
    dbf_put_field(table, field, padded);
}

std::string field_text(const DbfTable& table, int field) {
    std::string text;
    dbf_get_field(table, field, text);
    return text;
}

// Blanks, an optional sign, digits; none without digits. The magnitude
// stops at 2^64 - 1.
std::optional<Wide> number_of(const DbfTable& table, int field) {
    const std::string text = field_text(table, field);
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) {
        return std::nullopt;
    }
    Wide value;
    if (text[i] == '-' || text[i] == '+') {
        value.negative = text[i] == '-';
        ++i;
    }
    const std::size_t first_digit = i;
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        value.magnitude =
            value.magnitude > (most - digit) / 10 ? most : value.magnitude * 10 + digit;
    }
    if (i == first_digit) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> signed_of(const DbfTable& table, int field) {
    const std::optional<Wide> value = number_of(table, field);
    if (!value) {
        return std::nullopt;
    }
    constexpr uint64_t positive_most = std::numeric_limits<int64_t>::max();
    if (!value->negative) {
        return static_cast<int64_t>(std::min(value->magnitude, positive_most));
    }
    return value->magnitude > positive_most ? std::numeric_limits<int64_t>::min()
                                            : -static_cast<int64_t>(value->magnitude);
}

std::optional<uint64_t> unsigned_of(const DbfTable& table, int field) {
    const std::optional<Wide> value = number_of(table, field);
    if (!value) {
        return std::nullopt;
    }
    return value->negative ? 0 : value->magnitude;
}

int32_t small_of(const DbfTable& table, int field) {
    const int64_t value = signed_of(table, field).value_or(0);
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

RoundDate date_of(const DbfTable& table) {
    const std::string text = field_text(table, F_DATE);
    auto part = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return 0;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    RoundDate date{part(0, 4), part(4, 2), part(6, 2)};
    if (date.year == 0 || date.month == 0 || date.day == 0) {
        return {};  // not a date: blanks, or another program's text
    }
    return date;
}

std::string descriptor_name(const DbfTable& table, int field) {
    const unsigned char* descriptor = table.fields.data() + field * DBF_DESCRIPTOR_SIZE;
    const auto* begin = reinterpret_cast<const char*>(descriptor);
    return std::string(begin, strnlen(begin, DBF_NAME_MAX + 1));
}

std::string quoted(const std::string& text) {
    return "«" + text + "»";
}

}  // namespace

const char* round_mode_code(PlayMode mode, int players) {
    if (mode == PlayMode::WRITE) {
        return ROUND_MODE_WRITE;
    }
    return players > 1 ? ROUND_MODE_PAPER_TWO : ROUND_MODE_PAPER;
}

std::string rounds_file_name(const std::string& database_file_name) {
    const std::size_t slash = database_file_name.rfind('/');
    if (slash == std::string::npos) {
        return ROUNDS_FILE_NAME;
    }
    return database_file_name.substr(0, slash + 1) + ROUNDS_FILE_NAME;
}

DbfFieldList round_field_list() {
    return {NAMES.data(), TYPES.data(), WIDTHS.data(), DECIMALS.data()};
}

std::string rounds_table_fault(const DbfTable& table) {
    if (table.field_count != ROUND_FIELD_COUNT) {
        return "tiene " + std::to_string(table.field_count) + " campos y una tabla de rondas " +
               std::to_string(ROUND_FIELD_COUNT);
    }
    for (int i = 0; i < ROUND_FIELD_COUNT; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const std::string name = descriptor_name(table, i);
        if (name != NAMES[k]) {
            return "el campo " + std::to_string(i + 1) + " es " + quoted(name) + ", no " +
                   quoted(NAMES[k]);
        }
        const unsigned char* descriptor = table.fields.data() + i * DBF_DESCRIPTOR_SIZE;
        if (descriptor[DESCRIPTOR_TYPE] != static_cast<unsigned char>(TYPES[k]) ||
            descriptor[DESCRIPTOR_WIDTH] != WIDTHS[k] ||
            descriptor[DESCRIPTOR_DECIMALS] != DECIMALS[k]) {
            return "el campo " + quoted(name) + " no es de tipo " + std::string(1, TYPES[k]) +
                   " y ancho " + std::to_string(WIDTHS[k]);
        }
    }
    return {};
}

void round_into_record(DbfTable& table, const RoundRecord& round) {
    table.record.assign(table.record.size(), ' ');
    if (round.date.year > 0) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", std::clamp(round.date.year, 1, 9999),
                      std::clamp(round.date.month, 1, 12), std::clamp(round.date.day, 1, 31));
        dbf_put_field(table, F_DATE, date);
    }
    put_text(table, F_PLAYER, round.player);
    for (int i = 0; i < PROBLEM_VALUE_COUNT; ++i) {
        put_number(table, F_TARGET + i, wide_of(round.problem.values[static_cast<std::size_t>(i)]));
    }
    put_text(table, F_RULES, round.rules);
    put_text(table, F_MODE, round.mode);
    if (round.value) {
        put_number(table, F_VALUE, wide_of(*round.value));
    }
    if (round.distance) {
        put_number(table, F_DISTANCE, Wide{false, *round.distance});
    }
    put_number(table, F_BEST, Wide{false, round.best_distance});
    put_number(table, F_SECONDS, wide_of(round.seconds));
    put_number(table, F_POINTS, wide_of(round.points));
    put_number(table, F_HINTS, wide_of(round.hints));
    if (round.rival) {
        put_number(table, F_RIVAL, wide_of(*round.rival));
    }
    if (round.difficulty) {
        put_number(table, F_DIFFICULTY, wide_of(*round.difficulty));
    }
}

RoundRecord round_from_record(const DbfTable& table) {
    RoundRecord round;
    round.date = date_of(table);
    round.player = trimmed(field_text(table, F_PLAYER));
    for (int i = 0; i < PROBLEM_VALUE_COUNT; ++i) {
        round.problem.values[static_cast<std::size_t>(i)] = small_of(table, F_TARGET + i);
    }
    round.rules = trimmed(field_text(table, F_RULES));
    round.mode = trimmed(field_text(table, F_MODE));
    round.value = signed_of(table, F_VALUE);
    round.distance = unsigned_of(table, F_DISTANCE);
    round.best_distance = unsigned_of(table, F_BEST).value_or(0);
    round.seconds = small_of(table, F_SECONDS);
    round.points = small_of(table, F_POINTS);
    round.hints = small_of(table, F_HINTS);
    round.rival = signed_of(table, F_RIVAL);
    if (const std::optional<int64_t> band = signed_of(table, F_DIFFICULTY)) {
        round.difficulty = static_cast<int32_t>(*band);
    }
    return round;
}

namespace {

// The named file open for update, or null with errno set.
DbfTablePtr open_for_update(const std::string& name, const DbfLockWait& wait,
                            RoundsResult& result) {
    auto file = std::make_unique<FileHandle>();
    file->name = name;
    file->file = open_regular_file(name, "r+b", file->created);
    if (file->file == nullptr) {
        result = {RoundsOutcome::cannot_open, {}, errno};
        return nullptr;
    }
    auto table = std::make_unique<DbfTable>();
    switch (dbf_attach(*table, std::move(file), DBF_UPDATE, wait)) {
        case DbfStatus::ok:
            return table;
        case DbfStatus::busy:
            result = {RoundsOutcome::busy, {}, 0};
            return nullptr;
        case DbfStatus::bad_format:
            result = {RoundsOutcome::not_rounds,
                      "su tamaño no concuerda con los registros que cuenta", 0};
            return nullptr;
        case DbfStatus::no_memory:
            result = {RoundsOutcome::no_memory, {}, 0};
            return nullptr;
        default:
            result = {RoundsOutcome::cannot_open, {}, errno};
            return nullptr;
    }
}

// A new, empty rounds table under the name, or the one another program
// made there first.
DbfTablePtr make_table(const std::string& name, const DbfLockWait& wait, RoundsResult& result) {
    auto table = std::make_unique<DbfTable>();
    if (dbf_lay_out(*table, round_field_list()) != DbfStatus::ok) {
        result = {RoundsOutcome::no_memory, {}, 0};
        return nullptr;
    }
    table->header[HEADER_CODE_PAGE] = CODE_PAGE_850;
    switch (dbf_make_file(*table, name)) {
        case DbfStatus::ok:
            return table;
        case DbfStatus::exists:
            return open_for_update(name, wait, result);
        case DbfStatus::no_memory:
            result = {RoundsOutcome::no_memory, {}, 0};
            return nullptr;
        default:
            result = {RoundsOutcome::cannot_open, {}, errno};
            return nullptr;
    }
}

}  // namespace

namespace {

// The named table open for reading, or null with why in `failed`.
DbfTablePtr open_for_reading(const std::string& name, RoundsResult& failed) {
    DbfStatus status = DbfStatus::ok;
    DbfTablePtr table = dbf_open_plain(name, status);
    const int cause = errno;
    switch (status) {
        case DbfStatus::ok:
            return table;
        case DbfStatus::bad_format:
            failed = {RoundsOutcome::not_rounds, "no es una tabla dBASE", 0};
            return nullptr;
        case DbfStatus::no_memory:
            failed = {RoundsOutcome::no_memory, {}, 0};
            return nullptr;
        default:
            failed = {RoundsOutcome::cannot_open, {}, cause};
            return nullptr;
    }
}

// Looked at for reading first: opening a file for update would finish an
// interrupted save of it, and a file that is not a rounds table is left
// exactly as it was. done when it is a rounds table; cannot_open with
// ENOENT when nothing has the name.
RoundsResult look_at(const std::string& name) {
    RoundsResult failed;
    DbfTablePtr table = open_for_reading(name, failed);
    if (!table) {
        return failed;
    }
    std::string fault = rounds_table_fault(*table);
    dbf_finish(*table, 0, 0, 0);
    if (!fault.empty()) {
        return {RoundsOutcome::not_rounds, fault, 0};
    }
    return {};
}

}  // namespace

RoundsResult rounds_append(const std::string& name, const RoundRecord& round,
                           const RoundDate& today, const DbfLockWait& wait) {
    try {
        dbf_remove_stray_temporaries(name);
        RoundsResult result = look_at(name);
        DbfTablePtr table;
        if (result.outcome == RoundsOutcome::done) {
            table = open_for_update(name, wait, result);
        } else if (result.outcome == RoundsOutcome::cannot_open && result.cause == ENOENT) {
            table = make_table(name, wait, result);
        }
        if (!table) {
            return result;
        }
        // Another program may have put something else under the name
        // since it was looked at.
        if (std::string fault = rounds_table_fault(*table); !fault.empty()) {
            dbf_finish(*table, today.year, today.month, today.day);
            return {RoundsOutcome::not_rounds, fault, 0};
        }
        round_into_record(*table, round);
        int32_t appended = 0;
        const bool added = dbf_append_record(*table, appended);
        if (!dbf_finish(*table, today.year, today.month, today.day) || !added) {
            return {RoundsOutcome::cannot_write, {}, 0};
        }
        return {};
    } catch (const std::bad_alloc&) {
        return {RoundsOutcome::no_memory, {}, 0};
    }
}

RoundsResult rounds_read(const std::string& name, std::vector<RoundRecord>& rounds) {
    rounds.clear();
    try {
        RoundsResult result;
        DbfTablePtr table = open_for_reading(name, result);
        if (!table) {
            return result;
        }
        if (std::string fault = rounds_table_fault(*table); !fault.empty()) {
            result = {RoundsOutcome::not_rounds, fault, 0};
        } else {
            rounds.reserve(static_cast<std::size_t>(table->record_count));
            for (int32_t n = 0; n < table->record_count && dbf_read_record(*table, n); ++n) {
                rounds.push_back(round_from_record(*table));
            }
        }
        dbf_finish(*table, 0, 0, 0);
        return result;
    } catch (const std::bad_alloc&) {
        rounds.clear();
        return {RoundsOutcome::no_memory, {}, 0};
    }
}
