#pragma once

#include "element_id.h"
#include "geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// What the scene tells a screen reader: for each thing on the screen what it
// is, what it is called and what state it is in, in reading order. The
// program chooses every word; a backend hands the description on to the
// platform's accessibility interface (the page's DOM, AT-SPI on the desktop)
// and brings back what the reader asks for.

enum class Role {
    Button,
    // One of a group of options of which one is the current choice.
    RadioOption,
    // Opens a web address.
    Link,
    Text,
    Heading,
};

// A state that a thing may have: None where it has no such state.
enum class Toggle {
    None,
    Off,
    On,
};

struct Description {
    Role role = Role::Text;
    std::string name;
    // Said after the name: what a press does, which keys work here.
    std::string description;
    // The keys that press it, as ARIA spells them ("M", "Enter Space").
    std::string keys;
    // Radio options that share a group name form one group, which the
    // reader calls by that name.
    std::string group;
    // Whether what the button opens is open.
    Toggle expanded = Toggle::None;
    // Whether the option is the current choice.
    Toggle checked = Toggle::None;
    friend bool operator==(const Description&, const Description&) = default;
};

// One thing the reader is told of. Part 0 is the element itself, which can
// be pressed and, where it takes the keyboard focus, focused; further parts
// are texts that the element draws, read in their place.
struct ReaderNode {
    ElementId element = 0;
    int part = 0;
    Description about;
    // Where it is drawn, in scene coordinates.
    Rect area;
    bool focusable = false;
    bool focused = false;
    friend bool operator==(const ReaderNode&, const ReaderNode&) = default;
};

// What an element's describe handler fills in.
class Describer {
public:
    // The element itself, at its hit area; the rest of its description is
    // filled into what this returns. Said again, it starts afresh.
    Description& element(Role role, std::string name)
    {
        m_self = {};
        m_self.role = role;
        m_self.name = std::move(name);
        m_has_self = true;
        return m_self;
    }
    // A text the element draws, with the band of the screen it stands in.
    void text(Role role, std::string name, Rect area)
    {
        Part& part = m_texts.emplace_back();
        part.about.role = role;
        part.about.name = std::move(name);
        part.area = area;
    }

private:
    friend class Scene;
    struct Part {
        Description about;
        Rect area;
    };
    bool m_has_self = false;
    Description m_self;
    std::vector<Part> m_texts;
};

// What a reader asks of an element: applied in the input phase of the next
// frame, as a key would be.
struct ReaderRequest {
    enum class Action {
        // The keyboard focus goes to the element, if it takes it.
        Focus,
        // A press at the middle of its hit area, as Enter on it would be.
        Press,
    };
    Action action = Action::Press;
    ElementId element = 0;
    friend bool operator==(ReaderRequest, ReaderRequest) = default;
};

}
