#include "command_line.h"
#include "program.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/window/failure_box.h"
#include "runtime/window/sdl_backend.h"
#if defined(_WIN32)
#include "runtime/window/windows_shell.h"
#endif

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

#if defined(_WIN32)
constexpr corvella::Convention convention = corvella::Convention::Windows;

// A windowed program on Windows has no console of its own: its words go
// where the person who started it looks, a console or a message box.
int say(const std::string& text)
{
    return rt::show_text("Corvella", text, rt::Notice::Information) ? 0 : 1;
}

int refuse(const std::string& problem)
{
    rt::show_text("Corvella", "Corvella: " + problem + ".\ncorvella /? lists the arguments it takes.\n", rt::Notice::Error);
    return 2;
}
#else
constexpr corvella::Convention convention = corvella::Convention::Gnu;

// Prints `text` on standard output for --help and --version: 0, or 1 with
// one line on standard error when it cannot be written (a full disk, a
// closed output).
int say(const std::string& text)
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

int refuse(const std::string& problem)
{
    std::fprintf(stderr, "corvella: %s (corvella --help lists the options)\n", problem.c_str());
    return 2;
}
#endif

}

int main(int argc, char** argv)
{
    // Everything here is done before a display is opened, so that these
    // work where there is none.
#if defined(_WIN32)
    (void)argc;
    (void)argv;
    const std::vector<std::string> given = rt::windows_arguments();
    std::vector<std::string_view> arguments(given.begin(), given.end());
    corvella::Command command = corvella::read_command_line(arguments, convention, rt::names_file);
#else
    std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    corvella::Command command = corvella::read_command_line(arguments, convention);
#endif
    switch (command.action) {
    case corvella::Command::Action::Help:
        return say(corvella::help_text(convention));
    case corvella::Command::Action::Version:
        return say(corvella::version_text());
    case corvella::Command::Action::Refuse:
        return refuse(command.problem);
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
