#include "reader_bridge.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <gio/gio.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace rt {

struct BridgeState;

namespace {

// What one ATK object stands for: the application, the window's frame, the
// notice that says announcements to readers that do not hear them, or one
// described thing.
struct Held {
    enum class What {
        Application,
        Frame,
        Notice,
        Node,
    };
    What what = What::Node;
    BridgeState* owner = nullptr;
    ReaderNode node;
    bool showing = true;
};

struct RtAccessible {
    AtkObject parent;
    Held* held;
};

struct RtAccessibleClass {
    AtkObjectClass parent_class;
};

struct RtFrame {
    RtAccessible parent;
};

struct RtFrameClass {
    RtAccessibleClass parent_class;
};

GType rt_accessible_get_type();
GType rt_frame_get_type();

Held& held_of(gpointer object)
{
    return *reinterpret_cast<RtAccessible*>(object)->held;
}

}

struct BridgeState {
    ReaderBridge::Options options;
    GDBusProxy* status = nullptr;
    GCancellable* cancel = g_cancellable_new();
    bool started = false;
    bool active = false;
    AtkObject* application = nullptr;
    AtkObject* frame = nullptr;
    AtkObject* notice = nullptr;
    // The described things in reading order, by element and part.
    std::vector<AtkObject*> nodes;
    std::map<std::pair<ElementId, int>, AtkObject*> by_key;
    AtkObject* focused = nullptr;
    std::deque<InputEvent> requests;
    // The accessibility bus, asked which events readers listen for.
    GDBusConnection* bus = nullptr;
    bool events_known = false;
    bool announcements_heard = false;
    guint registry_watch = 0;

    ~BridgeState();
    void status_changed();
    void start();
    void ask(ReaderRequest::Action action, const Held& held);
    std::vector<AtkObject*> frame_children() const;
    bool readers_hear_announcements();
};

