#include "app_kinds.h"

#include "obj_control.h"
#include "obj_trademarkNav.h"

namespace corvella::app {

// The controller's texts stand over the main buttons.
constexpr int controller_layer = 10;

void register_kinds(rt::KindRegistry& kinds)
{
    kinds.add<obj_control>(obj_control::kind, controller_layer);
    kinds.add<obj_trademarkNav>(obj_trademarkNav::kind);
}

}
