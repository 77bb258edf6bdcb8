# The suite registration (SuiteTestsAdd.cmake) on a stand-in test program:
#   cmake -DWORK=<scratch folder, emptied first> -P cmake/SuiteTestsAddTest.cmake
# The registration's add_test and set_tests_properties are recorded here
# instead of reaching ctest. Fails (FATAL_ERROR) on the first wrong line.
cmake_minimum_required(VERSION 3.25)
if(NOT WORK)
  message(FATAL_ERROR "WORK must name a scratch folder")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/SuiteTestsAdd.cmake)

function(add_test)
  list(JOIN ARGN " " line)
  set_property(GLOBAL APPEND PROPERTY RECORDED "add ${line}")
endfunction()
function(set_tests_properties)
  list(JOIN ARGN " " line)
  set_property(GLOBAL APPEND PROPERTY RECORDED "props ${line}")
endfunction()

function(expect_line pattern)
  get_property(lines GLOBAL PROPERTY RECORDED)
  foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
      return()
    endif()
  endforeach()
  string(REPLACE ";" "\n" shown "${lines}")
  message(FATAL_ERROR "no line matches '${pattern}' among:\n${shown}")
endfunction()
function(expect_no_line pattern)
  get_property(lines GLOBAL PROPERTY RECORDED)
  foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
      message(FATAL_ERROR "unexpected line: ${line}")
    endif()
  endforeach()
endfunction()
function(expect_count what pattern n)
  get_property(lines GLOBAL PROPERTY RECORDED)
  set(found 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
  if(NOT found EQUAL n)
    message(FATAL_ERROR "${what}: ${found} lines match '${pattern}', not ${n}")
  endif()
endfunction()

# A program whose listing holds what GoogleTest prints: a banner, comments
# of typed and value-parameterised tests, a disabled test among enabled ones.
set(program ${WORK}/fake_tests)
file(WRITE ${program} "#!/bin/sh
echo 'Running main() from gtest_main.cc'
echo 'Shared.'
echo '  First'
echo '  DISABLED_Second'
echo '  Third'
echo 'Alone.'
echo '  OnlyOne'
echo 'Seeds/Slow.'
echo '  Plays/0  # GetParam() = 0'
echo '  Plays/1  # GetParam() = 1'
echo 'Typed/0.  # TypeParam = int'
echo '  Works'
echo '  AlsoWorks'
")
file(CHMOD ${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(register)
  set_property(GLOBAL PROPERTY RECORDED "")
  corvane_add_suite_tests(EXE ${program} NAME fake_tests FILTER "-Road.*" LIST ${WORK}/list.cmake
    WORKING_DIRECTORY ${WORK} SUITE_TIMEOUT 300 ONE_BY_ONE Seeds/Slow
    PROPERTIES LABELS fake TIMEOUT 120 ENVIRONMENT "A=b c")
endfunction()

register()
# A suite of several tests runs in one process, keeping the exclusions.
expect_line("^add Shared\\.\\* .*fake_tests --gtest_filter=Shared\\.\\*-Road\\.\\*$")
expect_line("^props Shared\\.\\* PROPERTIES LABELS fake TIMEOUT 120 ENVIRONMENT A=b c WORKING_DIRECTORY .* COST 2 TIMEOUT 300$")
expect_line("^add Typed/0\\.\\* .*--gtest_filter=Typed/0\\.\\*-Road\\.\\*$")
# A disabled test stands alone, disabled.
expect_line("^add Shared\\.DISABLED_Second .*--gtest_filter=Shared\\.DISABLED_Second --gtest_also_run_disabled_tests$")
expect_line("^props Shared\\.DISABLED_Second .* DISABLED TRUE$")
# A suite of one test, and a suite named one by one, run a test a process.
expect_line("^add Alone\\.OnlyOne .*--gtest_filter=Alone\\.OnlyOne$")
expect_line("^props Alone\\.OnlyOne .* SKIP_REGULAR_EXPRESSION \\\\\\[  SKIPPED \\\\\\]$")
expect_line("^add Seeds/Slow\\.Plays/0 .*--gtest_filter=Seeds/Slow\\.Plays/0$")
expect_line("^add Seeds/Slow\\.Plays/1 ")
expect_no_line("Seeds/Slow\\.\\*")
expect_no_line("Running main|GetParam|TypeParam")
expect_count("registered tests" "^add " 6)

# The kept list serves the next start while the program is unchanged, and
# the same tests come from it (a line written into it shows it was read).
file(APPEND ${WORK}/list.cmake "add_test(Kept.Marker kept)\n")
register()
expect_count("registered tests from the kept list" "^add " 7)
expect_line("^add Kept\\.Marker kept$")
file(GLOB leftovers ${WORK}/list.cmake.*)
if(leftovers)
  message(FATAL_ERROR "a partial list was left behind: ${leftovers}")
endif()

# A program built again is listed again.
file(APPEND ${program} "echo 'Later.'\necho '  Added'\n")
register()
expect_line("^add Later\\.Added .*--gtest_filter=Later\\.Added$")
expect_no_line("Kept\\.Marker")
expect_count("registered tests of the program built again" "^add " 7)

# A program not built yet is one failing test, as ctest's own discovery makes.
set_property(GLOBAL PROPERTY RECORDED "")
corvane_add_suite_tests(EXE ${WORK}/missing NAME missing_tests FILTER "" LIST ${WORK}/missing.cmake
  WORKING_DIRECTORY ${WORK} SUITE_TIMEOUT 300 PROPERTIES LABELS fake)
expect_line("^add missing_tests_NOT_BUILT missing_tests_NOT_BUILT$")

# A program whose listing fails stops the registration with its output.
file(WRITE ${WORK}/broken "#!/bin/sh\necho 'cannot start: a library is missing' >&2\nexit 3\n")
file(CHMOD ${WORK}/broken PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/broken.cmake "include(${CMAKE_CURRENT_LIST_DIR}/SuiteTestsAdd.cmake)
corvane_add_suite_tests(EXE ${WORK}/broken NAME broken_tests LIST ${WORK}/broken-list.cmake
  WORKING_DIRECTORY ${WORK} SUITE_TIMEOUT 300 PROPERTIES LABELS fake)
")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/broken.cmake RESULT_VARIABLE rc ERROR_VARIABLE err)
string(REGEX REPLACE "[ \n]+" " " err "${err}")  # as one line: cmake wraps its messages
if(rc EQUAL 0 OR NOT err MATCHES "listing the tests of .*broken failed \\(3\\).*a library is missing")
  message(FATAL_ERROR "a failed listing was not reported (${rc}): ${err}")
endif()
if(EXISTS ${WORK}/broken-list.cmake)
  message(FATAL_ERROR "a failed listing left a list behind")
endif()
message(STATUS "suite registration: all cases hold")
