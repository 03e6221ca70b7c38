// The scene's description for Windows' screen readers: MSAA objects that
// the window hands out when a reader asks it for its client area
// (WM_GETOBJECT), with the events that readers follow (WinEvents).
#include "reader_bridge.h"

#include "msaa_accessible.h"

#include <SDL.h>

#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

namespace rt {

namespace {

class MsaaBridge final : public ReaderBridge, private MsaaOwner {
public:
    MsaaBridge(Options, HWND);
    ~MsaaBridge() override;

    bool started() const { return m_client != nullptr; }

    // The description is kept from the start: a reader asks for the tree
    // at once, from another process, and is answered from what the last
    // frame described.
    bool on() const override { return started(); }
    void describe(const std::vector<ReaderNode>&) override;
    void announce(std::string_view line) override;
    void window_active(bool) override;
    std::optional<InputEvent> take() override;
    // A reader's calls come as window messages, which SDL's wait
    // dispatches; the wait ends when one of them has asked for something.
    void wait(int) override { SDL_WaitEvent(nullptr); }

private:
    HWND window() const override { return m_window; }
    MsaaAccessible* client() const override { return m_client; }
    Rect on_screen(Rect scene) const override { return m_options.to_screen(scene); }
    const std::vector<MsaaAccessible*>& children() const override { return m_nodes; }
    MsaaAccessible* by_id(LONG id) const override;
    MsaaAccessible* focused() const override { return m_focused; }
    bool active() const override { return m_active; }
    IAccessible* window_object() override;
    void ask(ReaderRequest::Action, ElementId) override;

    void notify(DWORD event, const MsaaAccessible* object) const;
    // Lets go of an object: it answers no more, and COM drops what other
    // processes hold of it.
    static void drop(MsaaAccessible*);
    static LRESULT CALLBACK window_messages(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR self);

    Options m_options;
    HWND m_window;
    bool m_com = false;
    bool m_subclassed = false;
    bool m_active = false;
    MsaaAccessible* m_client = nullptr;
    MsaaAccessible* m_notice = nullptr;
    IAccessible* m_window_object = nullptr;
    // The described things in reading order, by element and part, and by
    // the ids the events name them by.
    std::vector<MsaaAccessible*> m_nodes;
    std::map<std::pair<ElementId, int>, MsaaAccessible*> m_by_key;
    std::map<LONG, MsaaAccessible*> m_by_id;
    MsaaAccessible* m_focused = nullptr;
    LONG m_last_id = 0;
    std::deque<InputEvent> m_requests;
    Uint32 m_wake = static_cast<Uint32>(-1);
};

MsaaBridge::MsaaBridge(Options options, HWND window)
    : m_options(std::move(options))
    , m_window(window)
{
    // Readers call from their own processes: the objects live in this
    // thread's single-threaded apartment, and the calls come as messages.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com))
        return;
    m_com = true;
    m_wake = SDL_RegisterEvents(1);
    if (m_wake == static_cast<Uint32>(-1))
        return;
    if (!SetWindowSubclass(m_window, window_messages, 1, reinterpret_cast<DWORD_PTR>(this)))
        return;
    m_subclassed = true;
    m_client = new MsaaAccessible(*this, MsaaAccessible::What::Client, CHILDID_SELF);
    m_client->name = m_options.title;
    m_notice = new MsaaAccessible(*this, MsaaAccessible::What::Notice, --m_last_id);
    m_by_id[m_notice->id()] = m_notice;
    m_active = GetForegroundWindow() == m_window;
    // A pass, so that the first description comes at once.
    m_requests.push_back({ InputEvent::Type::Redraw });
}

MsaaBridge::~MsaaBridge()
{
    if (m_subclassed)
        RemoveWindowSubclass(m_window, window_messages, 1);
    for (MsaaAccessible* node : m_nodes)
        drop(node);
    if (m_notice)
        drop(m_notice);
    if (m_client)
        drop(m_client);
    if (m_window_object)
        m_window_object->Release();
    if (m_com)
        CoUninitialize();
}

void MsaaBridge::drop(MsaaAccessible* object)
{
    object->orphan();
    CoDisconnectObject(object, 0);
    object->Release();
}

LRESULT CALLBACK MsaaBridge::window_messages(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR self)
{
    auto* bridge = reinterpret_cast<MsaaBridge*>(self);
    // The interface's id as its header gives it: oleacc's import library
    // names the DLL's own copy, which a static link reaches only through
    // a thunk.
    if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lparam)) == OBJID_CLIENT)
        return LresultFromObject(__uuidof(IAccessible), wparam, bridge->m_client);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, window_messages, 1);
        bridge->m_subclassed = false;
    }
    return DefSubclassProc(window, message, wparam, lparam);
}

MsaaAccessible* MsaaBridge::by_id(LONG id) const
{
    auto found = m_by_id.find(id);
    return found == m_by_id.end() ? nullptr : found->second;
}

