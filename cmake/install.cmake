# What `make install` puts where: the program, its desktop entry, its icons
# and its AppStream metainfo, in the places desktops and software centres
# look for them. The entry and the metainfo are named after the AppStream
# id, as AppStream asks.
include(GNUInstallDirs)

set(CORVELLA_APP_ID example.kessomar.Corvella)
set(CORVELLA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS corvella RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CORVELLA_PACKAGING_DIR}/${CORVELLA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CORVELLA_PACKAGING_DIR}/${CORVELLA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icon_${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME corvella.png)
endforeach()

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
        COMMAND ${CORVELLA_APPSTREAMCLI} validate --no-net --explain ${CORVELLA_PACKAGING_DIR}/${CORVELLA_APP_ID}.metainfo.xml)
    set_tests_properties(packaging.metainfo_validates PROPERTIES FAIL_REGULAR_EXPRESSION "^[EW]: |\n[EW]: ")

    add_test(NAME packaging.install_layout
        COMMAND ${CMAKE_COMMAND}
            -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DPREFIX=${PROJECT_BINARY_DIR}/packaging-check/prefix
            -DAPP_ID=${CORVELLA_APP_ID}
            -DVERSION=${PROJECT_VERSION}
            -DBINDIR=${CMAKE_INSTALL_BINDIR}
            -DDATADIR=${CMAKE_INSTALL_DATADIR}
            -DAPPSTREAMCLI=${CORVELLA_APPSTREAMCLI}
            -P ${CORVELLA_PACKAGING_DIR}/check_install.cmake)
endif()
