// SPDX-License-Identifier: GPL-3.0-or-later
// Writes problem databases for tests through the table layer alone (no
// screen, no questions): the problems in order, closed with the date.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "db/dbf_core.h"
#include "db/problem_fields.h"

inline FileHandlePtr open_test_stream(const std::string& name, const char* mode) {
    auto handle = std::make_unique<FileHandle>();
    handle->name = name;
    handle->file = std::fopen(name.c_str(), mode);
    if (handle->file == nullptr) {
        return nullptr;
    }
    return handle;
}

// True when every write succeeded.
inline bool write_problem_table(const std::string& name, const std::vector<Problem>& problems,
                                int year = 2026, int month = 12, int day = 22) {
    DbfTable table;
    if (dbf_lay_out(table, problem_field_list()) != DbfStatus::ok) {
        return false;
    }
    FileHandlePtr file = open_test_stream(name, "wb+");
    if (!file || !dbf_write_new(table, std::move(file))) {
        return false;
    }
    bool written = true;
    for (const Problem& problem : problems) {
        problem_into_record(table, problem);
        int32_t n = 0;
        written = dbf_append_record(table, n) && written;
    }
    return dbf_finish(table, year, month, day) && written;
}

// Problems told apart by their target: 100 + i, numbers 1 to 6.
inline std::vector<Problem> numbered_problems(int count) {
    std::vector<Problem> problems;
    for (int i = 0; i < count; ++i) {
        problems.push_back(Problem{{100 + i, 1, 2, 3, 4, 5, 6}});
    }
    return problems;
}
