# Helpers that collect a folder's sources, tests and test support by glob, so
# adding a file needs no edit here: sources are *.cpp, tests are *Test.cpp,
# test support is *TestSupport.cpp (a library of the folder's, see
# corvane_folder_tests).

# A second argument names the precompiled header to reuse (corvane_pch when
# none is given).
function(corvane_target_defaults target)
  set(pch corvane_pch)
  if(ARGC GREATER 1)
    set(pch ${ARGV1})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_precompile_headers(${target} REUSE_FROM ${pch})
  if(pch STREQUAL "corvane_test_pch")
    _corvane_test_options(${target})
  endif()
endfunction()

# Options of every unit of tests (test programs, test support and their
# precompiled header). The fuzz build's coverage instrumentation
# (CORVANE_FUZZ_COVERAGE, cmake/Toolchain.cmake) serves the fuzz targets,
# which link the system's libraries; tests are never fuzzed, so their units
# are compiled without it (docs/build-notes.md has its cost).
function(_corvane_test_options target)
  if(CORVANE_FUZZ_COVERAGE)
    target_compile_options(${target} PRIVATE -fno-sanitize-coverage=${CORVANE_FUZZ_COVERAGE})
  endif()
endfunction()

function(corvane_pch_target)
  set(headers ${CMAKE_SOURCE_DIR}/cmake/pch/pch.h)
  # clang's builds also precompile the engine's core headers (see engine.h).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND headers ${CMAKE_SOURCE_DIR}/cmake/pch/engine.h)
  endif()
  add_library(corvane_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/pch.cpp)
  target_include_directories(corvane_pch PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(corvane_pch PUBLIC Boost::json Boost::headers)
  target_precompile_headers(corvane_pch PRIVATE ${headers})
  # The test executables' header adds GoogleTest and GoogleMock, which every
  # test unit includes, so no unit parses them again.
  add_library(corvane_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/pch.cpp)
  target_include_directories(corvane_test_pch PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(corvane_test_pch PUBLIC Boost::json Boost::headers GTest::gmock GTest::gtest)
  target_precompile_headers(corvane_test_pch PRIVATE ${headers} <gmock/gmock.h> <gtest/gtest.h>)
  _corvane_test_options(corvane_test_pch)
endfunction()

# Splits the folders' sources: *TestSupport.cpp go to out_support, *Test.cpp
# to out_tests, the rest to out_sources.
function(_corvane_collect out_sources out_tests out_support)
  set(sources)
  set(tests)
  set(support)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    foreach(f ${found})
      if(f MATCHES "TestSupport\\.cpp$")
        list(APPEND support ${f})
      elseif(f MATCHES "Test\\.cpp$")
        list(APPEND tests ${f})
      else()
        list(APPEND sources ${f})
      endif()
    endforeach()
  endforeach()
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
  set(${out_support} ${support} PARENT_SCOPE)
endfunction()

# The system's libraries are static in the release build (one self-contained
# client) and shared where CORVANE_SHARED_LIBS is on (the sanitizer and dev
# presets): each test executable then holds only its own tests, and the
# system's code, debug information and sanitizer metadata are written once.
#
# LAST names folders whose sources go at the end of the library's list. ninja
# (1.11) starts a target's unity batches from the last one, so a folder of
# slow files placed there is compiled first and does not end a cold build
# alone while the other cores have nothing left to do (the message codecs'
# batch; docs/build-notes.md).
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LINK;LAST;EXCLUDE" ${ARGN})
  _corvane_collect(sources tests support ${ARG_FOLDERS})
  # A folder listed beside its parent is globbed by both.
  list(REMOVE_DUPLICATES sources)
  # A folder's main.cpp is its program's (client/main.cpp), not the library's.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # A nested folder of another library's (net/offline in net).
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
  endforeach()
  foreach(folder ${ARG_LAST})
    set(moved ${sources})
    list(FILTER moved INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
    list(APPEND sources ${moved})
  endforeach()
  set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_stub.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// keeps an empty library linkable\n")
  endif()
  if(CORVANE_SHARED_LIBS)
    add_library(${name} SHARED ${sources} ${stub})
    # A shared library's every reference resolves in what it links, so a call
    # into a library it does not link (one above it) fails its link. Not
    # under a sanitizer: its runtime is linked into the programs only.
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}" MATCHES "-fsanitize=")
      target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
  else()
    add_library(${name} STATIC ${sources} ${stub})
  endif()
  corvane_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# The layers of cmake/layers.txt ("name: folders | links", bottom to top),
# one library each, linking the libraries its layer names; a layer written
# "name^" is built into the next one above. Each library compiles only once
# its files include no layer it does not link (corvane_layer_check). The
# libraries from WHOLE_FROM up are linked whole where they are static (their
# types and tasks register themselves from object files nothing names); LAST
# folders go to the end of their library's sources (see corvane_library).
# Sets, for the build's other files:
#   CORVANE_LAYER_LIBRARY_<layer>  the library a layer is built into
#   CORVANE_SYSTEM_LIBRARIES       the libraries from WHOLE_FROM up
#   CORVANE_LAYER_FOLDERS          every folder of every layer
function(corvane_layers definition)
  cmake_parse_arguments(ARG "" "WHOLE_FROM" "LAST" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition})
  file(STRINGS ${definition} lines)
  set(names)
  set(all_folders)
  foreach(line ${lines})
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*([A-Za-z0-9_]+)(\\^([A-Za-z0-9_]*))?[ \t]*:([^|]*)(\\|(.*))?$")
      message(FATAL_ERROR "${definition}: not \"name: folders | links\": ${line}")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(up_${name} "${CMAKE_MATCH_2}")
    set(into_${name} "${CMAKE_MATCH_3}")
    separate_arguments(folders_${name} UNIX_COMMAND "${CMAKE_MATCH_4}")
    separate_arguments(links_${name} UNIX_COMMAND "${CMAKE_MATCH_6}")
    foreach(used ${links_${name}})
      if(NOT used IN_LIST names)
        message(FATAL_ERROR "${definition}: ${name} links ${used}, which is not a layer below it")
      endif()
    endforeach()
    list(APPEND names ${name})
    list(APPEND all_folders ${folders_${name}})
  endforeach()
  # Each layer's library, from the top: its own, the next one's above it
  # ("name^"), or the one of the layer above it that it names ("name^other").
  set(libraries)
  set(library "")
  list(REVERSE names)
  foreach(name ${names})
    if(NOT up_${name})
      set(library ${name})
      list(PREPEND libraries ${name})
    elseif(into_${name})
      if(NOT DEFINED library_${into_${name}})
        message(FATAL_ERROR "${definition}: ${name} is built into ${into_${name}}, which is not a layer above it")
      endif()
    elseif(library STREQUAL "")
      message(FATAL_ERROR "${definition}: the top layer ${name} has no layer above it to be built into")
    endif()
    if(into_${name})
      set(library_${name} ${library_${into_${name}}})
    else()
      set(library_${name} ${library})
    endif()
    set(CORVANE_LAYER_LIBRARY_${name} ${library_${name}} PARENT_SCOPE)
  endforeach()
  list(REVERSE names)
  foreach(name ${names})
    list(APPEND members_${library_${name}} ${name})
  endforeach()
  # A library links only libraries below it: a layer built into one above a
  # layer that links it would make a cycle.
  foreach(name ${names})
    list(FIND libraries ${library_${name}} own)
    foreach(used ${links_${name}})
      list(FIND libraries ${library_${used}} below)
      if(below GREATER own)
        message(FATAL_ERROR "${definition}: ${name} links ${used}, which is built into ${library_${used}} above it")
      endif()
    endforeach()
  endforeach()
  set(whole OFF)
  set(system)
  foreach(name ${libraries})
    if(name STREQUAL ARG_WHOLE_FROM)
      set(whole ON)
    endif()
    set(folders)
    set(links)
    foreach(member ${members_${name}})
      list(APPEND folders ${folders_${member}})
      foreach(used ${links_${member}})
        if(NOT library_${used} STREQUAL name)
          list(APPEND links ${library_${used}})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES links)
    # The other libraries' folders nested in this one's.
    set(exclude)
    foreach(other ${all_folders})
      if(NOT other IN_LIST folders)
        foreach(folder ${folders})
          string(FIND "${other}" "${folder}/" at)
          if(at EQUAL 0)
            list(APPEND exclude ${other})
          endif()
        endforeach()
      endif()
    endforeach()
    # By name: only a program links a static library whole
    # (corvane_link_system), once, as an archive linked whole through two
    # libraries that link it would be named twice on the program's line.
    corvane_library(${name} FOLDERS ${folders} LINK ${links} EXCLUDE ${exclude} LAST ${ARG_LAST})
    set_property(GLOBAL PROPERTY CORVANE_LAYER_LINKS_${name} ${links})
    set_property(TARGET ${name} PROPERTY CORVANE_LAYER_FOLDERS ${folders})
    corvane_layer_check(${name})
    if(whole)
      set_property(GLOBAL APPEND PROPERTY CORVANE_WHOLE_LIBRARIES ${name})
      list(APPEND system ${name})
    endif()
  endforeach()
  set(CORVANE_SYSTEM_LIBRARIES ${system} PARENT_SCOPE)
  set(CORVANE_LAYER_FOLDERS ${all_folders} PARENT_SCOPE)
