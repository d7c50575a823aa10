# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by scripts/package (cpack -G DEB) from an
# installed tree; its dependencies are computed from the programs' shared
# libraries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
# The package's tree is installed with the prefix /usr (into a DESTDIR),
# so what an install writes of its own folders (the manual pages) is true
# of the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# The folders CPack makes of its own are 0755 too, as those the install
# makes (CMakeLists.txt).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PACKAGE_NAME numerante)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's version names the release it was built for (2.1~deb12),
# since its dependencies are that release's libraries; the programs' own
# version stays the project's.
cmake_host_system_information(RESULT numerante_distribution QUERY DISTRIB_ID)
cmake_host_system_information(RESULT numerante_release QUERY DISTRIB_VERSION_ID)
set(numerante_suffix "")
if(numerante_distribution STREQUAL "debian" AND numerante_release MATCHES "^([0-9]+)")
  set(numerante_suffix "deb${CMAKE_MATCH_1}")
endif()
set(NUMERANTE_PACKAGE_RELEASE "${numerante_suffix}" CACHE STRING
    "The release the package is for, after its version and a ~ (empty: none)")
if(NUMERANTE_PACKAGE_RELEASE)
  set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}~${NUMERANTE_PACKAGE_RELEASE}")
endif()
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
# A cross build (cmake/aarch64-linux-gnu.cmake) is a package of the
# machine it is for, not of the one that built it.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
include(CPack)
