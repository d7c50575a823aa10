# SPDX-License-Identifier: GPL-3.0-or-later
# Run when installing (doc/CMakeLists.txt sets its variables): the manual
# pages with the version and with the folders of this install, under the
# prefix it was given, compressed as Debian has them (no name or time in
# the gzip header, so the same pages make the same bytes).
foreach(dir DOCDIR DATADIR)
  if(NOT IS_ABSOLUTE "${NUMERANTE_${dir}}")
    set(NUMERANTE_${dir} "${CMAKE_INSTALL_PREFIX}/${NUMERANTE_${dir}}")
  endif()
  string(REPLACE "-" "\\-" NUMERANTE_${dir} "${NUMERANTE_${dir}}")
endforeach()
foreach(page IN LISTS NUMERANTE_PAGES)
  get_filename_component(name "${page}" NAME)
  configure_file("${page}" "${NUMERANTE_PAGES_DIR}/${name}" @ONLY)
  execute_process(COMMAND gzip -9 -n -f -k "${name}" WORKING_DIRECTORY "${NUMERANTE_PAGES_DIR}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