namespace {

AtkObject* make_object(BridgeState* owner, Held::What what, AtkRole role, const std::string& name, const std::string& description,
    AtkObject* parent)
{
    GType type = what == Held::What::Frame ? rt_frame_get_type() : rt_accessible_get_type();
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    Held& held = held_of(object);
    held.what = what;
    held.owner = owner;
    atk_object_initialize(object, nullptr);
    atk_object_set_role(object, role);
    // Set both now: ATK says nothing of a change from a name or a
    // description that was never set.
    atk_object_set_name(object, name.c_str());
    atk_object_set_description(object, description.c_str());
    if (parent)
        atk_object_set_parent(object, parent);
    return object;
}

AtkRole role_of(Role role)
{
    switch (role) {
    case Role::Button:
        return ATK_ROLE_PUSH_BUTTON;
    case Role::RadioOption:
        return ATK_ROLE_RADIO_BUTTON;
    case Role::Link:
        return ATK_ROLE_LINK;
    case Role::Text:
        return ATK_ROLE_LABEL;
    case Role::Heading:
        return ATK_ROLE_HEADING;
    }
    return ATK_ROLE_LABEL;
}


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

AtkObject* accessible_ref_child(AtkObject* object, gint index)
{
    Held& held = held_of(object);
    AtkObject* child = nullptr;
    if (held.what == Held::What::Application && index == 0) {
        child = held.owner->frame;
    } else if (held.what == Held::What::Frame) {
        auto children = held.owner->frame_children();
        if (index >= 0 && static_cast<std::size_t>(index) < children.size())
            child = children[static_cast<std::size_t>(index)];
    }
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint accessible_index_in_parent(AtkObject* object)
{
    Held& held = held_of(object);
    if (held.what == Held::What::Application)
        return -1;
    if (held.what == Held::What::Frame)
        return 0;
    auto children = held.owner->frame_children();
    auto at = std::find(children.begin(), children.end(), object);
    return at == children.end() ? -1 : static_cast<gint>(at - children.begin());
}

AtkStateSet* accessible_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    Held& held = held_of(object);
    if (held.what == Held::What::Application)
        return states;
    if (held.what == Held::What::Frame) {
        atk_state_set_add_states(states, std::array { ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_RESIZABLE }.data(), 5);
        if (held.owner->active)
            atk_state_set_add_state(states, ATK_STATE_ACTIVE);
        return states;
    }
    if (held.what == Held::What::Notice) {
        if (held.showing)
            atk_state_set_add_states(states, std::array { ATK_STATE_VISIBLE, ATK_STATE_SHOWING }.data(), 2);
        return states;
    }
    atk_state_set_add_states(states, std::array { ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING }.data(), 4);
    const ReaderNode& node = held.node;
    if (node.focusable)
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (node.focused)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    if (node.about.checked != Toggle::None) {
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
        if (node.about.checked == Toggle::On)
            atk_state_set_add_state(states, ATK_STATE_CHECKED);
    }
    if (node.about.expanded != Toggle::None) {
        atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
        if (node.about.expanded == Toggle::On)
            atk_state_set_add_state(states, ATK_STATE_EXPANDED);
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
    delete reinterpret_cast<RtAccessible*>(object)->held;
    G_OBJECT_CLASS(g_type_class_peek(ATK_TYPE_OBJECT))->finalize(object);
}

// --- AtkComponent ----------------------------------------------------------------

void component_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    Held& held = held_of(component);
    Rect area {};
    if (held.what == Held::What::Node) {
        area = held.node.area;
    } else if (held.what == Held::What::Frame) {
        area = { 0, 0, 0, 0 };
    }
    Rect placed = coords == ATK_XY_WINDOW ? held.owner->options.to_window(area) : held.owner->options.to_screen(area);
    if (held.what == Held::What::Frame) {
        // The frame: the whole window.
        Rect whole = held.owner->options.to_screen({ 0, 0, 0, 0 });
        placed = coords == ATK_XY_WINDOW ? Rect { 0, 0, whole.width, whole.height } : whole;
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
    held.owner->ask(ReaderRequest::Action::Focus, held);
    return TRUE;
}

void component_init(AtkComponentIface* iface)
{
    iface->get_extents = component_extents;
    iface->grab_focus = component_grab_focus;
}

// --- AtkAction -------------------------------------------------------------------

gint action_count(AtkAction* action)
{
    return pressable(held_of(action)) ? 1 : 0;
}

gboolean action_do(AtkAction* action, gint index)
{
    Held& held = held_of(action);
    if (index != 0 || !pressable(held))
        return FALSE;
    held.owner->ask(ReaderRequest::Action::Press, held);
    return TRUE;
}

const gchar* action_name(AtkAction* action, gint index)
{
    return index == 0 && pressable(held_of(action)) ? "click" : nullptr;
}

const gchar* action_keybinding(AtkAction* action, gint index)
{
    Held& held = held_of(action);
    return index == 0 && pressable(held) ? held.node.about.keys.c_str() : nullptr;
}

void action_init(AtkActionIface* iface)
{
    iface->get_n_actions = action_count;
    iface->do_action = action_do;
    iface->get_name = action_name;
    iface->get_keybinding = action_keybinding;
}

void window_init(AtkWindowIface*) { }

}

namespace {
G_DEFINE_TYPE_WITH_CODE(RtAccessible, rt_accessible, ATK_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, component_init) G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, action_init))
G_DEFINE_TYPE_WITH_CODE(RtFrame, rt_frame, rt_accessible_get_type(), G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, window_init))

// The functions that G_DEFINE_TYPE names.
void rt_accessible_init(RtAccessible* self)
{
    self->held = new Held;
}

void rt_accessible_class_init(RtAccessibleClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = accessible_n_children;
    atk->ref_child = accessible_ref_child;
    atk->get_index_in_parent = accessible_index_in_parent;
    atk->ref_state_set = accessible_ref_state_set;
    atk->get_name = accessible_name;
    G_OBJECT_CLASS(klass)->finalize = accessible_finalize;
}

void rt_frame_init(RtFrame*) { }
void rt_frame_class_init(RtFrameClass*) { }

// The root that the bridge asks ATK for.
AtkObject* the_application = nullptr;
std::string toolkit_name;

AtkObject* util_root()
{
    return the_application;
}

