#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// What a windowed program on Windows gets from the one who started it, and
// where its words reach them.

// The program's arguments as Windows gives them, in UTF-8 (main's are in
// the system's code page, which may not hold a dropped file's name).
std::vector<std::string> windows_arguments();

// Whether a UTF-8 path names a file or a folder there.
bool names_file(std::string_view path);

enum class Notice {
    Information,
    Error,
};

// Says `text` (lines ending in \n) where the person who started the program
// sees it: on the standard output (for an error, the standard error) where
// the starter gave one, a console, a pipe or a file; else on the console of
// the program that started it, where there is one; else in a message box
// titled `title`, returning once it is closed. False if the text could not
// be written.
bool show_text(const std::string& title, const std::string& text, Notice);

}
