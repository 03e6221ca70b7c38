#pragma once

#include <string_view>

namespace rt {

// An element kind as the program names it. The scene and the kind registry
// take a kind only as this type, never as a bare string: each kind is
// written once, as a constant (`constexpr rt::Kind button { "button" };`),
// and named by that constant everywhere else, so that a misspelt kind does
// not compile.
class Kind {
public:
    explicit constexpr Kind(std::string_view name)
        : m_name(name)
    {
    }

    constexpr std::string_view name() const { return m_name; }

    friend constexpr bool operator==(Kind, Kind) = default;

private:
    std::string_view m_name;
};

}
