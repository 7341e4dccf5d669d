# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Vestrano as a desktop program, and its packages: on Linux the Debian package, on
# Windows an installer and a portable ZIP (with the Qt and run-time libraries of
# cmake/WindowsDeploy.cmake).
#   cmake --install build --prefix /usr     (DESTDIR= for a staging tree)
#   cpack --config build/CPackConfig.cmake  (run inside build/: vestrano_<version>_<arch>.deb;
#                                            vestrano-<version>-win64.exe and .zip on Windows)

foreach(program vestrano vestrano-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(CMAKE_STRIP AND NOT WIN32)
      # A stripped install (cpack, cmake --install --strip) also drops the compilers' notes, as
      # Debian's own packaging tools do.
      install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
          execute_process(
            COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
    endif()
  endif()
endforeach()

# The help window looks for the guide at <bin>/../share/vestrano/guida.html.
set(guide ${PROJECT_SOURCE_DIR}/resources/guide/guida.html)
if(EXISTS ${guide})
  install(FILES ${guide} DESTINATION ${CMAKE_INSTALL_DATADIR}/vestrano)
endif()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
  return()
endif()

if(TARGET vestrano)
  install(FILES ${PROJECT_BINARY_DIR}/resources/${VESTRANO_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The type of the encoded files, which the desktop entry opens.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/${VESTRANO_APP_ID}.mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VESTRANO_APP_ID}.xml)
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size 16 32 48 256)
    install(FILES ${VESTRANO_ICON_DIR}/vestrano-${size}.png
            DESTINATION ${hicolor}/${size}x${size}/apps RENAME ${VESTRANO_APP_ID}.png)
  endforeach()
  install(FILES ${VESTRANO_ICON_DIR}/vestrano.svg
          DESTINATION ${hicolor}/scalable/apps RENAME ${VESTRANO_APP_ID}.svg)
endif()

if(TARGET vestrano)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/${VESTRANO_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

include(cmake/ManPages.cmake)

if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/vestrano-cli.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vestrano-cli)

  # What Debian asks of every package: the copyright in its machine-readable form, and the
  # changelog, gzipped as a native package's changelog.gz.
  set(changelog ${PROJECT_BINARY_DIR}/changelog)
  add_custom_command(
    OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/debian/changelog ${changelog}
    COMMAND gzip -9 -n -f ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog
    VERBATIM)
  add_custom_target(vestrano_changelog ALL DEPENDS ${changelog}.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${changelog}.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vestrano)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vestrano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vestrano")
# A contact on a reserved domain until the project has one of its own.
set(CPACK_PACKAGE_CONTACT "The Vestrano developers <vestrano@example.org>")
# What it does, in English and Italian: an encoding that hides a text from a glance, which no one
# should take for a protection of secrets.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text encoding with a short key that hides text from a glance")
set(CPACK_PACKAGE_DESCRIPTION
    "Vestrano encodes the first eleven lines of a text file as lines of hexadecimal\n\
pairs under a key of one to four characters, and decodes them back. The\n\
encoding hides a text from a glance only: anyone who sets out to read it\n\
recovers the key from the encoded file in moments. The package holds the\n\
window vestrano, in Italian, and the command vestrano-cli.\n\
.\n\
Vestrano codifica le prime undici righe di un file di testo in righe di\n\
coppie esadecimali con una chiave da uno a quattro caratteri, e le riporta al\n\
testo di partenza. La codifica nasconde un testo solo a un'occhiata: chi si\n\
mette a leggerlo ritrova la chiave dal file codificato in un attimo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# dpkg-shlibdeps finds the Qt 6 and C++ libraries the programs link; the icon theme the desktop
# icons go into is not linked, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme")
# Qt's Italian texts for the standard dialogs; without them those dialogs speak English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)
