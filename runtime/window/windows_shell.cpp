/*
 * Takes a windowed program's command line in as UTF-8 and brings its messages out to whoever
 * started it. Strings stay UTF-8 up to the Windows calls, where a pair of converters goes to
 * UTF-16 and back. A message goes to a standard handle, else to the parent's console, else to a
 * message box; the first two share one writer.
 */
#include "windows_shell.h"

#include <windows.h>

#include <shellapi.h>

namespace rt {

namespace {

std::wstring wide(std::string_view text)
{
    // Without a buffer the call only returns the length needed. The size is passed, so no closing
    // null is counted: "é" is 2 bytes in and length 1 out.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

std::string utf8(std::wstring_view text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

// Windows' line ends, which every program there shows as lines.
std::string with_crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool write_all(HANDLE handle, const std::string& text)
{
    DWORD mode = 0;
    // This succeeds only for a console, which takes UTF-16 whatever its code page; a file or pipe
    // gets UTF-8 bytes.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring line = wide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) && written == line.size();
    }
    const std::string bytes = with_crlf(text);
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        // A write may take only part of the bytes, so the next starts at `done`. One that takes
        // none counts as failed, or the loop might not end.
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

}

std::vector<std::string> windows_arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* given = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!given)
        return arguments;
    // The first is the program itself.
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8(given[i]));
    // The array and its strings are one block, freed once the copies are made.
    LocalFree(given);
    return arguments;
}

bool names_file(std::string_view path)
{
    return !path.empty() && GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool show_text(const std::string& title, const std::string& text, Notice notice)
{
    HANDLE given = GetStdHandle(notice == Notice::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // Once a handle passes, its result is final: a failed write returns false and opens no box.
    if (given && given != INVALID_HANDLE_VALUE && GetFileType(given) != FILE_TYPE_UNKNOWN)
        return write_all(given, text);
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
            OPEN_EXISTING, 0, nullptr);
        bool written = false;
        if (console != INVALID_HANDLE_VALUE) {
            // The console's shell has already shown its prompt again: the
            // text starts on a line of its own.
            written = write_all(console, "\n" + text);
            CloseHandle(console);
        }
        // Detaches after a failed write too, which then falls through to the message box.
        FreeConsole();
        if (written)
            return true;
    }
    std::string shown = text;
    while (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    MessageBoxW(nullptr, wide(shown).c_str(), wide(title).c_str(),
        MB_OK | MB_SETFOREGROUND | (notice == Notice::Error ? MB_ICONERROR : MB_ICONINFORMATION));
    return true;
}

}
