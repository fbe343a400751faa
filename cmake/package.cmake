# Installation layout and the Debian package: `cpack -G DEB --config build/CPackConfig.cmake`
# writes build/deza-redact_<version>_amd64.deb.
include(GNUInstallDirs)

install(TARGETS deza-redact deza-redact-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/deza-redact.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DEZA_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
  RENAME deza-redact.png)
install(FILES ${DEZA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME deza-redact.svg)

# The manual pages and the changelog go in compressed as `gzip -9n` leaves them: no name or
# time stamp inside, so that every build of the package holds the same bytes.
find_program(DEZA_GZIP gzip REQUIRED)
set(compressed_documents "")
foreach(document IN ITEMS deza-redact.1 deza-redact-cli.1 changelog)
  set(copy ${CMAKE_BINARY_DIR}/packaging/${document})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/${document} ${copy}
    COMMAND ${DEZA_GZIP} -9nf ${copy}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${document}
    VERBATIM)
  list(APPEND compressed_documents ${copy}.gz)
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed_documents})
install(FILES ${CMAKE_BINARY_DIR}/packaging/deza-redact.1.gz ${CMAKE_BINARY_DIR}/packaging/deza-redact-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The user guide that About opens: one HTML page, pictures inside, written beside the
# program so that a build run from its folder finds it too.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB guide_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/screenshots/*.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/user-guide.html
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/user_guide_html.py
    ${CMAKE_SOURCE_DIR}/docs/user-guide.md ${CMAKE_BINARY_DIR}/user-guide.html
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/user_guide_html.py ${CMAKE_SOURCE_DIR}/docs/user-guide.md ${guide_pictures}
  VERBATIM)
add_custom_target(user_guide ALL DEPENDS ${CMAKE_BINARY_DIR}/user-guide.html)
add_dependencies(deza-redact user_guide)

# The package is its own upstream (a native package), so its changelog is changelog.gz.
# The README and the pages beside it are the project's documentation, kept for reference.
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/user-guide.html
  README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/deza-redact)
install(FILES docs/detection.md docs/command-line.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/deza-redact/docs)
install(DIRECTORY docs/screenshots DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/deza-redact/docs)

set(CPACK_PACKAGE_NAME deza-redact)
set(CPACK_PACKAGE_VENDOR "Deza Redact")
set(CPACK_PACKAGE_CONTACT "Deza Redact developers <developers@deza-redact.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Remove personal details from documents on your own computer")
# One paragraph in lines short enough for a terminal; CPack indents them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Deza Redact replaces person names, places, dates, e-mail addresses, phone"
  "numbers and GPS coordinates in Word (.docx), Markdown (.md), plain text (.txt)"
  "and subtitle (.srt, .vtt) documents by numbered placeholders, on the user's"
  "own computer. Every occurrence of one value gets the same placeholder, and"
  "everything else in the document is written back unchanged."
  ""
  "Documents in English, German, Spanish, French and Italian. A setup downloads"
  "the language pipelines into the user's data folder once; redaction then"
  "works offline. The package holds the desktop program deza-redact and the"
  "command-line program deza-redact-cli.")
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
# "Go to document folder" asks the file manager over the session bus, and else opens the folder
# with the desktop's default handler (GIO, which the programs link).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "default-dbus-session-bus | dbus-session-bus")
include(CPack)
