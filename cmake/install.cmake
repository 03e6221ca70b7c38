# What `make install` puts where: the program, its desktop entry, its icons,
# its AppStream metainfo, its manual page, changelog and licence, in the
# places desktops, software centres and man look for them. The entry and the
# metainfo are named after the AppStream id, as AppStream asks. The metainfo,
# the manual page and the changelog are made from templates that take the
# project's version.
include(GNUInstallDirs)

set(CORVELLA_APP_ID example.kessomar.Corvella)
set(CORVELLA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CORVELLA_GENERATED_DIR ${PROJECT_BINARY_DIR}/packaging)
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)
set(CORVELLA_MAINTAINER "${CORVELLA_MAKER} <${CORVELLA_CONTACT}>")

# Installed directories are rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The changelog's date in the form Debian's changelogs take (RFC 2822).
execute_process(COMMAND date -u -R -d "${CORVELLA_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE CORVELLA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "date could not read the release date ${CORVELLA_RELEASE_DATE}")
endif()

set(CORVELLA_METAINFO ${CORVELLA_GENERATED_DIR}/${CORVELLA_APP_ID}.metainfo.xml)
configure_file(${CORVELLA_PACKAGING_DIR}/${CORVELLA_APP_ID}.metainfo.xml.in ${CORVELLA_METAINFO} @ONLY)

# The manual page and the changelog are installed compressed, as Debian's
# policy asks, with no name or time in the gzip header, so that every build
# gives the same bytes.
set(compressed_docs "")
foreach(doc corvella.1 changelog)
    configure_file(${CORVELLA_PACKAGING_DIR}/${doc}.in ${CORVELLA_GENERATED_DIR}/${doc} @ONLY)
    add_custom_command(OUTPUT ${CORVELLA_GENERATED_DIR}/${doc}.gz
        COMMAND gzip -9 -n -f -k ${CORVELLA_GENERATED_DIR}/${doc}
        DEPENDS ${CORVELLA_GENERATED_DIR}/${doc}
        COMMENT "Compressing ${doc}"
        VERBATIM)
    list(APPEND compressed_docs ${CORVELLA_GENERATED_DIR}/${doc}.gz)
endforeach()
add_custom_target(corvella_docs ALL DEPENDS ${compressed_docs})

install(TARGETS corvella RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CORVELLA_PACKAGING_DIR}/${CORVELLA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CORVELLA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icon_${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME corvella.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME corvella.svg)
install(FILES ${CORVELLA_GENERATED_DIR}/corvella.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The fonts built into the program ask that their licences go with it.
install(FILES ${CORVELLA_PACKAGING_DIR}/copyright ${CORVELLA_GENERATED_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(CORVELLA_TESTS)
    # The top file enables testing only after this one is read.
    enable_testing()

    find_program(CORVELLA_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(CORVELLA_APPSTREAMCLI appstreamcli)
    if(NOT CORVELLA_DESKTOP_FILE_VALIDATE OR NOT CORVELLA_APPSTREAMCLI)
        message(STATUS "desktop-file-validate or appstreamcli not found: the packaging tests will fail (tools/install-deps installs them)")
    endif()

    # The validators pass a file with warnings; these tests do not.
    add_test(NAME packaging.desktop_entry_validates
        COMMAND ${CORVELLA_DESKTOP_FILE_VALIDATE} ${CORVELLA_PACKAGING_DIR}/${CORVELLA_APP_ID}.desktop)
    set_tests_properties(packaging.desktop_entry_validates PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning|hint")

    add_test(NAME packaging.metainfo_validates
        COMMAND ${CORVELLA_APPSTREAMCLI} validate --no-net --explain ${CORVELLA_METAINFO})
    set_tests_properties(packaging.metainfo_validates PROPERTIES FAIL_REGULAR_EXPRESSION "^[EW]: |\n[EW]: ")

    add_test(NAME packaging.install_layout
        COMMAND ${CMAKE_COMMAND}
            -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DPREFIX=${PROJECT_BINARY_DIR}/packaging-check/prefix
            -DAPP_ID=${CORVELLA_APP_ID}
            -DVERSION=${PROJECT_VERSION}
            -DBINDIR=${CMAKE_INSTALL_BINDIR}
            -DDATADIR=${CMAKE_INSTALL_DATADIR}
            -DMANDIR=${CMAKE_INSTALL_MANDIR}
            -DDOCDIR=${CMAKE_INSTALL_DOCDIR}
            -DAPPSTREAMCLI=${CORVELLA_APPSTREAMCLI}
            -P ${CORVELLA_PACKAGING_DIR}/check_install.cmake)
endif()
