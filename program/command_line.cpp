#include "command_line.h"

#include "app/version.h"

namespace corvella {

Command read_command_line(std::span<const std::string_view> arguments)
{
    bool options_ended = false;
    for (std::string_view argument : arguments) {
        if (!options_ended && argument == "--") {
            options_ended = true;
        } else if (!options_ended && (argument == "--help" || argument == "-h")) {
            return { Command::Action::Help, {} };
        } else if (!options_ended && argument == "--version") {
            return { Command::Action::Version, {} };
        } else if (!options_ended && argument.size() > 1 && argument.front() == '-') {
            return { Command::Action::Refuse, "unrecognized option '" + std::string(argument) + "'" };
        } else {
            return { Command::Action::Refuse, "extra operand '" + std::string(argument) + "'" };
        }
    }
    return {};
}

std::string help_text()
{
    return "Usage: corvella [OPTION]...\n"
           "Open a window that suggests a first name for a baby.\n"
           "\n"
           "  -h, --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n"
           "The window opens on the display that DISPLAY or WAYLAND_DISPLAY names;\n"
           "SDL_VIDEODRIVER=x11 or wayland chooses between them when both are set.\n"
           "CORVELLA_DEBUG=1 prints how the window is drawn. See corvella(1).\n"
           "\n"
           "Report bugs to: "
        + std::string(app::ProgramContact) + "\nCorvella home page: <" + std::string(app::ProgramHomePage) + ">\n";
}

std::string version_text()
{
    return "corvella " + std::string(app::ProgramVersion) + "\nCopyright (C) " + std::string(app::ProgramCopyright)
        + "\n"
          "License MIT: the Expat licence <https://spdx.org/licenses/MIT.html>.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n";
}

}
