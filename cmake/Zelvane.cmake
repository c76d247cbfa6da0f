# Helpers that give every target of ours the same warnings and include root.

# -Wrestrict gives false positives on std::string in optimised builds with g++ 12.
set(ZELVANE_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -Wno-restrict)

# zelvane_library(<name> SOURCES <files...> [DEPS <targets...>])
# A static library of one facility; its headers are included as "folder/file.h" from the project root.
function(zelvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ZELVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zelvane_test(<name> SOURCES <files...> [DEPS <targets...>])
# One test executable, its cases registered with CTest.
function(zelvane_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZELVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ZELVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ZELVANE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# zelvane_bench(<name> SOURCES <files...> [DEPS <targets...>])
function(zelvane_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZELVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# zelvane_add_subfolders(<prefix> <aggregate>)
# Adds every sub-folder of the current folder that has a CMakeLists.txt; each builds <prefix>_<folder>, which is
# linked into the interface target <aggregate>.
function(zelvane_add_subfolders prefix aggregate)
  file(GLOB dirs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
      target_link_libraries(${aggregate} INTERFACE ${prefix}_${dir})
    endif()
  endforeach()
endfunction()
