# GoogleTest built from Debian's sources (it names its targets GTest::); the header-only
# nlohmann-json and CLI11 from an include folder that holds only them: the host's /usr/include
# breaks the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(NEMRA_CROSS_INCLUDE ${CMAKE_BINARY_DIR}/cross-include)
set(NEMRA_CROSS_PACKAGES ${CMAKE_BINARY_DIR}/cross-packages)
file(MAKE_DIRECTORY ${NEMRA_CROSS_INCLUDE})

# A header-only package: its headers linked into the include folder, and a package
# configuration naming its target, with the host package's own version check.
function(nemra_cross_header_package package target header_dir)
    file(CREATE_LINK /usr/include/${header_dir} ${NEMRA_CROSS_INCLUDE}/${header_dir} SYMBOLIC)
    file(WRITE ${NEMRA_CROSS_PACKAGES}/${package}/${package}Config.cmake
        "if(NOT TARGET ${target})\n"
        "    add_library(${target} INTERFACE IMPORTED)\n"
        "    set_target_properties(${target} PROPERTIES\n"
        "        INTERFACE_INCLUDE_DIRECTORIES ${NEMRA_CROSS_INCLUDE})\n"
        "endif()\n")
    file(COPY /usr/share/cmake/${package}/${package}ConfigVersion.cmake
        DESTINATION ${NEMRA_CROSS_PACKAGES}/${package})
    set(${package}_DIR ${NEMRA_CROSS_PACKAGES}/${package} CACHE PATH "" FORCE)
endfunction()

nemra_cross_header_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann)
nemra_cross_header_package(CLI11 CLI11::CLI11 CLI)

# Tests are listed when ctest runs, under wine, not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
