/*
 * Keeps ATK's key listeners in a map by id, filled through two functions set on AtkUtil's class,
 * and offers each key to them as an ATK event in id order.
 */
#include "reader_keys.h"

#include "reader_libraries.h"

#include <map>
#include <utility>

namespace rt {

namespace {

std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>>& listeners()
{
    static std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>> all;
    return all;
}

std::function<void()>& on_listening()
{
    static std::function<void()> heard;
    return heard;
}

guint add_listener(AtkKeySnoopFunc listener, gpointer data)
{
    static guint last = 0;
    listeners()[++last] = { listener, data };
    // The listener is in the map by now, so key_listeners_there() is already true inside this
    // call.
    if (on_listening())
        on_listening()();
    return last;
}

void remove_listener(guint id)
{
    listeners().erase(id);
}

}

void install_key_listeners(std::function<void()> listening)
{
    on_listening() = std::move(listening);
    // Needs the Bridge libraries loaded: the dl_ pointers are null until then.
    auto* util = static_cast<AtkUtilClass*>(dl_g_type_class_ref(dl_atk_util_get_type()));
    util->add_key_event_listener = add_listener;
    util->remove_key_event_listener = remove_listener;
}

bool key_listeners_there()
{
    return !listeners().empty();
}

bool hand_key_to_listeners(const ReaderKey& key)
{
    std::string text = key.text;
    AtkKeyEventStruct event {};
    event.type = key.pressed ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.state;
    event.keyval = key.keysym;
    event.length = static_cast<gint>(text.size());
    event.string = text.data();
    event.keycode = static_cast<guint16>(key.keycode);
    event.timestamp = key.time;
    // A listener may remove itself, or another, while it hears the key.
    auto heard = listeners();
    bool consumed = false;
    for (const auto& [id, listener] : heard) {
        // Looked up in the live map, since an earlier listener may have removed this one.
        // Consuming does not end the loop, so later listeners still hear the key.
        if (listeners().count(id) && listener.first(&event, listener.second))
            consumed = true;
    }
    return consumed;
}

}
