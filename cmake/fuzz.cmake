# Fuzz targets, one per kind of input that comes from outside: built with clang's fuzzer and sanitizers by the
# "fuzz" preset, and run by tools/fuzz.
if(NOT VALLUNDO_FUZZ)
    return()
endif()

file(GLOB fuzz_sources CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
add_custom_target(fuzz)
foreach(source IN LISTS fuzz_sources)
    cmake_path(GET source STEM name)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE game engine)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz ${name})
endforeach()
