#pragma once

#include "reader_libraries.h"

#include <functional>
#include <string>

namespace rt {

// The screen reader bridge's side of D-Bus, every call of it asynchronous
// and every wait bounded, so that no state of a bus holds up the frame loop:
// whether a reader is on (org.a11y.Status on the session bus, watched
// without starting the accessibility bus), and the accessibility bus itself,
// reached before the bridge starts: its address, a connection to it, and
// whether its registry answers, which also tells whether readers listen for
// announcements. All of it runs in GLib's main context, which the bridge's
// wait runs.
// One round of GLib's `context`: sleeps until `fd` can be read, `timeout_ms`
// passes (-1: no limit), a signal comes (SIGTERM: EINTR) or the context has
// work, which it then does. True when `fd` can be read.
bool wait_in(GMainContext* context, int fd, int timeout_ms);

class ReaderBus {
public:
    struct Events {
        // The reader's state turned on: IsEnabled or ScreenReaderEnabled
        // became true where neither was.
        std::function<void()> reader_on;
        // reach() got through: the accessibility bus at `address` answers.
        std::function<void(const std::string& address)> reached;
        // reach() did not: why, in words.
        std::function<void(const std::string& why)> unreached;
    };

    explicit ReaderBus(Events);
    ~ReaderBus();

    ReaderBus(const ReaderBus&) = delete;
    ReaderBus& operator=(const ReaderBus&) = delete;

    // Reaches the accessibility bus within `deadline_ms`, then says which
    // way it went; one attempt at a time.
    void reach(int deadline_ms);
    bool reaching() const { return m_attempt != nullptr; }
    // Whether a reader listens for announcements, as the registry last
    // said; asked again whenever a reader starts or stops listening.
    bool announcements_heard() const { return m_announcements_heard; }

    // How the wait for the registry before a key ended.
    enum class Registry { Answers, Silent, Interrupted };
    // Whether the registry answers now, within `deadline_ms`. It hands each
    // key to the readers' listeners, and the AT-SPI bridge waits for that
    // with nothing else running, for half a second where the bus hangs; so
    // a key goes to it only once it has answered. `interrupted`, asked
    // whenever `fd` can be read, ends the wait early. Nothing else of the
    // program's GLib work runs meanwhile. Once silent, the registry is not
    // waited for again: later calls ask it in the background and say Silent
    // until it has answered.
    Registry registry_answers(int deadline_ms, int fd, const std::function<bool()>& interrupted);

private:
    // The callback of a call, which hands its answer to `Answered` unless the
    // call was cancelled.
    template <void (ReaderBus::*Answered)(GVariant*, GError*)>
    static void answered(GObject* connection, GAsyncResult* result, gpointer self);
    void status_changed();
    void got_address(GVariant* reply, GError* error);
    void connected(GDBusConnection* bus, GError* error);
    void got_events(GVariant* reply, GError* error);
    void ask_events(bool starting);
    void ping_registry(int timeout_ms, GCancellable*, GAsyncReadyCallback, gpointer data);
    void pinged(GVariant* reply, GError* error);
    void give_up(const std::string& why);
    void end_attempt();
    void drop_bus();

    Events m_events;
    // Cancelled when this goes: a callback that comes after sees that and
    // touches nothing.
    GCancellable* m_alive = nullptr;
    GDBusProxy* m_status = nullptr;
    bool m_reader_on = false;

    GCancellable* m_attempt = nullptr;
    guint m_deadline = 0;
    int m_deadline_ms = 0;
    std::string m_address;

    GDBusConnection* m_bus = nullptr;
    guint m_registry_watch = 0;
    bool m_asking_events = false;
    bool m_events_changed = false;
    bool m_announcements_heard = true;
    // Where a key's ping of the registry is answered.
    GMainContext* m_key_context = nullptr;
    bool m_registry_silent = false;
    bool m_pinging = false;
};

}
