# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages vestrano(1) and vestrano-cli(1), in Italian like the programs, installed
# gzipped under share/man/man1. vestrano-cli's page is made by help2man from the built program's
# --help and --version, so the two never drift apart; the window's from a short scdoc source.
# Windows has no manual pages; a cross build for another Linux cannot run vestrano-cli --help.
if(WIN32)
  return()
endif()

find_program(SCDOC scdoc)
find_program(HELP2MAN help2man)
find_program(LOCALEDEF localedef)
find_program(GZIP gzip)

set(man_source ${PROJECT_SOURCE_DIR}/docs/man)
set(man_dir ${PROJECT_BINARY_DIR}/man)
set(man_pages)

if(TARGET vestrano)
  if(SCDOC AND GZIP)
    configure_file(${man_source}/vestrano.1.scd.in ${man_dir}/vestrano.1.scd @ONLY)
    add_custom_command(
      OUTPUT ${man_dir}/vestrano.1
      COMMAND sh -c "\"$1\" < \"$2\" > \"$3\"" sh ${SCDOC} ${man_dir}/vestrano.1.scd
              ${man_dir}/vestrano.1
      DEPENDS ${man_dir}/vestrano.1.scd
      COMMENT "Writing the manual page vestrano(1)"
      VERBATIM)
    list(APPEND man_pages vestrano.1)
  else()
    message(WARNING "scdoc or gzip not found: the manual page vestrano(1) is not made")
  endif()
endif()

if(CMAKE_CROSSCOMPILING)
  message(STATUS "Cross build: the manual page vestrano-cli(1) is not made")
elseif(HELP2MAN AND LOCALEDEF AND GZIP)
  # help2man writes an Italian page (headings, date) under an Italian locale; one is compiled
  # into the build tree, so the build needs no locale set up on the system.
  set(locale_dir ${PROJECT_BINARY_DIR}/locale)
  add_custom_command(
    OUTPUT ${locale_dir}/it_IT.UTF-8/LC_CTYPE
    COMMAND ${CMAKE_COMMAND} -E make_directory ${locale_dir}
    COMMAND ${LOCALEDEF} -i it_IT -f UTF-8 ${locale_dir}/it_IT.UTF-8
    COMMENT "Compiling the it_IT.UTF-8 locale for help2man")
  add_custom_command(
    OUTPUT ${man_dir}/vestrano-cli.1
    COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${locale_dir}
            ${HELP2MAN} --locale=it_IT.UTF-8 --no-info --section=1
            --include=${man_source}/vestrano-cli.h2m --output=${man_dir}/vestrano-cli.1
            $<TARGET_FILE:vestrano-cli>
    DEPENDS vestrano-cli ${man_source}/vestrano-cli.h2m ${locale_dir}/it_IT.UTF-8/LC_CTYPE
    COMMENT "Writing the manual page vestrano-cli(1) from vestrano-cli --help"
    VERBATIM)
  list(APPEND man_pages vestrano-cli.1)
else()
  message(WARNING "help2man, localedef or gzip not found: the manual page vestrano-cli(1) is not made")
endif()

set(compressed_pages)
foreach(page ${man_pages})
  add_custom_command(
    OUTPUT ${man_dir}/${page}.gz
    COMMAND ${GZIP} -9 -n -f -k ${man_dir}/${page}
    DEPENDS ${man_dir}/${page}
    VERBATIM)
  list(APPEND compressed_pages ${man_dir}/${page}.gz)
endforeach()
if(compressed_pages)
  add_custom_target(vestrano_man_pages ALL DEPENDS ${compressed_pages})
  install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
