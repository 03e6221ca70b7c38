/*
 * Opens the libraries of a stage with dlopen and fills the dl_ pointers through dlsym. The ids,
 * the library table and the symbol table all expand from reader_symbols.h, included once for each
 * with a different macro. Each stage is tried once, Bus before Bridge, and its result is kept.
 */
#include "reader_libraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <optional>
#include <string>

namespace rt {

namespace {

enum LibraryId {
#define READER_LIBRARY(id, soname, stage) library_##id,
#include "reader_symbols.h"
};

struct Library {
    const char* soname;
    ReaderLibraries stage;
};

// In the same order as LibraryId, which indexes it.
constexpr Library libraries[] = {
#define READER_LIBRARY(id, soname, stage) { soname, ReaderLibraries::stage },
#include "reader_symbols.h"
};

struct Symbol {
    LibraryId library;
    const char* name;
    void (*fill)(void*);
};

const Symbol symbols[] = {
#define READER_SYMBOL(id, name) { library_##id, #name, [](void* found) { dl_##name = reinterpret_cast<decltype(dl_##name)>(found); } },
#include "reader_symbols.h"
};

// The first failure, in words; empty if none.
std::string open_stage(ReaderLibraries stage)
{
    // Stays null for libraries of the other stage, whose symbols the second loop then skips.
    void* handles[std::size(libraries)] = {};
    for (std::size_t i = 0; i < std::size(libraries); ++i) {
        if (libraries[i].stage != stage)
            continue;
        // RTLD_NOW makes an unresolved dependency fail here, not at a later call.
        handles[i] = dlopen(libraries[i].soname, RTLD_NOW | RTLD_LOCAL);
        if (!handles[i])
            return dlerror();
    }
    for (const Symbol& symbol : symbols) {
        void* handle = handles[symbol.library];
        if (!handle)
            continue;
        // A missing function returns with earlier pointers already filled, so only the result
        // tells whether the stage is usable.
        void* found = dlsym(handle, symbol.name);
        if (!found)
            return std::string(libraries[symbol.library].soname) + " has no " + symbol.name;
        symbol.fill(found);
    }
    return {};
}

}

bool load_reader_libraries(ReaderLibraries wanted)
{
    // Empty means not tried yet; false means tried and failed, which is not reported again.
    static std::optional<bool> bus;
    static std::optional<bool> bridge;
    auto load = [](std::optional<bool>& loaded, ReaderLibraries stage) {
        if (!loaded) {
            const std::string failure = open_stage(stage);
            if (!failure.empty())
                std::fprintf(stderr, "screen reader bridge not loaded: %s\n", failure.c_str());
            loaded = failure.empty();
        }
        return *loaded;
    };
    if (!load(bus, ReaderLibraries::Bus))
        return false;
    return wanted == ReaderLibraries::Bus || load(bridge, ReaderLibraries::Bridge);
}

}
