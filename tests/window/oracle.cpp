// What the program's own code makes of a case, for the window tests' oracle
// (harness.py), so that they hold the screen to that code rather than to a
// copy of it:
//
//     corvella_window_oracle view SCENE_WIDTH SCENE_HEIGHT WIDTH HEIGHT
//         the core's view of the scene in a window of that many pixels:
//         "SCALE X Y WIDTH HEIGHT", its scale and where the scene stands
//
//     corvella_window_oracle line FACE SIZE HINTING COLOUR BACKGROUND [HALO REACH] TEXT
//         a line of TEXT as the window draws it, in the face of that file at
//         SIZE pixels (HINTING "on" or "off") and COLOUR (r,g,b), over its
//         halo of the colour HALO reaching REACH pixels if there is one,
//         on BACKGROUND: "WIDTH HEIGHT MARGIN" on a line, then the pixels, R
//         G B each, rows from the top; the line is MARGIN pixels larger on
//         every side than its glyphs
#include "runtime/core/view.h"
#include "runtime/window/halo.h"
#include "runtime/window/sdl_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "corvella_window_oracle: %s\n", what.c_str());
    std::exit(2);
}

int number(const char* text)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 1 << 20)
        fail(std::string("not a size: ") + text);
    return static_cast<int>(value);
}

rt::Color colour(const char* text)
{
    unsigned r = 0, g = 0, b = 0;
    char end = 0;
    if (std::sscanf(text, "%u,%u,%u%c", &r, &g, &b, &end) != 3 || r > 255 || g > 255 || b > 255)
        fail(std::string("not a colour r,g,b: ") + text);
    return { static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b) };
}

int view(char** argv)
{
    rt::View view({ number(argv[0]), number(argv[1]) }, { number(argv[2]), number(argv[3]) });
    rt::Rect area = view.area();
    std::printf("%.17g %d %d %d %d\n", view.scale(), area.x, area.y, area.width, area.height);
    return 0;
}

// As the window's text cache makes a line (sdl_text.cpp) and its painting
// puts it on the frame (sdl_paint.cpp).
int line(int argc, char** argv)
{
    const char* face = argv[0];
    const int size = number(argv[1]);
    const bool hinted = std::string_view(argv[2]) == "on";
    const rt::Color text = colour(argv[3]);
    const rt::Color background = colour(argv[4]);
    const bool haloed = argc == 8;
    const rt::Color ink = haloed ? colour(argv[5]) : rt::Color {};
    const int reach = haloed ? number(argv[6]) : 0;
    const std::string words = argv[argc - 1];

    // SDL_ttf and SDL's surfaces need no SDL_Init.
    if (TTF_Init() != 0)
        fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    std::vector<TTF_Font*> fonts;
    auto open = [&](int outline) {
        TTF_Font* font = TTF_OpenFont(face, size);
        if (!font)
            fail(std::string("cannot open ") + face + ": " + TTF_GetError());
        if (!hinted)
            TTF_SetFontHinting(font, TTF_HINTING_NONE);
        TTF_SetFontOutline(font, outline);
        fonts.push_back(font);
        return font;
    };
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(open(0), words.c_str(), { text.r, text.g, text.b, 255 });
    if (!glyphs)
        fail(std::string("cannot render the line: ") + TTF_GetError());
    SDL_Surface* drawn = glyphs;
    if (haloed) {
        std::vector<Uint8> halo;
        if (reach > rt::SdlBackend::Options {}.largest_grown_halo)
            halo = rt::halo_stroked(open(reach), words, glyphs, reach);
        if (halo.empty())
            halo = rt::halo_grown(glyphs, reach);
        drawn = rt::over_halo(glyphs, halo, text, ink, reach);
        if (!drawn)
            fail("cannot put the line over its halo");
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, drawn->w, drawn->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!frame)
        fail(std::string("cannot make a surface: ") + SDL_GetError());
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, background.r, background.g, background.b));
    SDL_BlitSurface(drawn, nullptr, frame, nullptr);
    std::printf("%d %d %d\n", frame->w, frame->h, reach);
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(frame->w) * static_cast<std::size_t>(frame->h) * 3);
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < frame->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(row[x], frame->format, &r, &g, &b);
            rgb.insert(rgb.end(), { r, g, b });
        }
    }
    std::fwrite(rgb.data(), 1, rgb.size(), stdout);
    SDL_FreeSurface(frame);
    if (drawn != glyphs)
        SDL_FreeSurface(drawn);
    SDL_FreeSurface(glyphs);
    for (TTF_Font* font : fonts)
        TTF_CloseFont(font);
    TTF_Quit();
    return 0;
}

}

int main(int argc, char** argv)
{
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "view" && argc == 6)
        return view(argv + 2);
    if (command == "line" && (argc == 8 || argc == 10))
        return line(argc - 2, argv + 2);
    std::fprintf(stderr,
        "usage: corvella_window_oracle view SCENE_WIDTH SCENE_HEIGHT WIDTH HEIGHT\n"
        "       corvella_window_oracle line FACE SIZE HINTING COLOUR BACKGROUND [HALO REACH] TEXT\n");
    return 2;
}