IAccessible* MsaaBridge::window_object()
{
    if (!m_window_object)
        CreateStdAccessibleObject(m_window, OBJID_WINDOW, __uuidof(IAccessible), reinterpret_cast<void**>(&m_window_object));
    return m_window_object;
}

void MsaaBridge::ask(ReaderRequest::Action action, ElementId element)
{
    InputEvent event { InputEvent::Type::Reader };
    event.reader = { action, element };
    m_requests.push_back(event);
    SDL_Event wake {};
    wake.type = m_wake;
    SDL_PushEvent(&wake);
}

void MsaaBridge::notify(DWORD event, const MsaaAccessible* object) const
{
    NotifyWinEvent(event, m_window, OBJID_CLIENT, object && object != m_client ? object->id() : CHILDID_SELF);
}

void MsaaBridge::describe(const std::vector<ReaderNode>& described)
{
    const std::vector<MsaaAccessible*> before = m_nodes;
    std::vector<MsaaAccessible*> now;
    std::vector<MsaaAccessible*> came;
    std::map<std::pair<ElementId, int>, MsaaAccessible*> by_key;
    std::vector<std::pair<DWORD, MsaaAccessible*>> changes;
    for (const ReaderNode& node : described) {
        const auto key = std::make_pair(node.element, node.part);
        MsaaAccessible* object = nullptr;
        if (auto found = m_by_key.find(key); found != m_by_key.end()) {
            object = found->second;
            const ReaderNode old = object->node;
            object->node = node;
            if (old.about.name != node.about.name)
                changes.emplace_back(EVENT_OBJECT_NAMECHANGE, object);
            if (old.about.description != node.about.description || old.about.group != node.about.group)
                changes.emplace_back(EVENT_OBJECT_DESCRIPTIONCHANGE, object);
            if (old.about.checked != node.about.checked || old.about.expanded != node.about.expanded
                || old.about.role != node.about.role || old.focusable != node.focusable)
                changes.emplace_back(EVENT_OBJECT_STATECHANGE, object);
            if (old.area != node.area)
                changes.emplace_back(EVENT_OBJECT_LOCATIONCHANGE, object);
        } else {
            object = new MsaaAccessible(*this, MsaaAccessible::What::Node, --m_last_id);
            object->node = node;
            m_by_id[object->id()] = object;
            came.push_back(object);
        }
        by_key[key] = object;
        now.push_back(object);
    }
    std::vector<LONG> gone;
    for (MsaaAccessible* object : before) {
        if (std::find(now.begin(), now.end(), object) != now.end())
            continue;
        gone.push_back(object->id());
        m_by_id.erase(object->id());
        if (m_focused == object)
            m_focused = nullptr;
        drop(object);
    }
    const bool reordered = !came.empty() || !gone.empty() || now != before;
    m_nodes = std::move(now);
    m_by_key = std::move(by_key);

    // Told once the tree is as the events say.
    for (LONG id : gone)
        NotifyWinEvent(EVENT_OBJECT_DESTROY, m_window, OBJID_CLIENT, id);
    for (MsaaAccessible* object : came)
        notify(EVENT_OBJECT_SHOW, object);
    if (reordered)
        notify(EVENT_OBJECT_REORDER, m_client);
    for (auto [event, object] : changes)
        notify(event, object);

    // The focus last, once what holds it is in the tree.
    MsaaAccessible* focused = nullptr;
    for (MsaaAccessible* object : m_nodes) {
        if (object->node.focused)
            focused = object;
    }
    if (focused != m_focused) {
        MsaaAccessible* left = m_focused;
        m_focused = focused;
        if (left)
            notify(EVENT_OBJECT_STATECHANGE, left);
        if (m_active)
            notify(EVENT_OBJECT_FOCUS, focused ? focused : m_client);
    }
}

void MsaaBridge::announce(std::string_view line)
{
    // MSAA has no announcement: the notice takes the line as its name and
    // is raised as an alert, which readers say.
    m_notice->name = std::string(line);
    notify(EVENT_OBJECT_NAMECHANGE, m_notice);
    notify(EVENT_SYSTEM_ALERT, m_notice);
}

void MsaaBridge::window_active(bool active)
{
    m_active = active;
    if (active)
        notify(EVENT_OBJECT_FOCUS, m_focused ? m_focused : m_client);
}

std::optional<InputEvent> MsaaBridge::take()
{
    if (m_requests.empty())
        return std::nullopt;
    InputEvent event = m_requests.front();
    m_requests.pop_front();
    return event;
}

}

std::unique_ptr<ReaderBridge> ReaderBridge::watch(Options options)
{
    auto* window = static_cast<HWND>(options.window);
    if (!window)
        return nullptr;
    auto bridge = std::make_unique<MsaaBridge>(std::move(options), window);
    if (!bridge->started())
        return nullptr;
    return bridge;
}

}
