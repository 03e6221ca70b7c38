/*
 * Answers the MSAA calls that a screen reader makes about the window, the things drawn in it and
 * the notice. Most calls first turn their child id into an object through `target`, then read that
 * object's `node` or `name`; the list of children, the focus and places on the screen come from
 * the owner they share. The tree is flat: the client has children, while nodes and the notice have
 * none. Requests to press or focus go back to the owner by element. Once the owner is cleared,
 * calls that need it fail, but reference counting goes on until the last holder lets go.
 */
#include "msaa_accessible.h"

#include <algorithm>

namespace rt {

namespace {

// The caller owns the string and frees it with SysFreeString; null means that memory ran out.
BSTR text(const std::string& utf8)
{
    // The first conversion only counts UTF-16 units: "né" is 3 bytes and gives 2. The length
    // passed in leaves out the terminator, which SysAllocStringLen adds by itself, so the second
    // conversion fills exactly `length` units.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (out)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out, length);
    return out;
}

// A string answer: S_FALSE with none where there is nothing to say.
HRESULT answer(BSTR* out, const std::string& utf8)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Returning here also keeps `text` from being asked for a string of no length; `*out` is
    // already null.
    if (utf8.empty())
        return S_FALSE;
    *out = text(utf8);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Puts an object into a VARIANT. The reference added here belongs to the caller, who drops it by
// clearing the VARIANT; without it that would take away a reference held by someone else.
HRESULT dispatch(VARIANT* out, MsaaAccessible* object)
{
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    object->AddRef();
    return S_OK;
}

// The right and bottom edges are outside: an area at x 10 and 5 wide holds 10 to 14. One with no
// width or height holds no point.
bool inside(Rect area, long x, long y)
{
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

}

MsaaAccessible::MsaaAccessible(MsaaOwner& owner, What what, LONG id)
    : m_owner(&owner)
    , m_what(what)
    , m_id(id)
{
}

// An id may be 0 for the object itself, positive for a place in the list or negative for a lasting
// id. On the client, 3 gives `children[2]` and -5 asks the owner for the child with id -5. The
// caller must have checked `m_owner`, as MSAA_TARGET does.
MsaaAccessible* MsaaAccessible::target(const VARIANT& child) const
{
    if (child.vt != VT_I4)
        return nullptr;
    // CHILDID_SELF is 0 and has to be taken before the index arithmetic below, where 0 - 1 would
    // wrap round.
    if (child.lVal == CHILDID_SELF)
        return const_cast<MsaaAccessible*>(this);
    if (m_what != What::Client)
        return nullptr;
    if (child.lVal < 0)
        return m_owner->by_id(child.lVal);
    const auto& children = m_owner->children();
    return static_cast<std::size_t>(child.lVal) <= children.size() ? children[static_cast<std::size_t>(child.lVal) - 1] : nullptr;
}

// Decides for the shortcut, the default action's name and the action itself, so that a thing which
// names an action also accepts it.
bool MsaaAccessible::pressable() const
{
    return m_what == What::Node && node.part == 0 && !node.area.empty();
}

// Every call on a thing forwards to the thing that the child id names.
#define MSAA_TARGET(child)                    \
    if (!m_owner)                             \
        return CO_E_OBJNOTCONNECTED;          \
    MsaaAccessible* of = target(child);       \
    if (!of)                                  \
        return E_INVALIDARG

// The three interfaces form one line of inheritance, so the same pointer serves for each of them.
// A successful answer carries a reference for the caller; a refusal sets the pointer to null, as
// COM requires.
HRESULT MsaaAccessible::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG MsaaAccessible::AddRef()
{
    // A plain counter will do, because calls arrive on the window's thread. It starts at 1, the
    // reference of whoever made the object.
    return ++m_references;
}

ULONG MsaaAccessible::Release()
{
    // The count is kept in a local, as the member is gone after the delete.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

// Zero tells callers that there is no type information, and the three methods after this one
// refuse to match. Clients have to call IAccessible directly and not by name through IDispatch.
HRESULT MsaaAccessible::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT MsaaAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT MsaaAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT MsaaAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT MsaaAccessible::get_accParent(IDispatch** parent)
{
    if (!m_owner)
        return CO_E_OBJNOTCONNECTED;
    // Nodes and the notice lie under the client, and the client under the system's own window
    // object, which joins this tree to the desktop's.
    IAccessible* above = m_what == What::Client ? m_owner->window_object() : m_owner->client();
    *parent = above;
    if (!above)
        return S_FALSE;
    above->AddRef();
    return S_OK;
}

HRESULT MsaaAccessible::get_accChildCount(long* count)
{
    if (!m_owner)
        return CO_E_OBJNOTCONNECTED;
    *count = m_what == What::Client ? static_cast<long>(m_owner->children().size()) : 0;
    return S_OK;
}

// Succeeds only on the client: the other kinds resolve no id but their own, and an object is not
// its own child. `*out` is cleared first, so that it is null on every failing path.
HRESULT MsaaAccessible::get_accChild(VARIANT child, IDispatch** out)
{
    *out = nullptr;
    MSAA_TARGET(child);
    if (of == this)
        return E_INVALIDARG;
    of->AddRef();
    *out = of;
    return S_OK;
}

HRESULT MsaaAccessible::get_accName(VARIANT child, BSTR* out)
{
    MSAA_TARGET(child);
    return answer(out, of->m_what == What::Node ? of->node.about.name : of->name);
}

// Things have no value here, so a valid child gets S_FALSE and a null string; a bad id or a lost
// owner still gets its error.
HRESULT MsaaAccessible::get_accValue(VARIANT child, BSTR* out)
{
    MSAA_TARGET(child);
    return answer(out, "");
}

HRESULT MsaaAccessible::get_accDescription(VARIANT child, BSTR* out)
{
    MSAA_TARGET(child);
    if (of->m_what != What::Node)
        return answer(out, "");
    // The group an option belongs to, then the thing's own words.
    const Description& about = of->node.about;
    if (about.group.empty())
        return answer(out, about.description);
    // With group "Size" and description "Large print" this says "Size Large print"; with no
    // description, just "Size".
    return answer(out, about.description.empty() ? about.group : about.group + " " + about.description);
}

HRESULT MsaaAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    MSAA_TARGET(child);
    role->vt = VT_I4;
    if (of->m_what == What::Client) {
        role->lVal = ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    if (of->m_what == What::Notice) {
        role->lVal = ROLE_SYSTEM_ALERT;
        return S_OK;
    }
    switch (of->node.about.role) {
    case Role::Button:
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        break;
    case Role::RadioOption:
        role->lVal = ROLE_SYSTEM_RADIOBUTTON;
        break;
    case Role::Link:
        role->lVal = ROLE_SYSTEM_LINK;
        break;
    case Role::Text:
    case Role::Heading:
        // MSAA has no role for a heading.
        role->lVal = ROLE_SYSTEM_STATICTEXT;
        break;
    }
    return S_OK;
}

// Builds the state bits afresh at each call from the node and the owner, so nothing needs to be
// kept in step.
HRESULT MsaaAccessible::get_accState(VARIANT child, VARIANT* state)
{
    MSAA_TARGET(child);
    state->vt = VT_I4;
    long states = 0;
    if (of->m_what == What::Client) {
        // The client has the focus only while the window is active and no thing inside has it, the
        // same rule as in `get_accFocus`; otherwise two objects could claim it at once.
        states = STATE_SYSTEM_FOCUSABLE;
        if (m_owner->active() && !m_owner->focused())
            states |= STATE_SYSTEM_FOCUSED;
    } else if (of->m_what == What::Notice) {
        states = STATE_SYSTEM_READONLY | (of->name.empty() ? STATE_SYSTEM_INVISIBLE : 0);
    } else {
        const ReaderNode& node = of->node;
        if (node.focusable)
            states |= STATE_SYSTEM_FOCUSABLE;
        if (node.focused && m_owner->active())
            states |= STATE_SYSTEM_FOCUSED;
        if (node.about.checked == Toggle::On)
            states |= STATE_SYSTEM_CHECKED;
        // Toggle::None sets neither bit, so a thing that cannot open is not announced as
        // collapsed.
        if (node.about.expanded != Toggle::None)
            states |= node.about.expanded == Toggle::On ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
        if (node.about.role == Role::Link)
            states |= STATE_SYSTEM_LINKED;
        if (node.about.role == Role::Text || node.about.role == Role::Heading)
            states |= STATE_SYSTEM_READONLY;
        if (node.area.empty())
            states |= STATE_SYSTEM_INVISIBLE;
    }
    state->lVal = states;
    return S_OK;
}

HRESULT MsaaAccessible::get_accHelp(VARIANT child, BSTR* out)
{
    MSAA_TARGET(child);
    return answer(out, "");
}

HRESULT MsaaAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic)
{
    *file = nullptr;
    *topic = 0;
    return S_FALSE;
}

HRESULT MsaaAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* out)
{
    MSAA_TARGET(child);
    return answer(out, of->pressable() ? of->node.about.keys : "");
}

// Only the client knows the focus. It hands out the focused thing as an object, names itself if
// the window is active with nothing focused inside, and otherwise returns S_FALSE with an empty
// VARIANT.
HRESULT MsaaAccessible::get_accFocus(VARIANT* out)
{
    if (!m_owner)
        return CO_E_OBJNOTCONNECTED;
    out->vt = VT_EMPTY;
    if (m_what != What::Client || !m_owner->active())
        return S_FALSE;
    if (MsaaAccessible* focused = m_owner->focused())
        return dispatch(out, focused);
    out->vt = VT_I4;
    out->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT MsaaAccessible::get_accSelection(VARIANT* out)
{
    out->vt = VT_EMPTY;
    return DISP_E_MEMBERNOTFOUND;
}

// The name of the action depends on the role alone; `accDoDefaultAction` sends the same Press
// request for each of them.
HRESULT MsaaAccessible::get_accDefaultAction(VARIANT child, BSTR* out)
{
    MSAA_TARGET(child);
    if (!of->pressable())
        return answer(out, "");
    // The words Windows' own controls use.
    switch (of->node.about.role) {
    case Role::RadioOption:
        return answer(out, "Check");
    case Role::Link:
        return answer(out, "Jump");
    default:
        return answer(out, "Press");
    }
}

HRESULT MsaaAccessible::accSelect(long flags, VARIANT child)
{
    MSAA_TARGET(child);
    // The flags must be exactly SELFLAG_TAKEFOCUS: combined with a selection flag the call is
    // refused, since there is no selection to change.
    if (flags != SELFLAG_TAKEFOCUS || of->m_what != What::Node || !of->node.focusable)
        return DISP_E_MEMBERNOTFOUND;
    // S_OK means that the request was handed to the owner, not that the focus has moved.
    m_owner->ask(ReaderRequest::Action::Focus, of->node.element);
    return S_OK;
}

HRESULT MsaaAccessible::accLocation(long* x, long* y, long* width, long* height, VARIANT child)
{
    MSAA_TARGET(child);
    // For the client the area stays empty at (0, 0), which `on_screen` takes as the whole window.
    Rect area {};
    if (of->m_what == What::Node)
        area = of->node.area;
    else if (of->m_what == What::Notice)
        return S_FALSE;
    const Rect placed = m_owner->on_screen(area);
    *x = placed.x;
    *y = placed.y;
    *width = placed.width;
    *height = placed.height;
    return S_OK;
}

// Moves from the client to its first or last child, or from a node to its neighbour in reading
// order. Other directions, and steps past either end, give S_FALSE: with three children,
// NAVDIR_NEXT from the third finds nothing.
HRESULT MsaaAccessible::accNavigate(long direction, VARIANT start, VARIANT* out)
{
    MSAA_TARGET(start);
    out->vt = VT_EMPTY;
    const auto& children = m_owner->children();
    MsaaAccessible* found = nullptr;
    if (of->m_what == What::Client && !children.empty() && (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)) {
        found = direction == NAVDIR_FIRSTCHILD ? children.front() : children.back();
    } else if (of->m_what == What::Node && (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS)) {
        auto at = std::find(children.begin(), children.end(), of);
        if (at != children.end()) {
            if (direction == NAVDIR_NEXT && at + 1 != children.end())
                found = *(at + 1);
            else if (direction == NAVDIR_PREVIOUS && at != children.begin())
                found = *(at - 1);
        }
    }
    return found ? dispatch(out, found) : S_FALSE;
}

// Screen coordinates come in, so each area goes through `on_screen` before it is compared. A point
// in the window but on no child belongs to the client itself, which the last lines answer with
// CHILDID_SELF; a node can only answer for itself.
HRESULT MsaaAccessible::accHitTest(long x, long y, VARIANT* out)
{
    if (!m_owner)
        return CO_E_OBJNOTCONNECTED;
    out->vt = VT_EMPTY;
    if (m_what == What::Client) {
        if (!inside(m_owner->on_screen({}), x, y))
            return S_FALSE;
        // The last drawn is on top.
        const auto& children = m_owner->children();
        for (auto at = children.rbegin(); at != children.rend(); ++at) {
            // Things without an area are skipped first, because `on_screen` would turn an empty
            // one at (0, 0) into the whole window, and it would win every hit.
            if (!(*at)->node.area.empty() && inside(m_owner->on_screen((*at)->node.area), x, y))
                return dispatch(out, *at);
        }
    } else if (m_what != What::Node || !inside(m_owner->on_screen(node.area), x, y)) {
        return S_FALSE;
    }
    out->vt = VT_I4;
    out->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT MsaaAccessible::accDoDefaultAction(VARIANT child)
{
    MSAA_TARGET(child);
    if (!of->pressable())
        return DISP_E_MEMBERNOTFOUND;
    // The request names the element and not this object, so the owner needs no pointer to it.
    m_owner->ask(ReaderRequest::Action::Press, of->node.element);
    return S_OK;
}

HRESULT MsaaAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT MsaaAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

}
