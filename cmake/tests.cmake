option(VALLUNDO_TESTS "Build the tests and benchmarks" ON)
if(NOT VALLUNDO_TESTS)
    return()
endif()

enable_testing()
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(DECODERS REQUIRED IMPORTED_TARGET zlib libcrypto)

find_sources(test_sources tests/*.cpp)
# The stand-in backend is also a program that a developer can point the game at.
list(REMOVE_ITEM test_sources ${PROJECT_SOURCE_DIR}/tests/support/backend_stand_in_main.cpp)
# Each group of its operations is a file of its own, tests/support/stand_in_*.cpp, that registers itself.
file(GLOB stand_in_sources CONFIGURE_DEPENDS tests/support/backend_stand_in.cpp tests/support/stand_in_*.cpp)
add_program(vallundo-backend ${stand_in_sources} tests/support/backend_stand_in_main.cpp)
target_include_directories(vallundo-backend PRIVATE tests)
target_link_libraries(vallundo-backend PRIVATE PkgConfig::HTTPLIB)
# The drive tool can start it too, so that playthroughs meet a backend.
target_sources(vallundo-drive PRIVATE ${stand_in_sources})
target_include_directories(vallundo-drive PRIVATE tests)
target_link_libraries(vallundo-drive PRIVATE PkgConfig::HTTPLIB)
target_compile_definitions(vallundo-drive PRIVATE VALLUNDO_DRIVE_STAND_IN=1)
# The segment compiler is tested as a library: all of its tool but the entry point.
find_sources(segment_compiler_sources tools/segments/*.cpp)
list(REMOVE_ITEM segment_compiler_sources ${PROJECT_SOURCE_DIR}/tools/segments/main.cpp)
add_executable(vallundo-tests ${test_sources} ${segment_compiler_sources})
target_include_directories(vallundo-tests PRIVATE tests tools)
target_compile_options(vallundo-tests PRIVATE -O0)
target_link_libraries(vallundo-tests PRIVATE game engine GTest::gmock_main PkgConfig::HTTPLIB PkgConfig::DECODERS)
target_precompile_headers(vallundo-tests PRIVATE ${common_headers} <gtest/gtest.h> <gmock/gmock.h>)
include(GoogleTest)
gtest_discover_tests(vallundo-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

file(GLOB playthroughs CONFIGURE_DEPENDS tests/playthroughs/*.drive)
foreach(script IN LISTS playthroughs)
    cmake_path(GET script STEM name)
    # A first line "# flags: --platform android" gives the script its flags.
    file(STRINGS ${script} flags LIMIT_COUNT 1 REGEX "^# flags: ")
    string(REPLACE "# flags: " "" flags "${flags}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    add_test(NAME playthrough.${name} COMMAND vallundo-drive ${flags} ${script})
    set_tests_properties(playthrough.${name} PROPERTIES LABELS playthrough TIMEOUT 600)
endforeach()

# Quitting and starting again: the second script plays on the data the first left, in a folder of the build that
# starts empty.
add_test(NAME playthrough.restart_data COMMAND ${CMAKE_COMMAND} -E rm -rf playthrough-restart)
set_tests_properties(playthrough.restart_data PROPERTIES FIXTURES_SETUP restart_data)
set_tests_properties(playthrough.shop_quit PROPERTIES FIXTURES_REQUIRED restart_data FIXTURES_SETUP restart_save)
set_tests_properties(playthrough.shop_restart PROPERTIES FIXTURES_REQUIRED restart_save)

# The benchmarks stay runnable; their figures are read by hand, never asserted. The hour's ride is left to be run
# by hand.
foreach(benchmark IN ITEMS ride locations storm waits)
    add_test(NAME playthrough.benchmark_${benchmark}
             COMMAND vallundo-drive --no-render ${PROJECT_SOURCE_DIR}/benchmarks/${benchmark}.drive)
    set_tests_properties(playthrough.benchmark_${benchmark} PROPERTIES LABELS playthrough TIMEOUT 600)
endforeach()

# Each data file damaged in each way, its copy whole: the game starts on it, neither hangs nor crashes, and keeps the
# whole profile. The short form; `tools/damage-test` alone flips more bits.
add_test(NAME damage.short COMMAND ${PROJECT_SOURCE_DIR}/tools/damage-test --short)
set_tests_properties(damage.short PROPERTIES LABELS playthrough TIMEOUT 600
                                             ENVIRONMENT "DRIVE=$<TARGET_FILE:vallundo-drive>")

# The game killed at the moments when something is earned or bought: the short form; `tools/kill-test --moments`
# alone tries every frame.
add_test(NAME kill.moments_short COMMAND ${PROJECT_SOURCE_DIR}/tools/kill-test --moments --short)
set_tests_properties(kill.moments_short PROPERTIES LABELS playthrough TIMEOUT 600
                                                   ENVIRONMENT "DRIVE=$<TARGET_FILE:vallundo-drive>")

# The compiled segments are those that their sources make.
add_test(NAME segments.compiled COMMAND vallundo-segments --check WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(segments.compiled PROPERTIES LABELS unit)

# The game installs whole under any prefix, with a desktop entry that starts it there.
add_test(NAME install.prefix
         COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} "-DPREFIX=${PROJECT_BINARY_DIR}/install test"
                 -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
set_tests_properties(install.prefix PROPERTIES LABELS unit)

find_sources(benchmark_sources benchmarks/*_benchmark.cpp)
if(benchmark_sources AND NOT VALLUNDO_SANITIZE)
    add_program(vallundo-benchmarks ${benchmark_sources})
    target_link_libraries(vallundo-benchmarks PRIVATE benchmark::benchmark_main)
endif()
