#include "program.h"

#include "app/layout.h"
#include "app/version.h"
#include "assets/assets.h"
#include "runtime/window/failure_box.h"
#include "runtime/window/sdl_backend.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view usage = "Usage: corvella [--help | --version]\n"
                                   "Opens a window that suggests a first name for a baby.\n"
                                   "\n"
                                   "  --help     print this and exit\n"
                                   "  --version  print the version and exit\n"
                                   "\n"
                                   "The window opens on the display that DISPLAY or WAYLAND_DISPLAY names;\n"
                                   "SDL_VIDEODRIVER=x11 or wayland chooses between them when both are set.\n"
                                   "CORVELLA_DEBUG=1 prints how the window is drawn. See corvella(1).\n";

}

int main(int argc, char** argv)
{
    // Everything here is done before a display is opened, so that these
    // work where there is none.
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            std::printf("corvella %.*s\n", static_cast<int>(corvella::app::ProgramVersion.size()), corvella::app::ProgramVersion.data());
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        std::fprintf(stderr, "corvella: unknown argument '%s' (corvella --help lists the arguments)\n", argv[i]);
        return 2;
    }
#if defined(__GLIBC__)
    // Lines of text and pictures at the size of a large window are blocks
    // of megabytes made and dropped as the screen changes: straight from
    // the system and back to it, they do not linger in the heap between
    // frames (at 7680 x 4320 that keeps about 5 MiB off the peak).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const char* debug = std::getenv("CORVELLA_DEBUG");
    try {
        rt::SdlBackend window({
            .title = "Corvella",
            .program = "corvella",
            .scene_size = corvella::app::layout::Landscape.scene,
            .images = corvella::assets::screen_images(),
            .fonts = corvella::assets::fonts(),
            .icon = &corvella::assets::icon_image,
            .debug = debug && *debug && std::string_view(debug) != "0",
        });
        corvella::Program program(window.backend());
        program.loop().run();
    } catch (const std::exception& error) {
        // A window that cannot start (rt::StartupError) says what failed.
        std::fprintf(stderr, "corvella: %s\n", error.what());
        rt::show_failure_box("Corvella", std::string("Corvella could not start: ") + error.what());
        return 1;
    }
    return 0;
}
