# Run by ctest when it starts (a test include file of corvane_suite_tests,
# cmake/Targets.cmake): registers the tests of one GoogleTest program, one
# ctest test per suite, so that a suite's tests share one process (a
# sanitizer build's start-up and leak check are paid once a suite, not once
# a test). The suites named in ONE_BY_ONE, and every suite of one test, are
# registered a test at a time, under the test's own name. A disabled test is
# registered alone and disabled, so that ctest's report still lists it.
#
# The list is read from the program once and kept beside this file's caller
# until the program, the caller or this file is newer.
#
#   corvane_add_suite_tests(EXE <program> NAME <target> FILTER <gtest filter>
#     LIST <kept list> WORKING_DIRECTORY <dir> SUITE_TIMEOUT <seconds>
#     ONE_BY_ONE <suite>... PROPERTIES <property> <value>...)
#
# The PROPERTIES are every test's (no value may hold a list); a suite's test
# has SUITE_TIMEOUT in place of their TIMEOUT.

# Appends to variable `var` the lines that register test `name`: program `exe` run
# with `filter` (and --gtest_also_run_disabled_tests when `disabled`), with
# the properties `props` (already quoted) and those that follow.
function(_corvane_suite_test_lines var name exe filter disabled props)
  set(also "")
  if(disabled)
    set(also " --gtest_also_run_disabled_tests")
  endif()
  string(REPLACE ";" " " further "${ARGN}")
  set(${var} "${${var}}add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==]${also})
set_tests_properties([==[${name}]==] PROPERTIES${props} ${further})
" PARENT_SCOPE)
endfunction()

function(corvane_add_suite_tests)
  cmake_parse_arguments(ARG "" "EXE;NAME;FILTER;LIST;WORKING_DIRECTORY;SUITE_TIMEOUT" "ONE_BY_ONE;PROPERTIES" ${ARGN})
  if(NOT EXISTS "${ARG_EXE}")
    # As a missing program's tests always were: one test that fails.
    add_test("${ARG_NAME}_NOT_BUILT" "${ARG_NAME}_NOT_BUILT")
    return()
  endif()
  if(EXISTS "${ARG_LIST}" AND NOT "${ARG_EXE}" IS_NEWER_THAN "${ARG_LIST}" AND
     NOT "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${ARG_LIST}" AND
     NOT "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" IS_NEWER_THAN "${ARG_LIST}")
    include("${ARG_LIST}")
    return()
  endif()

  set(listing_args --gtest_list_tests)
  if(ARG_FILTER)
    list(APPEND listing_args "--gtest_filter=${ARG_FILTER}")
  endif()
  execute_process(
    COMMAND "${ARG_EXE}" ${listing_args}
    WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "listing the tests of ${ARG_EXE} failed (${rc}):\n${listing}\n${listing_errors}")
  endif()

  # The listing: a suite's line ("Suite." and perhaps "  # TypeParam = ..."),
  # then its tests indented ("  Test" and perhaps "  # GetParam() = ...").
  # Lines of other output ("Running main() from ...") are neither.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(tests_${suite} "")
    elseif(suite AND line MATCHES "^  ([^ ]+)$")
      list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  # A suite's filter keeps the program's exclusions (its test groups,
  # registered by their own include files).
  set(exclusions "")
  if(ARG_FILTER MATCHES "^-")
    set(exclusions "${ARG_FILTER}")
  endif()

  set(props "")
  foreach(p IN LISTS ARG_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  string(APPEND props " WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==]")
  set(out "# The tests of ${ARG_NAME}, as listed from ${ARG_EXE}.\n")
  set(count 0)
  foreach(suite IN LISTS suites)
    set(enabled "")
    foreach(test IN LISTS tests_${suite})
      if(suite MATCHES "^DISABLED_|/DISABLED_" OR test MATCHES "^DISABLED_")
        _corvane_suite_test_lines(out "${suite}.${test}" "${ARG_EXE}" "${suite}.${test}" TRUE "${props}"
          DISABLED TRUE)
      else()
        list(APPEND enabled "${test}")
      endif()
    endforeach()
    list(LENGTH enabled n)
    if(n EQUAL 0)
      continue()
    endif()
    math(EXPR count "${count} + ${n}")
    # (ctest reads test files without the project's policies: no IN_LIST.)
    list(FIND ARG_ONE_BY_ONE "${suite}" one_by_one)
    if(n EQUAL 1 OR NOT one_by_one EQUAL -1)
      foreach(test IN LISTS enabled)
        _corvane_suite_test_lines(out "${suite}.${test}" "${ARG_EXE}" "${suite}.${test}" FALSE "${props}"
          SKIP_REGULAR_EXPRESSION "[==[\\[  SKIPPED \\]]==]")
      endforeach()
    else()
      # Larger suites start first (on a cold run ctest has no times yet).
      _corvane_suite_test_lines(out "${suite}.*" "${ARG_EXE}" "${suite}.*${exclusions}" FALSE "${props}"
        COST ${n} TIMEOUT ${ARG_SUITE_TIMEOUT})
    endif()
  endforeach()
  if(count EQUAL 0 AND NOT ARG_FILTER)
    message(FATAL_ERROR "${ARG_EXE} lists no tests:\n${listing}")
  endif()
  # Written whole or not at all: a ctest started beside this one may read it.
  string(RANDOM LENGTH 8 part)
  file(WRITE "${ARG_LIST}.${part}" "${out}")
  file(RENAME "${ARG_LIST}.${part}" "${ARG_LIST}")
  include("${ARG_LIST}")
endfunction()
