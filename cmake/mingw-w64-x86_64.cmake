# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads flavour, g++-mingw-w64-x86-64-posix): `make windows` passes this
# file as CMAKE_TOOLCHAIN_FILE, with CORVELLA_WINDOWS_PREFIX naming the
# folder that tools/build-windows-libs installs the static libraries into.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Check-and-build projects (try_compile) read this file again in a fresh
# scope: the prefix has to be handed to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CORVELLA_WINDOWS_PREFIX)

# Headers and libraries come from the cross compiler's own folder and the
# prefix only, never from the machine's; programs run at build time are the
# machine's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(CORVELLA_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${CORVELLA_WINDOWS_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${CORVELLA_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
