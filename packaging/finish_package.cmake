# Run by CPack once it has installed the files to pack into its staging
# folder, before it packs them: what the Debian package has beyond a plain
# `make install`.
#  - The program is stripped as Debian's dh_strip strips a program: of its
#    symbols and debugging information, and of the .comment and .note
#    sections, which only name the compiler.
#  - Lintian's overrides: the notes on the package that are as meant.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/corvella")
list(LENGTH programs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "finish_package.cmake: found ${count} bin/corvella in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
execute_process(COMMAND ${CPACK_CORVELLA_STRIP} --remove-section=.comment --remove-section=.note ${programs}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "finish_package.cmake: ${CPACK_CORVELLA_STRIP} failed on ${programs}")
endif()

# The staging folder's prefix (/usr) is the one above bin/.
get_filename_component(prefix ${programs} DIRECTORY)
get_filename_component(prefix ${prefix} DIRECTORY)
file(MAKE_DIRECTORY ${prefix}/share/lintian/overrides)
file(COPY_FILE ${CPACK_CORVELLA_PACKAGING_DIR}/lintian-overrides ${prefix}/share/lintian/overrides/corvella)
