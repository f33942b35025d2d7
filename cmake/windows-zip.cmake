# The Windows side of packaging (included by packaging.cmake): the .exe's resource, and the zip of
# one folder with the .exe and the text a Windows user opens with a double click, with Windows'
# line ends: README.txt (the operator's guide), LICENSE.txt and THIRD-PARTY-NOTICES.txt, the
# licences and credits of what is linked into the .exe.
enable_language(RC)
configure_file(${ZZ_PACKAGING}/windows/zizezed.manifest.in ${CMAKE_BINARY_DIR}/packaging/zizezed.manifest @ONLY)
configure_file(${ZZ_PACKAGING}/windows/zizezed.rc.in ${CMAKE_BINARY_DIR}/packaging/zizezed.rc @ONLY)
target_sources(zizezed PRIVATE ${CMAKE_BINARY_DIR}/packaging/zizezed.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/zizezed.rc PROPERTIES
  OBJECT_DEPENDS "${ZZ_PACKAGING}/icons/zizezed.ico;${CMAKE_BINARY_DIR}/packaging/zizezed.manifest")

# Writes INPUT as packaging/OUTPUT with CRLF line ends, after replacing each @NAME@ of the NAMES
# given with the value of that variable (plain text: nothing else of the file is touched).
function(zz_windows_text input output)
  file(READ ${input} text)
  foreach(name ${ARGN})
    string(REPLACE "@${name}@" "${${name}}" text "${text}")
  endforeach()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/packaging/${output} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
endfunction()

# The versions named in the notices: those of the libraries this build links.
find_file(ZZ_MINGW_VERSION_HEADER _mingw_mac.h REQUIRED)
file(STRINGS ${ZZ_MINGW_VERSION_HEADER} ZZ_MINGW_VERSION_LINES REGEX "#define __MINGW64_VERSION_(MAJOR|MINOR|BUGFIX) ")
string(REGEX REPLACE "[^;]*VERSION_[A-Z]+ +([0-9]+)[^;]*" "\\1" ZZ_MINGW_VERSION "${ZZ_MINGW_VERSION_LINES}")
string(REPLACE ";" "." MINGW_VERSION "${ZZ_MINGW_VERSION}")
set(FREETYPE_VERSION ${FREETYPE_VERSION_STRING})
set(NLOHMANN_JSON_VERSION ${nlohmann_json_VERSION})
set(HTTPLIB_VERSION ${httplib_VERSION})
set(LIBPNG_VERSION ${PNG_VERSION_STRING})
set(ZLIB_VERSION ${ZLIB_VERSION_STRING})
file(READ ${ZZ_FONT_LICENCE} BUILTIN_FONT_LICENCE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZZ_FONT_LICENCE})

zz_windows_text(${ZZ_GUIDE} README.txt)
zz_windows_text(${CMAKE_SOURCE_DIR}/LICENSE LICENSE.txt)
zz_windows_text(${ZZ_PACKAGING}/windows/third-party-notices.txt.in THIRD-PARTY-NOTICES.txt
  FREETYPE_VERSION SDL2_VERSION MINGW_VERSION NLOHMANN_JSON_VERSION HTTPLIB_VERSION LIBPNG_VERSION ZLIB_VERSION
  BUILTIN_FONT_LICENCE)

set(ZZ_ZIP_FOLDER zizezed-${PROJECT_VERSION}-windows-x86_64)
install(TARGETS zizezed RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt
  ${CMAKE_BINARY_DIR}/packaging/THIRD-PARTY-NOTICES.txt DESTINATION .)

# The zip, from a stripped install, by a writer of our own: zip tools and CMake's archiver write
# the builder's user, the files' access times and the local time zone into it, and it must be the
# same wherever it is built. Its entries come in this order, dated by the last commit. The strip
# writes the .exe's time stamp, which it takes from SOURCE_DATE_EPOCH.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZZ_ZIP_ENV "")
if(ZZ_SOURCE_DATE_EPOCH)
  set(ZZ_ZIP_ENV SOURCE_DATE_EPOCH=${ZZ_SOURCE_DATE_EPOCH})
endif()
set(ZZ_ZIP_FILES LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt zizezed.exe)
list(TRANSFORM ZZ_ZIP_FILES PREPEND ${ZZ_ZIP_FOLDER}/)
add_custom_target(zz_windows_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf zip
  COMMAND ${CMAKE_COMMAND} -E env ${ZZ_ZIP_ENV} ${CMAKE_COMMAND} --install . --prefix zip/${ZZ_ZIP_FOLDER} --strip
  COMMAND ${CMAKE_COMMAND} -E env ${ZZ_ZIP_ENV} ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/deterministic-zip
    ${ZZ_ZIP_FOLDER}.zip zip ${ZZ_ZIP_FILES}
  DEPENDS zizezed
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Making ${ZZ_ZIP_FOLDER}.zip"
  VERBATIM)
