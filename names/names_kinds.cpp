/*
 * Registers how the two kinds of element are made; obj_name needs a maker that supplies its
 * constructor's arguments.
 */
#include "names_kinds.h"

#include "arrayNames.h"
#include "obj_name.h"

namespace corvella::names {

void register_kinds(rt::KindRegistry& registry, const app::State& state, rt::Kind generate_button)
{
    registry.add<arrayNames>(kinds::arrayNames);
    // Holds `state` by reference, so it must outlive each use of this maker.
    registry.add(kinds::obj_name, [&state, generate_button] { return std::make_unique<obj_name>(state, generate_button); });
}

}
