#include "layout.h"

#include <algorithm>

namespace corvella::app::layout {

namespace {

const Arrangement* in_use = &Landscape;

}

const Arrangement& current()
{
    return *in_use;
}

void use(const Arrangement& arrangement)
{
    in_use = &arrangement;
}

double least_scale(const Arrangement& arrangement, const rt::ScreenMetrics& screen)
{
    double least = arrangement.screens == Screens::Small ? screen.least_text / BodyTextSize : 1.0;
    if (screen.touch)
        least = std::max(least, static_cast<double>(FingerTarget) / LeastTarget);
    return least;
}

const Arrangement& choose(const rt::ScreenMetrics& screen)
{
    // A screen that says nothing of its size shows the scene at its own.
    if (screen.width <= 0 || screen.height <= 0)
        return Landscape;
    const Shape shape = screen.height > screen.width ? Shape::Tall : Shape::Wide;
    for (const Arrangement* arrangement : { &Landscape, &Wide, &Portrait }) {
        if (arrangement->shape != shape)
            continue;
        const double scale = least_scale(*arrangement, screen);
        // A hair's room for logical sizes that are fractions (a zoomed page).
        if (arrangement->scene.width * scale <= screen.width + 0.5 && arrangement->scene.height * scale <= screen.height + 0.5)
            return *arrangement;
    }
    return Portrait;
}

}
