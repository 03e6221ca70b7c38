#include "failure_box.h"

#include <SDL.h>

namespace rt {

void show_failure_box(const std::string& title, const std::string& message)
{
#if defined(_WIN32)
    // SDL shows a message box before SDL_Init and after SDL_Quit too.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
#else
    (void)title;
    (void)message;
#endif
}

}
