// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/system_error.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

TEST(SystemError, TheCausesUsersMeetAreInSpanish) {
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "no existe"},
        {EACCES, "no hay permiso"},
        {EISDIR, "es una carpeta"},
        {ENOSPC, "no queda espacio en el disco"},
        {EROFS, "el sistema de ficheros es de solo lectura"},
        {EIO, "error de entrada/salida"},
        {EFBIG, "el fichero es demasiado grande"},
        {EMFILE, "hay demasiados ficheros abiertos"},
        {ENOMEM, "falta memoria"},
        {ETXTBSY, "está en uso por otro programa"},
        {EBUSY, "está en uso por otro programa"},
        {EAGAIN, "cambia mientras se abre"},
        {ELOOP, "hay demasiados enlaces simbólicos seguidos"},
        {ENXIO, "no es un dispositivo que exista"},
        {EBADF, "no está abierto"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(system_error_text(c.error), c.text) << c.error;
}

TEST(SystemError, AnyOtherCauseKeepsTheSystemsText) {
    // EXDEV has no case in the switch. Comparing with strerror instead of a written text keeps the
    // test independent of the system's wording and language.
    EXPECT_EQ(system_error_text(EXDEV), std::strerror(EXDEV));
}

TEST(SystemError, AClosedStandardStreamIsToldAsSuch) {
    const struct {
        StandardStream stream;
        int error;
        std::string text;
    } cases[] = {
        {StandardStream::Output, EBADF, "la salida está cerrada"},
        {StandardStream::Input, EBADF, "la entrada está cerrada"},
        {StandardStream::Output, ENOSPC, "no queda espacio en el disco"},
        {StandardStream::Input, EISDIR, "es una carpeta"},
        {StandardStream::Output, EXDEV, std::strerror(EXDEV)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(standard_stream_error_text(c.stream, c.error), c.text) << c.error;
}
