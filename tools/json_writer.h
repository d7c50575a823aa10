// SPDX-License-Identifier: GPL-3.0-or-later
// The one place numerante-solve writes JSON: an object of members in the
// order they are added, commas and escapes done here, so that whoever adds
// a key writes only its name and its value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Writes into `out`, which it appends to; `out` must outlive it. Arrays
// nest one level: a member may be an array of values or of arrays.
struct JsonWriter {
    std::string& out;
    // Whether the next value of the open object or array is its first.
    bool first = true;

    explicit JsonWriter(std::string& text) : out(text) {}
};

void json_begin_object(JsonWriter& json);
void json_end_object(JsonWriter& json);

// The member's name; then its value (json_number, json_bool, json_string,
// json_null, json_fixed) or an array (json_begin_array ... json_end_array).
void json_key(JsonWriter& json, std::string_view name);

void json_begin_array(JsonWriter& json);
void json_end_array(JsonWriter& json);

void json_number(JsonWriter& json, int64_t number);
void json_bool(JsonWriter& json, bool truth);
void json_string(JsonWriter& json, std::string_view text);
void json_null(JsonWriter& json);
// A number with six decimals and a full stop whatever the locale.
void json_fixed(JsonWriter& json, double number);

// The text as a JSON string, quotes and escapes included: '"', '\\' and
// the control characters escaped, the rest (UTF-8 included) as it is.
void append_json_string(std::string& out, std::string_view text);

// Six decimals and a full stop whatever the locale, as the answers write
// times.
void append_fixed(std::string& out, double number);
