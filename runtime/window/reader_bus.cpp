#include "reader_bus.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>
#include <vector>

namespace rt {

namespace {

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

// A callback of an operation whose cancellable was cancelled (the attempt
// given up, or the bus object gone) touches nothing of its owner, which may
// be no more.
bool cancelled(const GError* error)
{
    return error && dl_g_error_matches(error, dl_g_io_error_quark(), G_IO_ERROR_CANCELLED);
}

std::string why_of(const char* what, GError* error)
{
    std::string why = what;
    if (error && error->message)
        why += std::string(": ") + error->message;
    return why;
}

void free_error(GError* error)
{
    if (error)
        dl_g_error_free(error);
}

// Whether a reader listens for announcements, from the registry's list of
// the events readers listen for: a listener for a kind of event hears every
// event under it.
bool hears_announcements(GVariant* reply)
{
    bool heard = false;
    GVariantIter* events = nullptr;
    dl_g_variant_get(reply, "(a(ss))", &events);
    const gchar* sender = nullptr;
    const gchar* event = nullptr;
    while (dl_g_variant_iter_loop(events, "(&s&s)", &sender, &event)) {
        std::string name(event);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        while (!name.empty() && name.back() == ':')
            name.pop_back();
        if (name.empty() || name == "object" || name.starts_with("object:announcement"))
            heard = true;
    }
    dl_g_variant_iter_free(events);
    return heard;
}

constexpr const char* registry_name = "org.a11y.atspi.Registry";
constexpr const char* registry_path = "/org/a11y/atspi/registry";

// A ping of the registry that a key waits for, in a context of its own:
// whether its callback has come back, and whether that was without an
// answer (the deadline, or cancelled). The callback may come after the
// wait has given it up, or never: the ping is freed by whichever of the
// two is last.
struct KeyPing {
    bool back = false;
    bool unanswered = false;
    bool abandoned = false;
};

void key_pinged(GObject* connection, GAsyncResult* result, gpointer data)
{
    auto* ping = static_cast<KeyPing*>(data);
    GError* error = nullptr;
    GVariant* reply = dl_g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(connection), result, &error);
    if (reply)
        dl_g_variant_unref(reply);
    ping->back = true;
    // An error that the registry or the bus sent is an answer too: the
    // bridge's own call gets one as soon.
    ping->unanswered = error && (dl_g_error_matches(error, dl_g_io_error_quark(), G_IO_ERROR_TIMED_OUT) || cancelled(error));
    free_error(error);
    if (ping->abandoned)
        delete ping;
}

}

bool wait_in(GMainContext* context, int fd, int timeout_ms)
{
    if (!dl_g_main_context_acquire(context))
        return false;
    gint priority = 0;
    dl_g_main_context_prepare(context, &priority);
    std::vector<GPollFD> fds(8);
    gint timeout = -1;
    for (;;) {
        // The caller's descriptor goes first.
        gint needed = dl_g_main_context_query(context, priority, &timeout, fds.data() + 1, static_cast<gint>(fds.size() - 1));
        if (static_cast<std::size_t>(needed) + 1 <= fds.size()) {
            fds.resize(static_cast<std::size_t>(needed) + 1);
            break;
        }
        fds.resize(static_cast<std::size_t>(needed) + 1);
    }
    fds[0] = { fd, G_IO_IN, 0 };
    if (timeout_ms >= 0 && (timeout < 0 || timeout > timeout_ms))
        timeout = timeout_ms;
    std::vector<pollfd> polled(fds.size());
    for (std::size_t i = 0; i < fds.size(); ++i)
        polled[i] = { fds[i].fd, static_cast<short>(fds[i].events), 0 };
    poll(polled.data(), polled.size(), timeout);
    for (std::size_t i = 0; i < fds.size(); ++i)
        fds[i].revents = static_cast<gushort>(polled[i].revents);
    if (dl_g_main_context_check(context, priority, fds.data() + 1, static_cast<gint>(fds.size() - 1)))
        dl_g_main_context_dispatch(context);
    dl_g_main_context_release(context);
    return fd >= 0 && (polled[0].revents & POLLIN);
}

template <void (ReaderBus::*Answered)(GVariant*, GError*)>
void ReaderBus::answered(GObject* connection, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    GVariant* reply = dl_g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(connection), result, &error);
    if (cancelled(error)) {
        free_error(error);
        return;
    }
    (static_cast<ReaderBus*>(self)->*Answered)(reply, error);
}

