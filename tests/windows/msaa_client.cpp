// What a Windows screen reader finds in Corvella's window, through MSAA
// from a process of its own, as the tests under wine ask for it:
//
//   msaa_client tree            the window's client and its children
//   msaa_client do NAME         the default action of the child called NAME
//   msaa_client focus NAME      the focus asked for that child
//   msaa_client listen SECONDS  the events a reader follows, as they come
//
// Each object is a line of tab-separated fields: the role as Windows words
// it, the name, the states, the description, the default action, the
// keyboard shortcut and the place on the screen ("x y width height"). An
// event's line starts with the event's name. Status 1 and a line on stderr
// when something cannot be done.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text)
{
    if (!text)
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    return out;
}

std::string taken(BSTR text)
{
    std::string out = utf8(text);
    SysFreeString(text);
    return out;
}

VARIANT self()
{
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

std::string line(IAccessible* object, VARIANT child)
{
    std::string out;
    VARIANT role;
    VariantInit(&role);
    wchar_t role_text[64] = L"";
    if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4)
        GetRoleTextW(static_cast<DWORD>(role.lVal), role_text, 64);
    out += utf8(role_text);
    BSTR text = nullptr;
    out += "\t";
    if (object->get_accName(child, &text) == S_OK)
        out += taken(text);
    out += "\t";
    VARIANT state;
    VariantInit(&state);
    if (SUCCEEDED(object->get_accState(child, &state)) && state.vt == VT_I4) {
        const std::pair<long, const char*> names[] = { { STATE_SYSTEM_FOCUSABLE, "focusable" },
            { STATE_SYSTEM_FOCUSED, "focused" }, { STATE_SYSTEM_CHECKED, "checked" }, { STATE_SYSTEM_EXPANDED, "expanded" },
            { STATE_SYSTEM_COLLAPSED, "collapsed" }, { STATE_SYSTEM_READONLY, "readonly" },
            { STATE_SYSTEM_INVISIBLE, "invisible" }, { STATE_SYSTEM_LINKED, "linked" } };
        std::string states;
        for (auto [bit, name] : names) {
            if (state.lVal & bit)
                states += std::string(states.empty() ? "" : " ") + name;
        }
        out += states;
    }
    out += "\t";
    if (object->get_accDescription(child, &text) == S_OK)
        out += taken(text);
    out += "\t";
    if (object->get_accDefaultAction(child, &text) == S_OK)
        out += taken(text);
    out += "\t";
    if (object->get_accKeyboardShortcut(child, &text) == S_OK)
        out += taken(text);
    out += "\t";
    long x = 0, y = 0, width = 0, height = 0;
    if (object->accLocation(&x, &y, &width, &height, child) == S_OK)
        out += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height);
    return out;
}

HWND the_window()
{
    // SDL's windows are of its class; a message box titled so is not.
    return FindWindowW(L"SDL_app", L"Corvella");
}

IAccessible* client_of(HWND window)
{
    IAccessible* client = nullptr;
    if (!window)
        return nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
        reinterpret_cast<void**>(&client));
    if (FAILED(got)) {
        std::fprintf(stderr, "msaa_client: AccessibleObjectFromWindow: 0x%08lx\n", static_cast<unsigned long>(got));
        return nullptr;
    }
    return client;
}

// The client's children, as AccessibleChildren gives them: objects of
// their own, each asked of itself.
std::vector<IAccessible*> children_of(IAccessible* client)
{
    long count = 0;
    client->get_accChildCount(&count);
    std::vector<VARIANT> found(static_cast<std::size_t>(count));
    long obtained = 0;
    std::vector<IAccessible*> children;
    if (count > 0 && SUCCEEDED(AccessibleChildren(client, 0, count, found.data(), &obtained))) {
        for (long i = 0; i < obtained; ++i) {
            IAccessible* child = nullptr;
            if (found[static_cast<std::size_t>(i)].vt == VT_DISPATCH && found[static_cast<std::size_t>(i)].pdispVal
                && SUCCEEDED(found[static_cast<std::size_t>(i)].pdispVal->QueryInterface(__uuidof(IAccessible),
                    reinterpret_cast<void**>(&child))))
                children.push_back(child);
            VariantClear(&found[static_cast<std::size_t>(i)]);
        }
    }
    return children;
}

int fail(const char* what)
{
    std::fprintf(stderr, "msaa_client: %s\n", what);
    return 1;
}

HWND listened = nullptr;

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    const char* name = event == EVENT_OBJECT_FOCUS ? "focus"
        : event == EVENT_OBJECT_NAMECHANGE         ? "name"
        : event == EVENT_OBJECT_STATECHANGE        ? "state"
        : event == EVENT_SYSTEM_ALERT              ? "alert"
        : event == EVENT_OBJECT_REORDER            ? "reorder"
                                                   : nullptr;
    if (!name || window != listened || object != OBJID_CLIENT)
        return;
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    std::string said = "gone";
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible, &which))) {
        said = line(accessible, which);
        accessible->Release();
    }
    std::printf("%s\t%s\n", name, said.c_str());
    std::fflush(stdout);
}

}

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return fail("usage: msaa_client tree | do NAME | focus NAME | listen SECONDS");
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring command = argv[1];
    HWND window = the_window();
    IAccessible* client = client_of(window);
    if (!client)
        return fail("no MSAA client object in a window titled Corvella");

    if (command == L"tree") {
        std::printf("%s\n", line(client, self()).c_str());
        for (IAccessible* child : children_of(client)) {
            std::printf("%s\n", line(child, self()).c_str());
            child->Release();
        }
    } else if ((command == L"do" || command == L"focus") && argc == 3) {
        const std::string wanted = utf8(argv[2]);
        HRESULT done = E_FAIL;
        bool found = false;
        for (IAccessible* child : children_of(client)) {
            BSTR name = nullptr;
            if (!found && child->get_accName(self(), &name) == S_OK && taken(name) == wanted) {
                found = true;
                done = command == L"do" ? child->accDoDefaultAction(self()) : child->accSelect(SELFLAG_TAKEFOCUS, self());
            }
            child->Release();
        }
        if (!found)
            return fail("no child of that name");
        if (FAILED(done))
            return fail("the object refused");
    } else if (command == L"listen" && argc == 3) {
        listened = window;
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, heard, process, 0, WINEVENT_OUTOFCONTEXT);
        if (!hook)
            return fail("cannot listen for the window's events");
        std::printf("ready\n");
        std::fflush(stdout);
        const DWORD until = GetTickCount() + static_cast<DWORD>(_wtoi(argv[2]) * 1000);
        while (GetTickCount() < until) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, until - GetTickCount(), QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        UnhookWinEvent(hook);
    } else {
        return fail("unknown command");
    }
    client->Release();
    return 0;
}
