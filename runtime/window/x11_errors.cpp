#include "x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace rt {

namespace {

XErrorHandler previous_x_error_handler = nullptr;
std::string lost_display_prefix;
::Window program_window = None;

// While SDL waits for events it sends itself wake-up messages to its own
// window over a second X connection. One that the server handles after the
// window is gone, as at the end of the program, fails with BadWindow, and
// Xlib's default handler would turn that into exit status 1. The one X
// event we send ourselves goes to the root window, which stays, so that
// failure never matters.
//
// Any other request on the program's window that fails because the window
// is no more means that another program destroyed it (XDestroyWindow) or
// the server is going away: one line, as for a lost display, instead of
// Xlib's several, and status 1.
int on_x_error(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && program_window != None
        && error->resourceid == program_window) {
        std::fprintf(stderr, "%sthe window was destroyed by another program\n", lost_display_prefix.c_str());
        std::_Exit(1);
    }
    return previous_x_error_handler ? previous_x_error_handler(display, error) : 0;
}

// The connection to the X server is gone: another program destroyed the
// window (xkill, XKillClient) or the server ended. Xlib ends the process
// once this returns; say so in one line instead of its several, and leave
// without running exit handlers that would talk to the dead connection.
int leave_on_lost_display(Display* display)
{
    std::fprintf(stderr, "%slost the connection to the display %s: the window was destroyed or the display closed\n",
        lost_display_prefix.c_str(), XDisplayString(display));
    std::_Exit(1);
}

}

void ignore_late_x_wakeups()
{
    if (!previous_x_error_handler)
        previous_x_error_handler = XSetErrorHandler(on_x_error);
}

void leave_in_one_line_on_lost_display(const std::string& program)
{
    lost_display_prefix = program.empty() ? std::string() : program + ": ";
    XSetIOErrorHandler(leave_on_lost_display);
}

void leave_in_one_line_if_destroyed(SDL_Window* window)
{
    program_window = None;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        program_window = info.info.x11.window;
}

}
