#pragma once

#include "runtime/core/geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvella::app {

// The choices' texts, here only: the panels' options show them too.
inline constexpr std::string_view GenderMale = "Male";
inline constexpr std::string_view GenderFemale = "Female";
inline constexpr std::string_view GenderUndetermined = "Undetermined";
inline constexpr std::string_view LetterNoPreference = "No Preference";

// Which panel of options is open below its button, if either.
enum class Panel {
    None,
    Gender,
    Letter,
};

// How a gender choice looks: the background colour and the first of the
// main buttons' two frames (base, then hover) for it.
struct GenderLook {
    rt::Color background;
    int base_frame;
};

// The application state: one for the run, owned by the program and handed
// to every element that reads or writes it; it outlives scene restarts.
//
// A choice is kept twice, as the text the screen shows (`Gender`, `Letter`)
// and as the grid index the suggestion uses (`GenderCodec`, `LetterCodec`).
// Only its setter writes a choice, and it writes both, so the two cannot
// drift apart. The colours never change after they are set.
class State {
public:
    // For the controller's creation: every value, in this order: Version,
    // VersionType, Gender "Male", Letter "No Preference", the three colours,
    // GenderCodec 0, and LetterCodec drawn from the program's generator;
    // then no panel open.
    void set_starting_values();

    // `codec` is the grid row for `gender`: 0 for "Male", 1 for "Female",
    // either for "Undetermined", drawn by the caller at the moment of choice.
    void set_gender(std::string_view gender, int codec);
    // `codec` is the grid column for `letter`: its place in the alphabet,
    // from 0, or for "No Preference" one drawn by the caller.
    void set_letter(std::string_view letter, int codec);
    // Written by every press that opens or closes a panel.
    void set_open_panel(Panel panel) { m_open_panel = panel; }

    const std::string& Version() const { return m_version; }
    const std::string& VersionType() const { return m_version_type; }
    // One of the gender texts above.
    const std::string& Gender() const { return m_gender; }
    // A capital letter, or LetterNoPreference.
    const std::string& Letter() const { return m_letter; }
    rt::Color ColorSkyBlue() const { return m_sky_blue; }
    rt::Color ColorPink() const { return m_pink; }
    rt::Color ColorLightGreen() const { return m_light_green; }
    // Row of the suggestion grid: 0 male names, 1 female names.
    int GenderCodec() const { return m_gender_codec; }
    // Column of the suggestion grid: the letter's place in the alphabet, from 0.
    int LetterCodec() const { return m_letter_codec; }
    Panel open_panel() const { return m_open_panel; }

    // The look of the current gender text, compared whole and
    // case-sensitively; none for any other text.
    std::optional<GenderLook> gender_look() const;

private:
    std::string m_version;
    std::string m_version_type;
    std::string m_gender;
    std::string m_letter;
    rt::Color m_sky_blue;
    rt::Color m_pink;
    rt::Color m_light_green;
    int m_gender_codec = 0;
    int m_letter_codec = 0;
    Panel m_open_panel = Panel::None;
};

}
