# Python extension modules and their tests. Needs find_package(Python3) first:
# the modules build against that interpreter's headers and the tests run with
# that same interpreter.

# The modules' package tree in the build: PYTHONPATH for the tests.
set(QN_PYTHON_DIR ${CMAKE_BINARY_DIR}/python)

# The interpreter itself, not a version manager's launcher in front of it,
# which could pick another interpreter at test time.
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
                OUTPUT_VARIABLE QN_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT QN_PYTHON)
  set(QN_PYTHON ${Python3_EXECUTABLE})
endif()
message(STATUS "Python modules and tests: ${QN_PYTHON} (${Python3_VERSION}), headers ${Python3_INCLUDE_DIRS}")

# An interpreter that is not built with the sanitizers must load their runtime first,
# and the C++ runtime right after it: the sanitizer looks for the real __cxa_throw
# when it starts, and the interpreter, a C program, would load the C++ runtime only
# with the first module, so that the first exception a module throws would abort.
if(QN_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE QN_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so.6
                  OUTPUT_VARIABLE QN_CXX_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# qn_python_warnings(<target>): the project's warnings, less the one the
# interpreter's partly initialised type and module definitions always raise.
function(qn_python_warnings target)
  qn_target_warnings(${target})
  target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# qn_python_module(<name> [PACKAGE <dir>] SOURCES ... LINKS ...): the extension
# module <name>.so in <build>/python/<dir>, found there by the tests and by the
# README's commands; its RUNPATH reaches the platform libraries.
function(qn_python_module name)
  cmake_parse_arguments(ARG "" "PACKAGE" "SOURCES;LINKS;DEFINITIONS" ${ARGN})
  Python3_add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${QN_PYTHON_DIR}/${ARG_PACKAGE})
  qn_python_warnings(${name})
endfunction()

# qn_add_python_test(<file.py> [PATHS <folders>]): a unittest file run by the
# interpreter with the build's modules on its path, and the folders given
# (other tests' helpers). Under the sanitizers the interpreter's allocations
# go through malloc, so that an overflow or a use after free in a module is
# found; the leak check at exit stays off, since it reports the interpreter's
# own memory (the tests' loops check for leaks).
function(qn_add_python_test file)
  if(NOT QN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "PATHS" ${ARGN})
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME ${name} COMMAND ${QN_PYTHON} -B ${CMAKE_CURRENT_SOURCE_DIR}/${file} -v
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  string(JOIN ":" path ${QN_PYTHON_DIR} ${ARG_PATHS})
  set(environment PYTHONPATH=${path} PYTHONDONTWRITEBYTECODE=1)
  if(QN_SANITIZE)
    list(APPEND environment LD_PRELOAD=${QN_ASAN_RUNTIME}:${QN_CXX_RUNTIME} PYTHONMALLOC=malloc
         ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
