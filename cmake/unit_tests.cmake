# The tests of one library, from the folder under tests/ that mirrors its folder under src/:
#
#   zz_unit_tests(<library> <folder under tests/>)
#
# The folder's own *_test.cpp files (not those of the folders inside it) are the library's unit
# tests: one binary named after the library (zz_fonts_tests), each test labelled unit and run on
# SDL's dummy video driver. Its *_x11_test.cpp files need a real X server in the test's own
# process: a second binary (zz_display_x11_tests) with the end-to-end harness, which starts one,
# labelled x11. A test's name in ctest begins with the library's, and its suite with its file's
# (fonts.FaceFileCopy..., display.x11.CardDisplayPacing...), so that a failure says where to
# look. A test sees what its library sees: the library and everything it links, the PRIVATE links
# too, so that a test of the display may look at the fonts it draws with; and the tests' support.
include(GoogleTest)

# Every unit binary, and nothing else: what `make check` builds before it runs them.
add_custom_target(unit_tests)

function(zz_unit_tests library folder)
  set(root ${PROJECT_SOURCE_DIR}/tests)
  file(GLOB tests CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${folder}/*_test.cpp)
  set_property(GLOBAL APPEND PROPERTY ZZ_UNIT_TEST_FILES ${tests})
  list(TRANSFORM tests PREPEND ${root}/)
  set(x11_tests ${tests})
  list(FILTER tests EXCLUDE REGEX "_x11_test\\.cpp$")
  list(FILTER x11_tests INCLUDE REGEX "_x11_test\\.cpp$")
  string(REGEX REPLACE "^zz_" "" name ${library})

  if(tests)
    zz_test_binary(${library}_tests ${library} "${tests}")
    gtest_discover_tests(${library}_tests
      TEST_PREFIX "${name}."
      PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=dummy"
      DISCOVERY_TIMEOUT 60)
    add_dependencies(unit_tests ${library}_tests)
  endif()
  if(x11_tests AND TARGET zz_e2e_harness)
    zz_test_binary(${library}_x11_tests ${library} "${x11_tests}")
    target_link_libraries(${library}_x11_tests PRIVATE zz_e2e_harness)
    gtest_discover_tests(${library}_x11_tests
      TEST_PREFIX "${name}.x11."
      PROPERTIES LABELS x11 TIMEOUT 90 ENVIRONMENT "${ZZ_SYSTEM_LEAK_OPTIONS}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

function(zz_test_binary target library sources)
  add_executable(${target} ${sources})
  get_target_property(links ${library} LINK_LIBRARIES)
  if(NOT links)
    set(links)
  endif()
  target_link_libraries(${target} PRIVATE ${library} ${links} zz_test_support GTest::gtest GTest::gtest_main)
endfunction()

# Stops the configure when a unit test of tests/ is in no binary: a folder whose library has no
# zz_unit_tests line would otherwise be left out without a word. The end-to-end suites and the
# out-of-memory tests, in binaries of their own, are not looked at.
function(zz_check_every_unit_test_built)
  set(root ${PROJECT_SOURCE_DIR}/tests)
  file(GLOB_RECURSE present CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*_test.cpp)
  list(FILTER present EXCLUDE REGEX "^(e2e|oom)/")
  get_property(built GLOBAL PROPERTY ZZ_UNIT_TEST_FILES)
  foreach(test IN LISTS built)
    list(REMOVE_ITEM present ${test})
  endforeach()
  if(present)
    list(TRANSFORM present PREPEND "tests/")
    list(JOIN present "\n  " left_out)
    message(FATAL_ERROR "these tests are in no test binary; give the library of their folder a "
      "zz_unit_tests line in tests/CMakeLists.txt:\n  ${left_out}")
  endif()
endfunction()
