# Installation layout and the Debian package: `cpack -G DEB --config build/CPackConfig.cmake`
# writes build/deza-redact_<version>_amd64.deb.
include(GNUInstallDirs)

install(TARGETS deza-redact deza-redact-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/deza-redact.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DEZA_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
  RENAME deza-redact.png)
install(FILES ${DEZA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME deza-redact.svg)

set(CPACK_PACKAGE_NAME deza-redact)
set(CPACK_PACKAGE_VENDOR "Deza Redact")
set(CPACK_PACKAGE_CONTACT "Deza Redact developers <developers@deza-redact.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Remove personal details from documents on your own computer")
set(CPACK_PACKAGE_DESCRIPTION "Deza Redact replaces person names, places, dates, e-mail addresses, \
phone numbers and GPS coordinates in .docx, .md, .txt, .srt and .vtt documents by numbered \
placeholders, on the user's own computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package and cpack's work folder go into the build tree, wherever cpack is run from.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies are the packages of the shared libraries the programs link: dpkg-shlibdeps
# (dpkg-dev) finds them for each file that `file` reports as a program, so cpack needs both
# (scripts/install-system-packages.sh installs them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
