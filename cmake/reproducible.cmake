# The same commit gives the same program, package and zip byte for byte, wherever and whenever it
# is built: the folders of the sources and of the build are mapped away from what the compiler
# writes (debug information, __FILE__), and every date is that of the last commit.

# The build folder may lie inside the sources; the last map that matches wins.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=.>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-Wdate-time>")
if(WIN32)
  # Or the linker writes the time of the build into the .exe's header.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# SOURCE_DATE_EPOCH, as the reproducible-builds convention names it: a value given in the
# environment wins, as a distribution's build sets it; otherwise the last commit's time. It is set
# in this process too, for CMake's own time stamps (string(TIMESTAMP) reads it).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZZ_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE ZZ_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit or checkout configures again, so the date follows it.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE ZZ_GIT_HEAD_LOG OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
    if(EXISTS "${ZZ_GIT_HEAD_LOG}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZZ_GIT_HEAD_LOG})
    endif()
  endif()
  if(NOT ZZ_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(WARNING "Neither SOURCE_DATE_EPOCH nor a git commit: the package's dates will be the build's")
    set(ZZ_SOURCE_DATE_EPOCH "")
  endif()
endif()
if(ZZ_SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${ZZ_SOURCE_DATE_EPOCH})
endif()