endfunction()

# The library a layer's name stands for (the one it is built into, see
# corvane_layers); any other name is a target of its own.
function(_corvane_layer_library out name)
  if(DEFINED CORVANE_LAYER_LIBRARY_${name})
    set(${out} ${CORVANE_LAYER_LIBRARY_${name}} PARENT_SCOPE)
  else()
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

# Links a target against the system's libraries it names (layers; `corvane`,
# the system below the composition root, when none is named) and what they
# link. A static library is linked whole: message classes, engine types and
# tasks register themselves from their own object files, which nothing else
# names. A shared library holds every object file anyway.
function(corvane_link_system target)
  set(names ${ARGN})
  if(NOT names)
    set(names corvane)
  endif()
  foreach(name ${names})
    _corvane_layer_library(lib ${name})
    if(CORVANE_SHARED_LIBS)
      # Loaded even where the target calls nothing of it (the packer only needs
      # its registrations), whatever the linker's default.
      target_link_libraries(${target} PRIVATE ${lib})
      target_link_options(${target} PRIVATE LINKER:--no-as-needed)
    else()
      target_link_libraries(${target} PRIVATE ${lib})
      _corvane_link_whole(${target} ${lib})
    endif()
  endforeach()
endfunction()

# A static system library and the system's libraries below it that it links
# are loaded whole into a program, each once, by a linker option ahead of the
# program's objects; the libraries' own entries later on the line, by name,
# then find nothing left to load.
function(_corvane_link_whole target lib)
  get_property(whole GLOBAL PROPERTY CORVANE_WHOLE_LIBRARIES)
  get_property(linked TARGET ${target} PROPERTY CORVANE_LINKED_WHOLE)
  set(pending ${lib})
  while(pending)
    list(POP_FRONT pending next)
    if(next IN_LIST linked)
      continue()
    endif()
    list(APPEND linked ${next})
    if(next IN_LIST whole)
      target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${next}>,--no-whole-archive")
    endif()
    get_property(below GLOBAL PROPERTY CORVANE_LAYER_LINKS_${next})
    list(APPEND pending ${below})
  endwhile()
  set_property(TARGET ${target} PROPERTY CORVANE_LINKED_WHOLE ${linked})
