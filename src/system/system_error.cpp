// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/system_error.h"

#include <cerrno>
#include <cstring>

std::string system_error_text(int error) {
    switch (error) {
        case ENOENT:
            return "no existe";
        case EACCES:
        case EPERM:
            return "no hay permiso";
        case EISDIR:
            return "es una carpeta";
        case ENOTDIR:
            return "una parte del camino no es una carpeta";
        case ENOSPC:
        case EDQUOT:
            return "no queda espacio en el disco";
        case EROFS:
            return "el sistema de ficheros es de solo lectura";
        case EIO:
            return "error de entrada/salida";
        case EFBIG:
            return "el fichero es demasiado grande";
        case EMFILE:
        case ENFILE:
            return "hay demasiados ficheros abiertos";
        case ENOMEM:
            return "falta memoria";
        case EBUSY:
        case ETXTBSY:
            return "está en uso por otro programa";
        case ENAMETOOLONG:
            return "el nombre es demasiado largo";
        case EAGAIN:
            return "cambia mientras se abre";
        case ELOOP:
            return "hay demasiados enlaces simbólicos seguidos";
        case ENXIO:
            return "no es un dispositivo que exista";
        case EBADF:
            return "no está abierto";
        default:
            return std::strerror(error);
    }
}

std::string standard_stream_error_text(StandardStream stream, int error) {
    if (error == EBADF)
        return stream == StandardStream::Input ? "la entrada está cerrada"
                                               : "la salida está cerrada";
    return system_error_text(error);
}
