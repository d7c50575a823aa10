// The problems of a problem database for numerante-solve: every record in
// order, read through the table layer without any screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solve_input.h"

// One entry a record, each with its record number counted from 1 (as the
// program's browser shows it); a record the file does not hold is an
// invalid entry. Nothing, with the reason in error, when the file cannot be
// read or is not a table with the seven fields of a problem.
std::optional<std::vector<ProblemEntry>> problems_from_database(const std::string& name,
                                                                std::string& error);
