/*
 * Defines, at run time, the GObject types through which ATK sees the application, its window and
 * the things in it. Each object carries a Held that says what it stands for and who owns it; the
 * handlers look it up with `held_of` and branch on its kind. Lists, places and the window's state
 * come from the owner, and presses and focus go back to it as requests. An object marked Gone
 * stays valid for those who still hold it, but its handlers no longer touch the owner.
 * `make_accessible` builds the objects, and `make_root` gives ATK the top one.
 */
#include "reader_accessible.h"

#include "reader_tree.h"

#include <algorithm>
#include <array>

namespace rt {

namespace {

// AtkObject must come first, so that one pointer serves as both types. Held is a pointer because
// GObject hands out zeroed memory and runs no C++ constructors: `accessible_init` makes it and
// `accessible_finalize` deletes it.
struct RtAccessible {
    AtkObject parent;
    Held* held;
};

// Adds nothing to ATK's class; it gives the registration a class size, for both types below.
struct RtAccessibleClass {
    AtkObjectClass parent_class;
};

}

// A plain cast without a check: `object` must be an RtAccessible or an RtFrame, since for any
// other the field read would lie outside what it means.
Held& held_of(gpointer object)
{
    return *static_cast<RtAccessible*>(object)->held;
}

namespace {

AtkObject* as_object(gpointer object)
{
    return static_cast<AtkObject*>(object);
}

// The action handlers all ask this, so the count, the name, the key and the press itself agree.
bool pressable(const Held& held)
{
    return held.what == Held::What::Node && held.node.part == 0 && !held.node.area.empty();
}

// --- The AtkObject subclass ----------------------------------------------------

gint accessible_n_children(AtkObject* object)
{
    Held& held = held_of(object);
    switch (held.what) {
    case Held::What::Application:
        return 1;
    case Held::What::Frame:
        return static_cast<gint>(held.owner->frame_children().size());
    default:
        return 0;
    }
}

// ATK expects a reference that the caller will drop, so one is added to the child before it goes
// out. An index out of range gives null; a negative one is caught before the cast would make it
// huge.
AtkObject* accessible_ref_child(AtkObject* object, gint index)
{
    Held& held = held_of(object);
    AtkObject* child = nullptr;
    if (held.what == Held::What::Application && index == 0) {
        child = held.owner->frame();
    } else if (held.what == Held::What::Frame) {
        auto children = held.owner->frame_children();
        if (index >= 0 && static_cast<std::size_t>(index) < children.size())
            child = children[static_cast<std::size_t>(index)];
    }
    return child ? as_object(dl_g_object_ref(child)) : nullptr;
}

gint accessible_index_in_parent(AtkObject* object)
{
    Held& held = held_of(object);
    if (held.what == Held::What::Application)
        return -1;
    // The frame is the application's only child, hence always 0.
    if (held.what == Held::What::Frame)
        return 0;
    // Has to come before the search below, which goes through the owner.
    if (held.what == Held::What::Gone)
        return -1;
    auto children = held.owner->frame_children();
    auto at = std::find(children.begin(), children.end(), object);
    // An object that the frame does not list at the moment gets -1.
    return at == children.end() ? -1 : static_cast<gint>(at - children.begin());
}

// Makes a new set at each call, which the caller owns and releases; every branch returns that one
// set, if only empty.
AtkStateSet* accessible_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = dl_atk_state_set_new();
    Held& held = held_of(object);
    if (held.what == Held::What::Application)
        return states;
    if (held.what == Held::What::Gone) {
        // DEFUNCT alone tells a reader to drop the object.
        dl_atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    if (held.what == Held::What::Frame) {
        // The count must match the array's length, here and in the like calls below. The temporary
        // array lives until the call ends, which is long enough, as the states are copied into the
        // set.
        dl_atk_state_set_add_states(states, std::array { ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_RESIZABLE }.data(), 5);
        if (held.owner->active())
            dl_atk_state_set_add_state(states, ATK_STATE_ACTIVE);
        return states;
    }
    if (held.what == Held::What::Notice) {
        if (held.showing)
            dl_atk_state_set_add_states(states, std::array { ATK_STATE_VISIBLE, ATK_STATE_SHOWING }.data(), 2);
        return states;
    }
    dl_atk_state_set_add_states(states, std::array { ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING }.data(), 4);
    const ReaderNode& node = held.node;
    if (node.focusable)
        dl_atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (node.focused)
        dl_atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    // CHECKABLE is set for On and Off alike, so a reader can say "not checked"; with None neither
    // state is there. Expansion works the same way below.
    if (node.about.checked != Toggle::None) {
        dl_atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
        if (node.about.checked == Toggle::On)
            dl_atk_state_set_add_state(states, ATK_STATE_CHECKED);
    }
    if (node.about.expanded != Toggle::None) {
        dl_atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
        if (node.about.expanded == Toggle::On)
            dl_atk_state_set_add_state(states, ATK_STATE_EXPANDED);
    }
    return states;
}

const gchar* accessible_name(AtkObject* object)
{
    // The name that atk_object_set_name() keeps.
    return object->name;
}

void accessible_finalize(GObject* object)
{
    // Held goes first, while the instance's memory is still there; the finalize below ends with
    // GObject freeing it.
    delete static_cast<RtAccessible*>(static_cast<gpointer>(object))->held;
    // The parent's class is looked up by ATK's own type and not from the object. An RtFrame's
    // parent class is RtAccessible, whose finalize is this very function, so going by the object
    // would call it without end.
    static_cast<GObjectClass*>(dl_g_type_class_peek(dl_atk_object_get_type()))->finalize(object);
}

// --- AtkComponent ----------------------------------------------------------------

void component_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    Held& held = held_of(component);
    Rect placed {};
    if (held.what == Held::What::Frame) {
        // The frame: the whole window.
        Rect whole = held.owner->options().to_screen({ 0, 0, 0, 0 });
        // For a window of 800 x 600 at (200, 100) on the screen, window coordinates give 0, 0,
        // 800, 600 and screen coordinates 200, 100, 800, 600.
        placed = coords == ATK_XY_WINDOW ? Rect { 0, 0, whole.width, whole.height } : whole;
    } else if (held.what != Held::What::Gone) {
        // Kinds other than a node have no area of their own and pass an empty one at the origin.
        // For Gone this is not reached, and the answer is all zeros.
        const ReaderBridge::Options& options = held.owner->options();
        Rect area = held.what == Held::What::Node ? held.node.area : Rect {};
        placed = coords == ATK_XY_WINDOW ? options.to_window(area) : options.to_screen(area);
    }
    *x = placed.x;
    *y = placed.y;
    *width = placed.width;
    *height = placed.height;
}

gboolean component_grab_focus(AtkComponent* component)
{
    Held& held = held_of(component);
    if (held.what != Held::What::Node || !held.node.focusable)
        return FALSE;
    held.owner->ask(ReaderRequest::Action::Focus, held.node.element);
    // TRUE says that the request was passed on; the focus itself is the owner's to move.
    return TRUE;
}

// Fills in just these two entries; the rest of the table keeps the interface's defaults.
void component_init(gpointer iface, gpointer)
{
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = component_extents;
    component->grab_focus = component_grab_focus;
}

// --- AtkAction -------------------------------------------------------------------

gint action_count(AtkAction* action)
{
    return pressable(held_of(action)) ? 1 : 0;
}

gboolean action_do(AtkAction* action, gint index)
{
    Held& held = held_of(action);
    // There is at most one action, so 0 is the only index that can be valid.
    if (index != 0 || !pressable(held))
        return FALSE;
    held.owner->ask(ReaderRequest::Action::Press, held.node.element);
    return TRUE;
}

const gchar* action_name(AtkAction* action, gint index)
{
    return index == 0 && pressable(held_of(action)) ? "click" : nullptr;
}

const gchar* action_keybinding(AtkAction* action, gint index)
{
    Held& held = held_of(action);
    // The pointer leads into the node's own string and must not be freed; it holds until that
    // string changes or the object is finalized.
    return index == 0 && pressable(held) ? held.node.about.keys.c_str() : nullptr;
}

void action_init(gpointer iface, gpointer)
{
    auto* action = static_cast<AtkActionIface*>(iface);
    action->get_n_actions = action_count;
    action->do_action = action_do;
    action->get_name = action_name;
    action->get_keybinding = action_keybinding;
}

// GObject runs this for RtFrame too, as its parent type's initializer, so each object of either
// type gets exactly one Held before any handler can ask for it.
void accessible_init(GTypeInstance* instance, gpointer)
{
    reinterpret_cast<RtAccessible*>(instance)->held = new Held;
}

// RtFrame needs no such function: its class starts as a copy of this one, handlers included.
void accessible_class_init(gpointer klass, gpointer)
{
    auto* atk = static_cast<AtkObjectClass*>(klass);
    atk->get_n_children = accessible_n_children;
    atk->ref_child = accessible_ref_child;
    atk->get_index_in_parent = accessible_index_in_parent;
    atk->ref_state_set = accessible_ref_state_set;
    atk->get_name = accessible_name;
    static_cast<GObjectClass*>(klass)->finalize = accessible_finalize;
}

// The types, registered as G_DEFINE_TYPE_WITH_CODE would, by hand: its
// macros call GLib's functions by their own names.
GType accessible_type()
{
    // The static runs the registration once, at the first call. GObject refuses a second type of
    // the same name.
    static const GType type = [] {
        const GTypeInfo info { sizeof(RtAccessibleClass), nullptr, nullptr, accessible_class_init, nullptr, nullptr,
            sizeof(RtAccessible), 0, accessible_init, nullptr };
        const GType made = dl_g_type_register_static(dl_atk_object_get_type(), "RtAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo component { component_init, nullptr, nullptr };
        const GInterfaceInfo action { action_init, nullptr, nullptr };
        // Both interfaces are added before the type is returned, so no object can exist without
        // them.
        dl_g_type_add_interface_static(made, dl_atk_component_get_type(), &component);
        dl_g_type_add_interface_static(made, dl_atk_action_get_type(), &action);
        return made;
    }();
    return type;
}

GType frame_type()
{
    static const GType type = [] {
        const GTypeInfo info { sizeof(RtAccessibleClass), nullptr, nullptr, nullptr, nullptr, nullptr, sizeof(RtAccessible), 0,
            nullptr, nullptr };
        const GType made = dl_g_type_register_static(accessible_type(), "RtFrame", &info, GTypeFlags(0));
        // Nothing is filled in for the window interface; having it on the type is what marks the
        // frame as a window.
        const GInterfaceInfo window { [](gpointer, gpointer) { }, nullptr, nullptr };
        dl_g_type_add_interface_static(made, dl_atk_window_get_type(), &window);
        return made;
    }();
    return type;
}

}

// Returns the object with the reference that its creation gave, which the caller owns. `parent`
// may be null.
AtkObject* make_accessible(ReaderTree* owner, Held::What what, AtkRole role, const std::string& name, const std::string& description,
    AtkObject* parent)
{
    GType type = what == Held::What::Frame ? frame_type() : accessible_type();
    AtkObject* object = as_object(dl_g_object_new(type, nullptr));
    Held& held = held_of(object);
    // The kind and the owner are set before the calls into ATK, so that a handler reached from one
    // of them finds a complete Held.
    held.what = what;
    held.owner = owner;
    dl_atk_object_initialize(object, nullptr);
    dl_atk_object_set_role(object, role);
    // Set both now: ATK says nothing of a change from a name or a
    // description that was never set.
    dl_atk_object_set_name(object, name.c_str());
    dl_atk_object_set_description(object, description.c_str());
    if (parent)
        dl_atk_object_set_parent(object, parent);
    return object;
}

// Gives the same bounds that a reader would get, by calling the handler directly and not through
// the interface table. The cast changes only the pointer's type, and `held_of` casts it back.
AtkRectangle extents_of(AtkObject* object, AtkCoordType coords)
{
    AtkRectangle bounds {};
    component_extents(reinterpret_cast<AtkComponent*>(object), &bounds.x, &bounds.y, &bounds.width, &bounds.height, coords);
    return bounds;
}

namespace {

// The root that the bridge asks ATK for.
AtkObject* the_application = nullptr;

AtkObject* util_root()
{
    return the_application;
}

const gchar* util_toolkit_name()
{
    return "SDL";
}

const gchar* util_toolkit_version()
{
    return "1";
}

}

void make_root(AtkObject* application)
{
    // Only the pointer is kept, with no reference added, so the application object must live as
    // long as ATK may ask for its root.
    the_application = application;
    // The three entries are written into ATK's one shared class, so they hold for the whole
    // process. The class reference is kept on purpose: it keeps the changed table alive.
    auto* util = static_cast<AtkUtilClass*>(dl_g_type_class_ref(dl_atk_util_get_type()));
    util->get_root = util_root;
    util->get_toolkit_name = util_toolkit_name;
    util->get_toolkit_version = util_toolkit_version;
}

}
