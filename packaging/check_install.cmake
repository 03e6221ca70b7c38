# Installs the build into a fresh prefix and checks that a desktop would find
# everything: the program, the desktop entry and the metainfo that point at
# each other by the right names, an icon of each size the entry names, and
# the manual page, changelog and licence.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DVERSION=... -DBINDIR=bin
#         -DDATADIR=share -DMANDIR=share/man -DDOCDIR=share/doc/corvella
#         -DAPPSTREAMCLI=... -P check_install.cmake

foreach(var BUILD_DIR PREFIX APP_ID VERSION BINDIR DATADIR MANDIR DOCDIR APPSTREAMCLI)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "check_install.cmake needs -D${var}=...")
    endif()
endforeach()

set(failures "")
macro(fail text)
    list(APPEND failures "${text}")
endmacro()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(program ${PREFIX}/${BINDIR}/corvella)
set(desktop ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
set(manual ${PREFIX}/${MANDIR}/man1/corvella.1.gz)
set(changelog ${PREFIX}/${DOCDIR}/changelog.gz)
set(expected ${program} ${desktop} ${metainfo} ${manual} ${changelog} ${PREFIX}/${DOCDIR}/copyright
    ${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/corvella.svg)
foreach(size 48 256)
    list(APPEND expected ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/corvella.png)
endforeach()

# Exactly these files, and nothing else.
file(GLOB_RECURSE installed LIST_DIRECTORIES false ${PREFIX}/*)
list(SORT installed)
set(wanted ${expected})
list(SORT wanted)
if(NOT installed STREQUAL wanted)
    string(REPLACE ";" "\n  " got "${installed}")
    string(REPLACE ";" "\n  " want "${wanted}")
    message(FATAL_ERROR "installed:\n  ${got}\nexpected:\n  ${want}")
endif()

execute_process(COMMAND test -x ${program} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    fail("${program} is not executable")
endif()

# Each icon is a PNG of the size its folder promises.
foreach(size 48 256)
    set(icon ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/corvella.png)
    file(READ ${icon} signature LIMIT 8 HEX)
    file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width_hex)
    string(SUBSTRING "${header}" 8 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        fail("${icon} is not a PNG")
    elseif(NOT width EQUAL size OR NOT height EQUAL size)
        fail("${icon} is ${width}x${height}, not ${size}x${size}")
    endif()
endforeach()

# The scalable icon is an SVG drawing.
file(READ ${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/corvella.svg svg)
if(NOT svg MATCHES "<svg [^>]*xmlns=\"http://www.w3.org/2000/svg\"")
    fail("the scalable icon is not an SVG drawing")
endif()

# The manual page and the changelog name this version.
foreach(doc ${manual} ${changelog})
    execute_process(COMMAND gzip -dc ${doc} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    string(FIND "${text}" "${VERSION}" at)
    if(NOT status EQUAL 0)
        fail("${doc} does not decompress")
    elseif(at EQUAL -1)
        fail("${doc} does not name version ${VERSION}")
    endif()
endforeach()

# The entry starts the installed program and names the installed icon.
file(STRINGS ${desktop} exec_lines REGEX "^Exec=")
file(STRINGS ${desktop} icon_lines REGEX "^Icon=")
if(NOT exec_lines STREQUAL "Exec=corvella")
    fail("the desktop entry says ${exec_lines}, not Exec=corvella")
endif()
if(NOT icon_lines STREQUAL "Icon=corvella")
    fail("the desktop entry says ${icon_lines}, not Icon=corvella")
endif()

# The metainfo carries the id it is named after, points at the entry and the
# program, lists this version among its releases, and rates the content
# (software centres show "unknown" without it; the validator does not mind).
file(READ ${metainfo} xml)
foreach(tag
        "<id>${APP_ID}</id>"
        "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
        "<binary>corvella</binary>"
        "<release version=\"${VERSION}\""
        "<content_rating type=\"oars-1.1\"")
    string(FIND "${xml}" "${tag}" at)
    if(at EQUAL -1)
        fail("the metainfo lacks ${tag}")
    endif()
endforeach()

# AppStream's own check of the installed tree: it finds the entry that the
# metainfo launches.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --explain ${PREFIX}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR output MATCHES "(^|\n) *[EW]: ")
    fail("appstreamcli validate-tree:\n${output}")
endif()

if(failures)
    string(REPLACE ";" "\n" text "${failures}")
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "installed and checked: ${PREFIX}")
