# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DORV_UI=OFF
# ctest then runs the .exe files through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORV_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model gives std::thread and std::mutex; prefer it when both are installed.
find_program(ORV_MINGW_CXX NAMES ${ORV_MINGW_PREFIX}-g++-posix ${ORV_MINGW_PREFIX}-g++ REQUIRED)
find_program(ORV_MINGW_CC NAMES ${ORV_MINGW_PREFIX}-gcc-posix ${ORV_MINGW_PREFIX}-gcc REQUIRED)
set(CMAKE_CXX_COMPILER ${ORV_MINGW_CXX})
set(CMAKE_C_COMPILER ${ORV_MINGW_CC})
set(CMAKE_RC_COMPILER ${ORV_MINGW_PREFIX}-windres)

# Appended, so that roots given with -DCMAKE_FIND_ROOT_PATH (a cross-built Qt,
# as make windows-package gives) are searched too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ORV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime linked in (libgcc, libstdc++, winpthread), so the .exe files run
# under Wine without their DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ORV_WINE NAMES wine wine64)
if(ORV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORV_WINE})
endif()