ReaderBus::ReaderBus(Events events)
    : m_events(std::move(events))
    , m_alive(dl_g_cancellable_new())
{
    // The accessibility bus is not started for the question.
    dl_g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, GDBusProxyFlags(G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START | G_DBUS_PROXY_FLAGS_DO_NOT_CONNECT_SIGNALS),
        nullptr, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status", m_alive,
        [](GObject*, GAsyncResult* result, gpointer self) {
            GError* error = nullptr;
            GDBusProxy* proxy = dl_g_dbus_proxy_new_for_bus_finish(result, &error);
            if (!proxy) {
                free_error(error);
                return;
            }
            auto* bus = static_cast<ReaderBus*>(self);
            bus->m_status = proxy;
            // GIO would end the program with SIGTERM if the session bus
            // went away; without a bus the program goes on, without a reader.
            dl_g_dbus_connection_set_exit_on_close(dl_g_dbus_proxy_get_connection(proxy), FALSE);
            dl_g_signal_connect_data(proxy, "g-properties-changed",
                reinterpret_cast<GCallback>(+[](GDBusProxy*, GVariant*, GStrv, gpointer self) { static_cast<ReaderBus*>(self)->status_changed(); }),
                bus, nullptr, GConnectFlags(0));
            bus->status_changed();
        },
        this);
}

ReaderBus::~ReaderBus()
{
    end_attempt();
    drop_bus();
    dl_g_cancellable_cancel(m_alive);
    dl_g_object_unref(m_alive);
    if (m_key_context)
        dl_g_main_context_unref(m_key_context);
    if (m_status)
        dl_g_object_unref(m_status);
}

void ReaderBus::status_changed()
{
    const bool on = flag(m_status, "IsEnabled") || flag(m_status, "ScreenReaderEnabled");
    const bool turned_on = on && !m_reader_on;
    m_reader_on = on;
    if (turned_on)
        m_events.reader_on();
}

void ReaderBus::reach(int deadline_ms)
{
    if (m_attempt || !m_status)
        return;
    m_attempt = dl_g_cancellable_new();
    m_deadline_ms = deadline_ms;
    m_deadline = dl_g_timeout_add(static_cast<guint>(deadline_ms),
        [](gpointer self) -> gboolean {
            auto* bus = static_cast<ReaderBus*>(self);
            bus->m_deadline = 0;
            bus->give_up("the accessibility bus did not answer within " + std::to_string(bus->m_deadline_ms) + " ms");
            return FALSE;
        },
        this);
    dl_g_dbus_connection_call(dl_g_dbus_proxy_get_connection(m_status), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
        variant_type("(s)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, deadline_ms, m_attempt,
        &ReaderBus::answered<&ReaderBus::got_address>, this);
}

void ReaderBus::got_address(GVariant* reply, GError* error)
{
    if (!reply) {
        give_up(why_of("the accessibility bus did not give its address", error));
        free_error(error);
        return;
    }
    const gchar* address = nullptr;
    dl_g_variant_get(reply, "(&s)", &address);
    m_address = address ? address : "";
    dl_g_variant_unref(reply);
    dl_g_dbus_connection_new_for_address(m_address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION), nullptr, m_attempt,
        [](GObject*, GAsyncResult* result, gpointer self) {
            GError* error = nullptr;
            GDBusConnection* bus = dl_g_dbus_connection_new_for_address_finish(result, &error);
            if (cancelled(error)) {
                free_error(error);
                return;
            }
            static_cast<ReaderBus*>(self)->connected(bus, error);
        },
        this);
}

void ReaderBus::connected(GDBusConnection* bus, GError* error)
{
    if (!bus) {
        give_up(why_of("cannot connect to the accessibility bus", error));
        free_error(error);
        return;
    }
    m_bus = bus;
    m_registry_silent = false;
    // Asked again whenever a reader starts or stops listening for something.
    m_registry_watch = dl_g_dbus_connection_signal_subscribe(m_bus, "org.a11y.atspi.Registry", "org.a11y.atspi.Registry", nullptr,
        "/org/a11y/atspi/registry", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*, gpointer self) {
            static_cast<ReaderBus*>(self)->ask_events(false);
        },
        this, nullptr);
    ask_events(true);
}

void ReaderBus::ask_events(bool starting)
{
    if (!m_bus)
        return;
    if (m_asking_events) {
        // Asked again once the answer in flight is in.
        m_events_changed = true;
        return;
    }
    m_asking_events = true;
    m_events_changed = false;
    dl_g_dbus_connection_call(m_bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry", "GetRegisteredEvents",
        nullptr, variant_type("(a(ss))"), G_DBUS_CALL_FLAGS_NONE, starting ? m_deadline_ms : 1000, starting ? m_attempt : m_alive,
        &ReaderBus::answered<&ReaderBus::got_events>, this);
}

