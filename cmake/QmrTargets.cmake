# qmr_add_test(<name> SOURCES <files...> LIBS <targets...> [EDITION])
# One GoogleTest executable per unit; widget tests run on the offscreen platform.
# Each test sees QMR_PROGRAM_DIR (the program folder), QMR_TEST_DATA (the test's
# source folder) and QMR_CORPUS (the shared sample inputs) in its environment.
# EDITION marks a test whose outcome depends on the edition: CI runs it in both.
function(qmr_add_test name)
  cmake_parse_arguments(ARG "EDITION" "" "SOURCES;LIBS" ${ARGN})
  set(labels unit)
  if(ARG_EDITION)
    set(labels edition)
  endif()
  # The shared main below replaces gtest's own.
  list(REMOVE_ITEM ARG_LIBS GTest::gtest_main GTest::Main gtest_main)
  add_executable(${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/cmake/test_main.cpp")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    QMR_TEST_PROGRAM_DIR="${QMR_PROGRAM_DIR}"
    QMR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QMR_TEST_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    PROPERTIES LABELS "${labels}")
endfunction()

# qmr_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# Benchmarks are built but never run as tests.
function(qmr_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QMR_BUILD_BENCHMARKS OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
