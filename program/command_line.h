#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvella {

// What the command line asks of the program, read the way GNU's programs
// read theirs: options only, `--` ending them. The program takes no operand.
struct Command {
    enum class Action {
        // Open the window.
        Run,
        // Print help_text() or version_text() and end.
        Help,
        Version,
        // End with status 2, saying `problem` on one line.
        Refuse,
    };
    Action action = Action::Run;
    std::string problem;
};

// The arguments without the program's own name. The first of --help and
// --version wins, as does the first argument that is refused.
Command read_command_line(std::span<const std::string_view> arguments);

std::string help_text();
std::string version_text();

}