endfunction()

# How a test program or another folder's test support links the test support
# library of a folder (its label): linked whole where it is static, since test
# types and graph tasks register themselves from object files nothing names.
function(_corvane_support_item out label)
  if(CORVANE_SHARED_LIBS)
    set(${out} ${label}_test_support PARENT_SCOPE)
  else()
    set(${out} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${label}_test_support>" PARENT_SCOPE)
  endif()
endfunction()

# The tests of folder `label` (and its test support) use the test support of
# the folders named after it: corvane_uses_test_support(store rewards). The
# folder's own CMakeLists.txt says so (USES of corvane_folder_tests).
function(corvane_uses_test_support label)
  if(NOT TARGET ${label}_test_deps)
    add_library(${label}_test_deps INTERFACE)
  endif()
  foreach(folder ${ARGN})
    string(REPLACE "/" "_" used ${folder})
    _corvane_support_item(item ${used})
    target_link_libraries(${label}_test_deps INTERFACE ${item})
    set_property(GLOBAL APPEND PROPERTY CORVANE_SUPPORT_USED_BY_${label} ${used})
  endforeach()
endfunction()

# The test support library of one folder: its *TestSupport.cpp, compiled once
# for its own tests and every folder that uses it (shared where the system's
# libraries are, static in the release build). It is compiled against the
# system's libraries its folder's tests name and GoogleTest but links neither
# itself: each program that uses it links them once, the system's whole (a
# static GoogleTest inside a shared support library would be a second test
# registry), and the support library's references resolve to the program's
# copies. So the system's libraries, the local servers and the other folders'
# support that it uses (the folder's <label>_test_deps) reach the program
# through it, link-only.
function(_corvane_test_support label libs)
  set(target ${label}_test_support)
  if(CORVANE_SHARED_LIBS)
    add_library(${target} SHARED ${ARGN})
  else()
    add_library(${target} STATIC ${ARGN})
  endif()
  corvane_target_defaults(${target} corvane_test_pch)
  foreach(used ${libs} GTest::gmock GTest::gtest)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${used},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${used},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${used},INTERFACE_COMPILE_OPTIONS>)
  endforeach()
  # The system's libraries it uses, by name (a program links them whole);
  # those below the floor a program that names them links as it does.
  get_property(whole GLOBAL PROPERTY CORVANE_WHOLE_LIBRARIES)
  foreach(used ${libs})
    if(used IN_LIST whole)
      target_link_libraries(${target} INTERFACE ${used})
    endif()
  endforeach()
  target_link_libraries(${target} INTERFACE source_tree GTest::gmock GTest::gtest)
  if(TARGET ${label}_test_deps)
    target_link_libraries(${target} INTERFACE $<LINK_ONLY:${label}_test_deps>)
  endif()
  # A shared support library names the support libraries it uses itself (the
  # linker keeps only those that a program's own code calls into), by file:
  # linked as targets, they would bring their static servers and GoogleTest in.
  get_property(used GLOBAL PROPERTY CORVANE_SUPPORT_USED_BY_${label})
  if(CORVANE_SHARED_LIBS)
    foreach(other ${used})
      target_link_libraries(${target} PRIVATE $<TARGET_FILE:${other}_test_support>)
      add_dependencies(${target} ${other}_test_support)
    endforeach()
  endif()
