# Cross-build for Windows with Debian's mingw-w64. The preset sets MINGW_PROCESSOR: i686 for the
# shipped 32-bit program, x86_64 for the build Wine runs where the kernel refuses 32-bit processes.
# The POSIX thread model is the one GoogleTest builds with; everything is linked statically, so
# no mingw DLL ships with the exe.
if(NOT MINGW_PROCESSOR MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "MINGW_PROCESSOR is '${MINGW_PROCESSOR}', not i686 or x86_64")
endif()
# The compiler checks configure projects of their own, which must see the processor too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_PROCESSOR)
set(mingw_triple ${MINGW_PROCESSOR}-w64-mingw32)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_PROCESSOR})
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(MINGW_PROCESSOR STREQUAL i686)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
endif()
