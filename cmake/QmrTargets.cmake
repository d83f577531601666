# qmr_add_test(<name> SOURCES <files...> LIBS <targets...> [EDITION])
# One GoogleTest executable per unit; widget tests run on the offscreen platform.
# EDITION marks a test whose outcome depends on the edition: CI runs it in both.
function(qmr_add_test name)
  cmake_parse_arguments(ARG "EDITION" "" "SOURCES;LIBS" ${ARGN})
  set(labels unit)
  if(ARG_EDITION)
    set(labels edition)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set(env
    "QT_QPA_PLATFORM=offscreen"
    "QMR_PROGRAM_DIR=${QMR_PROGRAM_DIR}"
    "QMR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}"
    "QMR_CORPUS=${CMAKE_SOURCE_DIR}/../shared/corpus")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}")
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
