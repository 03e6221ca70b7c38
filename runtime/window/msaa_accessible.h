#pragma once

#include "runtime/core/geometry.h"
#include "runtime/core/reader.h"

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace rt {

class MsaaAccessible;

// What the objects ask of the bridge that holds them (reader_bridge_windows.cpp).
class MsaaOwner {
public:
    virtual HWND window() const = 0;
    // The window's client area, the things' parent.
    virtual MsaaAccessible* client() const = 0;
    // A scene rectangle on the screen, in pixels; an empty one at (0, 0)
    // is the whole window.
    virtual Rect on_screen(Rect scene) const = 0;
    // The described things in reading order, the client's children.
    virtual const std::vector<MsaaAccessible*>& children() const = 0;
    // A child by the id that the bridge's events name it by.
    virtual MsaaAccessible* by_id(LONG id) const = 0;
    virtual MsaaAccessible* focused() const = 0;
    // Whether the window has the keyboard.
    virtual bool active() const = 0;
    // The system's own object for the window round the client: its parent.
    virtual IAccessible* window_object() = 0;
    virtual void ask(ReaderRequest::Action, ElementId) = 0;

protected:
    ~MsaaOwner() = default;
};

// One MSAA object: the window's client area (what WM_GETOBJECT answers
// for OBJID_CLIENT), one described thing, or the notice that says the
// announcements. A client reaches the things as the client's children, by
// index (1 to the count) or, as the events name them, by their id, which
// is negative and stays the same for the thing's life. Everything runs on
// the window's thread; calls from other processes come through COM's
// messages, which the window's message loop dispatches.
class MsaaAccessible final : public IAccessible {
public:
    enum class What {
        Client,
        Node,
        Notice,
    };

    MsaaAccessible(MsaaOwner&, What, LONG id);

    // Once the bridge lets go of it, what a client still holds of it says
    // that it is gone (CO_E_OBJNOTCONNECTED) and the owner is never asked.
    void orphan() { m_owner = nullptr; }
    LONG id() const { return m_id; }
    What what() const { return m_what; }

    // What it says: the client's and the notice's name, or a thing's node.
    std::string name;
    ReaderNode node;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information, as oleacc's servers of their own have.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch**) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long*) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch**) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT, BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT, VARIANT*) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT*) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT*) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT*) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR*) override;
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override;
    HRESULT STDMETHODCALLTYPE accLocation(long*, long*, long*, long*, VARIANT) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT*) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT*) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override;

private:
    ~MsaaAccessible() = default;
    // The object that `child` names, asked of this one: this itself for
    // CHILDID_SELF, one of the client's children else; null if none.
    MsaaAccessible* target(const VARIANT& child) const;
    bool pressable() const;

    MsaaOwner* m_owner;
    What m_what;
    LONG m_id;
    ULONG m_references = 1;
};

}
