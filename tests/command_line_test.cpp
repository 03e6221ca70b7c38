// Windows' ways of reading the command line beside GNU's: /? and passing
// over files, while every GNU spelling keeps its meaning.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Action = corvella::Command::Action;
using corvella::Convention;

// The path holds a space, so the cases also show that one argument is taken whole and quoted whole
// in a message.
constexpr std::string_view dropped = "C:\\Users\\Mara\\Documents\\baby names.txt";

// Stands in for a look at the disk: read_command_line gets this as its test for a file, so the
// cases give the same answer on a machine without these paths. Anything but the two strings here,
// such as C:\gone.txt, counts as naming nothing.
bool names_file(std::string_view argument)
{
    return argument == dropped || argument == "C:\\Users\\Mara";
}

struct Case {
    Convention convention;
    // These are views, so what they point at must outlive the case; string literals do.
    std::vector<std::string_view> arguments;
    Action action;
    // Empty unless the action is Refuse, and compared in full, so the wording and the quotes
    // count: double quotes for Windows, single for GNU.
    std::string problem;
};

TEST(CommandLine, WindowsWaysBesideGnus)
{
    // What follows "--" is no longer read as an option. So "/?" after it must pass names_file like
    // any path, fails, and is refused, while the dropped file after it still runs the program.
    const std::vector<Case> cases = {
        { Convention::Windows, { "/?" }, Action::Help, "" },
        { Convention::Windows, { "--help" }, Action::Help, "" },
        { Convention::Windows, { "-h" }, Action::Help, "" },
        { Convention::Windows, { "--version" }, Action::Version, "" },
        { Convention::Windows, {}, Action::Run, "" },
        // A file or a folder dropped on the icon opens the window.
        { Convention::Windows, { dropped }, Action::Run, "" },
        { Convention::Windows, { "C:\\Users\\Mara", dropped }, Action::Run, "" },
        { Convention::Windows, { dropped, "/?" }, Action::Help, "" },
        { Convention::Windows, { "--" }, Action::Run, "" },
        { Convention::Windows, { "--", dropped }, Action::Run, "" },
        { Convention::Windows, { "--", "/?" }, Action::Refuse, "unknown argument \"/?\"" },
        { Convention::Windows, { "/help" }, Action::Refuse, "unknown argument \"/help\"" },
        { Convention::Windows, { "--bogus" }, Action::Refuse, "unknown argument \"--bogus\"" },
        { Convention::Windows, { "C:\\gone.txt" }, Action::Refuse, "unknown argument \"C:\\gone.txt\"" },
        // GNU's ways know neither.
        { Convention::Gnu, { "/?" }, Action::Refuse, "extra operand '/?'" },
        { Convention::Gnu, { dropped }, Action::Refuse, "extra operand '" + std::string(dropped) + "'" },
        { Convention::Gnu, { "--bogus" }, Action::Refuse, "unrecognized option '--bogus'" },
        { Convention::Gnu, { "-h" }, Action::Help, "" },
    };
    for (const Case& c : cases) {
        const corvella::Command command = corvella::read_command_line(c.arguments, c.convention, names_file);
        std::string given;
        // Brackets keep arguments apart in the failure message, since one of them has a space
        // inside. A case without arguments leaves the message empty.
        for (std::string_view argument : c.arguments)
            given += " [" + std::string(argument) + "]";
        EXPECT_EQ(command.action, c.action) << given;
        EXPECT_EQ(command.problem, c.problem) << given;
    }
}

TEST(CommandLine, WindowsHelpSpeaksOfWindowsArgumentsOnly)
{
    const std::string help = corvella::help_text(Convention::Windows);
    EXPECT_NE(help.find("/?"), std::string::npos);
    EXPECT_NE(help.find("--version"), std::string::npos);
    for (std::string_view linux_only : { "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "corvella(1)" })
        EXPECT_EQ(help.find(linux_only), std::string::npos) << linux_only;
}

}
