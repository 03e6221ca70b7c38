#include "reader_tree.h"

#include "reader_accessible.h"

#include <algorithm>

namespace rt {

namespace {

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

}

ReaderTree::ReaderTree(const ReaderBridge::Options& options, bool active, std::deque<InputEvent>& requests)
    : m_options(options)
    , m_active(active)
    , m_requests(requests)
{
    m_application = make_accessible(this, Held::What::Application, ATK_ROLE_APPLICATION, options.name, "", nullptr);
    m_frame = make_accessible(this, Held::What::Frame, ATK_ROLE_FRAME, options.title, "", m_application);
    m_notice = make_accessible(this, Held::What::Notice, ATK_ROLE_NOTIFICATION, "", "", m_frame);
    held_of(m_notice).showing = false;
    make_root(m_application);
}

ReaderTree::~ReaderTree()
{
    make_root(nullptr);
    std::vector<AtkObject*> all = m_nodes;
    all.insert(all.end(), { m_notice, m_frame, m_application });
    // Children first: each holds its parent.
    for (AtkObject* object : all) {
        held_of(object).what = Held::What::Gone;
        dl_g_object_unref(object);
    }
}

std::vector<AtkObject*> ReaderTree::frame_children() const
{
    std::vector<AtkObject*> children = m_nodes;
    if (m_notice)
        children.push_back(m_notice);
    return children;
}

void ReaderTree::ask(ReaderRequest::Action action, ElementId element)
{
    InputEvent event { InputEvent::Type::Reader };
    event.reader = { action, element };
    m_requests.push_back(event);
}

namespace {

// Tells a reader what changed on the object since `old`.
void notify_changes(AtkObject* object, const ReaderNode& old, const ReaderNode& node)
{
    if (old.about.name != node.about.name)
        dl_atk_object_set_name(object, node.about.name.c_str());
    if (old.about.description != node.about.description)
        dl_atk_object_set_description(object, node.about.description.c_str());
    if (old.about.role != node.about.role)
        dl_atk_object_set_role(object, role_of(node.about.role));
    if (old.about.checked != node.about.checked)
        dl_atk_object_notify_state_change(object, ATK_STATE_CHECKED, node.about.checked == Toggle::On);
    if (old.about.expanded != node.about.expanded)
        dl_atk_object_notify_state_change(object, ATK_STATE_EXPANDED, node.about.expanded == Toggle::On);
    if (old.area != node.area) {
        AtkRectangle bounds = extents_of(object, ATK_XY_SCREEN);
        dl_g_signal_emit_by_name(object, "bounds-changed", &bounds);
    }
}

}

void ReaderTree::describe(const std::vector<ReaderNode>& described)
{
    std::vector<AtkObject*> before = m_nodes;
    std::vector<AtkObject*> now;
    std::map<std::pair<ElementId, int>, AtkObject*> by_key;
    // A reader says a change on the object it has the focus on by itself,
    // out of place ("expanded" alone as a panel opens). So the object that
    // loses the focus is told its changes once the focus has left it, and
    // the one that gets it has its new words before.
    std::vector<std::pair<AtkObject*, ReaderNode>> after_focus;
    // What a scene restart makes anew (the same thing in the same place
    // under a new element) keeps its object, so that a reader does not hear
    // the focus come again to what it was on.
    std::vector<AtkObject*> unclaimed;
    for (const auto& [key, object] : m_by_key) {
        auto same_key = [&, &key = key](const ReaderNode& node) { return node.element == key.first && node.part == key.second; };
        if (std::none_of(described.begin(), described.end(), same_key))
            unclaimed.push_back(object);
    }
    for (const ReaderNode& node : described) {
        auto key = std::make_pair(node.element, node.part);
        AtkObject* object = nullptr;
        auto found = m_by_key.find(key);
        if (found == m_by_key.end()) {
            auto again = std::find_if(unclaimed.begin(), unclaimed.end(), [&](AtkObject* old) {
                const ReaderNode& was = held_of(old).node;
                return was.part == node.part && was.about == node.about && was.area == node.area && was.focusable == node.focusable;
            });
            if (again != unclaimed.end()) {
                found = std::find_if(m_by_key.begin(), m_by_key.end(), [&](const auto& entry) { return entry.second == *again; });
                unclaimed.erase(again);
            }
        }
        // A reader says a state that changes on the control it has the focus
        // on by itself ("collapsed" alone, then the control again), in
        // whatever order the two come, and keeps the states it has heard. A
        // control that gets the focus with new states is a new object, which
        // the reader reads afresh with the focus.
        if (found != m_by_key.end()) {
            const ReaderNode& was = held_of(found->second).node;
            if (node.focused && !was.focused && (was.about.checked != node.about.checked || was.about.expanded != node.about.expanded))
                found = m_by_key.end();
        }
        if (found != m_by_key.end()) {
            object = found->second;
            Held& held = held_of(object);
            const ReaderNode old = held.node;
            held.node = node;
            if (object == m_focused && !node.focused)
                after_focus.emplace_back(object, old);
            else
                notify_changes(object, old, node);
        } else {
            object = make_accessible(this, Held::What::Node, role_of(node.about.role), node.about.name, node.about.description, m_frame);
            held_of(object).node = node;
        }
        by_key[key] = object;
        now.push_back(object);
    }

    // Gone first, from the last, then what came, each at its place.
    for (std::size_t i = before.size(); i-- > 0;) {
        if (std::find(now.begin(), now.end(), before[i]) == now.end()) {
            m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(i));
            // Said by its removal alone: the AT-SPI bridge keeps a little of
            // every DEFUNCT state change that a reader listens for, for ever.
            dl_g_signal_emit_by_name(m_frame, "children-changed::remove", static_cast<guint>(i), before[i]);
            if (m_focused == before[i])
                m_focused = nullptr;
            dl_g_object_unref(before[i]);
        }
    }
    m_nodes = now;
    m_by_key = std::move(by_key);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (std::find(before.begin(), before.end(), now[i]) == before.end())
            dl_g_signal_emit_by_name(m_frame, "children-changed::add", static_cast<guint>(i), now[i]);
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
            dl_atk_object_add_relationship(object, ATK_RELATION_MEMBER_OF, other);
            if (other != object)
                dl_atk_object_add_relationship(other, ATK_RELATION_MEMBER_OF, object);
        }
    }

    // The focus last, once what holds it is in the tree.
    AtkObject* focused = nullptr;
    for (AtkObject* object : now) {
        if (held_of(object).node.focused)
            focused = object;
    }
    if (focused != m_focused) {
        if (m_focused)
            dl_atk_object_notify_state_change(m_focused, ATK_STATE_FOCUSED, FALSE);
        // The bridge may start for a window that is active already: the
        // reader hears it activated before the first focus, as it hears a
        // window that opens, so that it says where the user is.
        if (focused && m_active && m_readers_listen && !m_window_told)
            tell_window_active();
        if (focused)
            dl_atk_object_notify_state_change(focused, ATK_STATE_FOCUSED, TRUE);
        m_focused = focused;
    }
    for (const auto& [object, old] : after_focus)
        notify_changes(object, old, held_of(object).node);
}

