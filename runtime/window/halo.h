#pragma once

#include "runtime/core/geometry.h"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace rt {

// The two ways to the halo under a rendered line of text, one coverage byte
// a pixel, `reach` pixels larger on every side than the line's glyphs; and
// the glyphs put over it.
std::vector<Uint8> halo_grown(SDL_Surface* glyphs, int reach);
std::vector<Uint8> halo_stroked(TTF_Font* outlined, const std::string& text, SDL_Surface* glyphs, int reach);
SDL_Surface* over_halo(SDL_Surface* glyphs, const std::vector<Uint8>& halo, Color text, Color ink, int reach);

}
