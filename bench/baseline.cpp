// The least that any window of Corvella's size does: the same window and
// renderer, the same sky-blue fill, a present, and a sleep until the next
// event. A left press toggles a white bar where Corvella shows its
// suggestion, so that the time from a press to new pixels can be measured on
// this window too. Escape or closing the window ends it.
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
    // --software: SDL's software renderer drawing straight into the window,
    // as Corvella does; otherwise SDL's default renderer.
    SDL_Renderer* renderer = nullptr;
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "baseline: cannot create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_ShowWindow(window);

    bool bar_shown = false;
    draw(renderer, bar_shown);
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
                draw(renderer, bar_shown);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                draw(renderer, bar_shown);
            break;
        default:
            break;
        }
    }

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
