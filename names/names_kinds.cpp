/*
 * Makes the name store and the suggestion available under their kind names.
 */
#include "names_kinds.h"

#include "arrayNames.h"
#include "obj_name.h"

#include "app/kind_names.h"

namespace corvella::names {

void register_kinds(rt::KindRegistry& registry)
{
    registry.add<arrayNames>(app::kinds::arrayNames);
    registry.add<obj_name>(app::kinds::obj_name);
}

}
