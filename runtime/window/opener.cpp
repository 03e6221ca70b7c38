#include "sdl_backend.h"

#include <SDL.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace rt {

namespace {

// Hands the address to the desktop's opener, without a shell, as
// SDL_OpenURL does, but with the opener's (and so the browser's) input and
// output on /dev/null: what a browser prints is not the program's to say.
// The opener runs as a grandchild whose parent leaves at once, so that
// nobody need wait for it.
void start_opener(const std::string& url)
{
#if defined(_WIN32)
    SDL_OpenURL(url.c_str());
#else
    char opener[] = "xdg-open";
    std::string address = url;
    char* arguments[] = { opener, address.data(), nullptr };
    const pid_t child = fork();
    if (child < 0)
        return;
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
        if (fork() == 0) {
            execvp(opener, arguments);
            _exit(127);
        }
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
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
    start_opener(url);
}

}