endfunction()

# The test executable of one folder, labelled with the folder's path, and its
# test support library, declared by the folder's own CMakeLists.txt:
#   corvane_folder_tests(decks corvane ABOVE client USES app net SERVERS gateway_server)
# The second argument names the folder's layer (cmake/layers.txt), whose
# library the tests link; ABOVE names the higher layers whose code its tests
# or test support include (a battle test that builds the whole client);
# USES names the folders whose test support its tests use, SERVERS the local
# servers (libraries of tools/) they start in-process. A test program's edges
# are declared where its tests are, and a tool's CMakeLists.txt says only what
# the tool is: an edge added from elsewhere is found by no one reading the
# folder. The programs and support libraries are written to the top of the
# build folder, where scripts and people run them.
function(corvane_folder_tests folder layer)
  cmake_parse_arguments(ARG "" "" "ABOVE;USES;SERVERS" ${ARGN})
  string(REPLACE "/" "_" label ${folder})
  set(libs)
  foreach(name ${layer} ${ARG_ABOVE})
    _corvane_layer_library(lib ${name})
    list(APPEND libs ${lib})
  endforeach()
  list(REMOVE_DUPLICATES libs)
  if(ARG_USES)
    corvane_uses_test_support(${label} ${ARG_USES})
  endif()
  if(ARG_SERVERS)
    if(NOT TARGET ${label}_test_deps)
      add_library(${label}_test_deps INTERFACE)
    endif()
    target_link_libraries(${label}_test_deps INTERFACE ${ARG_SERVERS})
  endif()
  _corvane_collect(sources tests support ${folder})
  # A nested folder with a CMakeLists.txt of its own has tests of its own.
  file(GLOB_RECURSE nested LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*/CMakeLists.txt)
  foreach(file ${nested})
    get_filename_component(other ${file} DIRECTORY)
    list(FILTER tests EXCLUDE REGEX "^${other}/")
    list(FILTER support EXCLUDE REGEX "^${other}/")
  endforeach()
  if(support)
    _corvane_test_support(${label} "${libs}" ${support})
    set_target_properties(${label}_test_support PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
      ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
  if(NOT tests)
    return()
  endif()
  set(exe ${label}_tests)
  add_executable(${exe} ${tests})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  corvane_target_defaults(${exe} corvane_test_pch)
  corvane_link_system(${exe} ${libs})
  target_link_libraries(${exe} PRIVATE GTest::gmock GTest::gtest GTest::gtest_main)
  # Tests that read the source tree find it run by ctest or by hand.
  target_link_libraries(${exe} PRIVATE source_tree)
  if(support)
    _corvane_support_item(item ${label})
    target_link_libraries(${exe} PRIVATE ${item})
  endif()
  # The local servers and other folders' test support it declared.
  if(TARGET ${label}_test_deps)
    target_link_libraries(${exe} PRIVATE ${label}_test_deps)
  endif()
  # TIMEOUT 120: the slowest tests (local servers under the thread sanitizer)
  # take seconds; two minutes ends a hung socket or a deadlocked routine long
  # before CI's limit, with the test's name in the report.
  set(common
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # The properties reach ctest as one flat list: a value holding a list (two
  # variables of ENVIRONMENT) would be read as further property names.
  set(properties LABELS ${label} TIMEOUT 120 ENVIRONMENT "CORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  # The folder's test groups (corvane_test_group) are discovered a test at a
  # time with their own properties, the rest of its tests a suite at a time
  # without them.
  get_property(groups GLOBAL PROPERTY CORVANE_TEST_GROUPS_${label})
  set(others "")
  foreach(group ${groups})
    get_property(filter GLOBAL PROPERTY CORVANE_TEST_GROUP_${label}_${group}_FILTER)
    get_property(extra GLOBAL PROPERTY CORVANE_TEST_GROUP_${label}_${group}_PROPERTIES)
    gtest_discover_tests(${exe} ${common} TEST_FILTER "${filter}" PROPERTIES ${properties} ${extra})
    string(APPEND others ":${filter}")
  endforeach()
  if(others)
    string(SUBSTRING "${others}" 1 -1 others)
    set(others "-${others}")
  endif()
  corvane_suite_tests(${exe} FILTER "${others}" PROPERTIES ${properties})
endfunction()

# Registers the tests of test program `exe` one ctest test per GoogleTest
# suite, listed from the program when ctest starts (cmake/SuiteTestsAdd.cmake):
# each test process of a sanitizer build pays the loader, the sanitizers'
# start-up and the leak check at its end, so they are paid once a suite
# (docs/build-notes.md has the figures). Tests of one suite share a
# fixture class and are written to run in any order within one process
# (GoogleTest's own default); a suite whose tests must each have a process of
# its own, or that takes long enough to need ctest's balancing across
# cores, is named in CORVANE_ONE_BY_ONE_SUITES. FILTER is a GoogleTest filter
# of the tests to register; PROPERTIES are every test's, but a suite's
# TIMEOUT is 300 s.
set(CORVANE_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/SuiteTestsAdd.cmake)
function(corvane_suite_tests exe)
  cmake_parse_arguments(ARG "" "FILTER" "PROPERTIES" ${ARGN})
  get_property(one_by_one GLOBAL PROPERTY CORVANE_ONE_BY_ONE_SUITES)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites)
  set(args "")
  foreach(suite ${one_by_one})
    string(APPEND args " [==[${suite}]==]")
  endforeach()
  string(APPEND args " PROPERTIES")
  foreach(p ${ARG_PROPERTIES})
    string(APPEND args " [==[${p}]==]")
  endforeach()
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
    "include([==[${CORVANE_SUITE_TESTS_SCRIPT}]==])
corvane_add_suite_tests(EXE [==[$<TARGET_FILE:${exe}>]==] NAME ${exe} FILTER [==[${ARG_FILTER}]==]
  LIST [==[${base}_list.cmake]==] WORKING_DIRECTORY [==[${CMAKE_BINARY_DIR}]==] SUITE_TIMEOUT 300
  ONE_BY_ONE${args})
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# Tests of folder `label` matching a GoogleTest filter (patterns joined by
# ':') that ctest runs with further test properties, e.g. a fixture:
#   corvane_test_group(app road FILTER "Road.*" PROPERTIES FIXTURES_REQUIRED road COST 50)
# Properties the folder's tests all have (LABELS, TIMEOUT, ENVIRONMENT) are
# set already; a group adds one environment variable by
# ENVIRONMENT_MODIFICATION, and no property may hold a list.
# Declared before the folder's tests (corvane_folder_tests).
function(corvane_test_group label name)
  cmake_parse_arguments(ARG "" "FILTER" "PROPERTIES" ${ARGN})
  if(NOT ARG_FILTER OR ARG_FILTER MATCHES "^-")
    message(FATAL_ERROR "corvane_test_group(${label} ${name}): FILTER must name the group's tests")
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVANE_TEST_GROUPS_${label} ${name})
  set_property(GLOBAL PROPERTY CORVANE_TEST_GROUP_${label}_${name}_FILTER "${ARG_FILTER}")
  set_property(GLOBAL PROPERTY CORVANE_TEST_GROUP_${label}_${name}_PROPERTIES "${ARG_PROPERTIES}")
endfunction()

# Library `name` of the layers compiles only once its files include no layer
# it does not link (scripts/check-layers --layer): an include upward fails
# the build, naming the include, rather than compiling because the whole tree
# is on the include path.
function(corvane_layer_check name)
  get_property(folders TARGET ${name} PROPERTY CORVANE_LAYER_FOLDERS)
  set(globs)
  foreach(folder ${folders})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${globs})
  list(FILTER checked EXCLUDE REGEX "Test(Support[^/]*|\\.cpp)$")
  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-layers --layer ${name}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/cmake/layers.txt
    COMMENT "Checking that ${name}'s files include no layer it does not link")
  add_custom_target(${name}_layers DEPENDS ${stamp})
  add_dependencies(${name} ${name}_layers)
endfunction()
