# Read by CPack before it packs (CPACK_PROJECT_CONFIG_FILE): the Depends of
# the libraries that the screen reader bridge opens by soname itself. They
# are what dpkg-shlibdeps says of CPACK_CORVELLA_READER_NEEDS, a library
# linked against each of those sonames that takes the address of each
# function the bridge calls, so the packages and their lowest versions follow
# runtime/window/reader_symbols.h. CPACK_CORVELLA_READER_LEAST raises
# versions where the bridge needs more than a function shows
# ("package=version;...").
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_CORVELLA_READER_NEEDS)
    return()
endif()
set(folder ${CPACK_PACKAGE_DIRECTORY}/reader-depends)
file(MAKE_DIRECTORY ${folder}/debian)
# dpkg-shlibdeps runs where a source package would have its control file.
file(TOUCH ${folder}/debian/control)
execute_process(COMMAND dpkg-shlibdeps -O -e ${CPACK_CORVELLA_READER_NEEDS}
    WORKING_DIRECTORY ${folder}
    OUTPUT_VARIABLE found
    ERROR_VARIABLE complaint
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "reader_depends.cmake: dpkg-shlibdeps on ${CPACK_CORVELLA_READER_NEEDS} failed: ${complaint}")
endif()
string(REPLACE ", " ";" depends "${CMAKE_MATCH_1}")
foreach(least IN LISTS CPACK_CORVELLA_READER_LEAST)
    string(REPLACE "=" ";" least "${least}")
    list(GET least 0 package)
    list(GET least 1 version)
    set(raised "")
    foreach(item IN LISTS depends)
        if(item MATCHES "^${package}( \\(>= ([^)]+)\\))?$" AND (NOT CMAKE_MATCH_2 OR CMAKE_MATCH_2 VERSION_LESS version))
            set(item "${package} (>= ${version})")
        endif()
        list(APPEND raised "${item}")
    endforeach()
    set(depends "${raised}")
endforeach()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
