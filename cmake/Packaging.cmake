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
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(size 16 32 48 256)
    install(FILES ${VESTRANO_ICON_DIR}/vestrano-${size}.png
            DESTINATION ${hicolor}/${size}x${size}/apps RENAME ${VESTRANO_APP_ID}.png)
  endforeach()
  install(FILES ${VESTRANO_ICON_DIR}/vestrano.svg
          DESTINATION ${hicolor}/scalable/apps RENAME ${VESTRANO_APP_ID}.svg)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vestrano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vestrano")
set(CPACK_PACKAGE_CONTACT "Vestrano developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Crittografia di file di testo con una chiave breve")
set(CPACK_PACKAGE_DESCRIPTION
    "Vestrano codifica un file di testo in undici righe di coppie esadecimali sotto una chiave\n\
da uno a quattro caratteri, e riporta in chiaro un file così codificato. Comprende la\n\
finestra grafica vestrano e il comando vestrano-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# dpkg-shlibdeps finds the Qt 6 and C++ libraries the programs link; the icon theme the desktop
# icons go into is not linked, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
include(CPack)
