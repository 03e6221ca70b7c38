/*
 * Lets a test ask what the program shows, from two sources: the live elements of the scene, and
 * the drawing calls that the headless backend recorded. Element searches take the first match in
 * scene order, and most lookups answer a miss with an empty result, while inside() throws. Setting
 * names writes to the grid that the program itself reads.
 */
#include "program_fixture.h"

#include "app/state.h"
#include "controls/gender_panel.h"
#include "controls/letter_panel.h"
#include "names/name_lists.h"

#include <stdexcept>

namespace corvella::testing {

const rt::Element* first_of(const rt::Scene& scene, rt::Kind kind)
{
    for (const rt::Element* element : scene.elements()) {
        if (element->kind() == kind)
            return element;
    }
    return nullptr;
}

std::size_t gender_options_shown(const rt::Scene& scene)
{
    std::size_t count = 0;
    for (const auto& choice : controls::GenderChoices)
        count += scene.count(choice.kind);
    return count;
}

std::size_t letter_options_shown(const rt::Scene& scene)
{
    std::size_t count = 0;
    for (const auto& choice : controls::LetterChoices)
        count += scene.count(choice.kind);
    return count;
}

void ProgramFixture::name_the_column(const char* male, const char* female)
{
    // Row 0 holds male names and row 1 female ones. The grid belongs to the names namespace, so
    // nothing here puts the old entries back when the fixture goes.
    auto column = static_cast<std::size_t>(state().LetterCodec());
    names::array[0][column] = male;
    names::array[1][column] = female;
}

rt::Point ProgramFixture::inside(rt::Kind kind) const
{
    for (const rt::Element* element : m_program.scene().elements()) {
        if (element->kind() == kind) {
            rt::Rect area = element->hit_area();
            // An area whose corner is at (224, 192) gives (230, 198).
            return { area.x + 6, area.y + 6 };
        }
    }
    throw std::runtime_error("nothing of kind " + std::string(kind.name()) + " on the screen");
}

std::optional<rt::TextCall> ProgramFixture::text(std::string_view starting_with) const
{
    for (const auto& text : m_backend.texts()) {
        if (text.text.starts_with(starting_with))
            return text;
    }
    return std::nullopt;
}

std::optional<rt::TextCall> ProgramFixture::text_at(rt::Point at) const
{
    for (const auto& text : m_backend.texts()) {
        if (text.at == at)
            return text;
    }
    return std::nullopt;
}

std::optional<int> ProgramFixture::frame_of(rt::Kind kind) const
{
    for (const rt::Element* element : m_program.scene().elements()) {
        if (element->kind() == kind)
            return element->frame();
    }
    return std::nullopt;
}

std::optional<rt::Kind> ProgramFixture::focused_kind() const
{
    // With no focus, or an id that no live element has, the loop matches nothing and the result is
    // empty.
    auto focused = m_program.scene().focused();
    for (const rt::Element* element : m_program.scene().elements()) {
        if (focused && element->id() == *focused)
            return element->kind();
    }
    return std::nullopt;
}

std::optional<rt::OutlineCall> ProgramFixture::ring() const
{
    auto rings = m_backend.outlines();
    if (rings.empty())
        return std::nullopt;
    // The outline drawn last lies over the earlier ones.
    return rings.back();
}

std::optional<rt::Color> ProgramFixture::background() const
{
    // Calls are walked in recorded order, so the first fill found is the one beneath the later
    // ones.
    for (const auto& call : m_backend.frame().calls) {
        if (auto fill = std::get_if<rt::FillCall>(&call))
            return fill->color;
    }
    return std::nullopt;
}

}
