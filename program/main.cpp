#include "command_line.h"
#include "program.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/window/failure_box.h"
#include "runtime/window/sdl_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Prints `text` on standard output for --help and --version: 0, or 1 with
// one line on standard error when it cannot be written (a full disk, a
// closed output).
int print(const std::string& text)
{
    errno = 0;
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        if (errno != 0)
            std::fprintf(stderr, "corvella: write error: %s\n", std::strerror(errno));
        else
            std::fprintf(stderr, "corvella: write error\n");
        return 1;
    }
    return 0;
}

}

int main(int argc, char** argv)
{
    // Everything here is done before a display is opened, so that these
    // work where there is none.
    std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    corvella::Command command = corvella::read_command_line(arguments);
    switch (command.action) {
    case corvella::Command::Action::Help:
        return print(corvella::help_text());
    case corvella::Command::Action::Version:
        return print(corvella::version_text());
    case corvella::Command::Action::Refuse:
        std::fprintf(stderr, "corvella: %s (corvella --help lists the options)\n", command.problem.c_str());
        return 2;
    case corvella::Command::Action::Run:
        break;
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
