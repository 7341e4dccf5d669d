# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages vestrano(1) and vestrano-cli(1), in English under share/man/man1 and in Italian,
# the programs' language, under share/man/it/man1, gzipped: man shows each user the page of their
# language. vestrano-cli's pages are made by help2man: the Italian one from the built program's
# --help and --version, so the two never drift apart, the English one from the English text of
# that help, printed by vestrano-cli-english (src/cli/EnglishHelp.cpp); the synopsis and option
# list of both come from the options' table (src/cli/Options.h). The window's pages come from
# short scdoc sources; they name the guide where it is installed, so they are written again when
# installed, with the prefix of that install (a package's own, /usr, is not the build's).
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
# Each language's pages: the folder below man_dir they are made in, and where they are installed.
set(languages it en)
set(it_install_dir ${CMAKE_INSTALL_MANDIR}/it/man1)
set(en_install_dir ${CMAKE_INSTALL_MANDIR}/man1)
set(it_scdoc vestrano.1.scd.in)
set(en_scdoc vestrano.en.1.scd.in)
foreach(language ${languages})
  set(${language}_pages)
endforeach()

set(window_pages)
if(TARGET vestrano)
  if(SCDOC AND GZIP)
    foreach(language ${languages})
      set(dir ${man_dir}/${language})
      set(source ${man_source}/${${language}_scdoc})
      # Written in the build for the configured prefix, so that a fault in the source shows when
      # building; installed as written again below.
      configure_file(${source} ${dir}/vestrano.1.scd @ONLY)
      add_custom_command(
        OUTPUT ${dir}/vestrano.1
        COMMAND sh -c "\"$1\" < \"$2\" > \"$3\"" sh ${SCDOC} ${dir}/vestrano.1.scd ${dir}/vestrano.1
        DEPENDS ${dir}/vestrano.1.scd
        COMMENT "Writing the manual page vestrano(1), ${language}"
        VERBATIM)
      list(APPEND window_pages ${dir}/vestrano.1)
      install(CODE "
        block()
          set(source \"${source}\")
          set(work_dir \"${dir}/installed\")
          set(destination \"${${language}_install_dir}\")
          set(datadir \"${CMAKE_INSTALL_DATADIR}\")
          set(PROJECT_VERSION \"${PROJECT_VERSION}\")
          set(SCDOC \"${SCDOC}\")
          set(GZIP \"${GZIP}\")
          include(\"${CMAKE_CURRENT_LIST_DIR}/InstallWindowManPage.cmake\")
        endblock()")
    endforeach()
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
    OUTPUT ${man_dir}/it/vestrano-cli.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}/it
    COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${locale_dir}
            ${HELP2MAN} --locale=it_IT.UTF-8 --no-info --section=1
            --include=${man_source}/vestrano-cli.h2m --output=${man_dir}/it/vestrano-cli.1
            $<TARGET_FILE:vestrano-cli>
    DEPENDS vestrano-cli ${man_source}/vestrano-cli.h2m ${locale_dir}/it_IT.UTF-8/LC_CTYPE
    COMMENT "Writing the manual page vestrano-cli(1) from vestrano-cli --help"
    VERBATIM)
  add_custom_command(
    OUTPUT ${man_dir}/en/vestrano-cli.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}/en
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
            ${HELP2MAN} --locale=C --no-info --section=1
            --include=${man_source}/vestrano-cli.en.h2m --output=${man_dir}/en/vestrano-cli.1
            $<TARGET_FILE:vestrano-cli-english>
    DEPENDS vestrano-cli-english ${man_source}/vestrano-cli.en.h2m
    COMMENT "Writing the English manual page vestrano-cli(1)"
    VERBATIM)
  foreach(language ${languages})
    list(APPEND ${language}_pages vestrano-cli.1)
  endforeach()
else()
  message(WARNING "help2man, localedef or gzip not found: the manual page vestrano-cli(1) is not made")
endif()

set(compressed_pages)
foreach(language ${languages})
  set(dir ${man_dir}/${language})
  set(compressed)
  foreach(page ${${language}_pages})
    add_custom_command(
      OUTPUT ${dir}/${page}.gz
      COMMAND ${GZIP} -9 -n -f -k ${dir}/${page}
      DEPENDS ${dir}/${page}
      VERBATIM)
    list(APPEND compressed ${dir}/${page}.gz)
  endforeach()
  if(compressed)
    install(FILES ${compressed} DESTINATION ${${language}_install_dir})
    list(APPEND compressed_pages ${compressed})
  endif()
endforeach()
if(compressed_pages OR window_pages)
  add_custom_target(vestrano_man_pages ALL DEPENDS ${compressed_pages} ${window_pages})
endif()