const gchar* util_toolkit_name()
{
    return toolkit_name.c_str();
}

const gchar* util_toolkit_version()
{
    return "1";
}

bool flag(GDBusProxy* proxy, const char* name)
{
    GVariant* value = g_dbus_proxy_get_cached_property(proxy, name);
    bool on = value && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
    if (value)
        g_variant_unref(value);
    return on;
}

}

BridgeState::~BridgeState()
{
    g_cancellable_cancel(cancel);
    g_object_unref(cancel);
    if (status)
        g_object_unref(status);
    if (registry_watch && bus)
        g_dbus_connection_signal_unsubscribe(bus, registry_watch);
    if (bus)
        g_object_unref(bus);
    // The bridge keeps the objects it has handed out; they stay with it
    // until the process ends.
}

void BridgeState::status_changed()
{
    if (!started && status && (flag(status, "IsEnabled") || flag(status, "ScreenReaderEnabled")))
        start();
}

void BridgeState::start()
{
    started = true;
    toolkit_name = "SDL";
    application = make_object(this, Held::What::Application, ATK_ROLE_APPLICATION, options.name, "", nullptr);
    frame = make_object(this, Held::What::Frame, ATK_ROLE_FRAME, options.title, "", application);
    notice = make_object(this, Held::What::Notice, ATK_ROLE_NOTIFICATION, "", "", frame);
    held_of(notice).showing = false;
    the_application = application;
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = util_root;
    util->get_toolkit_name = util_toolkit_name;
    util->get_toolkit_version = util_toolkit_version;
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        started = false;
        return;
    }
    // A pass, so that the first description comes at once.
    requests.push_back({ InputEvent::Type::Redraw });
}

void BridgeState::ask(ReaderRequest::Action action, const Held& held)
{
    InputEvent event { InputEvent::Type::Reader };
    event.reader = { action, held.node.element };
    requests.push_back(event);
}

std::vector<AtkObject*> BridgeState::frame_children() const
{
    std::vector<AtkObject*> children = nodes;
    if (notice)
        children.push_back(notice);
    return children;
}

bool BridgeState::readers_hear_announcements()
{
    if (!bus) {
        // The accessibility bus, whose address the session bus gives.
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(g_dbus_proxy_get_connection(status), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
            "GetAddress", nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, &error);
        if (!reply) {
            g_clear_error(&error);
            return true;
        }
        const gchar* address = nullptr;
        g_variant_get(reply, "(&s)", &address);
        bus = g_dbus_connection_new_for_address_sync(address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION), nullptr, nullptr,
            &error);
        g_variant_unref(reply);
        if (!bus) {
            g_clear_error(&error);
            return true;
        }
        // Asked again whenever a reader starts or stops listening for
        // something.
        registry_watch = g_dbus_connection_signal_subscribe(bus, "org.a11y.atspi.Registry", "org.a11y.atspi.Registry", nullptr,
            "/org/a11y/atspi/registry", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*, gpointer self) {
                static_cast<BridgeState*>(self)->events_known = false;
            },
            this, nullptr);
    }
    if (!events_known) {
        GVariant* reply = g_dbus_connection_call_sync(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
            "GetRegisteredEvents", nullptr, G_VARIANT_TYPE("(a(ss))"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
        if (!reply)
            return true;
        announcements_heard = false;
        GVariantIter* events = nullptr;
        g_variant_get(reply, "(a(ss))", &events);
        const gchar* sender = nullptr;
        const gchar* event = nullptr;
        while (g_variant_iter_loop(events, "(&s&s)", &sender, &event)) {
            // A listener for a kind of event hears every event under it.
            std::string name(event);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            while (!name.empty() && name.back() == ':')
                name.pop_back();
            if (name.empty() || name == "object" || name.starts_with("object:announcement"))
                announcements_heard = true;
        }
        g_variant_iter_free(events);
        g_variant_unref(reply);
        events_known = true;
    }
    return announcements_heard;
}

namespace {

// The bridge that the program loads (reader_bridge_loader.cpp).
class AtkBridge final : public ReaderBridge {
public:
    explicit AtkBridge(Options);
    ~AtkBridge() override;

    bool on() const override;
    void describe(const std::vector<ReaderNode>&) override;
    void announce(std::string_view line) override;
    void window_active(bool) override;
    std::optional<InputEvent> take() override;
    void wait(int fd) override;

private:
    std::unique_ptr<BridgeState> m;
};

}

AtkBridge::AtkBridge(Options options)
    : m(std::make_unique<BridgeState>())
{
    m->options = std::move(options);
    BridgeState* self = m.get();
    // Asynchronous: a session bus that is slow to answer holds nothing up,
    // and the accessibility bus is not started for the question.
    g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, GDBusProxyFlags(G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START | G_DBUS_PROXY_FLAGS_DO_NOT_CONNECT_SIGNALS),
        nullptr, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status", self->cancel,
        [](GObject*, GAsyncResult* result, gpointer user) {
            GDBusProxy* proxy = g_dbus_proxy_new_for_bus_finish(result, nullptr);
            if (!proxy)
                return;
            // Cancelled with the bridge, so `user` is alive here.
            auto* self = static_cast<BridgeState*>(user);
            self->status = proxy;
            g_signal_connect(proxy, "g-properties-changed",
                G_CALLBACK(+[](GDBusProxy*, GVariant*, GStrv, gpointer self) { static_cast<BridgeState*>(self)->status_changed(); }), self);
            self->status_changed();
        },
        self);
}

