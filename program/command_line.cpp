/*
 * Turns the arguments into one Command and composes the help and version texts. Arguments are
 * taken in order, and the first that asks for something or is refused decides the result; those
 * before it can only be `--` or, in Windows' ways, names of files. Refused arguments pass through
 * printable() before they are quoted in the problem text.
 */
#include "command_line.h"

#include "app/version.h"

namespace corvella {

namespace {

// An argument as it may be echoed to a terminal: control characters (C0,
// DEL and C1) and bytes that are not UTF-8 as \xNN, so that an argument
// cannot move the cursor, clear the screen or retitle the terminal.
std::string printable(std::string_view argument)
{
    std::string out;
    for (std::size_t i = 0; i < argument.size();) {
        const auto byte = static_cast<unsigned char>(argument[i]);
        // The length that the lead byte promises. Bytes 0x80 to 0xbf only continue a character,
        // and 0xc0, 0xc1 and 0xf5 upwards begin none, so they get 0.
        const std::size_t length = byte < 0x80 ? 1
            : byte >= 0xc2 && byte <= 0xdf    ? 2
            : byte >= 0xe0 && byte <= 0xef    ? 3
            : byte >= 0xf0 && byte <= 0xf4    ? 4
                                              : 0;
        // A character cut off by the end of the argument is not whole; testing this first also
        // keeps the loop below from reading past the end.
        bool whole = length > 0 && i + length <= argument.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(argument[i + k]) & 0xc0) == 0x80;
        // C1 controls are 0xc2 followed by 0x80 to 0x9f in UTF-8. `whole` is tested before the
        // second byte is read, as there may be none.
        const bool control = byte < 0x20 || byte == 0x7f || (byte == 0xc2 && whole && static_cast<unsigned char>(argument[i + 1]) < 0xa0);
        if (!whole || control) {
            // The lead byte alone; what follows is looked at afresh.
            static constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            // High half first, then low: 0x1b comes out as \x1b.
            out += digits[byte >> 4];
            out += digits[byte & 15];
            // For 0xc2 0x9b this writes \xc2, and the next round finds 0x9b with length 0 and
            // writes \x9b.
            ++i;
            continue;
        }
        out.append(argument.substr(i, length));
        i += length;
    }
    return out;
}

}

Command read_command_line(std::span<const std::string_view> arguments, Convention convention,
    const std::function<bool(std::string_view)>& names_file)
{
    const bool windows = convention == Convention::Windows;
    bool options_ended = false;
    for (std::string_view argument : arguments) {
        // Asked before the options are looked at, so a file that happens to be called --help is
        // passed over as well. An empty `names_file` must not be called, hence the test before it.
        if (windows && names_file && names_file(argument))
            continue;
        // Only the first `--` is accepted; a second one falls through to a refusal.
        if (!options_ended && argument == "--") {
            options_ended = true;
        } else if (!options_ended && (argument == "--help" || argument == "-h" || (windows && argument == "/?"))) {
            return { Command::Action::Help, {} };
        } else if (!options_ended && argument == "--version") {
            return { Command::Action::Version, {} };
        } else if (windows) {
            // One wording for whatever is left, whether it looks like an option or not.
            return { Command::Action::Refuse, "unknown argument \"" + printable(argument) + "\"" };
        } else if (!options_ended && argument.size() > 1 && argument.front() == '-') {
            // A lone `-` is an operand by custom, and the size test also keeps front() off an
            // empty argument. After `--`, even `-x` is refused as an operand.
            return { Command::Action::Refuse, "unrecognized option '" + printable(argument) + "'" };
        } else {
            return { Command::Action::Refuse, "extra operand '" + printable(argument) + "'" };
        }
    }
    // No argument decided anything, so the defaults stand: Run, with no problem.
    return {};
}

std::string help_text(Convention convention)
{
    // Ends the help in both conventions. It is a std::string so that the literals below, which
    // join into one, can be added to it.
    const std::string report = "Report bugs to: " + std::string(app::ProgramContact) + "\nCorvella home page: <"
        + std::string(app::ProgramHomePage) + ">\n";
    if (convention == Convention::Windows) {
        // Said in a message box as often as on a console: no columns.
        return "Usage: corvella [/? | --help | --version]\n"
               "Opens a window that suggests a first name for a baby.\n"
               "\n"
               "/? or --help shows this, --version the version.\n"
               "Files given to Corvella, such as one dropped on its icon, are passed over.\n"
               "\n"
            + report;
    }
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
        + report;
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
