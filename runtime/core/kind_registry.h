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
    struct Kind {
        std::function<std::unique_ptr<Element>()> make;
        // Elements of a higher layer are drawn over those of a lower one.
        int layer = 0;
    };

    template<typename T>
    void add(std::string_view name, int layer = 0)
    {
        add(name, [] { return std::make_unique<T>(); }, layer);
    }
    void add(std::string_view name, std::function<std::unique_ptr<Element>()> make, int layer = 0);

    // The kind of that name; throws std::invalid_argument if there is none,
    // so a misspelt kind fails loudly instead of matching nothing.
    const Kind& at(std::string_view name) const;
    // The registry's own copy of the name, which outlives every element;
    // throws as at() does.
    std::string_view stored_name(std::string_view name) const;
    // Throws as at() does.
    void require(std::string_view name) const;

private:
    using Kinds = std::map<std::string, Kind, std::less<>>;
    Kinds::const_iterator find(std::string_view name) const;

    Kinds m_kinds;
};

}
