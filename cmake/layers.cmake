# The folders each layer may include from, lowest first. A target's include
# path holds only its layer's folders: corvella_layer() links them into a
# folder of the build of their own, so an include of a folder the layer may
# not see does not compile. tests/check_layers.py checks the same order in the
# sources and the CMake files.
set(CORVELLA_LAYER_core runtime/core)
set(CORVELLA_LAYER_window ${CORVELLA_LAYER_core} runtime/window)
set(CORVELLA_LAYER_page ${CORVELLA_LAYER_core} runtime/page)
set(CORVELLA_LAYER_headless ${CORVELLA_LAYER_core} runtime/headless)
set(CORVELLA_LAYER_assets ${CORVELLA_LAYER_core} assets)
set(CORVELLA_LAYER_app ${CORVELLA_LAYER_assets} app)
set(CORVELLA_LAYER_names ${CORVELLA_LAYER_app} names)
set(CORVELLA_LAYER_controls ${CORVELLA_LAYER_names} controls)
# The program puts the layers together and starts them on one backend.
set(CORVELLA_LAYER_program ${CORVELLA_LAYER_controls} runtime/window runtime/page runtime/headless program)
# The build's own tools use the core alone; the tests and the benchmark see everything.
set(CORVELLA_LAYER_tools ${CORVELLA_LAYER_core})
set(CORVELLA_LAYER_tests ${CORVELLA_LAYER_program} tests)

# corvella_layer(<target> <layer>)
function(corvella_layer target layer)
    if(NOT DEFINED CORVELLA_LAYER_${layer})
        message(FATAL_ERROR "no such layer: ${layer}")
    endif()
    set(root ${PROJECT_BINARY_DIR}/layers/${layer})
    foreach(folder IN LISTS CORVELLA_LAYER_${layer})
        if(NOT EXISTS ${root}/${folder})
            get_filename_component(parent ${root}/${folder} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PRIVATE ${root})
endfunction()
