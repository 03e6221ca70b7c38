#pragma once

// What the window backend's files share among themselves, as SDL's X11
// driver shares its own through SDL_x11video.h; nothing outside this
// folder includes it.
#include "sdl_backend.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace rt {

constexpr Uint32 window_flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// What failed, with SDL's word for why.
std::string sdl_error(const char* what);

SDL_Rect sdl_rect(Rect);

// The scale the desktop asks its programs to draw at, where SDL does not
// apply it already: window pixels per logical pixel.
double desktop_scale(SDL_Window* window);
// The first window: fitted to the screen's usable area.
SDL_Rect first_window(Size scene);
std::optional<FrameBorders> asked_frame_borders(SDL_Window*);

// Window events after which the window's pixels cannot be trusted.
bool loses_pixels(const SDL_Event&);
std::optional<InputEvent> translate_key(const SDL_KeyboardEvent&);

}
