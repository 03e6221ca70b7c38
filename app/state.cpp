/*
 * Resets the state, changes a choice as text and index together, and derives the gender's look
 * from its text alone.
 */
#include "state.h"

#include "app/version.h"

#include "runtime/core/random.h"

namespace corvella::app {

void State::set_starting_values()
{
    m_version = std::string(ProgramVersion);
    m_version_type = "Release";
    m_gender = GenderMale;
    m_letter = LetterNoPreference;
    m_sky_blue = { 40, 168, 217 };
    m_pink = { 255, 145, 174 };
    m_light_green = { 51, 255, 51 };
    m_gender_codec = 0;
    // "No Preference" gives no column of its own, so one is drawn at each reset.
    m_letter_codec = rt::Random::program().uniform(25);
    m_open_panel = Panel::None;
}

void State::set_gender(std::string_view gender, int codec)
{
    m_gender = gender;
    m_gender_codec = codec;
}

void State::set_letter(std::string_view letter, int codec)
{
    m_letter = letter;
    m_letter_codec = codec;
}

std::optional<GenderLook> State::gender_look() const
{
    // Frames go in pairs: female has base 2 and hover 3.
    if (m_gender == GenderMale)
        return GenderLook { m_sky_blue, 0 };
    if (m_gender == GenderFemale)
        return GenderLook { m_pink, 2 };
    if (m_gender == GenderUndetermined)
        return GenderLook { m_light_green, 4 };
    return std::nullopt;
}

}
