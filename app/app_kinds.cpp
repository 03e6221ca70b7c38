#include "app_kinds.h"

#include "kind_names.h"
#include "obj_control.h"
#include "obj_trademarkNav.h"

namespace corvella::app {

// The controller's texts stand over the main buttons.
constexpr int controller_layer = 10;

void register_kinds(rt::KindRegistry& registry)
{
    registry.add<obj_control>(kinds::obj_control, controller_layer);
    registry.add<obj_trademarkNav>(kinds::obj_trademarkNav);
}

}
