// The window keeps its size on the screen when its monitor's scale changes:
// the messages Windows sends then (WM_GETDPISCALEDSIZE, then WM_DPICHANGED
// with the rectangle it suggests) sent to a real window as Windows would,
// from 96 to 144 dpi and back. Wine sends neither. Prints what it finds;
// status 0 when the client area went from 960 x 540 to 1440 x 810 and back,
// the window standing where the suggestion puts it.
#include "runtime/window/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <windows.h>

#include <cstdio>

namespace {

bool changes_to(HWND window, SDL_Window* sdl, UINT dpi, int width, int height)
{
    RECT frame {};
    GetWindowRect(window, &frame);
    SIZE size { frame.right - frame.left, frame.bottom - frame.top };
    if (!SendMessageW(window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size))) {
        std::printf("WM_GETDPISCALEDSIZE gave no size for %u dpi\n", dpi);
        return false;
    }
    RECT suggested { frame.left, frame.top, frame.left + size.cx, frame.top + size.cy };
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    SDL_PumpEvents();
    int got_width = 0;
    int got_height = 0;
    SDL_GetWindowSize(sdl, &got_width, &got_height);
    RECT now {};
    GetWindowRect(window, &now);
    std::printf("at %u dpi: client %dx%d, window %ldx%ld, suggested %ldx%ld\n", dpi, got_width, got_height,
        now.right - now.left, now.bottom - now.top, size.cx, size.cy);
    return got_width == width && got_height == height && now.left == suggested.left && now.top == suggested.top;
}

}

int main()
{
    try {
        rt::SdlBackend backend({ .title = "Corvella", .scene_size = { 960, 540 }, .images = {}, .fonts = {} });
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(backend.window(), &info)) {
            std::printf("no window handle\n");
            return 1;
        }
        HWND window = info.info.win.window;
        const bool kept = changes_to(window, backend.window(), 144, 1440, 810) && changes_to(window, backend.window(), 96, 960, 540);
        return kept ? 0 : 1;
    } catch (const std::exception& error) {
        std::printf("%s\n", error.what());
        return 1;
    }
}
