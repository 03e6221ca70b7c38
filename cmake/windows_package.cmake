# The Windows program's zip, corvella-<version>-windows-x86_64.zip: the
# program, a short read-me and the licences of everything built into it.
# `make package` makes it in the Windows build folder, with the target
# corvella_windows_zip.
set(CORVELLA_WINDOWS_ZIP_NAME corvella-${PROJECT_VERSION}-windows-x86_64)
set(CORVELLA_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${CORVELLA_WINDOWS_ZIP_NAME}.zip)
set(CORVELLA_WINDOWS_SOURCES ${CORVELLA_WINDOWS_PREFIX}/../sources)
# The zip's entries take the release date as their time.
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)

configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
    ${PROJECT_BINARY_DIR}/packaging/windows/README.txt @ONLY)

# What goes in, as "<name in the zip>=<file>".
set(zip_entries
    corvella.exe=$<TARGET_FILE:corvella>
    README.txt=${PROJECT_BINARY_DIR}/packaging/windows/README.txt
    licences/corvella.txt=${PROJECT_SOURCE_DIR}/packaging/copyright)
# The libraries linked into the program, each with its licence as its
# source package has it.
foreach(library IN ITEMS "SDL2:libsdl2-[0-9]*/LICENSE.txt" "SDL2_ttf:libsdl2-ttf-[0-9]*/LICENSE.txt"
        "FreeType:freetype-[0-9]*/docs/FTL.TXT" "HarfBuzz:harfbuzz-[0-9]*/COPYING")
    string(REPLACE ":" ";" library "${library}")
    list(GET library 0 name)
    list(GET library 1 pattern)
    file(GLOB licence ${CORVELLA_WINDOWS_SOURCES}/${pattern})
    if(NOT licence)
        message(FATAL_ERROR "no licence of ${name} in ${CORVELLA_WINDOWS_SOURCES} (${pattern})")
    endif()
    list(APPEND zip_entries licences/${name}.txt=${licence})
endforeach()
# The MinGW-w64 runtime and its threads library, linked in statically.
list(APPEND zip_entries
    licences/mingw-w64.txt=/usr/share/doc/mingw-w64-common/copyright
    licences/gcc-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright)

# After the zip's file name; the tests pack with the same.
set(CORVELLA_WINDOWS_ZIP_ARGS ${CORVELLA_WINDOWS_ZIP_NAME} ${CORVELLA_RELEASE_DATE} ${zip_entries})
add_custom_target(corvella_windows_zip
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/pack-windows ${CORVELLA_WINDOWS_ZIP} ${CORVELLA_WINDOWS_ZIP_ARGS}
    DEPENDS corvella
    COMMENT "Packing ${CORVELLA_WINDOWS_ZIP_NAME}.zip"
    VERBATIM)
