// The least that any window of Corvella's size does: the same window, drawn
// the same way, the same sky-blue fill, a present, and a sleep until the
// next event. A left press toggles a white bar where Corvella shows its
// suggestion, so that the time from a press to new pixels can be measured on
// this window too; each such frame is drawn and presented whole, as every
// frame of a window that keeps no track of what changed is. Resized, it
// draws itself whole at the new size. Escape or closing the window ends it.
//
// It is the yardstick that bench/run holds Corvella against; it does nothing
// that a real program could leave out.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int width = 960;
constexpr int height = 540;
constexpr SDL_Rect bar { 380, 288, 200, 30 };

void draw(SDL_Renderer* renderer, bool bar_shown)
{
    SDL_SetRenderDrawColor(renderer, 40, 168, 217, 255);
    SDL_RenderClear(renderer);
    if (bar_shown) {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderFillRect(renderer, &bar);
    }
    SDL_RenderPresent(renderer);
}

// In software, straight into the window's own surface, as Corvella draws.
bool draw(SDL_Window* window, bool bar_shown)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 168, 217));
    if (bar_shown)
        SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 255, 255, 255));
    return SDL_UpdateWindowSurface(window) == 0;
}

}

int main(int argc, char** argv)
{
    const bool software = argc > 1 && std::strcmp(argv[1], "--software") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "baseline: cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "baseline: cannot create the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // --software: drawn in software into the window's surface, as Corvella
    // does; otherwise SDL's default renderer.
    SDL_Renderer* renderer = nullptr;
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            std::fprintf(stderr, "baseline: cannot create a renderer: %s\n", SDL_GetError());
            SDL_DestroyWindow(window);
            SDL_Quit();
            return 1;
        }
    }
    SDL_ShowWindow(window);

    bool bar_shown = false;
    int status = 0;
    auto redraw = [&] {
        if (renderer) {
            draw(renderer, bar_shown);
        } else if (!draw(window, bar_shown)) {
            std::fprintf(stderr, "baseline: cannot draw into the window: %s\n", SDL_GetError());
            status = 1;
            return false;
        }
        return true;
    };
    if (!redraw()) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    bool running = true;
    SDL_Event event;
    while (running && SDL_WaitEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE)
                running = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                bar_shown = !bar_shown;
                running = redraw();
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                running = redraw();
            break;
        default:
            break;
        }
    }

    if (renderer)
        SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
