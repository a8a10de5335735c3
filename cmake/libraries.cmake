# Every library is a system package; tools/install-packages has Debian's names for them.
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(BACKENDS REQUIRED IMPORTED_TARGET
    sdl2 glesv2 bullet-float64 openal stb tinygltf imgui pugixml zlib libcrypto libcurl spdlog)

# What the engine's own headers use.
add_library(public_libraries INTERFACE)
target_link_libraries(public_libraries INTERFACE fmt::fmt glm::glm)

# What only the engine's sources see.
add_library(backend_libraries INTERFACE)
target_link_libraries(backend_libraries INTERFACE PkgConfig::BACKENDS nlohmann_json::nlohmann_json)
