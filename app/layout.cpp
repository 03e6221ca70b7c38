/*
 * Holds the arrangement in use by address, so whatever is passed to use() must stay alive.
 */
#include "layout.h"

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

const Arrangement& for_window(rt::Size window)
{
    // A square window gets Landscape.
    return window.height > window.width ? Portrait : Landscape;
}

}
