# The Debian package, made by CPack from what cmake/install.cmake installs:
# `make package` (or `cpack --config build/CPackConfig.cmake`) writes
# corvella_<version>_<arch>.deb into the build folder. The package's short
# and long description are the metainfo's summary and description, its
# dependencies are what dpkg-shlibdeps finds the program linked against, and
# the program is stripped. The web page's archive, corvella-web-<version>.tar.gz,
# is made beside it by the target corvella_web_archive.
#
# A sanitizer build makes no package: its program is not one to ship.
if(CORVELLA_SANITIZE)
    return()
endif()

# --- Summary, description and homepage from the metainfo ------------------

file(READ ${CORVELLA_METAINFO} metainfo)

function(corvella_xml_text text out)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Words joined into lines of at most `width` characters.
function(corvella_wrap text width out)
    string(REPLACE " " ";" words "${text}")
    set(lines "")
    set(line "")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER width)
            string(APPEND lines "${line}\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    set(${out} "${lines}${line}" PARENT_SCOPE)
endfunction()

if(NOT metainfo MATCHES "<summary>([^<]+)</summary>")
    message(FATAL_ERROR "${CORVELLA_METAINFO} has no <summary>")
endif()
corvella_xml_text("${CMAKE_MATCH_1}" CORVELLA_SUMMARY)

if(NOT metainfo MATCHES "<url type=\"homepage\">([^<]+)</url>")
    message(FATAL_ERROR "${CORVELLA_METAINFO} has no homepage <url>")
endif()
set(CORVELLA_HOMEPAGE "${CMAKE_MATCH_1}")

# The first <description> is the program's; each release has its own after it.
string(FIND "${metainfo}" "<description>" begin)
string(FIND "${metainfo}" "</description>" end)
if(begin EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "${CORVELLA_METAINFO} has no <description>")
endif()
math(EXPR begin "${begin} + 13")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${metainfo}" ${begin} ${length} description_xml)
string(REGEX MATCHALL "<p>[^<]*</p>" paragraphs "${description_xml}")
string(REGEX REPLACE "<p>[^<]*</p>" "" rest "${description_xml}")
string(STRIP "${rest}" rest)
if(NOT rest STREQUAL "" OR NOT paragraphs)
    message(FATAL_ERROR "the package description takes the metainfo's description as plain "
        "<p> paragraphs only; it holds other markup: ${rest}")
endif()
# Paragraphs apart by an empty line, which CPack writes as " ."; lines of at
# most 79 characters, so that with the leading space none passes 80.
set(CORVELLA_DESCRIPTION "")
foreach(paragraph IN LISTS paragraphs)
    string(REGEX REPLACE "^<p>(.*)</p>$" "\\1" paragraph "${paragraph}")
    corvella_xml_text("${paragraph}" paragraph)
    corvella_wrap("${paragraph}" 79 paragraph)
    if(NOT CORVELLA_DESCRIPTION STREQUAL "")
        string(APPEND CORVELLA_DESCRIPTION "\n\n")
    endif()
    string(APPEND CORVELLA_DESCRIPTION "${paragraph}")
endforeach()

# --- The package ------------------------------------------------------------

execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE CORVELLA_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvella)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Kessomar)
set(CPACK_PACKAGE_CONTACT "${CORVELLA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CORVELLA_SUMMARY}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${CORVELLA_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
# packaging/finish_package.cmake strips the program, the way Debian strips its
# programs, and adds lintian's overrides.
set(CPACK_PRE_BUILD_SCRIPTS ${CORVELLA_PACKAGING_DIR}/finish_package.cmake)
set(CPACK_CORVELLA_STRIP ${CMAKE_STRIP})
set(CPACK_CORVELLA_PACKAGING_DIR ${CORVELLA_PACKAGING_DIR})
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CORVELLA_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CORVELLA_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The screen reader bridge opens its libraries by soname, where
# dpkg-shlibdeps does not look: packaging/reader_depends.cmake asks it about
# a library made from the bridge's list of functions instead, with ATK raised
# to 2.46 for the announcement signal, which is sent by its name.
get_property(reader_needs GLOBAL PROPERTY corvella_reader_needs)
if(reader_needs)
    set(CPACK_PROJECT_CONFIG_FILE ${CORVELLA_PACKAGING_DIR}/reader_depends.cmake)
    set(CPACK_CORVELLA_READER_NEEDS ${reader_needs})
    set(CPACK_CORVELLA_READER_LEAST "libatk1.0-0=2.46")
endif()
# The maker mark opens the maker's page through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

# --- The web page's archive ---------------------------------------------------

set(CORVELLA_WEB_DIR ${PROJECT_SOURCE_DIR}/build-web CACHE PATH
    "The web page's build folder, whose static files the web archive packs")
set(CORVELLA_WEB_ARCHIVE ${PROJECT_BINARY_DIR}/corvella-web-${PROJECT_VERSION}.tar.gz)
add_custom_target(corvella_web_archive
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/pack-web ${CORVELLA_WEB_DIR} ${CORVELLA_WEB_ARCHIVE} ${PROJECT_VERSION}
    COMMENT "Packing the web page of ${CORVELLA_WEB_DIR}"
    VERBATIM)

if(CORVELLA_TESTS)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/package ${PROJECT_BINARY_DIR}/tests/package)
endif()