void ReaderTree::readers_listen()
{
    m_readers_listen = true;
    if (!m_active || !m_focused)
        return;
    tell_window_active();
    dl_atk_object_notify_state_change(m_focused, ATK_STATE_FOCUSED, TRUE);
}

void ReaderTree::tell_window_active()
{
    m_window_told = true;
    dl_atk_object_notify_state_change(m_frame, ATK_STATE_ACTIVE, TRUE);
    dl_g_signal_emit_by_name(m_frame, "activate");
}

void ReaderTree::announce(const std::string& line)
{
    dl_g_signal_emit_by_name(m_frame, "announcement", line.c_str());
}

void ReaderTree::announce_as_notice(const std::string& line)
{
    // A notification that shows with the line as its name, as a desktop's
    // notices do.
    Held& notice = held_of(m_notice);
    if (notice.showing) {
        notice.showing = false;
        dl_atk_object_notify_state_change(m_notice, ATK_STATE_SHOWING, FALSE);
    }
    dl_atk_object_set_name(m_notice, line.c_str());
    notice.showing = true;
    dl_atk_object_notify_state_change(m_notice, ATK_STATE_SHOWING, TRUE);
}

void ReaderTree::set_active(bool active)
{
    m_active = active;
    if (!active) {
        dl_atk_object_notify_state_change(m_frame, ATK_STATE_ACTIVE, FALSE);
        dl_g_signal_emit_by_name(m_frame, "deactivate");
        return;
    }
    tell_window_active();
    // A reader that comes back to the window says where the focus is in it,
    // as it does on a toolkit's window, which tells it the focus again.
    if (m_focused)
        dl_atk_object_notify_state_change(m_focused, ATK_STATE_FOCUSED, TRUE);
}

}