AtkBridge::~AtkBridge()
{
    // The bridge lets go of the objects before they lose their owner.
    if (m->started)
        atk_bridge_adaptor_cleanup();
}

bool AtkBridge::on() const
{
    return m->started;
}

void AtkBridge::describe(const std::vector<ReaderNode>& described)
{
    if (!m->started)
        return;
    std::vector<AtkObject*> before = m->nodes;
    std::vector<AtkObject*> now;
    std::map<std::pair<ElementId, int>, AtkObject*> by_key;
    for (const ReaderNode& node : described) {
        auto key = std::make_pair(node.element, node.part);
        AtkObject* object = nullptr;
        if (auto found = m->by_key.find(key); found != m->by_key.end()) {
            object = found->second;
            Held& held = held_of(object);
            const ReaderNode old = held.node;
            held.node = node;
            if (old.about.name != node.about.name)
                atk_object_set_name(object, node.about.name.c_str());
            if (old.about.description != node.about.description)
                atk_object_set_description(object, node.about.description.c_str());
            if (old.about.role != node.about.role)
                atk_object_set_role(object, role_of(node.about.role));
            if (old.about.checked != node.about.checked)
                atk_object_notify_state_change(object, ATK_STATE_CHECKED, node.about.checked == Toggle::On);
            if (old.about.expanded != node.about.expanded)
                atk_object_notify_state_change(object, ATK_STATE_EXPANDED, node.about.expanded == Toggle::On);
            if (old.area != node.area) {
                AtkRectangle bounds {};
                component_extents(ATK_COMPONENT(object), &bounds.x, &bounds.y, &bounds.width, &bounds.height, ATK_XY_SCREEN);
                g_signal_emit_by_name(object, "bounds-changed", &bounds);
            }
        } else {
            object = make_object(m.get(), Held::What::Node, role_of(node.about.role), node.about.name, node.about.description, m->frame);
            held_of(object).node = node;
        }
        by_key[key] = object;
        now.push_back(object);
    }

    // Gone first, from the last, then what came, each at its place.
    for (std::size_t i = before.size(); i-- > 0;) {
        if (std::find(now.begin(), now.end(), before[i]) == now.end()) {
            m->nodes.erase(m->nodes.begin() + static_cast<std::ptrdiff_t>(i));
            atk_object_notify_state_change(before[i], ATK_STATE_DEFUNCT, TRUE);
            g_signal_emit_by_name(m->frame, "children-changed::remove", static_cast<guint>(i), before[i]);
            if (m->focused == before[i])
                m->focused = nullptr;
            g_object_unref(before[i]);
        }
    }
    m->nodes = now;
    m->by_key = std::move(by_key);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (std::find(before.begin(), before.end(), now[i]) == before.end())
            g_signal_emit_by_name(m->frame, "children-changed::add", static_cast<guint>(i), now[i]);
    }

    // The options of a group are members of it, each of every other, so
    // that a reader can say "2 of 3"; the group lives and dies with them.
    for (AtkObject* object : now) {
        const ReaderNode& node = held_of(object).node;
        if (node.about.role != Role::RadioOption || node.about.group.empty()
            || std::find(before.begin(), before.end(), object) != before.end())
            continue;
        for (AtkObject* other : now) {
            if (held_of(other).node.about.group != node.about.group)
                continue;
            atk_object_add_relationship(object, ATK_RELATION_MEMBER_OF, other);
            if (other != object)
                atk_object_add_relationship(other, ATK_RELATION_MEMBER_OF, object);
        }
    }

    // The focus last, once what holds it is in the tree.
    AtkObject* focused = nullptr;
    for (AtkObject* object : now) {
        if (held_of(object).node.focused)
            focused = object;
    }
    if (focused != m->focused) {
        if (m->focused)
            atk_object_notify_state_change(m->focused, ATK_STATE_FOCUSED, FALSE);
        if (focused)
            atk_object_notify_state_change(focused, ATK_STATE_FOCUSED, TRUE);
        m->focused = focused;
    }
}

