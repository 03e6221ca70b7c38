#include "windows_dpi.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <windows.h>

#include <commctrl.h>

namespace rt {

namespace {

// Windows 10's per-monitor functions, looked up so that the program starts
// on a Windows that has none.
using DpiForWindow = UINT(WINAPI*)(HWND);
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function user32(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

HWND handle_of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return nullptr;
    return info.info.win.window;
}

UINT dpi_of(HWND window)
{
    static const auto for_window = user32<DpiForWindow>("GetDpiForWindow");
    if (for_window) {
        if (UINT dpi = for_window(window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// The client area's size at `next` DPI, for one of `dpi`.
SIZE client_at(HWND window, UINT dpi, UINT next)
{
    RECT client {};
    GetClientRect(window, &client);
    return { MulDiv(client.right, static_cast<int>(next), static_cast<int>(dpi)),
        MulDiv(client.bottom, static_cast<int>(next), static_cast<int>(dpi)) };
}

// The subclass's data is the DPI the window was last laid out for.
LRESULT CALLBACK scale_messages(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data)
{
    const auto dpi = static_cast<UINT>(data);
    switch (message) {
    case WM_GETDPISCALEDSIZE: {
        // The window's size at the new DPI: its client area scaled by it,
        // with the frame as it is drawn at that DPI. (SDL's own answer keeps
        // the client area's pixels.)
        static const auto adjust = user32<AdjustForDpi>("AdjustWindowRectExForDpi");
        const auto next = static_cast<UINT>(wparam);
        if (!adjust || dpi == 0)
            return FALSE;
        const SIZE client = client_at(window, dpi, next);
        RECT wanted { 0, 0, client.cx, client.cy };
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        if (!adjust(&wanted, style, FALSE, extended, next))
            return FALSE;
        auto* size = reinterpret_cast<SIZE*>(lparam);
        size->cx = wanted.right - wanted.left;
        size->cy = wanted.bottom - wanted.top;
        return TRUE;
    }
    case WM_DPICHANGED: {
        const auto next = static_cast<UINT>(LOWORD(wparam));
        const SIZE wanted = client_at(window, dpi ? dpi : next, next);
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        // Where the frame is not drawn at the new DPI (wine keeps it as it
        // was), the suggestion misses the client area by the difference.
        RECT frame {};
        RECT client {};
        GetWindowRect(window, &frame);
        GetClientRect(window, &client);
        if (client.right != wanted.cx || client.bottom != wanted.cy) {
            SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + wanted.cx - client.right,
                frame.bottom - frame.top + wanted.cy - client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
        SetWindowSubclass(window, scale_messages, 2, next);
        return 0;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, scale_messages, 2);
        break;
    }
    return DefSubclassProc(window, message, wparam, lparam);
}

}

double monitor_scale(SDL_Window* window)
{
    HWND handle = handle_of(window);
    return handle ? static_cast<double>(dpi_of(handle)) / USER_DEFAULT_SCREEN_DPI : 1.0;
}

void keep_size_on_screen(SDL_Window* window)
{
    if (HWND handle = handle_of(window))
        SetWindowSubclass(handle, scale_messages, 2, dpi_of(handle));
}

}
