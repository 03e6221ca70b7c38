#include "reader_bridge.h"

#include "reader_libraries.h"
#include "reader_tree.h"

#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>

namespace rt {

namespace {

bool session_bus_there()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    // Where a desktop session keeps its bus; without it GLib would try to
    // start one of its own.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool flag(GDBusProxy* proxy, const char* name)
{
    GVariant* value = dl_g_dbus_proxy_get_cached_property(proxy, name);
    bool on = value && dl_g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && dl_g_variant_get_boolean(value);
    if (value)
        dl_g_variant_unref(value);
    return on;
}

const GVariantType* variant_type(const char* type)
{
    // What G_VARIANT_TYPE gives for a string known to be a valid type.
    return reinterpret_cast<const GVariantType*>(type);
}

class AtkBridge final : public ReaderBridge {
public:
    explicit AtkBridge(Options);
    ~AtkBridge() override;

    bool on() const override { return m_tree != nullptr; }
    void describe(const std::vector<ReaderNode>&) override;
    void announce(std::string_view line) override;
    void window_active(bool) override;
    std::optional<InputEvent> take() override;
    void wait(int fd) override;

private:
    void status_changed();
    void start();
    bool readers_hear_announcements();

    Options m_options;
    GDBusProxy* m_status = nullptr;
    GCancellable* m_cancel = dl_g_cancellable_new();
    bool m_active = false;
    std::deque<InputEvent> m_requests;
    std::unique_ptr<ReaderTree> m_tree;
    // The accessibility bus, asked which events readers listen for.
    GDBusConnection* m_bus = nullptr;
    bool m_events_known = false;
    bool m_announcements_heard = false;
    guint m_registry_watch = 0;
};

AtkBridge::AtkBridge(Options options)
    : m_options(std::move(options))
{
    // Asynchronous: a session bus that is slow to answer holds nothing up,
    // and the accessibility bus is not started for the question.
    dl_g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, GDBusProxyFlags(G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START | G_DBUS_PROXY_FLAGS_DO_NOT_CONNECT_SIGNALS),
        nullptr, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status", m_cancel,
        [](GObject*, GAsyncResult* result, gpointer user) {
            GDBusProxy* proxy = dl_g_dbus_proxy_new_for_bus_finish(result, nullptr);
            if (!proxy)
                return;
            // Cancelled with the bridge, so `user` is alive here.
            auto* self = static_cast<AtkBridge*>(user);
            self->m_status = proxy;
            dl_g_signal_connect_data(proxy, "g-properties-changed",
                reinterpret_cast<GCallback>(+[](GDBusProxy*, GVariant*, GStrv, gpointer self) { static_cast<AtkBridge*>(self)->status_changed(); }),
                self, nullptr, GConnectFlags(0));
            self->status_changed();
        },
        this);
}

AtkBridge::~AtkBridge()
{
    // The bridge lets go of the objects before they lose their owner.
    if (m_tree)
        dl_atk_bridge_adaptor_cleanup();
    dl_g_cancellable_cancel(m_cancel);
    dl_g_object_unref(m_cancel);
    if (m_status)
        dl_g_object_unref(m_status);
    if (m_registry_watch && m_bus)
        dl_g_dbus_connection_signal_unsubscribe(m_bus, m_registry_watch);
    if (m_bus)
        dl_g_object_unref(m_bus);
    // The bridge keeps the objects it has handed out; they stay with it
    // until the process ends.
    m_tree.release();
}

void AtkBridge::status_changed()
{
    if (!m_tree && m_status && (flag(m_status, "IsEnabled") || flag(m_status, "ScreenReaderEnabled")))
        start();
}

void AtkBridge::start()
{
    if (!load_reader_libraries(ReaderLibraries::Bridge))
        return;
    auto tree = std::make_unique<ReaderTree>(m_options, m_active, m_requests);
    if (dl_atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        tree.release();
        return;
    }
    m_tree = std::move(tree);
    // A pass, so that the first description comes at once.
    m_requests.push_back({ InputEvent::Type::Redraw });
}

bool AtkBridge::readers_hear_announcements()
{
    if (!m_bus) {
        // The accessibility bus, whose address the session bus gives.
        GError* error = nullptr;
        GVariant* reply = dl_g_dbus_connection_call_sync(dl_g_dbus_proxy_get_connection(m_status), "org.a11y.Bus", "/org/a11y/bus",
            "org.a11y.Bus", "GetAddress", nullptr, variant_type("(s)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, &error);
        if (!reply) {
            dl_g_clear_error(&error);
            return true;
        }
        const gchar* address = nullptr;
        dl_g_variant_get(reply, "(&s)", &address);
        m_bus = dl_g_dbus_connection_new_for_address_sync(address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION), nullptr,
            nullptr, &error);
        dl_g_variant_unref(reply);
        if (!m_bus) {
            dl_g_clear_error(&error);
            return true;
        }
        // Asked again whenever a reader starts or stops listening for
        // something.
        m_registry_watch = dl_g_dbus_connection_signal_subscribe(m_bus, "org.a11y.atspi.Registry", "org.a11y.atspi.Registry", nullptr,
            "/org/a11y/atspi/registry", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*, gpointer self) {
                static_cast<AtkBridge*>(self)->m_events_known = false;
            },
            this, nullptr);
    }
    if (!m_events_known) {
        GVariant* reply = dl_g_dbus_connection_call_sync(m_bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
            "org.a11y.atspi.Registry", "GetRegisteredEvents", nullptr, variant_type("(a(ss))"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr,
            nullptr);
        if (!reply)
            return true;
        m_announcements_heard = false;
        GVariantIter* events = nullptr;
        dl_g_variant_get(reply, "(a(ss))", &events);
        const gchar* sender = nullptr;
        const gchar* event = nullptr;
        while (dl_g_variant_iter_loop(events, "(&s&s)", &sender, &event)) {
            // A listener for a kind of event hears every event under it.
            std::string name(event);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            while (!name.empty() && name.back() == ':')
                name.pop_back();
            if (name.empty() || name == "object" || name.starts_with("object:announcement"))
                m_announcements_heard = true;
        }
        dl_g_variant_iter_free(events);
        dl_g_variant_unref(reply);
        m_events_known = true;
    }
    return m_announcements_heard;
}

void AtkBridge::describe(const std::vector<ReaderNode>& described)
{
    if (m_tree)
        m_tree->describe(described);
}

void AtkBridge::announce(std::string_view line)
{
    if (!m_tree)
        return;
    std::string text(line);
    // For readers that do not listen for announcements: the notice.
    if (readers_hear_announcements())
        m_tree->announce(text);
    else
        m_tree->announce_as_notice(text);
}

void AtkBridge::window_active(bool active)
{
    m_active = active;
    if (m_tree)
        m_tree->set_active(active);
}

std::optional<InputEvent> AtkBridge::take()
{
    return take_first(m_requests);
}

void AtkBridge::wait(int fd)
{
    GMainContext* context = dl_g_main_context_default();
    if (!dl_g_main_context_acquire(context))
        return;
    gint priority = 0;
    dl_g_main_context_prepare(context, &priority);
    std::vector<GPollFD> fds(8);
    gint timeout = -1;
    for (;;) {
        // The display's connection goes first.
        gint needed = dl_g_main_context_query(context, priority, &timeout, fds.data() + 1, static_cast<gint>(fds.size() - 1));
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
    if (dl_g_main_context_check(context, priority, fds.data() + 1, static_cast<gint>(fds.size() - 1)))
        dl_g_main_context_dispatch(context);
    dl_g_main_context_release(context);
}

}

std::unique_ptr<ReaderBridge> ReaderBridge::watch(Options options)
{
    if (!session_bus_there() || !load_reader_libraries(ReaderLibraries::Bus))
        return nullptr;
    return std::make_unique<AtkBridge>(std::move(options));
}

}
