// The program as a web page: the same program on the web backend. main()
// sets the page up and returns; from then on the browser calls in, once for
// the first frame and once per input event, and nothing runs in between.
#include "program.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/page/web_backend.h"

int main()
{
    // Both live as long as the page: the browser calls into them after main returns.
    static rt::WebBackend page({
        .name = "corvella",
        .canvas = "#corvella",
        .live_region = "#corvella-status",
        .scene_size = { corvella::app::layout::W, corvella::app::layout::H },
        .images = corvella::assets::screen_images(),
        .fonts = corvella::assets::fonts(),
        .ended_line = "Corvella has ended; reload the page to start it again.",
    });
    static corvella::Program program(page.backend());
    page.run(
        [] {
            if (!program.loop().step(rt::FrameLoop::Wait::Never))
                return rt::WebBackend::After::Ended;
            return program.scene().settled() ? rt::WebBackend::After::Idle : rt::WebBackend::After::Again;
        },
        [](rt::Key key) { return program.scene().tab_would_wrap(key); });
    return 0;
}