void ReaderBus::got_events(GVariant* reply, GError* error)
{
    // While an attempt to reach the bus is on, the only question in flight
    // is its own.
    const bool starting = m_attempt != nullptr;
    m_asking_events = false;
    if (reply) {
        m_announcements_heard = hears_announcements(reply);
        dl_g_variant_unref(reply);
    }
    if (starting) {
        if (!reply) {
            give_up(why_of("the accessibility registry did not answer", error));
            free_error(error);
            return;
        }
        end_attempt();
        m_events.reached(m_address);
    }
    free_error(error);
    if (m_events_changed)
        ask_events(false);
}

ReaderBus::Registry ReaderBus::registry_answers(int deadline_ms, int fd, const std::function<bool()>& interrupted)
{
    if (!m_bus)
        return Registry::Silent;
    if (m_registry_silent) {
        if (!m_pinging) {
            m_pinging = true;
            ping_registry(-1, m_alive, &ReaderBus::answered<&ReaderBus::pinged>, this);
        }
        return Registry::Silent;
    }
    using Clock = std::chrono::steady_clock;
    // Made once: each context holds a descriptor for its wake-ups.
    if (!m_key_context)
        m_key_context = dl_g_main_context_new();
    GMainContext* own = m_key_context;
    GCancellable* cancel = dl_g_cancellable_new();
    auto* ping = new KeyPing;
    // The answer is dispatched in the context that is the thread's default
    // when the call is made.
    dl_g_main_context_push_thread_default(own);
    ping_registry(deadline_ms, cancel, key_pinged, ping);
    dl_g_main_context_pop_thread_default(own);
    auto left = [](Clock::time_point until) {
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count());
    };
    const auto deadline = Clock::now() + std::chrono::milliseconds(deadline_ms);
    bool stopped = false;
    while (!ping->back && left(deadline) > 0) {
        if (wait_in(own, fd, left(deadline)) && interrupted()) {
            stopped = true;
            break;
        }
    }
    if (!ping->back) {
        // A cancelled call comes back at once, in the same context.
        dl_g_cancellable_cancel(cancel);
        const auto given_up = Clock::now() + std::chrono::milliseconds(50);
        while (!ping->back && left(given_up) > 0)
            wait_in(own, -1, left(given_up));
    }
    Registry result = stopped ? Registry::Interrupted : ping->back && !ping->unanswered ? Registry::Answers : Registry::Silent;
    // One that comes later is freed as a later key's wait dispatches it.
    if (ping->back)
        delete ping;
    else
        ping->abandoned = true;
    dl_g_object_unref(cancel);
    if (result == Registry::Silent)
        m_registry_silent = true;
    return result;
}

void ReaderBus::ping_registry(int timeout_ms, GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data)
{
    dl_g_dbus_connection_call(m_bus, registry_name, registry_path, "org.freedesktop.DBus.Peer", "Ping", nullptr, variant_type("()"),
        G_DBUS_CALL_FLAGS_NONE, timeout_ms, cancellable, callback, data);
}

void ReaderBus::pinged(GVariant* reply, GError* error)
{
    m_pinging = false;
    // Any answer but the bus's silence, as for a key's own ping.
    if (reply || !dl_g_error_matches(error, dl_g_io_error_quark(), G_IO_ERROR_TIMED_OUT))
        m_registry_silent = false;
    if (reply)
        dl_g_variant_unref(reply);
    free_error(error);
}

void ReaderBus::give_up(const std::string& why)
{
    end_attempt();
    drop_bus();
    m_events.unreached(why);
}

void ReaderBus::end_attempt()
{
    if (m_deadline)
        dl_g_source_remove(m_deadline);
    m_deadline = 0;
    if (m_attempt) {
        dl_g_cancellable_cancel(m_attempt);
        dl_g_object_unref(m_attempt);
    }
    m_attempt = nullptr;
}

void ReaderBus::drop_bus()
{
    if (!m_bus)
        return;
    if (m_registry_watch)
        dl_g_dbus_connection_signal_unsubscribe(m_bus, m_registry_watch);
    m_registry_watch = 0;
    // Closed without waiting for the bus to answer.
    dl_g_dbus_connection_close(m_bus, nullptr, nullptr, nullptr);
    dl_g_object_unref(m_bus);
    m_bus = nullptr;
    m_asking_events = false;
}

}
