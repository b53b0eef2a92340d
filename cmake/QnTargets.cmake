# Warning and sanitizer flags for hand-written code, and helpers that every folder uses.

set(QN_WARNINGS -Wall -Wextra)
if(QN_WERROR)
  list(APPEND QN_WARNINGS -Werror)
endif()

if(QN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Fuzz targets need clang's libFuzzer; every other compiler builds without them.
if(QN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(QN_FUZZ_TARGETS ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
else()
  set(QN_FUZZ_TARGETS OFF)
endif()

# qn_target_warnings(<target>): the project's warnings on a target's own sources.
function(qn_target_warnings target)
  target_compile_options(${target} PRIVATE ${QN_WARNINGS})
endfunction()

# qn_generated_source(<file> ...): bison output is not ours to clean; keep its
# warnings out of the hand-written code's rules without silencing anything else.
function(qn_generated_source)
  set_source_files_properties(${ARGN} PROPERTIES
    COMPILE_OPTIONS "-Wno-unused-but-set-variable;-Wno-unused-function;-Wno-sign-compare;-Wno-free-nonheap-object")
endfunction()

# qn_add_gtest(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(qn_add_gtest name)
  if(NOT QN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qn_target_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qnTestSupport GTest::gtest GTest::gtest_main)
  set(wd ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_WORKING_DIRECTORY)
    set(wd ${ARG_WORKING_DIRECTORY})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${wd} DISCOVERY_TIMEOUT 60)
endfunction()
