#pragma once

#include "element.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// The element kinds that a scene can create, each under its name. Kinds are
// named by the program ("button", say), so a part of the program can create,
// move or remove elements of a kind that another part defines.
class KindRegistry {
public:
    struct Entry {
        std::function<std::unique_ptr<Element>()> make;
        // Elements of a higher layer are drawn over those of a lower one.
        int layer = 0;
    };

    template<typename T>
    void add(Kind kind, int layer = 0)
    {
        add(kind, [] { return std::make_unique<T>(); }, layer);
    }
    void add(Kind kind, std::function<std::unique_ptr<Element>()> make, int layer = 0);

    // The kind's entry; throws std::invalid_argument if it was never added,
    // so a kind declared but not registered fails loudly instead of
    // matching nothing.
    const Entry& at(Kind kind) const;
    // The kind named by the registry's own copy of its name, which outlives
    // every element; throws as at() does.
    Kind stored(Kind kind) const;
    // Throws as at() does.
    void require(Kind kind) const;

private:
    using Kinds = std::map<std::string, Entry, std::less<>>;
    Kinds::const_iterator find(Kind kind) const;

    Kinds m_kinds;
};

}
