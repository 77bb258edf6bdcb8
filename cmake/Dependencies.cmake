set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(Boost 1.81 CONFIG REQUIRED COMPONENTS json url)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
# The battle frames' parser (their hot path); the rest of the JSON is Boost.JSON.
find_package(simdjson REQUIRED)
find_library(CSV_LIBRARY csv REQUIRED)
# SQLite: the developer tools' tests load the exported SQL into a real database.
find_package(SQLite3 REQUIRED)
# Boost.JSON's separate-compilation mode comes from the installed library.
add_compile_definitions(BOOST_ALL_NO_LIB)
# cairo: the pictures of the screen that the road's --pictures draws (a tool
# beside the client; the system's libraries do not link it).
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
