# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by scripts/package (cpack -G DEB) from an
# installed tree; its dependencies are computed from the programs' shared
# libraries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numerante)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Proyecto Numerante")
set(CPACK_PACKAGE_CONTACT "Proyecto Numerante <numerante@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "numbers round solver for the terminal, in Spanish")
set(CPACK_PACKAGE_DESCRIPTION "\
Numerante solves the numbers round of a television quiz: six small numbers\n\
and a target, the four operations, each number used at most once. It is a\n\
keyboard-driven program for an 80x25 text terminal, in Spanish, with a\n\
problem database in a dBASE III file. numerante-solve answers problems from\n\
the command line with the same engine.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Proyecto Numerante <numerante@example.org>")
# A solver of arithmetic problems, not a game to play: math, with the
# programs in /usr/bin where a shell user looks for a command.
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
