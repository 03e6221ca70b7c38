/*
 * Opens the window with its images and fonts, runs the program's loop to its end, and turns a
 * startup or standard exception into a message on stderr and exit status 1.
 */
#include "program.h"
#include "state.h"

#include "assets/assets.h"
#include "runtime/sdl_backend.h"

#include <cstdio>
#include <exception>

int main(int, char**)
{
    try {
        rt::SdlBackend window({
            .title = "Corvella",
            .scene_size = { corvella::W, corvella::H },
            .images = corvella::assets::screen_images(),
            .fonts = corvella::assets::fonts(),
            .icon = &corvella::assets::spr_icon256,
        });
        // Declared after the window, so it is destroyed first, while the backend still exists.
        corvella::Program program(window.backend());
        program.loop().run();
    } catch (const rt::StartupError& error) {
        std::fprintf(stderr, "corvella: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvella: %s\n", error.what());
        return 1;
    }
    return 0;
}
