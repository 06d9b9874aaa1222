# Small helpers so that every folder declares its library, tests and benchmarks the same way.

# ky_library(<target> [FOLDER <subfolder>] [INCLUDE_ROOT <dir>] [EXCLUDE <files>...] [SOURCES <files>...] [HEADERS <names>...]
#            [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# One static library from the .cpp files of the calling folder (or of its FOLDER), less EXCLUDE, plus
# SOURCES (files made at build time); it exports the headers of its folder, or the HEADERS named. Headers are included from the repository root
# ("platform/rtl/TextFile.h"), so the folder shows in every include, but a library exports only its own
# headers: the build tree holds include/<target>/<folder>/ with a link to each of them, and that is the
# library's one include folder. A file that includes a header of a library it does not link does not
# compile.
function(ky_library target)
  cmake_parse_arguments(ARG "" "FOLDER;INCLUDE_ROOT" "EXCLUDE;SOURCES;HEADERS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDER)
    set(folder ${folder}/${ARG_FOLDER})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${folder}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources} ${ARG_SOURCES})
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  ky_export_headers(${target} PUBLIC ${folder} ${ARG_INCLUDE_ROOT} ${ARG_HEADERS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# ky_export_headers(<target> <PUBLIC|INTERFACE> <folder> <include root> [<header names>...])
# Makes include/<target>/ in the build tree, with a link to each header of <folder> (or to the named ones)
# at its place under <include root>, and gives it to <target> as its include folder.
function(ky_export_headers target scope folder root)
  set(base ${PROJECT_BINARY_DIR}/include/${target})
  file(RELATIVE_PATH relative ${root} ${folder})
  file(REMOVE_RECURSE ${base})
  file(MAKE_DIRECTORY ${base}/${relative})
  if(ARGN)
    list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE headers)
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  endif()
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${base}/${relative}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${base})
endfunction()

# ky_test_folder(<name> DEPS <targets>...)
# One GoogleTest program from the .cpp files of tests/<name>, each test registered with CTest.
function(ky_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target ${name}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(labels unit ${ARG_LABELS})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
endfunction()

# ky_benchmark(<name> SOURCES <files>... DEPS <targets>...)
function(ky_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY KY_BENCHMARKS bench_${name})
endfunction()
