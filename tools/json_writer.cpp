// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_writer.h"

#include <cstdio>

#include "solver/operation_list.h"
#include "system/decimal_text.h"

namespace {

// What stands before a value: a comma after the first.
void separate(JsonWriter& json) {
    if (!json.first)
        json.out += ',';
    json.first = false;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    out += '"';
}

void append_fixed(std::string& out, double number) {
    out += fixed_decimal_text(number, 6);
}

void json_begin_object(JsonWriter& json) {
    separate(json);
    json.out += '{';
    json.first = true;
}

void json_end_object(JsonWriter& json) {
    json.out += '}';
    json.first = false;
}

void json_key(JsonWriter& json, std::string_view name) {
    separate(json);
    append_json_string(json.out, name);
    json.out += ':';
    // The value that follows is not a new member.
    json.first = true;
}

void json_begin_array(JsonWriter& json) {
    separate(json);
    json.out += '[';
    json.first = true;
}

void json_end_array(JsonWriter& json) {
    json.out += ']';
    json.first = false;
}

void json_number(JsonWriter& json, int64_t number) {
    separate(json);
    append_number(json.out, number);
}

void json_bool(JsonWriter& json, bool truth) {
    separate(json);
    json.out += truth ? "true" : "false";
}

void json_string(JsonWriter& json, std::string_view text) {
    separate(json);
    append_json_string(json.out, text);
}

void json_null(JsonWriter& json) {
    separate(json);
    json.out += "null";
}

void json_fixed(JsonWriter& json, double number) {
    separate(json);
    append_fixed(json.out, number);
}
