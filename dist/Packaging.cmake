# The Debian package (cpack -G DEB in the build folder): what cmake --install
# puts under /usr, with its dependencies computed from the binary and the
# udev rule applied at installation.
include(GNUInstallDirs)

set(ZR417A_MAINTAINER "ZR417A developers <zr417a@example.org>" CACHE STRING
  "Maintainer named in the Debian package")
set(ZR417A_DEB_RELEASE 1)
set(ZR417A_DEB_VERSION ${PROJECT_VERSION}-${ZR417A_DEB_RELEASE})
set(ZR417A_CHANGELOG_DATE "Sun, 13 Dec 2026 00:00:00 +0000")

# Debian's own files: copyright and the compressed changelog.
set(deb_dir ${CMAKE_CURRENT_BINARY_DIR}/deb)
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/changelog.in ${deb_dir}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${deb_dir}/changelog.Debian.gz
  COMMAND gzip -9 -n -c ${deb_dir}/changelog.Debian > ${deb_dir}/changelog.Debian.gz
  DEPENDS ${deb_dir}/changelog.Debian
  VERBATIM)
add_custom_target(zr417a-deb-changelog ALL DEPENDS ${deb_dir}/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/copyright ${deb_dir}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zr417a)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zr417a)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zr417a)
set(CPACK_PACKAGE_VENDOR "ZR417A developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZR417A_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop companion of the ZR417A digital multimeter")
set(CPACK_PACKAGE_DESCRIPTION
  "Reads the ZR417A handheld multimeter over its USB cable (CP2110 or CH9329
bridge): live reading on a virtual LCD and a live chart, remote mode, range,
REL, Max/Min and Hold, a record log that is saved, loaded and printed, and the
readings and recordings stored on the meter. A built-in simulated meter lets
every feature be tried without one.")
# Installed as the deb does it: under /usr, into a staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZR417A_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The manual opens in the desktop's PDF viewer through xdg-open; the LCD's
# digits look like the meter's with the seven-segment font; Qt's own
# translations put the standard buttons and file dialogs in the user's
# language too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dseg, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_LIST_DIR}/deb/postinst ${CMAKE_CURRENT_LIST_DIR}/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
