# What a Windows user is given, made in the Windows build folder:
#   corvella-<version>-windows-x86_64.zip  the program, a short read-me and
#                                          the licences of all it carries
#                                          (target corvella_windows_zip);
#   corvella-<version>-windows-x86_64.msi  an installer for one user of the
#                                          same files (corvella_windows_msi).
# `make package` makes both. With CORVELLA_WINDOWS_SIGN_CERT and
# CORVELLA_WINDOWS_SIGN_KEY (and CORVELLA_WINDOWS_SIGN_PASSWORD_FILE for a
# key with a password), the program and the installer are signed.
set(CORVELLA_WINDOWS_RELEASE_NAME corvella-${PROJECT_VERSION}-windows-x86_64)
set(CORVELLA_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${CORVELLA_WINDOWS_RELEASE_NAME}.zip)
set(CORVELLA_WINDOWS_MSI ${PROJECT_BINARY_DIR}/${CORVELLA_WINDOWS_RELEASE_NAME}.msi)
set(CORVELLA_WINDOWS_SOURCES ${CORVELLA_WINDOWS_PREFIX}/../sources)
# The zip's entries take the release date as their time.
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)

set(papers ${PROJECT_BINARY_DIR}/packaging/windows)
if(CORVELLA_WINDOWS_SIGN_CERT)
    set(CORVELLA_WINDOWS_UNSIGNED_NOTE "")
else()
    set(CORVELLA_WINDOWS_UNSIGNED_NOTE "
Windows may warn that the file comes from an unknown publisher, since it
is not signed: choose \"More info\" and \"Run anyway\" if you trust where you
got it.
")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${papers}/README.txt @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/licence.txt.in ${papers}/licences/Corvella.txt @ONLY)

# windows_licence(<variable> <what> <glob>): the one file of the sources
# folder that <glob> names.
function(windows_licence variable what glob)
    file(GLOB found ${CORVELLA_WINDOWS_SOURCES}/${glob})
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "no one licence of ${what} in ${CORVELLA_WINDOWS_SOURCES} (${glob}); "
            "tools/build-windows-libs fetches them")
    endif()
    set(${variable} ${found} PARENT_SCOPE)
endfunction()

# The MinGW-w64 runtime's notices, which its source says a program linked
# with it carries, and those of its threads library.
windows_licence(mingw_runtime "the MinGW-w64 runtime" "mingw-w64-[0-9]*/COPYING.MinGW-w64-runtime/COPYING.MinGW-w64-runtime.txt")
windows_licence(winpthreads "winpthreads" "mingw-w64-[0-9]*/mingw-w64-libraries/winpthreads/COPYING")
file(READ ${mingw_runtime} runtime_text)
file(READ ${winpthreads} winpthreads_text)
file(WRITE ${papers}/licences/mingw-w64-runtime.txt "${runtime_text}

========================
winpthreads
========================

The POSIX threads library of MinGW-w64, which the C++ library's threads use:

${winpthreads_text}")

# GCC's runtime libraries (libgcc, libstdc++) come under the GPL version 3
# with the GCC Runtime Library Exception, whose text only the cross
# compiler's own copyright file carries on this system.
set(gcc_copyright /usr/share/doc/gcc-mingw-w64-base/copyright)
file(READ ${gcc_copyright} gcc_text)
string(FIND "${gcc_text}" "GCC RUNTIME LIBRARY EXCEPTION" from)
set(exception_end "requirements of the license of GCC.")
string(FIND "${gcc_text}" "${exception_end}" to)
if(from LESS 0 OR to LESS from)
    message(FATAL_ERROR "${gcc_copyright} holds no GCC Runtime Library Exception")
endif()
string(LENGTH "${exception_end}" end_length)
math(EXPR length "${to} + ${end_length} - ${from}")
string(SUBSTRING "${gcc_text}" ${from} ${length} exception_text)
file(READ /usr/share/common-licenses/GPL-3 gpl_text)
file(WRITE ${papers}/licences/gcc-runtime.txt "GCC's runtime libraries

corvella.exe contains parts of the runtime libraries of GCC, the compiler
it was built with: libgcc and the C++ library libstdc++. They come under
the GNU General Public License, version 3, with the GCC Runtime Library
Exception, version 3.1, which lets a program built with GCC carry them
under terms of its own. Both texts follow.


${exception_text}


${gpl_text}")

# What goes in, as "<name in the zip>=<file>": the zip and the installer
# hold the same.
set(CORVELLA_WINDOWS_ENTRIES
    corvella.exe=$<TARGET_FILE:corvella>
    README.txt=${papers}/README.txt
    licences/Corvella.txt=${papers}/licences/Corvella.txt)
foreach(library IN ITEMS "SDL2:libsdl2-[0-9]*/LICENSE.txt" "SDL2_ttf:libsdl2-ttf-[0-9]*/LICENSE.txt"
        "FreeType:freetype-[0-9]*/docs/FTL.TXT" "HarfBuzz:harfbuzz-[0-9]*/COPYING"
        "DejaVuSans:fonts-dejavu-[0-9]*/LICENSE" "Comfortaa:fonts-comfortaa-[0-9]*/OFL.txt")
    string(REPLACE ":" ";" library "${library}")
    list(GET library 0 name)
    list(GET library 1 pattern)
    windows_licence(licence ${name} ${pattern})
    list(APPEND CORVELLA_WINDOWS_ENTRIES licences/${name}.txt=${licence})
endforeach()
list(APPEND CORVELLA_WINDOWS_ENTRIES
    licences/mingw-w64-runtime.txt=${papers}/licences/mingw-w64-runtime.txt
    licences/gcc-runtime.txt=${papers}/licences/gcc-runtime.txt)

set(pack python3 ${PROJECT_SOURCE_DIR}/tools/pack-windows)
set(CORVELLA_WINDOWS_WXS ${PROJECT_SOURCE_DIR}/packaging/windows/corvella.wxs.in)
set(CORVELLA_WINDOWS_ICON ${PROJECT_BINARY_DIR}/program/windows/corvella/corvella.ico)
# After the zip's file name; the tests pack with the same.
set(CORVELLA_WINDOWS_ZIP_ARGS ${CORVELLA_WINDOWS_RELEASE_NAME} ${CORVELLA_RELEASE_DATE} ${CORVELLA_WINDOWS_ENTRIES})
set(CORVELLA_WINDOWS_MSI_ARGS ${CORVELLA_WINDOWS_WXS} ${PROJECT_VERSION} ${CORVELLA_WINDOWS_ICON} ${CORVELLA_WINDOWS_ENTRIES})

add_custom_target(corvella_windows_zip
    COMMAND ${pack} zip ${CORVELLA_WINDOWS_ZIP} ${CORVELLA_WINDOWS_ZIP_ARGS}
    DEPENDS corvella
    COMMENT "Packing ${CORVELLA_WINDOWS_RELEASE_NAME}.zip"
    VERBATIM)

set(sign_msi "")
if(CORVELLA_WINDOWS_SIGN_CERT)
    set(sign_msi COMMAND ${pack} sign ${CORVELLA_WINDOWS_MSI} ${CORVELLA_WINDOWS_SIGNING})
endif()
add_custom_target(corvella_windows_msi
    COMMAND ${pack} msi ${CORVELLA_WINDOWS_MSI} ${CORVELLA_WINDOWS_MSI_ARGS}
    ${sign_msi}
    DEPENDS corvella
    COMMENT "Building the installer ${CORVELLA_WINDOWS_RELEASE_NAME}.msi"
    VERBATIM)
