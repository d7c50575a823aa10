// SPDX-License-Identifier: GPL-3.0-or-later
// The cause of a failed system call in the programs' Spanish, for the
// causes users meet; any other keeps the system's own text.
#pragma once

#include <string>

// Such as "no existe" for ENOENT or "no queda espacio en el disco" for
// ENOSPC; written to follow a colon in a message.
std::string system_error_text(int error);
