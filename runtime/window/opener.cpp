#include "sdl_backend.h"

#include <SDL.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include <cstdio>
#include <string>

namespace rt {

namespace {

// Hands the address to the desktop's opener, without a shell, as
// SDL_OpenURL does, but with the opener's (and so the browser's) input and
// output on /dev/null: what a browser prints is not the program's to say.
// The opener runs as a grandchild whose parent leaves at once, so that
// nobody need wait for it. Returns why it could not be started; empty once
// it has been. A pipe closed on exec tells which: the grandchild writes the
// error of a failed exec into it, and a successful one closes it empty.
std::string start_opener(const std::string& url)
{
#if defined(_WIN32)
    if (SDL_OpenURL(url.c_str()) != 0)
        return SDL_GetError();
    return {};
#else
    char opener[] = "xdg-open";
    std::string address = url;
    char* arguments[] = { opener, address.data(), nullptr };
    int told[2];
    if (pipe2(told, O_CLOEXEC) != 0)
        return std::strerror(errno);
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(told[0]);
        close(told[1]);
        return std::strerror(error);
    }
    if (child == 0) {
        // Only what is safe between fork and exec from here on.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            if (null > STDERR_FILENO)
                close(null);
        }
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(opener, arguments);
            const int error = errno;
            (void)!write(told[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            (void)!write(told[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(told[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(told[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(told[0]);
    return got == sizeof error ? std::string(opener) + ": " + std::strerror(error) : std::string();
#endif
}

}

void SdlBackend::open_url(const std::string& url)
{
    // A double click, a held key or a burst of presses asks many times in a
    // row; one browser answers them all.
    const std::uint64_t now = SDL_GetTicks64();
    if (m_opened_url && now - m_url_opened_at < url_interval_ms)
        return;
    m_opened_url = true;
    m_url_opened_at = now;
    const std::string failure = start_opener(url);
    if (!failure.empty() && !m_said_no_opener) {
        // Said once: every later press would fail alike.
        m_said_no_opener = true;
        const std::string prefix = m_options.program.empty() ? std::string() : m_options.program + ": ";
        std::fprintf(stderr, "%scannot open %s: %s\n", prefix.c_str(), url.c_str(), failure.c_str());
    }
}

}
