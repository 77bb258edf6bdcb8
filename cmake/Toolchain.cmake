# Compiler cache, linker and warnings shared by every target.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Pre-compiled headers need these sloppiness settings to hit the cache.
  # Paths are hashed relative to the source folder and the working directory
  # is left out, so a fresh clone elsewhere (CI) reuses this machine's cache
  # (in the g++ builds: see the precompiled headers below for clang's).
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      ${CCACHE_PROGRAM})
endif()

# clang writes its headers' modification times into a precompiled header and
# refuses the header once one of them has another time. ccache, which hashes
# contents and not times (the sloppiness above), can hand back such a header
# after a checkout that touched the files without changing them, and every
# unit compiled with it would then fail; without the times it cannot.
# (Precompiled headers also hold absolute paths, so a clone in another
# folder, CI's, compiles clang's units anew; g++'s units are reused.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
  # Every test executable links the whole system library with its debug
  # information; compressed, a build folder takes two thirds of the disk.
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Shared system libraries (see corvane_library): every object file that may
# end up in one is position-independent, executables included, so that they
# all reuse one precompiled header. The release preset leaves this off and
# links the client statically.
option(CORVANE_SHARED_LIBS "Build the system's libraries as shared libraries" OFF)
if(CORVANE_SHARED_LIBS)
  add_compile_options(-fPIC)
  # A library's calls to its own functions bind inside the library when it is
  # linked, not through the loader's symbol lookup at run time, which every
  # test process would pay at start-up (docs/build-notes.md). Only functions
  # bind early; data (static members, the
  # static locals of inline functions) stays one object across the libraries
  # and the executable.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>)
  # A program or library is not linked again when only a shared library it
  # links was: the loader binds the new one at run time, so an edit relinks
  # the edited library alone. A program whose output the build uses (the
  # content packer) asks to be linked again itself.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

# The fuzz build's coverage instrumentation: the features of clang's
# -fsanitize-coverage that libFuzzer reads (the asan preset, which also builds
# the fuzz targets, sets them). Every unit has it but the tests' (see
# _corvane_test_options in cmake/Targets.cmake).
set(CORVANE_FUZZ_COVERAGE "" CACHE STRING "Coverage features of the fuzz build (-fsanitize-coverage=...)")
if(CORVANE_FUZZ_COVERAGE)
  add_compile_options(-fsanitize-coverage=${CORVANE_FUZZ_COVERAGE})
endif()

# Keep IEEE semantics: the game code relies on infinities and exact float steps.
add_compile_options(-Wall -Wextra -fno-fast-math)

# Warnings as errors: scripts/test turns this on, so nothing that warns lands.
# Off by default, so a developer's build with a newer compiler (new warnings)
# stays usable.
option(CORVANE_WERROR "Treat compiler warnings as errors" OFF)
if(CORVANE_WERROR)
  add_compile_options(-Werror)
endif()

# With a sanitizer's instrumentation inlined, g++ reports -Wmaybe-uninitialized
# inside the standard library (std::function within std::regex, std::variant
# moves); its manual warns that sanitizers make this warning give false
# positives. The sanitizer builds leave that one warning out; the plain builds
# keep it, and every other warning stays an error under CORVANE_WERROR.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "^(Asan|Tsan)$")
  add_compile_options(-Wno-maybe-uninitialized)
endif()

# Unity builds: the builds CI makes (asan, tsan, release) compile a target's
# sources in batches of CORVANE_UNITY_BATCH files, one translation unit per
# batch, in the order of the target's source list; 0 compiles each file
# alone, as the dev preset does. A batch parses the shared headers and
# instantiates their templates once instead of once per file (the gains are in
# docs/build-notes.md).
# Every file of a batch sees the file-local names, `using` declarations and
# macros of the files before it, so those must not clash within a target
# (a clash fails the CI builds, not the dev build); a macro a file defines for
# itself is undefined at its end.
set(CORVANE_UNITY_BATCH 0 CACHE STRING "Files per unity unit (0: one unit per file)")
if(CORVANE_UNITY_BATCH GREATER 0)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${CORVANE_UNITY_BATCH})
  # g++ warns when a class defined in an included file (here a routine's
  # frame) holds a type local to its unit (a lambda, an unnamed namespace's
  # type), as such a class in a header breaks the one-definition rule. A unit
  # includes each of its sources once, so the warning does not apply.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()
