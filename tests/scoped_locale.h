// SPDX-License-Identifier: GPL-3.0-or-later
// Sets the character type locale (LC_CTYPE) for one test and puts the one
// before back afterwards.
#pragma once

#include <clocale>
#include <string>

struct ScopedCtype {
    std::string before;
    bool set = false;

    explicit ScopedCtype(const char* name) : before(std::setlocale(LC_CTYPE, nullptr)) {
        set = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~ScopedCtype() { std::setlocale(LC_CTYPE, before.c_str()); }
    ScopedCtype(const ScopedCtype&) = delete;
    ScopedCtype& operator=(const ScopedCtype&) = delete;
};
