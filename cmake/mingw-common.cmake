# Shared part of the two Windows cross toolchains; the including file sets NEMRA_MINGW_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${NEMRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NEMRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${NEMRA_MINGW_TRIPLE}-windres)

# Only the cross tree is searched for libraries and headers: the host's /usr/include breaks the
# cross compiler. Programs (windres, wine) still come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${NEMRA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread are linked in, so no mingw DLL travels with a program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Tests run under wine; tools/wine-run.sh picks the prefix and keeps wine quiet.
get_filename_component(NEMRA_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NEMRA_SOURCE_ROOT}/tools/wine-run.sh)
