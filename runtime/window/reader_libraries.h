#pragma once

// The libraries of the screen reader bridge, opened by soname only when the
// bridge needs them, as SDL opens the X libraries (SDL_x11dyn.c): the
// program is linked against none of them, carries the code that calls them,
// and calls them through the pointers that reader_symbols.h lists.
#include <atk-bridge.h>
#include <atk/atk.h>
#include <gio/gio.h>

namespace rt {

#define READER_SYMBOL(id, name) inline decltype(&::name) dl_##name = nullptr;
#include "reader_symbols.h"

// What the bridge needs at each step: GLib and GIO to watch the session bus
// for a reader, ATK and its AT-SPI bridge once one is on.
enum class ReaderLibraries {
    Bus,
    Bridge,
};

// Opens the libraries of that step, and of the one before, and fills their
// pointers; false, said once on stderr, where one or one of its functions is
// missing. Tried only once; what is opened stays open, as the types
// registered with GLib outlive any caller.
bool load_reader_libraries(ReaderLibraries);

}
