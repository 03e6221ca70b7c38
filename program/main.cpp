#include "program.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/window/sdl_backend.h"

#include <cstdio>
#include <exception>

int main(int, char**)
{
    try {
        rt::SdlBackend window({
            .title = "Corvella",
            .program = "corvella",
            .scene_size = { corvella::app::layout::W, corvella::app::layout::H },
            .images = corvella::assets::screen_images(),
            .fonts = corvella::assets::fonts(),
            .icon = &corvella::assets::icon_image,
        });
        corvella::Program program(window.backend());
        program.loop().run();
    } catch (const std::exception& error) {
        // A window that cannot start (rt::StartupError) says what failed.
        std::fprintf(stderr, "corvella: %s\n", error.what());
        return 1;
    }
    return 0;
}
