# 32-bit Windows, cross-built with mingw-w64 (posix threads), for installations whose vendor
# library is 32-bit.
set(NEMRA_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR X86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# SSE2 arithmetic, as on x64: the x87 unit's wider intermediates would round test mode's
# synthetic samples differently from the other builds.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
