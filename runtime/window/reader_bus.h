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
};

}
