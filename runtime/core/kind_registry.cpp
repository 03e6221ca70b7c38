/*
 * Keeps element kinds by name; every lookup goes through find(), so an unknown name throws the
 * same way from each.
 */
#include "kind_registry.h"

#include <stdexcept>

namespace rt {

void KindRegistry::add(std::string_view name, std::function<std::unique_ptr<Element>()> make, int layer)
{
    // try_emplace leaves an existing entry untouched, so the first kind survives a second add.
    auto [it, inserted] = m_kinds.try_emplace(std::string(name), Kind { std::move(make), layer });
    if (!inserted)
        throw std::invalid_argument("element kind registered twice: " + std::string(name));
}

KindRegistry::Kinds::const_iterator KindRegistry::find(std::string_view name) const
{
    auto it = m_kinds.find(name);
    if (it == m_kinds.end())
        throw std::invalid_argument("unknown element kind: " + std::string(name));
    return it;
}

const KindRegistry::Kind& KindRegistry::at(std::string_view name) const
{
    return find(name)->second;
}

std::string_view KindRegistry::stored_name(std::string_view name) const
{
    // Map nodes never move, so the view stays valid through later adds.
    return find(name)->first;
}

void KindRegistry::require(std::string_view name) const
{
    find(name);
}

}
