/*
 * Keeps the element kinds in a map by name, where adding a name twice and looking up an unknown
 * one both throw.
 */
#include "kind_registry.h"

#include <stdexcept>

namespace rt {

void KindRegistry::add(Kind kind, std::function<std::unique_ptr<Element>()> make, int layer)
{
    auto [it, inserted] = m_kinds.try_emplace(std::string(kind.name()), Entry { std::move(make), layer });
    if (!inserted)
        throw std::invalid_argument("element kind registered twice: " + std::string(kind.name()));
}

KindRegistry::Kinds::const_iterator KindRegistry::find(Kind kind) const
{
    auto it = m_kinds.find(kind.name());
    if (it == m_kinds.end())
        throw std::invalid_argument("unknown element kind: " + std::string(kind.name()));
    return it;
}

const KindRegistry::Entry& KindRegistry::at(Kind kind) const
{
    return find(kind)->second;
}

Kind KindRegistry::stored(Kind kind) const
{
    // The view points at the map's key, which stays where it is when other kinds are added.
    return Kind(find(kind)->first);
}

void KindRegistry::require(Kind kind) const
{
    find(kind);
}

}