void AtkBridge::announce(std::string_view line)
{
    if (!m->started)
        return;
    std::string text(line);
    if (m->readers_hear_announcements()) {
        g_signal_emit_by_name(m->frame, "announcement", text.c_str());
        return;
    }
    // For readers that do not listen for announcements: a notification
    // that shows with the line as its name, as a desktop's notices do.
    Held& notice = held_of(m->notice);
    if (notice.showing) {
        notice.showing = false;
        atk_object_notify_state_change(m->notice, ATK_STATE_SHOWING, FALSE);
    }
    atk_object_set_name(m->notice, text.c_str());
    notice.showing = true;
    atk_object_notify_state_change(m->notice, ATK_STATE_SHOWING, TRUE);
}

void AtkBridge::window_active(bool active)
{
    m->active = active;
    if (!m->started)
        return;
    atk_object_notify_state_change(m->frame, ATK_STATE_ACTIVE, active);
    g_signal_emit_by_name(m->frame, active ? "activate" : "deactivate");
}

std::optional<InputEvent> AtkBridge::take()
{
    if (m->requests.empty())
        return std::nullopt;
    InputEvent event = m->requests.front();
    m->requests.pop_front();
    return event;
}

void AtkBridge::wait(int fd)
{
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context))
        return;
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    std::vector<GPollFD> fds(8);
    gint timeout = -1;
    for (;;) {
        // The display's connection goes first.
        gint needed = g_main_context_query(context, priority, &timeout, fds.data() + 1, static_cast<gint>(fds.size() - 1));
        if (static_cast<std::size_t>(needed) + 1 <= fds.size()) {
            fds.resize(static_cast<std::size_t>(needed) + 1);
            break;
        }
        fds.resize(static_cast<std::size_t>(needed) + 1);
    }
    fds[0] = { fd, G_IO_IN, 0 };
    std::vector<pollfd> polled(fds.size());
    for (std::size_t i = 0; i < fds.size(); ++i)
        polled[i] = { fds[i].fd, static_cast<short>(fds[i].events), 0 };
    // A signal (SIGTERM) ends the sleep with EINTR, and the caller reads
    // the quit that SDL makes of it.
    poll(polled.data(), polled.size(), timeout);
    for (std::size_t i = 0; i < fds.size(); ++i)
        fds[i].revents = static_cast<gushort>(polled[i].revents);
    if (g_main_context_check(context, priority, fds.data() + 1, static_cast<gint>(fds.size() - 1)))
        g_main_context_dispatch(context);
    g_main_context_release(context);
}

}

// What the loader looks for.
extern "C" __attribute__((visibility("default"))) rt::ReaderBridge* rt_reader_bridge_watch(const rt::ReaderBridge::Options* options)
{
    return new rt::AtkBridge(*options);
}
