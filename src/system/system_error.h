// SPDX-License-Identifier: GPL-3.0-or-later
// The cause of a failed system call in the programs' Spanish, for the
// causes users meet; any other keeps the system's own text.
#pragma once

#include <string>

// Such as "no existe" for ENOENT or "no queda espacio en el disco" for
// ENOSPC; written to follow a colon in a message.
std::string system_error_text(int error);

// The same for a failure on standard input or output, said where it is
// written: a closed one (EBADF, whose text above is the neutral "no está
// abierto") is "la entrada está cerrada" or "la salida está cerrada".
enum class StandardStream { Input, Output };
std::string standard_stream_error_text(StandardStream stream, int error);
