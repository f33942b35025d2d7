# One library a folder of src/: the folder is the unit of code, and its library's links are the
# folders it may include from.
#
#   zz_folder_library(<target> <folder under src/> [EXCLUDE <file name>...])
#
# The library is built from the folder's own .cpp files (not those of the folders inside it), each
# system taking its own half of a header shared by both: NAME_windows.cpp builds only for Windows,
# NAME_posix.cpp everywhere else, so that neither half holds the other's code behind an #if; a
# folder of headers alone is an interface library. Its include root, PUBLIC, is a folder of the
# build tree holding the folder's own headers alone, under the folder's path
# (build/include/zz_fonts/display/fonts/sized_font.h), so includes keep their
# "display/fonts/sized_font.h" form and are found only by code that links zz_fonts: an include of
# a folder a library does not link does not build.
function(zz_folder_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "EXCLUDE")
  set(source_dir ${PROJECT_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  foreach(name IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${source_dir}/${name})
  endforeach()

  set(root ${PROJECT_BINARY_DIR}/include/${target})
  zz_expose_headers(${source_dir} ${root}/${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
  endif()
endfunction()

# Makes `exposed` hold a link to each header of `source_dir` and nothing else. Where the host
# cannot make symbolic links, a header of one line includes the real one instead. What is there
# already is kept, so that a configure run does not make every source look changed.
function(zz_expose_headers source_dir exposed)
  file(GLOB headers CONFIGURE_DEPENDS ${source_dir}/*.h)
  file(MAKE_DIRECTORY ${exposed})
  file(GLOB present ${exposed}/*)
  set(wanted)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    list(APPEND wanted ${exposed}/${name})
  endforeach()
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST wanted)
      file(REMOVE ${entry})
    endif()
  endforeach()
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    set(link ${exposed}/${name})
    if(IS_SYMLINK ${link} OR EXISTS ${link})
      continue()
    endif()
    file(CREATE_LINK ${header} ${link} RESULT failed SYMBOLIC)
    if(failed)
      file(CONFIGURE OUTPUT ${link} CONTENT "#include \"${header}\"\n" @ONLY)
    endif()
  endforeach()
endfunction()
