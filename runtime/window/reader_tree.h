#pragma once

#include "reader_bridge.h"
#include "reader_libraries.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// The ATK objects that the AT-SPI bridge puts on the accessibility bus: the
// application, which ATK's root is, the window's frame under it, and under
// the frame one object per described thing and the notice that says
// announcements to readers that do not hear them. A press or a focus that a
// reader asks of an object goes into the bridge's requests.
//
// The tree owns its objects: one per described thing (an element's part) for
// as long as it is described, the same object updated when its description
// changes, and let go of once it is no longer described. The AT-SPI bridge
// holds an object that is new to it for some seconds (its lease), so memory
// follows how many things were described in the last few seconds, not since
// the start.
class ReaderTree {
public:
    ReaderTree(const ReaderBridge::Options&, bool active, std::deque<InputEvent>& requests);
    // Lets go of every object; one that the AT-SPI bridge still holds
    // answers as an empty thing from then on.
    ~ReaderTree();

    ReaderTree(const ReaderTree&) = delete;
    ReaderTree& operator=(const ReaderTree&) = delete;

    void describe(const std::vector<ReaderNode>&);
    // The line as the frame's announcement signal, or as the notice.
    void announce(const std::string& line);
    void announce_as_notice(const std::string& line);
    // The window got or lost the keyboard: a reader hears the window
    // activated, then the focus in it.
    void set_active(bool);
    // The AT-SPI bridge sends a reader's events from now on: it sends none
    // until a reader has asked for them, which comes some round trips after
    // it has started, and again after the last reader has gone. What they
    // missed of the window and the focus, they hear now.
    void readers_listen();

    // What the objects answer with.
    const ReaderBridge::Options& options() const { return m_options; }
    bool active() const { return m_active; }
    AtkObject* frame() const { return m_frame; }
    std::vector<AtkObject*> frame_children() const;
    void ask(ReaderRequest::Action, ElementId);

private:
    void tell_window_active();

    ReaderBridge::Options m_options;
    bool m_active = false;
    bool m_readers_listen = false;
    // Whether a reader has heard the window activated.
    bool m_window_told = false;
    std::deque<InputEvent>& m_requests;
    AtkObject* m_application = nullptr;
    AtkObject* m_frame = nullptr;
    AtkObject* m_notice = nullptr;
    // The described things in reading order, by element and part.
    std::vector<AtkObject*> m_nodes;
    std::map<std::pair<ElementId, int>, AtkObject*> m_by_key;
    AtkObject* m_focused = nullptr;
};

}
