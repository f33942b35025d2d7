# What `cmake --install` puts on a machine, and the package made of it: on Linux the Debian
# package CPack builds (`make install`, `make package`), for Windows the .exe's resource and a zip
# (`make windows`, cmake/windows-zip.cmake). Both carry the operator's guide, not the developers'
# documents.
include(GNUInstallDirs)

set(ZZ_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ZZ_GUIDE ${CMAKE_SOURCE_DIR}/docs/operators-guide.md)
set(ZZ_FONT_LICENCE ${CMAKE_SOURCE_DIR}/scripts/builtin-font/LICENSE-source-font.txt)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-zip.cmake)
  return()
endif()

install(TARGETS zizezed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# CMake strips the program but leaves the compilers' notes in; Debian's tools take them out too.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zizezed\" COMMAND_ERROR_IS_FATAL ANY)
endif()")

# Debian keeps manual pages and changelogs compressed; gzip -n leaves out the time, so a rebuild
# is identical. The manual page is dated by the last commit.
string(TIMESTAMP ZZ_MANUAL_DATE "%Y-%m-%d" UTC)
configure_file(${ZZ_PACKAGING}/zizezed.1.in ${CMAKE_BINARY_DIR}/packaging/zizezed.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/zizezed.1.gz
  COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/packaging/zizezed.1
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/zizezed.1
  COMMENT "Compressing the manual page")
add_custom_target(zz_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/zizezed.1.gz)
execute_process(COMMAND gzip -9 -n -c ${ZZ_PACKAGING}/changelog
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZZ_PACKAGING}/changelog)

install(FILES ${ZZ_PACKAGING}/zizezed.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZZ_PACKAGING}/zizezed.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME example.zizezed.zizezed.metainfo.xml)
install(FILES ${ZZ_PACKAGING}/icons/zizezed.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${ZZ_PACKAGING}/icons/zizezed-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zizezed.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/zizezed.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licences, the program's and the built-in font's, are in the machine-readable copyright file.
install(FILES ${ZZ_GUIDE} ${ZZ_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zizezed)
set(CPACK_PACKAGE_VENDOR "The zizezed developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The zizezed developers <zizezed@zizezed.example>")
set(CPACK_PACKAGE_DESCRIPTION
  "zizezed turns the whole screen into a title card, a name line and a subtitle
line over a plain background, and lets one person edit it live from the
keyboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zizezed.example")
# The libraries the binary links, as dpkg-shlibdeps finds them, and the faces it draws with;
# fontconfig's tools are how an operator sees which face stands in for which.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fontconfig")
# CPack dates every file of the package by SOURCE_DATE_EPOCH when its environment has it: this
# file, which CPack reads as it starts, gives it the last commit's.
if(ZZ_SOURCE_DATE_EPOCH)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack-dates.cmake)
  file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT "set(ENV{SOURCE_DATE_EPOCH} @ZZ_SOURCE_DATE_EPOCH@)\n" @ONLY)
endif()
include(CPack)
