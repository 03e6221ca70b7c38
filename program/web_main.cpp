// The program as a web page: the same program on the web backend. main()
// sets the page up and returns; from then on the browser calls in, once for
// the first frame and once per input event, and nothing runs in between.
//
// This file alone is built to catch exceptions (web/CMakeLists.txt): what
// the program throws at start or in a pass (a damaged name list, say) ends
// it here with one line naming what failed, as the desktop's main() does.
#include "program.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/page/web_backend.h"

#include <cstdint>
#include <exception>
#include <memory>

int main()
{
    // Both live as long as the page: the browser calls into them after main returns.
    static rt::WebBackend page({
        .name = "corvella",
        .canvas = "#corvella",
        .live_region = "#corvella-status",
        .scene_size = corvella::app::layout::Landscape.scene,
        .images = corvella::assets::screen_images(),
        .fonts = corvella::assets::fonts(),
        .ended_line = "Corvella has ended; reload the page to start it again.",
    });
    static std::unique_ptr<corvella::Program> program;
    try {
        program = std::make_unique<corvella::Program>(page.backend());
    } catch (const std::exception& error) {
        page.fail(error.what());
    }
    page.run(
        [] {
            try {
                const std::uint64_t starts = program->scene().starts();
                if (!program->loop().step(rt::FrameLoop::Wait::Never))
                    return rt::WebBackend::After::Ended;
                // A restart forgets every choice: nobody is in the middle of
                // anything, and a new build may take the page over.
                if (program->scene().starts() != starts)
                    page.started_afresh();
                return program->scene().settled() ? rt::WebBackend::After::Idle : rt::WebBackend::After::Again;
            } catch (const std::exception& error) {
                page.fail(error.what());
            }
        },
        [](rt::Key key) { return program->scene().tab_would_wrap(key); }, [] { return program->scene().pointer_areas(); });
    return 0;
}
