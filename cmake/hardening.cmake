# The native program is built as Debian builds its packages: with the
# hardening flags that dpkg-buildflags gives (the stack protector, FORTIFY,
# the format warnings, relro and immediate binding), and the Windows program
# with MinGW-w64's equivalents. Every target takes them, so the tests run the
# program as it ships.
#
# The build type keeps its own optimisation and debugging flags, and file
# paths stay as they are for debuggers and test messages: of what
# dpkg-buildflags gives, -O, -g and its file prefix map are left out.
# FORTIFY needs an optimising build, so a Debug build goes without it. A
# sanitizer build takes none: its program is not one to ship.

option(CORVELLA_HARDENING "Build with Debian's hardening flags (MinGW-w64's on Windows)" ON)
if(NOT CORVELLA_HARDENING OR CORVELLA_SANITIZE OR EMSCRIPTEN)
    return()
endif()

set(optimising $<NOT:$<CONFIG:Debug>>)
set(compiled $<COMPILE_LANGUAGE:C,CXX>)

if(WIN32)
    # _FORTIFY_SOURCE's checks and the stack protector's come from GCC's
    # libssp, which the stack protector's option links in. The PE header
    # asks for a randomised base (which needs the relocations kept), a 64-bit
    # one, and data that cannot run.
    add_compile_options($<${compiled}:-fstack-protector-strong>
        $<${compiled}:-Wformat> $<${compiled}:-Werror=format-security>
        $<$<AND:${compiled},${optimising}>:-D_FORTIFY_SOURCE=2>)
    add_link_options(-fstack-protector-strong
        -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
    return()
endif()

find_program(CORVELLA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT CORVELLA_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags not found: install dpkg-dev (tools/install-deps program), "
        "or configure with -DCORVELLA_HARDENING=OFF for a build without Debian's hardening")
endif()

function(corvella_buildflags kind out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${CORVELLA_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

corvella_buildflags(CPPFLAGS cppflags)
corvella_buildflags(CXXFLAGS cxxflags)
corvella_buildflags(LDFLAGS ldflags)
foreach(flag IN LISTS cppflags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
        add_compile_options($<$<AND:${compiled},${optimising}>:${flag}>)
    else()
        add_compile_options($<${compiled}:${flag}>)
    endif()
endforeach()
foreach(flag IN LISTS cxxflags)
    add_compile_options($<${compiled}:${flag}>)
endforeach()
add_link_options(${ldflags})
list(JOIN cppflags " " shown_cppflags)
list(JOIN cxxflags " " shown_cxxflags)
list(JOIN ldflags " " shown_ldflags)
message(STATUS "Hardening flags from dpkg-buildflags: ${shown_cppflags} ${shown_cxxflags} ${shown_ldflags}")
