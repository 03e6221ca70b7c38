#include "names_kinds.h"

#include "arrayNames.h"
#include "obj_name.h"

namespace corvella::names {

void register_kinds(rt::KindRegistry& kinds)
{
    kinds.add<arrayNames>(arrayNames::kind);
    kinds.add<obj_name>(obj_name::kind);
}

}
