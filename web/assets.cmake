# What the page embeds beside the program: the pixel blocks of a native build
# and the two faces, cut down. Included by assets/CMakeLists.txt when em++
# builds it.

# The faces are cut down to the characters the program can show: its texts
# and the names of its lists are printable ASCII, U+0020-007E (a headless
# test holds every text drawn and every name to that), with fonttools'
# pyftsubset and its default layout features (kerning included). The
# hinting programs are dropped too: Chromium drew the very same pixels
# without them (compared at 12 and 24 px), and DejaVu's MATH table, which
# no text uses. That takes DejaVu Sans from 742 KiB to 13 KiB and Comfortaa
# Bold from 132 KiB to 17 KiB (7.6 and 9.0 KiB with brotli, from 11.6 and
# 12.9 with Latin-1). The page registers the cut faces under names of its
# own.
find_program(CORVELLA_PYFTSUBSET pyftsubset REQUIRED)
set(cut_fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
foreach(face BODY TITLE)
    get_filename_component(name "${CORVELLA_${face}_FONT}" NAME_WE)
    set(cut ${cut_fonts_dir}/${name}-ascii.ttf)
    add_custom_command(OUTPUT ${cut}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${cut_fonts_dir}
        COMMAND ${CORVELLA_PYFTSUBSET} ${CORVELLA_${face}_FONT}
            --unicodes=U+0020-007E --no-hinting --drop-tables+=FFTM,MATH
            --output-file=${cut}
        DEPENDS ${CORVELLA_${face}_FONT}
        COMMENT "Cutting ${name} down to printable ASCII"
        VERBATIM)
    # A plain variable, over the cached path of the whole face.
    set(CORVELLA_${face}_FONT ${cut})
endforeach()
