# GoogleTest built from Debian's sources (it names its targets GTest::), and nlohmann-json
# from an include folder that holds only it: the host's /usr/include breaks the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(NEMRA_CROSS_INCLUDE ${CMAKE_BINARY_DIR}/cross-include)
file(MAKE_DIRECTORY ${NEMRA_CROSS_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${NEMRA_CROSS_INCLUDE}/nlohmann SYMBOLIC)
set(NEMRA_CROSS_PACKAGES ${CMAKE_BINARY_DIR}/cross-packages)
file(WRITE ${NEMRA_CROSS_PACKAGES}/nlohmann_json/nlohmann_jsonConfig.cmake
    "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
    "    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
    "    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
    "        INTERFACE_INCLUDE_DIRECTORIES ${NEMRA_CROSS_INCLUDE})\n"
    "endif()\n")
# The version check is the host package's own; the library is header-only.
file(COPY /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake
    DESTINATION ${NEMRA_CROSS_PACKAGES}/nlohmann_json)
set(nlohmann_json_DIR ${NEMRA_CROSS_PACKAGES}/nlohmann_json CACHE PATH "" FORCE)

# Tests are listed when ctest runs, under wine, not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
