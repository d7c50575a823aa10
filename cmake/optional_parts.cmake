# SPDX-License-Identifier: GPL-3.0-or-later
# The tests and the benchmarks need libraries a packager's build does not:
# each is AUTO by default (built where its library is found), ON (its
# library required) or OFF, and a status line names the option either way.
#
#   numerante_optional_part(OPTION PACKAGE DEBIAN_PACKAGE DESCRIPTION)
#
# leaves OPTION set to ON or OFF for the rest of the configure.
macro(numerante_optional_part option package debian what)
  set(${option} AUTO CACHE STRING "Build ${what}: AUTO (where ${package} is found), ON or OFF")
  set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${option}}" _numerante_wanted)
  if(_numerante_wanted STREQUAL "AUTO")
    find_package(${package} QUIET)
    if(${package}_FOUND)
      set(${option} ON)
      message(STATUS "Building ${what} (${package} found; -D${option}=OFF leaves them out)")
    else()
      set(${option} OFF)
      message(STATUS "Not building ${what}: ${package} not found "
                     "(Debian: ${debian}; -D${option}=ON requires it)")
    endif()
  elseif(${option})
    find_package(${package} QUIET)
    if(NOT ${package}_FOUND)
      message(FATAL_ERROR "-D${option}=ON needs ${package} (Debian: ${debian}); "
                          "-D${option}=OFF leaves ${what} out")
    endif()
    set(${option} ON)
    message(STATUS "Building ${what} (-D${option}=OFF leaves them out)")
  else()
    set(${option} OFF)
    message(STATUS "Not building ${what} (-D${option}=ON or AUTO builds them)")
  endif()
  unset(_numerante_wanted)
endmacro()
