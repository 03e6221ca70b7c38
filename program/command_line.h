#pragma once

#include <functional>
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

// Whose ways the command line follows. Windows' add GNU's to its own: /?
// asks for the help too, and an argument that names a file or a folder (one
// dropped on the program's icon, or given to it by "Open with") is passed
// over instead of refused.
enum class Convention {
    Gnu,
    Windows,
};

// The arguments without the program's own name. The first of --help and
// --version wins, as does the first argument that is refused. `names_file`
// tells, for Windows' ways, whether an argument names a file or a folder.
Command read_command_line(std::span<const std::string_view> arguments, Convention = Convention::Gnu,
    const std::function<bool(std::string_view)>& names_file = {});

std::string help_text(Convention = Convention::Gnu);
std::string version_text();

}
