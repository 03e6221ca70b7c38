# The Windows build, cross-compiled with MinGW-w64 (cmake/mingw-w64-x86_64.cmake):
# SDL2 and SDL2_ttf, with FreeType and HarfBuzz, come as static libraries
# from CORVELLA_WINDOWS_PREFIX (tools/build-windows-libs makes them). There
# is no SDL_image and no X11: the pictures' pixel blocks come from a native
# build (CORVELLA_PICTURES_DIR), as for the page.

if(NOT CORVELLA_WINDOWS_PREFIX OR NOT EXISTS "${CORVELLA_WINDOWS_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "CORVELLA_WINDOWS_PREFIX must name the folder that tools/build-windows-libs "
        "installed the libraries into (found no lib/libSDL2.a in \"${CORVELLA_WINDOWS_PREFIX}\")")
endif()

enable_language(RC)

# What the version resource and the licence say of who made it.
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)
set(CORVELLA_WINDOWS_COPYRIGHT "Copyright (c) ${CORVELLA_COPYRIGHT_YEARS} ${CORVELLA_MAKER}")

# Signing: a certificate (with the chain up to its authority) and its
# private key, which osslsigncode signs the program and the installer with,
# and the file holding the key's password, if it has one. The key and the
# password are read by osslsigncode alone; nothing of them is written into
# the build folder or printed.
set(CORVELLA_WINDOWS_SIGN_CERT "" CACHE FILEPATH "Certificate to sign corvella.exe and the installer with")
set(CORVELLA_WINDOWS_SIGN_KEY "" CACHE FILEPATH "The certificate's private key")
set(CORVELLA_WINDOWS_SIGN_PASSWORD_FILE "" CACHE FILEPATH "A file holding the key's password, if it has one")
set(CORVELLA_WINDOWS_SIGNING "")
if(CORVELLA_WINDOWS_SIGN_CERT OR CORVELLA_WINDOWS_SIGN_KEY)
    if(NOT EXISTS "${CORVELLA_WINDOWS_SIGN_CERT}" OR NOT EXISTS "${CORVELLA_WINDOWS_SIGN_KEY}")
        message(FATAL_ERROR "signing needs both CORVELLA_WINDOWS_SIGN_CERT and CORVELLA_WINDOWS_SIGN_KEY, "
            "each naming a file there")
    endif()
    find_program(CORVELLA_OSSLSIGNCODE osslsigncode REQUIRED)
    set(CORVELLA_WINDOWS_SIGNING ${CORVELLA_WINDOWS_SIGN_CERT} ${CORVELLA_WINDOWS_SIGN_KEY} ${CORVELLA_WINDOWS_SIGN_PASSWORD_FILE})
endif()

# Every program is linked statically, the tests too: without the DLLs of the
# C++ and threads libraries beside it, a program fails to start, silently.
add_link_options(-static)

# The libraries, in the order a static link needs them, and what they need
# of Windows.
set(windows_sdl_libraries "")
foreach(name SDL2_ttf harfbuzz freetype SDL2)
    find_library(CORVELLA_WINDOWS_${name} NAMES lib${name}.a
        PATHS ${CORVELLA_WINDOWS_PREFIX}/lib NO_DEFAULT_PATH REQUIRED)
    list(APPEND windows_sdl_libraries ${CORVELLA_WINDOWS_${name}})
endforeach()
# Under the name the native build's pkg-config gives them.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${CORVELLA_WINDOWS_PREFIX}/include/SDL2)
# The program's main() is its entry point: SDL.h renames it to SDL_main only
# for programs that start through SDL2main, which this one does not link.
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${windows_sdl_libraries}
    user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32)

# corvella_windows_program(<target> NAME <file name> PRODUCT <name> COMPANY <name>
#                          TITLE <what Windows calls it> COMMENT <what it does>)
#
# Makes <target> a program a Windows user can copy and start: a windowed
# program (no console comes up with it), stripped, with the icon, the
# version (with the copyright) and a manifest declaring per-monitor DPI
# awareness as resources, and no link time in its header, so that the same
# sources give the same file; signed where a certificate is given.
function(corvella_windows_program target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAME;PRODUCT;COMPANY;TITLE;COMMENT" "")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/windows/${target})
    file(MAKE_DIRECTORY ${out})

    # The icon, drawn from the same SVG as the desktop's icons at the sizes
    # Windows shows (the explorer's views, the title bar, the task bar).
    set(sizes 16 20 24 32 40 48 64 256)
    set(pngs "")
    foreach(size IN LISTS sizes)
        set(png ${out}/icon_${size}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND rsvg-convert --width ${size} --height ${size} --output ${png}
                ${PROJECT_SOURCE_DIR}/assets/icon.svg
            DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon.svg
            VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    add_custom_command(OUTPUT ${out}/${ARG_NAME}.ico
        COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/make-ico ${out}/${ARG_NAME}.ico ${pngs}
        DEPENDS ${pngs} ${PROJECT_SOURCE_DIR}/tools/make-ico
        COMMENT "Making the Windows icon ${ARG_NAME}.ico"
        VERBATIM)

    # The four numbers of the version, as VERSIONINFO takes them.
    set(CORVELLA_RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${PROJECT_VERSION_TWEAK}")
    if(NOT PROJECT_VERSION_TWEAK)
        set(CORVELLA_RC_VERSION "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    endif()
    string(REPLACE "," "." CORVELLA_MANIFEST_VERSION "${CORVELLA_RC_VERSION}")
    set(CORVELLA_RC_NAME ${ARG_NAME})
    set(CORVELLA_RC_TITLE "${ARG_TITLE}")
    set(CORVELLA_RC_PRODUCT "${ARG_PRODUCT}")
    set(CORVELLA_RC_COMPANY "${ARG_COMPANY}")
    set(CORVELLA_RC_COMMENT "${ARG_COMMENT}")
    set(CORVELLA_RC_ICON ${out}/${ARG_NAME}.ico)
    set(CORVELLA_RC_MANIFEST ${out}/${ARG_NAME}.exe.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.exe.manifest.in ${CORVELLA_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${out}/${ARG_NAME}.rc @ONLY)
    set_source_files_properties(${out}/${ARG_NAME}.rc PROPERTIES
        OBJECT_DEPENDS "${out}/${ARG_NAME}.ico;${CORVELLA_RC_MANIFEST}")
    target_sources(${target} PRIVATE ${out}/${ARG_NAME}.rc)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_options(${target} PRIVATE -s -Wl,--no-insert-timestamp)
    if(CORVELLA_WINDOWS_SIGNING)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/pack-windows sign $<TARGET_FILE:${target}> ${CORVELLA_WINDOWS_SIGNING}
            COMMENT "Signing ${ARG_NAME}.exe"
            VERBATIM)
    endif()
endfunction()
