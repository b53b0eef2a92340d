# Warning and sanitizer flags for hand-written code, and helpers that every folder uses.

set(QN_WARNINGS -Wall -Wextra)
if(QN_WERROR)
  list(APPEND QN_WARNINGS -Werror)
endif()

if(QN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Fuzzing: coverage instrumentation for every target, libFuzzer's driver only for the fuzz
# targets (qn_fuzz_target). A compiler without libFuzzer (gcc, or clang without its runtime)
# builds no fuzz target and the rest of the build is unchanged.
if(QN_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
  ]] QN_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT QN_HAVE_LIBFUZZER)
    message(WARNING "QN_FUZZ: ${CMAKE_CXX_COMPILER} cannot build libFuzzer targets (clang is needed, "
                    "for example CXX=clang++-14); no fuzz target is built")
    set(QN_FUZZ OFF)
  endif()
endif()
if(QN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# qn_fuzz_target(<name> <source> LIBS ...): a libFuzzer executable, when QN_FUZZ is on.
function(qn_fuzz_target name source)
  if(NOT QN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  qn_target_warnings(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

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
