// Draws the page's screenshots for its manifest, which a browser shows when
// it offers to install the page: the program on the window backend with
// SDL's dummy video driver (no display is needed), in a tall window and in
// a wide one, pressed through a typical use until it suggests a girl's name
// beginning with M; each window's pixels go into a PNG file. The generator
// is seeded with a fixed number, so a build draws the same name every time.
//
// Usage: corvella_screenshots <narrow.png> <wide.png>
#include "program.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "controls/letter_panel.h"
#include "runtime/core/random.h"
#include "runtime/core/view.h"
#include "runtime/window/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

namespace kinds = corvella::kinds;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "corvella_screenshots: %s\n", what.c_str());
    std::exit(1);
}

class Shot {
public:
    explicit Shot(rt::Size window)
        : m_window({
              .title = "Corvella",
              .program = "corvella_screenshots",
              .scene_size = corvella::app::layout::Landscape.scene,
              .images = corvella::assets::screen_images(),
              .fonts = corvella::assets::fonts(),
          })
        , m_program(m_window.backend())
    {
        settle();
        SDL_SetWindowSize(m_window.window(), window.width, window.height);
        settle();
    }

    // A press of the left button on the middle of the element of the kind,
    // where the window shows it.
    void press(rt::Kind kind)
    {
        const rt::Element* element = nullptr;
        for (const rt::Element* live : m_program.scene().elements()) {
            if (live->kind() == kind)
                element = live;
        }
        if (!element)
            fail("nothing of the kind " + std::string(kind.name()) + " to press");
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(m_window.window(), &width, &height);
        const rt::View view(m_window.scene_size(), { width, height });
        const rt::Point at = view.point(element->hit_area().centre());
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = at.x;
        event.motion.y = at.y;
        SDL_PushEvent(&event);
        event = {};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
        settle();
    }

    // The pointer off the window, so that nothing shows it under it.
    void leave()
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_LEAVE;
        SDL_PushEvent(&event);
        settle();
    }

    void save(const std::string& path)
    {
        rt::SdlBackend::Pixels pixels = m_window.window_pixels();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data.data(), pixels.width, pixels.height, 32, pixels.width * 4,
            SDL_GetWindowPixelFormat(m_window.window()));
        if (!surface)
            fail(std::string("cannot hold the window's pixels: ") + SDL_GetError());
        const int saved = IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        if (saved != 0)
            fail("cannot write " + path + ": " + IMG_GetError());
    }

private:
    void settle()
    {
        for (int pass = 0; pass < 16; ++pass) {
            m_program.loop().step(rt::FrameLoop::Wait::Never);
            if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && m_program.scene().settled())
                return;
        }
    }

    rt::SdlBackend m_window;
    corvella::Program m_program;
};

void draw(rt::Size window, const std::string& path)
{
    rt::Random::program().fix_seed(2);
    Shot shot(window);
    shot.press(kinds::btn_gender);
    shot.press(kinds::btn_female);
    shot.press(kinds::btn_letter);
    shot.press(kinds::btn_M);
    shot.press(kinds::btn_generate);
    shot.leave();
    shot.save(path);
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: corvella_screenshots <narrow.png> <wide.png>\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    try {
        namespace layout = corvella::app::layout;
        // The portrait scene at twice its size, the landscape one at 4/3: a
        // phone's and a desktop's, within the sizes and shapes browsers take.
        draw({ layout::PortraitScene.width * 2, layout::PortraitScene.height * 2 }, argv[1]);
        draw({ layout::LandscapeScene.width * 4 / 3, layout::LandscapeScene.height * 4 / 3 }, argv[2]);
    } catch (const std::exception& error) {
        fail(error.what());
    }
    return 0;
}
