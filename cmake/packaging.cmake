# What `cmake --install` puts on a machine, and the package CPack builds from it: on Linux a
# Debian package (`make install`, `make package`), for Windows the .exe's resource and a zip
# (`make windows`).
include(GNUInstallDirs)

set(ZZ_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ZZ_DOC_FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md)
set(ZZ_FONT_LICENCE ${CMAKE_SOURCE_DIR}/scripts/builtin-font/LICENSE-source-font.txt)

set(CPACK_PACKAGE_NAME zizezed)
set(CPACK_PACKAGE_VENDOR "The zizezed developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  enable_language(RC)
  configure_file(${ZZ_PACKAGING}/windows/zizezed.manifest.in ${CMAKE_BINARY_DIR}/packaging/zizezed.manifest @ONLY)
  configure_file(${ZZ_PACKAGING}/windows/zizezed.rc.in ${CMAKE_BINARY_DIR}/packaging/zizezed.rc @ONLY)
  target_sources(zizezed PRIVATE ${CMAKE_BINARY_DIR}/packaging/zizezed.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/zizezed.rc PROPERTIES
    OBJECT_DEPENDS "${ZZ_PACKAGING}/icons/zizezed.ico;${CMAKE_BINARY_DIR}/packaging/zizezed.manifest")

  # The zip: one folder with the .exe, the README and the licences.
  install(TARGETS zizezed RUNTIME DESTINATION .)
  install(FILES ${ZZ_DOC_FILES} DESTINATION .)
  install(FILES ${ZZ_FONT_LICENCE} DESTINATION . RENAME LICENSE-builtin-font.txt)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME zizezed-${PROJECT_VERSION}-windows-x86_64)
  include(CPack)
  return()
endif()

install(TARGETS zizezed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian keeps manual pages compressed; gzip -n leaves out the time, so a rebuild is identical.
configure_file(${ZZ_PACKAGING}/zizezed.1.in ${CMAKE_BINARY_DIR}/packaging/zizezed.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/zizezed.1.gz
  COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/packaging/zizezed.1
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/zizezed.1
  COMMENT "Compressing the manual page")
add_custom_target(zz_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/zizezed.1.gz)

# The package's copyright file: the program's licence, then the note of the font the built-in
# glyphs are rendered from.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE ZZ_LICENCE_TEXT)
file(READ ${ZZ_FONT_LICENCE} ZZ_FONT_LICENCE_TEXT)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright
  "zizezed ${PROJECT_VERSION}\n\n${ZZ_LICENCE_TEXT}\n\n${ZZ_FONT_LICENCE_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${ZZ_FONT_LICENCE})

install(FILES ${ZZ_PACKAGING}/zizezed.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZZ_PACKAGING}/icons/zizezed.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${ZZ_PACKAGING}/icons/zizezed-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zizezed.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/zizezed.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZZ_DOC_FILES} ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ZZ_FONT_LICENCE} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME LICENSE-builtin-font.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "The zizezed developers <zizezed@zizezed.example>")
set(CPACK_PACKAGE_DESCRIPTION
  "zizezed turns the whole screen into a title card, a name line and a subtitle line over a plain
background, and lets one person edit it live from the keyboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zizezed.example")
# The libraries the binary links, as dpkg-shlibdeps finds them, and the faces it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)
