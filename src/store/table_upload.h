// SPDX-License-Identifier: GPL-3.0-or-later
// A table brought from elsewhere, as the page's "Cargar una tabla" gives
// it: it takes the place of the problem database only when the table
// layer reads it whole as a problem table.
#pragma once

#include <string>

// Puts the file at uploaded (a system path) under table_name (code page
// 850, as the Fichero option holds it, relative to the current folder),
// replacing what was there. Returns "" when it did; otherwise the
// program's message (code page 850) and nothing replaced. The uploaded
// file is gone afterwards either way.
std::string store_take_table(const std::string& uploaded, const std::string& table_name);
