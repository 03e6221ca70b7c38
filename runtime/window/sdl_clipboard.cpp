#include "sdl_internal.h"

namespace rt {

void SdlBackend::copy_text(const std::string& text, std::string_view copied, std::string_view not_copied)
{
    // On X11 the window holds the text and hands it out while the program
    // runs; a desktop's clipboard manager keeps it after that.
    announce(SDL_SetClipboardText(text.c_str()) == 0 ? copied : not_copied);
}

}
